#include "StandinFixture.h"
#include "standin/UploadPages.h"
#include "support/StandinTransport.h"

#include <QtTest>

using standintest::Fixture;
using standintest::Vars;

namespace {

const QString DEMO = QStringLiteral("1001");

// One studied card with each field as the text that goes on the wire, so a test can put malformed
// text in any of them. KNOWN and MISSED are filled by position: reordering these members would
// silently shift their values.
struct Card {
    QString word, lesson, correct, wrong, deck, prev, lastDt, combo, sub, isCorrect, isNew, pin, review, study;
};

// The upload's variables as the app sends them: one group per field, entries joined by ",".
Vars upload(const QList<Card>& cards, const QString& appCode = QStringLiteral("123456")) {
    // Takes a pointer to a member and joins that field over the cards in list order, so entry i of
    // each group belongs to card i. For {KNOWN, MISSED} the deck group becomes "D8,D1".
    auto group = [&](QString Card::*field) {
        QStringList parts;
        for (const Card& card : cards)
            parts << card.*field;
        return parts.join(QLatin1Char(','));
    };
    // One "1" per card keeps this group as long as the others; an upload whose groups differ in
    // length is refused.
    QStringList waves;
    for (qsizetype i = 0; i < cards.size(); ++i)
        waves << QStringLiteral("1");
    // MemIdx, Ver, LogGrp, StudyTimeGrp and AppCode hold a single value for the whole upload,
    // however many cards it has. AppCode must match the code given at the latest login, which is
    // why it is the one a caller can choose.
    return {{QStringLiteral("MemIdx"), DEMO}, {QStringLiteral("Ver"), QStringLiteral("1")},
            {QStringLiteral("LessonItemIdxGrp"), group(&Card::word)}, {QStringLiteral("LessonIdxGrp"), group(&Card::lesson)},
            {QStringLiteral("CorrectAmtGrp"), group(&Card::correct)}, {QStringLiteral("WrongAmtGrp"), group(&Card::wrong)},
            {QStringLiteral("LastDtGrp"), group(&Card::lastDt)}, {QStringLiteral("DeckTypeGrp"), group(&Card::deck)},
            {QStringLiteral("DeckTypePreGrp"), group(&Card::prev)}, {QStringLiteral("LogGrp"), QStringLiteral("a_2103")},
            {QStringLiteral("ComboInfoGrp"), group(&Card::combo)}, {QStringLiteral("SubInfoGrp"), group(&Card::sub)},
            {QStringLiteral("WaveAmtGrp"), waves.join(QLatin1Char(','))}, {QStringLiteral("NewCntGrp"), group(&Card::isNew)},
            {QStringLiteral("StudyAmtGrp"), group(&Card::study)}, {QStringLiteral("ReviewAmtGrp"), group(&Card::review)},
            {QStringLiteral("PinAmtGrp"), group(&Card::pin)}, {QStringLiteral("IsCorrectGrp"), group(&Card::isCorrect)},
            {QStringLiteral("StudyTimeGrp"), QStringLiteral("00:03:20")}, {QStringLiteral("AppCode"), appCode}};
}

// A new card answered correctly: it leaves "N" for "D8" and counts as one studied card, not as a
// review.
const Card KNOWN{"100101", "1001", "1", "0", "D8", "N", "20260105090100", "1i0i0", "100000", "1", "1", "0", "0", "1"};
// A new card of the same lesson answered wrongly, so it lands in "D1" and still counts as studied.
const Card MISSED{"100102", "1001", "0", "1", "D1", "N", "20260105090130", "0i1i0", "000000", "0", "1", "0", "0", "1"};

QJsonObject send(Fixture& f, const Vars& vars) {
    return Fixture::first(f.ask(QStringLiteral("MemberLessonSaveV2.aspx"), vars, QStringLiteral("POST")), QStringLiteral("MemberLessonSave"));
}

// Reads a lesson's stored cards back through the service, keyed by word index. A reply without the
// array gives an empty hash, the same as a lesson with no stored cards.
QHash<QString, QJsonObject> cardsOf(Fixture& f, const QString& lesson) {
    QHash<QString, QJsonObject> cards;
    const QJsonArray rows = f.ask(QStringLiteral("MemberLessonItem.aspx"), {{QStringLiteral("MemIdx"), DEMO}, {QStringLiteral("LessonIdx"), lesson}})
                                .value(QStringLiteral("MemberLessonItem")).toArray();
    for (const auto& row : rows)
        cards.insert(row.toObject().value(QStringLiteral("LessonItemIdx")).toString(), row.toObject());
    return cards;
}

// Claims points for a comma-joined list of reason codes. An empty list is a valid claim: it adds
// no points but still lets the service award the coin for the amount studied.
QJsonObject savePoints(Fixture& f, const QString& codes) {
    return Fixture::first(f.ask(QStringLiteral("MemberPointSave.aspx"), {{QStringLiteral("MemIdx"), DEMO}, {QStringLiteral("LessonIdx"), QStringLiteral("1001")},
                                                                         {QStringLiteral("PointInfoIdxGrp"), codes}}),
                          QStringLiteral("MemberPointSave"));
}

} // namespace

