#include "StandinFixture.h"

#include <QtTest>

using standintest::Fixture;
using standintest::Vars;

namespace {

const QString REPORTS = QStringLiteral("BoardCommList");

// A null isSelf leaves IsSelf out of the request altogether, while "0" is still sent as a value.
// The refusal test needs both forms.
QJsonObject listReply(Fixture& f, const QString& memIdx, const QString& isSelf) {
    Vars vars{{QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("CurPage"), QStringLiteral("1")},
              {QStringLiteral("PageSize"), QStringLiteral("40")}, {QStringLiteral("BoardConfigIdx"), QStringLiteral("4")},
              {QStringLiteral("dummy"), QStringLiteral("1")}};
    if (!isSelf.isNull())
        vars.insert(QStringLiteral("IsSelf"), isSelf);
    return f.ask(QStringLiteral("BoardCommList.aspx"), vars);
}

// Reads reply[BoardCommList][0][List]. Qt's JSON getters give an empty value for a missing step,
// so a refused reply and an empty list both end as an empty array; a caller that expects rows has
// to check the size.
QJsonArray ownReports(Fixture& f, const QString& memIdx) {
    return listReply(f, memIdx, QStringLiteral("1")).value(REPORTS).toArray().at(0).toObject().value(QStringLiteral("List")).toArray();
}

QString retCode(const QJsonObject& reply, const QString& key) {
    return Fixture::first(reply, key).value(QStringLiteral("RetCode")).toString();
}

} // namespace

// The card error reports as the stand-in keeps them (board 4): each member reads only their own,
// newest first, the report as sent, the service's answer as the title and the stored time.
class TestStandinCardReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aMemberReadsTheirOwnReportsNewestFirst() {
        Fixture f;
        QVERIFY2(f.opened, qPrintable(f.report));
        const QString memIdx = f.login();
        const QJsonArray rows = ownReports(f, memIdx);
        QVERIFY(rows.size() >= 2);
        bool answered = false;
        bool open = false;
        // Sorts after any stamp with a year below 9999, so the first row passes the comparison in
        // the loop.
        QString previous = QStringLiteral("9999");
        for (const QJsonValue& value : rows) {
            const QJsonObject row = value.toObject();
            QCOMPARE(row[QStringLiteral("MemIdx")].toString(), memIdx);
            const QString stamp = row[QStringLiteral("RegDt")].toString();
            QVERIFY2(QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid(), qPrintable(stamp));
            // The format checked above is zero-padded with the year first, so text order is time
            // order. The comparison is strict: two reports with the same second would fail.
            QVERIFY(stamp < previous);
            previous = stamp;
            // "word index|text"
            const QString content = row[QStringLiteral("Content")].toString();
            // For "12|text" section 0 is "12". Without a bar, section 0 is the whole string, so a
            // bare "12" would pass as a number; that is why the bar is checked as well.
            bool isNumber = false;
            content.section(QLatin1Char('|'), 0, 0).toInt(&isNumber);
            QVERIFY2(isNumber && content.contains(QLatin1Char('|')), qPrintable(content));
            (row[QStringLiteral("Title")].toString().isEmpty() ? open : answered) = true;
        }
        QVERIFY(answered && open);
    }

    // A new report (written by the app's save) heads the member's own list; nobody else sees it.
    void aNewReportIsTheWritersOnly() {
        Fixture f;
        QVERIFY(f.opened);
        const QString memIdx = f.login();
        // The text holds markup characters, Korean and a second bar, so the comparison below fails
        // if anything is escaped, re-encoded or cut at a bar.
        const QJsonObject saved = f.ask(QStringLiteral("BoardCommSave.aspx"),
                                        {{QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("SaveType"), QStringLiteral("I")},
                                         {QStringLiteral("BoardConfigIdx"), QStringLiteral("4")},
                                         {QStringLiteral("Content"), QStringLiteral("0|뜻이 <틀렸어요> & | 확인")}});
        QCOMPARE(retCode(saved, QStringLiteral("BoardCommSave")), QStringLiteral("1"));
        const QJsonObject newest = ownReports(f, memIdx).at(0).toObject();
        QCOMPARE(newest[QStringLiteral("Content")].toString(), QStringLiteral("0|뜻이 <틀렸어요> & | 확인"));
        QCOMPARE(newest[QStringLiteral("Title")].toString(), QString());
        // An exact stamp can be expected only because a Fixture made without a time starts the
        // service at a fixed one. Another default there changes this value.
        QCOMPARE(newest[QStringLiteral("RegDt")].toString(), QStringLiteral("2026-01-05 09:00:00"));

        const QString learner = f.login(QStringLiteral("learner"), QStringLiteral("learner1234"));
        for (const QJsonValue& row : ownReports(f, learner))
            QVERIFY(!row.toObject()[QStringLiteral("Content")].toString().contains(QStringLiteral("<틀렸어요>")));
    }

    // The board is no public list: without "IsSelf" "1", or without the member's session, it is refused.
    void othersReportsAreNeverListed_data() {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("isSelf");
        QTest::newRow("the whole board") << true << QStringLiteral("0");
        QTest::newRow("no IsSelf") << true << QString();
        QTest::newRow("no session") << false << QStringLiteral("1");
    }
    void othersReportsAreNeverListed() {
        QFETCH(bool, loggedIn);
        QFETCH(QString, isSelf);
        Fixture f;
        QVERIFY(f.opened);
        // Without a login the request still names an existing member, so the missing session is
        // the reason for the refusal and not an unknown index.
        const QString memIdx = loggedIn ? f.login() : QStringLiteral("1001");
        const QJsonObject reply = listReply(f, memIdx, isSelf);
        // A refused list has RetCode at the top level of the reply, whereas the save's RetCode is
        // read from inside its BoardCommSave entry by retCode.
        QCOMPARE(reply.value(QStringLiteral("RetCode")).toString(), QStringLiteral("0"));
        QVERIFY(reply.value(REPORTS).toArray().isEmpty());
    }
};

QTEST_MAIN(TestStandinCardReports)
#include "tst_StandinCardReports.moc"
