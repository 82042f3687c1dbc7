/*
 * Pins down FlowMaster's long-term rules on small hand-made decks: which exercise a card gets, how
 * an answer moves it, which cards are due and in what order they board. The collection tests put
 * cards with chosen study times into a fixture's decks, collect once, and read the outcome from
 * the controller, the decks and the fixture's records of sounds and stops. The answer tests work
 * on a single card and check its fields, the fail count and the error reports.
 */
#include "app/consts/ComponentType.h"
#include "app/model/flow/FlowFixture.h"
#include "app/model/flow/FlowMaster.h"

#include <QtTest>

using flowtest::FlowFixture;
using zel::ComponentType;
using zel::FlowMaster;
using zel::WordCardList;
using zel::WordCardPtr;
using zel::ZelCtrl;

class TestFlowMaster : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void templates_data() {
        QTest::addColumn<QString>("deck");
        QTest::addColumn<bool>("review");
        QTest::addColumn<QString>("expected");
        QTest::newRow("L1") << "L1" << false << "SENTENCE_SCRAMBLE";
        QTest::newRow("L2") << "L2" << false << "LINK";
        QTest::newRow("L3") << "L3" << false << "SENTENCE_WRITE";
        // The review mark wins over the deck's own template, for a short-term deck such as D4 as
        // well.
        QTest::newRow("review-marked L2") << "L2" << true << "REVIEW";
        QTest::newRow("review-marked D4") << "D4" << true << "REVIEW";
        QTest::newRow("D4") << "D4" << false << "a";
        QTest::newRow("M") << "M" << false << "a";
    }
    void templates() {
        QFETCH(QString, deck);
        QFETCH(bool, review);
        QFETCH(QString, expected);
        FlowFixture f;
        FlowMaster flow;
        WordCardPtr c = f.card(1, deck);
        c->isReview = review;
        QCOMPARE(flow.getComponentType(*c, deck), expected);
    }

    // A right answer moves a card along L1, L2, L3, M. From a deck outside that chain it still
    // ends in M, but an error report is left with the deck code inside, as for D5.
    void answers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("review");
        QTest::addColumn<QString>("report");
        QTest::newRow("right L1") << "right" << "L1" << "L2" << false << "";
        QTest::newRow("right L2") << "right" << "L2" << "L3" << false << "";
        QTest::newRow("right L3") << "right" << "L3" << "M" << false << "";
        QTest::newRow("right D5") << "right" << "D5" << "M" << false << "oopsDeckNull777D5||";
        QTest::newRow("right, no deck") << "right" << "" << "M" << false << "oopsDeckNull777||";
        // A wrong answer sends a card to L1 from all three decks, but only cards coming from L1
        // and L2 are marked for review, not those from L3.
        QTest::newRow("wrong L1") << "wrong" << "L1" << "L1" << true << "";
        QTest::newRow("wrong L2") << "wrong" << "L2" << "L1" << true << "";
        QTest::newRow("wrong L3") << "wrong" << "L3" << "L1" << false << "";
    }
    void answers() {
        QFETCH(QString, answer);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, review);
        QFETCH(QString, report);
        FlowFixture f;
        FlowMaster flow;
        WordCardPtr c = f.card(1, from);
        // The counters start above zero so that a reset shows as well as a step: a right answer
        // turns the combos 2 and 1 into 3 and 0, a wrong one into 0 and 2.
        c->cntCorrect = 2;
        c->cntWrong = 1;
        c->cntComboC = 2;
        c->cntComboW = 1;
        c->setIsPin(true); // pins play no part
        const bool right = answer == "right";
        // The new deck is both returned and written to the card, while the old code moves to
        // prevDeck, so all three are checked.
        QCOMPARE(right ? flow.setCorrectLogic(*c) : flow.setWrongLogic(*c), to);
        QCOMPARE(c->deck, to);
        QCOMPARE(c->prevDeck, from);
        QCOMPARE(c->isReview, review);
        QCOMPARE(c->cntCorrect, right ? 3u : 2u);
        QCOMPARE(c->cntWrong, right ? 1u : 2u);
        QCOMPARE(c->cntComboC, right ? 3u : 0u);
        QCOMPARE(c->cntComboW, right ? 0u : 2u);
        QCOMPARE(c->cntComboP, 0u);
        QVERIFY(c->isPin());
        QCOMPARE(f.ctrl().cntFailWord, right ? 0u : 1u);
        QCOMPARE(f.errors->reports.join(";"), report);
        QVERIFY(!c->isPassedReview);
    }

    // Passing a review does not count as a right answer: the card stays in L1, and prevDeck and
    // the correct count keep their values.
    void reviewPassClearsTheMarkOnly() {
        FlowFixture f;
        FlowMaster flow;
        WordCardPtr c = f.card(1, "L1");
        c->isReview = true;
        c->prevDeck = "L2";
        QCOMPARE(flow.setReviewLogic(*c), QString("L1"));
        QVERIFY(!c->isReview);
        QVERIFY(c->isPassedReview);
        QCOMPARE(c->prevDeck, QString("L2"));
        QCOMPARE(c->cntCorrect, 0u);
    }

    // The boarding order: oldest first, each L1 card followed by the next three L1 cards.
    void boardingOrder_data() {
        QTest::addColumn<QStringList>("collected"); // deck codes, oldest first
        QTest::addColumn<QString>("wave");          // their positions (1-based), as boarded
        // Card 1 boards alone, L1 card 2 brings L1 cards 5, 7 and 8 along, and 3, 4, 6, 9, 10
        // follow by age. Unmarked L2 cards are collected only in fours, so a row must hold a
        // multiple of four of them (here 1, 4, 6 and 9) or some stay in the deck.
        QTest::newRow("mixed") << QStringList{"L2", "L1", "L3", "L2", "L1", "L2", "L1", "L1", "L2", "L1"}
                               << "1,2,5,7,8,3,4,6,9,10";
        QTest::newRow("six L1") << QStringList{"L1", "L1", "L1", "L1", "L1", "L1"} << "1,2,3,4,5,6";
        QTest::newRow("L1 run then others") << QStringList{"L1", "L2", "L2", "L2", "L2"} << "1,2,3,4,5";
        // Card 1 brings 3, 4 and 5. Then L3 card 2 is the oldest, and after it L1 card 6 brings
        // card 8 ahead of the older card 7.
        QTest::newRow("two runs of L1") << QStringList{"L1", "L3", "L1", "L1", "L1", "L1", "L3", "L1"}
                                        << "1,3,4,5,2,6,8,7";
    }
    void boardingOrder() {
        QFETCH(QStringList, collected);
        QFETCH(QString, wave);
        FlowFixture f;
        f.ctrl().setCurrentAim(1); // the aim never holds cards back: every collected card boards
        // Adding i makes each card later than the one before it, so list position and age order
        // agree.
        for (int i = 0; i < collected.size(); ++i) f.add(static_cast<uint>(i + 1), collected.at(i), FlowFixture::LONG_AGO + i);
        FlowMaster flow;
        flow.collrectStudyCards();
        QVERIFY(f.ctrl().isFlowCollectOk);
        QCOMPARE(f.sounds->waves, 1);
        QStringList order;
        for (const WordCardPtr& c : *f.ctrl().deckWave) order.append(QString::number(c->wIdx));
        QCOMPARE(order.join(","), wave);
        QCOMPARE(f.deckTotal(), 0); // collected cards leave the decks for good
    }

    void reviewCardsBoardFirstLatestFirst() {
        FlowFixture f;
        f.ctrl().setCurrentAim(10);
        f.add(1, "L1", FlowFixture::LONG_AGO + 1);
        WordCardPtr r1 = f.add(2, "L1", FlowFixture::JUST_NOW); // not due, marked for review: taken anyway
        r1->isReview = true;
        WordCardPtr r2 = f.add(3, "L2", FlowFixture::LONG_AGO + 2);
        r2->isReview = true;
        f.add(4, "L3", FlowFixture::LONG_AGO + 3);
        FlowMaster flow;
        flow.collrectStudyCards();
        // The marked cards w2 and w3 come newest first, the others oldest first. w3 boards
        // although it is the only L2 card, so the rule of four does not hold for marked cards.
        QCOMPARE(f.words("wave"), QString("w2,w3,w1,w4"));
        // Boarding leaves the review mark in place, since the exercise is chosen from it
        // afterwards.
        QCOMPARE(flow.getComponentType(*r2, r2->deck), ComponentType::REVIEW);
    }

    // The second number is the first rounded down to a multiple of four: 7 gives 4, 9 gives 8.
    void l2CardsComeInFours_data() {
        QTest::addColumn<int>("due");
        QTest::addColumn<int>("collected");
        QTest::newRow("three") << 3 << 0;
        QTest::newRow("four") << 4 << 4;
        QTest::newRow("seven") << 7 << 4;
        QTest::newRow("nine") << 9 << 8;
    }
    void l2CardsComeInFours() {
        QFETCH(int, due);
        QFETCH(int, collected);
        FlowFixture f;
        f.ctrl().setCurrentAim(100);
        for (int i = 1; i <= due; ++i) f.add(static_cast<uint>(i), "L2", FlowFixture::LONG_AGO + i);
        f.add(50, "L2", FlowFixture::JUST_NOW); // not due
        f.add(51, "L1", FlowFixture::LONG_AGO); // keeps the wave from being empty
        FlowMaster flow;
        flow.collrectStudyCards();
        // With seven due, the wave holds four L2 cards and the L1 card, and 7 - 4 + 1 = 4 stay in
        // the deck: three left over and the one not due.
        QCOMPARE(f.ctrl().deckWave->size(), collected + 1);
        QCOMPARE(f.deckOf("L2").size(), due - collected + 1);
        // The oldest ones go; the youngest wait in deckL2, still in time order.
        for (const WordCardPtr& c : *f.ctrl().deckWave)
            if (c->deck == "L2") QVERIFY(c->wIdx <= static_cast<uint>(collected));
        QVERIFY(std::is_sorted(f.deckOf("L2").begin(), f.deckOf("L2").end(), FlowMaster::orderByLastStudy));
    }

    // The delay must be exceeded, not just reached: an L1 card is not yet due at exactly 12 hours,
    // but is one second later.
    void dueHoursPerDeck_data() {
        QTest::addColumn<QString>("deck");
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<bool>("due");
        QTest::newRow("L1 at 12 h") << "L1" << qint64(12 * 3600) << false;
        QTest::newRow("L1 at 12 h 1 s") << "L1" << qint64(12 * 3600 + 1) << true;
        QTest::newRow("L3 at 71 h") << "L3" << qint64(71 * 3600) << false;
        QTest::newRow("L3 at 72 h 1 s") << "L3" << qint64(72 * 3600 + 1) << true;
        QTest::newRow("L0 code in L1 is never taken") << "L0" << qint64(1000 * 3600) << false;
    }
    void dueHoursPerDeck() {
        QFETCH(QString, deck);
        QFETCH(qint64, secondsAgo);
        QFETCH(bool, due);
        FlowFixture f;
        f.ctrl().setCurrentAim(5);
        // Studied at the start of a month; now is that plus the gap (crossing day boundaries).
        f.clock().setDateTime(QDateTime(QDate(2026, 1, 30), QTime(20, 0, 0)).addSecs(secondsAgo));
        // The literal reads 2026-01-30 20:00:00, the moment the clock was advanced from. At 72 h 1
        // s the clock shows 2 February, 20:00:01, so the gap has to be worked out from dates, not
        // by subtracting such numbers. The card is appended by hand so that the L0 code can stand
        // in the L1 list.
        WordCardPtr c = f.card(1, deck, 20260130200000);
        (deck == "L3" ? f.deckOf("L3") : f.deckOf("L1")).append(c);
        FlowMaster flow;
        flow.collrectStudyCards();
        QCOMPARE(f.ctrl().isFlowCollectOk, due);
        // A collection either succeeds or stops, and a card that was not due must still be in the
        // decks after the stop.
        QCOMPARE(f.stopListener->stops, due ? 0 : 1);
        QCOMPARE(f.deckTotal(), due ? 0 : 1);
    }

    void noAimOrNothingDueStops() {
        // Two roads lead to the same stop: aim 0 although a card is due, and aim 3 with only a
        // card studied too recently.
        for (int aim : {0, 3}) {
            FlowFixture f;
            f.ctrl().setCurrentAim(aim);
            if (aim == 0) f.add(1, "L1", FlowFixture::LONG_AGO); // due, but no aim left
            f.add(2, "L3", FlowFixture::JUST_NOW);
            FlowMaster flow;
            flow.collrectStudyCards();
            QCOMPARE(f.stopListener->stops, 1);
            QVERIFY(!f.ctrl().isFlowCollectOk);
            QVERIFY(f.ctrl().deckWave->isEmpty());
            QCOMPARE(f.sounds->waves, 0);
            QCOMPARE(f.deckTotal(), aim == 0 ? 2 : 1); // nothing is lost from the decks
        }
    }

    void aSmallAimHoldsNoCardBack() {
        FlowFixture f;
        f.ctrl().setCurrentAim(1);
        // Five L1 and five L3 cards; L2 cards would bring in the rule of four and blur the count.
        for (uint i = 1; i <= 10; ++i) f.add(i, i % 2 ? "L1" : "L3", FlowFixture::LONG_AGO + i);
        FlowMaster flow;
        flow.collrectStudyCards();
        QCOMPARE(f.ctrl().deckWave->size(), 10);
        // All ten cards board while collectMax is 0, so a 0 here does not mean that no card may be
        // collected.
        QCOMPARE(flow.collectMax, 0);
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestFlowMaster)
#include "tst_FlowMaster.moc"
