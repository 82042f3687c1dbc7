/*
 * Requests codes by text message and spends them on the id and password searches, checking when a
 * code works and when it is turned down. The code is not taken from the reply but read from the
 * fixture's log, and the helpers turn a refusal into an empty string or "refused" so that tests
 * can compare plain text. Time passes only when a test advances the clock, and a new Fixture per
 * test starts the limits afresh.
 */
#include "StandinFixture.h"
#include "standin/SmsCodes.h"

#include <QtTest>

using standintest::Fixture;
using standintest::Vars;

namespace {

// The code the stand-in "sent" last, from its log.
QString lastCode(const Fixture& f) {
    // Goes from the newest line back, so that after several requests the latest code is the one
    // returned.
    for (auto it = f.log.crbegin(); it != f.log.crend(); ++it) {
        const qsizetype at = it->indexOf(QStringLiteral(": code "));
        // 7 is the length of ": code ", so a line ending in ": code 123456" gives "123456".
        if (at >= 0) return it->mid(at + 7).trimmed();
    }
    return {};
}

// The log is read only after a reply of "1". Otherwise a refused request would return the code of
// an earlier one and look like a success.
QString askCode(Fixture& f, const QString& phone, const QString& purpose) {
    const QJsonObject reply = f.ask(QStringLiteral("SmsAuthReq.aspx"), {{"Hp", phone}, {"HpType", purpose}}, QStringLiteral("POST"));
    return Fixture::first(reply, QStringLiteral("Table")).value(QStringLiteral("Code")).toString() == QLatin1String("1") ? lastCode(f)
                                                                                                                    : QString();
}

// "refused" keeps a refusal apart from a success that carries no id.
QString idByPhone(Fixture& f, const QString& phone, const QString& code) {
    const QJsonObject row = Fixture::first(f.ask(QStringLiteral("IdSearch.aspx"), {{"Hp", phone}, {"CertNo", code}}), QStringLiteral("IdSearch"));
    return row.value(QStringLiteral("RetCode")).toString() == QLatin1String("1") ? row.value(QStringLiteral("MemberId")).toString()
                                                                                 : QStringLiteral("refused");
}

} // namespace

