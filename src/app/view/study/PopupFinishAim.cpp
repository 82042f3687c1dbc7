/*
 * Plays applause on opening and waits for one of two buttons. The constructor arms both, and
 * onClick() tells them apart by pointer and either goes to the front menu or reports the next
 * study step.
 */
#include "app/view/study/PopupFinishAim.h"

#include "app/consts/StudyView.h"
#include "app/control/MenuControl.h"
#include "app/view/common/SoundEffect.h"

namespace zel {

PopupFinishAim::PopupFinishAim() : StudyStepView(QStringLiteral("PopupFinishAim")) {
    m_goMainBtn = part(QStringLiteral("goMainBtn"));
    m_continueBtn = part(QStringLiteral("goStudyContinueBtn"));
    m_motions.addBtns({m_goMainBtn, m_continueBtn});
    arm(m_goMainBtn);
    arm(m_continueBtn);
    m_claps = std::make_shared<SoundEffect>(SoundEffect::CLAPS);
    m_claps->play();
}

PopupFinishAim::~PopupFinishAim() = default;

void PopupFinishAim::onClick(const rt::EventDispatcher* pressed) {
    if (pressed == m_goMainBtn.get()) {
        // Disarmed before leaving, so a second press cannot start another move.
        disarmAll();
        MenuControl::gi().goFront();
    } else if (pressed == m_continueBtn.get()) {
        disarmAll();
        report(StudyView::MAKE_SET_AIM);
    }
}

void PopupFinishAim::dispose() {
    if (isDisposed()) return;
    // The applause may still be playing when the popup closes.
    if (m_claps) m_claps->stop();
    m_claps.reset();
    m_motions.removeBtns();
    StudyStepView::dispose();
}

} // namespace zel
