/*
 * Shows one item over the grid and passes the wish to buy on as an event. The constructor fills in
 * name and period and asks for the thumbnail, which onThumb adds when it comes, unless the view
 * has been disposed by then. Closing disposes the view itself; ItemShop, which still holds it,
 * notices by isDisposed.
 */
#include "app/view/shop/ItemView.h"

#include "app/model/module/TfAsister.h"
#include "app/view/shop/ShopThumb.h"
#include "app/view/shop/ZelShop.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

#include <algorithm>

namespace zel {

ItemView::ItemView(const ShopItemPtr& item) : SymbolView(SYMBOL), m_data(item) {
    m_buyBtn = part(QStringLiteral("buyBtn"));
    m_closeBtn = part(QStringLiteral("closeBtn"));
    m_nameTf = part<rt::TextField>(QStringLiteral("itemNameTf"));
    m_useDayTf = part<rt::TextField>(QStringLiteral("itemUseDayTf"));
    TfAsister::sizeAndLetterSpacing(*m_nameTf, 26, -1);
    TfAsister::sizeAndLetterSpacing(*m_useDayTf, 22, -1.5);
    TfAsister::sizeAndLetterSpacing(*part<rt::TextField>(QStringLiteral("mentTf")), 26, -1.5);
    m_buyBtn->addEventListener(rt::MouseEvent::CLICK, this, &ItemView::onBuy);
    m_closeBtn->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ItemView::onClose);
    // The buttons are hooked up before this, so a view without an item still closes.
    if (!m_data) return;
    m_nameTf->setText(m_data->name);
    // A long name from the service shrinks to the one line of the box, as it does in the grid.
    if (m_nameTf->textWidth() > m_nameTf->width()) TfAsister::sizeDown(*m_nameTf, m_data->name);
    m_useDayTf->setText(QStringLiteral("아이템 사용기간 : ") + QString::number(m_data->remainDay) + QStringLiteral("일"));
    ShopThumb::load(*m_data, this, [this](const QImage& image) { onThumb(image); });
}

ItemView::~ItemView() = default;

void ItemView::onThumb(const QImage& image) {
    // A null image has no width or height, and the scale below divides by the longer side.
    if (isDisposed() || image.isNull()) return;
    // A picture of 100 by 200 is scaled by 1.51 to 151 by 302. One of 604 by 300 would give 0.5,
    // which is raised to 1, so large pictures keep their own size.
    const double scale = std::max(1.0, THUMB_MAX / std::max(image.width(), image.height()));
    m_thumb = ShopThumb::picture(image, QRectF(THUMB_X, THUMB_Y, image.width() * scale, image.height() * scale));
    addChild(m_thumb);
}

void ItemView::onBuy() {
    if (isDisposed()) return;
    // The event carries no item; ItemShop::getViewData gives a copy of the one on show.
    korvane7::CustomEvent buy(ZelShop::EVENT_BUY);
    dispatchEvent(buy);
}

void ItemView::onClose() {
    dispose();
}

// Closing and the owner's viewOff may both come here, so a second call does nothing.
void ItemView::dispose() {
    if (isDisposed()) return;
    m_buyBtn->removeEventListener(rt::MouseEvent::CLICK, this, &ItemView::onBuy);
    m_closeBtn->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ItemView::onClose);
    m_thumb.reset();
    SymbolView::dispose();
}

} // namespace zel
