/*
 * Each helper fills in only the attributes it changes and makes that format the field's default.
 * This has to come before the text is set again, because the new text takes the default in force.
 */
#include "korvane7/viewComponent/TfAsister.h"

#include "runtime/display/TextField.h"

namespace korvane7 {

void TfAsister::sizeAndLetterSpacing(rt::TextField& field, double size, double spacing) {
    rt::TextFormat format;
    format.size = size;
    format.letterSpacing = spacing;
    field.setDefaultTextFormat(format);
    field.setText(field.text());
}

void TfAsister::setColor(rt::TextField& field, quint32 colour) {
    rt::TextFormat format;
    format.color = colour;
    field.setDefaultTextFormat(format);
    field.setText(field.text());
}

} // namespace korvane7
