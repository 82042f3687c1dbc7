/*
 * Builds the desktop menu inside the constructor: the parts are looked up, the clicks hooked up,
 * and setUp then draws the avatar, stacks the side buttons, writes the texts and runs through the
 * start-up popups. Clicks go to MenuControl, to the facade as notifications or, for kivoBtn, to
 * the browser. m_going marks the end of the page's life: after dispose, updateCha,
 * isNewIconVisible and checkPopupList return without touching the parts.
 */
#include "app/view/front/FrontMenuDesktop.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/MenuControl.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/LevelStone.h"
#include "app/view/common/LevelStoneRow.h"
#include "app/view/common/character/Cha.h"
#include "korvane7/system/Log.h"
#include "runtime/core/Clock.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/services/Browser.h"

#include <cmath>

namespace zel {

namespace {

void send(const QString& name, std::any body = {}) {
    ZelFacade::gi().sendNotification(name, std::move(body));
}

} // namespace

FrontMenuDesktop::FrontMenuDesktop() : SymbolView(QStringLiteral("FrontMenuDesktop")) {
    m_studyBtn = part("studyBtn");
    m_libraryBtn = part("libraryBtn");
    m_myPageBtn = part("myPageBtn");
    m_studyInfoBtn = part("studyInfoBtn");
    m_rankBtn = part("rankBtn");
    m_communityBtn = part("communityBtn");
    m_messageBtn = part<rt::MovieClip>("messageBtn");
    m_messageNewIcon = part("messageBtn.newIcon");
    m_shopBtn = part<rt::MovieClip>("shopBtn");
    m_kivoBtn = part<rt::MovieClip>("kivoBtn");
    m_nickTf = part<rt::TextField>("nickTf");
    m_levelTf = part<rt::TextField>("levelTf");
    m_pointTf = part<rt::TextField>("pointTf");
    m_levelNameMc = part<rt::MovieClip>("levelNameMc");
    m_eventPopup = part("eventPopup");
    // The notice mark is the page's own child, not the message button's.
    for (const rt::DisplayObjectPtr& child : children())
        if (child->name() == QLatin1String("newIcon")) m_newIcon = child;
    // The search covers direct children only; a page without the mark fails here with the symbol
    // and part named, not later in setUp.
    if (!m_newIcon) throw ViewPartError(SymbolParts::missing(symbolName(), QStringLiteral("newIcon"), typeid(rt::DisplayObject)));

    listen(true);
    setUp();
}

FrontMenuDesktop::~FrontMenuDesktop() = default;

// The constructor and dispose share this table, so adding a button here covers both its hooking up
// and its release.
void FrontMenuDesktop::listen(bool on) {
    const std::pair<std::shared_ptr<rt::DisplayObject>, void (FrontMenuDesktop::*)()> buttons[] = {
        {m_studyBtn, &FrontMenuDesktop::onStudy},         {m_libraryBtn, &FrontMenuDesktop::onLibrary},
        {m_myPageBtn, &FrontMenuDesktop::onMyPage},       {m_studyInfoBtn, &FrontMenuDesktop::onStudyInfo},
        {m_rankBtn, &FrontMenuDesktop::onRank},           {m_communityBtn, &FrontMenuDesktop::onCommunity},
        {m_messageBtn, &FrontMenuDesktop::onMessage},     {m_shopBtn, &FrontMenuDesktop::onShop},
        {m_kivoBtn, &FrontMenuDesktop::onKivo},
    };
    for (const auto& [button, handler] : buttons) {
        if (on)
            button->addEventListener(rt::MouseEvent::CLICK, this, handler);
        else
            button->removeEventListener(rt::MouseEvent::CLICK, this, handler);
    }
}

void FrontMenuDesktop::setUp() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    // Doubles as the first drawing: m_cha is still empty at this point, so there is nothing to
    // dispose.
    updateCha();
    m_eventPopup->setVisible(false);

    // The side buttons are stacked downwards, each from the one above, so the order of these steps
    // counts. With the shop button at y 100, the message button goes to 196 and a visible kivoBtn
    // to 279.
    m_messageBtn->setY(m_shopBtn->y() + MESSAGE_BELOW_SHOP);
    m_messageNewIcon->setVisible(ctrl.isNewMessage);
    if (ctrl.opensNotesByItself()) send(ZelCMD::MESSAGE_OPEN);
    m_kivoBtn->setVisible(ctrl.isKivoIconOn);
    if (ctrl.isKivoIconOn) m_kivoBtn->setY(m_messageBtn->y() + KIVO_BELOW_MESSAGE);
    m_newIcon->setVisible(ctrl.isNewNotice);

