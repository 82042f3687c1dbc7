#include "app/view/library/LibraryMobile.h"

#include "app/ZelCtrl.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ZelCMD.h"
#include "app/model/vo/LibRequestData.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/library/LibBookList.h"
#include "app/view/library/LibCategory.h"
#include "app/view/library/LibLesson.h"
#include "app/view/library/RowCate2.h"

namespace zel {

LibraryMobile::LibraryMobile() = default;
LibraryMobile::~LibraryMobile() = default;

// The page shown goes first; the new one lies on top of the pages, under an open confirmation.
void LibraryMobile::show(const std::shared_ptr<korvane7::Section>& page) {
    if (m_current) m_current->dispose();
    m_current = page;
    if (m_popup && m_popup->parent() == this) addChildAt(page, getChildIndex(m_popup.get()));
    else addChild(page);
}

void LibraryMobile::makeCategory() {
    if (isDisposed()) return;
    m_category = std::make_shared<LibCategory>(m_isOpenRowCate2);
    show(m_category);
    m_prevSectionNameGrp = {LibCategory::NAME};
}

void LibraryMobile::makeBook(const Rows& rows) {
    if (isDisposed()) return;
    m_dataBook = rows;
    m_book = std::make_shared<LibBookList>();
    show(m_book);
    m_book->setData(rows);
    m_prevSectionNameGrp.prepend(LibBookList::NAME);
}

void LibraryMobile::makeLesson(const Rows& rows) {
    if (isDisposed()) return;
    m_lesson = std::make_shared<LibLesson>();
    show(m_lesson);
    m_lesson->setData(rows);
    m_prevSectionNameGrp.prepend(LibLesson::NAME);
}

void LibraryMobile::prevReturnBack() {
    if (isDisposed()) return;
    // Back with the confirmation open answers it "no".
    if (m_popup) {
        closePopup(false);
        return;
    }
    const QString currentName = m_current ? m_current->sectionName : QString();
    if (m_prevSectionNameGrp.isEmpty()) {
        if (currentName != LibCategory::NAME) makeCategory();
        return;
    }
    QString name = m_prevSectionNameGrp.takeFirst();
    if (name == currentName) name = m_prevSectionNameGrp.isEmpty() ? QString() : m_prevSectionNameGrp.takeFirst();
    if (name == LibBookList::NAME || name == LibCategory::NAME) makeCategory();
    else if (name == LibLesson::NAME) makeBook(m_dataBook);
    else send(ZelCMD::START_FRONT);
}

void LibraryMobile::rememberRow2() {
    if (m_category) m_isOpenRowCate2 = m_category->row2()->isOpen();
}

void LibraryMobile::selectCate(const QString& code) {
    rememberRow2();
    send(ZelCMD::LIBRARY_LIST, LibRequestData(LibRequestData::REQUEST_SUB_CATE, code));
}

void LibraryMobile::selectSubCate(const QString& code) {
    rememberRow2();
    send(ZelCMD::LIBRARY_LIST, LibRequestData(LibRequestData::REQUEST_BOOK, code));
}

void LibraryMobile::selectBook(const QString& code) {
    send(ZelCMD::LIBRARY_LIST, LibRequestData(LibRequestData::REQUEST_LESSON, code));
}

void LibraryMobile::selectLesson(const QString& lessonIdx) {
    // The study start tears this screen down inside the call.
    const auto self = sharedAs<LibraryMobile>();
    keepLessonIdx = lessonIdx;
    send(ZelCMD::LIBRARY_LIST, LibRequestData(LibRequestData::SELECT_LESSON, keepLessonIdx));
    keepLessonIdx = QStringLiteral("");
}

void LibraryMobile::resetLesson(const QString& lessonIdx) {
    keepLessonIdx = lessonIdx;
    if (ZelCtrl::gi().isVaskMember) {
        send(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, PopupMsg::gi().getMsg(PopupMsg::ASK_MASTER)));
        return;
    }
    if (m_popup) closePopup(false);
    m_popup = std::make_shared<CommonPopup>(PopupMsg::gi().getMsg(PopupMsg::RESET_MSG), true);
    m_popup->setDestructive();
    m_popup->setName(QStringLiteral("resetPopup"));
    m_popup->addEventListener(CommonPopup::EVENT_POPUP_OK, this, &LibraryMobile::onPopupOk);
    m_popup->addEventListener(CommonPopup::EVENT_POPUP_CANCEL, this, &LibraryMobile::onPopupCancel);
    addChild(m_popup);
}

void LibraryMobile::onPopupOk() { closePopup(true); }
void LibraryMobile::onPopupCancel() { closePopup(false); }

void LibraryMobile::closePopup(bool ok) {
    const std::shared_ptr<CommonPopup> popup = std::move(m_popup);
    if (!popup) return;
    popup->removeEventListener(CommonPopup::EVENT_POPUP_OK, this, &LibraryMobile::onPopupOk);
    popup->removeEventListener(CommonPopup::EVENT_POPUP_CANCEL, this, &LibraryMobile::onPopupCancel);
    popup->dispose();
    if (ok) send(ZelCMD::LIBRARY_RESET_LESSON, keepLessonIdx);
}

void LibraryMobile::dispose() {
    if (isDisposed()) return;
    if (m_popup) {
        m_popup->removeEventListener(CommonPopup::EVENT_POPUP_OK, this, &LibraryMobile::onPopupOk);
        m_popup->removeEventListener(CommonPopup::EVENT_POPUP_CANCEL, this, &LibraryMobile::onPopupCancel);
        m_popup->dispose();
        m_popup.reset();
    }
    for (const std::shared_ptr<korvane7::Section>& page :
         {m_current, std::shared_ptr<korvane7::Section>(m_category), std::shared_ptr<korvane7::Section>(m_book),
          std::shared_ptr<korvane7::Section>(m_lesson)})
        if (page) page->dispose();
    m_current.reset();
    m_category.reset();
    m_book.reset();
    m_lesson.reset();
    m_prevSectionNameGrp.clear();
    m_dataBook.clear();
    Library::dispose();
}

} // namespace zel
