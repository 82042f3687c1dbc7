/*
 * Ties a timer or frame callback to a movable handle. The static functions register the callback
 * on a clock and wrap the returned id; those without a clock argument use the shared one. reset()
 * and isActive() lock the weak clock reference first, then let the kind decide which of the
 * clock's functions the id is passed to.
 */
#include "runtime/core/TimerHandle.h"

#include <utility>

namespace rt {

// The source's id becomes 0, so destroying it clears nothing and the callback has a single holder.
TimerHandle::TimerHandle(TimerHandle&& other) noexcept
    : m_clock(std::move(other.m_clock)), m_id(std::exchange(other.m_id, 0)), m_kind(other.m_kind) {
    other.m_clock.reset();
}

TimerHandle& TimerHandle::operator=(TimerHandle&& other) noexcept {
    // Without this test, assigning a handle to itself would clear the callback it holds.
    if (this == &other) return *this;
    reset();
    m_clock = std::move(other.m_clock);
    other.m_clock.reset();
    m_id = std::exchange(other.m_id, 0);
    m_kind = other.m_kind;
    return *this;
}

TimerHandle TimerHandle::timeout(int ms, std::function<void()> fn, const Trackable* owner) {
    return timeout(Clock::sharedInstance(), ms, std::move(fn), owner);
}

TimerHandle TimerHandle::interval(int ms, std::function<void()> fn, const Trackable* owner) {
    return interval(Clock::sharedInstance(), ms, std::move(fn), owner);
}

TimerHandle TimerHandle::frameCallback(std::function<void()> fn, const Trackable* owner) {
    return frameCallback(Clock::sharedInstance(), std::move(fn), owner);
}

TimerHandle TimerHandle::timeout(const std::shared_ptr<Clock>& clock, int ms, std::function<void()> fn,
                                 const Trackable* owner) {
    return TimerHandle(clock, clock->setTimeout(ms, std::move(fn), owner), Kind::Timer);
}

TimerHandle TimerHandle::interval(const std::shared_ptr<Clock>& clock, int ms, std::function<void()> fn,
                                  const Trackable* owner) {
    return TimerHandle(clock, clock->setInterval(ms, std::move(fn), owner), Kind::Timer);
}

TimerHandle TimerHandle::frameCallback(const std::shared_ptr<Clock>& clock, std::function<void()> fn,
                                       const Trackable* owner) {
    return TimerHandle(clock, clock->addFrameCallback(std::move(fn), owner), Kind::Frame);
}

void TimerHandle::reset() {
    // The handle is emptied before the clock is called, so a second reset() finds id 0 and does
    // nothing.
    const TimerId id = std::exchange(m_id, 0);
    const auto clock = m_clock.lock();
    m_clock.reset();
    if (!clock || id == 0) return;
    if (m_kind == Kind::Frame) clock->removeFrameCallback(id);
    else clock->clear(id);
}

bool TimerHandle::isActive() const {
    if (m_id == 0) return false;
    const auto clock = m_clock.lock();
    if (!clock) return false;
    return m_kind == Kind::Frame ? clock->hasFrameCallback(m_id) : clock->isActive(m_id);
}

bool TimerHandle::isActiveOn(const Clock& clock) const {
    // The ids alone cannot tell clocks apart, so the clock's address is compared.
    return isActive() && m_clock.lock().get() == &clock;
}

} // namespace rt
