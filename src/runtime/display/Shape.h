#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace rt {

// Drawn vector content with no children and no pointer handling of its own: a hit on it goes to the
// nearest interactive ancestor.
class Shape : public DisplayObject {
public:
    Shape();
    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    bool hasContent() const override { return !m_graphics.empty(); }
    QRectF contentBounds() const override { return m_graphics.bounds(); }
    bool hitContent(QPointF local) const override { return m_graphics.hit(local); }
    void paintContent(const RenderContext& ctx) const override;

private:
    Graphics m_graphics;
};

} // namespace rt
