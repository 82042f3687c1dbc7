#pragma once

#include "runtime/core/Event.h"

namespace rt {

// Focus moving to (focusIn) or away from (focusOut) an interactive object, usually a text field.
class FocusEvent : public Event {
public:
    static inline const QString FOCUS_IN = QStringLiteral("focusIn");
    static inline const QString FOCUS_OUT = QStringLiteral("focusOut");
    using Event::Event;
    std::unique_ptr<Event> clone() const override { return std::make_unique<FocusEvent>(*this); }
};

} // namespace rt
