#pragma once

#include <QtGlobal>

namespace rt {
class TextField;
}

namespace korvane7 {

// Sets attributes of a text field's default format and sets its text again, so the whole text
// takes them.
class TfAsister {
public:
    static void sizeAndLetterSpacing(rt::TextField& field, double size, double spacing);
    static void setColor(rt::TextField& field, quint32 colour);
};

} // namespace korvane7
