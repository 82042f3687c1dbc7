#pragma once

#include <QString>

namespace zel {

// The rules of a card error report, shared by the phone's report page and the desktop's report
// panel: what refuses a text, and what is sent (the word index of the card on show, or 0, "|" and
// the text as typed) as a bug report through the shell's common request.
class CardErrorReport {
public:
    // The popup code that refuses `text`, or "" when it may be sent: BUG_NULL when nothing but
    // spaces, commas, hyphens and line breaks is in it, or when it is still the field's prompt
    // (`promptSpelling`, the prompt without those); BAD_WORD when it holds a bad word.
    static QString refusal(const QString& text, const QString& promptSpelling = {});
    static QString reportText(const QString& text);
    static void send(const QString& text);
};

} // namespace zel
