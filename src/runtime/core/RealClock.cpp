#include "runtime/core/RealClock.h"

#include <algorithm>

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
    m_running = true;
    runUntil(m_elapsed.nsecsElapsed() / 1000, false);
    m_running = false;
    scheduleChanged();
}

void RealClock::scheduleChanged() {
    if (m_running) return; // re-armed once the current turn ends
    const qint64 nowUs = m_elapsed.nsecsElapsed() / 1000;
    const qint64 waitUs = std::max<qint64>(0, nextDeadlineUs() - nowUs);
    m_timer.start(int(std::min<qint64>(waitUs / 1000, 1000)));
}

} // namespace rt
