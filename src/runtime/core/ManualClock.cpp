/*
 * Moves time by giving runUntil() a target: now plus an offset, or the next frame's time, read
 * again for each step.
 */
#include "runtime/core/ManualClock.h"

namespace rt {

ManualClock::ManualClock(QDateTime start) : m_start(std::move(start)) {}

void ManualClock::advance(qint64 ms) {
    advanceMicros(ms * 1000);
}

void ManualClock::advanceMicros(qint64 us) {
    runUntil(nowMicros() + us, true);
}

void ManualClock::stepFrames(int n) {
    for (int i = 0; i < n; ++i) runUntil(nextFrameUs(), true);
}

} // namespace rt
