#pragma once

#include "runtime/display/Shape.h"

#include <QColor>
#include <QPolygonF>

namespace rt {

// A fill over the whole stage from wherever it is placed: the dims and backgrounds that cover the
// stage of either form (a phone-sized symbol moved or scaled onto a larger stage still covers all
// of it). Drawn, hit and measured as the stage's rectangle seen from its own space; off any stage,
// as the default stage's.
class StageFill : public Shape {
public:
    StageFill(quint32 rgb, double alpha);
    const QColor& color() const { return m_color; }

    // Content even when clear: a see-through fill still takes the pointer (a dim that blocks taps).
    bool hasContent() const override { return true; }
    QRectF contentBounds() const override { return stageHere().boundingRect(); }
    bool hitContent(QPointF local) const override { return stageHere().containsPoint(local, Qt::OddEvenFill); }
    void paintContent(const RenderContext& ctx) const override;

private:
    QPolygonF stageHere() const;

    QColor m_color;
};

} // namespace rt
