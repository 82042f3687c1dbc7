/*
 * Offers four category buttons and reports the one clicked. The table in category() ties each row
 * index to a name, an event and a code; the constructor uses the names to place the marker, and
 * onClick() uses the whole entry for the report. A choice ends listening for good, as nothing here
 * turns it on again after the constructor.
 */
#include "app/view/library/LibCategoryDesktop.h"

#include "app/consts/LibraryView.h"
#include "app/model/ZelCtrl.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {

struct Category {
    QString name;
    QString event;
    QString code;
};

// The table is built at the first call and lives until the program ends, so the returned reference
// outlasts any page. The row must be from 0 to ROWS - 1, as it is not checked. Row 1 opens the
// second category directly at its first sub-category, CATE_2_1.
const Category& category(int row) {
    static const Category table[LibCategoryDesktop::ROWS] = {
        {LibraryView::NAME_CATE_1, LibraryView::EVENT_SELECT_CATE, LibraryView::CATE_1},
        {LibraryView::NAME_CATE_2, LibraryView::EVENT_SELECT_SUB_CATE, LibraryView::CATE_2_1},
        {LibraryView::NAME_CATE_3, LibraryView::EVENT_SELECT_SUB_CATE, LibraryView::CATE_3},
        {LibraryView::NAME_CATE_4, LibraryView::EVENT_SELECT_SUB_CATE, LibraryView::CATE_4},
    };
    return table[row];
}

} // namespace

LibCategoryDesktop::LibCategoryDesktop() : SymbolView(QStringLiteral("LibCategoryDesktop")) {
    sectionName = NAME;
    part<rt::TextField>("titleTf")->setMouseEnabled(false);
    for (int i = 0; i < ROWS; ++i) {
        const QString n = QString::number(i + 1);
        m_rowBtns[i] = part(QStringLiteral("row") + n + QStringLiteral("Btn"));
        m_spots[i] = part(QStringLiteral("spot") + n);
        m_spots[i]->setVisible(false);
    }
    // One marker at most: the first category that is the most recent lesson's.
    const ZelCtrl& ctrl = ZelCtrl::gi();
    for (int i = 0; i < ROWS; ++i) {
        if (!ctrl.getStudyLibrary(1, category(i).name)) continue;
        m_spots[i]->setVisible(true);
        break;
    }
    listen(true);
}

LibCategoryDesktop::~LibCategoryDesktop() = default;

// Asking for the state already in force does nothing, so the handlers are attached once and
// dispose() can switch off after a choice has done so.
void LibCategoryDesktop::listen(bool on) {
    if (m_listening == on) return;
    m_listening = on;
    for (const auto& button : m_rowBtns) {
        if (on)
            button->addEventListener(rt::MouseEvent::CLICK, this, &LibCategoryDesktop::onClick);
        else
            button->removeEventListener(rt::MouseEvent::CLICK, this, &LibCategoryDesktop::onClick);
    }
}

void LibCategoryDesktop::onClick(rt::MouseEvent& event) {
    for (int i = 0; i < ROWS; ++i) {
        // The handler is shared by the buttons, so the pressed one is found by comparing pointers,
        // and its index selects the table entry.
        if (event.currentTarget() != m_rowBtns[i].get()) continue;
        const Category& chosen = category(i);
        ZelCtrl::gi().lastSelectCategory = chosen.name;
        // Both the stored category name and the end of listening come before the dispatch: whoever
        // answers the event finds the name set, and another click cannot report a second choice.
        listen(false);
        korvane7::CustomEvent report(LibraryView::LIB_CUSTOM_EVENT, korvane7::CustomEventData(chosen.event, chosen.code));
        dispatchEvent(report);
        return;
    }
}

void LibCategoryDesktop::dispose() {
    if (isDisposed()) return;
    listen(false);
    SymbolView::dispose();
}

} // namespace zel
