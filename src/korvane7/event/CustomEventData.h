#pragma once

#include <QString>
#include <any>

namespace korvane7 {

// The payload of a view's CustomEvent: the view event's name and its data, each set only when given.
class CustomEventData {
public:
    explicit CustomEventData(QString eventName = {}, std::any eventData = {})
        : eventName(std::move(eventName)), eventData(std::move(eventData)) {}

    QString eventName;
    std::any eventData;

    // The data as T, or null when it holds something else or nothing.
    template <class T>
    const T* dataAs() const {
        return std::any_cast<T>(&eventData);
    }
};

} // namespace korvane7
