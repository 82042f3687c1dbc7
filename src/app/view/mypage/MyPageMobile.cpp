/*
 * Fills the phone main panel from ZelCtrl and turns taps into reports. The constructor finds the
 * symbol's parts and attaches the listeners once, while setData can run again and again, rewriting
 * the texts and replacing the avatar. Taps meet in onButton, which tells the buttons apart by
 * name: the shop goes out through ZelFacade, the store through the browser and the others as a
 * MypageView::EVENT.
 */
#include "app/view/mypage/MyPageMobile.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/MypageView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/LessonData.h"
#include "app/view/common/character/Cha.h"
#include "korvane7/consts/ApplicationBaseType.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/services/Browser.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

// The names serve twice: the constructor finds the parts by them and onButton picks the action by
// them. A button added here needs a branch there too, or its tap does nothing.
const char* const BUTTONS[] = {"changeChaBtn", "changeInfoBtn", "myMasterListBtn", "noticeBtn",
                               "logoutBtn",    "prevBtn",       "directBtn",  "profileBtn"};

// The 'g' form with 17 digits drops trailing zeros, so 1250.0 reads "1250" and 12.5 reads "12.5",
// and whole numbers below 1e17 show no exponent. NaN and infinity read "0".
QString plainNumber(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    return QString::number(value, 'g', 17);
}

} // namespace

MyPageMobile::MyPageMobile() : MyPageMain(QStringLiteral("MyPageMobile")) {
    m_nicknameTf = part<rt::TextField>(QStringLiteral("nicknameTf"));
    m_emailTf = part<rt::TextField>(QStringLiteral("emailTf"));
    m_lessonNameTf = part<rt::TextField>(QStringLiteral("lessonNameTf"));
    m_masterTf = part<rt::TextField>(QStringLiteral("masterTf"));
    m_lvPointTf = part<rt::TextField>(QStringLiteral("lvPointTf"));
    m_lvStone = part<rt::MovieClip>(QStringLiteral("lvStone"));
    m_iconNew = part(QStringLiteral("iconNew"));
    for (const char* caption : {"head1", "head2", "head3", "head4", "head5", "head6"})
        part<rt::TextField>(QLatin1String(caption))->setMouseEnabled(false);
    for (const auto& field : {m_nicknameTf, m_emailTf, m_lessonNameTf, m_masterTf, m_lvPointTf}) field->setMouseEnabled(false);
    for (const char* deco : {"icon3", "icon4"}) {
        const auto icon = part(QLatin1String(deco));
        // Only an InteractiveObject has the mouse switch, so an icon of another display type is
        // passed over.
        if (auto interactive = std::dynamic_pointer_cast<rt::InteractiveObject>(icon)) interactive->setMouseEnabled(false);
    }
    m_iconNew->setVisible(false);
    for (const char* name : BUTTONS) {
        auto button = part(QLatin1String(name));
        button->addEventListener(rt::MouseEvent::CLICK, this, &MyPageMobile::onButton);
        m_buttons.append(button);
    }
}

MyPageMobile::~MyPageMobile() = default;

// Each step owns five frames: step 1 starts at frame 1, and step 3 with count 2 gives 5 * 2 + 2 =
// 12. Raising zeros to 1 keeps the subtraction from wrapping and the frame at 1 or above.
int MyPageMobile::stoneFrame(uint step, uint count) {
    return 5 * (int(std::max(1u, step)) - 1) + int(std::max(1u, count));
}

