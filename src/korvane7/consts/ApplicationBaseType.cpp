/*
 * Looks up a platform code's letter by position, so the letters must follow the constants' order.
 */
#include "korvane7/consts/ApplicationBaseType.h"

namespace korvane7 {

QString ApplicationBaseType::getTextType(unsigned code) {
    static const char letters[] = "mdwkia";
    if (code >= MOBILE && code <= ANDROID)
        return QString(QLatin1Char(letters[code - 1]));
    return QStringLiteral("n");
}

} // namespace korvane7