class TestStandinUpload : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void waveUploadStoresDecksCountersAndLog();
    void dayFiguresAndCorrectRate();
    void pointSaveTotalsPointsAndCoins_data();
    void pointSaveTotalsPointsAndCoins();
    void studyAmountEarnsTheSecondCoinOncePerStep();
    void loginElsewhereIsReportedAndNotApplied();
    void malformedUploadAppliesNothing_data();
    void malformedUploadAppliesNothing();
    void storeFailureIsAFailureReplyAndLosesNothing();
    void waveRoundTripThroughTheInProcessTransport();
};

// Follows one card through 112 uploads to show how stored values are replaced while its log is
// appended to and finally trimmed.
void TestStandinUpload::waveUploadStoresDecksCountersAndLog() {
    Fixture f;
    f.login();
    // Nothing is stored before the first upload, so the two cards found afterwards can only come
    // from it.
    QVERIFY(cardsOf(f, QStringLiteral("1001")).isEmpty());
    QCOMPARE(send(f, upload({KNOWN, MISSED})).value(QStringLiteral("RET_MSG")).toString(), QStringLiteral("1"));
    auto cards = cardsOf(f, QStringLiteral("1001"));
    QCOMPARE(cards.size(), 2);
    const QJsonObject known = cards.value(QStringLiteral("100101"));
    QCOMPARE(known.value(QStringLiteral("DeckType")).toString(), QStringLiteral("D8"));
    QCOMPARE(known.value(QStringLiteral("DeckTypePre")).toString(), QStringLiteral("N"));
    QCOMPARE(known.value(QStringLiteral("LastDt")).toString(), QStringLiteral("20260105090100"));
    QCOMPARE(known.value(QStringLiteral("CorrectAmt")).toString(), QStringLiteral("1"));
    QCOMPARE(known.value(QStringLiteral("ComboInfo")).toString(), QStringLiteral("1i0i0"));
    QCOMPARE(known.value(QStringLiteral("SubInfo")).toString(), QStringLiteral("100000"));
    // Each log entry ends in "i": the starting deck "N", then the answer, then the deck reached.
    // The first answer is written "know" or "unknown"; later ones are "t" or "f".
    QCOMPARE(known.value(QStringLiteral("Log")).toString(), QStringLiteral("NiknowiD8i"));
    QCOMPARE(cards.value(QStringLiteral("100102")).value(QStringLiteral("Log")).toString(), QStringLiteral("NiunknowniD1i"));
    QCOMPARE(cards.value(QStringLiteral("100102")).value(QStringLiteral("WrongAmt")).toString(), QStringLiteral("1"));

    // The next wave moves the known card on; its log grows by the answer and the deck it reached.
    Card again = KNOWN;
    again.correct = QStringLiteral("2");
    again.deck = QStringLiteral("L1");
    again.prev = QStringLiteral("D8");
    again.isNew = QStringLiteral("0");
    again.sub = QStringLiteral("1000000"); // a seventh character is read by the app, never stored
    QCOMPARE(send(f, upload({again})).value(QStringLiteral("RET_MSG")).toString(), QStringLiteral("1"));
    cards = cardsOf(f, QStringLiteral("1001"));
    QCOMPARE(cards.value(QStringLiteral("100101")).value(QStringLiteral("DeckType")).toString(), QStringLiteral("L1"));
    // The old log is kept and "tiL1i" is added to it: a correct answer, then the deck L1. The
    // previous deck sent with the upload is not written again.
    QCOMPARE(cards.value(QStringLiteral("100101")).value(QStringLiteral("Log")).toString(), QStringLiteral("NiknowiD8itiL1i"));
    QCOMPARE(cards.value(QStringLiteral("100101")).value(QStringLiteral("SubInfo")).toString(), QStringLiteral("100000"));
    // Now a long-term card: the long-term load sees it.
    const QJsonArray longTerm = f.ask(QStringLiteral("MemberLessonItem.aspx"), {{QStringLiteral("MemIdx"), DEMO}, {QStringLiteral("LessonIdx"), QStringLiteral("-1")},
                                                                                 {QStringLiteral("DeckType"), QStringLiteral("L")}, {QStringLiteral("IsInfo"), QStringLiteral("1")}})
                                    .value(QStringLiteral("MemberLessonItem")).toArray();
    // Only the moved card qualifies; the missed one is still in D1.
    QCOMPARE(longTerm.size(), 1);
    QCOMPARE(longTerm.at(0).toObject().value(QStringLiteral("Eng")).toString(), QStringLiteral("mother"));

    // A long log loses its oldest answers whole: after the first "N" a result, then its deck, in pairs.
    for (int i = 0; i < 110; ++i) {
        // Alternates wrong and right answers, so both "f" and "t" occur in the part of the log
        // that survives trimming.
        again.isCorrect = i % 2 ? QStringLiteral("1") : QStringLiteral("0");
        QCOMPARE(send(f, upload({again})).value(QStringLiteral("RET_MSG")).toString(), QStringLiteral("1"));
    }
    const QString log = cardsOf(f, QStringLiteral("1001")).value(QStringLiteral("100101")).value(QStringLiteral("Log")).toString();
    QVERIFY(log.startsWith(QStringLiteral("Ni")) && log.endsWith(QStringLiteral("iL1i")));
    // "i" is the separator, and the log also ends with one; skipping empty parts keeps that last
    // one from adding an entry and upsetting the odd count below.
    const QStringList entries = log.split(QLatin1Char('i'), Qt::SkipEmptyParts);
    // Untrimmed, 112 uploads would give 1 + 2 * 112 = 225 entries. Dropping whole answer and deck
    // pairs after the leading "N" keeps the count odd, so the longest log within the limit of 200
    // has 199.
    QVERIFY2(entries.size() <= 200 && entries.size() % 2 == 1, qPrintable(log));
    // Odd positions must hold answers. A cut through the middle of a pair would put a deck here,
    // and "know" from the first upload would show up if the oldest pair had not been dropped.
    for (qsizetype i = 1; i < entries.size(); i += 2)
        QVERIFY2(entries.at(i) == QStringLiteral("t") || entries.at(i) == QStringLiteral("f"), qPrintable(log));
}

