#pragma once

#include "app/view/kit/SymbolView.h"

#include <QString>

namespace rt {
class TextField;
}

namespace zel {

// The shop window's top bar: the coin count (its button opens the coin history), the toggle
// between the item shop and my room (one place, the button of the view not on show) and, on the
// phone, the close button. It reports by plain events on itself; `selectName` names the view the
// member chose last.
class ShopTop : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("ShopTop");
    static inline const QString EVENT_NEW_CONTENTS = QStringLiteral("_EVENT_NEW_CONTENTS");
    static inline const QString EVENT_NEW_WINDOW = QStringLiteral("_EVENT_NEW_WINDOW");
    static inline const QString EVENT_CLOSE = QStringLiteral("_EVENET_CLOSE");

    ShopTop();
    ~ShopTop() override;

    const QString& selectName() const { return m_selectName; }
    void refreshCoinInfo();
    // The my-room state, without an event.
    void setMyRoom();
    void dispose() override;

    const std::shared_ptr<rt::TextField>& coinTf() const { return m_coinTf; }

private:
    void onCoin();
    void onMyRoom();
    void onItemShop();
    void onClose();
    void showToggle(bool isMyRoom);
    void report(const QString& type);

    std::shared_ptr<rt::DisplayObject> m_infoBtn;
    std::shared_ptr<rt::TextField> m_coinTf;
    std::shared_ptr<rt::DisplayObject> m_myRoomBtn;
    std::shared_ptr<rt::DisplayObject> m_itemShopBtn;
    std::shared_ptr<rt::DisplayObject> m_closeBtn;
    QString m_selectName;
};

} // namespace zel
