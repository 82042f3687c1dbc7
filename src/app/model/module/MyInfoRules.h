#pragma once

#include <QString>
#include <optional>

namespace zel {

// The rules of the member's own data, with no view: what a save, a verification-code request, a
// password change and a withdrawal check before anything is sent, in their order. Each check gives
// the first refusal as a popup (the page's code and a PopupMsg code), or nothing when all pass.
// The phone my-info form uses it; the desktop profile form shares it.
class MyInfoRules {
public:
    MyInfoRules() = delete;

    // Popup codes of the my-info form ("" asks for nothing after closing).
    static inline const QString NAME = QStringLiteral("MyInfoMobile");
    static inline const QString RESET_NICK_FIELD = QStringLiteral("11");
    static inline const QString FOCUS_NICK_FIELD = QStringLiteral("12");
    static inline const QString FOCUS_PW_FIELD = QStringLiteral("13");
    static inline const QString FOCUS_PW_NEW_FIELD = QStringLiteral("14");
    static inline const QString FOCUS_PW_NEW2_FIELD = QStringLiteral("15");
    static inline const QString RESET_PW_FIELD = QStringLiteral("16");
    static inline const QString RESET_PW_NEW_1_2 = QStringLiteral("17");

    static constexpr int MOBILE_LENGTH = 11;
    static constexpr int BIRTH_LENGTH = 8;
    static constexpr int NICK_MAX_BYTES = 20;
    static constexpr int PW_MIN_LENGTH = 5;

    struct Refusal {
        QString code;    // the page's popup code
        QString message; // a PopupMsg code
        bool operator==(const Refusal&) const = default;
    };

    // The fields of the save, as typed.
    struct Form {
        QString name;
        QString nick;
        QString birth1, birth2, birth3;
        QString mobile1, mobile2, mobile3;
        QString pMobile1, pMobile2, pMobile3;
    };
    // The own number's verification: whether it counts as verified, and for which number (digits).
    struct Verification {
        bool isMobileCert = true;
        QString requestMobile;
    };

    // Only the digits 0-9.
    static bool isDigits(const QString& text);
    // Filling: verified unless the stored number (hyphens dropped) is neither empty nor 11 long.
    static Verification storedVerification(const QString& storedMobile);

    // A save of `form` over the member's current nickname. A typed own number other than the one
    // the verification is for drops the verification (in `verification`). Nickname rules are skipped
    // for an unchanged nickname.
    static std::optional<Refusal> checkSave(const Form& form, Verification& verification, const QString& currentNick);
    // The nickname alone (empty, over 20 bytes of UTF-8, bad or reserved words).
    static std::optional<Refusal> checkNickname(const QString& nick);
    // A verification-code request for the three parts of the own number.
    static std::optional<Refusal> checkCodeRequest(const QString& m1, const QString& m2, const QString& m3);
    // A password change: current, new and new repeated.
    static std::optional<Refusal> checkPasswordChange(const QString& current, const QString& next, const QString& repeated);
    // A withdrawal: an institution's member is sent to the institution first; the current password is needed.
    static std::optional<Refusal> checkWithdrawal(bool isVaskMember, const QString& current);

    // The birth date as sent: the three parts joined ("" when all are empty).
    static QString birthOf(const Form& form) { return form.birth1 + form.birth2 + form.birth3; }
    // A phone number as sent: the parts' digits only ("" when all are empty).
    static QString phoneOf(const QString& a, const QString& b, const QString& c);
    // A phone number as kept in the session: the parts joined with hyphens ("--" when all are empty).
    static QString keptPhoneOf(const QString& a, const QString& b, const QString& c) {
        return a + QLatin1Char('-') + b + QLatin1Char('-') + c;
    }
};

} // namespace zel