// Checks the figures a reply gives for the day and that the member page reports the same ones,
// then that they restart on the next day.
void TestStandinUpload::dayFiguresAndCorrectRate() {
    Fixture f;
    f.login();
    // Copied from MISSED, so its wrong counter stays 1 although the answer is now marked correct.
    // That separates the two sources for the correct rate: the marks give 2 of 3, the counters
    // would give 1 of 3.
    Card review = MISSED;
    review.word = QStringLiteral("100103");
    review.review = QStringLiteral("1");
    review.study = QStringLiteral("0");
    review.isCorrect = QStringLiteral("1");
    const QJsonObject row = send(f, upload({KNOWN, MISSED, review}));
    QCOMPARE(row.value(QStringLiteral("RET_MSG")).toString(), QStringLiteral("1"));
    QCOMPARE(row.value(QStringLiteral("AppCode")).toString(), QStringLiteral("123456"));
    QCOMPARE(row.value(QStringLiteral("TotPoint")).toString(), QStringLiteral("250"));
    QCOMPARE(row.value(QStringLiteral("TodayPoint")).toString(), QStringLiteral("0"));
    QCOMPARE(row.value(QStringLiteral("TodayStudyAmt")).toString(), QStringLiteral("2")); // the passed review is not counted
    // Two correct marks out of three cards are 66.7 percent, rounded to 67. The review counts here
    // although it is left out of the study amount.
    QCOMPARE(row.value(QStringLiteral("TodayCorrectRate")).toString(), QStringLiteral("67"));
    const QJsonObject basic = f.ask(QStringLiteral("MemberInfo.aspx"), {{QStringLiteral("MemIdx"), DEMO}, {QStringLiteral("InfoType"), QStringLiteral("1")}})
                                  .value(QStringLiteral("MemberInfo")).toArray().at(0).toObject().value(QStringLiteral("MemberBasic")).toArray().at(0).toObject();
    QCOMPARE(basic.value(QStringLiteral("TodayStudyAmt")).toString(), QStringLiteral("2"));
    // The seeded 120 plus the two cards studied now.
    QCOMPARE(basic.value(QStringLiteral("TotalStudyAmt")).toString(), QStringLiteral("122"));
    QCOMPARE(basic.value(QStringLiteral("TodayStudyTime")).toString(), QStringLiteral("00:03:20"));
    // A new day starts from zero.
    f.clock->advance(24 * 60 * 60 * 1000);
    // Without the new day this would be 3, the two cards from before plus this one.
    QCOMPARE(send(f, upload({KNOWN})).value(QStringLiteral("TodayStudyAmt")).toString(), QStringLiteral("1"));
}

