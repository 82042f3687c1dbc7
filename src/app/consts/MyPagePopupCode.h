#pragma once

#include <QString>

namespace zel {

// The popup codes of my page's stacked pages: the page's name followed by two digits. A popup
// carries the code of the page that asked for it; when the member presses OK the screen hands the
// code back to that page (or acts on it itself). The bare page names ask for the my-info form.
class MyPagePopupCode {
public:
    MyPagePopupCode() = delete;

    static inline const QString NICK_CHANGE = QStringLiteral("NickChange");
    static inline const QString NICK_RESET_FIELD = QStringLiteral("NickChange11");
    static inline const QString NICK_FOCUS_FIELD = QStringLiteral("NickChange12");

    static inline const QString PW_CHANGE = QStringLiteral("PwChange");
    static inline const QString PW_FOCUS_FIELD = QStringLiteral("PwChange11");
    static inline const QString PW_FOCUS_NEW_FIELD = QStringLiteral("PwChange12");
    static inline const QString PW_FOCUS_NEW2_FIELD = QStringLiteral("PwChange13");
    static inline const QString PW_RESET_FIELD = QStringLiteral("PwChange14");
    static inline const QString PW_RESET_NEW_1_2 = QStringLiteral("PwChange17");
    static inline const QString PW_FINISH_CHANGE = QStringLiteral("PwChange18");
    static inline const QString PW_FAIL_CHANGE = QStringLiteral("PwChange19");

    static inline const QString MEMBER_OUT = QStringLiteral("MemberOut");
    static inline const QString OUT_FOCUS_ID_FIELD = QStringLiteral("MemberOut11");
    static inline const QString OUT_FOCUS_PW_FIELD = QStringLiteral("MemberOut12");
    static inline const QString OUT_FINISH = QStringLiteral("MemberOut18");
    static inline const QString OUT_FAIL = QStringLiteral("MemberOut19");

    // The codes a password page answers when its popup closes.
    static bool isPwPageCode(const QString& code) {
        return code == PW_FOCUS_FIELD || code == PW_FOCUS_NEW_FIELD || code == PW_FOCUS_NEW2_FIELD ||
               code == PW_RESET_FIELD || code == PW_RESET_NEW_1_2 || code == PW_FINISH_CHANGE || code == PW_FAIL_CHANGE;
    }
    static bool isNickPageCode(const QString& code) { return code == NICK_RESET_FIELD || code == NICK_FOCUS_FIELD; }
    static bool isOutPageCode(const QString& code) {
        return code == OUT_FOCUS_ID_FIELD || code == OUT_FOCUS_PW_FIELD || code == OUT_FAIL;
    }
};

} // namespace zel
