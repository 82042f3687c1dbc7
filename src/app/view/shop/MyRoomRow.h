#pragma once

#include "app/model/vo/ShopItemData.h"
#include "app/view/kit/SymbolView.h"

namespace rt {
class Bitmap;
class MovieClip;
class TextField;
}

namespace zel {

// One owned item in my room: thumbnail, days left, price and the wear mark. The cell holds the
// owned record itself, so equipOn/equipOff change what the avatar preview and the owned list see.
class MyRoomRow : public SymbolView {
public:
    static inline const QString SYMBOL = QStringLiteral("MyRoomRow");
    static constexpr double THUMB_X = 24;
    static constexpr double THUMB_Y = 32;
    static constexpr double THUMB_W = 186;
    static constexpr double THUMB_H = 223.2;
    static constexpr int MARK_WORN = 1;
    static constexpr int MARK_NOT_WORN = 2;

    MyRoomRow();
    ~MyRoomRow() override;

    void setData(const ShopItemPtr& item);
    const ShopItemPtr& data() const { return m_data; }
    void equipOn();
    void equipOff();
    void dispose() override;

    const std::shared_ptr<rt::MovieClip>& bindBtn() const { return m_bindBtn; }
    const std::shared_ptr<rt::Bitmap>& thumb() const { return m_thumb; }

private:
    void onThumb(const QImage& image);

    std::shared_ptr<rt::TextField> m_ddayTf;
    std::shared_ptr<rt::TextField> m_coinTf;
    std::shared_ptr<rt::MovieClip> m_bindBtn;
    std::shared_ptr<rt::MovieClip> m_bg;
    std::shared_ptr<rt::Bitmap> m_thumb;
    ShopItemPtr m_data;
};

} // namespace zel
