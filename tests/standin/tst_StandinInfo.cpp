#include "StandinFixture.h"

#include <QtTest>

using standintest::Fixture;
using standintest::Vars;

namespace {

// A Thursday: this week's list counts Monday to today.
const QDateTime THURSDAY(QDate(2026, 1, 8), QTime(10, 0, 0));

// The reply nests one Table inside another: the outer array holds the parts, each with its own
// rows. Part 0 is today's figures and part 1 the list of days. A part that is missing comes back
// as an empty array.
QJsonArray tableOf(const QJsonObject& reply, int part) {
    return reply.value(QStringLiteral("Table")).toArray().at(part).toObject().value(QStringLiteral("Table")).toArray();
}

// type "1" asks for today and "2" for the week from Monday; focus "0" asks for the top list and
// "1" for the rows around memIdx. A refusal gives an empty array here, so the refusal test reads
// the reply itself.
QJsonArray rankingOf(Fixture& f, const QString& memIdx, const QString& type, const QString& focus) {
    return f.ask(QStringLiteral("Ranking.aspx"),
                 {{QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("RankingType"), type}, {QStringLiteral("Focus"), focus}})
        .value(QStringLiteral("Ranking"))
        .toArray();
}

// Only the amount and the points vary; the card counts are fixed at 3, 2 and 1, which is where the
// expected TodayShortCnt of "3" comes from. OR REPLACE lets a row that clashes with a stored
// unique key take its place instead of failing. QVERIFY in a helper returns from the helper only:
// the test is marked as failed, but its next lines still run.
void addDay(Fixture& f, int memIdx, const QString& day, int amount, int points) {
    QVERIFY(f.service.store().exec(
        QStringLiteral("INSERT OR REPLACE INTO member_days (member_idx, day, study_amt, point, short_cnt, long_cnt, master_cnt)"
                       " VALUES (?, ?, ?, ?, 3, 2, 1)"),
        {memIdx, day, amount, points}));
}

} // namespace

class TestStandinInfo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statisticsAreTheLastSevenDaysOldestFirst();
    void statisticsAreForTheSessionsMemberOrTheGuest_data();
    void statisticsAreForTheSessionsMemberOrTheGuest();
    void topListsRankByThePeriodsPoints_data();
    void topListsRankByThePeriodsPoints();
    void equalPointsShareARank();
    void theListAroundTheMemberHoldsThemAndTheirNeighbours();
    void rankingRefusals_data();
    void rankingRefusals();
};

void TestStandinInfo::statisticsAreTheLastSevenDaysOldestFirst() {
    Fixture f(THURSDAY);
    const QString learner = f.login(QStringLiteral("learner"), QStringLiteral("learner1234"));
    addDay(f, 1002, QStringLiteral("2026-01-08"), 150, 400);
    const QJsonObject reply = f.ask(QStringLiteral("MyLearnInfoV2.aspx"), {{QStringLiteral("MemIdx"), learner}});
    const QJsonObject today = tableOf(reply, 0).at(0).toObject();
    QCOMPARE(today.value(QStringLiteral("TodayStudyAmt")).toString(), QStringLiteral("150"));
    QCOMPARE(today.value(QStringLiteral("TodayShortCnt")).toString(), QStringLiteral("3"));
    const QJsonArray days = tableOf(reply, 1);
    QCOMPARE(days.size(), 7);
    // The window includes today: 8 January and the six days before it, so it starts on 2 January.
    QCOMPARE(days.first().toObject().value(QStringLiteral("LearnDt")).toString(), QStringLiteral("2026-01-02"));
    QCOMPARE(days.last().toObject().value(QStringLiteral("LearnDt")).toString(), QStringLiteral("2026-01-08"));
    QCOMPARE(days.last().toObject().value(QStringLiteral("StudyAmt")).toString(), QStringLiteral("150"));
    // The seed: the learner studied one, two, three, five and six days ago; not four days ago.
    QCOMPARE(days.at(5).toObject().value(QStringLiteral("StudyAmt")).toString(), QStringLiteral("220"));
    // Index i is 2 January plus i days: 5 is yesterday, and 2 is 4 January, the day without study.
    // Its StudyAmt must be present as a JSON null, since isNull is false for a missing key, while
    // the count of the same day is the text "0".
    QVERIFY(days.at(2).toObject().value(QStringLiteral("StudyAmt")).isNull());
    QCOMPARE(days.at(2).toObject().value(QStringLiteral("ShortCnt")).toString(), QStringLiteral("0"));
}

