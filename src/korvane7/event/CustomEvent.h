#pragma once

#include "korvane7/event/CustomEventData.h"
#include "runtime/core/Event.h"

#include <any>
#include <memory>

namespace korvane7 {

// The bubbling event by which views report to their screen's mediator: the type is the screen's
// channel (or the view event itself) and `data` usually a CustomEventData.
class CustomEvent : public rt::Event {
public:
    explicit CustomEvent(const QString& type, std::any data = {})
        : rt::Event(type, true, false), name(type), data(std::move(data)) {}

    QString name;
    std::any data;

    // The payload when it is a CustomEventData, else null.
    const CustomEventData* eventData() const { return std::any_cast<CustomEventData>(&data); }

    std::unique_ptr<rt::Event> clone() const override { return std::make_unique<CustomEvent>(name, data); }
};

} // namespace korvane7
