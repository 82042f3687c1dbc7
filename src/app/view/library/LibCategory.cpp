/*
 * Shows four category rows on one scrolling panel and reports the one tapped. The constructor
 * swaps the drawn second row for a live RowCate2, moves the page's children into the panel, and
 * only then places the rows, marks the spot and starts listening. Clicks arrive in onClick(): rows
 * 1, 3 and 4 go through choose(), which ends listening and reports, whereas row 2 changes its own
 * mode and the page moves the rows below it when it sends EVENT_CHANGE.
 */
#include "app/view/library/LibCategory.h"

#include "app/consts/LibraryView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/view/library/RowCate2.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"
#include "runtime/services/TouchScroller.h"

namespace zel {

namespace {
// In row order, since markSpot() uses the same index for the name and for m_rows.
const QString ROW_NAMES[4] = {LibraryView::NAME_CATE_1, LibraryView::NAME_CATE_2, LibraryView::NAME_CATE_3,
                              LibraryView::NAME_CATE_4};
} // namespace

LibCategory::LibCategory(bool isOpenRow2) : SymbolView(NAME) {
    sectionName = NAME;
    m_prevBtn = part(QStringLiteral("prevBtn"));
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        m_rowBtns[i] = part(QStringLiteral("row") + n + QStringLiteral("Btn"));
        // Index 1 is left out because the second row is replaced below, and m_rows[1] is set to
        // the new object.
        if (i != 1) m_rows[i] = part(QStringLiteral("row") + n);
    }
    // Row 2 is drawn as a placeholder of its symbol; the row itself takes its place.
    const auto drawn = part(QStringLiteral("row2"));
    m_row2 = std::make_shared<RowCate2>();
    m_row2->setName(QStringLiteral("row2"));
    m_row2->setX(drawn->x());
    m_row2->setY(drawn->y());
    // Inserted at the placeholder's own index, which must be read before the placeholder is
    // removed, so the row keeps its depth among the other parts.
    addChildAt(m_row2, getChildIndex(drawn.get()));
    removeChild(drawn);
    m_rows[1] = m_row2;

    // The change handler is not attached yet at this point; placeRows() further down reads
    // isOpen() and puts the rows where the opened state needs them.
    if (isOpenRow2) m_row2->changeMode();

    // Everything scrolls together, header included; the row buttons lie on top.
    m_panel = std::make_shared<rt::Sprite>();
    // The loop below takes child 0 each time and appends it, so the parts keep their drawing order
    // inside the panel.
    m_panel->setName(QStringLiteral("panel"));
    while (numChildren() > 0) m_panel->addChild(removeChildAt(0));
    for (const auto& button : m_rowBtns) m_panel->addChild(button);
    placeRows();
    markSpot();
    listen(true);
    m_row2->addEventListener(RowCate2::EVENT_CHANGE, this, &LibCategory::onRow2Change);

    m_scroller = std::make_shared<rt::TouchScroller>();
    m_scroller->setName(QStringLiteral("scroller"));
    const SettingTouchScroll::Viewport whole{0, 0, 750, 1334};
    SettingTouchScroll::setDefault(*m_scroller, m_panel, *this, whole, whole);
    SettingTouchScroll::watchTapVersusDrag(*m_scroller);
}

LibCategory::~LibCategory() = default;

void LibCategory::placeRows() {
    // Closed, row 3 stands at 930 and row 4 at 930 + 343 = 1273; open, they stand at 1055 and
    // 1398. Each button is moved with its row, as the two are separate objects.
    const double row3 = m_row2->isOpen() ? ROW3_Y_OPEN : ROW3_Y_CLOSED;
    m_rows[2]->setY(row3);
    m_rowBtns[2]->setY(row3);
    m_rows[3]->setY(row3 + ROW4_BELOW_ROW3);
    m_rowBtns[3]->setY(row3 + ROW4_BELOW_ROW3);
}

// At most one spot: the first category whose name is that of the member's most recent lesson.
void LibCategory::markSpot() {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    for (int i = 0; i < 4; ++i) {
        if (!ctrl.getStudyLibrary(1, ROW_NAMES[i])) continue;
        if (auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_rows[i]))
            if (auto spot = container->getChildByName(QStringLiteral("spot"))) spot->setVisible(true);
        return;
    }
}

void LibCategory::listen(bool on) {
    // Returning on an unchanged state keeps handlers from being added or removed twice, so
    // dispose() may call this after choose() already has.
    if (on == m_listening) return;
    m_listening = on;
    for (const auto& button : {m_prevBtn, m_rowBtns[0], m_rowBtns[1], m_rowBtns[2], m_rowBtns[3]}) {
        if (on) button->addEventListener(rt::MouseEvent::CLICK, this, &LibCategory::onClick);
        else button->removeEventListener(rt::MouseEvent::CLICK, this, &LibCategory::onClick);
    }
    // Only the switching off is handled here; the constructor attaches this handler itself.
    if (!on && m_row2) m_row2->removeEventListener(RowCate2::EVENT_CHANGE, this, &LibCategory::onRow2Change);
}

void LibCategory::onRow2Change() { placeRows(); }

void LibCategory::onClick(rt::MouseEvent& event) {
    // The end of a drag also arrives as a click, so the scroller is asked first.
    if (!m_listening || (m_scroller && !SettingTouchScroll::isTap(*m_scroller))) return;
    const auto* pressed = event.currentTarget();
    if (pressed == m_prevBtn.get()) {
        korvane7::CustomEvent report(LibraryView::LIB_CUSTOM_EVENT, korvane7::CustomEventData(LibraryView::EVENT_GO_PREV));
        dispatchEvent(report);
    } else if (pressed == m_rowBtns[0].get()) {
        choose(LibraryView::NAME_CATE_1, LibraryView::EVENT_SELECT_CATE, LibraryView::CATE_1);
    } else if (pressed == m_rowBtns[1].get()) {
        // Row 2 reports nothing from here and the page goes on listening, so a further tap can
        // change its mode again.
        ZelCtrl::gi().lastSelectCategory = LibraryView::NAME_CATE_2;
        m_row2->changeMode();
    } else if (pressed == m_rowBtns[2].get()) {
        choose(LibraryView::NAME_CATE_3, LibraryView::EVENT_SELECT_SUB_CATE, LibraryView::CATE_3);
    } else if (pressed == m_rowBtns[3].get()) {
        choose(LibraryView::NAME_CATE_4, LibraryView::EVENT_SELECT_SUB_CATE, LibraryView::CATE_4);
    }
}

void LibCategory::choose(const QString& name, const QString& event, const QString& code) {
    ZelCtrl::gi().lastSelectCategory = name;
    // Listening ends before the report goes out, so a quick second tap cannot choose another
    // category while the first choice is being answered.
    listen(false);
    korvane7::CustomEvent report(LibraryView::LIB_CUSTOM_EVENT, korvane7::CustomEventData(event, code));
    dispatchEvent(report);
}

void LibCategory::dispose() {
    if (isDisposed()) return;
    listen(false);
    if (m_row2) m_row2->dispose();
    m_scroller.reset();
    SymbolView::dispose();
}

} // namespace zel
