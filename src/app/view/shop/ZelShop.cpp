/*
 * Runs the shop section: it holds the item shop or my room as the content view, with the coin
 * history and popups over it. The top bar's events choose the view, while buy and popup events
 * arrive on the section itself. Lists from the service come in through showItem and showCoininfo,
 * which drop them if the view they are for is no longer there. A purchase is checked here and then
 * handed on as a notification.
 */
#include "app/view/shop/ZelShop.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ShopCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/view/kit/SymbolView.h"
#include "app/view/shop/CoinInfo.h"
#include "app/view/shop/ItemShop.h"
#include "app/view/shop/MyRoom.h"
#include "app/view/shop/ShopPopup.h"
#include "app/view/shop/ShopTop.h"
#include "korvane7/data/MemberTool.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/system/Log.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

#include <QJsonArray>

namespace zel {

ZelShop::ZelShop(const QString& page) {
    SymbolParts::build(*this, QStringLiteral("ZelShopBg"));
    setName(QStringLiteral("ZelShop"));
    m_container = std::make_shared<rt::Sprite>();
    m_container->setName(QStringLiteral("container"));
    addChild(m_container);
    m_top = std::make_shared<ShopTop>();
    addChild(m_top);
    m_top->addEventListener(ShopTop::EVENT_NEW_CONTENTS, this, &ZelShop::onNewContents);
    m_top->addEventListener(ShopTop::EVENT_CLOSE, this, &ZelShop::onClose);
    m_top->addEventListener(ShopTop::EVENT_NEW_WINDOW, this, &ZelShop::onNewWindow);
    addEventListener(EVENT_BUY, this, &ZelShop::onBuy);
    addEventListener(EVENT_POPUP, this, &ZelShop::onPopup);
    // Has to come before makeContents, which reads the bar's selectName; setMyRoom sends no event,
    // so the view is built once.
    if (page == MyRoom::NAME) m_top->setMyRoom();
    makeContents();
    // Made after the content view, so that it lies on top of it in the container.
    if (page == CoinInfo::NAME) makeCoinInfo();
}

ZelShop::~ZelShop() = default;

// Every switch starts the chosen view anew.
void ZelShop::makeContents() {
    // The old view is disposed before the new one is made, so at most one of m_itemShop and
    // m_myRoom is set.
    if (m_itemShop) m_itemShop->dispose();
    m_itemShop.reset();
    if (m_myRoom) m_myRoom->dispose();
    m_myRoom.reset();
    if (m_top->selectName() == MyRoom::NAME) {
        m_myRoom = std::make_shared<MyRoom>();
        m_container->addChild(m_myRoom);
        return;
    }
    m_itemShop = std::make_shared<ItemShop>();
    m_container->addChild(m_itemShop);
}

void ZelShop::onNewContents() {
    if (isDisposed()) return;
    closeCoinInfo();
    makeContents();
}

void ZelShop::showItem(const std::any& list) {
    if (isDisposed() || !m_itemShop) return;
    // The pointer form of any_cast gives null for another type, so a list of a different kind is
    // ignored instead of throwing.
    if (const auto* items = std::any_cast<QList<ShopItemPtr>>(&list)) m_itemShop->makeRows(*items);
}

void ZelShop::onNewWindow() {
    if (isDisposed()) return;
    makeCoinInfo();
}

// A fresh window each time: it asks for the history anew. It lies over the content view, under the bar.
void ZelShop::makeCoinInfo() {
    closeCoinInfo();
    m_coinInfo = std::make_shared<CoinInfo>();
    m_container->addChild(m_coinInfo);
}

void ZelShop::closeCoinInfo() {
    if (m_coinInfo) m_coinInfo->dispose();
    m_coinInfo.reset();
}

std::shared_ptr<CoinInfo> ZelShop::coinInfo() const {
    // A window that has been disposed can still be held in m_coinInfo; callers get null for it, as
    // if none were open.
    return m_coinInfo && !m_coinInfo->isDisposed() ? m_coinInfo : nullptr;
}

void ZelShop::showCoininfo(const std::any& list) {
    const auto open = coinInfo();
    if (isDisposed() || !open) return;
    if (const auto* history = std::any_cast<QJsonArray>(&list)) open->makeRows(*history);
}

void ZelShop::refreshItemShop() {
    if (isDisposed() || !m_itemShop) return;
    m_itemShop->makeRows();
}

void ZelShop::makeShopPopup(const QString& codeOrText) {
    if (isDisposed()) return;
    // The coin count is read again with each popup, so the bar shows the current amount beside the
    // message.
    m_top->refreshCoinInfo();
    auto popup = std::make_shared<ShopPopup>();
    popup->setData(codeOrText);
    // Added to the section and not to the container, which puts the popup above the top bar too.
    addChild(popup);
    // Popups dispose themselves when closed, so the closed ones are dropped from the list here.
    m_popups.removeIf([](const std::shared_ptr<ShopPopup>& p) { return p->isDisposed(); });
    m_popups.append(popup);
}

void ZelShop::makeDesktopBg(double width, double height) {
    if (isDisposed()) return;
    auto backdrop = std::make_shared<rt::Shape>();
    backdrop->setName(QStringLiteral("desktopBg"));
    backdrop->graphics().beginFill(0x000000, 0.7);
    backdrop->graphics().drawRect(0, 0, width, height);
    // Index 0 puts the backdrop behind everything the section already holds.
    addChildAt(backdrop, 0);
}

void ZelShop::onPopup(rt::Event& event) {
    const auto* custom = dynamic_cast<korvane7::CustomEvent*>(&event);
    // An event of another class, or one whose data is not a QString, raises no popup.
    const QString* code = custom ? std::any_cast<QString>(&custom->data) : nullptr;
    if (code) makeShopPopup(*code);
}

void ZelShop::onBuy(rt::Event&) {
    if (isDisposed() || !m_itemShop) return;
    // Fetched before viewOff, so the checks below do not depend on what is left in the view once
    // it is off.
    const ShopItemPtr item = m_itemShop->getViewData();
    m_itemShop->viewOff();
    if (!item) return;
    const ZelCtrl& ctrl = ZelCtrl::gi();
    // One number that is not blank is enough to go on; the popup appears when both are blank.
    if (korvane7::MemberTool::isMobileBlank(ctrl.mobile) && korvane7::MemberTool::isMobileBlank(ctrl.mobileP)) {
        makeShopPopup(PopupMsg::PLZ_MOBILE);
        return;
    }
    if (!ctrl.isPossibleBuy(item->coin)) {
        makeShopPopup(PopupMsg::PLZ_MORE_COIN);
        return;
    }
    ZelFacade::gi().sendNotification(ShopCMD::BUY_ITEM, item);
}

void ZelShop::onClose() {
    dispose();
}

void ZelShop::dispose() {
    // markDisposed lets the first call through, so a dispose that comes back in during the
    // notification below returns at once.
    if (!markDisposed()) return;
    m_top->removeEventListener(ShopTop::EVENT_NEW_CONTENTS, this, &ZelShop::onNewContents);
    m_top->removeEventListener(ShopTop::EVENT_CLOSE, this, &ZelShop::onClose);
    m_top->removeEventListener(ShopTop::EVENT_NEW_WINDOW, this, &ZelShop::onNewWindow);
    removeEventListener(EVENT_BUY, this, &ZelShop::onBuy);
    removeEventListener(EVENT_POPUP, this, &ZelShop::onPopup);
    // Sent whichever way the shop closes, so the avatar is redrawn with what was put on or taken
    // off in my room.
    ZelFacade::gi().sendNotification(BaseView::REFRESH_CHA);
    m_top->dispose();
    if (m_itemShop) m_itemShop->dispose();
    if (m_myRoom) m_myRoom->dispose();
    closeCoinInfo();
    // Popups still open are closed with the shop; for one already closed, dispose returns without
    // doing anything.
    for (const auto& popup : m_popups) popup->dispose();
    m_popups.clear();
    removeChildren();
    korvane7::Section::dispose();
}

} // namespace zel
