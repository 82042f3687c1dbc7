#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QTransform>

class QPainter;

namespace rt {

class DisplayObject;
class Stage;

// Draws a display tree with QPainter: transforms (3D rotations projected), alpha, visibility,
// masks (as clip paths of their drawn shapes), filters (drawn into a layer first) and each
// object's own content. Headless hosts and the window both draw through it.
class Renderer {
public:
    // Content is drawn only where it can be seen: what lies wholly outside the device or the masks
    // in force is skipped (a text off the stage is not even laid out). The test is on a box grown
    // by a few pixels, so antialiased edges, stroke joins and glyph overhang are never cut.
    static constexpr double CULL_MARGIN_LOCAL = 4;
    static constexpr double CULL_MARGIN_DEVICE = 2;

    // A window's paint by parts (StageRepaint): every drawn object keeps where it showed, stamped
    // with `paint`, and content wholly outside `region` (device pixels) is skipped.
    struct PaintRecord {
        quint64 paint = 0;
        const QRegion* region = nullptr;
    };

    // Draws `object` and its subtree as it stands in its tree; `base` maps stage space to the device.
    static void render(QPainter& painter, const DisplayObject& object, const QTransform& base = {},
                       const PaintRecord* record = nullptr);
    // The whole stage (background colour included) into an image of `size` device pixels (exact fit).
    static QImage renderStage(const Stage& stage, QSize size);
    static QImage renderStage(const Stage& stage, double scale = 1);
    // One object cropped to its stage bounds, on a transparent (or given) background.
    static QImage renderObject(const DisplayObject& object, double scale = 1, QColor background = Qt::transparent);

    static QImage newImage(QSize size, QColor fill);
};

} // namespace rt
