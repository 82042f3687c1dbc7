/*
 * Pins down the checks on a member's own data: saving the form, asking for a phone code, changing
 * the password and withdrawing. A check returns an empty optional to let the action through, or a
 * Refusal with a code and a message for the first rule broken. The save rows start from goodForm()
 * and change at most one field, so a refusal can be traced to that field or to the verification
 * flag. checkSave may change the Verification it is given, so every case hands it a fresh one.
 */
#include "app/consts/PopupMsg.h"
#include "app/model/module/MyInfoRules.h"

#include <QtTest>

using namespace zel;
using Refusal = MyInfoRules::Refusal;

// Test data columns travel through Qt's meta-type system, and the "expected" columns below hold
// this type.
Q_DECLARE_METATYPE(std::optional<MyInfoRules::Refusal>)

namespace {

// A form that passes every rule: a verified own number, a full birth date, no parent number, the
// nickname unchanged.
MyInfoRules::Form goodForm() {
    // The three mobile parts join to the digits of MOBILE and the nick equals NICK. checkSave
    // compares the form with both, so a change here needs the same change there.
    MyInfoRules::Form form;
    form.name = QStringLiteral("김데모");
    form.nick = QStringLiteral("데모학생");
    form.birth1 = QStringLiteral("2012");
    form.birth2 = QStringLiteral("03");
    form.birth3 = QStringLiteral("05");
    form.mobile1 = QStringLiteral("010");
    form.mobile2 = QStringLiteral("1234");
    form.mobile3 = QStringLiteral("5678");
    return form;
}

// Passed to checkSave as the nickname the member already has; a form that still holds it skips the
// nickname rules.
const QString NICK = QStringLiteral("데모학생");
// The number the verification was given for, digits only, without hyphens.
const QString MOBILE = QStringLiteral("01012345678");

// Returns the optional, not a bare Refusal, because a row's value must have exactly the type of
// its column.
std::optional<Refusal> refused(const QString& code, const QString& message) { return Refusal{code, message}; }

} // namespace

