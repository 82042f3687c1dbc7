/*
 * Draws one item cell and decides whether it can be bought. setData writes the texts, works out
 * the sold-out and bought flags and dims the cell, and only then asks for the thumbnail, because
 * onThumb reads those flags when the picture comes.
 */
#include "app/view/shop/ItemShopRow.h"

#include "app/model/ZelCtrl.h"
#include "app/model/module/TfAsister.h"
#include "app/view/shop/ShopThumb.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
constexpr double DIMMED = 0.5;
constexpr double THUMB_DIMMED = 0.45;
} // namespace

ItemShopRow::ItemShopRow() : SymbolView(SYMBOL) {
    m_titleTf = part<rt::TextField>(QStringLiteral("titleTf"));
    m_coinTf = part<rt::TextField>(QStringLiteral("coinTf"));
    m_coinIcon = part(QStringLiteral("coinIcon"));
    m_bought = part(QStringLiteral("aleadyBought"));
    m_soldOut = part(QStringLiteral("soldOut"));
    TfAsister::sizeAndLetterSpacing(*m_titleTf, 22, -0.5);
    setButtonMode(true);
}

ItemShopRow::~ItemShopRow() = default;

// Meant for one call per cell: the price is shifted from where it now stands and the bought flag
// is never cleared, so another item takes a new row, as ItemShop::makeRows makes.
void ItemShopRow::setData(const ShopItemPtr& item) {
    if (!item || isDisposed()) return;
    m_data = item;
    setName(QStringLiteral("item") + item->idx);
    m_titleTf->setText(item->name);
    if (m_titleTf->textWidth() > m_titleTf->width()) TfAsister::sizeDown(*m_titleTf, item->name);
    const QString price = QString::number(item->coin);
    m_coinTf->setText(price);
    m_titleTf->setVisible(true);
    m_coinTf->setVisible(true);
    m_coinIcon->setVisible(true);
    // A price of 50 stays in place; 1500 has four digits, so text and icon move left by 20.
    const double shift = DIGIT_SHIFT * std::max<qsizetype>(0, price.size() - 2);
    m_coinTf->setX(m_coinTf->x() - shift);
    m_coinIcon->setX(m_coinIcon->x() - shift);

    m_isSoldOut = item->supplyAmt == 0;
    m_soldOut->setVisible(m_isSoldOut);
    // Category and index must both match for an item to count as owned.
    for (const ShopItemPtr& mine : ZelCtrl::gi().myEmblemList)
        if (mine && mine->cateIdx == item->cateIdx && mine->idx == item->idx) m_isBought = true;
    if (m_isBought || m_isSoldOut) {
        setMouseEnabled(false);
        setMouseChildren(false);
        // Bought wins over sold out, so the two marks are not shown together.
        if (m_isBought) {
            m_bought->setVisible(true);
            m_soldOut->setVisible(false);
        }
        // Dims every direct child, then brings the two marks back to full strength.
        for (int i = 0; i < numChildren(); ++i) getChildAt(i)->setAlpha(DIMMED);
        m_bought->setAlpha(1);
        m_soldOut->setAlpha(1);
    }
    ShopThumb::load(*item, this, [this](const QImage& image) { onThumb(image); });
}

void ItemShopRow::onThumb(const QImage& image) {
    if (isDisposed() || image.isNull()) return;
    m_thumb = ShopThumb::picture(image, QRectF(THUMB_X, THUMB_Y, THUMB_W, THUMB_H));
    if (m_isBought || m_isSoldOut) m_thumb->setAlpha(THUMB_DIMMED);
    // Adding a child again moves it to the top, so the order from below is thumbnail, marks,
    // title; without it the late picture would cover them.
    addChild(m_thumb);
    addChild(m_bought);
    addChild(m_soldOut);
    addChild(m_titleTf);
}

void ItemShopRow::dispose() {
    if (isDisposed()) return;
    m_thumb.reset();
    SymbolView::dispose();
}

} // namespace zel
