#pragma once

#include "app/view/kit/DisposedFlag.h"
#include "korvane7/viewComponent/Section.h"

#include <QList>
#include <QString>
#include <any>
#include <memory>

namespace rt {
class Event;
class Sprite;
}

namespace zel {

class CoinInfo;
class ItemShop;
class MyRoom;
class ShopPopup;
class ShopTop;

// The coin shop window: the top bar over one content view (the item shop or my room), the shop's
// message popups stacked on top. It checks a purchase before asking for it (a phone number, enough coins)
// and takes the shop notifications the shell relays. Closing it redraws the main menu's avatar.
class ZelShop : public korvane7::Section, public DisposedFlag {
public:
    static inline const QString EVENT_POPUP = QStringLiteral("EVENT_POPUP");
    static inline const QString EVENT_BUY = QStringLiteral("EVENT_BUY");

    // "MyRoom" opens my room; any other page opens the item shop.
    explicit ZelShop(const QString& page = {});
    ~ZelShop() override;

    void showItem(const std::any& list);
    void showCoininfo(const std::any& list);
    void refreshItemShop();
    void makeShopPopup(const QString& codeOrText);
    // A black backdrop of that size at 70 % under everything, for a desktop window larger than the shop.
    void makeDesktopBg(double width, double height);
    void dispose() override;

    const std::shared_ptr<ShopTop>& top() const { return m_top; }
    const std::shared_ptr<ItemShop>& itemShop() const { return m_itemShop; }
    const std::shared_ptr<MyRoom>& myRoom() const { return m_myRoom; }
    const QList<std::shared_ptr<ShopPopup>>& popups() const { return m_popups; }
    // The open coin history, null when none is open.
    std::shared_ptr<CoinInfo> coinInfo() const;

private:
    void onNewContents();
    void onClose();
    void onBuy(rt::Event& event);
    void onPopup(rt::Event& event);
    void makeContents();
    void onNewWindow();
    void makeCoinInfo();
    void closeCoinInfo();

    std::shared_ptr<rt::Sprite> m_container;
    std::shared_ptr<ShopTop> m_top;
    std::shared_ptr<ItemShop> m_itemShop;
    std::shared_ptr<MyRoom> m_myRoom;
    std::shared_ptr<CoinInfo> m_coinInfo;
    QList<std::shared_ptr<ShopPopup>> m_popups;
};

} // namespace zel
