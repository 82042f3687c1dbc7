/*
 * Keeps a run-wide table that turns popup codes into the texts shown to the member, together with
 * the constants used as its keys. The one instance is reached through gi(); rows go in through
 * setRow and come out through getMsg, which searches from the front. Filling has to come before
 * the first lookup, because a code whose row has not arrived yet yields an empty text and no
 * error. The constants exist independently of the table, so having a constant does not mean that a
 * row for it was loaded.
 */
#pragma once

#include <QString>
#include <QStringList>

namespace zel {

// The popup texts the service writes (code table "C23"), looked up by popup code. The application
// holds only the codes; every shown message comes from this table. Filled once at start-up and kept
// for the whole run; entries are only appended.
class PopupMsg {
    // Key to the constructor. It is private and only declared here, with its body beside gi(), so
    // code that merely includes this header cannot create a Token and therefore cannot build a
    // second table.
    struct Token;

public:
    // Public in name only, since it needs a Token. Copying is deleted below for the same reason: a
    // copy would be a separate table that later setRow calls on gi() do not reach, so callers must
    // hold the result of gi() by reference.
    explicit PopupMsg(const Token&);
    PopupMsg(const PopupMsg&) = delete;
    PopupMsg& operator=(const PopupMsg&) = delete;

    // The instance is a local static, created on the first call and then kept until the program
    // ends. The language makes that creation thread-safe, but the lists have no lock, so setRow
    // must not run while another thread is in getMsg.
    static PopupMsg& gi();
    // Empties the table (tests start from a fresh run).
    static void resetForTests();

    // Appends one code and its message.
    void setRow(const QString& code, const QString& message);
    // The message of the first entry with exactly this code; empty when there is none. The table
    // is filled from the reply's last row to its first, so a code listed twice takes its later row.
    QString getMsg(const QString& code) const;

