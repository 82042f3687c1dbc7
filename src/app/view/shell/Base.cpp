/*
 * Builds the application's shell as a stack of layers and puts screens, menus, popups, the shop
 * and the loading signs into them. Most views come from factories in views(), which may be unset;
 * the calls check for that and then log or show nothing. Slots such as m_popup and m_shop hold one
 * view at a time and are closed before they take a new one, or keep the open one. The common popup
 * drives the flow: its request stays in m_popupData, and after OK, or a cancel with no special
 * meaning, a timer runs the code held there. A Base has to be made through create, because
 * registering the back key needs a shared owner.
 */
#include "app/view/shell/Base.h"

#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/LibraryView.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/UrlList.h"
#include "app/consts/UserView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/MenuControl.h"
#include "app/control/StageInputKeyControl.h"
#include "app/model/CommunityProxy.h"
#include "app/model/vo/MessageData.h"
#include "app/view/shell/CommonBackGround.h"
#include "app/view/shell/CommonLoading.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/common/PhoneStandIn.h"
#include "app/view/shell/LeftMenu.h"
#include "app/view/shell/MenuDim.h"
#include "app/view/shell/ProgressBar.h"
#include "app/view/shell/TopMenu.h"
#include "runtime/services/Browser.h"
#include "korvane7/consts/ApplicationBaseType.h"
#include "korvane7/system/Log.h"
#include "korvane7/viewComponent/Section.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"

#include <QJsonObject>

// The application's pages in the two stores; the build may name others.
#ifndef ZEL_STORE_ANDROID
#define ZEL_STORE_ANDROID "https://play.google.com/store/apps/details?id=kr.zelvarin.app"
#endif
#ifndef ZEL_STORE_IOS
#define ZEL_STORE_IOS "https://apps.apple.com/app/zelvarin/id0000000000"
#endif

namespace zel {

namespace {
// The event by which the study type popup tells its slot that it is done.
const QString EVENT_DISPOSE = QStringLiteral("EVENT_DISPOSE");

bool isMobile() {
    return ZelCtrl::gi().isMobile;
}

// The shell's own popups and overlay are drawn for the phone; on the desktop stage they stand in.
void standInOnDesktop(rt::DisplayObject& piece) {
    // On the phone form the piece keeps its own size and place.
    const AppForm& form = ZelCtrl::gi().form();
    if (!form.isMobile()) PhoneStandIn::fit(piece, form);
}

// A text the shell recognises on cancel; an empty table text matches nothing, so a popup whose text
// is simply missing never passes for one of these prompts.
bool isTextOf(const QString& text, const QString& code) {
    const QString known = PopupMsg::gi().getMsg(code);
    return !known.isEmpty() && text == known;
}
} // namespace

QString Base::storePage(uint applicationBaseType) {
    // Any type but iOS gets the Android page, so a caller has to rule out the desktop first, as
    // runFollowUp does.
    if (applicationBaseType == korvane7::ApplicationBaseType::IOS) return QStringLiteral(ZEL_STORE_IOS);
    return QStringLiteral(ZEL_STORE_ANDROID);
}

QString Base::updateVersionText(const QString& version) {
    QString digits = version;
    digits.remove(QLatin1Char('.'));
    // All dots go and one comes back after the first digit: "1.2.3" becomes "123" and then "1.23".
    // A single digit such as "7" stays without a dot.
    if (digits.size() > 1) digits.insert(1, QLatin1Char('.'));
    return digits;
}

std::shared_ptr<Base> Base::create() {
    auto base = std::make_shared<Base>();
    // Has to wait until make_shared is done: addPrevEvent takes a shared pointer to this object,
    // and inside the constructor there is none yet.
    base->addPrevEvent();
    return base;
}

Base::Base() {
    setName(QStringLiteral("Base"));
    m_background = std::make_shared<CommonBackGround>();
    m_background->setVisible(false);
    m_sectionPanel = std::make_shared<rt::Sprite>();
    m_menuPanel = std::make_shared<rt::Sprite>();
    m_marketPanel = std::make_shared<rt::Sprite>();
    m_loadingPanel = std::make_shared<rt::Sprite>();
    m_fileLoadingPanel = std::make_shared<rt::Sprite>();
    m_sectionPanel->setName(QStringLiteral("sectionPanel"));
    m_menuPanel->setName(QStringLiteral("menuPanel"));
    m_marketPanel->setName(QStringLiteral("marketPanel"));
    m_loadingPanel->setName(QStringLiteral("loadingPanel"));
    m_fileLoadingPanel->setName(QStringLiteral("fileLoadingPanel"));
    // The order of adding is the order of painting: the background lies at the bottom, then
    // screens, menus, the shop and the loading overlay, with the download bar on top.
    addChild(m_background);
    addChild(m_sectionPanel);
    addChild(m_menuPanel);
    addChild(m_marketPanel);
    addChild(m_loadingPanel);
    addChild(m_fileLoadingPanel);
    m_menu = std::make_shared<TopMenu>();
    m_menuPanel->addChild(m_menu);
    if (!isMobile()) {
        // The menus are looked up each time the function is called, so ones made or removed later
        // are taken into account. An entry is null while its menu does not exist.
        m_menuDim = std::make_unique<MenuDim>(m_sectionPanel, m_menuPanel, [this] {
            return std::vector<const rt::DisplayObject*>{m_gnbMenu.view().get(), m_leftMenu.get()};
        });
    } else {
        // The phone's shop is opaque over the whole stage: while it is in its layer the layers
        // beneath (background, screen, menus) are not painted. It leaves by itself (its close
        // button disposes it), so its layer is watched.
        m_marketPanel->addEventListener(rt::Event::ADDED, [this](rt::Event& e) { onMarketChanged(e, true); }, this);
        m_marketPanel->addEventListener(rt::Event::REMOVED, [this](rt::Event& e) { onMarketChanged(e, false); }, this);
    }
    // There is no stage to listen to at this point; the wheel is hooked up once the shell is on
    // it.
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &Base::onAddedToStage);
}

