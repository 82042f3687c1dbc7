#pragma once

#include "app/view/kit/ScreenView.h"
#include "app/view/kit/TimerSet.h"
#include "app/view/study/StudyStepScreen.h"

#include <QPoint>
#include <QString>
#include <any>
#include <functional>
#include <memory>

namespace rt {
class Sprite;
}

namespace zel {

class Card;

// The study screen's view component: the one place where what happens inside the study screen
// comes together. Step screens, the card and the templates dispatch the bubbling study event
// (StudyView::CUSTOM_EVENT with a CustomEventData naming the event); Study turns each name into a
// study notification or one of its hooks. The routing is installed once and stays through every
// reset; once the view is disposed it hears nothing.
//
// What both forms share lives here too: three layers with exactly one step screen at a time on
// layer 2 (aim choice, wave-ready screen, a card, the finish, stop and aim popups), the shell's
// review background for review waves, the card's hooks and the keys passed on to the card (Enter
// also to the wave-ready screen). A form adds its own parts (buildFormParts / clearFormParts), may
// draw its own step screens (makeOwnStep) and fills the hooks only it has (the desktop's wheel,
// clock, side information and timed-template pause).
class Study : public ScreenView {
public:
    // The step screens other than the card, each made new when the engine asks for it.
    enum class Step { SetAim, ViewAim, StudyFinish, WaveReady, StudyStop, StudyStopLong, FinishAim };
    using StepMaker = std::function<std::shared_ptr<korvane7::Section>()>;
    // The maker of a step screen in place of the form's own (tests); resetStepMakers() puts them back.
    static void setStepMaker(Step step, StepMaker maker);
    static void resetStepMakers();

    Study();

    virtual void eventTimeClear();
    void makeSetAim();
    void makeViewAim();
    void makeStudyFinish();
    virtual void makeWaveReady();
    void makeStudyStopPopup();
    void makeNextCard();
    void makeFinishAim();
    void reset();
    void pressNumber(int keyCode);
    void pressEnter();
    void pressEtc(int keyCode);
    virtual void changeScroll(double delta) { Q_UNUSED(delta); }
    void fadeOutCard();
    void fadeQuickOutCard();
    void setCardBgType(int code);
    void setCardBgVisible(bool on);
    void enterCard();
    void clearCard();
    virtual void clearCardFinish() {}
    void swipeReviewCardOn();
    void swipeReviewCardOff();
    void iconGrow(bool init = false);
    virtual void disposeMainLinker() {}
    virtual void timerStop() {}
    virtual void timerStart() {}
    virtual void refreshRightInfo(const QString& text = {}) { Q_UNUSED(text); }
    virtual void stopTestTemplate() {}
    virtual void startTestTemplate() {}
    // Called when the view clears; the routing stays installed.
    virtual void removeEvents() {}
    void dispose() override;

    const std::shared_ptr<korvane7::Section>& currentSection() const { return m_current; }
    const std::shared_ptr<Card>& card() const { return m_card; }
    bool isReviewBg() const { return m_isReviewBg; }
    const std::shared_ptr<rt::Sprite>& stepLayer() const { return m_layer2; }

protected:
    // The layers, then the form's own parts; a form's constructor calls it, as reset() does.
    void build();
    virtual void buildFormParts() {}
    virtual void clearFormParts() {}
    // The form's own step screen of a kind; the base makes the phone-drawn ones.
    virtual std::shared_ptr<korvane7::Section> makeOwnStep(Step step);
    // Right before a card is built (the phone lays its card area's background then).
    virtual void beforeCard() {}
    // The shell's background went to or back from the review background.
    virtual void reviewBgSwitched(bool review) { Q_UNUSED(review); }

    // The card or the wave-ready screen while it is the step on show, else null.
    std::shared_ptr<Card> cardOnShow() const;
    std::shared_ptr<StudyStepScreen> waveReadyOnShow() const;

    // Sends a study notification; nothing once the view is disposed.
    void send(const QString& name, std::any body = {});
    // The point pop-ups of a template's pending list, which is emptied code by code.
    void showPoints(const std::any& payload);
    // Where a reason's point icon starts on this form's stage.
    virtual QPoint pointPlace(const QString& code) const;
    void heard(const Event& event) override;

    std::shared_ptr<rt::Sprite> m_layer1;
    std::shared_ptr<rt::Sprite> m_layer2;
    std::shared_ptr<rt::Sprite> m_layer3;

private:
    void clear();
    void showStep(Step step, std::shared_ptr<korvane7::Section>& field);
    void disposeCurrent();

    std::shared_ptr<korvane7::Section> m_setAim, m_viewAim, m_studyFinish, m_waveReady, m_finishAim, m_studyStop;
    std::shared_ptr<Card> m_card;
    std::shared_ptr<korvane7::Section> m_current;
    bool m_isReviewBg = false;
    TimerSet m_timers;
};

} // namespace zel