// Code 14 is worth 2 points and code 2 is worth 3, so "14,14,2" makes 7 and lifts the seeded 250
// to 257. An unlisted number is accepted at no value, while an entry that is not a number, or is
// empty, refuses the whole list with RetCode "0".
void TestStandinUpload::pointSaveTotalsPointsAndCoins_data() {
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("retCode");
    QTest::newRow("no reasons") << "" << "250" << "0" << "";
    QTest::newRow("two correct answers and a pinned one") << "14,14,2" << "257" << "7" << "";
    QTest::newRow("a reason the table lacks is worth nothing") << "14,42" << "252" << "2" << "";
    QTest::newRow("not a code") << "14,x" << "0" << "0" << "0";
    QTest::newRow("empty entry") << "14,,2" << "0" << "0" << "0";
}

void TestStandinUpload::pointSaveTotalsPointsAndCoins() {
    QFETCH(QString, codes);
    QFETCH(QString, total);
    QFETCH(QString, today);
    QFETCH(QString, retCode);
    Fixture f;
    f.login();
    const QJsonObject row = savePoints(f, codes);
    QCOMPARE(row.value(QStringLiteral("TotalPoint")).toString(), total);
    QCOMPARE(row.value(QStringLiteral("PointAchieveSave")).toString(), today);
    QCOMPARE(row.value(QStringLiteral("RetCode")).toString(), retCode);
    // No row gets near 100 points or 50 studied cards, so neither coin award may appear.
    QCOMPARE(row.value(QStringLiteral("IsAchievePoint")).toString(), QStringLiteral("0"));
    QCOMPARE(row.value(QStringLiteral("p2_Coin")).toString(), QStringLiteral("0"));
    const auto member = f.service.store().selectOne(QStringLiteral("SELECT point, coin FROM members WHERE idx = 1001"));
    // A refused claim answers with a total of 0, yet the stored points must still be 250: the
    // valid 14 in front of the bad entry is not applied either.
    QCOMPARE(member->value(QStringLiteral("point")).toString(), retCode.isEmpty() ? total : QStringLiteral("250"));
    QCOMPARE(member->value(QStringLiteral("coin")).toInt(), 30);
}

