#pragma once

#include "app/model/vo/ShopItemData.h"
#include "app/view/kit/SymbolView.h"

namespace rt {
class Bitmap;
class TextField;
}

namespace zel {

// The detail of one item over the grid: name, period of use, thumbnail and the buy button, which
// raises the bubbling ZelShop::EVENT_BUY (the shop window checks and buys). Its close button closes it.
class ItemView : public SymbolView {
public:
    static inline const QString SYMBOL = QStringLiteral("ItemView");
    static constexpr double THUMB_X = 224;
    static constexpr double THUMB_Y = 456;
    // Thumbnails smaller than this are drawn larger, up to it, from the same corner.
    static constexpr double THUMB_MAX = 302;

    explicit ItemView(const ShopItemPtr& item);
    ~ItemView() override;

    const ShopItemPtr& data() const { return m_data; }
    void dispose() override;

    const std::shared_ptr<rt::TextField>& itemNameTf() const { return m_nameTf; }
    const std::shared_ptr<rt::TextField>& itemUseDayTf() const { return m_useDayTf; }

private:
    void onBuy();
    void onClose();
    void onThumb(const QImage& image);

    std::shared_ptr<rt::DisplayObject> m_buyBtn;
    std::shared_ptr<rt::DisplayObject> m_closeBtn;
    std::shared_ptr<rt::TextField> m_nameTf;
    std::shared_ptr<rt::TextField> m_useDayTf;
    std::shared_ptr<rt::Bitmap> m_thumb;
    ShopItemPtr m_data;
};

} // namespace zel
