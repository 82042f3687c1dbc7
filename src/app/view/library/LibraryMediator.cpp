/*
 * Creates the library screen and turns each notification into one call on it, so the screen itself
 * needs no knowledge of the notifications.
 */
#include "app/view/library/LibraryMediator.h"

#include "app/consts/ContentsType.h"
#include "app/control/ScreenTable.h"
#include "app/consts/BaseView.h"
#include "app/consts/LibraryView.h"
#include "app/view/library/Library.h"

namespace zel {

LibraryMediator::LibraryMediator() : AppMediator(NAME) {
    m_view = addSection(ScreenTable::makeViewAs<Library>(ContentsType::LIBRARY));
    // The handlers capture this plain reference; m_view shares ownership of the screen, which
    // keeps it valid for them.
    Library& view = *m_view;
    on(BaseView::PRESS_PREV, [&view] { view.prevReturnBack(); });
    on(BaseView::SET_DELTA, [&view](const NoteReader& body) { view.changeScroll(body.intOr(0)); });
    on(LibraryView::MAKE_CATEGORY, [&view] { view.makeCategory(); });
    // A body without rows gives an empty list.
    on(LibraryView::MAKE_BOOK, [&view](const NoteReader& body) { view.makeBook(body.recordOr<Library::Rows>({})); });
    on(LibraryView::MAKE_LESSON, [&view](const NoteReader& body) { view.makeLesson(body.recordOr<Library::Rows>({})); });
    on(LibraryView::POSSIBLE_L_STUDY, [&view] { view.possibleLstudy(); });
    on(LibraryView::DISPOSE, [&view] { view.dispose(); });
    on(LibraryView::DIRECT_NEW_TYPE, [&view] { view.makeNewType(); });
}

} // namespace zel
