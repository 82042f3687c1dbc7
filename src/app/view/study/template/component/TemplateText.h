#pragma once

#include "runtime/display/TextField.h"

#include <QString>

namespace zel {

// Small text chores the exercise templates share.
class TemplateText {
public:
    TemplateText() = delete;

    // The field as high as its text plus `extra` px (the cards' fields grow with their lines).
    static void fitHeight(rt::TextField& field, double extra) { field.setHeight(field.textHeight() + extra); }
    // The service marks line breaks in examples and remarks with "^".
    static QString caretLines(QString text) { return text.replace(QLatin1Char('^'), QLatin1Char('\n')); }
    static double bottom(const rt::DisplayObject& object) { return object.y() + object.height(); }
};

} // namespace zel
