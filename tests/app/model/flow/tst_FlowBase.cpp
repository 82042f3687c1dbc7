/*
 * Tests the operations that flows share: filing cards back by their code, counting them by a
 * field, moving an answered card to its new deck, and deciding whether a card is due. The decks
 * and the clock are global state, so a test that needs them builds a FlowFixture first, fills the
 * decks through it, calls the Flow and then reads the decks back. The time arithmetic is checked
 * against DateData as well as against fixed rows.
 */
#include "app/model/flow/Flow.h"
#include "app/model/module/OverTimeChecker.h"
#include "app/model/flow/FlowFixture.h"
#include "korvane7/data/DateData.h"

#include <QtTest>

using flowtest::FlowFixture;
using zel::Flow;
using zel::OverTimeChecker;
using zel::WordCardData;
using zel::WordCardList;
using zel::WordCardPtr;

class TestFlowBase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void goBackDeckFilesByCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("home");
        QTest::newRow("empty") << "" << "N";
        QTest::newRow("unknown") << "X" << "N";
        QTest::newRow("entry deck keeps its own list") << "L0" << "L0";
        QTest::newRow("N") << "N" << "N";
        QTest::newRow("D1") << "D1" << "D1";
        QTest::newRow("D8") << "D8" << "D8";
        QTest::newRow("D9 is no deck") << "D9" << "N";
        QTest::newRow("L3") << "L3" << "L3";
        QTest::newRow("M") << "M" << "M";
    }
    void goBackDeckFilesByCode() {
        QFETCH(QString, code);
        QFETCH(QString, home);
        FlowFixture f;
        Flow flow;
        // The two cards start in this list alone, not in a deck, so a total of 2 afterwards means
        // that none was lost or filed twice.
        WordCardList list{f.card(1, code), f.card(2, code)};
        list.first()->debug = "picked";
        flow.goBackDeck(list);
        QVERIFY(list.isEmpty());
        QCOMPARE(f.words(home), QString("w1,w2"));
        QCOMPARE(f.deckOf(home).first()->debug, QString(""));
        QCOMPARE(f.deckTotal(), 2);
        // Without the second argument the collection is not marked as finished; the next test
        // passes true and sees the mark.
        QVERIFY(!f.ctrl().isFlowCollectOk);
    }

    void goBackDeckOfNothingStillFinishes() {
        FlowFixture f;
        Flow flow;
        WordCardList none;
        // An empty list must not skip the finishing step: the flag is still raised and the word
        // sounds are asked for once.
        flow.goBackDeck(none, true);
        QVERIFY(f.ctrl().isFlowCollectOk);
        QCOMPARE(f.sounds->waves, 1);
    }

    void getLengthCountsShortTermDecksOnly() {
        FlowFixture f;
        Flow flow;
        QCOMPARE(flow.getLength("isPin", true), 0);
        QCOMPARE(f.deckTotal(), 0);
        f.add(1, "D1")->setIsPin(true);
        f.add(2, "D1");
        f.add(3, "D5")->isReview = true;
        f.add(4, "D8")->setIsPin(true);
        f.add(5, "N")->setIsPin(true);
        f.add(6, "L1")->isReview = true;
        // A card filed under the wrong list goes home by its code on the way.
        f.ctrl().deck3->append(f.card(7, "D2"));
        f.ctrl().deck3->last()->setIsPin(true);
        // Cards 1, 4 and 7 match; card 5 is pinned too but lies in N, which is not counted. For
        // the value false, cards 2 and 3 match, and an unknown field matches nothing even then.
        QCOMPARE(flow.getLength("isPin", true), 3);
        QCOMPARE(flow.getLength("isReview", true), 1);
        QCOMPARE(flow.getLength("isPin", false), 2);
        QCOMPARE(flow.getLength("noSuchField", false), 0);
        QCOMPARE(f.words("D1"), QString("w1,w2"));
        QCOMPARE(f.words("D2"), QString("w7"));
        QVERIFY(f.deckOf("D3").isEmpty());
        QCOMPARE(f.deckTotal(), 7);
    }

    void findAndUpdateMovesTheDeckCopy() {
        FlowFixture f;
        Flow flow;
        f.add(1, "D3");
        f.add(2, "D3");
        WordCardPtr copy = f.add(3, "D3");
        f.add(4, "D3");
        f.add(9, "D2");
        WordCardPtr answered = WordCardData::cloneData(*copy);
        answered->deck = "D2";
        answered->cntWrong = 1;
        answered->log = "NiD3itiD2i";
        // The deck to search is the old one, D3; the code on the answered card, D2, is where the
        // copy goes.
        flow.findAndUpdate(*answered, "D3");
        // The search leaves the deck turned round: w4, which stood behind the match, now leads,
        // and w1 and w2 follow. Code that relies on a deck's order can't expect it to survive an
        // update.
        QCOMPARE(f.words("D3"), QString("w4,w1,w2"));
        QCOMPARE(f.words("D2"), QString("w9,w3"));
        QCOMPARE(f.deckOf("D2").last(), copy); // the deck's own object, brought up to date
        QCOMPARE(copy->cntWrong, 1u);
        QCOMPARE(copy->log, QString("NiD3itiD2i"));

        // No copy in the named deck: everything stays as it was.
        WordCardPtr stranger = f.card(42, "D5");
        flow.findAndUpdate(*stranger, "D3");
        QCOMPARE(f.words("D3"), QString("w4,w1,w2"));
        QCOMPARE(f.words("D2"), QString("w9,w3"));
        QVERIFY(f.deckOf("D5").isEmpty());
    }

    void findAndUpdateLooksUpEntryCardsAmongNewCards() {
        FlowFixture f;
        Flow flow;
        WordCardPtr entry = f.card(5, "L0");
        // Put on the list by hand, because add() would place a card coded L0 in deckL0 and not
        // among the new cards.
        f.ctrl().deckN->append(entry);
        f.add(6, "N");
        WordCardPtr answered = WordCardData::cloneData(*entry);
        answered->deck = "D1";
        flow.findAndUpdate(*answered, "L0");
        QCOMPARE(f.words("N"), QString("w6"));
        QCOMPARE(f.words("D1"), QString("w5"));
    }

    // Due times on the manual clock, across day, month, year and leap-day boundaries.
    void dueTimes_data() {
        QTest::addColumn<qint64>("lastTest");
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("due");
        QTest::addColumn<double>("gap");
        const auto at = [](int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); };
        QTest::newRow("2 min ago, 3 min delay") << qint64(20260105085800) << qint64(3) << at(2026, 1, 5, 9, 0, 0) << false << 0.0;
        // Due at 08:59:00, so the gap is 20260105090000 - 20260105085900 = 4100.
        QTest::newRow("2 min ago, 1 min delay") << qint64(20260105085800) << qint64(1) << at(2026, 1, 5, 9, 0, 0) << true << 4100.0; // digits, not seconds
        // 23:58 plus 3 minutes is 00:01:00 on the next day, exactly now; a card is due only once
        // that second has passed.
        QTest::newRow("month end, at the due second") << qint64(20180131235800) << qint64(3) << at(2018, 2, 1, 0, 1, 0) << false << 0.0;
        QTest::newRow("month end, one second later") << qint64(20180131235800) << qint64(3) << at(2018, 2, 1, 0, 1, 1) << true << 1.0;
        QTest::newRow("year end") << qint64(20161231220000) << qint64(180) << at(2017, 1, 1, 1, 0, 1) << true << 1.0;
        QTest::newRow("leap day") << qint64(20160228230000) << qint64(60) << at(2016, 2, 29, 0, 0, 0) << false << 0.0;
        QTest::newRow("no leap day") << qint64(20170228230000) << qint64(60) << at(2017, 3, 1, 0, 0, 1) << true << 1.0;
        QTest::newRow("12 h exactly") << qint64(20260104210000) << qint64(720) << at(2026, 1, 5, 9, 0, 0) << false << 0.0;
        QTest::newRow("12 h and 1 s") << qint64(20260104210000) << qint64(720) << at(2026, 1, 5, 9, 0, 1) << true << 1.0;
        QTest::newRow("three days over a month end") << qint64(20260130100000) << qint64(72 * 60) << at(2026, 2, 2, 10, 0, 1) << true << 1.0;
        // A gap of -1 stands for no exact value: the test then asks only for a positive one.
        QTest::newRow("never studied") << qint64(0) << qint64(720) << at(2026, 1, 5, 9, 0, 0) << true << -1.0;
    }
    void dueTimes() {
        QFETCH(qint64, lastTest);
        QFETCH(qint64, minutes);
        QFETCH(QDateTime, now);
        QFETCH(bool, due);
        QFETCH(double, gap);
        FlowFixture f;
        f.clock().setDateTime(now);
        Flow flow;
        WordCardPtr c = f.card(1, "D1", lastTest);
        // The two calls that record nothing come first; the flow's isOverTimeMin writes timeGap
        // into a due card, after which the NaN check would fail.
        QCOMPARE(OverTimeChecker::isOverTimeMin(*c, minutes), due);
        QCOMPARE(flow.isOverTimeSec(*c, minutes * 60), due);
        QVERIFY(std::isnan(c->timeGap)); // the static test records nothing
        QCOMPARE(flow.isOverTimeMin(*c, minutes), due);
        if (!due)
            QVERIFY(std::isnan(c->timeGap));
        else if (gap >= 0)
            QCOMPARE(c->timeGap, gap);
        else
            QVERIFY(c->timeGap > 0);
    }

    // The integer carry must agree with DateData's, field for field.
    void carryAgreesWithDateData() {
        // Some stamps are no real date, such as the one with month 13 and day 45, because the two
        // must agree even there.
        const qint64 stamps[] = {20180131235800, 20161231235959, 20160228235959, 20170228120000, 20261231000000,
                                 20240229235959, 0,              123,            20181345999999, 99991231235959};
        // The last three: past whole 400-year cycles, a junk delay of 2^32 hours, and no end at all.
        const qint64 amounts[] = {0,         1,         59,         60, 3599, 86400, 86400 * 31, 86400 * 400,
                                  720 * 60, 4320 * 60, 86400LL * 146097 * 3 + 86400 * 40 + 7,
                                  4294967295LL * 3600,  std::numeric_limits<qint64>::max()};
        for (qint64 stamp : stamps) {
            for (qint64 seconds : amounts) {
                korvane7::DateData d;
                d.setNumber(stamp);
                d.plusSec(seconds);
                QCOMPARE(OverTimeChecker::addSeconds(stamp, seconds), d.total);
            }
        }
    }

    void junkTimesReadAsNeverStudied() {
        // Converting NaN or infinity to an integer is undefined in C++, so such values can't
        // simply be cast. A 14-digit time lies well below 2^53, so a double holds it exactly.
        QCOMPARE(OverTimeChecker::stampOf(std::nan("")), qint64(0));
        QCOMPARE(OverTimeChecker::stampOf(-5), qint64(0));
        QCOMPARE(OverTimeChecker::stampOf(std::numeric_limits<double>::infinity()), qint64(0));
        QCOMPARE(OverTimeChecker::stampOf(20180305091502.0), qint64(20180305091502));
    }

    void isTodayComparesTheDayOfMonthOnly() {
        FlowFixture f; // 5 January 2026
        Flow flow;
        QVERIFY(flow.isToday(*f.card(1, "D1", 20260105000000)));
        QVERIFY(flow.isToday(*f.card(1, "D1", 20251205235959))); // same day, last month
        QVERIFY(!flow.isToday(*f.card(1, "D1", 20260104235959)));
        QVERIFY(!flow.isToday(*f.card(1, "D1", 0)));
    }

    void orderingsAreStrictEvenWithUnmeasuredGaps() {
        FlowFixture f;
        WordCardPtr a = f.card(1, "D1", 20260101000000);
        WordCardPtr b = f.card(2, "D1", 20260102000000);
        QVERIFY(Flow::orderByLastStudy(a, b));
        QVERIFY(!Flow::orderByLastStudy(b, a));
        QVERIFY(!Flow::orderByLastStudy(a, a));
        b->timeGap = 5;
        // NaN compares false with everything, so a bare < would make an unmeasured gap tie with
        // all others and break the strict order that sorting relies on; hence both directions and
        // a card against itself are tried.
        QVERIFY(Flow::orderBytimeGap(a, b)); // a's gap was never measured: first
        QVERIFY(!Flow::orderBytimeGap(b, a));
        QVERIFY(!Flow::orderBytimeGap(a, a));
    }
};

QTEST_GUILESS_MAIN(TestFlowBase)
#include "tst_FlowBase.moc"
