/*
 * Swaps line breaks for their stored marker and back by plain text replacement, working on a copy
 * of the input.
 */
#include "app/model/module/ReplaceCode.h"

namespace zel {

QString ReplaceCode::encode(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\r'), NEXT_LINE_EN);
    return out;
}

QString ReplaceCode::decode(const QString& text) {
    QString out = text;
    out.replace(NEXT_LINE_OLD, NEXT_LINE_DE);
    out.replace(NEXT_LINE_EN, NEXT_LINE_DE);
    return out;
}

QStringList ReplaceCode::decodeArray(const QString& text) {
    QString out = text;
    out.replace(NEXT_LINE_OLD, NEXT_LINE_DE);
    // Empty pieces are kept, so empty text gives a list of one empty string.
    return out.split(NEXT_LINE_EN);
}

} // namespace zel
