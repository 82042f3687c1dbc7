#pragma once

#include "app/view/kit/ScreenView.h"

#include <QString>
#include <any>

namespace zel {

// The study screen's view component: the one place where what happens inside the study screen
// comes together. Step screens, the card and the templates dispatch the bubbling study event
// (StudyView::CUSTOM_EVENT with a CustomEventData naming the event); Study turns each name into a
// study notification or one of its hooks, which the phone form (StudyMobile) and the desktop form
// fill. The routing is installed once and stays through every reset; once the view is disposed it
// hears nothing.
class Study : public ScreenView {
public:
    Study();

    virtual void eventTimeClear();
    virtual void makeSetAim() {}
    virtual void makeViewAim() {}
    virtual void makeStudyFinish() {}
    virtual void makeWaveReady() {}
    virtual void makeStudyStopPopup() {}
    virtual void makeNextCard() {}
    virtual void makeFinishAim() {}
    virtual void reset() {}
    virtual void pressNumber(int keyCode) { Q_UNUSED(keyCode); }
    virtual void pressEnter() {}
    virtual void pressEtc(int keyCode) { Q_UNUSED(keyCode); }
    virtual void changeScroll(double delta) { Q_UNUSED(delta); }
    virtual void fadeOutCard() {}
    virtual void fadeQuickOutCard() {}
    virtual void setCardBgType(int code) { Q_UNUSED(code); }
    virtual void setCardBgVisible(bool on) { Q_UNUSED(on); }
    virtual void enterCard() {}
    virtual void clearCard() {}
    virtual void clearCardFinish() {}
    virtual void swipeReviewCardOn() {}
    virtual void swipeReviewCardOff() {}
    virtual void iconGrow(bool init = false) { Q_UNUSED(init); }
    virtual void disposeMainLinker() {}
    virtual void timerStop() {}
    virtual void timerStart() {}
    virtual void refreshRightInfo(const QString& text = {}) { Q_UNUSED(text); }
    virtual void stopTestTemplate() {}
    virtual void startTestTemplate() {}
    // Called when the phone form clears; the routing stays installed.
    virtual void removeEvents() {}

protected:
    // Sends a study notification; nothing once the view is disposed.
    void send(const QString& name, std::any body = {});
    // The point pop-ups of a template's pending list, which is emptied code by code.
    virtual void showPoints(const std::any& payload);
    void heard(const Event& event) override;
};

} // namespace zel