void MyPageMobile::setData() {
    if (isDisposed()) return;
    const ZelCtrl& ctrl = ZelCtrl::gi();
    // One avatar: the one of an earlier fill goes, the new one shows what is worn now.
    if (m_cha) m_cha->dispose();
    m_cha = std::make_shared<Cha>(false);
    m_cha->setName(QStringLiteral("cha"));
    // The avatar joins the panel after its other parts, so both it and its children are closed to
    // the mouse to leave the taps to the buttons.
    m_cha->setMouseEnabled(false);
    m_cha->setMouseChildren(false);
    m_cha->setMyEmblems(CHA_X, CHA_Y, CHA_W, CHA_H);
    addChild(m_cha);

    m_nicknameTf->setText(ctrl.nickName);
    m_emailTf->setText(ctrl.email);
    // first() needs a non-empty list, so the list is tested as well as the name. What is shown is
    // the lesson's location, not lessonName itself.
    if (ctrl.lessonName.isEmpty() || ctrl.lastLessonList.isEmpty()) m_lessonNameTf->setText(QStringLiteral(""));
    else m_lessonNameTf->setText(ctrl.lastLessonList.first().getLocation());
    // "마지막 학습 정보가 없습니다." stands in lessonName when there is no recent lesson; the list is empty then.
    m_masterTf->setText(QStringLiteral("총 ") + ctrl.completeWordCnt + QStringLiteral("단어"));
    m_lvPointTf->setText(QStringLiteral("Lv. ") + QString::number(ctrl.levelNo) + QStringLiteral(" / ") +
                         QStringLiteral("P. ") + plainNumber(ctrl.point));

    m_lvStone->gotoAndStop(stoneFrame(ctrl.levelStoneStep, ctrl.levelStoneCnt));
    // x + width - textWidth is where right-aligned text begins. With a field at 400, 300 wide,
    // text 180 wide and a stone 40 wide, the text begins at 520 and the stone goes to 476, ending
    // at 516. The text and the stone's frame must be set first, because their widths enter here.
    m_lvStone->setX(m_lvPointTf->x() + m_lvPointTf->width() - m_lvPointTf->textWidth() - m_lvStone->width() - STONE_GAP);
    m_iconNew->setVisible(ctrl.isNewNotice);
}

void MyPageMobile::onButton(rt::MouseEvent& event) {
    QString name;
    for (const auto& button : m_buttons)
        if (button.get() == event.currentTarget()) name = button->name();
    if (name == QLatin1String("changeChaBtn")) ZelFacade::gi().sendNotification(BaseView::MAKE_SHOP, QStringLiteral("MyRoom"));
    else if (name == QLatin1String("changeInfoBtn")) report(MypageView::EVENT_GO_CHANGE_INFO);
    else if (name == QLatin1String("myMasterListBtn")) report(MypageView::MASTER_CARD_LIST);
    else if (name == QLatin1String("noticeBtn")) report(MypageView::REQUEST_NOTICE);
    else if (name == QLatin1String("logoutBtn")) report(MypageView::EVENT_GO_LOGIN);
    else if (name == QLatin1String("prevBtn")) report(MypageView::EVENT_GO_PREV);
    else if (name == QLatin1String("directBtn")) openStore();
    else if (name == QLatin1String("profileBtn")) report(MypageView::EVENT_GO_PROFILE);
}

void MyPageMobile::report(const QString& eventName) {
    // What follows may tear the screen down inside the dispatch.
    const auto self = sharedAs<MyPageMobile>();
    korvane7::CustomEvent event(MypageView::EVENT, korvane7::CustomEventData(eventName));
    dispatchEvent(event);
}

void MyPageMobile::openStore() {
    const uint platform = ZelCtrl::gi().applicationBaseType;
    // On a platform other than these two the tap opens nothing.
    if (platform == korvane7::ApplicationBaseType::ANDROID) rt::Browser::instance().openUrl(ANDROID_STORE);
    else if (platform == korvane7::ApplicationBaseType::IOS) rt::Browser::instance().openUrl(IOS_STORE);
}

void MyPageMobile::dispose() {
    if (isDisposed()) return;
    // The listeners come off while m_buttons still holds the buttons; with the list cleared first,
    // none would be detached.
    for (const auto& button : m_buttons) button->removeEventListener(rt::MouseEvent::CLICK, this, &MyPageMobile::onButton);
    m_buttons.clear();
    if (m_cha) m_cha->dispose();
    m_cha.reset();
    MyPageMain::dispose();
}

} // namespace zel
