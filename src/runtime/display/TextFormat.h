#pragma once

#include <QString>
#include <optional>

namespace rt {

// Character and paragraph attributes of text. An unset attribute means "leave as it is" when a
// format is applied to text; the default format of a field is always complete, so applying it (or
// a copy with one attribute changed) overwrites every attribute of the range.
struct TextFormat {
    enum class Align { Left, Center, Right, Justify };

    std::optional<QString> font;
    std::optional<double> size;          // pixels of the stage
    std::optional<quint32> color;        // 0xRRGGBB
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<double> letterSpacing; // extra pixels after every character, may be negative
    std::optional<Align> align;
    std::optional<double> leading;       // extra pixels between lines

    // The format of a new field: the Korean UI face at 12 px, black, left-aligned.
    static TextFormat defaults();
    // `other`'s set attributes replace this format's (NaN or infinite numbers count as unset).
    void merge(const TextFormat& other);
    bool operator==(const TextFormat& o) const = default;
};

} // namespace rt
