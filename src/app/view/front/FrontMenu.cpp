/*
 * Finds the symbol's parts, hooks up the clicks and fills the panel from ZelCtrl, all inside the
 * constructor, so a FrontMenu is complete once it is made. Clicks leave through MenuControl or as
 * facade notifications. The start-up popups wait in m_popupList, which setUp fills and
 * checkPopupList empties from the front. Once dispose has set m_going, updateCha,
 * isNewIconVisible, checkPopupList and a second dispose do nothing.
 */
#include "app/view/front/FrontMenu.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ZelCMD.h"
#include "app/control/MenuControl.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/TfAsister.h"
#include "app/view/common/Guide.h"
#include "app/view/common/LevelStone.h"
#include "app/view/common/character/Cha.h"
#include "korvane7/system/Log.h"
#include "runtime/core/Clock.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

#include <cmath>

namespace zel {

namespace {

void send(const QString& name, std::any body = {}) {
    ZelFacade::gi().sendNotification(name, std::move(body));
}

// The point total as its plain digits (no separators).
QString plainNumber(double value) {
    // Infinity and NaN would print as words, so they show as 0.
    if (!std::isfinite(value)) return QStringLiteral("0");
    // Seventeen significant digits keep a whole total of up to 17 digits out of exponent form:
    // 1234567 stays 1234567, where the default precision of 6 would give 1.23457e+06.
    return QString::number(value, 'g', 17);
}

} // namespace

FrontMenu::FrontMenu() : SymbolView(QStringLiteral("FrontMenu")) {
    m_studyBtn = part("studyBtn");
    m_libraryBtn = part("libraryBtn");
    m_myPageBtn = part("myPageBtn");
    m_studyInfoBtn = part("studyInfoBtn");
    m_communityBtn = part("communityBtn");
    m_settingBtn = part("settingBtn");
    m_messageBtn = part<rt::MovieClip>("messageBtn");
    m_messageNewIcon = part("messageBtn.newIcon");
    m_shopBtn = part<rt::MovieClip>("shopBtn");
    m_nickTf = part<rt::TextField>("nickTf");
    m_levelTf = part<rt::TextField>("levelTf");
    m_levelNameMc = part<rt::MovieClip>("levelNameMc");
    m_chaSpot = part("chaSpot");
    m_eventPopup = part("eventPopup");
    for (const char* skin : {"skin01", "skin02", "skin03"}) m_skins.append(part(QString::fromLatin1(skin)));
    // The notice mark is the panel's own child, not the message button's.
    for (const rt::DisplayObjectPtr& child : children())
        if (child->name() == QLatin1String("newIcon")) m_newIcon = child;
    // Without a direct child of that name m_newIcon is still empty here; throwing stops the
    // construction before setUp would call through a null pointer.
    if (!m_newIcon) throw ViewPartError(SymbolParts::missing(symbolName(), QStringLiteral("newIcon"), typeid(rt::DisplayObject)));

    listen(true);
    setUp();
}

FrontMenu::~FrontMenu() = default;

// Hooking up and releasing walk the same table, so a button listed here is heard from the
// constructor on and let go in dispose.
void FrontMenu::listen(bool on) {
    const std::pair<std::shared_ptr<rt::DisplayObject>, void (FrontMenu::*)()> buttons[] = {
        {m_studyBtn, &FrontMenu::onStudy},       {m_libraryBtn, &FrontMenu::onLibrary},
        {m_myPageBtn, &FrontMenu::onMyPage},     {m_studyInfoBtn, &FrontMenu::onStudyInfo},
        {m_communityBtn, &FrontMenu::onCommunity}, {m_settingBtn, &FrontMenu::onSetting},
        {m_messageBtn, &FrontMenu::onMessage},   {m_shopBtn, &FrontMenu::onShop},
    };
    for (const auto& [button, handler] : buttons) {
        if (on)
            button->addEventListener(rt::MouseEvent::CLICK, this, handler);
        else
            button->removeEventListener(rt::MouseEvent::CLICK, this, handler);
    }
}

void FrontMenu::setUp() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    for (const auto& skin : m_skins) skin->setVisible(ctrl.skinType == 2);
    m_eventPopup->setVisible(false);

    m_messageNewIcon->setVisible(ctrl.isNewMessage);
    // Goes out while the constructor is still running, before FrontMobile has stored this panel or
    // added it as a child.
    if (ctrl.opensNotesByItself()) send(ZelCMD::MESSAGE_OPEN);
    m_newIcon->setVisible(ctrl.isNewNotice);

    TfAsister::sizeAndLetterSpacing(*m_nickTf, NICK_SIZE, NICK_LETTER_SPACING);
    TfAsister::sizeAndLetterSpacing(*m_levelTf, LEVEL_SIZE, LEVEL_LETTER_SPACING);
    m_nickTf->setMouseEnabled(false);
    m_levelTf->setMouseEnabled(false);
    m_nickTf->setText(ctrl.nickName);

    makeLevelRow();
    // Level 5 with 1200 points reads "Level 5   |   Point 1200".
    m_levelTf->setText(QStringLiteral("Level ") + QString::number(ctrl.levelNo) + QStringLiteral("   |   ") +
                       QStringLiteral("Point ") + plainNumber(ctrl.point));
    makeCha();

    m_popupList.clear();
    if (!ctrl.isBlockGuidePopup) m_popupList.append(POPUP_GUIDE);
    // The comparison is strict: during 2017 the event entry may still be listed, from 2018 on the
    // flag is set first and the next line leaves the entry out.
    if (rt::Clock::instance().currentDateTime().date().year() > EVENT_POPUP_LAST_YEAR)
        ctrl.isForeverOffEventPopup = true; // saved with the member's next settings
    if (!ctrl.isForeverOffEventPopup) m_popupList.append(POPUP_EVENT);
    checkPopupList();
}

