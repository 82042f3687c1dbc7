/*
 * Lays out one category's books as a masked grid of tiles in a scroll pane. The constructor picks
 * the title frame, the layout and the mask from the code and builds the pane; setData() then fills
 * the pane with book tiles, followed by fillers where there are few books. m_bookList holds the
 * tiles of both kinds in display order, while m_books holds just the ones that answer clicks.
 * Wheel steps are passed on to the pane by scrollEH().
 */
#include "app/view/library/LibBookListDesktop.h"

#include "app/consts/LibraryView.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/library/CommingSoonBook.h"
#include "app/view/library/RowBook.h"
#include "app/view/library/TabList.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"

namespace zel {

namespace {

// Frame of the title picture. The three middle-school codes share frame 2, and a code not named
// here falls back to frame 1.
int titleFrame(const QString& code) {
    if (LibBookListDesktop::isMiddleSchool(code)) return 2;
    if (code == LibraryView::CATE_3) return 3;
    if (code == LibraryView::CATE_4) return 4;
    return 1;
}

// The two layouts: the middle-school codes leave room for their tabs.
struct Layout {
    // bgFrame is the frame of the background clip, x and y are the place of the first tile, and
    // spaceY is the distance from one line of tiles to the next.
    int bgFrame;
    double x, y, spaceY;
};
constexpr Layout MIDDLE_SCHOOL{2, 480, 268, 184};
constexpr Layout OTHER{1, 480, 218, 230};
constexpr double MIDDLE_SCHOOL_MASK_TOP = 248;
constexpr double MIDDLE_SCHOOL_MASK_HEIGHT = 635;
constexpr double TABS_X = 589;
constexpr double TABS_Y = 185;

} // namespace

bool LibBookListDesktop::isMiddleSchool(const QString& code) {
    return code == LibraryView::CATE_2_1 || code == LibraryView::CATE_2_2 || code == LibraryView::CATE_2_3;
}

LibBookListDesktop::LibBookListDesktop(const QString& code) : SymbolView(QStringLiteral("LibBookListDesktop")), m_code(code) {
    m_prevBtn = part("prevBtn");
    part<rt::MovieClip>("bookTitle")->gotoAndStop(titleFrame(code));
    const auto mask = part("maskMc");
    const bool tabs = isMiddleSchool(code);
    const Layout& layout = tabs ? MIDDLE_SCHOOL : OTHER;
    part<rt::MovieClip>("bg")->gotoAndStop(layout.bgFrame);
    m_initX = layout.x;
    m_initY = layout.y;
    m_spaceY = layout.spaceY;
    if (tabs) {
        // The tabs stand above the tiles, so the visible window is set to run from 248 to 248 +
        // 635 = 883. This comes before the pane is built, which is given the mask.
        mask->setY(MIDDLE_SCHOOL_MASK_TOP);
        mask->setHeight(MIDDLE_SCHOOL_MASK_HEIGHT);
        m_tabList = std::make_shared<TabList>(code);
        m_tabList->setPosition(TABS_X, TABS_Y);
        addChild(m_tabList);
    }

    ScrollPane::Numbers numbers;
    numbers.stepSize = LINE_HEIGHT / 3;
    numbers.wholePixels = true;
    numbers.barPlace = {BAR_X, BAR_Y};
    numbers.trackLength = BAR_TRACK;
    m_pane = std::make_shared<ScrollPane>(numbers, mask);
    m_pane->setName(QStringLiteral("bookPanel"));
    addChild(m_pane);

    m_prevBtn->addEventListener(rt::MouseEvent::CLICK, this, &LibBookListDesktop::onPrev);
    m_prevHeard = true;
}

LibBookListDesktop::~LibBookListDesktop() = default;

void LibBookListDesktop::setData(const LibraryListData::Rows& rows) {
    if (isDisposed() || rows.isEmpty()) return;
    double x = m_initX;
    double y = m_initY;
    // Puts a tile at the running position and moves that position on. With a start of 480 and a
    // step of 234 the columns are 480, 714 and 948; the next would be 1182, beyond LAST_COLUMN_X,
    // so x returns to 480 and y goes down by m_spaceY.
    const auto place = [&](const std::shared_ptr<Book>& tile) {
        tile->setPosition(x, y);
        m_pane->content()->addChild(tile);
        m_bookList.append(tile);
        x += COLUMN_SPACING;
        if (x > LAST_COLUMN_X) {
            x = m_initX;
            y += m_spaceY;
        }
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto tile = std::make_shared<RowBook>();
        tile->setData(rows.at(i), uint(i % Book::COLOURS) + 1);
        tile->addEventListener(rt::MouseEvent::CLICK, this, &LibBookListDesktop::onBook);
        m_books.append(tile);
        place(tile);
    }
    // Four books get two fillers; six or more get none, as the loop then starts at or past
    // FILL_TO. Fillers have no click handler and stay out of m_books.
    for (qsizetype i = rows.size(); i < FILL_TO; ++i) place(std::make_shared<CommingSoonBook>());
    m_pane->reset();
    // The count passed on is that of the tiles, fillers included, so it follows the placing loops.
    m_pane->setRows(int(m_bookList.size()));
}

void LibBookListDesktop::scrollEH(int delta) {
    if (!isDisposed()) m_pane->scrollEH(delta);
}

void LibBookListDesktop::onPrev() {
    // The handler goes before the report, so a second click sends nothing and dispose() has
    // nothing left to remove.
    m_prevBtn->removeEventListener(rt::MouseEvent::CLICK, this, &LibBookListDesktop::onPrev);
    m_prevHeard = false;
    korvane7::CustomEvent report(LibraryView::LIB_CUSTOM_EVENT, korvane7::CustomEventData(LibraryView::EVENT_GO_PREV));
    dispatchEvent(report);
}

void LibBookListDesktop::onBook(rt::MouseEvent& event) {
    std::shared_ptr<RowBook> chosen;
    for (const auto& book : m_books)
        if (book.get() == event.currentTarget()) chosen = book;
    // The library may replace this page while the book reports.
    const auto self = sharedAs<LibBookListDesktop>();
    if (chosen) chosen->choose();
}

void LibBookListDesktop::dispose() {
    if (isDisposed()) return;
    if (m_prevHeard) m_prevBtn->removeEventListener(rt::MouseEvent::CLICK, this, &LibBookListDesktop::onPrev);
    m_prevHeard = false;
    // Click handlers come off through m_books, but disposal goes through m_bookList, which also
    // contains the book tiles, so each tile is disposed once.
    for (const auto& book : m_books) book->removeEventListener(rt::MouseEvent::CLICK, this, &LibBookListDesktop::onBook);
    m_books.clear();
    for (const auto& tile : m_bookList) tile->dispose();
    m_bookList.clear();
    if (m_tabList) m_tabList->dispose();
    m_pane->dispose();
    SymbolView::dispose();
}

} // namespace zel