void TestStandinInfo::statisticsAreForTheSessionsMemberOrTheGuest_data() {
    QTest::addColumn<QString>("memIdx");
    QTest::addColumn<bool>("answered");
    QTest::newRow("own member") << QStringLiteral("1001") << true;
    QTest::newRow("guest") << QStringLiteral("3251") << true;
    QTest::newRow("another member") << QStringLiteral("1002") << false;
    // Begins with the index of the logged-in member, so it would be answered if only the leading
    // digits were read or the text were pasted into a query.
    QTest::newRow("not a number") << QStringLiteral("1001 OR 1=1") << false;
}

void TestStandinInfo::statisticsAreForTheSessionsMemberOrTheGuest() {
    QFETCH(QString, memIdx);
    QFETCH(bool, answered);
    Fixture f(THURSDAY);
    f.login();
    const QJsonObject reply = f.ask(QStringLiteral("MyLearnInfoV2.aspx"), {{QStringLiteral("MemIdx"), memIdx}});
    // An answered request has seven day rows even where nothing was studied, so the row count
    // alone tells it from a refused one.
    QCOMPARE(tableOf(reply, 1).size() == 7, answered);
}

void TestStandinInfo::topListsRankByThePeriodsPoints_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("from");
    QTest::newRow("today") << QStringLiteral("1") << QStringLiteral("2026-01-08");
    // Thursday 8 January goes back to Monday 5 January, so this period covers four days.
    QTest::newRow("this week from Monday") << QStringLiteral("2") << QStringLiteral("2026-01-05");
}

void TestStandinInfo::topListsRankByThePeriodsPoints() {
    QFETCH(QString, type);
    QFETCH(QString, from);
    Fixture f(THURSDAY);
    const QString demo = f.login();
    const QJsonArray rows = rankingOf(f, demo, type, QStringLiteral("0"));
    // The loop below proves nothing on an empty list, hence the lower bound; the upper one is the
    // longest list allowed.
    QVERIFY(rows.size() > 5);
    QVERIFY(rows.size() <= 30);
    // Every row's points are the member's points of the period, most first; no login id is shown.
    qint64 previous = std::numeric_limits<qint64>::max();
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        // The index is bound twice, once for the nick and once for the sum. Days are ISO text, so
        // >= and <= compare them in date order. SUM over no rows is NULL, which COALESCE turns
        // into 0.
        const auto sum = f.service.store().selectOne(
            QStringLiteral("SELECT COALESCE(SUM(point), 0) AS n, (SELECT nick FROM members WHERE idx = ?) AS nick FROM member_days"
                           " WHERE member_idx = ? AND day >= ? AND day <= '2026-01-08'"),
            {row.value(QStringLiteral("MemIdx")).toString(), row.value(QStringLiteral("MemIdx")).toString(), from});
        const qint64 points = row.value(QStringLiteral("Point")).toString().toLongLong();
        QCOMPARE(points, sum->value(QStringLiteral("n")).toLongLong());
        // Equal points may follow each other, so the order is not strict. A member without points
        // in the period has no place in a top list.
        QVERIFY(points > 0 && points <= previous);
        previous = points;
        // MemberID carries the nick, in spite of its name.
        QCOMPARE(row.value(QStringLiteral("MemberID")).toString(), sum->value(QStringLiteral("nick")).toString());
        QVERIFY(row.value(QStringLiteral("LevelNm")).toString().contains(QStringLiteral("LV")));
        QVERIFY(row.value(QStringLiteral("EmblemInfoIdx")).toString().startsWith(QStringLiteral("1:")));
    }
    QCOMPARE(rows.first().toObject().value(QStringLiteral("Ranking")).toString(), QStringLiteral("1"));
}

