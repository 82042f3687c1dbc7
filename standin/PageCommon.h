#pragma once

#include "Store.h"

#include <QString>

// What the page handlers share: their reply texts, the index range and reading a stored column as text.
namespace standin::page {

inline const QString NOT_LOGGED_IN = QStringLiteral("로그인 정보가 올바르지 않습니다.");
inline const QString STORE_FAILED = QStringLiteral("잠시 후 다시 시도해 주세요.");
inline const QString BAD_REQUEST = QStringLiteral("잘못된 요청입니다.");
// Indexes are positive 32-bit numbers.
constexpr qint64 MAX_IDX = 2147483647;

inline QString text(const Store::Row& row, const char* column) {
    return row.value(QLatin1String(column)).toString();
}

} // namespace standin::page
