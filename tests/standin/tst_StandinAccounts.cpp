/*
 * Calls the account recovery and sign-up pages in-process and checks reply codes, the member table
 * and the captured log. Each test builds its own Fixture, so a password changed or a member added
 * in one test is not seen by the next. A password mail takes two requests in order: PwSearch for
 * the id and address, then EmailAuth for the same address; the tests walk this path and then break
 * it by order, repetition, time and member state. The mailed password is read back from the log
 * and tried in a real login.
 */
#include "StandinFixture.h"

#include <QRegularExpression>
#include <QtTest>

using standintest::Fixture;
using standintest::Vars;

// The recovery and sign-up pages: who may learn an id, who gets a password mail, who may register.
class TestStandinAccounts : public QObject {
    Q_OBJECT

    static QJsonObject row(Fixture& f, const QString& page, const Vars& vars, const QString& key,
                           const QString& method = QStringLiteral("GET")) {
        // Takes the first object of the array under `key`. If the key is missing or the array is
        // empty, the result is an empty object, so `code` gives "" and matches neither "1" nor
        // "0".
        return Fixture::first(f.ask(page, vars, method), key);
    }
    static QString code(const QJsonObject& row) { return row.value(QStringLiteral("RetCode")).toString(); }
    // EmailAuth answers with plain UTF-8 text instead of JSON, so this goes through `raw` and
    // compares whole messages. Type "2" is the one that sends the password mail.
    static QString mailText(Fixture& f, const QString& email, const QString& type = QStringLiteral("2")) {
        return QString::fromUtf8(
            f.raw(QStringLiteral("/Api/EmailAuth.aspx"), {{QStringLiteral("Email"), email}, {QStringLiteral("Emailtype"), type}}).body);
    }
    // The temporary password of the latest password mail in the log, or "".
    static QString mailedPassword(const Fixture& f) {
        // Anchored at both ends, so a log line counts only if it has exactly this form. For
        // "outbox: password mail to member 1001: temporary password Ab12" the capture is "Ab12".
        static const QRegularExpression line(QStringLiteral("^outbox: password mail to member \\d+: temporary password (\\S+)$"));
        // Runs backwards so that the newest mail wins. The index is signed: with an empty log it
        // starts at -1 and the loop is skipped.
        for (qsizetype i = f.log.size() - 1; i >= 0; --i)
            if (const auto m = line.match(f.log.at(i)); m.hasMatch()) return m.captured(1);
        return {};
    }
    // Tries a login from a clean state. Dropping the cookies first makes the result depend on the
    // password and not on a session left by an earlier login; a successful login fills them again.
    // An empty MemIdx from `login` counts as refused.
    static QString loginCode(Fixture& f, const QString& id, const QString& password) {
        f.cookies.clear();
        return f.login(id, password).isEmpty() ? QStringLiteral("refused") : QStringLiteral("1");
    }

private Q_SLOTS:
    // Each row gives the request variables, the expected RetCode and the expected MemberId.
    // Refused rows expect an empty MemberId, so a refusal that still gives away an id fails.
    void idSearch_data() {
        QTest::addColumn<Vars>("vars");
        QTest::addColumn<QString>("retCode");
        QTest::addColumn<QString>("memberId");
        QTest::newRow("by e-mail") << Vars{{"Email", "demo@example.com"}} << "1" << "demo";
        QTest::newRow("e-mail in other case, with blanks") << Vars{{"Email", " Demo@Example.COM "}} << "1" << "demo";
        QTest::newRow("unknown address") << Vars{{"Email", "nobody@example.com"}} << "0" << "";
        QTest::newRow("no criteria") << Vars{} << "0" << "";
        QTest::newRow("empty e-mail") << Vars{{"Email", ""}} << "0" << "";
        // This is the address that memberRegist sends for every sign-up, so it cannot tell one
        // member from another and must not lead to an id.
        QTest::newRow("the sign-up placeholder domain") << Vars{{"Email", "join@zelvarin.invalid"}} << "0" << "";
        QTest::newRow("phone without a sent code") << Vars{{"Hp", "010-0000-1001"}, {"CertNo", "123456"}} << "0" << "";
        // The same address alone succeeds in the first row. Adding a phone number without a code
        // turns it into a refusal, so the phone must not be silently ignored.
        QTest::newRow("phone beside a right e-mail") << Vars{{"Email", "demo@example.com"}, {"Hp", "010-0000-1001"}} << "0" << "";
        // If the value were pasted into the SQL text, its OR part would be true for every member
        // and some id would come back.
        QTest::newRow("injection") << Vars{{"Email", "x@y' OR '1'='1"}} << "0" << "";
    }
    void idSearch() {
        QFETCH(Vars, vars);
        QFETCH(QString, retCode);
        QFETCH(QString, memberId);
        Fixture f;
        QVERIFY(f.opened);
        const QJsonObject r = row(f, QStringLiteral("IdSearch.aspx"), vars, QStringLiteral("IdSearch"));
        QCOMPARE(code(r), retCode);
        QCOMPARE(r.value(QStringLiteral("MemberId")).toString(), memberId);
        // The message must be present on success as well as on refusal; its wording is left open.
        QVERIFY(r.contains(QStringLiteral("RetMsg")));
    }

