/*
 * Withdraws the offer of long-term study on being built, then waits for one of two buttons. The
 * press does not leave at once but starts a short timer, which makes the move to the main menu or
 * the library.
 */
#include "app/view/study/StudyStopPopupLong.h"

#include "app/control/MenuControl.h"
#include "app/model/ZelCtrl.h"

namespace zel {

StudyStopPopupLong::StudyStopPopupLong() : StudyStepView(QStringLiteral("StudyStopPopupLong")) {
    ZelCtrl::gi().setMasterStudyReady(false);
    m_mainBtn = part(QStringLiteral("mainBtn"));
    m_libraryBtn = part(QStringLiteral("libraryBtn"));
    m_motions.addBtns({m_mainBtn, m_libraryBtn});
    arm(m_mainBtn);
    arm(m_libraryBtn);
}

void StudyStopPopupLong::onClick(const rt::EventDispatcher* pressed) {
    disarmAll(); // a second press on either button does nothing
    // Decided now and captured by value, so the timer needs no pointer to the pressed button.
    const bool toMenu = pressed == m_mainBtn.get();
    m_leave = rt::TimerHandle::timeout(LEAVE_MS, [toMenu] {
        if (toMenu) MenuControl::gi().goFront();
        else MenuControl::gi().goLibrary();
    }, this);
}

void StudyStopPopupLong::dispose() {
    if (isDisposed()) return;
    // Disposal within the delay cancels the move.
    m_leave.reset();
    m_motions.removeBtns();
    StudyStepView::dispose();
}

} // namespace zel
