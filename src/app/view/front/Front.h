#pragma once

#include "korvane7/data/JsonReader.h"
#include "korvane7/viewComponent/Section.h"

#include <QList>
#include <memory>

namespace korvane7 {
class CustomEvent;
}

namespace zel {

// The main menu's view component. The phone form (FrontMobile) and the desktop form fill the
// operations; here they do nothing. Hears its popups' FRONT_CUSTOM_EVENT: a start-up popup that has
// closed asks for the next one; EVENT_LOAD_NOTICE fetches the notices for the
// overlay, and the overlay's back (EVENT_GO_PREV) removes it. What it reports goes through the shell and MenuControl, so it keeps
// no mediator.
class Front : public korvane7::Section {
public:
    Front();
    ~Front() override;

    virtual void updateCha() {}
    virtual void makeFrontMenu() {}
    virtual void checkNextPopup() {}
    virtual void changeMsgNewIcon(bool isNew) { Q_UNUSED(isNew); }
    // The notices over the menu (the service's latest ten), and their going.
    virtual void makeNotice(const QList<korvane7::JsonReader>& rows) { Q_UNUSED(rows); }
    virtual void removeNotice() {}
    void dispose() override;

protected:
    void stopHearing();

private:
    void onFrontEvent(korvane7::CustomEvent& event);
    void loadNotice();

    bool m_hearing = false;
};

} // namespace zel
