/*
 * Shows the member's data from ZelCtrl on the desktop panel and turns three buttons into events or
 * a shop notification. The constructor collects the drawn parts and adds the avatar once, while
 * setData() rewrites the texts, the level picture and the stones and can run again at each
 * refresh. Two buttons report to MyPage's routes through a bubbling event; the third goes straight
 * to the facade.
 */
#include "app/view/mypage/MyPageDesktop.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/MypageView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/LessonData.h"
#include "app/view/common/LevelStone.h"
#include "app/view/common/LevelStoneRow.h"
#include "app/view/common/character/Cha.h"
#include "app/view/shop/MyRoom.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <cmath>

namespace zel {

MyPageDesktop::MyPageDesktop() : MyPageMain(QStringLiteral("MyPageDesktop")) {
    m_changeProfileBtn = part(QStringLiteral("changeProfileBtn"));
    m_btnConfirm = part(QStringLiteral("btnConfirm"));
    m_btnMyMasterCard = part(QStringLiteral("btnMyMasterCard"));
    m_nameTf = part<rt::TextField>(QStringLiteral("nameTf"));
    m_emailTf = part<rt::TextField>(QStringLiteral("emailTf"));
    m_levelTf = part<rt::TextField>(QStringLiteral("levelTf"));
    m_pointTf = part<rt::TextField>(QStringLiteral("pointTf"));
    m_studyInfoTf = part<rt::TextField>(QStringLiteral("studyInfoTf"));
    m_levelNameMc = part<rt::MovieClip>(QStringLiteral("levelNameMc"));
    // The texts only display data, so they leave the mouse to what lies around them.
    for (const auto& field : {m_nameTf, m_emailTf, m_levelTf, m_pointTf, m_studyInfoTf}) field->setMouseEnabled(false);
    m_levelNameMc->setMouseEnabled(false);
    // The avatar shows what was worn when the screen opened.
    m_cha = std::make_shared<Cha>(false);
    m_cha->setName(QStringLiteral("cha"));
    // Neither the avatar nor its children take the mouse, so it cannot catch a click meant for a
    // button it overlaps.
    m_cha->setMouseEnabled(false);
    m_cha->setMouseChildren(false);
    addChild(m_cha);
    m_cha->setMyEmblems(CHA_X, CHA_Y);
    listen(true);
}

MyPageDesktop::~MyPageDesktop() = default;

void MyPageDesktop::listen(bool on) {
    // One table serves both adding and removing, so the two cannot drift apart; a new button needs
    // a single entry here.
    const std::pair<std::shared_ptr<rt::DisplayObject>, void (MyPageDesktop::*)()> buttons[] = {
        {m_changeProfileBtn, &MyPageDesktop::onProfile},
        {m_btnConfirm, &MyPageDesktop::onMyRoom},
        {m_btnMyMasterCard, &MyPageDesktop::onMasterCard},
    };
    for (const auto& [button, handler] : buttons) {
        if (on) button->addEventListener(rt::MouseEvent::CLICK, this, handler);
        else button->removeEventListener(rt::MouseEvent::CLICK, this, handler);
    }
}

void MyPageDesktop::setData() {
    if (isDisposed()) return;
    const ZelCtrl& ctrl = ZelCtrl::gi();
    sectionName = NAME;
    m_nameTf->setText(ctrl.nickName);
    m_emailTf->setText(ctrl.email.isEmpty() ? NO_EMAIL : ctrl.email);
    m_emailTf->setAlpha(EMAIL_ALPHA);
    m_levelTf->setText(QStringLiteral("Level ") + QString::number(ctrl.levelNo));
    // A value that is not finite is shown as 0. The 17 digits keep large totals whole: with Qt's
    // default of 6, 1234567 would read 1.23457e+06.
    const double point = std::isfinite(ctrl.point) ? ctrl.point : 0;
    m_pointTf->setText(QStringLiteral("Point ") + QString::number(point, 'g', 17));
    // "마지막 학습 정보가 없습니다." stands in lessonName when there is no recent lesson: the line
    // then ends after its caption, as the place of an empty lesson is empty.
    if (ctrl.lessonName.trimmed().isEmpty()) m_studyInfoTf->setText(LAST_LESSON + NO_LESSON);
    else m_studyInfoTf->setText(LAST_LESSON + ctrl.lastLessonList.value(0).getLocation());
    // Frames count from 1, so step 0 shows frame 1 and a step past the end shows the last frame:
    // with 10 frames, 14 becomes 10. The clip needs at least one frame, as std::clamp requires its
    // lower bound not to exceed the upper. The stone row below gets the step unclamped.
    m_levelNameMc->gotoAndStop(int(std::clamp(ctrl.levelStoneStep, 1u, uint(m_levelNameMc->totalFrames()))));
    // The old row is disposed before a new one is made, or each refresh would leave another set of
    // stones on the panel.
    for (const auto& stone : m_stones) stone->dispose();
    m_stones = LevelStoneRow::make(*this, *m_levelNameMc, ctrl.levelStoneStep, ctrl.levelStoneCnt);
}

// In MyPage this name leads to makeChangenNick(), while MASTER_CARD_LIST below is sent on as a
// request.
void MyPageDesktop::onProfile() { report(MypageView::EVENT_GO_CHANGE_NICK); }
void MyPageDesktop::onMasterCard() { report(MypageView::MASTER_CARD_LIST); }
// Bypasses MyPage's routes: the shop is asked for by a notification that names the room as the
// page to open.
void MyPageDesktop::onMyRoom() { ZelFacade::gi().sendNotification(BaseView::MAKE_SHOP, MyRoom::NAME); }

void MyPageDesktop::report(const QString& eventName) {
    // What follows may tear the screen down inside the dispatch.
    const auto self = sharedAs<MyPageDesktop>();
    korvane7::CustomEvent event(MypageView::EVENT, korvane7::CustomEventData(eventName));
    dispatchEvent(event);
}

void MyPageDesktop::dispose() {
    if (isDisposed()) return;
    // Comes first, while the button members are still at hand. The avatar and the stones are then
    // disposed and dropped, so cha() gives null and levelStones() an empty list from here on.
    listen(false);
    if (m_cha) m_cha->dispose();
    m_cha.reset();
    for (const auto& stone : m_stones) stone->dispose();
    m_stones.clear();
    MyPageMain::dispose();
}

} // namespace zel
