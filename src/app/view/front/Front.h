#pragma once

#include "korvane7/viewComponent/Section.h"

#include <memory>

namespace korvane7 {
class CustomEvent;
}

namespace zel {

// The main menu's view component. The phone form (FrontMobile) and the desktop form fill the
// operations; here they do nothing. Hears its popups' FRONT_CUSTOM_EVENT: a start-up popup that has
// closed asks for the next one. What it reports goes through the shell and MenuControl, so it keeps
// no mediator.
class Front : public korvane7::Section {
public:
    Front();
    ~Front() override;

    virtual void updateCha() {}
    virtual void makeFrontMenu() {}
    virtual void checkNextPopup() {}
    virtual void changeMsgNewIcon(bool isNew) { Q_UNUSED(isNew); }
    void dispose() override;

protected:
    void stopHearing();

private:
    void onFrontEvent(korvane7::CustomEvent& event);

    bool m_hearing = false;
};

} // namespace zel