// Gathers the level-name picture and the stones in one sprite, so that the whole row can be
// centred by moving a single object.
void FrontMenu::makeLevelRow() {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    // The row stands where the symbol puts the level-name picture, and is centred on the stage.
    m_levelPanel = std::make_shared<rt::Sprite>();
    m_levelPanel->setName(QStringLiteral("levelPanel"));
    m_levelPanel->setMouseEnabled(false);
    m_levelPanel->setMouseChildren(false);
    m_levelPanel->setY(m_levelNameMc->y());
    // The row takes the picture's place in the stacking order. This index and the y above must be
    // read before the picture is reset to 0, 0 and becomes a child of the row.
    addChildAt(m_levelPanel, getChildIndex(m_levelNameMc.get()));

    // Frames count from 1, so a step of 0 shows the first one.
    m_levelNameMc->gotoAndStop(int(std::max(1u, ctrl.levelStoneStep)));
    m_levelNameMc->setPosition(0, 0);
    m_levelPanel->addChild(m_levelNameMc);
    // The stones follow the picture edge to edge: beside a picture 120 wide, three of them stand
    // at 120, 157 and 194.
    double x = m_levelNameMc->width();
    m_stones.clear();
    for (uint i = 0; i < ctrl.levelStoneCnt; ++i) {
        auto stone = std::make_shared<LevelStone>(ctrl.levelStoneStep);
        stone->setWidth(STONE_SIZE);
        stone->setHeight(STONE_SIZE);
        stone->setX(x);
        x += STONE_SIZE;
        m_levelPanel->addChild(stone);
        m_stones.append(stone);
    }
    // Centring waits until the stones are in, because the width depends on them: a row 231 wide
    // starts at 375 - 115.5 = 259.5.
    m_levelPanel->setX(STAGE_WIDTH / 2 - m_levelPanel->width() / 2);
}

// The avatar is added above the children present so far, at the coordinates of chaSpot. It takes
// no mouse input, so it does not catch the clicks meant for the buttons.
void FrontMenu::makeCha() {
    m_cha2 = std::make_shared<Cha>(false);
    m_cha2->setName(QStringLiteral("cha2"));
    m_cha2->setMouseEnabled(false);
    m_cha2->setMouseChildren(false);
    addChild(m_cha2);
    m_cha2->setMyEmblems(m_chaSpot->x(), m_chaSpot->y());
}

// The avatar is replaced, not refreshed, so a copy of cha2() taken earlier then points to a
// disposed one.
void FrontMenu::updateCha() {
    if (m_going) return;
    if (m_cha2) m_cha2->dispose();
    makeCha();
    // The avatar goes on top, yet an open guide stays above it.
    if (const auto guide = m_guide.lock()) addChild(guide);
}

void FrontMenu::isNewIconVisible(bool visible) {
    if (m_going) return;
    m_messageNewIcon->setVisible(visible);
}

// The entry leaves the list before it is handled, which bounds the recursion below. With guide and
// event both listed, the first call opens the guide and stops; the next call logs the event entry,
// calls itself once more and finds the list empty.
void FrontMenu::checkPopupList() {
    if (m_going || m_popupList.isEmpty()) return;
    const QString entry = m_popupList.takeFirst();
    if (entry == POPUP_GUIDE) {
        auto guide = std::make_shared<Guide>();
        guide->setFirstGuide();
        addChild(guide);
        // Held weakly, as the child list keeps the guide alive; openGuide() turns null once the
        // guide has been released.
        m_guide = guide;
    } else {
        // The event popup has nothing to show; the next entry follows at once.
        korvane7::Log::send(QStringLiteral("start-up popup without content: ") + entry);
        checkPopupList();
    }
}

void FrontMenu::onStudy() {
    // Cleared before the call, so goStudy already runs with the new value.
    ZelCtrl::gi().isSL = false;
    MenuControl::gi().goStudy();
}

void FrontMenu::onLibrary() { MenuControl::gi().goLibrary(); }

void FrontMenu::onMyPage() {
    // A guest gets the join message and does not reach goMyPage.
    if (ZelCtrl::gi().isGuest) {
        send(BaseView::POPUP_OPEN, PopupData(PopupData::GO_JOIN, PopupMsg::gi().getMsg(PopupMsg::PLZ_JOIN_GUEST), true));
        return;
    }
    MenuControl::gi().goMyPage();
}

void FrontMenu::onStudyInfo() { MenuControl::gi().goStudyInfo(); }
void FrontMenu::onCommunity() { MenuControl::gi().goCommunity(); }
void FrontMenu::onSetting() { MenuControl::gi().openSetting(); }
void FrontMenu::onMessage() { send(ZelCMD::MESSAGE_OPEN); }
void FrontMenu::onShop() { send(BaseView::MAKE_SHOP); }

void FrontMenu::dispose() {
    if (m_going) return;
    // Set before the teardown, because the guide disposed below reports its going; a
    // checkPopupList call caused by that report then returns at once.
    m_going = true;
    m_popupList.clear();
    listen(false);
    if (m_cha2) m_cha2->dispose();
    // An open guide goes with the panel (it reports its going to a screen no longer hearing it).
    if (const auto guide = m_guide.lock()) guide->dispose();
    for (const auto& stone : m_stones) stone->dispose();
    m_stones.clear();
    SymbolView::dispose();
}

} // namespace zel
