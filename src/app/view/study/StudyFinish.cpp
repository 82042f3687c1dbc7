#include "app/view/study/StudyFinish.h"

#include "app/ZelCtrl.h"
#include "app/consts/StudyView.h"
#include "app/control/MenuControl.h"
#include "app/view/common/SoundEffect.h"

namespace zel {

// --- StudyFinish

StudyFinish::StudyFinish() : StudyStepView(QStringLiteral("StudyFinish")) {
    m_mainBtn = part(QStringLiteral("mainBtn"));
    m_libraryBtn = part(QStringLiteral("libraryBtn"));
    m_motions.addBtns({m_mainBtn, m_libraryBtn});
    arm(m_mainBtn);
    arm(m_libraryBtn);
    m_claps = std::make_shared<SoundEffect>(SoundEffect::CLAPS);
    m_claps->play();
}

StudyFinish::~StudyFinish() = default;

void StudyFinish::onClick(const rt::EventDispatcher* pressed) {
    disarmAll();
    if (pressed == m_mainBtn.get()) MenuControl::gi().goFront();
    else MenuControl::gi().goLibrary();
}

void StudyFinish::dispose() {
    if (isDisposed()) return;
    m_motions.removeBtns();
    if (m_claps) m_claps->stop();
    m_claps.reset();
    StudyStepView::dispose();
}

// --- StudyStopPopup

StudyStopPopup::StudyStopPopup() : StudyStepView(QStringLiteral("StudyStopPopup")) {
    setVisible(false);
    // Owned by the screen: once it is off the study view the event it sends reaches nobody.
    m_standWave = rt::TimerHandle::timeout(STAND_WAVE_MS, [this] { report(StudyView::EVENT_GO_STAND_WAVE); }, this);
}

// --- StudyStopPopupLong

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
    const bool toMenu = pressed == m_mainBtn.get();
    m_leave = rt::TimerHandle::timeout(LEAVE_MS, [toMenu] {
        if (toMenu) MenuControl::gi().goFront();
        else MenuControl::gi().goLibrary();
    }, this);
}

void StudyStopPopupLong::dispose() {
    if (isDisposed()) return;
    m_leave.reset();
    m_motions.removeBtns();
    StudyStepView::dispose();
}

} // namespace zel
