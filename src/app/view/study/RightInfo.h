#pragma once

#include "app/view/kit/SymbolView.h"
#include "runtime/core/TimerHandle.h"

namespace rt {
class TextField;
}

namespace zel {

// The desktop study screen's right panel: the member's login id, the level stones and level, the
// total and today's points, today's study count, and the study clock. The clock starts from
// ZelCtrl::todayStudyTime when the panel is built and adds a second every 1000 ms while it runs,
// writing the time back each tick (the wave upload sends it); the shell's activity check stops and
// starts it. Hours go on past 23.
class RightInfo : public SymbolView {
public:
    static constexpr int TICK_MS = 1000;

    RightInfo();

    // The level and the figures; `text` is the study proxy's "total_today" points after a wave.
    void setInfo(bool firstFill = false, const QString& text = {});
    void startTimer();
    void stopTimer();
    void dispose() override;

    bool isRun() const { return m_isRun; }
    // The level-stone frame for a level step and stone count (a step or count of 0 counts as 1).
    static int stoneFrame(uint step, uint count);

private:
    void tick();
    void showTime();

    std::shared_ptr<rt::TextField> m_nickTf, m_levelTf, m_timeTf, m_totalPointTf, m_todayPointTf, m_todayStudyTf;
    std::shared_ptr<rt::MovieClip> m_lvStone;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    rt::TimerHandle m_timer;
    bool m_isRun = false;
};

} // namespace zel