// Checks the two coin awards separately, one for the day's points and one for the day's studied
// cards, and that repeating a claim does not pay either of them twice.
void TestStandinUpload::studyAmountEarnsTheSecondCoinOncePerStep() {
    Fixture f;
    f.login();
    // 45 reasons worth 2 points: today's points pass 100 once: one coin award.
    QStringList codes;
    // 55 times 2 is 110 points, past the step at 100 but short of 200, so a single award is due.
    for (int i = 0; i < 55; ++i)
        codes << QStringLiteral("14");
    QJsonObject row = savePoints(f, codes.join(QLatin1Char(',')));
    QCOMPARE(row.value(QStringLiteral("IsAchievePoint")).toString(), QStringLiteral("1"));
    QCOMPARE(row.value(QStringLiteral("GiveCoin")).toString(), QStringLiteral("5"));
    QCOMPARE(row.value(QStringLiteral("PointAchieveSave")).toString(), QStringLiteral("110"));
    // Brings the day to 112 points. The step at 100 was already passed by the claim before, so
    // nothing more is paid.
    QCOMPARE(savePoints(f, QStringLiteral("14")).value(QStringLiteral("IsAchievePoint")).toString(), QStringLiteral("0"));

    // 50 cards studied today: the second coin, naming the amount reached, once.
    QList<Card> wave;
    for (int n = 1; n <= 20; ++n) {
        // Taking the lessons in turn gives 48 cards after n = 16, and n = 17 adds the last two
        // from 1001 and 1002. The break leaves only the inner loop; the remaining rounds of the
        // outer one stop at once because the wave is full.
        for (const QString& lesson : {QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}) {
            if (wave.size() == 50)
                break;
            Card card = KNOWN;
            card.lesson = lesson;
            // Word indexes are the lesson followed by a two-digit number, so lesson 1002 with n =
            // 7 gives "100207". The padding is needed: an index the service doesn't know, or one
            // from another lesson, refuses the whole upload.
            card.word = lesson + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            wave << card;
        }
    }
    QCOMPARE(send(f, upload(wave)).value(QStringLiteral("TodayStudyAmt")).toString(), QStringLiteral("50"));
    // The upload itself does not pay the coins for studying; the next point claim does, even an
    // empty one.
    row = savePoints(f, QString());
    QCOMPARE(row.value(QStringLiteral("p2_Coin")).toString(), QString::number(3));
    // Despite its name this field carries the amount reached, 50, where IsAchievePoint is a plain
    // "1".
    QCOMPARE(row.value(QStringLiteral("p2_IsAchievePoint")).toString(), QStringLiteral("50"));
    QCOMPARE(savePoints(f, QString()).value(QStringLiteral("p2_Coin")).toString(), QStringLiteral("0"));
    const QJsonObject basic = f.ask(QStringLiteral("MemberInfo.aspx"), {{QStringLiteral("MemIdx"), DEMO}, {QStringLiteral("InfoType"), QStringLiteral("1")}})
                                  .value(QStringLiteral("MemberInfo")).toArray().at(0).toObject().value(QStringLiteral("MemberBasic")).toArray().at(0).toObject();
    QCOMPARE(basic.value(QStringLiteral("Coin")).toString(), QStringLiteral("38")); // 30 + 5 + 3
    // 110 points from the first claim and 2 from the second; the empty claims added none.
    QCOMPARE(basic.value(QStringLiteral("TodayPoint")).toString(), QStringLiteral("112"));
}