void TestStandinInfo::equalPointsShareARank() {
    Fixture f(THURSDAY);
    const QString demo = f.login();
    // Removes the seed's days, so the ranking consists of exactly the four rows added next.
    QVERIFY(f.service.store().exec(QStringLiteral("DELETE FROM member_days")));
    addDay(f, 1001, QStringLiteral("2026-01-08"), 50, 300);
    addDay(f, 1002, QStringLiteral("2026-01-08"), 50, 300);
    addDay(f, 3001, QStringLiteral("2026-01-08"), 90, 500);
    addDay(f, 3002, QStringLiteral("2026-01-08"), 10, 100);
    QStringList ranks;
    for (const QJsonValue& row : rankingOf(f, demo, QStringLiteral("1"), QStringLiteral("0")))
        ranks << row.toObject().value(QStringLiteral("MemIdx")).toString() + QLatin1Char('#') +
                     row.toObject().value(QStringLiteral("Ranking")).toString();
    // 500 points rank first, both members with 300 share rank 2, and 100 points rank 4 because
    // three members stand ahead; rank 3 is skipped. The tied members are expected with 1001 before
    // 1002.
    QCOMPARE(ranks, (QStringList{"3001#1", "1001#2", "1002#2", "3002#4"}));
}

void TestStandinInfo::theListAroundTheMemberHoldsThemAndTheirNeighbours() {
    Fixture f(THURSDAY);
    const QString demo = f.login();
    // The demo member has no points today, so stands last, after every member who studied.
    const QJsonArray around = rankingOf(f, demo, QStringLiteral("1"), QStringLiteral("1"));
    QCOMPARE(around.last().toObject().value(QStringLiteral("MemIdx")).toString(), demo);
    // A top list has no rows with 0 points, but the list around a member includes that member
    // regardless.
    QCOMPARE(around.last().toObject().value(QStringLiteral("Point")).toString(), QStringLiteral("0"));
    QCOMPARE(around.size(), 6); // five above, none below
    // With points it moves up among the others, with up to five neighbours on each side.
    addDay(f, 1001, QStringLiteral("2026-01-08"), 100, 700);
    const QJsonArray top = rankingOf(f, demo, QStringLiteral("1"), QStringLiteral("0"));
    qsizetype place = -1;
    for (qsizetype i = 0; i < top.size(); ++i)
        if (top.at(i).toObject().value(QStringLiteral("MemIdx")).toString() == demo) place = i;
    // Five neighbours on each side exist only if the member stands far enough from both ends of
    // the top list. A member that was not found leaves place at -1 and fails here, before place -
    // 5 is used as an index.
    QVERIFY(place >= 5 && place + 5 < top.size());
    const QJsonArray moved = rankingOf(f, demo, QStringLiteral("1"), QStringLiteral("1"));
    QCOMPARE(moved.size(), 11);
    // Five rows above, the member at index 5 and five below make the 11.
    QCOMPARE(moved.at(5).toObject().value(QStringLiteral("MemIdx")).toString(), demo);
    // With place 7, for example, the first row has to be the top list's row 2. Whole objects are
    // compared, so both lists must give the same rank, points and names for a member.
    QCOMPARE(moved.first().toObject(), top.at(place - 5).toObject());
    // The guest is not in the lists: around it is the top.
    QCOMPARE(rankingOf(f, QStringLiteral("3251"), QStringLiteral("1"), QStringLiteral("1")).first().toObject().value(QStringLiteral("Ranking")).toString(),
             QStringLiteral("1"));
}

// Each row spoils one thing in a request that member 1001 could otherwise make: the member, a
// missing or unknown RankingType, or the Focus.
void TestStandinInfo::rankingRefusals_data() {
    QTest::addColumn<Vars>("vars");
    QTest::newRow("another member") << Vars{{"MemIdx", "1002"}, {"RankingType", "1"}, {"Focus", "0"}};
    QTest::newRow("no period") << Vars{{"MemIdx", "1001"}, {"Focus", "0"}};
    QTest::newRow("unknown period") << Vars{{"MemIdx", "1001"}, {"RankingType", "3"}, {"Focus", "0"}};
    QTest::newRow("unknown focus") << Vars{{"MemIdx", "1001"}, {"RankingType", "1"}, {"Focus", "x"}};
}

void TestStandinInfo::rankingRefusals() {
    QFETCH(Vars, vars);
    Fixture f(THURSDAY);
    f.login();
    const QJsonObject reply = f.ask(QStringLiteral("Ranking.aspx"), vars);
    QVERIFY(reply.value(QStringLiteral("Ranking")).toArray().isEmpty());
    // The code is checked as well because an empty Ranking by itself could also mean that nobody
    // has points.
    QCOMPARE(reply.value(QStringLiteral("RetCode")).toString(), QStringLiteral("0"));
}

QTEST_MAIN(TestStandinInfo)
#include "tst_StandinInfo.moc"
