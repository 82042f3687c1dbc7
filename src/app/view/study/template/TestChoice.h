#pragma once

#include "app/view/study/template/ChoiceCard.h"
#include "korvane7/viewControl/BtnMotionBundle.h"

namespace zel {

class StudyTimer;

// The timed choice tests: an optional ready panel, then a countdown of whole seconds with a tick
// each second while the learner picks among the candidates; the time running out counts as a
// miss. TestChoiceEK shows the English word (5 seconds, 3 in long-term study), TestChoiceKE the
// Korean meaning (3 seconds).
class TestChoice : public ChoiceCard {
public:
    bool init() override;
    void setMakeAnswerData(QStringList list) override;
    void pressEnter() override;
    // The desktop's side panel pauses and resumes the countdown between the pass and the answer.
    void stopTestTemplate() override;
    void startTestTemplate() override;
    void dispose() override;

    int secondsAllowed() const { return m_seconds; }
    bool isPassPopup() const { return m_isPassPopup; }
    bool isCountingMode() const { return m_isCountingMode; }
    const std::shared_ptr<StudyTimer>& timer() const { return m_timer; }
    const std::shared_ptr<rt::MovieClip>& readyPanel() const { return m_readyPanel; }
    const std::shared_ptr<rt::MovieClip>& goBtn() const { return m_goBtn; }

protected:
    TestChoice(const QString& name, bool englishCandidates);
    void takeParts() override;
    virtual int seconds() const = 0;
    virtual void showPrompt() = 0;
    // Whether the card may be forgotten here (the star made, the key 0).
    virtual bool offersForget() const;
    // KE asks for its candidates one event turn after the pass, EK during it.
    virtual bool requestsLater() const { return false; }

    void onPick(const std::shared_ptr<RowChoice>& row) override;
    void forget() override;
    bool canForgetByKey() const override;

private:
    void pass();
    void fillRows(QStringList list);
    void step();
    void timeOut();
    void startSteps();

    std::shared_ptr<rt::MovieClip> m_readyPanel;
    std::shared_ptr<rt::TextField> m_readyTf;
    std::shared_ptr<rt::MovieClip> m_goBtn;
    std::shared_ptr<StudyTimer> m_timer;
    korvane7::BtnMotionBundle m_goMotion;
    rt::TimerHandle m_steps;
    int m_seconds = 0;
    bool m_isPassPopup = false;
    bool m_isCountingMode = false;
    bool m_listeningGo = false;
};

} // namespace zel
