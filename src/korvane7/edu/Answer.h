#pragma once

#include <QString>
#include <functional>

namespace rt {
class TextField;
}

namespace korvane7 {

// Shows a typed answer against the right one, letter by letter.
class Answer {
public:
    static constexpr quint32 WRONG_COLOUR = 0xEF5350;
    static constexpr quint32 RIGHT_COLOUR = 0x454952;

    // Compares the field's text with `answer` by position (missing letters are wrong), shows the
    // answer unless `keepText`, and colours each letter of it right or wrong.
    static void showCheckAnswer(rt::TextField& field, const QString& answer, quint32 wrongColour = WRONG_COLOUR,
                                bool keepText = false);
    // The typed letters with the origin's hyphens, spaces and commas put back at their places (a
    // right answer with a comma then shows no letter as wrong).
    static QString insertNonTypingChar(const QString& origin, const QString& typed);

    // The colour of right letters. The study state decides it (white on the dark cards of a
    // long-term study, except on the review card), so the app installs the rule at start-up;
    // without one it is RIGHT_COLOUR.
    static void setRightColourRule(std::function<quint32()> rule);
    static quint32 rightColour();
};

} // namespace korvane7
