/*
 * Marks a typed answer against the right one by position, and rebuilds typed text around the
 * separators of the expected text. The colour of right letters comes from one rule shared by the
 * whole process, asked anew at each check.
 */
#include "korvane7/edu/Answer.h"

#include "korvane7/system/Log.h"
#include "runtime/display/TextField.h"

namespace korvane7 {

namespace {
std::function<quint32()>& rightRule() {
    static std::function<quint32()> rule;
    return rule;
}
} // namespace

void Answer::setRightColourRule(std::function<quint32()> rule) { rightRule() = std::move(rule); }

quint32 Answer::rightColour() { return rightRule() ? rightRule()() : RIGHT_COLOUR; }

void Answer::showCheckAnswer(rt::TextField& field, const QString& answer, quint32 wrongColour, bool keepText) {
    const QString typed = field.text();
    // Judged before setText below, after which the field would hold the answer itself.
    QList<bool> right;
    right.reserve(answer.size());
    for (qsizetype i = 0; i < answer.size(); ++i)
        right.append(i < typed.size() && typed[i] == answer[i]);
    if (!keepText)
        field.setText(answer);
    const quint32 rightColourNow = rightColour();
    // With keepText the field can be shorter than the answer, so colouring stops at whichever ends
    // first.
    const int length = field.length();
    for (qsizetype i = 0; i < answer.size() && i < length; ++i) {
        rt::TextFormat format;
        format.color = right[i] ? rightColourNow : wrongColour;
        field.setTextFormat(format, static_cast<int>(i), static_cast<int>(i) + 1);
    }
}

QString Answer::insertNonTypingChar(const QString& origin, const QString& typed) {
    Log::send(QStringLiteral("insertNonTypingChar origin : ") + origin);
    Log::send(QStringLiteral("insertNonTypingChar typed : ") + typed);
    QString result;
    qsizetype cursor = 0;
    for (QChar c : origin) {
        if (c == QLatin1Char('-') || c == QLatin1Char(' ') || c == QLatin1Char(',')) {
            result.append(c);
            // A separator that was typed too is skipped, not doubled: for the origin "ice-cream",
            // both "icecream" and "ice-cream" give "ice-cream".
            if (cursor < typed.size() && typed[cursor] == c)
                ++cursor;
        } else if (cursor < typed.size()) {
            result.append(typed[cursor++]);
        }
        Log::send(QStringLiteral("  -> ") + result);
    }
    // Typed letters left over when the origin ends are dropped.
    return result;
}

} // namespace korvane7
