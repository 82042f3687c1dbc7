/*
 * Plays applause as soon as it is built and sends the learner on to the main menu or the library.
 * The constructor arms both buttons, and the first click on either reaches onClick(), which
 * disarms both before leaving. dispose() also cuts the applause short.
 */
#include "app/view/study/StudyFinish.h"

#include "app/consts/StudyView.h"
#include "app/control/MenuControl.h"
#include "app/model/ZelCtrl.h"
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
    // Only two buttons are armed, so a press that is not the main one is the library one.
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

} // namespace zel
