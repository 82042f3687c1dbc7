/*
 * Fills the study view's desktop hooks by building five side parts and passing calls on to them,
 * to the card or to the wave-ready panel. The constructor runs build(); buildFormParts() creates
 * the parts and clearFormParts() disposes and forgets them. The other hooks test for a null part
 * or screen first, so a call that comes while the parts are cleared, or while no such screen is
 * up, does nothing.
 */
#include "app/view/study/StudyDesktop.h"

#include "app/model/vo/PointData.h"
#include "app/view/common/PhonePanelFit.h"
#include "app/view/common/character/Cha.h"
#include "app/view/study/Card.h"
#include "app/view/study/CardBackGround.h"
#include "app/view/study/CardTemplate.h"
#include "app/view/study/DeckNavi.h"
#include "app/view/study/PointIcon.h"
#include "app/view/study/QuickMenu.h"
#include "app/view/study/RightInfo.h"
#include "app/view/study/StudyBackGround.h"
#include "app/view/study/StudyBackGroundDesktop.h"
#include "app/view/study/StudyTop.h"
#include "app/view/study/WaveReadyDesktop.h"

#include <algorithm>

namespace zel {

// Called from this constructor because virtual calls made while Study's own constructor runs would
// not reach the overrides here.
StudyDesktop::StudyDesktop() { build(); }

void StudyDesktop::buildFormParts() {
    // Under the layers, bottom first.
    int at = 0;
    // Inserting at 0, 1, 2, 3 and 4 pushes whatever is already in the view upward, so the order of
    // these blocks is the stacking order.
    m_bg = std::make_shared<StudyBackGroundDesktop>();
    addChildAt(m_bg, at++);
    m_cha = std::make_shared<Cha>();
    m_cha->setName(QStringLiteral("cha"));
    m_cha->setMyEmblems(CHA_X, CHA_Y, CHA_W, CHA_H);
    addChildAt(m_cha, at++);
    m_quickMenu = std::make_shared<QuickMenu>();
    addChildAt(m_quickMenu, at++);
    m_rightInfo = std::make_shared<RightInfo>();
    m_rightInfo->setX(RIGHT_INFO_X);
    addChildAt(m_rightInfo, at++);
    m_deckNavi = std::make_shared<DeckNavi>();
    m_deckNavi->setPosition(DECK_NAVI_X, DECK_NAVI_Y);
    addChildAt(m_deckNavi, at++);
}

// Each pointer is reset after its disposal; that is what turns the hooks below into no-ops and
// lets a second call pass harmlessly.
void StudyDesktop::clearFormParts() {
    if (m_bg) m_bg->dispose();
    m_bg.reset();
    if (m_cha) m_cha->dispose();
    m_cha.reset();
    if (m_rightInfo) m_rightInfo->dispose(); // its clock stops; the time it kept stays in ZelCtrl
    m_rightInfo.reset();
    if (m_deckNavi) m_deckNavi->dispose();
    m_deckNavi.reset();
    if (m_quickMenu) m_quickMenu->dispose();
    m_quickMenu.reset();
}

std::shared_ptr<korvane7::Section> StudyDesktop::makeOwnStep(Step step) {
    if (step == Step::WaveReady) return std::make_shared<WaveReadyDesktop>();
    // The aim, finish and stop screens are drawn for the phone: they stand fitted to the stage.
    auto screen = Study::makeOwnStep(step);
    // A null step from Study is handed back as it is; only a real screen is fitted.
    if (screen) fitPhonePanel(*screen);
    return screen;
}

void StudyDesktop::makeWaveReady() {
    Study::makeWaveReady();
    if (m_rightInfo) m_rightInfo->setInfo();
}

void StudyDesktop::reviewBgSwitched(bool review) {
    if (!m_bg) return;
    if (review) m_bg->review();
    else m_bg->study();
}

QPoint StudyDesktop::pointPlace(const QString& code) const {
    const auto& shown = card();
    // With no card, no component or a desktop template, the place comes straight from the desktop
    // table.
    if (!shown || !shown->component() || !shown->component()->isMobile) return PointData::getPointPositionDesktop(code);
    // The phone's places moved and scaled with its drawing, held on the card face: some lie on the
    // phone's top bar, above where its card begins.
    const QPoint phone = PointData::getPointPosition(code);
    // The bounds are taken in this view's coordinates, the same ones the returned point is in.
    const QRectF face = shown->bg()->getBounds(this);
    const double x = Card::PHONE_TEMPLATE_X + phone.x() * Card::PHONE_TEMPLATE_SCALE;
    const double y = Card::PHONE_TEMPLATE_Y + phone.y() * Card::PHONE_TEMPLATE_SCALE;
    // The margins keep the whole icon on the face, not just its origin. On a face from x 300 to
    // 900, x is held between 368 and 880, so 250 becomes 368. std::clamp needs its low bound not
    // above its high one, so the face must be at least 88 wide and 50 high.
    return QPoint(qRound(std::clamp(x, face.left() + PointIcon::REACH_LEFT, face.right() - PointIcon::REACH_RIGHT)),
                  qRound(std::clamp(y, face.top() + PointIcon::REACH_UP, face.bottom() - PointIcon::REACH_DOWN)));
}

void StudyDesktop::changeScroll(double delta) {
    // The two checks are independent, so whichever screen is on show gets the wheel.
    if (auto ready = waveReadyOnShow()) ready->scrollEH(delta);
    if (auto card = cardOnShow()) card->scrollEH(delta);
}

void StudyDesktop::timerStop() {
    if (m_rightInfo) m_rightInfo->stopTimer();
}

void StudyDesktop::timerStart() {
    if (m_rightInfo) m_rightInfo->startTimer();
}

void StudyDesktop::refreshRightInfo(const QString& text) {
    if (m_rightInfo) m_rightInfo->setInfo(false, text);
}

void StudyDesktop::stopTestTemplate() {
    if (auto shown = cardOnShow()) shown->stopTestTEmplate();
}

void StudyDesktop::startTestTemplate() {
    if (auto shown = cardOnShow()) shown->startTestTEmplate();
}

} // namespace zel