Base::~Base() {
    // The timer callbacks use this object, so none may outlive it.
    m_timers.clear();
}

void Base::send(const QString& name, std::any body) const {
    ZelFacade::gi().sendNotification(name, std::move(body));
}

// --- keys, start-up, screens, menus, background

void Base::addPrevEvent(const QString& mode) {
    StageInputKeyControl::gi().addKeyEvent(sharedAs<rt::DisplayObject>(), false, mode);
}

void Base::removePrevEvent() {
    StageInputKeyControl::gi().removeKeyEvent();
}

void Base::startUp() {
    m_background->setVisible(true);
    // An overlay made while the background was hidden was not dimmed; it is brought in line now
    // that the background shows.
    for (const auto& child : m_loadingPanel->children())
        if (const auto loading = std::dynamic_pointer_cast<CommonLoading>(child)) loading->setDimmed(true);
}

void Base::addSection(const std::shared_ptr<rt::DisplayObject>& section) {
    // A null section is skipped, so a caller may pass on a view that could not be made.
    if (section) m_sectionPanel->addChild(section);
}

void Base::changeBg(uint code) {
    // The code is used directly as the frame number of the background.
    m_background->gotoAndStop(static_cast<int>(code));
}

// --- loading overlay: one overlay for any number of open requests

void Base::makeLoading() {
    // Three open requests count to 3 but share the overlay made by the first; it goes when the
    // third one ends.
    ++m_loadingCnt;
    if (m_loadingCnt != 1) return;
    auto loading = std::make_shared<CommonLoading>();
    standInOnDesktop(*loading);
    loading->setDimmed(m_background->visible()); // the background shows once the intro is gone
    m_loadingPanel->addChild(loading);
}

void Base::removeLoading() {
    // A removal without a matching start stops at 0. Below that, the next makeLoading would not
    // reach 1 and would show no overlay.
    if (m_loadingCnt > 0) --m_loadingCnt;
    if (m_loadingCnt != 0 || m_loadingPanel->numChildren() == 0) return;
    auto bottom = m_loadingPanel->getChildAt(0);
    if (auto overlay = std::dynamic_pointer_cast<CommonLoading>(bottom)) overlay->dispose();
    else m_loadingPanel->removeChild(bottom);
}

// --- the common popup

