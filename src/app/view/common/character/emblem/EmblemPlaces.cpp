/*
 * Holds the overlay places as two constant tables, phone and desktop, and looks one cell up by
 * form, stage and overlay. A cell has three outcomes: nothing set, a real place, or a place marked
 * as removed. Callers tell the first from the last by the empty optional.
 */
#include "app/view/common/character/emblem/EmblemPlaces.h"

#include <array>

namespace zel {

namespace {

using Look = EmblemPlace::Look;

// Separates "no entry" from an entry whose numbers happen to be zero.
struct Cell {
    bool isSet = false;
    EmblemPlace place;
};

constexpr Cell at(double w, double h, double x, double y, Look look = Look::Plain) {
    return Cell{true, EmblemPlace{w, h, x, y, look}};
}
constexpr Cell NONE{};
// Counts as set, so of() returns it and the caller sees Look::Removed, while NONE comes back as an
// empty optional.
constexpr Cell REMOVED{true, EmblemPlace{0, 0, 0, 0, Look::Removed}};
constexpr Look M = Look::Mirrored;
constexpr Look R = Look::Right;

// One row a stage (1 to 9); columns: 2018, Christmas, pet, partner badge.
using Row = std::array<Cell, 4>;
using Table = std::array<Row, 9>;

constexpr Table PHONE{{
    {at(82, 78, 376, 293), at(242, 286, 255, 150), at(78.7, 103.95, 445, 375), at(90, 94, 374, 182)},
    {NONE, NONE, NONE, NONE},
    {at(46, 44, 57, 75), at(102, 120, 18, 12), at(46.6, 61.65, 32, 122), at(52, 54, 104, 34)},
    {at(46, 44, 57, 75), at(102, 120, 18, 12), at(51.1, 67.55, 28, 122), at(52, 54, 104, 34)},
    {NONE, NONE, NONE, at(52, 54, 104, 34)},
    {at(38, 36, 48, 58), REMOVED, at(42.8, 56.7, 22, 98), at(48, 50, 80, 21)},
    {at(51, 44, 58, 183), at(111, 131, 13, 124), at(52.2, 69.1, 28, 242), at(65, 68, 104, 144)},
    {at(38, 36, 158, 39), at(105, 124, 109, -12), at(42.8, 56.7, 123, 83), at(48, 50, 178, 16)},
    {NONE, NONE, NONE, NONE},
}};

// Stages 1 to 3 mirror the 2018 and Christmas overlays and use the right-facing pet; the badge is
// never turned. Negative coordinates are valid.
constexpr Table DESKTOP{{
    {at(77, 73, 407, 631, M), at(310, 366, 419, 400, M), at(52, 68.75, 346, 712, R), at(90, 94, 312, 510)},
    {at(80, 76, 300, 828, M), at(240, 284, 312, 633, M), at(49, 64.8, 232, 910, R), at(90, 94, 112, 721)},
    {at(78, 74, 55, 123, M), at(251, 296, 161, -98, M), at(56, 74.2, 83, 202, R), at(88, 92, -55, 5)},
    {at(32, 30, 25, 47), at(85, 100, -9, -22), at(30, 39.7, 14, 80), at(36, 38, 60, 0)},
    {at(32, 30, 400, 172), at(102, 120, 353, 91), at(26, 34.4, 382, 205), at(41, 43, 432, 134)},
    {at(36, 34, 42, 52), REMOVED, at(30, 39.75, 28, 88), at(36, 37, 70, 19)},
    {at(80, 76, 1021, 658), at(260, 306, 1000, 430), at(55, 72.85, 1088, 737), at(92, 94, 1214, 512)},
    {at(22, 21, 109, 21), REMOVED, at(16, 21.2, 100, 43), at(19, 20, 98, 10)},
    {NONE, NONE, NONE, NONE},
}};

} // namespace

// The range check comes first because stage - 1 is the row index and stage 0 would wrap around.
// The overlay's enum order must match the columns: Christmas on desktop stage 8 reads
// DESKTOP[7][1], which is REMOVED.
std::optional<EmblemPlace> EmblemPlaces::of(Overlay overlay, uint stage, bool isMobile) {
    if (stage < 1 || stage > 9) return std::nullopt;
    const Cell& cell = (isMobile ? PHONE : DESKTOP)[stage - 1][static_cast<size_t>(overlay)];
    if (!cell.isSet) return std::nullopt;
    return cell.place;
}

} // namespace zel
