/*
 * Turns clicks on the shop's top bar into plain events for its owner. The events carry no data, so
 * each handler that makes a choice stores the name first and the listener reads it back through
 * selectName. The coin count is read from ZelCtrl when refreshCoinInfo is called and does not
 * follow later changes by itself.
 */
#include "app/view/shop/ShopTop.h"

#include "app/model/ZelCtrl.h"
#include "runtime/core/Event.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
const QString ITEM_SHOP = QStringLiteral("ItemShop");
// ZelShop compares this with MyRoom::NAME to pick the view, so the two strings have to stay equal.
const QString MY_ROOM = QStringLiteral("MyRoom");
const QString COIN_INFO = QStringLiteral("CoinInfo");
} // namespace

ShopTop::ShopTop() : SymbolView(NAME) {
    m_infoBtn = part(QStringLiteral("infoBtnMc"));
    m_coinTf = part<rt::TextField>(QStringLiteral("infoBtnMc.coinTf"));
    m_myRoomBtn = part(QStringLiteral("myRoomBtnMc"));
    m_itemShopBtn = part(QStringLiteral("itemShopBtnMc"));
    m_closeBtn = part(QStringLiteral("closeBtnMc"));
    // Keeps the text from taking the mouse, so a click on the number goes to the button around it.
    m_coinTf->setMouseEnabled(false);
    m_infoBtn->addEventListener(rt::MouseEvent::CLICK, this, &ShopTop::onCoin);
    m_myRoomBtn->addEventListener(rt::MouseEvent::CLICK, this, &ShopTop::onMyRoom);
    m_itemShopBtn->addEventListener(rt::MouseEvent::CLICK, this, &ShopTop::onItemShop);
    m_closeBtn->addEventListener(rt::MouseEvent::CLICK, this, &ShopTop::onClose);
    // The bar starts in the item shop state while selectName is still empty; ZelShop takes a name
    // other than MyRoom's as the item shop.
    m_itemShopBtn->setVisible(false);
    // The desktop shop closes with its native window.
    m_closeBtn->setVisible(ZelCtrl::gi().isMobile);
    refreshCoinInfo();
}

ShopTop::~ShopTop() = default;

void ShopTop::refreshCoinInfo() {
    m_coinTf->setText(QString::number(ZelCtrl::gi().coin()));
}

void ShopTop::showToggle(bool isMyRoom) {
    m_myRoomBtn->setVisible(!isMyRoom);
    m_itemShopBtn->setVisible(isMyRoom);
}

void ShopTop::setMyRoom() {
    m_selectName = MY_ROOM;
    showToggle(true);
}

void ShopTop::onMyRoom() {
    setMyRoom();
    report(EVENT_NEW_CONTENTS);
}

void ShopTop::onItemShop() {
    m_selectName = ITEM_SHOP;
    showToggle(false);
    report(EVENT_NEW_CONTENTS);
}

void ShopTop::onCoin() {
    // The toggle stays as it is, because the history opens over the content view without replacing
    // it.
    m_selectName = COIN_INFO;
    report(EVENT_NEW_WINDOW);
}

void ShopTop::onClose() {
    report(EVENT_CLOSE);
}

void ShopTop::report(const QString& type) {
    if (isDisposed()) return;
    rt::Event event(type);
    // A close event makes ZelShop dispose this bar while the dispatch is still running, so nothing
    // here touches the parts afterwards.
    dispatchEvent(event);
}

void ShopTop::dispose() {
    if (isDisposed()) return;
    m_infoBtn->removeEventListener(rt::MouseEvent::CLICK, this, &ShopTop::onCoin);
    m_myRoomBtn->removeEventListener(rt::MouseEvent::CLICK, this, &ShopTop::onMyRoom);
    m_itemShopBtn->removeEventListener(rt::MouseEvent::CLICK, this, &ShopTop::onItemShop);
    m_closeBtn->removeEventListener(rt::MouseEvent::CLICK, this, &ShopTop::onClose);
    SymbolView::dispose();
}

} // namespace zel