void Base::popupOn(const PopupData& data) {
    // The old popup goes first; its request is then replaced before the new popup can report
    // anything.
    m_popup.close();
    m_popupData = data;
    // The common popup has a desktop form of its own (card and dim on the whole stage): it is not
    // fitted as a phone piece.
    m_popup.show(std::make_shared<CommonPopup>(data.popupMsg, data.isTwoBtn), this,
                 {{CommonPopup::EVENT_POPUP_OK, [this] { onPopupOk(); }},
                  {CommonPopup::EVENT_POPUP_CANCEL, [this] { onPopupCancel(); }}});
}

void Base::onPopupOk() { scheduleFollowUp(); }

void Base::onPopupCancel() {
    // The request has no separate code for cancel, so the text tells which prompt was refused.
    // With no request held, the text is empty and matches none of them.
    const QString text = m_popupData ? m_popupData->popupMsg : QString();
    if (isTextOf(text, PopupMsg::GUEST_START_STUDY)) {
        send(LibraryView::DIRECT_NEW_TYPE);
    } else if (isTextOf(text, PopupMsg::PLZ_JOIN_GUEST)) {
        // guest prompt: nothing follows
    } else if (isTextOf(text, PopupMsg::CHOICE_STUDY_TYPE)) {
        MenuControl::gi().startStudy(true);
    } else {
        // For any other popup cancel leads to the same follow-up as OK.
        scheduleFollowUp();
    }
}

void Base::scheduleFollowUp() {
    // The follow-up reads the popup request held when it fires: a popup opened meanwhile is the one
    // whose after-code runs.
    m_timers.timeout(FOLLOW_UP_MS, [this] { runFollowUp(); }, this);
}

void Base::runFollowUp() {
    // Copied before the switch, because a branch may open another popup and so replace
    // m_popupData.
    const uint code = m_popupData ? m_popupData->afterCode : PopupData::NONE;
    switch (code) {
    case PopupData::NONE:
        return;
    case PopupData::GO_JOIN:
        // The background and the user screen are requested in both forms; then the phone goes on
        // to its own join page, while the desktop opens the site in the browser.
        send(BaseView::CHANGE_BG, BaseView::BG_DEFAULT);
        send(ZelCMD::START_USER);
        if (isMobile()) {
            // Sent after a delay and not in the same call, so that it comes after the work
            // START_USER sets off.
            m_timers.timeout(GO_JOIN_DELAY_MS, [this] { send(UserView::EVENT_GO_JOIN); }, this);
        } else {
            rt::Browser::instance().openUrl(UrlList::ZEL_SITE_JOIN);
        }
        return;
    case PopupData::APPLICATION_UPDATE: {
        const uint platform = ZelCtrl::gi().applicationBaseType;
        if (platform == korvane7::ApplicationBaseType::DESKTOP) {
            // This replaces the stored request with one whose code is NONE, so pressing OK on the
            // waiting notice does not start the update again.
            popupOn(PopupData(PopupData::NONE, PopupMsg::gi().getMsg(PopupMsg::PLZ_WAIT_UPDATE)));
            if (views().startDesktopUpdate) views().startDesktopUpdate(*this, updateVersionText(ZelCtrl::gi().version));
            else korvane7::Log::send(QStringLiteral("desktop update is not available"));
        } else if (platform == korvane7::ApplicationBaseType::ANDROID ||
                   platform == korvane7::ApplicationBaseType::IOS) {
            // Just the two phone platforms open a store page; an unknown platform does nothing.
            rt::Browser::instance().openUrl(storePage(platform));
        }
        return;
    }
    case PopupData::LOG_OVERLAP:
        // Takes back one loading count, then leads to the user screen.
        send(BaseView::REMOVE_LOADING);
        send(BaseView::CHANGE_BG, BaseView::BG_DEFAULT);
        send(ZelCMD::START_USER);
        return;
    case PopupData::GO_MAIN:
        send(ZelCMD::START_FRONT);
        return;
    default:
        // Codes the shell does not handle itself are passed on to whoever listens for POPUP_CLOSE.
        send(BaseView::POPUP_CLOSE, code);
        return;
    }
}

// --- views that other parts of the app make (ShellViewTable), one at a time each (ShellSlot)

