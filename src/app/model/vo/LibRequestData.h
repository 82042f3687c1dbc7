#pragma once

#include <QString>

namespace zel {

// The body of ZelCMD::LIBRARY_LIST: what the library asks for and the code it applies to.
class LibRequestData {
public:
    static inline const QString REQUEST_SUB_CATE = QStringLiteral("2"); // a category: its first sub-category, then its books
    static inline const QString REQUEST_BOOK = QStringLiteral("3");     // the books of a sub-category
    static inline const QString REQUEST_LESSON = QStringLiteral("4");   // the lessons of a book
    static inline const QString SELECT_LESSON = QStringLiteral("5");    // start a lesson's short-term study

    LibRequestData() = default;
    explicit LibRequestData(QString type, QString code = {}) : type(std::move(type)), code(std::move(code)) {}

    QString type;
    QString code;
};

} // namespace zel
