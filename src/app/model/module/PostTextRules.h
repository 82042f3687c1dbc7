#pragma once

#include <QString>

namespace zel {

// The rule of a community text (a post or a comment), without the page: what refuses it and what
// is sent. The write page and the comment field share it.
class PostTextRules {
public:
    enum class Verdict { Sendable, Blank, BadWord };

    // Nothing left once commas, dashes, spaces and line breaks are left out (such a text is cleared
    // as it is typed).
    static bool isBlank(const QString& typed);
    static Verdict check(const QString& typed);
    // The text as stored: every line break a carriage return, then encoded.
    static QString sendable(const QString& typed);
};

} // namespace zel
