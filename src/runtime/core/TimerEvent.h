/*
 * An event for timer ticks whose clone() keeps the subclass, so listeners that take a TimerEvent
 * also receive copies.
 */
#pragma once

#include "runtime/core/Event.h"

namespace rt {

class TimerEvent : public Event {
public:
    static inline const QString TIMER = QStringLiteral("timer");
    static inline const QString TIMER_COMPLETE = QStringLiteral("timerComplete");
    using Event::Event;
    std::unique_ptr<Event> clone() const override { return std::make_unique<TimerEvent>(*this); }
};

} // namespace rt
