/*
 * Runs timers and the frame tick on one time line counted in microseconds. A timer lives in three
 * maps that must change together: its data by id, a queue sorted by deadline, and the deadline by
 * id that finds its queue entry again. runUntil takes the earliest due work, passes it to
 * fireTimer or stepFrame, and looks again, because callbacks may add or clear timers. Owners are
 * pinned before their callbacks run, and callbacks are copied so they can remove themselves.
 * Changes that may need an earlier wake-up call scheduleChanged.
 */
#include "runtime/core/Clock.h"

#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Guarded.h"
#include "runtime/core/OwnerRef.h"
#include "runtime/core/RealClock.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace rt {

namespace {
// Never destroyed: objects that outlive main() (statics, late disposals) may still cancel their
// timers on the way out, so the run's clock must stay reachable until the process ends.
std::shared_ptr<Clock>& currentClock() {
    static auto* clock = new std::shared_ptr<Clock>();
    return *clock;
}
} // namespace

Clock& Clock::instance() {
    return *sharedInstance();
}

std::shared_ptr<Clock> Clock::sharedInstance() {
    auto& clock = currentClock();
    if (!clock) clock = std::make_shared<RealClock>();
    return clock;
}

void Clock::setInstance(std::shared_ptr<Clock> clock) {
    currentClock() = std::move(clock);
}

TimerId Clock::setTimeout(int ms, std::function<void()> fn, const Trackable* owner) {
    return addTimer(ms, false, std::move(fn), owner);
}

TimerId Clock::setInterval(int ms, std::function<void()> fn, const Trackable* owner) {
    return addTimer(ms, true, std::move(fn), owner);
}

TimerId Clock::addTimer(int ms, bool repeat, std::function<void()> fn, const Trackable* owner) {
    const TimerId id = m_nextId++;
    // A repeating timer needs a positive interval or it would fire forever within one turn.
    const qint64 intervalUs = std::max<qint64>(repeat ? 1 : 0, qint64(std::max(ms, 0)) * 1000);
    m_timers.emplace(id, Timer{id, intervalUs, repeat, std::move(fn), OwnerRef(owner)});
    const qint64 deadline = nowMicros() + intervalUs;
    // Ids only grow, so with equal deadlines the timer created first sorts first.
    m_queue.emplace(std::make_pair(deadline, id), id);
    m_deadlineOf[id] = deadline;
    scheduleChanged();
    return id;
}

void Clock::clear(TimerId id) {
    // An unknown id, or a one-shot timer that has already fired, is ignored. The stored deadline
    // is needed to rebuild the queue key.
    auto d = m_deadlineOf.find(id);
    if (d == m_deadlineOf.end()) return;
    m_queue.erase(std::make_pair(d->second, id));
    m_deadlineOf.erase(d);
    m_timers.erase(id);
    scheduleChanged();
}

bool Clock::isActive(TimerId id) const {
    return m_timers.count(id) != 0;
}

TimerId Clock::addFrameCallback(std::function<void()> fn, const Trackable* owner, FrameUse use) {
    const TimerId id = m_nextId++;
    m_frameCallbacks.emplace(id, FrameCallback{std::move(fn), OwnerRef(owner), use});
    // A callback that only rides along must not wake a resting tick.
    if (use == FrameUse::Drives) scheduleChanged();
    return id;
}

void Clock::removeFrameCallback(TimerId id) {
    m_frameCallbacks.erase(id);
}

bool Clock::needsFrames() const {
    if (m_frameRequested) return true;
    for (const auto& entry : m_frameCallbacks) {
        const FrameCallback& cb = entry.second;
        // A callback whose owner is gone stays in the map until the next frame, but does not ask
        // for that frame.
        if (cb.use == FrameUse::Drives && !cb.owner.expired()) return true;
    }
    return EventDispatcher::hasBroadcastListeners(Event::ENTER_FRAME);
}

void Clock::requestFrame() {
    Clock* clock = currentClock().get();
    // One pending request is enough, so many changes before a frame wake the clock once.
    if (!clock || clock->m_frameRequested) return;
    clock->m_frameRequested = true;
    clock->scheduleChanged();
}

void Clock::frameNeedChanged() {
    if (Clock* clock = currentClock().get()) clock->scheduleChanged();
}

qint64 Clock::nextTimerUs() const {
    return m_queue.empty() ? std::numeric_limits<qint64>::max() : m_queue.begin()->first.first;
}

