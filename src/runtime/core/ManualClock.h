#pragma once

#include "runtime/core/Clock.h"

namespace rt {

// A clock that moves only when told: tests advance it and every timer and frame that falls due on
// the way runs, in time order, before advance() returns. Frames run every 16 666 µs of clock time.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0)));

    void advance(qint64 ms);
    void advanceMicros(qint64 us);
    // Runs what is due now (0 ms timers) without moving time.
    void runPending() { advance(0); }
    // Moves to the n-th next frame, running it and everything due before it.
    void stepFrames(int n = 1);

    QDateTime currentDateTime() const override { return m_start.addMSecs(now()); }
    void setDateTime(const QDateTime& at) { m_start = at.addMSecs(-now()); }

private:
    QDateTime m_start;
};

} // namespace rt