    void aWithdrawnMemberIsNotFound() {
        Fixture f;
        // Gives the withdrawn member a known address first, so the refusals below come from the
        // withdrawal and not from an address that fails to match.
        QVERIFY(f.service.store().exec(QStringLiteral("UPDATE members SET email = 'gone@example.com' WHERE idx = 1003")));
        QCOMPARE(code(row(f, QStringLiteral("IdSearch.aspx"), {{"Email", "gone@example.com"}}, QStringLiteral("IdSearch"))),
                 QStringLiteral("0"));
        QCOMPARE(code(row(f, QStringLiteral("PwSearch.aspx"), {{"MemberId", "gone"}, {"Email", "gone@example.com"}},
                          QStringLiteral("PwSearch"))),
                 QStringLiteral("0"));
    }

    // The mail follows a search of the same address, once; it sets a new password that logs in.
    void thePasswordMailFollowsItsSearchOnce() {
        Fixture f;
        // Without a search first, the page asks the user to repeat the password search, and no
        // mail reaches the log.
        QCOMPARE(mailText(f, QStringLiteral("demo@example.com")), QStringLiteral("비밀번호 찾기를 다시 해 주세요."));
        QVERIFY(mailedPassword(f).isEmpty());

        const QJsonObject found = row(f, QStringLiteral("PwSearch.aspx"), {{"MemberId", "demo"}, {"Email", "demo@example.com"}},
                                      QStringLiteral("PwSearch"));
        QCOMPARE(code(found), QStringLiteral("1"));
        QCOMPARE(found.value(QStringLiteral("MemberId")).toString(), QStringLiteral("demo"));
        QCOMPARE(found.value(QStringLiteral("ManageTypeCd")).toString(), QStringLiteral("0"));
        // A wrong Emailtype gets a different message and does not use up the search: the next
        // request still succeeds.
        QCOMPARE(mailText(f, QStringLiteral("demo@example.com"), QStringLiteral("1")), QStringLiteral("잘못된 요청입니다."));
        QCOMPARE(mailText(f, QStringLiteral("DEMO@example.com")), QStringLiteral("OK"));
        const QString temporary = mailedPassword(f);
        // Also catches a missing mail, since `mailedPassword` then gives "" with size 0.
        QCOMPARE(temporary.size(), 10);
        // The mail has used up the search, so a second one needs a new PwSearch.
        QCOMPARE(mailText(f, QStringLiteral("demo@example.com")), QStringLiteral("비밀번호 찾기를 다시 해 주세요."));

        // The old password must stop working as soon as the temporary one is set.
        QCOMPARE(loginCode(f, QStringLiteral("demo"), QStringLiteral("demo1234")), QStringLiteral("refused"));
        QCOMPARE(loginCode(f, QStringLiteral("demo"), temporary), QStringLiteral("1"));
        // The request lines keep the address masked.
        for (const QString& line : f.log)
            if (!line.startsWith(QLatin1String("outbox:"))) QVERIFY2(!line.contains(QLatin1String("example.com")), qPrintable(line));
    }

    void aLateMailIsRefused() {
        Fixture f;
        QCOMPARE(code(row(f, QStringLiteral("PwSearch.aspx"), {{"MemberId", "demo"}, {"Email", "demo@example.com"}},
                          QStringLiteral("PwSearch"))),
                 QStringLiteral("1"));
        // Moves the manual clock past the time a search stays valid, so the test does not have to
        // wait.
        f.clock.clock().advance(601 * 1000);
        QCOMPARE(mailText(f, QStringLiteral("demo@example.com")), QStringLiteral("비밀번호 찾기를 다시 해 주세요."));
        // A refused mail must leave the password alone; in the test above, a sent one replaced it.
        QCOMPARE(loginCode(f, QStringLiteral("demo"), QStringLiteral("demo1234")), QStringLiteral("1"));
    }

    // Every row here expects "0", so there is no column for the code.
    void pwSearchRefusals_data() {
        QTest::addColumn<Vars>("vars");
        QTest::newRow("id of another member") << Vars{{"MemberId", "learner"}, {"Email", "demo@example.com"}};
        QTest::newRow("no id") << Vars{{"Email", "demo@example.com"}};
        QTest::newRow("no e-mail") << Vars{{"MemberId", "demo"}};
        QTest::newRow("by phone without a sent code") << Vars{{"MemberId", "demo"}, {"Hp", "010-0000-1001"}, {"CertNo", "1"}};
    }
    void pwSearchRefusals() {
        QFETCH(Vars, vars);
        Fixture f;
        QCOMPARE(code(row(f, QStringLiteral("PwSearch.aspx"), vars, QStringLiteral("PwSearch"))), QStringLiteral("0"));
        // A refused search must not open the way to a mail either, even where the address itself
        // was right, as in the first two rows.
        QCOMPARE(mailText(f, QStringLiteral("demo@example.com")), QStringLiteral("비밀번호 찾기를 다시 해 주세요."));
    }

