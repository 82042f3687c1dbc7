/*
 * Fills a scroll pane with the lessons of a book and passes wheel steps on to it. The pane is made
 * in the constructor, so setData only adds rows to its content and then tells it how many there
 * are. A long-term start is not run here but reported upward as a lesson selection.
 */
#include "app/view/library/LibLessonDesktop.h"

#include "app/consts/LibraryView.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/PhonePanelFit.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/library/RowLessonDesktop.h"
#include "app/view/library/SelectNewType.h"
#include "runtime/display/TextField.h"

namespace zel {

// The symbol's name differs from NAME, which is what the library's back stack stores.
LibLessonDesktop::LibLessonDesktop() : LessonPage(QStringLiteral("LibLessonDesktop"), !ZelCtrl::gi().isVaskMember) {
    m_titleTf = part<rt::TextField>("titleTf");
    m_titleTf->setMouseEnabled(false);

    ScrollPane::Numbers numbers;
    numbers.stepSize = LINE_HEIGHT;
    numbers.barPlace = {BAR_X, BAR_Y};
    numbers.trackLength = BAR_TRACK;
    m_pane = std::make_shared<ScrollPane>(numbers, part("maskMc"));
    m_pane->setName(QStringLiteral("lessonPanel"));
    addChild(m_pane);
}

LibLessonDesktop::~LibLessonDesktop() = default;

void LibLessonDesktop::setData(const LibraryListData::Rows& rows) {
    if (isDisposed() || rows.isEmpty()) return;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto row = std::make_shared<RowLessonDesktop>();
        row->setData(rows.at(i));
        // The third row (i = 2) stands at 216 + 97 * 2 = 410.
        row->setPosition(ROW_X, ROW_Y + ROW_SPACING * double(i));
        takeRow(row);
        m_pane->content()->addChild(row);
    }
    m_pane->reset();
    // The parameter hides the base's rows() method, hence the qualified call; the count is of the
    // rows registered by takeRow.
    m_pane->setRows(int(LessonPage::rows().size()));
}

void LibLessonDesktop::setTitle(const QString& name) {
    if (!isDisposed()) m_titleTf->setText(name);
}

void LibLessonDesktop::scrollEH(int delta) {
    if (!isDisposed()) m_pane->scrollEH(delta);
}

// The library asks whether the lesson's long-term study is ready, then starts it.
void LibLessonDesktop::startLongStudy(const LessonRow& row) { report(LibraryView::EVENT_SELECT_LESSON, row.code()); }

void LibLessonDesktop::placeChooser(SelectNewType& chooser) { fitPhonePanel(chooser); }

void LibLessonDesktop::dispose() {
    if (isDisposed()) return;
    LessonPage::dispose();
    m_pane->dispose();
}

} // namespace zel
