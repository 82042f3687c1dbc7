#include "runtime/core/RealClock.h"

#include <algorithm>
#include <limits>

namespace rt {

RealClock::RealClock() {
    m_elapsed.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { wake(); });
    scheduleChanged();
}

qint64 RealClock::nowMicros() const {
    if (m_running) return turnMicros();
    return std::max(turnMicros(), m_elapsed.nsecsElapsed() / 1000);
}

void RealClock::wake() {
    ++m_wakes;
    m_running = true;
    runUntil(m_elapsed.nsecsElapsed() / 1000, false);
    m_running = false;
    scheduleChanged();
}

void RealClock::scheduleChanged() {
    if (m_running) return; // re-armed once the current turn ends
    qint64 dueUs = nextTimerUs();
    // While frames run, a slow timer that falls due before the next frame runs with it (at most a
    // frame late, before the frame's callbacks): one wake-up for both.
    if (needsFrames()) dueUs = std::min(nextQuickTimerUs(nextFrameUs(), SLOW_TIMER_US), nextFrameUs());
    if (dueUs == std::numeric_limits<qint64>::max()) {
        m_timer.stop(); // nothing due: sleep until something is set or asks for a frame
        return;
    }
    const qint64 waitUs = std::max<qint64>(0, dueUs - m_elapsed.nsecsElapsed() / 1000);
    // Rounded up: a wait rounded down wakes before the deadline, finds nothing due and has to
    // wake again at once.
    const qint64 waitMs = (waitUs + 999) / 1000;
    m_timer.start(int(std::min<qint64>(waitMs, std::numeric_limits<int>::max())));
}

} // namespace rt
