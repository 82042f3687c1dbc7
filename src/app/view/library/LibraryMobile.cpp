/*
 * Shows the phone's library pages one at a time and rebuilds the previous one on the way back.
 * Pages are made anew on each visit, so what must survive between them is held here: the book rows
 * and whether the second category row was open.
 */
#include "app/view/library/LibraryMobile.h"

#include "app/consts/ZelCMD.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/library/LibBookList.h"
#include "app/view/library/LibCategory.h"
#include "app/view/library/LibLesson.h"
#include "app/view/library/RowCate2.h"

namespace zel {

LibraryMobile::LibraryMobile() = default;
LibraryMobile::~LibraryMobile() = default;

void LibraryMobile::makeCategory() {
    if (isDisposed()) return;
    // A new category page starts from the open state saved when the last one was left.
    m_category = std::make_shared<LibCategory>(m_isOpenRowCate2);
    m_pages.show(m_category, popup().get());
    m_pages.resetTo(LibCategory::NAME);
}

void LibraryMobile::makeBook(const Rows& rows) {
    if (isDisposed()) return;
    m_dataBook = rows;
    const auto book = std::make_shared<LibBookList>();
    m_pages.show(book, popup().get());
    book->setData(rows);
    m_pages.push(LibBookList::NAME);
}

void LibraryMobile::makeLesson(const Rows& rows) {
    if (isDisposed()) return;
    const auto lesson = std::make_shared<LibLesson>();
    m_pages.show(lesson, popup().get());
    lesson->setData(rows);
    m_pages.push(LibLesson::NAME);
}

void LibraryMobile::goBack() {
    if (m_pages.names().isEmpty()) {
        if (m_pages.currentName() != LibCategory::NAME) makeCategory();
        return;
    }
    const QString name = m_pages.back();
    // The name stands for the page being left, so the lesson list leads to the books, rebuilt from
    // the kept rows.
    if (name == LibBookList::NAME || name == LibCategory::NAME) makeCategory();
    else if (name == LibLesson::NAME) makeBook(m_dataBook);
    else send(ZelCMD::START_FRONT);
}

void LibraryMobile::leavingCategories() {
    // m_category stays set after another page takes over, so a non-null pointer does not mean the
    // categories are on show.
    if (m_category) m_isOpenRowCate2 = m_category->row2()->isOpen();
}

void LibraryMobile::dispose() {
    if (isDisposed()) return;
    if (m_category) m_category->dispose();
    m_category.reset();
    m_pages.clear();
    m_dataBook.clear();
    Library::dispose();
}

} // namespace zel
