/*
 * Plays the stamp through two chained timers: a frame callback jumps to the clip's last frame and
 * starts the sound, then a timeout of HOLD_MS dispatches COMPLETE.
 */
#include "app/view/study/template/component/MasterStamp.h"

#include "app/view/common/SoundEffect.h"
#include "app/view/kit/SymbolClipView.h"

namespace zel {

MasterStamp::MasterStamp() : SymbolClipView(QStringLiteral("MasterStamp")) {
    m_motionMc = part<rt::MovieClip>(QStringLiteral("motionMc"));
    m_motionMc->gotoAndStop(1);
}

void MasterStamp::play() {
    if (isDisposed()) return;
    m_motionMc->gotoAndStop(2);
    // On the next frame it lands.
    m_land = rt::TimerHandle::frameCallback(
        [this] {
            m_land.reset();
            m_motionMc->gotoAndStop(m_motionMc->totalFrames());
            SoundEffect::play(SoundEffect::MASTER_STAMP);
            m_timeOut = rt::TimerHandle::timeout(
                HOLD_MS,
                [this] {
                    rt::Event done(COMPLETE);
                    dispatchEvent(done);
                },
                this);
        },
        this);
}

void MasterStamp::dispose() {
    // Either wait may still be pending here, so both handles are let go before the base is
    // disposed.
    m_land.reset();
    m_timeOut.reset();
    SymbolClipView::dispose();
}

} // namespace zel
