#pragma once

#include "runtime/display/Sprite.h"

#include <memory>

namespace rt {
class TouchScroller;
}

namespace zel {

// The terms window of the sign-up: the drawn terms (agreementBundle) under a touch scroller with a
// 750 x 660 viewport at the window's origin. The texts ignore the pointer, so a drag on them moves
// the terms instead of selecting text.
class AgreementContainer : public rt::Sprite {
public:
    static constexpr double VIEW_WIDTH = 750;
    static constexpr double VIEW_HEIGHT = 660;

    AgreementContainer();
    ~AgreementContainer() override;

    void dispose();

    const std::shared_ptr<rt::DisplayObjectContainer>& bundle() const { return m_bundle; }
    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_scroller; }

private:
    std::shared_ptr<rt::DisplayObjectContainer> m_bundle;
    std::shared_ptr<rt::TouchScroller> m_scroller;
};

} // namespace zel