qint64 Clock::nextQuickTimerUs(qint64 beforeUs, qint64 slowUs) const {
    // The queue is sorted by deadline, so the scan can stop at beforeUs; timers with an interval
    // of slowUs or more are passed over.
    for (auto it = m_queue.begin(); it != m_queue.end() && it->first.first < beforeUs; ++it) {
        const auto timer = m_timers.find(it->second);
        if (timer == m_timers.end() || timer->second.intervalUs < slowUs) return it->first.first;
    }
    return std::numeric_limits<qint64>::max();
}

qint64 Clock::nextDeadlineUs() const {
    return std::min(nextTimerUs(), m_nextFrameUs);
}

void Clock::runUntil(qint64 untilUs, bool catchUp) {
    bool frameRan = false;
    while (true) {
        const qint64 timerAt = m_queue.empty() ? std::numeric_limits<qint64>::max() : m_queue.begin()->first.first;
        const bool frameDue = m_nextFrameUs <= untilUs && (catchUp || !frameRan);
        // Timers due at the same moment as a frame run first.
        if (timerAt <= untilUs && (!frameDue || timerAt <= m_nextFrameUs)) {
            // A late timer never moves the time backwards.
            m_nowUs = std::max(m_nowUs, timerAt);
            fireTimer(m_queue.begin());
            continue;
        }
        if (frameDue) {
            m_nowUs = std::max(m_nowUs, m_nextFrameUs);
            m_nextFrameUs += FRAME_INTERVAL_US;
            // With untilUs at 50000 and a frame due at 16666, the next would be 33332, already
            // past, so it moves to 66666. With untilUs at 20000, 33332 is kept and the rhythm
            // holds.
            if (!catchUp && m_nextFrameUs <= untilUs) {
                // Skip the frames a late real clock missed.
                m_nextFrameUs = untilUs + FRAME_INTERVAL_US;
            }
            frameRan = true;
            stepFrame();
            continue;
        }
        break;
    }
    // Time reaches untilUs even when nothing was due.
    m_nowUs = std::max(m_nowUs, untilUs);
    scheduleChanged();
}

void Clock::fireTimer(std::map<std::pair<qint64, TimerId>, TimerId>::iterator it) {
    const qint64 deadline = it->first.first;
    const TimerId id = it->second;
    m_queue.erase(it);
    auto t = m_timers.find(id);
    if (t == m_timers.end()) {
        m_deadlineOf.erase(id);
        return;
    }
    std::shared_ptr<const void> hold;
    // The hold keeps the owner alive until the callback returns, even if the callback drops the
    // last other reference.
    if (!t->second.owner.pin(hold)) {
        m_deadlineOf.erase(id);
        m_timers.erase(t);
        return;
    }
    // The callback may clear its own timer, which would destroy the stored function while it runs.
    std::function<void()> fn = t->second.fn;
    if (t->second.repeat) {
        // Counted from the deadline, not from the current time: a 100 ms timer due at 100000 but
        // run at 130000 is next due at 200000. It is queued before the callback runs, so clear()
        // from inside the callback stops it.
        const qint64 next = deadline + t->second.intervalUs;
        m_queue.emplace(std::make_pair(next, id), id);
        m_deadlineOf[id] = next;
    } else {
        m_deadlineOf.erase(id);
        m_timers.erase(t);
    }
    runGuarded("timer", fn);
}

void Clock::stepFrame() {
    ++m_frameCount;
    m_frameRequested = false; // a change made during this frame asks for the next one
    // A snapshot of the ids: a callback added during this frame waits for the next one, and one
    // removed meanwhile is no longer found and is skipped.
    std::vector<TimerId> ids;
    ids.reserve(m_frameCallbacks.size());
    for (const auto& [id, cb] : m_frameCallbacks) ids.push_back(id);
    const auto run = [this, &ids](FrameUse use) {
        for (TimerId id : ids) {
            auto it = m_frameCallbacks.find(id);
            if (it == m_frameCallbacks.end() || it->second.use != use) continue;
            std::shared_ptr<const void> hold;
            if (!it->second.owner.pin(hold)) {
                m_frameCallbacks.erase(it);
                continue;
            }
            auto fn = it->second.fn;
            runGuarded("frame callback", fn);
        }
    };
    run(FrameUse::Drives);
    EventDispatcher::broadcast(Event::ENTER_FRAME);
    // What rides along (the window's repaint) runs last, so each frame paints what that frame moved,
    // not what the one before it did; a change it paints needs no frame of its own.
    m_frameRequested = false;
    // A frame requested from here on is kept for the next tick.
    run(FrameUse::RidesAlong);
}

} // namespace rt
