#pragma once

#include "app/model/vo/ShopItemData.h"
#include "app/view/kit/SymbolView.h"

namespace rt {
class Bitmap;
class TextField;
}

namespace zel {

// One cell of the item grid: thumbnail, name and price, and the bought or sold-out mark. A bought
// or sold-out cell is dimmed and takes no taps.
class ItemShopRow : public SymbolView {
public:
    static inline const QString SYMBOL = QStringLiteral("ItemShopRow");
    static constexpr double THUMB_X = 36;
    static constexpr double THUMB_Y = 23;
    static constexpr double THUMB_W = 186;
    static constexpr double THUMB_H = 223.2;
    // The price and its icon move left by this much for every digit beyond two.
    static constexpr double DIGIT_SHIFT = 10;

    ItemShopRow();
    ~ItemShopRow() override;

    void setData(const ShopItemPtr& item);
    const ShopItemPtr& data() const { return m_data; }
    bool isBought() const { return m_isBought; }
    bool isSoldOut() const { return m_isSoldOut; }
    void dispose() override;

    const std::shared_ptr<rt::TextField>& titleTf() const { return m_titleTf; }
    const std::shared_ptr<rt::TextField>& coinTf() const { return m_coinTf; }
    const std::shared_ptr<rt::DisplayObject>& boughtMark() const { return m_bought; }
    const std::shared_ptr<rt::DisplayObject>& soldOutMark() const { return m_soldOut; }
    const std::shared_ptr<rt::Bitmap>& thumb() const { return m_thumb; }

private:
    void onThumb(const QImage& image);

    std::shared_ptr<rt::TextField> m_titleTf;
    std::shared_ptr<rt::TextField> m_coinTf;
    std::shared_ptr<rt::DisplayObject> m_coinIcon;
    std::shared_ptr<rt::DisplayObject> m_bought;
    std::shared_ptr<rt::DisplayObject> m_soldOut;
    std::shared_ptr<rt::Bitmap> m_thumb;
    ShopItemPtr m_data;
    bool m_isBought = false;
    bool m_isSoldOut = false;
};

} // namespace zel
