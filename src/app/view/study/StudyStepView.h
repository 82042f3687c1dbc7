#pragma once

#include "app/view/kit/SymbolView.h"
#include "app/view/study/Study.h"

#include <QList>
#include <any>
#include <memory>

namespace rt {
class MouseEvent;
}

namespace zel {

// A step screen of the study view that stands on a named symbol: its parts by instance name, the
// bubbling study event it reports with, and its buttons' clicks, armed until disarm() or dispose().
class StudyStepView : public StudyStepScreen, public SymbolPartsOf {
public:
    explicit StudyStepView(const QString& symbol) : SymbolPartsOf(*this, symbol) {}
    void dispose() override;

protected:
    // The study event (StudyView::CUSTOM_EVENT) named `name`, bubbling up to the study view.
    void report(const QString& name, std::any data = {});
    // Listens for clicks on `button`; onClick() hears them until disarm().
    void arm(const std::shared_ptr<rt::DisplayObject>& button);
    void disarm(const std::shared_ptr<rt::DisplayObject>& button);
    void disarmAll();
    virtual void onClick(const rt::EventDispatcher* pressed) { Q_UNUSED(pressed); }

private:
    void clickEH(rt::MouseEvent& event);
    QList<std::shared_ptr<rt::DisplayObject>> m_armed;
};

} // namespace zel
