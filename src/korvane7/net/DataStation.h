#pragma once

#include <QString>

namespace korvane7 {

// The one shared reply slot: the text of the latest outcome until it is read. A request's callback
// reads it first thing, in the same turn the reply arrived.
class DataStation {
public:
    static DataStation& gi();

    void setData(const QString& text);
    // The stored text; the slot is empty afterwards.
    QString getData();

    DataStation(const DataStation&) = delete;
    DataStation& operator=(const DataStation&) = delete;

private:
    DataStation() = default;
    QString m_json;
};

} // namespace korvane7
