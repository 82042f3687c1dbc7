#pragma once

#include "runtime/core/Clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace rt {

// The app's clock: time from a monotonic timer, driven by one Qt timer re-armed for the next
// deadline: the next timer, or the next frame while frames are needed (a slow timer due before that
// frame waits for it). With nothing due it does not wake at all. Needs a running Qt event loop.
class RealClock final : public Clock {
public:
    // Timers of this interval or more may run up to a frame late, with the frame (see scheduleChanged).
    static constexpr qint64 SLOW_TIMER_US = 100'000;

    RealClock();
    QDateTime currentDateTime() const override { return QDateTime::currentDateTime(); }
    // Between turns the time is read off the monotonic timer, so a timer set from a Qt event handler
    // counts from the moment it was set.
    qint64 nowMicros() const override;
    // What the clock waits for (tests, measuring): the armed wait in ms, -1 while it sleeps with
    // nothing due; and how often it has woken.
    int armedWaitMs() const { return m_timer.isActive() ? m_timer.interval() : -1; }
    quint64 wakeCount() const { return m_wakes; }

protected:
    void scheduleChanged() override;

private:
    void wake();

    QElapsedTimer m_elapsed;
    QTimer m_timer;
    bool m_running = false;
    quint64 m_wakes = 0;
};

} // namespace rt