void Base::makeLevelUp() {
    if (!views().newLevelUp) {
        korvane7::Log::send(QStringLiteral("level-up popup is not available"));
        return;
    }
    // On the phone the screen is hidden behind the popup. It comes back when the popup completes,
    // or right away if the popup could not be shown, since otherwise the layer would stay empty.
    if (isMobile()) m_sectionPanel->setVisible(false);
    m_levelUp.close();
    const ZelCtrl& ctrl = ZelCtrl::gi();
    auto popup = views().newLevelUp(ctrl.levelStoneCnt, ctrl.levelNo, ctrl.levelStoneStep);
    ZelCtrl::gi().isLevelUpPopup = true;
    if (!m_levelUp.show(popup, this, rt::Event::COMPLETE, [this] { m_sectionPanel->setVisible(true); }))
        m_sectionPanel->setVisible(true);
}

void Base::makeSetting() {
    // An open settings panel stays as it is; it is not rebuilt. Its CLOSE event frees the slot for
    // the next call.
    if (m_setting.isOpen()) return;
    m_setting.show(views().newSettingPanel ? views().newSettingPanel() : nullptr, m_menuPanel.get(), rt::Event::CLOSE);
}

void Base::sendBugOk() {
    if (m_setting.isOpen() && views().settingBugSendOk) views().settingBugSendOk(*m_setting.view());
}

void Base::makeChoiceStudyType() {
    // Here a second call replaces the open popup with a new one.
    m_choiceStudyPopup.close();
    m_choiceStudyPopup.show(views().newChoiceStudyType ? views().newChoiceStudyType() : nullptr, this, EVENT_DISPOSE);
}

void Base::makeShop(const QString& page) {
    if (ZelCtrl::gi().isBlockWrite) {
        // While writing is blocked the shop does not open; a popup gives the reason, and a shop
        // already open is left alone.
        send(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, PopupMsg::gi().getMsg(PopupMsg::STOP_BLOCK_WRITE)));
        return;
    }
    // The native window is closed while the slot still holds the shop, as the call needs that
    // view; the slot is emptied after it.
    if (m_shop.isOpen() && !isMobile() && views().closeShopWindow) views().closeShopWindow(m_shop.view());
    m_shop.close();
    auto shop = views().newShop ? views().newShop(page) : nullptr;
    // The desktop shop lives in a native window of its own, not in the shell's shop layer.
    const bool inWindow = !isMobile();
    // With a null parent the slot holds the desktop shop without putting it into a layer. The
    // window is opened just when the slot has accepted the shop, so a missing factory opens none.
    if (m_shop.show(shop, inWindow ? nullptr : m_marketPanel.get()) && inWindow && views().openShopWindow)
        views().openShopWindow(shop);
}

void Base::onMarketChanged(rt::Event& event, bool added) {
    const rt::EventDispatcher* target = event.target();
    // Parts added or removed inside the shop also report here, so the target is compared with the
    // shop itself. An ADDED event counts when the slot already holds that shop.
    if (added && target == m_shop.view().get()) m_coveringShop = target;
    else if (added || target != m_coveringShop) return;
    else m_coveringShop = nullptr;
    m_marketPanel->setCoversStage(m_coveringShop != nullptr);
}

void Base::showItem(const std::any& items) {
    // Items that arrive after the shop was closed are dropped; the other calls to the shop below
    // follow the same rule.
    if (m_shop.isOpen() && views().shopShowItem) views().shopShowItem(*m_shop.view(), items);
}

void Base::shopPopup(const QString& codeOrText) {
    if (m_shop.isOpen() && views().shopPopup) views().shopPopup(*m_shop.view(), codeOrText);
}

void Base::showCoininfo(const std::any& coinInfo) {
    if (m_shop.isOpen() && views().shopShowCoinInfo) views().shopShowCoinInfo(*m_shop.view(), coinInfo);
}

void Base::refreshItemShop() {
    if (m_shop.isOpen() && views().shopRefresh) views().shopRefresh(*m_shop.view());
}

void Base::makeCoinGetPopup(const QString& text) {
    if (!views().newCoinGetPopup) {
        korvane7::Log::send(QStringLiteral("coin popup is not available"));
        return;
    }
    // Coin popups have no slot: the display list holds them, and several may be up at once.
    if (auto popup = views().newCoinGetPopup(text)) addChild(popup);
}

void Base::makeCoinGetPopupB(const QString& text) {
    if (!views().newCoinGetPopupB) {
        korvane7::Log::send(QStringLiteral("coin popup is not available"));
        return;
    }
    if (auto popup = views().newCoinGetPopupB(text)) addChild(popup);
}