    // Popup codes: the keys of the service's table, spelled as the service spells them.
    static inline const QString PLZ_UPDATE = QStringLiteral("PLZ_UPDATE");
    // A constant is only the key. Pass it through getMsg to get the text; shown directly, it would
    // put the bare code on the screen.
    static inline const QString IMPOSSIBLE_L_STUDY = QStringLiteral("IMPOSSIBLE_L_STUDY");
    // A row of its own, not a variant of the code above: the whole text is compared, so neither
    // code finds the other's message.
    static inline const QString IMPOSSIBLE_L_STUDY2 = QStringLiteral("IMPOSSIBLE_L_STUDY2");
    static inline const QString PLZ_GO_LESSON = QStringLiteral("PLZ_GO_LESSON");
    static inline const QString LESSON_WAIT_NOW = QStringLiteral("LESSON_WAIT_NOW");
    static inline const QString LSTUDY_NOTICE = QStringLiteral("LSTUDY_NOTICE");
    static inline const QString LIMIT_MENU = QStringLiteral("LIMIT_MENU");
    static inline const QString PLZ_JOIN_GUEST = QStringLiteral("PLZ_JOIN_GUEST");
    static inline const QString STOP_BLOCK_WRITE = QStringLiteral("STOP_BLOCK_WRITE");
    static inline const QString PLZ_WAIT_UPDATE = QStringLiteral("PLZ_WAIT_UPDATE");
    static inline const QString PLZ_HP_CONTINUE = QStringLiteral("PLZ_HP_CONTINUE");
    // Selects the text only. PopupData has a number with the same name, which is an after-code and
    // is not looked up here.
    static inline const QString LOG_OVERLAP = QStringLiteral("LOG_OVERLAP");
    static inline const QString BUG_NULL = QStringLiteral("BUG_NULL");
    static inline const QString BUG_SEND_OK = QStringLiteral("BUG_SEND_OK");
    static inline const QString BAD_WORD = QStringLiteral("BAD_WORD");
    static inline const QString ASK_MASTER = QStringLiteral("ASK_MASTER");
    static inline const QString PLZ_INPUT_MEMO = QStringLiteral("PLZ_INPUT_MEMO");
    static inline const QString GET_COIN_B = QStringLiteral("GET_COIN_B");
    static inline const QString PUSH_KNOW = QStringLiteral("PUSH_KNOW");
    static inline const QString PLZ_INPUT_ID = QStringLiteral("PLZ_INPUT_ID");
    static inline const QString PLZ_INPUT_PW = QStringLiteral("PLZ_INPUT_PW");
    // The spelling is part of the key. Changing the text here without changing the table's row
    // makes getMsg return an empty message.
    static inline const QString PLZ_INPUT_MOBLIE = QStringLiteral("PLZ_INPUT_MOBLIE");
    static inline const QString PLZ_INPUT_EMAIL = QStringLiteral("PLZ_INPUT_EMAIL");
    static inline const QString PLZ_INPUT_EMAIL2 = QStringLiteral("PLZ_INPUT_EMAIL2");
    static inline const QString PLZ_INPUT_NUMBER = QStringLiteral("PLZ_INPUT_NUMBER");
    static inline const QString PLZ_INPUT_RCMD = QStringLiteral("PLZ_INPUT_RCMD");
    static inline const QString PLZ_CERT_SMS = QStringLiteral("PLZ_CERT_SMS");
    static inline const QString OVER_CERT_SMS = QStringLiteral("OVER_CERT_SMS");
    static inline const QString INCORRECT_SMS_CERT = QStringLiteral("INCORRECT_SMS_CERT");
    static inline const QString PLZ_AGREEMENT = QStringLiteral("PLZ_AGREEMENT");
    static inline const QString PLZ_ID_RULE = QStringLiteral("PLZ_ID_RULE");
    static inline const QString PLZ_ID_RULE2 = QStringLiteral("PLZ_ID_RULE2");
    static inline const QString PLZ_PW_RULE = QStringLiteral("PLZ_PW_RULE");
    static inline const QString PW_NOT_SAME = QStringLiteral("PW_NOT_SAME");
    static inline const QString PLZ_ID_CHECK = QStringLiteral("PLZ_ID_CHECK");
    static inline const QString PLZ_INPUT_EMAIL_AND_SEND = QStringLiteral("PLZ_INPUT_EMAIL_AND_SEND");
    static inline const QString EMAIL_SEND_OK = QStringLiteral("EMAIL_SEND_OK");
    static inline const QString EMAIL_CERT_OK = QStringLiteral("EMAIL_CERT_OK");
    static inline const QString IS_PASS_RCMD = QStringLiteral("IS_PASS_RCMD");
    // The three LOGIN_FAIL_ codes have no common fallback; if one of them lacks a row, getMsg
    // returns an empty text and does not try another.
    static inline const QString LOGIN_FAIL_ID = QStringLiteral("LOGIN_FAIL_ID");
    static inline const QString LOGIN_FAIL_PW = QStringLiteral("LOGIN_FAIL_PW");
    static inline const QString LOGIN_FAIL_OUT = QStringLiteral("LOGIN_FAIL_OUT");
    static inline const QString USE_ID_OK = QStringLiteral("USE_ID_OK");
    static inline const QString USE_RECOMEND_OK = QStringLiteral("USE_RECOMEND_OK");
    static inline const QString ALREADY_USED_ID = QStringLiteral("ALREADY_USED_ID");
    static inline const QString NOT_FOUND_ID = QStringLiteral("NOT_FOUND_ID");
    static inline const QString PLZ_INPUT_MYPAGE = QStringLiteral("PLZ_INPUT_MYPAGE");
    static inline const QString RESET_MSG = QStringLiteral("RESET_MSG");
    static inline const QString RESET_OK = QStringLiteral("RESET_OK");
    static inline const QString EMPTY_L_STUDY = QStringLiteral("EMPTY_L_STUDY");
    static inline const QString REPORT_OK = QStringLiteral("REPORT_OK");
    static inline const QString REPORT_ALREADY = QStringLiteral("REPORT_ALREADY");
    static inline const QString LIKE_AGAIN = QStringLiteral("LIKE_AGAIN");
    static inline const QString PLZ_INPUT_YOUR_ID = QStringLiteral("PLZ_INPUT_YOUR_ID");
    static inline const QString PLZ_WAIT_SMS_CERT = QStringLiteral("PLZ_WAIT_SMS_CERT");
    static inline const QString CERT_OK_NEXT = QStringLiteral("CERT_OK_NEXT");
    static inline const QString OVER_LEN_MOBILE = QStringLiteral("OVER_LEN_MOBILE");
    static inline const QString PLZ_BIRTH_RULE = QStringLiteral("PLZ_BIRTH_RULE");
    static inline const QString PLZ_BIRTH_NUM = QStringLiteral("PLZ_BIRTH_NUM");
    static inline const QString NICK_NO_TEXT = QStringLiteral("NICK_NO_TEXT");
    static inline const QString NICK_OVER_LEN = QStringLiteral("NICK_OVER_LEN");
    static inline const QString NICK_BLOCK_ADMIN = QStringLiteral("NICK_BLOCK_ADMIN");
    static inline const QString CHANGED_PW = QStringLiteral("CHANGED_PW");
    static inline const QString MEM_OUT = QStringLiteral("MEM_OUT");
    static inline const QString Q_COININFO = QStringLiteral("Q_COININFO");
    static inline const QString SHOP_BUY = QStringLiteral("SHOP_BUY");
    static inline const QString PLZ_MOBILE = QStringLiteral("PLZ_MOBILE");
    static inline const QString PLZ_MORE_COIN = QStringLiteral("PLZ_MORE_COIN");
    static inline const QString NOT_SAME_SEX = QStringLiteral("NOT_SAME_SEX");
    static inline const QString FAIL_EQUIP_ADMIN = QStringLiteral("FAIL_EQUIP_ADMIN");
    static inline const QString GUEST_START_STUDY = QStringLiteral("GUEST_START_STUDY");
    static inline const QString CHOICE_STUDY_TYPE = QStringLiteral("CHOICE_STUDY_TYPE");
    static inline const QString PLZ_GO_LESSON_GUEST = QStringLiteral("PLZ_GO_LESSON_GUEST");
    static inline const QString GUEST_LOGIN = QStringLiteral("GUEST_LOGIN");
    static inline const QString LIKE_ME = QStringLiteral("LIKE_ME");
    static inline const QString UPDATE_MYINFO = QStringLiteral("UPDATE_MYINFO");
    static inline const QString BITRH_OVER_LESS = QStringLiteral("BITRH_OVER_LESS");

    // Not a code: the message itself, shown without a lookup.
    static inline const QString NO_SELF_LIKE = QStringLiteral("자신의 글에는 좋아요를 할 수 없습니다.");

private:
    // Entry i here belongs to entry i of m_messages, so both lists must grow and be cleared
    // together, as setRow and resetForTests do. Duplicates are kept: after setRow("LIKE_ME",
    // "one") and setRow("LIKE_ME", "two") the lists hold two entries, indexOf gives 0 and getMsg
    // returns "one".
    QStringList m_codes;
    // Holds the texts in the order of m_codes. Sorting or removing entries in one list alone would
    // pair codes with the wrong messages, which getMsg cannot notice because it checks only the
    // index range.
    QStringList m_messages;
};

} // namespace zel
