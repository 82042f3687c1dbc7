/*
 * Turns a clock interval into events: start() arms the handle, tick() counts and dispatches, and
 * stop() clears it.
 */
#include "runtime/core/Timer.h"

#include "runtime/core/TimerEvent.h"

namespace rt {

Timer::Timer(int delayMs, int repeatCount) : m_delay(delayMs), m_repeatCount(repeatCount) {}

Timer::~Timer() {
    stop();
}

void Timer::start() {
    if (m_running) return;
    m_running = true;
    m_interval = TimerHandle::interval(m_delay, [this] { tick(); }, this);
}

void Timer::stop() {
    m_interval.reset();
    m_running = false;
}

void Timer::reset() {
    stop();
    m_currentCount = 0;
}

void Timer::setDelay(int ms) {
    m_delay = ms;
    if (running()) {
        stop();
        start();
    }
}

void Timer::tick() {
    ++m_currentCount;
    const bool last = m_repeatCount > 0 && m_currentCount >= m_repeatCount;
    // Stopped before the events go out, so listeners see running() as false, and a start() made by
    // one of them is not undone afterwards.
    if (last) stop();
    TimerEvent tickEvent(TimerEvent::TIMER);
    dispatchEvent(tickEvent);
    if (last) {
        TimerEvent done(TimerEvent::TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

} // namespace rt
