/*
 * Keeps one library page on show and decides where back leads. Each make method puts a new page in
 * the host, fills it and records its name; goBack reads a name from that record and builds the
 * page that comes before it. The category code, the book rows and the base's bookName outlive the
 * pages, so a page can be rebuilt from them.
 */
#include "app/view/library/LibraryDesktop.h"

#include "app/consts/ZelCMD.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/library/LibBookListDesktop.h"
#include "app/view/library/LibCategoryDesktop.h"
#include "app/view/library/LibLessonDesktop.h"
#include "korvane7/system/Log.h"

namespace zel {

LibraryDesktop::LibraryDesktop() = default;
LibraryDesktop::~LibraryDesktop() = default;

// The cast gives null when another page, or none, is on show; callers use that as their test for
// the page type.
LibBookListDesktop* LibraryDesktop::shownBooks() const { return dynamic_cast<LibBookListDesktop*>(m_pages.current().get()); }
LibLessonDesktop* LibraryDesktop::shownLessons() const { return dynamic_cast<LibLessonDesktop*>(m_pages.current().get()); }

void LibraryDesktop::makeCategory() {
    if (isDisposed()) return;
    m_pages.show(std::make_shared<LibCategoryDesktop>(), popup().get());
    m_pages.resetTo(LibCategoryDesktop::NAME);
}

void LibraryDesktop::makeBook(const Rows& rows) {
    if (isDisposed()) return;
    // On the way back from the lessons goBack passes m_dataBook itself, so this is then a
    // self-assignment.
    m_dataBook = rows;
    const auto page = std::make_shared<LibBookListDesktop>(m_categoryCode);
    m_pages.show(page, popup().get());
    page->setData(rows);
    m_pages.push(LibBookListDesktop::NAME);
}

void LibraryDesktop::makeLesson(const Rows& rows) {
    if (isDisposed()) return;
    // The figures anew after a reset refill the lesson list in its place: no second step back.
    const bool refill = shownLessons() != nullptr;
    const auto page = std::make_shared<LibLessonDesktop>();
    // This changes the current page, so refill has to be worked out before it.
    m_pages.show(page, popup().get());
    page->setData(rows);
    page->setTitle(bookName);
    if (!refill) m_pages.push(LibLessonDesktop::NAME);
}

void LibraryDesktop::goBack() {
    // With no names left, back returns to the categories, or does nothing if they are already on
    // show.
    if (m_pages.names().isEmpty()) {
        if (m_pages.currentName() != LibCategoryDesktop::NAME) makeCategory();
        return;
    }
    const QString name = m_pages.back();
    korvane7::Log::send(QStringLiteral("prevName : ") + name);
    // The name tells which page is being left: the book list leads to the categories, the lesson
    // list to the books.
    if (name == LibBookListDesktop::NAME) makeCategory();
    else if (name == LibLessonDesktop::NAME) makeBook(m_dataBook);
    else send(ZelCMD::START_FRONT);
}

void LibraryDesktop::changeScroll(int delta) {
    if (isDisposed()) return;
    // On the category page both lookups give null and the wheel does nothing.
    if (LibLessonDesktop* lessons = shownLessons()) lessons->scrollEH(delta);
    else if (LibBookListDesktop* books = shownBooks()) books->scrollEH(delta);
}

void LibraryDesktop::listChosen(const QString& code) { m_categoryCode = code; }

void LibraryDesktop::resetConfirmed(const QString& lessonIdx) {
    if (LibLessonDesktop* lessons = shownLessons()) lessons->resetRow(lessonIdx);
}

void LibraryDesktop::dispose() {
    if (isDisposed()) return;
    m_pages.clear();
    m_dataBook.clear();
    Library::dispose();
}

} // namespace zel
