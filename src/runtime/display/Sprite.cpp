/*
 * Ties a sprite's own drawing to repainting, and hands drags to the stage it was on when the drag
 * began.
 */
#include "runtime/display/Sprite.h"

#include "runtime/display/RenderContext.h"
#include "runtime/display/Stage.h"

namespace rt {

Sprite::Sprite() : m_graphics([this] { invalidate(); }) {}

void Sprite::paintContent(const RenderContext& ctx) const {
    m_graphics.paint(ctx);
}

void Sprite::startDrag(bool lockCenter, std::optional<QRectF> bounds) {
    Stage* s = stage();
    // Off the stage this does nothing: m_dragStage keeps its value.
    if (!s) return;
    m_dragStage = s->sharedAs<Stage>();
    s->beginDrag(sharedAs<Sprite>(), lockCenter, bounds);
}

void Sprite::stopDrag() {
    if (auto s = m_dragStage.lock()) s->endDrag(this);
    m_dragStage.reset();
}

} // namespace rt
