#pragma once

#include "runtime/core/Clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace rt {

// The app's clock: time from a monotonic timer, driven by one Qt timer re-armed for the next
// deadline (a timer or the next frame). Needs a running Qt event loop.
class RealClock final : public Clock {
public:
    RealClock();
    QDateTime currentDateTime() const override { return QDateTime::currentDateTime(); }
    // Between turns the time is read off the monotonic timer, so a timer set from a Qt event handler
    // counts from the moment it was set.
    qint64 nowMicros() const override;

protected:
    void scheduleChanged() override;

private:
    void wake();

    QElapsedTimer m_elapsed;
    QTimer m_timer;
    bool m_running = false;
};

} // namespace rt
