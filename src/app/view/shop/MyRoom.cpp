/*
 * Lets the player put owned items on and off with a preview of the character. The constructor sets
 * up the name, the preview and a tab per category, then lists the owned items of the category in
 * m_focus. A tap goes through onRow to tapItem, which checks the rules, changes the preview, the
 * cells and the owned items in step, and then sends the change on. ZelCtrl's myEmblemList is the
 * shared state: makeRows reads it afresh on each rebuild, so what is worn carries over between
 * tabs.
 */
#include "app/view/shop/MyRoom.h"

#include "app/ZelFacade.h"
#include "app/consts/ShopCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/EquipRules.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/model/module/TfAsister.h"
#include "app/view/common/character/Cha.h"
#include "app/view/shop/MyRoomRow.h"
#include "app/view/shop/MyRoomTab.h"
#include "app/view/shop/ZelShop.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"

namespace zel {

namespace {
const SettingTouchScroll::Viewport GRID{27, 656, 730, 670};
} // namespace

MyRoom::MyRoom() : SymbolView(NAME), m_grid(*this, GRID, CELL_DX, CELL_DY) {
    m_nickTf = part<rt::TextField>(QStringLiteral("nickTf"));
    TfAsister::sizeAndLetterSpacing(*m_nickTf, 30, -1.5);
    const QString& nick = ZelCtrl::gi().nickName;
    m_nickTf->setText(nick);
    if (m_nickTf->textWidth() > m_nickTf->width()) TfAsister::sizeDown(*m_nickTf, nick);

    m_cha = std::make_shared<Cha>(true);
    m_cha->setName(QStringLiteral("preview"));
    // The preview is only to be looked at and takes no clicks.
    m_cha->setMouseEnabled(false);
    m_cha->setMouseChildren(false);
    addChild(m_cha);
    m_cha->setMyRoomEmblem(CHA_X, CHA_Y);

    // One tab per category, closed; category "1" is listed while none looks open.
    const korvane7::JsonReader& cates = ZelCtrl::gi().tabEmblem;
    // Unlike ItemShop's three fixed tabs, there are as many as the service has categories,
    // numbered from 1 and set TAB_DX apart.
    for (int i = 0; i < cates.size(); ++i) {
        auto tab = std::make_shared<MyRoomTab>();
        tab->setName(QStringLiteral("tab%1").arg(i + 1));
        tab->setData(cates.at(i), i + 1);
        tab->setX(TAB_X + TAB_DX * i);
        tab->setY(TAB_Y);
        tab->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &MyRoom::onTab);
        addChild(tab);
        m_tabs.append(tab);
    }
    // Comes after the preview is set up, since the order of the cells relies on its sort of the
    // owned items.
    makeRows();
}

MyRoom::~MyRoom() = default;

void MyRoom::onTab(rt::MouseEvent& event) {
    std::shared_ptr<MyRoomTab> pressed;
    for (const auto& tab : m_tabs)
        if (tab.get() == event.currentTarget()) pressed = tab;
    if (!pressed || pressed->isOpen()) return;
    for (const auto& tab : m_tabs)
        if (tab != pressed) tab->off();
    pressed->on();
    // The focus is the tab's number as text, which makeRows compares with each item's cateIdx; the
    // category's own code is not used here.
    m_focus = QString::number(pressed->index());
    makeRows();
}

void MyRoom::clearRows() {
    for (const auto& row : m_rows) {
        row->removeEventListener(rt::MouseEvent::CLICK, this, &MyRoom::onRow);
        row->dispose();
    }
    m_rows.clear();
    m_grid.clear();
}

void MyRoom::makeRows() {
    if (isDisposed()) return;
    clearRows();
    m_grid.renew();
    // From the list's end: after the preview's sort the highest depth comes first.
    const QList<ShopItemPtr> owned = ZelCtrl::gi().myEmblemList;
    int placed = 0;
    for (qsizetype i = owned.size() - 1; i >= 0; --i) {
        const ShopItemPtr& item = owned[i];
        if (!item || item->cateIdx != m_focus) continue;
        auto row = std::make_shared<MyRoomRow>();
        row->setData(item);
        row->addEventListener(rt::MouseEvent::CLICK, this, &MyRoom::onRow);
        // Counts only the items placed, so those of other categories leave no gaps.
        m_grid.place(row, placed++);
        m_rows.append(row);
    }
    m_grid.scroll();
}

void MyRoom::onRow(rt::MouseEvent& event) {
    // The end of a drag also arrives as a click and must not change what is worn.
    if (!m_grid.isTap()) return;
    std::shared_ptr<MyRoomRow> row;
    for (const auto& r : m_rows)
        if (r.get() == event.currentTarget()) row = r;
    if (row && row->data()) tapItem(*row);
}

void MyRoom::raisePopup(const QString& code) {
    korvane7::CustomEvent popup(ZelShop::EVENT_POPUP, code);
    dispatchEvent(popup);
}

// Takes off whatever cannot be worn along with `item`. The rows cover only the category on show,
// so the second pass goes over the whole owned list to reach items that have no cell at present.
void MyRoom::takeOffImplied(const ShopItemData& item) {
    for (const auto& row : m_rows)
        if (row->data() && EquipRules::goesOff(item, *row->data())) row->equipOff();
    for (const ShopItemPtr& mine : ZelCtrl::gi().myEmblemList)
        if (mine && EquipRules::goesOff(item, *mine)) mine->isEquip = false;
}

// The order matters: refusals come before any change, and the preview is told of the item with its
// state from before the tap. Only then do the flags change, after which the preview checks the
// result.
void MyRoom::tapItem(MyRoomRow& row) {
    const ShopItemPtr item = row.data();
    // Kept aside because the item's own flag changes further down.
    const bool wasWorn = item->isEquip;
    // A base character is never taken off, only replaced by another.
    if (EquipRules::staysOn(*item)) return;
    // The checks that refuse a tap, whether the item would go on or come off.
    if (const QString refusal = EquipRules::refusal(*item, ZelCtrl::gi().myEmblemList); !refusal.isEmpty()) {
        raisePopup(refusal);
        return;
    }
    if (m_cha) m_cha->setVisibleEmblem(item, wasWorn);
    if (wasWorn) {
        row.equipOff();
    } else {
        // The others go off first and the tapped row goes on last, so the pass over the rows
        // cannot undo it.
        takeOffImplied(*item);
        row.equipOn();
    }
    if (m_cha) m_cha->checkEquipState();
    // Reads the flag after the change, so an item just put on sends EQUIP_ON.
    ZelFacade::gi().sendNotification(item->isEquip ? ShopCMD::EQUIP_ON : ShopCMD::EQUIP_OFF, item);
}

void MyRoom::dispose() {
    if (isDisposed()) return;
    // The preview is disposed and let go first; tapItem checks m_cha for null for this reason.
    if (m_cha) m_cha->dispose();
    m_cha.reset();
    for (const auto& tab : m_tabs) {
        tab->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &MyRoom::onTab);
        tab->dispose();
    }
    m_tabs.clear();
    clearRows();
    SymbolView::dispose();
}

} // namespace zel