    m_nickTf->setMouseEnabled(false);
    m_levelTf->setMouseEnabled(false);
    // The Korean ending adds an honorific to the nickname and welcomes the member.
    m_nickTf->setText(ctrl.nickName + QStringLiteral("님 반갑습니다."));
    // A step of 0 is raised to 1, the first frame of a clip.
    m_levelNameMc->gotoAndStop(int(std::max(1u, ctrl.levelStoneStep)));
    makeLevelStones();
    m_levelTf->setText(QStringLiteral("Level ") + QString::number(ctrl.levelNo));
    // Infinity and NaN count as 0, as they would otherwise print as words.
    const double point = std::isfinite(ctrl.point) ? ctrl.point : 0;
    // With 17 digits 1200000 is written out in full; the default 6 would turn it into 1.2e+06.
    m_pointTf->setText(QStringLiteral("Point ") + QString::number(point, 'g', 17));

    m_popupList.clear();
    // Strictly later than 2017, so the flag is first forced on in 2018; it has to be set before
    // the line below reads it.
    if (rt::Clock::instance().currentDateTime().date().year() > EVENT_POPUP_LAST_YEAR)
        ctrl.isForeverOffEventPopup = true; // goes to the service with the member's next settings
    if (!ctrl.isForeverOffEventPopup) m_popupList.append(POPUP_EVENT);
    checkPopupList();
}

// Runs after setUp has put the level-name picture on its frame, since that picture is handed to
// the row helper. The stones that come back are kept so that dispose can release them.
void FrontMenuDesktop::makeLevelStones() {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    // Beneath the page's art and buttons: the dimmed stones only fill the row up.
    m_stones = LevelStoneRow::make(*this, *m_levelNameMc, ctrl.levelStoneStep, ctrl.levelStoneCnt, DIMMED_STONE_DEPTH);
}

// Each call disposes the old avatar and makes a new one at the fixed CHA_ numbers. addChild puts
// it on top of the page, so its mouse input is switched off to leave the clicks to what lies
// beneath.
void FrontMenuDesktop::updateCha() {
    if (m_going) return;
    if (m_cha) m_cha->dispose();
    m_cha = std::make_shared<Cha>(false);
    m_cha->setName(QStringLiteral("cha"));
    m_cha->setMouseEnabled(false);
    m_cha->setMouseChildren(false);
    addChild(m_cha);
    m_cha->setMyEmblems(CHA_X, CHA_Y, CHA_W, CHA_H);
}

void FrontMenuDesktop::isNewIconVisible(bool visible) {
    if (m_going) return;
    m_messageNewIcon->setVisible(visible);
}

// One call works through the whole list: each entry is taken off, logged and followed by the next
// until the list is empty. After setUp popupList() is therefore empty, whether or not the event
// entry was added.
void FrontMenuDesktop::checkPopupList() {
    if (m_going || m_popupList.isEmpty()) return;
    const QString entry = m_popupList.takeFirst();
    // The event popup had its season; nothing of it is left to show, so the next entry follows.
    korvane7::Log::send(QStringLiteral("start-up popup without content: ") + entry);
    checkPopupList();
}

void FrontMenuDesktop::onStudy() {
    // The flag is reset before the call, so goStudy runs with it already false.
    ZelCtrl::gi().isSL = false;
    MenuControl::gi().goStudy();
}

void FrontMenuDesktop::onLibrary() { MenuControl::gi().goLibrary(); }
void FrontMenuDesktop::onMyPage() { MenuControl::gi().goMyPage(); }
void FrontMenuDesktop::onStudyInfo() { MenuControl::gi().goStudyInfo(); }
void FrontMenuDesktop::onRank() { MenuControl::gi().goRank(); }
void FrontMenuDesktop::onCommunity() { MenuControl::gi().goCommunity(); }
void FrontMenuDesktop::onMessage() { send(ZelCMD::MESSAGE_OPEN); }
void FrontMenuDesktop::onShop() { send(BaseView::MAKE_SHOP); }
// The browser service opens http and https addresses only; any other address the service sends is refused.
void FrontMenuDesktop::onKivo() { rt::Browser::instance().openUrl(ZelCtrl::gi().kivoSiteUrl); }

void FrontMenuDesktop::dispose() {
    if (m_going) return;
    // Raised before anything is released, so a call that comes back in during the teardown finds
    // the page closed and does not make a new avatar.
    m_going = true;
    m_popupList.clear();
    listen(false);
    if (m_cha) m_cha->dispose();
    for (const auto& stone : m_stones) stone->dispose();
    m_stones.clear();
    SymbolView::dispose();
}

} // namespace zel
