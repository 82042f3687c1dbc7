#pragma once

#include "korvane7/data/JsonReader.h"

#include <QString>

namespace zel {

// A service reply as a handler receives it: the tolerant reader of its JSON (absent members and
// rows, numbers as numbers or texts; the whole reply reads as absent when it is not JSON) and its
// text as it came (the version check answers with plain text).
class ServiceReply : public korvane7::JsonReader {
public:
    explicit ServiceReply(QString text);
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace zel
