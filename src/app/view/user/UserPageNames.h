/*
 * Gives the account screen's page names as plain strings, so that code can refer to a page without
 * including its class.
 */
#pragma once

#include <QString>

namespace zel {

// The page names of the account screen (each page's NAME).
struct UserPageNames {
    // These are separate literals, not links to the classes: if a page's NAME changes, its entry
    // here must change too, or comparisons with pageName() stop matching.
    static inline const QString LOGIN = QStringLiteral("UserLogin");
    static inline const QString JOIN_AGREEMENT = QStringLiteral("UserJoinAgreement");
    static inline const QString JOIN_WRITE_INFO = QStringLiteral("UserJoinWriteInfo");
    static inline const QString JOIN_FINISH = QStringLiteral("UserJoinFinish");
    static inline const QString FIND_FRONT = QStringLiteral("UserFindFront");
    static inline const QString SHOW_ID = QStringLiteral("ShowId");
    static inline const QString SEND_PW = QStringLiteral("SendPw");
    static inline const QString FIND_ID_EMAIL = QStringLiteral("FindIdEmail");
    static inline const QString FIND_PW_EMAIL = QStringLiteral("FindPwEmail");
    static inline const QString FIND_ID_MOBILE = QStringLiteral("FindIdMobile");
    static inline const QString FIND_PW_MOBILE = QStringLiteral("FindPwMobile");
};

} // namespace zel
