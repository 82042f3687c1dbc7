/*
 * Keeps one text for the whole process; a new text replaces an unread one.
 */
#include "korvane7/net/DataStation.h"

#include "korvane7/system/Log.h"

namespace korvane7 {

DataStation& DataStation::gi() {
    static DataStation station;
    return station;
}

void DataStation::setData(const QString& text) {
    m_json = text;
    Log::func(QStringLiteral("[ data station.setData ]"));
}

QString DataStation::getData() {
    QString text;
    // Takes the text and empties the slot together, so a second read gives "".
    std::swap(text, m_json);
    return text;
}

} // namespace korvane7
