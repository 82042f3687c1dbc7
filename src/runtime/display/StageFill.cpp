/*
 * Maps the stage's rectangle back through the fill's full transform, and uses that one polygon for
 * painting, bounds and hits alike.
 */
#include "runtime/display/StageFill.h"

#include "runtime/display/RenderContext.h"
#include "runtime/display/Stage.h"

#include <QPainter>

#include <algorithm>

namespace rt {

StageFill::StageFill(quint32 rgb, double alpha) : m_color(QColor::fromRgb(rgb)) {
    m_color.setAlphaF(std::clamp(alpha, 0.0, 1.0));
}

QPolygonF StageFill::stageHere() const {
    const Stage* s = stage();
    const QRectF area(0, 0, s ? s->stageWidth() : Stage::DEFAULT_WIDTH, s ? s->stageHeight() : Stage::DEFAULT_HEIGHT);
    bool invertible = false;
    const QTransform toLocal = concatenatedTransform().inverted(&invertible);
    // A transform that cannot be inverted, such as a scale of 0, gives an empty polygon: nothing
    // drawn or hit.
    return invertible ? toLocal.map(QPolygonF(area)) : QPolygonF();
}

void StageFill::paintContent(const RenderContext& ctx) const {
    if (m_color.alpha() == 0) return;
    QPainterPath path;
    path.addPolygon(stageHere());
    ctx.painter->fillPath(path, m_color);
}

} // namespace rt