    // An institution resets its members' passwords: the search says so and allows no mail.
    void anInstitutionsMemberGetsNoMail() {
        Fixture f;
        QVERIFY(f.service.store().exec(QStringLiteral("UPDATE members SET manage_type = 1 WHERE idx = 1001")));
        const QJsonObject found = row(f, QStringLiteral("PwSearch.aspx"), {{"MemberId", "demo"}, {"Email", "demo@example.com"}},
                                      QStringLiteral("PwSearch"));
        // The search still succeeds; ManageTypeCd is what tells this case from an ordinary member,
        // who gets "0". So RetCode "1" alone does not mean that a mail will follow.
        QCOMPARE(code(found), QStringLiteral("1"));
        QCOMPARE(found.value(QStringLiteral("ManageTypeCd")).toString(), QStringLiteral("1"));
        QCOMPARE(mailText(f, QStringLiteral("demo@example.com")), QStringLiteral("비밀번호 찾기를 다시 해 주세요."));
    }

    // Rows sit on both sides of the limits: an id of 16 characters passes and 17 fails, a password
    // of 5 passes and 4 fails.
    void memberRegist_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("recommender");
        QTest::addColumn<QString>("retCode");
        // A recommender made up only of blanks, commas and hyphens counts as none given.
        QTest::newRow("registered") << "newbie01" << "abcde" << " , -" << "1";
        QTest::newRow("16 characters") << "abcdefghijklmnop" << "abcde" << "" << "1";
        // Hyphens in the recommender are dropped, so "de-mo" finds demo. In a new id a hyphen is
        // refused, see below.
        QTest::newRow("with a recommender") << "newbie02" << "abcde" << "de-mo" << "1";
        QTest::newRow("unknown recommender") << "newbie03" << "abcde" << "nobody" << "0";
        QTest::newRow("withdrawn recommender") << "newbie04" << "abcde" << "gone" << "0";
        QTest::newRow("taken id") << "learner" << "abcde" << "" << "0";
        QTest::newRow("5 characters") << "abcde" << "abcde" << "" << "0";
        QTest::newRow("17 characters") << "abcdefghijklmnopq" << "abcde" << "" << "0";
        QTest::newRow("upper case") << "Newbie05" << "abcde" << "" << "0";
        QTest::newRow("hyphen") << "new-bie06" << "abcde" << "" << "0";
        // Nine characters long, so the length is fine and the refusal comes from the letters.
        QTest::newRow("hangul") << "홍길동123456" << "abcde" << "" << "0";
        QTest::newRow("short password") << "newbie07" << "abcd" << "" << "0";
    }
    void memberRegist() {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(QString, recommender);
        QFETCH(QString, retCode);
        Fixture f;
        // Counting rows before and after catches a refused sign-up that still leaves a member
        // behind.
        const int before = f.service.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM members"))->value("n").toInt();
        // The reply of this page stands under "EmailCertify", not under the page's name.
        const QJsonObject r = row(f, QStringLiteral("MemberRegist.aspx"),
                                  {{"MemberId", id}, {"MemberPw", password}, {"Email", "join@zelvarin.invalid"}, {"RecommId", recommender}},
                                  QStringLiteral("EmailCertify"), QStringLiteral("POST"));
        QCOMPARE(code(r), retCode);
        QVERIFY(r.contains(QStringLiteral("RetMsg")));
        const int after = f.service.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM members"))->value("n").toInt();
        QCOMPARE(after - before, retCode == QStringLiteral("1") ? 1 : 0);
        if (retCode != QStringLiteral("1")) return;
        // The new member logs in with its password, which is stored only as a hash; the same id
        // cannot register twice.
        QCOMPARE(loginCode(f, id, password), QStringLiteral("1"));
        const auto stored = f.service.store().selectOne(QStringLiteral("SELECT pw_hash, nick FROM members WHERE login_id = ?"), {id});
        QVERIFY(!stored->value(QStringLiteral("pw_hash")).toByteArray().contains(password.toUtf8()));
        QCOMPARE(stored->value(QStringLiteral("nick")).toString(), id);
        // Uses a different password of valid length, so only the taken id can cause the refusal.
        // The login after it shows that the first password was not overwritten.
        QCOMPARE(code(row(f, QStringLiteral("MemberRegist.aspx"), {{"MemberId", id}, {"MemberPw", "other"}},
                          QStringLiteral("EmailCertify"), QStringLiteral("POST"))),
                 QStringLiteral("0"));
        QCOMPARE(loginCode(f, id, password), QStringLiteral("1"));
        for (const QString& line : f.log) QVERIFY2(!line.contains(QStringLiteral("MemberPw=") + password), qPrintable(line));
    }
};

// Runs on QCoreApplication, so the test needs no display. The moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestStandinAccounts)
#include "tst_StandinAccounts.moc"
