/*
 * Checks how the service lists the notices of board 1 and how the member data flags a recent one.
 * Both tests build their own Fixture, send requests through Fixture::ask and walk the nested JSON
 * reply with the helpers here. The second test logs in first, since it reads member data, then
 * ages the posts in the store to see the flag change.
 */
#include "StandinFixture.h"

#include <QtTest>

using standintest::Fixture;
using standintest::Vars;

namespace {

// A missing level yields an empty value instead of an error, so a reply of another shape becomes
// an empty array and fails the row count in the test.
QJsonArray listRows(const QJsonObject& reply) {
    return reply.value(QStringLiteral("BoardCommList")).toArray().at(0).toObject().value(QStringLiteral("List")).toArray();
}

QJsonArray noticePage(Fixture& f) {
    return listRows(f.ask(QStringLiteral("BoardCommList.aspx"),
                          {{QStringLiteral("CurPage"), QStringLiteral("1")}, {QStringLiteral("PageSize"), QStringLiteral("10")},
                           {QStringLiteral("BoardConfigIdx"), QStringLiteral("1")}, {QStringLiteral("dummy"), QStringLiteral("1")}}));
}

QString isNewNotice(Fixture& f, const QString& memIdx) {
    const QJsonArray info = f.ask(QStringLiteral("MemberInfo.aspx"), {{QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("InfoType"), QStringLiteral("1")}})
                                .value(QStringLiteral("MemberInfo")).toArray();
    return info.at(0)[QStringLiteral("MemberBasic")].toArray().at(0)[QStringLiteral("IsNewNotice")].toString();
}

} // namespace

// The service's notices as the stand-in serves them: board 1 for anyone, newest first, with the
// stored time whose first ten characters are the date, and the member data's new-notice flag.
class TestStandinNotices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noticesAreListedNewestFirstForAnyone() {
        Fixture f; // no login: the notice request carries no member
        QVERIFY2(f.opened, qPrintable(f.report));
        const QJsonArray rows = noticePage(f);
        QVERIFY(rows.size() >= 5);
        // Stamps of this fixed width sort as text in time order, and "9999" sorts after a stamp of
        // 2026, so the first row passes. Two equal stamps would fail.
        QString previous = QStringLiteral("9999");
        for (const QJsonValue& value : rows) {
            const QJsonObject row = value.toObject();
            const QString stamp = row[QStringLiteral("RegDt")].toString();
            QVERIFY2(QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid(), qPrintable(stamp));
            QVERIFY(stamp < previous);
            previous = stamp;
            QVERIFY(!row[QStringLiteral("Title")].toString().isEmpty());
            QVERIFY(!row[QStringLiteral("Content")].toString().isEmpty());
        }
        // The fixture's clock stands at 2026-01-05 09:00; the newest notice is hours old, the oldest weeks.
        QVERIFY(rows.first()[QStringLiteral("RegDt")].toString().startsWith(QStringLiteral("2026-01-05")));
        QCOMPARE(rows.first()[QStringLiteral("IsNew")].toString(), QStringLiteral("1"));
        QCOMPARE(rows.last()[QStringLiteral("IsNew")].toString(), QStringLiteral("0"));
    }

    void theMemberDataTellsOfANoticeOfTheLastDay() {
        Fixture f;
        QVERIFY(f.opened);
        const QString memIdx = f.login();
        QCOMPARE(isNewNotice(f, memIdx), QStringLiteral("1"));
        // Moves the whole board to about 35 days before the fixture's clock. The session stays the
        // same, so the flag must be worked out anew at the second request.
        QVERIFY(f.service.store().exec(QStringLiteral("UPDATE board_posts SET reg_dt = '2025-12-01 10:00:00' WHERE board_idx = 1")));
        QCOMPARE(isNewNotice(f, memIdx), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestStandinNotices)
#include "tst_StandinNotices.moc"