void Base::makeMsgBox(const QList<MessageData>& notes) {
    m_msgBox.close(); // the old box goes before the new one is made
    m_msgBox.show(views().newMessageBox ? views().newMessageBox(notes) : nullptr, m_sectionPanel.get());
}

// --- download bar

void Base::makeFileLoad() {
    m_progressBar = std::make_shared<ProgressBar>();
    m_fileLoadingPanel->addChild(m_progressBar);
}

void Base::setCurrentPer(double fraction) {
    // Progress reported while no bar is shown is ignored.
    if (m_progressBar) m_progressBar->setCurrentPer(fraction);
}

void Base::removeFileLoad() {
    if (!m_progressBar) return;
    // The member is emptied before dispose runs, so a call to setCurrentPer or removeFileLoad from
    // within it finds no bar.
    auto bar = std::move(m_progressBar);
    bar->dispose();
}

// --- another member's card

void Base::showMemInfo(const QString& memberIdx) {
    // The callback works on the Base handed to it and captures a copy of the index, not this
    // object.
    CommunityProxy::requestMemberCard(*this, memberIdx, [memberIdx](Base& self, const korvane7::JsonReader& row) {
        self.responseMemInfo(row, memberIdx);
    });
}

void Base::responseMemInfo(const korvane7::JsonReader& row, const QString& memberIdx) {
    if (!row.isObject()) {
        korvane7::Log::send(QStringLiteral("member card: no row in the reply"));
        return;
    }
    QJsonObject fields = row.raw().toObject();
    // The card gets the index that was asked for, whether or not the reply has one; a value
    // already there is overwritten.
    fields.insert(QStringLiteral("MemIdx"), memberIdx);
    // Closed after the check above, so a failed reply leaves the card on show in place.
    m_memInfo.close();
    m_memInfo.show(views().newMemInfo ? views().newMemInfo(korvane7::JsonReader(fields)) : nullptr, this);
}

// --- desktop extras

void Base::makeLeftMenu(uint code) {
    if (m_leftMenu) {
        // The menu already there is kept and told the new code; a second one is not made.
        m_leftMenu->fixMenu(code);
        return;
    }
    if (views().newLeftMenu) m_leftMenu = views().newLeftMenu(code);
    if (m_leftMenu) m_menuPanel->addChild(m_leftMenu);
}

void Base::removeLeftMenu() {
    if (!m_leftMenu) return;
    // Emptied first for the same reason as the download bar. It also makes the menu disappear from
    // the list the dim reads.
    auto menu = std::move(m_leftMenu);
    menu->dispose();
}

void Base::makeGnbMenu() {
    if (m_gnbMenu.isOpen() || !views().newGnbMenu) return;
    m_gnbMenu.show(views().newGnbMenu(), m_menuPanel.get());
}

void Base::removeGnbMenu() {
    m_gnbMenu.close();
}

void Base::onAddedToStage() {
    // The shell can be put on a stage more than once; the flag keeps a wheel step from being sent
    // twice. The phone form does not listen to the wheel.
    if (isMobile() || m_wheelHeard || !stage()) return;
    m_wheelHeard = true;
    stage()->addEventListener(rt::MouseEvent::MOUSE_WHEEL, this, &Base::onStageWheel);
}

void Base::onStageWheel(rt::MouseEvent& event) {
    // Sent as a note, so the mediator of the screen on show can scroll its view without the shell
    // knowing it.
    send(BaseView::SET_DELTA, event.delta);
}

// --- clean-up

void Base::dispose() {
    // Timers go first, so no follow-up runs on a shell half taken down. The dim goes next, before
    // the menus it looks up.
    m_timers.clear();
    m_menuDim.reset();
    m_memInfo.close();
    m_msgBox.close();
    m_choiceStudyPopup.close();
    m_background->dispose();
    m_popup.close();
    m_levelUp.close();
    m_gnbMenu.close();
    removeLeftMenu();
    m_menu->dispose();
    m_setting.close();
    m_popupData.reset();
    // Takes out the layers and whatever still hangs directly on the shell, such as coin popups,
    // before the shell leaves its own parent.
    removeChildren();
    removeFromParent();
}

std::shared_ptr<CommonPopup> Base::popup() const { return m_popup.viewAs<CommonPopup>(); }

} // namespace zel
