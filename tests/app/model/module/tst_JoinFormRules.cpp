/*
 * Feeds typed text to the sign-up form's static rules and compares the verdicts. For ids and
 * passwords a verdict carries a popup code and a field code, with an empty popup code meaning the
 * text passed; the recommender rule answers only yes or no. Several rows break two rules at once,
 * which pins down the order in which the rules are applied.
 */
#include "app/consts/PopupMsg.h"
#include "app/model/module/JoinFormRules.h"

#include <QtTest>

using namespace zel;

// The sign-up form's own checks: the id rule, the password rules in their order, the blank
// recommender.
class tst_JoinFormRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void id_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("popup");
        // Six and sixteen are both allowed; the five and seventeen rows sit just outside the
        // range.
        QTest::newRow("six") << "abc123" << QString();
        QTest::newRow("sixteen") << "abcdefgh12345678" << QString();
        QTest::newRow("five") << "abc12" << PopupMsg::PLZ_ID_RULE2;
        QTest::newRow("seventeen") << "abcdefgh123456789" << PopupMsg::PLZ_ID_RULE2;
        QTest::newRow("empty") << "" << PopupMsg::PLZ_ID_RULE2;
        // Three characters is also too short, yet the character rule is the one reported, so it is
        // checked before the length.
        QTest::newRow("upper case, whatever the length") << "Abc" << PopupMsg::PLZ_ID_RULE;
        QTest::newRow("a space") << "abc 123" << PopupMsg::PLZ_ID_RULE;
        // Eight characters is a valid length, so only the Korean letters can cause this refusal.
        QTest::newRow("Korean") << "학생abc123" << PopupMsg::PLZ_ID_RULE;
    }
    void id() {
        QFETCH(QString, id);
        QFETCH(QString, popup);
        const auto verdict = JoinFormRules::id(id);
        QCOMPARE(verdict.popupCode, popup);
        QCOMPARE(verdict.passed(), popup.isEmpty());
        // The field code is compared only after a refusal; nothing is required of it when the id
        // passes.
        if (!verdict.passed()) QCOMPARE(verdict.fieldCode, QStringLiteral("11"));
    }

    void passwords_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("popup");
        // Five characters is the shortest password accepted; the rows with four fail.
        QTest::newRow("same, five") << "abcde" << "abcde" << QString() << QString();
        // An empty second password is reported under 12, the code also used for a short first one,
        // and with the input message rather than the length message.
        QTest::newRow("only the second empty") << "abcde" << "" << "12" << PopupMsg::PLZ_INPUT_PW;
        QTest::newRow("both of four") << "abcd" << "abcd" << "12" << PopupMsg::PLZ_PW_RULE;
        // These two also differ, but the short second password is reported first, so lengths are
        // checked before equality.
        QTest::newRow("second of four") << "abcde" << "abcd" << "13" << PopupMsg::PLZ_PW_RULE;
        QTest::newRow("different") << "abcdef" << "abcdeg" << "14" << PopupMsg::PW_NOT_SAME;
        // Eighty Korean letters pass, so the id's limits must not be carried over to passwords.
        QTest::newRow("no upper length or character rule") << QString(80, QChar(u'가')) << QString(80, QChar(u'가')) << QString()
                                                           << QString();
    }
    void passwords() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, field);
        QFETCH(QString, popup);
        const auto verdict = JoinFormRules::passwords(first, second);
        QCOMPARE(verdict.popupCode, popup);
        QCOMPARE(verdict.fieldCode, field);
    }

    void blankRecommender_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("blank");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("spaces, commas and hyphens") << " , - ," << true;
        // Spaces and hyphens are ignored wherever they stand, but the letters left over make the
        // text count as a name.
        QTest::newRow("a name between them") << " de-mo " << false;
    }
    void blankRecommender() {
        QFETCH(QString, text);
        QFETCH(bool, blank);
        QCOMPARE(JoinFormRules::isBlankRecommender(text), blank);
    }
};

QTEST_MAIN(tst_JoinFormRules)
#include "tst_JoinFormRules.moc"
