#pragma once

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"

#include <optional>

namespace rt {

// A container with vector drawing of its own (below its children).
class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    // A sprite in button mode shows the hand cursor (when useHandCursor, the default).
    bool buttonMode() const { return m_buttonMode; }
    void setButtonMode(bool v) { m_buttonMode = v; }
    bool useHandCursor() const { return m_useHandCursor; }
    void setUseHandCursor(bool v) { m_useHandCursor = v; }
    bool showsHandCursor() const override { return m_buttonMode && m_useHandCursor; }

    // Drags the sprite with the pointer until stopDrag; `bounds` (in the parent's space) limits its
    // x/y. With lockCenter the sprite's origin jumps to the pointer.
    void startDrag(bool lockCenter = false, std::optional<QRectF> bounds = std::nullopt);
    void stopDrag();

    bool hasContent() const override { return !m_graphics.empty(); }
    QRectF contentBounds() const override { return m_graphics.bounds(); }
    bool hitContent(QPointF local) const override { return m_graphics.hit(local); }
    void paintContent(const RenderContext& ctx) const override;

private:
    Graphics m_graphics;
    bool m_buttonMode = false;
    bool m_useHandCursor = true;
    std::weak_ptr<Stage> m_dragStage; // stopDrag must reach it after the sprite left the stage
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace rt
