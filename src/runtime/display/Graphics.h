#pragma once

#include "runtime/display/GraphicsRaster.h"

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <functional>
#include <vector>

class QPainter;

namespace rt {

struct RenderContext;

// Vector drawing of a Sprite or Shape: fills and lines in the object's space, drawn in call order.
// Colours are 0xRRGGBB with a separate alpha. Fills use the even-odd rule, so a rectangle drawn
// inside another in the same fill makes a hole.
class Graphics {
public:
    // `changed` runs after every edit (the owner redraws).
    explicit Graphics(std::function<void()> changed = {}) : m_changed(std::move(changed)) {}

    void clear();
    void beginFill(quint32 rgb, double alpha = 1.0);
    void endFill();
    // thickness <= 0 (or NaN) turns lines off.
    void lineStyle(double thickness = 0, quint32 rgb = 0, double alpha = 1.0);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double ax, double ay);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay);
    void drawRect(double x, double y, double w, double h);
    // Corner ellipse of ew x eh (eh < 0: same as ew).
    void drawRoundRect(double x, double y, double w, double h, double ew, double eh = -1);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double w, double h);
    // Adds a whole path (filled with the current fill, stroked with the current line).
    void drawPath(const QPainterPath& path);

    bool empty() const { return m_items.empty(); }
    QRectF bounds() const;
    bool hit(QPointF p) const;
    void paint(QPainter& painter) const;
    // The same, from kept pixels where it is drawn again at one scale (GraphicsRaster).
    void paint(const RenderContext& ctx) const;
    // The filled area (for masks); `rectOnly` tells whether it is one axis-aligned rectangle.
    QPainterPath fillArea() const;
    bool isSingleRect(QRectF* rect = nullptr) const;

    // One fill or one line, in drawing order.
    struct Op {
        const QPainterPath* path = nullptr;
        const QColor* fill = nullptr; // a fill, or
        const QPen* pen = nullptr;    // a line
        bool cheap = false;           // a rectangle fill: drawn directly, never kept
        QRectF bounds;                // what it may cover, in the object's space
        void draw(QPainter& painter) const;
    };
    template <class Visit> void forEachOp(Visit&& visit) const {
        for (const auto& item : m_items) {
            if (item.filled) visit(Op{&item.path, &item.fill, nullptr, item.singleRect, item.path.controlPointRect()});
            if (item.stroked) {
                const double h = item.pen.widthF() / 2; // round caps and joins reach half the width
                visit(Op{&item.path, nullptr, &item.pen, false, item.path.controlPointRect().adjusted(-h, -h, h, h)});
            }
        }
    }

private:
    friend class GraphicsRaster; // its kept pixels of two graphics compared
    struct Item {
        QPainterPath path;
        bool filled = false;
        QColor fill;
        bool stroked = false;
        QPen pen;
        bool singleRect = false;
    };
    Item& current();
    Item& currentAtPen();
    void startItem();
    void changed();

    std::vector<Item> m_items;
    bool m_fillOn = false;
    QColor m_fill;
    bool m_lineOn = false;
    QPen m_pen;
    bool m_newItem = true;
    QPointF m_pen_at;
    bool m_needMove = false;
    mutable bool m_boundsDirty = true;
    mutable QRectF m_bounds;
    std::function<void()> m_changed;
    mutable GraphicsRaster m_raster;
};

} // namespace rt