// Plays two devices on one account by swapping the fixture's cookies. The later login makes the
// first device's code stale.
void TestStandinUpload::loginElsewhereIsReportedAndNotApplied() {
    Fixture f;
    f.login(QStringLiteral("demo"), QStringLiteral("demo1234"), QStringLiteral("111111"));
    const standintest::Vars firstDevice = f.cookies;
    // The second login must start without the first device's cookies to count as a separate
    // device.
    f.cookies.clear();
    f.login(QStringLiteral("demo"), QStringLiteral("demo1234"), QStringLiteral("222222"));
    const standintest::Vars secondDevice = f.cookies;

    f.cookies = firstDevice;
    const QJsonObject stale = send(f, upload({KNOWN}, QStringLiteral("111111")));
    // The refusal names the code now in force, so the first device can tell from the mismatch that
    // the account was used elsewhere.
    QCOMPARE(stale.value(QStringLiteral("AppCode")).toString(), QStringLiteral("222222"));
    QCOMPARE(stale.value(QStringLiteral("RET_MSG")).toString(), QStringLiteral("0"));
    QVERIFY(cardsOf(f, QStringLiteral("1001")).isEmpty());

    // The refused upload must not have disturbed the newer login, which can still store its card.
    f.cookies = secondDevice;
    const QJsonObject current = send(f, upload({KNOWN}, QStringLiteral("222222")));
    QCOMPARE(current.value(QStringLiteral("RET_MSG")).toString(), QStringLiteral("1"));
    QCOMPARE(current.value(QStringLiteral("AppCode")).toString(), QStringLiteral("222222"));
    QCOMPARE(cardsOf(f, QStringLiteral("1001")).size(), 1);
}

// Each row starts from a valid two-card upload and changes one variable. In many rows the first
// card stays valid, so finding nothing stored shows that the upload is refused as a whole, not
// card by card.
void TestStandinUpload::malformedUploadAppliesNothing_data() {
    QTest::addColumn<Vars>("vars");
    Vars vars = upload({KNOWN, MISSED});
    // Works on a copy, so one row's change can't leak into the next.
    auto with = [&](const QString& name, const QString& value) { Vars v = vars; v.insert(name, value); return v; };
    QTest::newRow("groups of other lengths") << with(QStringLiteral("CorrectAmtGrp"), QStringLiteral("1"));
    QTest::newRow("a group missing") << [&] { Vars v = vars; v.remove(QStringLiteral("SubInfoGrp")); return v; }();
    QTest::newRow("unknown word") << with(QStringLiteral("LessonItemIdxGrp"), QStringLiteral("100101,999999"));
    // Word 100102 exists but belongs to lesson 1001, so the pair with 1002 is refused although
    // both numbers are known.
    QTest::newRow("word of another lesson") << with(QStringLiteral("LessonIdxGrp"), QStringLiteral("1001,1002"));
    // "1e5" would pass a floating-point parse as 100000; an index must be written in plain digits.
    QTest::newRow("word index not a number") << with(QStringLiteral("LessonItemIdxGrp"), QStringLiteral("100101,1e5"));
    QTest::newRow("unknown deck") << with(QStringLiteral("DeckTypeGrp"), QStringLiteral("D8,D9"));
    QTest::newRow("bad time") << with(QStringLiteral("LastDtGrp"), QStringLiteral("20260105090100,2026-01-05"));
    QTest::newRow("bad combo") << with(QStringLiteral("ComboInfoGrp"), QStringLiteral("1i0i0,1i0"));
    QTest::newRow("bad flags") << with(QStringLiteral("SubInfoGrp"), QStringLiteral("100000,20000x"));
    QTest::newRow("counter below zero") << with(QStringLiteral("WrongAmtGrp"), QStringLiteral("0,-1"));
    QTest::newRow("mark not 0 or 1") << with(QStringLiteral("StudyAmtGrp"), QStringLiteral("1,2"));
    QTest::newRow("bad study time") << with(QStringLiteral("StudyTimeGrp"), QStringLiteral("3 minutes"));
    QTest::newRow("no login code") << with(QStringLiteral("AppCode"), QString());
    QStringList many;
    // The loop runs through MAX_CARDS itself, giving one entry more than the limit.
    for (int i = 0; i <= standin::UploadPages::MAX_CARDS; ++i)
        many << QStringLiteral("100101");
    QTest::newRow("too many cards") << with(QStringLiteral("LessonItemIdxGrp"), many.join(QLatin1Char(',')));
}

