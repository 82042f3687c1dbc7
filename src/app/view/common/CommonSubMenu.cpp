/*
 * Builds a sheet of text rows that grows upward from a fixed cancel part, over a dimming
 * rectangle. The constructor prepares the dimmer and the cancel listeners, and make then adds the
 * rows. A click on a row or on a cancel area stores the result in m_select before COMPLETE is
 * dispatched, so the listener can read it at once. Disposal unhooks and disposes the rows before
 * the base class goes.
 */
#include "app/view/common/CommonSubMenu.h"

#include "app/consts/CommunityView.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/CommonSubMenuRow.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

#include <cmath>

namespace zel {

namespace {
// NaN, infinity, zero and negative sizes all give the fallback, so the dimmer always has a
// drawable area.
double sizeOr(double value, double fallback) {
    return std::isfinite(value) && value > 0 ? value : fallback;
}
} // namespace

CommonSubMenu::CommonSubMenu() : SymbolView(QStringLiteral("CommonSubMenu")) {
    m_topBg = part(QStringLiteral("topBg"));
    m_bottomBg = part(QStringLiteral("bottomBg"));
    m_cancelBtn = part(QStringLiteral("cancelBtn"));
    m_backgroundBtn = part(QStringLiteral("backgroundBtn"));
    part<rt::TextField>(QStringLiteral("cancelText"))->setMouseEnabled(false);

    const ZelCtrl& ctrl = ZelCtrl::gi();
    m_dim = std::make_shared<rt::Shape>();
    m_dim->setName(QStringLiteral("dim"));
    m_dim->graphics().beginFill(0x000000, DIM_ALPHA);
    m_dim->graphics().drawRect(0, 0, sizeOr(ctrl.appWid, rt::Stage::DEFAULT_WIDTH),
                               sizeOr(ctrl.appHei, rt::Stage::DEFAULT_HEIGHT));
    m_dim->graphics().endFill();
    // Index 0 puts the dimmer behind everything the symbol brought in.
    addChildAt(m_dim, 0);

    m_cancelBtn->addEventListener(rt::MouseEvent::CLICK, this, &CommonSubMenu::onCancel);
    m_backgroundBtn->addEventListener(rt::MouseEvent::CLICK, this, &CommonSubMenu::onCancel);
}

CommonSubMenu::~CommonSubMenu() = default;

// A further call appends below the existing rows instead of replacing them. With three rows of 90
// the tops are 0, 90 and 180 and the height is 270; if the bottom part is at y 1200, the container
// goes to 1200 - 270 - 23 = 907.
void CommonSubMenu::make(const QStringList& entries) {
    if (!m_rowContainer) {
        m_rowContainer = std::make_shared<rt::Sprite>();
        m_rowContainer->setName(QStringLiteral("rowContainer"));
        addChild(m_rowContainer);
        // The background moves into the container, so its y now counts from the first row's top.
        m_topBg->setY(0);
        m_rowContainer->addChild(m_topBg); // behind the rows
    }
    const bool isMobile = ZelCtrl::gi().isMobile;
    double height = m_rows.isEmpty() ? 0 : m_rows.last()->y() + m_rowHeights.last();
    for (const QString& entry : entries) {
        auto row = std::make_shared<CommonSubMenuRow>();
        row->setData(entry);
        row->addEventListener(rt::MouseEvent::CLICK, this, &CommonSubMenu::onSelect);
        if (!isMobile) row->setX(DESKTOP_ROW_X);
        row->setY(height);
        const double rowHeight = row->height(); // the drawn row, without its separator's stroke
        // Tested before the row is appended, so only the very first row of the sheet goes without
        // a line.
        if (!m_rows.isEmpty()) row->makeTopLine();
        m_rowContainer->addChild(row);
        m_rows.append(row);
        // Kept in step with m_rows, so a later make can find the end of the last row without
        // measuring it again with its separator.
        m_rowHeights.append(rowHeight);
        height += rowHeight;
    }
    m_topBg->setHeight(height);
    m_topBg->setVisible(height > 0);
    m_rowContainer->setY(m_bottomBg->y() - height - GAP);
}

void CommonSubMenu::onSelect(rt::Event& event) {
    for (const auto& row : m_rows) {
        // Rows are matched by object, not by text, so entries with equal texts still resolve to
        // the row clicked.
        if (row.get() != event.currentTarget()) continue;
        m_select = row->text();
        dispatchEvent(rt::Event::COMPLETE);
        // The loop must end here: the listener may have disposed the sheet, which empties m_rows.
        return;
    }
}

void CommonSubMenu::onCancel() {
    m_select = CommunityView::M_CANCEL;
    dispatchEvent(rt::Event::COMPLETE);
}

void CommonSubMenu::dispose() {
    if (m_dim) m_dim->graphics().clear();
    for (const auto& row : m_rows) {
        row->removeEventListener(rt::MouseEvent::CLICK, this, &CommonSubMenu::onSelect);
        row->dispose();
    }
    m_rows.clear();
    m_rowHeights.clear();
    m_cancelBtn->removeEventListener(rt::MouseEvent::CLICK, this, &CommonSubMenu::onCancel);
    m_backgroundBtn->removeEventListener(rt::MouseEvent::CLICK, this, &CommonSubMenu::onCancel);
    SymbolView::dispose();
}

} // namespace zel
