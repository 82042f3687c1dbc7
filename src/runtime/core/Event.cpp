/*
 * Keeps an event's fixed data apart from its dispatch state, and guards the raw target pointers
 * with weak references.
 */
#include "runtime/core/Event.h"

#include "runtime/core/EventDispatcher.h"

namespace rt {

Event::Event(QString type, bool bubbles, bool cancelable)
    : m_type(std::move(type)), m_bubbles(bubbles), m_cancelable(cancelable) {}

// The dispatch state is left at its defaults, so a copy starts undispatched.
Event::Event(const Event& other)
    : m_type(other.m_type), m_bubbles(other.m_bubbles), m_cancelable(other.m_cancelable) {}

EventDispatcher* Event::target() const {
    return m_targetLife.expired() ? nullptr : m_target;
}

EventDispatcher* Event::currentTarget() const {
    return m_currentLife.expired() ? nullptr : m_currentTarget;
}

std::unique_ptr<Event> Event::clone() const {
    return std::make_unique<Event>(*this);
}

// Clears the phase, stop flags and targets, but leaves m_dispatched as it was.
void Event::resetDispatchState() {
    m_phase = Phase::None;
    m_stopped = m_stoppedNow = m_defaultPrevented = false;
    m_target = m_currentTarget = nullptr;
    m_targetLife.reset();
    m_currentLife.reset();
}

} // namespace rt
