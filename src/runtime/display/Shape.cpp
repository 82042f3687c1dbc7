/*
 * Routes drawing to the vector graphics, whose change callback invalidates the shape.
 */
#include "runtime/display/Shape.h"

#include "runtime/display/RenderContext.h"

namespace rt {

Shape::Shape() : m_graphics([this] { invalidate(); }) {}

void Shape::paintContent(const RenderContext& ctx) const {
    m_graphics.paint(ctx);
}

} // namespace rt
