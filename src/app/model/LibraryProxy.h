#pragma once

#include "app/model/vo/LibraryListData.h"
#include "mvc/Proxy.h"

#include <QString>
#include <functional>

namespace korvane7 {
class JsonReader;
}

namespace zel {

class ServiceRequest;

// The lesson library's four service pages: a category's first sub-category (followed at once by
// its books), a sub-category's books, a book's lessons with the member's figures, and a lesson's
// reset. Lists arrive at the screen as LibraryView::MAKE_BOOK / MAKE_LESSON with the reply rows.
//
// A request keeps the proxy alive: a reply after the screen went still removes its overlay (and a
// sub-category reply still asks for the books); the lists then find no one listening.
//
// The reset reply is read: RESET_OK only when the service reports "1", else the service's own
// message; after a reset the book's lessons are asked for again so the row shows the new figures.
class LibraryProxy : public mvc::Proxy {
public:
    static inline const QString NAME = QStringLiteral("LibraryProxy");
    // Shown when a reset reply says nothing usable (no message, or no reply at all).
    static inline const QString RESET_FAILED = QStringLiteral("레슨을 초기화하지 못했습니다.^잠시 후 다시 시도해 주세요.");

    LibraryProxy();

    void requestSubCategory(const QString& categoryCode);
    void requestBook(const QString& subCategoryCode);
    void requestLesson(const QString& bookCode);
    void resetLesson(const QString& lessonIdx);

    const LibraryListData& listData() const { return m_listData; }
    // The book whose lessons were asked for last ("" before the first).
    const QString& lessonBookCode() const { return m_lessonBookCode; }

private:
    using ReplyHandler = std::function<void(LibraryProxy&, const korvane7::JsonReader& reply)>;

    void send(ServiceRequest request, ReplyHandler handler);
    void onSubCategory(const korvane7::JsonReader& reply);
    void onBook(const korvane7::JsonReader& reply);
    void onLesson(const korvane7::JsonReader& reply);
    void onReset(const korvane7::JsonReader& reply);

    LibraryListData m_listData;
    QString m_lessonBookCode;
};

} // namespace zel