void TestStandinUpload::malformedUploadAppliesNothing() {
    QFETCH(Vars, vars);
    Fixture f;
    f.login();
    const QJsonObject row = send(f, vars);
    QCOMPARE(row.value(QStringLiteral("RET_MSG")).toString(), QStringLiteral("0"));
    // The reply may repeat the login's code or leave it empty, depending on the row; a different
    // code would wrongly report a login elsewhere.
    QVERIFY(row.value(QStringLiteral("AppCode")).toString() == QStringLiteral("123456") || row.value(QStringLiteral("AppCode")).toString().isEmpty());
    QVERIFY(cardsOf(f, QStringLiteral("1001")).isEmpty());
    // Looks only for rows with a study amount, so a day row that exists with zero is accepted.
    const auto day = f.service.store().select(QStringLiteral("SELECT study_amt FROM member_days WHERE member_idx = 1001 AND study_amt > 0"));
    QVERIFY(day->isEmpty());
    QCOMPARE(f.service.store().selectOne(QStringLiteral("SELECT total_study_amt FROM members WHERE idx = 1001"))->value(QStringLiteral("total_study_amt")).toInt(), 120);
}

// Makes SQLite fail in the middle of an upload and of a point claim, and checks that what was
// written before the failure is undone.
void TestStandinUpload::storeFailureIsAFailureReplyAndLosesNothing() {
    Fixture f;
    f.login();
    // Stores the card in D8 while the store still works, giving the later check a known state to
    // compare with.
    QCOMPARE(send(f, upload({KNOWN})).value(QStringLiteral("RET_MSG")).toString(), QStringLiteral("1"));
    // The day's figures can no longer be written: the whole next upload is refused and rolled back.
    QVERIFY(f.service.store().exec(QStringLiteral("CREATE TRIGGER broken BEFORE UPDATE ON member_days BEGIN SELECT RAISE(ABORT, 'disk'); END")));
    Card moved = KNOWN;
    moved.deck = QStringLiteral("L1");
    // Has to be set before the call that logs the warning. Qt Test also fails the test if the
    // message never comes, so this proves that the store did fail. It covers one message, hence
    // the second one before the point claim.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("standin store: exec failed")));
    QCOMPARE(send(f, upload({moved, MISSED})).value(QStringLiteral("RET_MSG")).toString(), QStringLiteral("0"));
    const auto cards = cardsOf(f, QStringLiteral("1001"));
    // The refused upload held a move of the known card to L1 and a new card. One card still in D8
    // means that neither was kept.
    QCOMPARE(cards.size(), 1);
    QCOMPARE(cards.value(QStringLiteral("100101")).value(QStringLiteral("DeckType")).toString(), QStringLiteral("D8"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("standin store: exec failed")));
    // "9" tells a store failure from the "0" given for a bad code list.
    QCOMPARE(savePoints(f, QStringLiteral("14")).value(QStringLiteral("RetCode")).toString(), QStringLiteral("9"));
    QCOMPARE(f.service.store().selectOne(QStringLiteral("SELECT point FROM members WHERE idx = 1001"))->value(QStringLiteral("point")).toInt(), 250);
    // Failures are told in the reply's body; the HTTP status stays 200.
    QVERIFY(f.log.last().endsWith(QStringLiteral("-> 200")));
}

