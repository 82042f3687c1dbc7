#include "app/view/library/Library.h"

#include "app/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/LibraryView.h"
#include "app/model/NextStep.h"
#include "app/model/SystemProxy.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

Library::Library() {
    setName(VIEW_NAME);
    addEventListener(LibraryView::LIB_CUSTOM_EVENT, this, &Library::onCustomEvent);
}

void Library::send(const QString& name, std::any body) {
    ZelFacade::gi().sendNotification(name, std::move(body));
}

void Library::onCustomEvent(rt::Event& event) {
    const auto* custom = dynamic_cast<korvane7::CustomEvent*>(&event);
    const korvane7::CustomEventData* data = custom ? custom->eventData() : nullptr;
    if (!data || m_disposed) return;
    const QString& name = data->eventName;
    const QString code = data->dataAs<QString>() ? *data->dataAs<QString>() : QString();
    if (name == LibraryView::EVENT_GO_PREV) prevReturnBack();
    else if (name == LibraryView::EVENT_SELECT_CATE) selectCate(code);
    else if (name == LibraryView::EVENT_SELECT_SUB_CATE) selectSubCate(code);
    else if (name == LibraryView::EVENT_SELECT_BOOK) selectBook(code);
    else if (name == LibraryView::EVENT_SELECT_LESSON) {
        if (ZelCtrl::gi().isSL) checkLongStudy(code);
        else selectLesson(code);
    } else if (name == LibraryView::EVENT_SAVE_BOOK_NAME) bookName = code;
    else if (name == LibraryView::EVENT_RESET_LESSON) resetLesson(code);
}

// The long-term start of a lesson waits for the service's word that long-term cards are due.
void Library::checkLongStudy(const QString& lessonIdx) {
    send(BaseView::MAKE_LOADING);
    keepLessonIdx = lessonIdx;
    if (auto system = mvc::Facade::instance().retrieveProxyAs<SystemProxy>(SystemProxy::NAME)) {
        system->requestCheckDeckL(NextStep::LIBRARY_REQUEST_LSTUDY, lessonIdx);
    } else {
        korvane7::Log::send(QStringLiteral("Library: no session proxy for the long-term check"));
        send(BaseView::REMOVE_LOADING);
    }
}

void Library::possibleLstudy() {
    if (m_disposed) return;
    selectLesson(keepLessonIdx);
}

void Library::dispose() {
    if (m_disposed) return;
    m_disposed = true;
    removeEventListener(LibraryView::LIB_CUSTOM_EVENT, this, &Library::onCustomEvent);
    removeChildren();
    korvane7::Section::dispose();
}

} // namespace zel
