#pragma once

#include <QRectF>
#include <QString>

namespace zel {

// The description of one native text-input field of a form: keyboard, return key, font, colour,
// locale, where it lies on the 750 x 1334 stage and what it holds at first (often a prompt that the
// page empties at the field's first focus).
class StageTfData {
public:
    StageTfData(QString softKeyboardType, QString returnKeyLabel, QString fontFamily, uint fontSize, uint color,
                QString locale, QRectF viewPort, QString text);

    // A copy the caller may change without touching the preset it came from.
    StageTfData clone() const { return *this; }

    QString softKeyboardType;
    QString returnKeyLabel;
    QString fontFamily;
    uint fontSize;
    uint color; // 24-bit RGB
    QString locale;
    QRectF viewPort;
    QString text;
};

} // namespace zel
