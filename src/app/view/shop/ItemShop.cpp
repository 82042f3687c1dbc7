/*
 * Runs the item grid: a tab or a fresh list leads to makeRows, which throws the old cells away and
 * builds new ones for the category in m_focus. The last list given is kept, so a change of tab
 * needs no new request. A tap on a cell opens an ItemView over the grid, with at most one open at
 * a time. That view can dispose itself while m_view still points to it, so code that uses m_view
 * also looks at isDisposed.
 */
#include "app/view/shop/ItemShop.h"

#include "app/ZelFacade.h"
#include "app/consts/ShopCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/model/module/TfAsister.h"
#include "app/view/shop/ItemShopRow.h"
#include "app/view/shop/ItemView.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"

namespace zel {

namespace {
const SettingTouchScroll::Viewport GRID{11, 527, 730, 810};
constexpr int TAB_TEXT_SIZE = 28;
constexpr double TAB_LETTER_SPACING = -1;

// A category name of the service longer than its tab shrinks to fit.
void fitText(rt::TextField& tf) {
    if (tf.textWidth() > tf.width()) TfAsister::sizeDown(tf, tf.text());
}
} // namespace

ItemShop::ItemShop() : SymbolView(NAME), m_grid(*this, GRID, CELL_DX, CELL_DY) {
    const QStringList names{QStringLiteral("tabLeft"), QStringLiteral("tabCenter"), QStringLiteral("tabRight")};
    const korvane7::JsonReader& cates = ZelCtrl::gi().tabEmblem;
    for (int i = 0; i < 3; ++i) {
        Tab& tab = m_tabs[static_cast<size_t>(i)];
        tab.root = part(names[i]);
        tab.bg = part<rt::MovieClip>(names[i] + QStringLiteral(".bg"));
        tab.tf = part<rt::TextField>(names[i] + QStringLiteral(".tf"));
        // A fourth category and later get no tab; a tab without one keeps its text and has no code.
        if (i < cates.size()) {
            tab.tf->setText(cates.at(i)[QStringLiteral("EmblemCateNm")].asText());
            fitText(*tab.tf);
            tab.code = cates.at(i)[QStringLiteral("EmblemCateIdx")].asText();
        }
        tab.root->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ItemShop::onTab);
    }
    // Whatever the left tab's code, the grid starts on category "1".
    drawTab(m_tabs[0], true);
    ZelFacade::gi().sendNotification(ShopCMD::GET_ITEM);
}

ItemShop::~ItemShop() = default;

// Sets the size back to full before fitting, so a name that was shrunk earlier is fitted afresh
// from 28 and not from its reduced size.
void ItemShop::drawTab(Tab& tab, bool isChosen) {
    tab.bg->gotoAndStop(isChosen ? 2 : 1);
    TfAsister::sizeAndLetterSpacing(*tab.tf, TAB_TEXT_SIZE, TAB_LETTER_SPACING);
    TfAsister::setColor(*tab.tf, isChosen ? TAB_CHOSEN_COLOUR : TAB_PLAIN_COLOUR);
    fitText(*tab.tf);
}

void ItemShop::onTab(rt::MouseEvent& event) {
    Tab* pressed = nullptr;
    for (Tab& tab : m_tabs)
        if (tab.root.get() == event.currentTarget()) pressed = &tab;
    // The background's frame is the tab's state: drawTab puts a chosen tab on frame 2, so a press
    // on it stops here and does not rebuild the grid.
    if (!pressed || pressed->bg->currentFrame() != 1) return;
    for (Tab& tab : m_tabs) drawTab(tab, false);
    drawTab(*pressed, true);
    // May be empty, for a tab without a category; makeRows then lists nothing.
    m_focus = pressed->code;
    makeRows();
}

// Rows are unhooked and disposed before the grid is cleared, and the rows' list is emptied with
// them, so onRow cannot find a cell of an earlier grid.
void ItemShop::clearRows() {
    for (const auto& row : m_rows) {
        row->removeEventListener(rt::MouseEvent::CLICK, this, &ItemShop::onRow);
        row->dispose();
    }
    m_rows.clear();
    m_grid.clear();
}

void ItemShop::makeRows(const std::optional<QList<ShopItemPtr>>& list) {
    if (isDisposed()) return;
    clearRows();
    m_grid.renew();
    // An empty list counts as given and replaces the kept one, which leaves an empty grid; only a
    // call without a list falls back on what was kept.
    if (list) m_kept = list;
    // No list has come yet, as when a tab is pressed before the answer: the new panel goes up
    // empty and there is nothing to scroll.
    if (!m_kept) {
        addChild(m_grid.panel());
        return;
    }
    int placed = 0;
    for (qsizetype i = m_kept->size() - 1; i >= 0; --i) {
        const ShopItemPtr& item = m_kept->at(i);
        // A tab without a category lists nothing, not the items that lack one.
        if (!item || m_focus.isEmpty() || item->cateIdx != m_focus || item->isAdmin == QLatin1String("Y") || item->isOff)
            continue;
        auto row = std::make_shared<ItemShopRow>();
        row->setData(item);
        row->addEventListener(rt::MouseEvent::CLICK, this, &ItemShop::onRow);
        // Counts only the items shown, not the index in the list, so skipped items leave no holes
        // in the grid.
        m_grid.place(row, placed++);
        m_rows.append(row);
    }
    m_grid.scroll();
    // The detail stays above a rebuilt grid.
    if (m_view && !m_view->isDisposed()) addChild(m_view);
}

void ItemShop::onRow(rt::MouseEvent& event) {
    if (!m_grid.isTap()) return;
    // Holds the row by its own shared pointer, found by comparing addresses with the event's
    // target.
    std::shared_ptr<ItemShopRow> row;
    for (const auto& r : m_rows)
        if (r.get() == event.currentTarget()) row = r;
    if (!row || !row->data()) return;
    viewOff();
    m_view = std::make_shared<ItemView>(row->data());
    addChild(m_view);
}

// Hands out a clone, so a caller that changes it does not alter the item shared by the grid and
// the detail. A detail closed by its own button counts as none.
ShopItemPtr ItemShop::getViewData() const {
    if (!m_view || m_view->isDisposed() || !m_view->data()) return nullptr;
    return m_view->data()->clone();
}

void ItemShop::viewOff() {
    if (m_view) m_view->dispose();
    m_view.reset();
}

// The base's dispose comes last, after the detail, the tab listeners and the rows are gone.
void ItemShop::dispose() {
    if (isDisposed()) return;
    viewOff();
    for (Tab& tab : m_tabs) tab.root->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ItemShop::onTab);
    clearRows();
    SymbolView::dispose();
}

} // namespace zel
