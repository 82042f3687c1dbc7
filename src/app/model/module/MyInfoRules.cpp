/*
 * Checks the member's data before it is sent, returning at the first rule that fails, so the order
 * of the tests decides which popup is given. Verification is the one state carried between calls:
 * storedVerification fills it from the stored number, and checkSave may withdraw it.
 */
#include "app/model/module/MyInfoRules.h"

#include "app/consts/PopupMsg.h"
#include "korvane7/data/BadWordsFilter.h"
#include "korvane7/data/StringTool.h"

namespace zel {

using Refusal = MyInfoRules::Refusal;

// Compares with ASCII bounds because QChar's own digit test also accepts the digits of other
// scripts. Empty text passes, so callers test for emptiness or length themselves.
bool MyInfoRules::isDigits(const QString& text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

MyInfoRules::Verification MyInfoRules::storedVerification(const QString& storedMobile) {
    Verification v;
    v.requestMobile = QString(storedMobile).remove(QLatin1Char('-'));
    // An empty stored number counts as verified, so a member without a phone can still save the
    // other fields.
    v.isMobileCert = v.requestMobile.isEmpty() || v.requestMobile.size() == MOBILE_LENGTH;
    return v;
}

QString MyInfoRules::phoneOf(const QString& a, const QString& b, const QString& c) {
    // Built from the hyphenated session form, whose hyphens are then stripped: 010-1234-5678
    // becomes 01012345678.
    return korvane7::StringTool::getOnlySpelling(keptPhoneOf(a, b, c));
}

std::optional<Refusal> MyInfoRules::checkNickname(const QString& nick) {
    if (nick.isEmpty()) return Refusal{RESET_NICK_FIELD, PopupMsg::NICK_NO_TEXT};
    // The limit is in bytes, not characters. A Korean syllable takes 3 bytes in UTF-8, so six (18)
    // fit and seven (21) are refused.
    if (korvane7::StringTool::getTextByteLength(nick) > NICK_MAX_BYTES) return Refusal{FOCUS_NICK_FIELD, PopupMsg::NICK_OVER_LEN};
    if (korvane7::BadWordsFilter::isBadWord(nick)) return Refusal{FOCUS_NICK_FIELD, PopupMsg::BAD_WORD};
    if (korvane7::BadWordsFilter::isAdminWord(nick)) return Refusal{FOCUS_NICK_FIELD, PopupMsg::NICK_BLOCK_ADMIN};
    return std::nullopt;
}

std::optional<Refusal> MyInfoRules::checkSave(const Form& form, Verification& verification, const QString& currentNick) {
    if (!verification.isMobileCert) return Refusal{QString(), PopupMsg::PLZ_CERT_SMS};
    if (!form.birth1.isEmpty() && !form.birth2.isEmpty() && !form.birth3.isEmpty()) {
        const QString birth = birthOf(form);
        if (!isDigits(birth)) return Refusal{QString(), PopupMsg::PLZ_BIRTH_NUM};
        // Month and day need their leading zero: 1990, 01, 05 joins to 8 digits, while 1990, 1, 5
        // gives only 6 and is refused.
        if (birth.size() != BIRTH_LENGTH) return Refusal{QString(), PopupMsg::PLZ_BIRTH_RULE};
    }
    // Typing a first number where none was stored also differs from the empty requestMobile, so it
    // needs a code too.
    if (form.mobile1 + form.mobile2 + form.mobile3 != verification.requestMobile) {
        // The change outlives this call: later saves stop at the first test, even with the old
        // number typed back, until the caller sets the flag again.
        verification.isMobileCert = false;
        return Refusal{QString(), PopupMsg::PLZ_CERT_SMS};
    }
    const QString parent = form.pMobile1 + form.pMobile2 + form.pMobile3;
    // The parent's number is optional and needs no code, only the right form.
    if (!parent.isEmpty()) {
        if (!isDigits(parent)) return Refusal{QString(), PopupMsg::PLZ_INPUT_NUMBER};
        if (parent.size() != MOBILE_LENGTH) return Refusal{QString(), PopupMsg::OVER_LEN_MOBILE};
    }
    if (form.nick != currentNick) return checkNickname(form.nick);
    return std::nullopt;
}

std::optional<Refusal> MyInfoRules::checkCodeRequest(const QString& m1, const QString& m2, const QString& m3) {
    const QString number = m1 + m2 + m3;
    if (number.isEmpty()) return Refusal{QString(), PopupMsg::PLZ_INPUT_MOBLIE};
    if (!isDigits(number)) return Refusal{QString(), PopupMsg::PLZ_INPUT_NUMBER};
    if (number.size() != MOBILE_LENGTH) return Refusal{QString(), PopupMsg::OVER_LEN_MOBILE};
    return std::nullopt;
}

std::optional<Refusal> MyInfoRules::checkPasswordChange(const QString& current, const QString& next, const QString& repeated) {
    // Only the presence of the current password is tested here, not whether it is right.
    if (current.isEmpty()) return Refusal{FOCUS_PW_FIELD, PopupMsg::PLZ_INPUT_PW};
    if (next.isEmpty()) return Refusal{FOCUS_PW_NEW_FIELD, PopupMsg::PLZ_INPUT_PW};
    if (repeated.isEmpty()) return Refusal{FOCUS_PW_NEW2_FIELD, PopupMsg::PLZ_INPUT_PW};
    if (next != repeated) return Refusal{RESET_PW_NEW_1_2, PopupMsg::PW_NOT_SAME};
    if (next.size() < PW_MIN_LENGTH) return Refusal{FOCUS_PW_NEW_FIELD, PopupMsg::PLZ_PW_RULE};
    return std::nullopt;
}

std::optional<Refusal> MyInfoRules::checkWithdrawal(bool isVaskMember, const QString& current) {
    if (isVaskMember) return Refusal{NAME, PopupMsg::ASK_MASTER};
    if (current.isEmpty()) return Refusal{QString(), PopupMsg::PLZ_INPUT_PW};
    return std::nullopt;
}

} // namespace zel
