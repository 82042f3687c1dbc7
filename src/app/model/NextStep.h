#pragma once

#include <QString>

namespace zel {

// What a SystemProxy request does once its reply has been handled. Each code is its own name,
// except NONE, which is the empty text and means "nothing follows".
class NextStep {
public:
    static inline const QString NEXT_WAVE = QStringLiteral("NEXT_WAVE");
    static inline const QString STAND_WAVE = QStringLiteral("STAND_WAVE");
    static inline const QString DATALOAD_FIN = QStringLiteral("DATALOAD_FIN");
    static inline const QString MYPAGE_MAIN = QStringLiteral("MYPAGE_MAIN");
    static inline const QString START_FRONT = QStringLiteral("START_FRONT");
    static inline const QString CHECK_L = QStringLiteral("CHECK_L");
    static inline const QString BUG_SEND_OK = QStringLiteral("BUG_SEND_OK");
    static inline const QString LIBRARY_REQUEST_LSTUDY = QStringLiteral("LIBRARY_REQUEST_LSTUDY");
    static inline const QString NONE = QString();
};

} // namespace zel
