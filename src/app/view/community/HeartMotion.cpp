/*
 * Fades a heart out frame by frame after start, and records the first use of a heart as soon as
 * one is constructed.
 */
#include "app/view/community/HeartMotion.h"

#include "app/ZelFacade.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/CommonRequestData.h"

namespace zel {

// The desktop's heart is drawn smaller, for a card.
HeartMotion::HeartMotion()
    : SymbolView(ZelCtrl::gi().isMobile ? QStringLiteral("HeartMotion") : QStringLiteral("HeartMotionDesktop")) {
    setMouseEnabled(false);
    setMouseChildren(false);
    ZelCtrl& ctrl = ZelCtrl::gi();
    // The flag is set before the request goes out, so later hearts send nothing.
    if (!ctrl.isUseHeart) {
        ctrl.isUseHeart = true;
        ZelFacade::gi().sendNotification(ZelCMD::COMMON_REQUEST, CommonRequestData(CommonRequestData::SETTING_STATE));
    }
}

HeartMotion::~HeartMotion() = default;

void HeartMotion::start() {
    if (isDisposed()) return;
    // The handle keeps the frame callback going; resetting it in step or dispose ends the fade.
    m_frame = rt::TimerHandle::frameCallback([this] { step(); }, this);
}

void HeartMotion::step() {
    const double next = alpha() - FADE_STEP;
    // Ends at exactly 0, even when the last step would overshoot.
    if (next <= 0) {
        setAlpha(0);
        m_frame.reset();
        return;
    }
    setAlpha(next);
}

void HeartMotion::dispose() {
    m_frame.reset();
    SymbolView::dispose();
}

} // namespace zel
