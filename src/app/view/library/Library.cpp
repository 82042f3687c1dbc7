/*
 * Turns the events that bubble up from the pages into commands, and holds a lesson's index between
 * a question and its answer. Lists are only requested here: the rows come back through the
 * mediator to makeBook or makeLesson, which the forms implement. Both the long-term check and the
 * reset confirmation keep their lesson in keepLessonIdx, so a new question overwrites the one
 * before.
 */
#include "app/view/library/Library.h"

#include "app/consts/BaseView.h"
#include "app/consts/LibraryView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ZelCMD.h"
#include "app/model/NextStep.h"
#include "app/model/SystemProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/LibRequestData.h"
#include "app/view/common/CommonPopup.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

Library::Library() : ScreenView(VIEW_NAME, LibraryView::LIB_CUSTOM_EVENT) {
    route(LibraryView::EVENT_GO_PREV, [this] { prevReturnBack(); });
    route(LibraryView::EVENT_SELECT_CATE, [this](const Event& e) {
        // The form's hooks run before the request, while the category page still stands: the phone
        // form reads its open row from it.
        leavingCategories();
        listChosen(textOf(e));
        send(ZelCMD::LIBRARY_LIST, LibRequestData(LibRequestData::REQUEST_SUB_CATE, textOf(e)));
    });
    route(LibraryView::EVENT_SELECT_SUB_CATE, [this](const Event& e) {
        leavingCategories();
        // The desktop form builds its book page with this code, so it has to be stored before the
        // books arrive.
        listChosen(textOf(e));
        send(ZelCMD::LIBRARY_LIST, LibRequestData(LibRequestData::REQUEST_BOOK, textOf(e)));
    });
    route(LibraryView::EVENT_SELECT_BOOK, [](const Event& e) {
        send(ZelCMD::LIBRARY_LIST, LibRequestData(LibRequestData::REQUEST_LESSON, textOf(e)));
    });
    route(LibraryView::EVENT_SELECT_LESSON, [this](const Event& e) {
        // One event serves both starts: with isSL set the lesson waits for the check, otherwise it
        // starts at once.
        if (ZelCtrl::gi().isSL) checkLongStudy(textOf(e));
        else selectLesson(textOf(e));
    });
    // A book row sends this before EVENT_SELECT_BOOK, so the title is in place when the lessons
    // are requested.
    route(LibraryView::EVENT_SAVE_BOOK_NAME, [this](const Event& e) { bookName = textOf(e); });
    route(LibraryView::EVENT_RESET_LESSON, [this](const Event& e) { askReset(textOf(e)); });
}

Library::~Library() = default;

void Library::prevReturnBack() {
    if (isDisposed()) return;
    if (m_popup.isOpen()) m_popup.close();
    else goBack();
}

// The study start tears this screen down inside the call.
void Library::selectLesson(const QString& lessonIdx) {
    // possibleLstudy passes keepLessonIdx itself, so this may assign the field to itself, and
    // clearing it below also empties lessonIdx.
    keepLessonIdx = lessonIdx;
    send(ZelCMD::LIBRARY_LIST, LibRequestData(LibRequestData::SELECT_LESSON, keepLessonIdx));
    keepLessonIdx = QStringLiteral("");
}

// The long-term start of a lesson waits for the service's word that long-term cards are due.
void Library::checkLongStudy(const QString& lessonIdx) {
    send(BaseView::MAKE_LOADING);
    // The index stays kept until possibleLstudy uses it. The loading display is taken down here
    // only when there is no proxy to ask.
    keepLessonIdx = lessonIdx;
    if (auto system = mvc::Facade::instance().retrieveProxyAs<SystemProxy>(SystemProxy::NAME)) {
        system->requestCheckDeckL(NextStep::LIBRARY_REQUEST_LSTUDY, lessonIdx);
    } else {
        korvane7::Log::send(QStringLiteral("Library: no session proxy for the long-term check"));
        send(BaseView::REMOVE_LOADING);
    }
}

void Library::possibleLstudy() {
    if (isDisposed()) return;
    // Holds the screen alive through its own teardown, since selectLesson still writes
    // keepLessonIdx after the command returns.
    const auto self = sharedAs<Library>();
    selectLesson(keepLessonIdx);
}

// An institution's member asks the institution; anyone else is asked once more, over the page.
void Library::askReset(const QString& lessonIdx) {
    keepLessonIdx = lessonIdx;
    if (ZelCtrl::gi().isVaskMember) {
        send(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, PopupMsg::gi().getMsg(PopupMsg::ASK_MASTER)));
        return;
    }
    auto popup = std::make_shared<CommonPopup>(PopupMsg::gi().getMsg(PopupMsg::RESET_MSG), true);
    popup->setDestructive();
    popup->setName(QStringLiteral("resetPopup"));
    m_popup.show(popup, this, {{CommonPopup::EVENT_POPUP_OK, [this] { resetAnswered(); }}, {CommonPopup::EVENT_POPUP_CANCEL, {}}});
}

void Library::resetAnswered() {
    // The row clears first: the service's answer brings the list anew.
    resetConfirmed(keepLessonIdx);
    send(ZelCMD::LIBRARY_RESET_LESSON, keepLessonIdx);
}

void Library::dispose() {
    if (isDisposed()) return;
    m_popup.close();
    ScreenView::dispose();
}

std::shared_ptr<CommonPopup> Library::popup() const { return m_popup.viewAs<CommonPopup>(); }

} // namespace zel
