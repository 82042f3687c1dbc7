#pragma once

#include "app/model/module/TfAsister.h"
#include "runtime/display/TextField.h"

#include <QList>
#include <QString>
#include <functional>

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
    // Steps the field's size down through `sizes` (a smaller size it already has stays): the first
    // once the text takes `firstFrom` lines or more, each next one while it still takes more than
    // two. `lines` counts the lines; by default the field's own count.
    static void stepDownSizes(rt::TextField& field, const QList<int>& sizes, int firstFrom,
                              const std::function<int()>& lines = {}) {
        const auto count = [&] { return lines ? lines() : field.numLines(); };
        for (int step = 0; step < sizes.size(); ++step) {
            if (count() < (step == 0 ? firstFrom : 3)) return;
            const double size = field.defaultTextFormat().size.value_or(rt::TextFormat::defaults().size.value_or(12));
            if (size > sizes.at(step)) TfAsister::sizeDownNew(field, sizes.at(step));
        }
    }
};

} // namespace zel
