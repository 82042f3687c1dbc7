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

// The step before each wave while the engine collects it: the aim line (the number in red), a poll
// every 1000 ms until the wave is collected, then the start button (or Enter). Before a review wave
// it stays hidden and starts the wave after 10 ms; in last-word mode it stays hidden and starts the
// wave on the tick that finds it collected; a one-card wave starts by itself and sets last-word
// mode. In a default study it offers long-term study when that is ready. The phone form builds its
// deck contents panel into the screen at once; the desktop form (WaveReadyDesktop) opens it on a
// button. Each form gives its drawing and places (Layout).
class WaveReady : public StudyStepView {
public:
    static constexpr int POLL_MS = 1000;
    static constexpr int REVIEW_START_MS = 10;
    static constexpr quint32 AIM_NUMBER_COLOUR = 0xEF5350;
    static constexpr double START_X = 375; // the phone's start button when ready
    static inline const QString READY_TEXT = QStringLiteral("학습 시작 준비 완료!");

    // The phone form.
    WaveReady();
    void pressEnter() override;
    void dispose() override;

    const std::shared_ptr<DeckInfo>& deckInfo() const { return m_deckInfo; }
    bool isPolling() const { return m_poll.isActive(); }
    bool isStartShown() const;

protected:
    struct Layout {
        QString symbol;
        double readySize = 0;    // the ready line's text size and letter spacing
        double readySpacing = 0;
        double startX = 0;       // where the start button moves when the wave is ready
    };
    explicit WaveReady(const Layout& layout);
    // Whether this panel waits for a wave the member starts (not a review wave).
    bool isWaiting() const { return m_isWaiting; }
    void onClick(const rt::EventDispatcher* pressed) override;

private:
    void writeAimLine();
    void poll();
    void activateStart();
    void startWave();

    Layout m_layout;
    std::shared_ptr<rt::TextField> m_ment0;
    std::shared_ptr<rt::TextField> m_ment2;
    std::shared_ptr<rt::DisplayObject> m_startBtn;
    std::shared_ptr<rt::DisplayObject> m_longBtn;
    std::shared_ptr<rt::MovieClip> m_chaMc;
    std::shared_ptr<DeckInfo> m_deckInfo;
    korvane7::BtnMotionBundle m_motions;
    rt::TimerHandle m_poll;
    rt::TimerHandle m_reviewStart;
    bool m_isWaiting = false;
    bool m_started = false;
};

} // namespace zel
