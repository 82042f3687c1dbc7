#pragma once

#include <QList>
#include <QString>

namespace rt {

// The characters a field accepts, written as a restrict pattern: single characters and ranges
// ("a-z0-9"), "^" switching to characters that are refused ("^0-9" = anything but digits), "\"
// escaping "^", "-" or "\". An empty pattern accepts everything.
class InputRestriction {
public:
    explicit InputRestriction(const QString& pattern = {});

    bool allows(QChar c) const;
    // The text without the refused characters, cut to `maxChars` (0 = no limit).
    QString filter(const QString& text, int maxChars = 0) const;

private:
    struct Range {
        QChar from;
        QChar to;
        bool refused;
    };
    QList<Range> m_ranges;
    bool m_hasAccepted = false;
};

} // namespace rt
