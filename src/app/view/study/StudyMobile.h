#pragma once

#include "app/view/kit/TimerSet.h"
#include "app/view/study/Study.h"
#include "runtime/core/Clock.h"

#include <functional>
#include <memory>

namespace zel {

class Card;
class StudyBackGround;
class StudyTop;

// A step screen of the study view other than the card; the wave-ready screen takes Enter.
class StudyStepScreen : public korvane7::Section {
public:
    virtual void pressEnter() {}
};

// The phone form of the study view: the top bar on layer 1, exactly one step screen at a time on
// layer 2 (aim choice, wave-ready screen, a card, the finish, stop and aim popups), the card area's
// background under the layers from the first card on, the review background of the shell for
// review waves, and the keys passed on to the card (and Enter to the wave-ready screen).
class StudyMobile : public Study {
public:
    // The step screens other than the card, each made new when the engine asks for it.
    enum class Step { SetAim, ViewAim, StudyFinish, WaveReady, StudyStop, StudyStopLong, FinishAim };
    using StepMaker = std::function<std::shared_ptr<korvane7::Section>()>;
    // The maker of a step screen in place of the app's own (tests); resetStepMakers() puts the app's back.
    static void setStepMaker(Step step, StepMaker maker);
    static void resetStepMakers();

    StudyMobile();

    void makeSetAim() override;
    void makeViewAim() override;
    void makeStudyFinish() override;
    void makeWaveReady() override;
    void makeStudyStopPopup() override;
    void makeNextCard() override;
    void makeFinishAim() override;
    void reset() override;
    void pressNumber(int keyCode) override;
    void pressEnter() override;
    void pressEtc(int keyCode) override;
    void fadeOutCard() override;
    void fadeQuickOutCard() override;
    void setCardBgType(int code) override;
    void setCardBgVisible(bool on) override;
    void enterCard() override;
    void clearCard() override;
    void swipeReviewCardOn() override;
    void swipeReviewCardOff() override;
    void iconGrow(bool init = false) override;
    void dispose() override;

    const std::shared_ptr<korvane7::Section>& currentSection() const { return m_current; }
    const std::shared_ptr<Card>& card() const { return m_card; }
    const std::shared_ptr<StudyTop>& top() const { return m_top; }
    bool isReviewBg() const { return m_isReviewBg; }
    const std::shared_ptr<rt::Sprite>& stepLayer() const { return m_layer2; }

private:
    void build();
    void clear();
    void showStep(Step step, std::shared_ptr<korvane7::Section>& field);
    void disposeCurrent();
    void later(int ms, std::function<void()> fn);
    void clearTimers();

    std::shared_ptr<rt::Sprite> m_layer1;
    std::shared_ptr<rt::Sprite> m_layer2;
    std::shared_ptr<rt::Sprite> m_layer3;
    std::shared_ptr<StudyTop> m_top;
    std::shared_ptr<StudyBackGround> m_studyBg;
    std::shared_ptr<korvane7::Section> m_setAim, m_viewAim, m_studyFinish, m_waveReady, m_finishAim, m_studyStop;
    std::shared_ptr<Card> m_card;
    std::shared_ptr<korvane7::Section> m_current;
    bool m_isReviewBg = false;
    TimerSet m_timers;
};

} // namespace zel