// The rules of the member's own data, each in the order it is checked.
class tst_MyInfoRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aSaveStopsAtTheFirstRuleItBreaks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("verified");
        QTest::addColumn<std::optional<Refusal>>("expected");
        // An empty optional means that no rule was broken.
        const std::optional<Refusal> pass;
        QTest::newRow("all good") << "" << "" << true << pass;
        QTest::newRow("own number not verified") << "" << "" << false << refused("", PopupMsg::PLZ_CERT_SMS);
        // Not verified comes before a bad birth date.
        QTest::newRow("not verified and a bad birth") << "birth3" << "3a" << false << refused("", PopupMsg::PLZ_CERT_SMS);
        QTest::newRow("birth with a letter") << "birth3" << "3a" << true << refused("", PopupMsg::PLZ_BIRTH_NUM);
        // The month loses a digit, so the date is 2012, 3, 05: seven digits where a full one has
        // eight.
        QTest::newRow("birth too short") << "birth2" << "3" << true << refused("", PopupMsg::PLZ_BIRTH_RULE);
        // An empty part lets the save through, while a part that is only too short does not.
        QTest::newRow("a birth part empty") << "birth3" << "" << true << pass;
        // Refused although the flag says verified: the form now holds 01012345679, but the
        // verification was for 01012345678.
        QTest::newRow("own number edited") << "mobile3" << "5679" << true << refused("", PopupMsg::PLZ_CERT_SMS);
        QTest::newRow("parent number with a letter") << "pMobile2" << "12a4" << true << refused("", PopupMsg::PLZ_INPUT_NUMBER);
        QTest::newRow("parent number short") << "pMobile2" << "12" << true << refused("", PopupMsg::OVER_LEN_MOBILE);
        // An emptied nickname has its own code, 11; the other nickname refusals share 12.
        QTest::newRow("nickname emptied") << "nick" << "" << true << refused("11", PopupMsg::NICK_NO_TEXT);
        // The limit is not a plain character count: a seventh Korean syllable is refused, yet
        // twenty Latin letters pass.
        QTest::newRow("six Korean syllables") << "nick" << "가나다라마바" << true << pass;
        QTest::newRow("seven Korean syllables") << "nick" << "가나다라마바사" << true << refused("12", PopupMsg::NICK_OVER_LEN);
        QTest::newRow("twenty letters") << "nick" << "abcdefghijabcdefghij" << true << pass;
        QTest::newRow("twenty-one letters") << "nick" << "abcdefghijabcdefghijk" << true << refused("12", PopupMsg::NICK_OVER_LEN);
        // Three syllables are well within the length, so only the word itself can cause this
        // refusal.
        QTest::newRow("a reserved word") << "nick" << "관리자" << true << refused("12", PopupMsg::NICK_BLOCK_ADMIN);
    }
    void aSaveStopsAtTheFirstRuleItBreaks() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, verified);
        QFETCH(std::optional<Refusal>, expected);
        MyInfoRules::Form form = goodForm();
        // Maps the name in a row to the form member it overwrites. A row for another field needs
        // an entry here, since value() gives a null pointer for a name it does not hold.
        QHash<QString, QString*> fields{{"nick", &form.nick},         {"birth2", &form.birth2},
                                        {"birth3", &form.birth3},     {"mobile3", &form.mobile3},
                                        {"pMobile2", &form.pMobile2}};
        // An empty field name leaves the good form as it is.
        if (!field.isEmpty()) *fields.value(field) = value;
        // The other parent parts are filled in so that only the row's value spoils the number:
        // "12" makes 010, 12, 9999, which is nine digits.
        if (field.startsWith(QLatin1String("pMobile"))) {
            form.pMobile1 = QStringLiteral("010");
            if (field != QLatin1String("pMobile3")) form.pMobile3 = QStringLiteral("9999");
        }
        // Kept in a variable because checkSave can clear the flag, which is looked at after the
        // call.
        MyInfoRules::Verification verification{verified, MOBILE};
        QCOMPARE(MyInfoRules::checkSave(form, verification, NICK), expected);
        // Editing the verified number drops its verification.
        if (field == QLatin1String("mobile3")) QVERIFY(!verification.isMobileCert);
    }

    // The same word is refused with code 12 in the rows above; here it is also passed as the
    // member's present nickname, so it goes through.
    void anUnchangedNicknameSkipsItsRules() {
        MyInfoRules::Form form = goodForm();
        form.nick = QStringLiteral("관리자"); // reserved, but already the member's
        MyInfoRules::Verification verification{true, MOBILE};
        QCOMPARE(MyInfoRules::checkSave(form, verification, form.nick), std::optional<Refusal>());
    }

    void theStoredNumbersVerification_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("verified");
        QTest::addColumn<QString>("number");
        // No stored number counts as verified, which is what lets a member without a number save.
        QTest::newRow("none") << "" << true << "";
        QTest::newRow("eleven digits with hyphens") << "010-1234-5678" << true << "01012345678";
        // A number that is not eleven digits long is kept but does not count as verified.
        QTest::newRow("ten digits") << "0101234567" << false << "0101234567";
    }
    void theStoredNumbersVerification() {
        QFETCH(QString, stored);
        QFETCH(bool, verified);
        QFETCH(QString, number);
        const MyInfoRules::Verification v = MyInfoRules::storedVerification(stored);
        QCOMPARE(v.isMobileCert, verified);
        QCOMPARE(v.requestMobile, number);
    }

    // The empty stored number gives a verified state with an empty number, and the emptied form
    // joins to the same empty text, so the two agree and no code is asked for.
    void anEmptyOwnNumberSavesWithoutAnyCode() {
        MyInfoRules::Form form = goodForm();
        form.mobile1 = form.mobile2 = form.mobile3 = QString();
        MyInfoRules::Verification verification = MyInfoRules::storedVerification(QString());
        QCOMPARE(MyInfoRules::checkSave(form, verification, NICK), std::optional<Refusal>());
        QCOMPARE(MyInfoRules::phoneOf(form.mobile1, form.mobile2, form.mobile3), QString());
        // Unlike phoneOf, keptPhoneOf leaves the hyphens between the parts even when all three are
        // empty.
        QCOMPARE(MyInfoRules::keptPhoneOf(QString(), QString(), QString()), QStringLiteral("--"));
    }

    void aCodeRequestNeedsElevenDigits_data() {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<std::optional<Refusal>>("expected");
        QTest::newRow("empty") << QStringList{"", "", ""} << refused("", PopupMsg::PLZ_INPUT_MOBLIE);
        // Eleven characters in all, so the length is right and the letter alone is at fault.
        QTest::newRow("a letter") << QStringList{"010", "12a4", "5678"} << refused("", PopupMsg::PLZ_INPUT_NUMBER);
        QTest::newRow("ten digits") << QStringList{"010", "1234", "567"} << refused("", PopupMsg::OVER_LEN_MOBILE);
        QTest::newRow("eleven digits") << QStringList{"010", "1234", "5678"} << std::optional<Refusal>();
    }
    void aCodeRequestNeedsElevenDigits() {
        QFETCH(QStringList, parts);
        QFETCH(std::optional<Refusal>, expected);
        QCOMPARE(MyInfoRules::checkCodeRequest(parts[0], parts[1], parts[2]), expected);
    }

    // The fields are the current password, the new one and its repeat. Codes 13, 14 and 15 stand
    // for whichever of them is empty, in that order.
    void aPasswordChangesRules_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<std::optional<Refusal>>("expected");
        QTest::newRow("no current") << QStringList{"", "x", "x"} << refused("13", PopupMsg::PLZ_INPUT_PW);
        QTest::newRow("no new") << QStringList{"a", "", "x"} << refused("14", PopupMsg::PLZ_INPUT_PW);
        QTest::newRow("no repeat") << QStringList{"a", "x", ""} << refused("15", PopupMsg::PLZ_INPUT_PW);
        // Both texts are also too short at four characters, so code 17 shows that the comparison
        // runs before the length rule.
        QTest::newRow("different, before the length") << QStringList{"a", "abcd", "abce"} << refused("17", PopupMsg::PW_NOT_SAME);
        QTest::newRow("four characters") << QStringList{"a", "abcd", "abcd"} << refused("14", PopupMsg::PLZ_PW_RULE);
        // Five characters are the fewest accepted, one more than the row above.
        QTest::newRow("five characters") << QStringList{"a", "abcde", "abcde"} << std::optional<Refusal>();
    }
    void aPasswordChangesRules() {
        QFETCH(QStringList, fields);
        QFETCH(std::optional<Refusal>, expected);
        QCOMPARE(MyInfoRules::checkPasswordChange(fields[0], fields[1], fields[2]), expected);
    }

    void aWithdrawalAsksAnInstitutionsMemberFirst() {
        // The password is empty here too, so this answer shows that the institution question comes
        // before the password check.
        QCOMPARE(MyInfoRules::checkWithdrawal(true, QString()), refused("MyInfoMobile", PopupMsg::ASK_MASTER));
        QCOMPARE(MyInfoRules::checkWithdrawal(false, QString()), refused("", PopupMsg::PLZ_INPUT_PW));
        QCOMPARE(MyInfoRules::checkWithdrawal(false, QStringLiteral("pw")), std::optional<Refusal>());
    }
};

QTEST_APPLESS_MAIN(tst_MyInfoRules)
#include "tst_MyInfoRules.moc"
