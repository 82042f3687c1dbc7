#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTransform>
#include <optional>
#include <vector>

namespace rt {

class Graphics;
struct RenderContext;

// The kept pixels of a Graphics drawn again at the same device scale (a ring that stands still
// while the frames around it change): each fill and each line is drawn once alone on a
// transparent ground and blitted on the draws after, in the same order. Blending a line's kept
// pixels gives the very pixels its direct draw gives (a solid colour over the ground at its
// coverage), so it is done only where that holds: an opaque draw, scaled without turning or
// flipping, clipped by rectangles or a region at most (a clip path's coverage rounds otherwise).
// The pixels are built on the second draw with the same scale and place within a device pixel
// (the first draws directly, so a shape drawn once or moving by fractions costs nothing more);
// an edit of the Graphics drops them.
//
// Kept pixels also tell where a shape swapped for another in its place (a clip's next frame)
// changes the picture: only where their pixels differ.
class GraphicsRaster {
public:
    // Draws `graphics` from kept pixels; false when the caller must draw it directly.
    bool draw(const Graphics& graphics, const RenderContext& ctx);
    void clear();

    // The device pixels that change when `after` is drawn at `device` in place of `before`, which
    // the recorded paint `paint` drew there (empty: none). Builds the kept pixels of both (the next
    // draw of `after` uses them). Nothing when it cannot be told from kept pixels: `before` was not
    // drawn so in that paint, or a fill or line of either is drawn directly.
    static std::optional<QRect> changedPixels(const Graphics& before, const Graphics& after, quint64 paint,
                                              const QTransform& device);

    // A fill or line larger than this (device pixels) is drawn directly each time.
    static constexpr qint64 MAX_KEPT_PIXELS = qint64(160) * 160;

private:
    struct Layer {
        QImage image; // null: drawn directly (a rectangle fill, or too large to keep)
        QPoint origin; // of the image relative to the transform's whole-pixel offset
    };
    void build(const Graphics& graphics);
    bool allKept() const;
    void seen(const RenderContext& ctx);

    QTransform m_within; // the device transform's scale and its offset within a device pixel
    int m_hints = -1;
    bool m_built = false;
    std::vector<Layer> m_layers; // one a fill and one a line, in drawing order
    // The last recorded paint that drew it where kept pixels could stand for it, and how.
    quint64 m_seenPaint = 0;
    QTransform m_seenDevice;
};

} // namespace rt