// The codes sent by text message: one number, one purpose, once, within the countdown.
class TestStandinTextCodes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aCodeFindsTheIdOfItsNumberOnce() {
        Fixture f;
        // Purpose "2" gives a code for the id search, "3" one for the password search.
        const QString code = askCode(f, QStringLiteral("010-0000-1001"), QStringLiteral("2"));
        QCOMPARE(code.size(), 6);
        // The order of these four calls matters. The two failures come first and must leave the
        // code usable, then it succeeds once, and the same call repeated is refused.
        QCOMPARE(idByPhone(f, QStringLiteral("010-0000-1002"), code), QStringLiteral("refused")); // another phone
        QCOMPARE(idByPhone(f, QStringLiteral("01000001001"), QStringLiteral("000000")), QStringLiteral("refused"));
        QCOMPARE(idByPhone(f, QStringLiteral("010 0000 1001"), code), QStringLiteral("demo")); // digits compared
        QCOMPARE(idByPhone(f, QStringLiteral("010-0000-1001"), code), QStringLiteral("refused")); // used up
    }

    void aCodeLastsTheCountdownAndItsLastSecond_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("found");
        // The countdown runs for 180 seconds and its final second still counts: 181 is accepted,
        // 182 is not.
        QTest::newRow("at 00:00") << 180 << true;
        QTest::newRow("the last second") << 181 << true;
        QTest::newRow("after it") << 182 << false;
    }
    void aCodeLastsTheCountdownAndItsLastSecond() {
        QFETCH(int, seconds);
        QFETCH(bool, found);
        Fixture f;
        const QString code = askCode(f, QStringLiteral("010-0000-1001"), QStringLiteral("2"));
        // The clock takes milliseconds, so 181 becomes 181000.
        f.clock.clock().advance(seconds * 1000);
        QCOMPARE(idByPhone(f, QStringLiteral("010-0000-1001"), code) == QLatin1String("demo"), found);
    }

    void aPasswordCodeOpensOnlyThePasswordSearch() {
        Fixture f;
        const QString code = askCode(f, QStringLiteral("010-0000-1002"), QStringLiteral("3"));
        // Refused for its purpose, but not used up: the password search right after it accepts the
        // same code.
        QCOMPARE(idByPhone(f, QStringLiteral("010-0000-1002"), code), QStringLiteral("refused"));
        const QJsonObject row = Fixture::first(
            f.ask(QStringLiteral("PwSearch.aspx"), {{"MemberId", "learner"}, {"Hp", "010-0000-1002"}, {"CertNo", code}}),
            QStringLiteral("PwSearch"));
        QCOMPARE(row.value(QStringLiteral("RetCode")).toString(), QStringLiteral("1"));
        // The new password went out by text message and opens the account; the old one does not.
        QString password;
        // Later matches overwrite earlier ones, so the newest password remains. section() with
        // index 1 takes the text behind the marker.
        for (const QString& line : f.log)
            if (line.contains(QStringLiteral("temporary password "))) password = line.section(QStringLiteral("temporary password "), 1).trimmed();
        QVERIFY(!password.isEmpty());
        QCOMPARE(f.login(QStringLiteral("learner"), password), QStringLiteral("1002"));
        // Drops the session of the login above, so that the old password is tried without one.
        f.cookies.clear();
        QVERIFY(f.login(QStringLiteral("learner"), QStringLiteral("learner1234")).isEmpty());
    }

    // A few wrong tries use a code up, so guessing one of the 900,000 within its time is hopeless.
    void wrongTriesUseTheCodeUp_data() {
        // The right code is tried after the given number of wrong ones, so the rows sit on both
        // sides of the limit.
        QTest::addColumn<int>("wrong");
        QTest::addColumn<bool>("found");
        QTest::newRow("one wrong try") << 1 << true;
        QTest::newRow("the tries but one") << standin::SmsCodes::MAX_TRIES - 1 << true;
        QTest::newRow("all the tries") << standin::SmsCodes::MAX_TRIES << false;
    }
    void wrongTriesUseTheCodeUp() {
        QFETCH(int, wrong);
        QFETCH(bool, found);
        Fixture f;
        const QString code = askCode(f, QStringLiteral("010-0000-1001"), QStringLiteral("2"));
        // Gives a different code that is still a valid one, from 100000 to 999999: 123456 becomes
        // 123457, and 999999 wraps round to 100000.
        const QString other = QString::number((code.toInt() - 100000 + 1) % 900000 + 100000);
        for (int i = 0; i < wrong; ++i)
            QCOMPARE(idByPhone(f, QStringLiteral("010-0000-1001"), other), QStringLiteral("refused"));
        QCOMPARE(idByPhone(f, QStringLiteral("010-0000-1001"), code), found ? QStringLiteral("demo") : QStringLiteral("refused"));
    }

    // New codes are limited per number (however it is written) and per member who asks, for an hour.
    void codesAreLimitedPerNumberAndMember() {
        Fixture f;
        // Even rounds use the plain spelling with purpose 2, odd ones the dashed spelling with
        // purpose 3. All of them count against the same number.
        for (int i = 0; i < standin::SmsCodes::CODES_PER_NUMBER; ++i)
            QVERIFY(!askCode(f, i % 2 ? QStringLiteral("010-0000-1001") : QStringLiteral("01000001001"), QString::number(2 + i % 2)).isEmpty());
        // A third spelling is refused as well, since the limit goes by the digits.
        QVERIFY(askCode(f, QStringLiteral("010 0000 1001"), QStringLiteral("2")).isEmpty());
        QVERIFY(!askCode(f, QStringLiteral("010-0000-1002"), QStringLiteral("2")).isEmpty()); // another number
        // A member asks for numbers of its own: limited across them.
        f.login();
        int given = 0;
        // Asks once more than allowed, each time for a new number (010-1234-1000, then 1001 and so
        // on), so only the limit per member can refuse the last one.
        for (int n = 0; n < standin::SmsCodes::CODES_PER_MEMBER + 1; ++n)
            given += askCode(f, QStringLiteral("010-1234-%1").arg(1000 + n), QString()).isEmpty() ? 0 : 1;
        QCOMPARE(given, standin::SmsCodes::CODES_PER_MEMBER);
        // Moves exactly to the end of the period, where both limits must have lapsed: the next two
        // calls check the number and the member.
        f.clock.clock().advance(standin::SmsCodes::LIMIT_SECONDS * 1000);
        QVERIFY(!askCode(f, QStringLiteral("010-0000-1001"), QStringLiteral("2")).isEmpty());
        QVERIFY(!askCode(f, QStringLiteral("010-1234-5678"), QString()).isEmpty());
    }

    void badNumbersGetNoCode_data() {
        // The short number has 4 digits and the long one 16.
        QTest::addColumn<QString>("phone");
        QTest::newRow("empty") << QString();
        QTest::newRow("too short") << QStringLiteral("0101");
        QTest::newRow("too long") << QStringLiteral("0100000100100000");
    }
    void badNumbersGetNoCode() {
        QFETCH(QString, phone);
        Fixture f;
        QVERIFY(askCode(f, phone, QStringLiteral("2")).isEmpty());
    }
};

QTEST_MAIN(TestStandinTextCodes)
#include "tst_StandinTextCodes.moc"
