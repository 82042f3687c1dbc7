#pragma once

#include "runtime/core/Clock.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/TimerHandle.h"

namespace rt {

// A repeating timer object with events: "timer" on every tick and "timerComplete" after the last
// of `repeatCount` ticks (0 = forever). Runs on the run's Clock.
class Timer : public EventDispatcher {
public:
    explicit Timer(int delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    // Stops and sets the tick count back to 0.
    void reset();

    bool running() const { return m_running; }
    int delay() const { return m_delay; }
    void setDelay(int ms);
    int repeatCount() const { return m_repeatCount; }
    void setRepeatCount(int n) { m_repeatCount = n; }
    int currentCount() const { return m_currentCount; }

private:
    void tick();

    int m_delay;
    int m_repeatCount;
    int m_currentCount = 0;
    TimerHandle m_interval;
    bool m_running = false;
};

} // namespace rt
