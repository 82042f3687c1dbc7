#pragma once

#include "app/view/study/StudyStepView.h"
#include "korvane7/viewControl/BtnMotionBundle.h"
#include "runtime/core/TimerHandle.h"

namespace rt {
class MovieClip;
class TextField;
} // namespace rt

namespace zel {

class DeckInfo;

// The step before each wave while the engine collects it: the aim line (the number in red), the
// deck contents panel of a short-term study, a poll every 1000 ms until the wave is collected, then
// the start button (or Enter). Before a review wave it stays hidden and starts the wave after 10 ms;
// in last-word mode it stays hidden and starts the wave on the tick that finds it collected.
class WaveReady : public StudyStepView {
public:
    static constexpr int POLL_MS = 1000;
    static constexpr int REVIEW_START_MS = 10;
    static constexpr quint32 AIM_NUMBER_COLOUR = 0xEF5350;
    static constexpr double START_X = 375;
    static inline const QString READY_TEXT = QStringLiteral("학습 시작 준비 완료!");

    WaveReady();
    void pressEnter() override;
    void dispose() override;

    const std::shared_ptr<DeckInfo>& deckInfo() const { return m_deckInfo; }
    bool isPolling() const { return m_poll.isActive(); }
    bool isStartShown() const;

private:
    void onClick(const rt::EventDispatcher* pressed) override;
    void writeAimLine();
    void poll();
    void activateStart();
    void startWave();

    std::shared_ptr<rt::TextField> m_ment0;
    std::shared_ptr<rt::TextField> m_ment2;
    std::shared_ptr<rt::DisplayObject> m_startBtn;
    std::shared_ptr<rt::DisplayObject> m_longBtn;
    std::shared_ptr<rt::MovieClip> m_chaMc;
    std::shared_ptr<DeckInfo> m_deckInfo;
    korvane7::BtnMotionBundle m_motions;
    rt::TimerHandle m_poll;
    rt::TimerHandle m_reviewStart;
    bool m_isMobile = true;
    bool m_started = false;
};

} // namespace zel
