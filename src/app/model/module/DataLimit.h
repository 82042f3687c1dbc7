#pragma once

#include <QString>

namespace zel {

// Character rules of what members type into the forms.
class DataLimit {
public:
    DataLimit() = delete;

    // Only lower-case a-z and digits 0-9 (the empty text passes). The first offending character
    // found from the end is logged with its code.
    static bool isOnlyEngNumber(const QString& text);
};

} // namespace zel
