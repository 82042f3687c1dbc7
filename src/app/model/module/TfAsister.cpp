/*
 * Changes text fields through their default format and compares typed answers. New formats carry
 * just the attributes to change, and setting the text again is what brings them to the characters
 * already shown. The two shrinking methods differ: sizeDown() sets a new text and always goes at
 * least one size down, while sizeDownToWidth() keeps the shown text and may change nothing.
 */
#include "app/model/module/TfAsister.h"

#include "korvane7/data/StringTool.h"
#include "korvane7/system/Log.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <cmath>

namespace zel {

void TfAsister::sizeAndLetterSpacing(rt::TextField& field, int size, double letterSpacing) {
    rt::TextFormat format;
    format.size = size;
    format.letterSpacing = letterSpacing;
    field.setDefaultTextFormat(format);
}

void TfAsister::sizeDownNew(rt::TextField& field, int size) {
    rt::TextFormat format;
    format.size = size;
    field.setDefaultTextFormat(format);
    field.setText(field.text());
}

void TfAsister::sizeDownToWidth(rt::TextField& field, int minSize) {
    const double scale = std::abs(field.scaleX());
    // The width includes the scale but the text width does not: a field 100 wide at scale 0.5 has
    // room for 200. A scale of zero cannot be divided by, so the plain width serves.
    const double limit = scale > 0 ? field.width() / scale : field.width();
    int size = int(std::lround(field.defaultTextFormat().size.value_or(rt::TextFormat::defaults().size.value_or(12))));
    while (field.textWidth() > limit && size > minSize) sizeDownNew(field, --size);
}

void TfAsister::setColor(rt::TextField& field, quint32 colour) {
    rt::TextFormat format;
    // Drops the top byte, so 0xFF336699 becomes 0x336699.
    format.color = colour & 0xFFFFFF;
    field.setDefaultTextFormat(format);
    field.setText(field.text());
}

void TfAsister::setColorBetween(rt::TextField& field, quint32 colour, int begin, int end) {
    // Out-of-range positions are cut to the text: with 5 characters, [-2, 9) becomes [0, 5).
    begin = std::clamp(begin, 0, field.length());
    end = std::clamp(end, 0, field.length());
    if (end <= begin) return; // an empty range colours nothing
    rt::TextFormat format = field.defaultTextFormat();
    format.color = colour & 0xFFFFFF;
    field.setTextFormat(format, begin, end);
}

void TfAsister::sizeDown(rt::TextField& field, const QString& text) {
    // The limit is the field's own box, so a scaled field is measured in the units of its text.
    const double scale = std::abs(field.scaleX());
    const double limit = scale > 0 ? field.width() / scale : field.width();
    int size = int(std::lround(field.defaultTextFormat().size.value_or(rt::TextFormat::defaults().size.value_or(12))));
    // The step limit can end the search before the text fits: from size 300 the last try is 50.
    for (int step = 0; step < SIZE_DOWN_STEPS; ++step) {
        // Lowered before the first measurement, so a field at 20 is first tried at 19. The result
        // stays in the default format, and a second call starts from there.
        size = std::max(1, size - 1);
        rt::TextFormat format;
        format.size = size;
        field.setDefaultTextFormat(format);
        field.setText(text);
        if (field.textWidth() <= limit && field.numLines() <= SIZE_DOWN_LINES) return;
        if (size == 1) return; // nothing smaller to try
    }
}

bool TfAsister::checkAnswer(const QString& expected, const QString& given) {
    // Both sides go through the same reduction, so "ice-cream" and "ice cream" match as
    // "icecream".
    const QString answer = korvane7::StringTool::getOnlySpelling(expected);
    const QString user = korvane7::StringTool::getOnlySpelling(given);
    const bool result = answer == user;
    korvane7::Log::send(QStringLiteral("answer : ") + answer);
    korvane7::Log::send(QStringLiteral("user : ") + user);
    korvane7::Log::send(result ? QStringLiteral("result -> true") : QStringLiteral("result -> false"));
    return result;
}

} // namespace zel
