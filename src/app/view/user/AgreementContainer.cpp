/*
 * Builds the whole window in the constructor: the bundle is created and added as a child, then the
 * scroller is set up on it with the same rectangle for both viewports. Only text fields directly
 * inside the bundle are made to ignore the pointer.
 */
#include "app/view/user/AgreementContainer.h"

#include "app/model/module/SettingTouchScroll.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"

namespace zel {

AgreementContainer::AgreementContainer() {
    setName(QStringLiteral("agreement"));
    m_bundle = rt::SymbolLibrary::instance().createAs<rt::DisplayObjectContainer>(QStringLiteral("AgreementBundle"));
    m_bundle->setName(QStringLiteral("agreementBundle"));
    for (const auto& child : m_bundle->children())
        if (auto field = std::dynamic_pointer_cast<rt::TextField>(child)) field->setMouseEnabled(false);
    m_bundle->setY(0);
    addChild(m_bundle);
    m_scroller = std::make_shared<rt::TouchScroller>();
    m_scroller->setName(QStringLiteral("scroller"));
    const SettingTouchScroll::Viewport window{0, 0, VIEW_WIDTH, VIEW_HEIGHT};
    SettingTouchScroll::setDefault(*m_scroller, m_bundle, *this, window, window);
}

AgreementContainer::~AgreementContainer() = default;

// m_bundle is not reset, so bundle() still returns the object after this, while scroller() returns
// null.
void AgreementContainer::dispose() {
    m_scroller.reset();
    removeChildren();
    removeFromParent();
}

} // namespace zel
