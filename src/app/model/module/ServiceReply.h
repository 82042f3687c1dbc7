#pragma once

#include "korvane7/data/JsonReader.h"

#include <QString>

namespace zel {

// A service reply as a handler receives it: the tolerant reader of its JSON (absent members and
// rows, numbers as numbers or texts; the whole reply reads as absent when it is not JSON) and its
// text as it came (the version check answers with plain text).
class ServiceReply : public korvane7::JsonReader {
public:
    // What a popup says for a reply that cannot be read (empty, not JSON, without its result row):
    // a service fault, to be tried again.
    static inline const QString UNREADABLE_TEXT = QStringLiteral("잠시 후 다시 시도해 주세요.");

    explicit ServiceReply(QString text);
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace zel
