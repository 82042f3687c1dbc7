#pragma once

#include <QString>
#include <QtGlobal>

namespace rt {
class TextField;
}

namespace zel {

// Text-field helpers of the views: the size and spacing later text takes, shrinking a text until it
// fits its field, recolouring a whole text or a range of it, and the answer comparison. Every
// operation works on the field's default format, which is the format text set afterwards takes.
// (The library's korvane7::TfAsister is another class: its size-and-spacing sets the text again.)
class TfAsister {
public:
    TfAsister() = delete;

    // How many one-point steps sizeDown takes at most.
    static constexpr int SIZE_DOWN_STEPS = 250;
    // The most lines a fitted text may take.
    static constexpr int SIZE_DOWN_LINES = 2;

    // Size and letter spacing of the default format only: the text already shown keeps its look.
    static void sizeAndLetterSpacing(rt::TextField& field, int size, double letterSpacing);
    // The size of the default format, and the current text set again so all of it takes the size.
    static void sizeDownNew(rt::TextField& field, int size);
    // The colour of the default format, and the current text set again so all of it takes it.
    static void setColor(rt::TextField& field, quint32 colour);
    // The default format with the colour replaced, over the characters [begin, end); the default
    // format itself stays. Every attribute of the range is overwritten, not only the colour.
    static void setColorBetween(rt::TextField& field, quint32 colour, int begin, int end);
    // Sets the text, lowering the size a point at a time (always at least once, never below 1)
    // until it is no wider than the field and takes at most two lines.
    static void sizeDown(rt::TextField& field, const QString& text);
    // Lowers the size of the default format and the shown text a point at a time, never below
    // `minSize`, until the widest line is no wider than the field (its lines stay as they are).
    static void sizeDownToWidth(rt::TextField& field, int minSize);
    // The two texts are equal in spelling-only form (commas, hyphens, spaces, carriage returns and
    // bell characters dropped; letter case counts). Logs both forms and the result.
    static bool checkAnswer(const QString& expected, const QString& given);
};

} // namespace zel
