#include "runtime/display/TextFormat.h"

#include <cmath>

namespace rt {

TextFormat TextFormat::defaults() {
    TextFormat f;
    f.font = QStringLiteral("Noto Sans CJK KR");
    f.size = 12;
    f.color = 0x000000;
    f.bold = false;
    f.italic = false;
    f.underline = false;
    f.letterSpacing = 0;
    f.align = Align::Left;
    f.leading = 0;
    return f;
}

namespace {
// A NaN or infinite number (a fit computed from a zero width) counts as unset: it would reach
// the font, the layout and the painter.
bool usable(const std::optional<double>& v) { return v && std::isfinite(*v); }
} // namespace

void TextFormat::merge(const TextFormat& o) {
    if (o.font) font = o.font;
    if (usable(o.size)) size = o.size;
    if (o.color) color = o.color;
    if (o.bold) bold = o.bold;
    if (o.italic) italic = o.italic;
    if (o.underline) underline = o.underline;
    if (usable(o.letterSpacing)) letterSpacing = o.letterSpacing;
    if (o.align) align = o.align;
    if (usable(o.leading)) leading = o.leading;
}

} // namespace rt
