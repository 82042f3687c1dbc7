#include "app/model/LibraryProxy.h"

#include "app/consts/BaseView.h"
#include "app/consts/LibraryView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/UrlList.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/ServiceRequest.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

using korvane7::JsonReader;
using korvane7::Log;

LibraryProxy::LibraryProxy() : mvc::Proxy(NAME) {}

void LibraryProxy::send(ServiceRequest request, ReplyHandler handler) {
    const QString url = request.page();
    // Kept: a reply after the screen went still lowers its overlay (and a sub-category still asks for its books).
    request.dated().post().send(*this, ReplyOwner::Kept, [url, handler](LibraryProxy& self, const ServiceReply& reply) {
        if (reply.isAbsent()) Log::send(QStringLiteral("LibraryProxy: the reply is not JSON: ") + url);
        handler(self, reply);
    });
}

void LibraryProxy::requestSubCategory(const QString& categoryCode) {
    Log::func(QStringLiteral("LibraryProxy.requestSubCategory ") + categoryCode);
    sendNotification(BaseView::MAKE_LOADING);
    ServiceRequest request(UrlList::SUB_CATE_LIST);
    request.set(QStringLiteral("CategoryIdx"), categoryCode);
    send(request, &LibraryProxy::onSubCategory);
}

void LibraryProxy::requestBook(const QString& subCategoryCode) {
    Log::func(QStringLiteral("LibraryProxy.requestBook ") + subCategoryCode);
    sendNotification(BaseView::MAKE_LOADING);
    ServiceRequest request(UrlList::BOOK_LIST);
    request.set(QStringLiteral("SubCategoryIdx"), subCategoryCode);
    request.set(QStringLiteral("MemIdx"), QString::number(ZelCtrl::gi().memIdx));
    send(request, &LibraryProxy::onBook);
}

void LibraryProxy::requestLesson(const QString& bookCode) {
    Log::func(QStringLiteral("LibraryProxy.requestLesson ") + bookCode);
    m_lessonBookCode = bookCode;
    sendNotification(BaseView::MAKE_LOADING);
    ServiceRequest request(UrlList::LESSON_LIST);
    request.set(QStringLiteral("BookIdx"), bookCode);
    request.set(QStringLiteral("MemIdx"), QString::number(ZelCtrl::gi().memIdx));
    send(request, &LibraryProxy::onLesson);
}

void LibraryProxy::resetLesson(const QString& lessonIdx) {
    Log::func(QStringLiteral("LibraryProxy.resetLesson ") + lessonIdx);
    ServiceRequest request(UrlList::LESSON_RESET);
    request.set(QStringLiteral("LessonIdx"), lessonIdx);
    request.set(QStringLiteral("MemIdx"), QString::number(ZelCtrl::gi().memIdx));
    send(request, &LibraryProxy::onReset);
}

void LibraryProxy::onSubCategory(const JsonReader& reply) {
    sendNotification(BaseView::REMOVE_LOADING);
    const JsonReader first = reply[QStringLiteral("SubCategory")].at(0);
    if (first.isAbsent()) {
        // Nothing to show: the category page keeps its taps off; the back key still leads away.
        Log::send(QStringLiteral("LibraryProxy: the category has no sub-category"));
        return;
    }
    requestBook(first[QStringLiteral("SubCategoryIdx")].asText(QStringLiteral("")));
}

void LibraryProxy::onBook(const JsonReader& reply) {
    const JsonReader rows = reply[QStringLiteral("MemberBook")];
    m_listData.setNewBook();
    for (qsizetype i = 0; i < rows.size(); ++i) m_listData.addBookList(rows.at(i));
    sendNotification(BaseView::REMOVE_LOADING);
    sendNotification(LibraryView::MAKE_BOOK, m_listData.getBookList());
}

void LibraryProxy::onLesson(const JsonReader& reply) {
    const JsonReader rows = reply[QStringLiteral("MemberLesson")];
    m_listData.setNewLesson();
    for (qsizetype i = 0; i < rows.size(); ++i) m_listData.addLessonList(rows.at(i));
    sendNotification(BaseView::REMOVE_LOADING);
    sendNotification(LibraryView::MAKE_LESSON, m_listData.getLessonList());
}

void LibraryProxy::onReset(const JsonReader& reply) {
    const JsonReader result = reply[QStringLiteral("MemberLessonReset")].at(0);
    if (result[QStringLiteral("RetCode")].asText() != QStringLiteral("1")) {
        const QString message = result[QStringLiteral("RetMsg")].asText();
        Log::send(QStringLiteral("LibraryProxy: the reset was refused: ") + message);
        sendNotification(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, message.isEmpty() ? RESET_FAILED : message));
    } else {
        sendNotification(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, PopupMsg::gi().getMsg(PopupMsg::RESET_OK)));
    }
    // The figures come anew either way (a form that cleared the row at once gets it back after a
    // refusal), but only while the screen that asked still stands.
    if (!m_lessonBookCode.isEmpty() && facade().retrieveProxy(NAME).get() == this) requestLesson(m_lessonBookCode);
}

} // namespace zel
