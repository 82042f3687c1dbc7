/*
 * Stores the eight values of a text-field description as given, without checking them; the strings
 * are taken by value and moved into the members, which saves a second copy.
 */
#include "app/view/assistant/StageTfData.h"

#include <utility>

namespace zel {

StageTfData::StageTfData(QString softKeyboardType, QString returnKeyLabel, QString fontFamily, uint fontSize, uint color,
                         QString locale, QRectF viewPort, QString text)
    : softKeyboardType(std::move(softKeyboardType)), returnKeyLabel(std::move(returnKeyLabel)),
      fontFamily(std::move(fontFamily)), fontSize(fontSize), color(color), locale(std::move(locale)), viewPort(viewPort),
      text(std::move(text)) {}

} // namespace zel