// The app's path: requests through the run's HTTP client, the session cookie kept by the transport.
void TestStandinUpload::waveRoundTripThroughTheInProcessTransport() {
    Fixture f;
    zeltest::StandinTransport standin(f.service);
    standin.install();
    QList<rt::HttpResponse> replies;
    // Hides the free send() above: this one goes through the global HTTP client and collects
    // replies in the order they arrive, which the fixed positions below rely on.
    auto send = [&](const QString& page, const Vars& vars, rt::HttpRequest::Method method) {
        rt::HttpRequest request;
        request.url = QStringLiteral(ZEL_SERVICE_BASE) + QStringLiteral("Api/") + page;
        request.method = method;
        for (auto it = vars.begin(); it != vars.end(); ++it)
            request.variables.append({it.key(), it.value()});
        rt::HttpClient::instance().send(request, [&](const rt::HttpResponse& r) { replies << r; });
    };
    send(QStringLiteral("LoginCertify.aspx"), {{QStringLiteral("MemberId"), QStringLiteral("demo")}, {QStringLiteral("MemberPw"), QStringLiteral("demo1234")},
                                               {QStringLiteral("AppCode"), QStringLiteral("123456")}}, rt::HttpRequest::Method::Post);
    QVERIFY(replies.isEmpty()); // never inside send
    // Advancing by zero delivers what is already due without moving the time.
    f.clock->advance(0);
    QCOMPARE(replies.size(), 1);
    QVERIFY(standin.cookies().contains(standin::Sessions::COOKIE));
    send(QStringLiteral("MemberLessonSaveV2.aspx"), upload({KNOWN, MISSED}), rt::HttpRequest::Method::Post);
    send(QStringLiteral("MemberPointSave.aspx"), {{QStringLiteral("MemIdx"), DEMO}, {QStringLiteral("LessonIdx"), QStringLiteral("1001")},
                                                  {QStringLiteral("PointInfoIdxGrp"), QStringLiteral("14,14")}}, rt::HttpRequest::Method::Get);
    // Both requests were queued before this, so their replies come together, the upload's at
    // position 1 and the claim's at 2.
    f.clock->advance(0);
    QCOMPARE(replies.size(), 3);
    QCOMPARE(Fixture::first(QJsonDocument::fromJson(replies.at(1).body).object(), QStringLiteral("MemberLessonSave")).value(QStringLiteral("RET_MSG")).toString(), QStringLiteral("1"));
    // The seeded 250 plus two reasons at 2 points each.
    QCOMPARE(Fixture::first(QJsonDocument::fromJson(replies.at(2).body).object(), QStringLiteral("MemberPointSave")).value(QStringLiteral("TotalPoint")).toString(), QStringLiteral("254"));
    // Lends the transport's session to the fixture, so its direct request reads as the same
    // logged-in member.
    f.cookies = standin.cookies();
    QCOMPARE(cardsOf(f, QStringLiteral("1001")).size(), 2);

    // A fresh device without the session is refused; an address elsewhere is a network failure.
    standin.clearCookies();
    send(QStringLiteral("MemberLessonSaveV2.aspx"), upload({KNOWN}), rt::HttpRequest::Method::Post);
    rt::HttpRequest elsewhere;
    // The ".invalid" ending is reserved and never resolves, so the address can't reach a real
    // host.
    elsewhere.url = QStringLiteral("http://elsewhere.invalid/Api/LoginCertify.aspx");
    rt::HttpClient::instance().send(elsewhere, [&](const rt::HttpResponse& r) { replies << r; });
    f.clock->advance(0);
    QCOMPARE(replies.size(), 5);
    QCOMPARE(Fixture::first(QJsonDocument::fromJson(replies.at(3).body).object(), QStringLiteral("MemberLessonSave")).value(QStringLiteral("RET_MSG")).toString(), QStringLiteral("0"));
    // A missing session still gets an ordinary reply with RET_MSG "0", while an address outside
    // the service has no reply to give and is reported through the outcome.
    QCOMPARE(replies.at(4).outcome, rt::HttpResponse::Outcome::NetworkFailure);
    // The client is global but the transport is local to this test, so it is detached before it
    // goes out of scope.
    rt::HttpClient::setInstance(nullptr);
}

QTEST_GUILESS_MAIN(TestStandinUpload)
#include "tst_StandinUpload.moc"
