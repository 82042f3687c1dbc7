/*
 * Fills a grid cell from an item record and keeps the wear mark in step with it. setData stores
 * the record before the thumbnail load starts, and onThumb adds the picture when it arrives.
 * equipOn and equipOff write the flag into the shared record as well as moving the mark.
 */
#include "app/view/shop/MyRoomRow.h"

#include "app/view/shop/ShopThumb.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

MyRoomRow::MyRoomRow() : SymbolView(SYMBOL) {
    m_ddayTf = part<rt::TextField>(QStringLiteral("ddayTf"));
    m_coinTf = part<rt::TextField>(QStringLiteral("coinTf"));
    m_bindBtn = part<rt::MovieClip>(QStringLiteral("bindBtn"));
    m_bg = part<rt::MovieClip>(QStringLiteral("bg"));
    setButtonMode(true);
}

MyRoomRow::~MyRoomRow() = default;

// A null item or a disposed cell leaves the cell as it was.
void MyRoomRow::setData(const ShopItemPtr& item) {
    if (!item || isDisposed()) return;
    m_data = item;
    setName(QStringLiteral("item") + item->idx);
    m_ddayTf->setText(QStringLiteral("D-") + QString::number(item->remainDay));
    m_coinTf->setText(QString::number(item->coin));
    m_ddayTf->setVisible(true);
    m_coinTf->setVisible(true);
    m_bindBtn->gotoAndStop(item->isEquip ? MARK_WORN : MARK_NOT_WORN);
    // A category the backgrounds have no frame for keeps the first one.
    if (m_bg->frameOfLabel(item->cateIdx) > 0) m_bg->gotoAndStop(item->cateIdx);
    ShopThumb::load(*item, this, [this](const QImage& image) { onThumb(image); });
}

void MyRoomRow::onThumb(const QImage& image) {
    // A null image leaves the cell without a picture; its texts and mark are already set.
    if (isDisposed() || image.isNull()) return;
    m_thumb = ShopThumb::picture(image, QRectF(THUMB_X, THUMB_Y, THUMB_W, THUMB_H));
    addChild(m_thumb);
    // Adding the mark again lifts it above the picture just added.
    addChild(m_bindBtn);
}

void MyRoomRow::equipOn() {
    if (m_data) m_data->isEquip = true;
    m_bindBtn->gotoAndStop(MARK_WORN);
}

void MyRoomRow::equipOff() {
    if (m_data) m_data->isEquip = false;
    m_bindBtn->gotoAndStop(MARK_NOT_WORN);
}

void MyRoomRow::dispose() {
    if (isDisposed()) return;
    m_thumb.reset();
    SymbolView::dispose();
}

} // namespace zel
