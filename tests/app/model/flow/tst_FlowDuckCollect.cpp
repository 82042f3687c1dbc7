/*
 * Checks which cards a FlowDuck collection boards, in what order, and what it leaves in the decks.
 * The tests file cards through the fixture, set the aim, run a collection and read the result from
 * the wave, the decks and the counters of f.sounds and f.stopListener. A finished collection
 * raises isFlowCollectOk and plays a wave sound; one with too few cards empties the wave, puts the
 * cards back and switches the flow to last mode, so that the next call takes what there is.
 * Boarded cards are cloned into their decks, which is why deck totals stay the same.
 */
#include "app/model/flow/FlowDuck.h"
#include "app/model/flow/FlowFixture.h"

#include <QtTest>

using flowtest::FlowFixture;
using zel::FlowDuck;
using zel::WordCardData;
using zel::WordCardList;
using zel::WordCardPtr;
using zel::ZelCtrl;

namespace {

// Exposes the end of a collection, to order a wave boarded by hand.
struct OpenDuck : FlowDuck {
    using FlowDuck::finishCollect;
};

// A set drops order and repeats, so comparing its size with the expected number also shows up a
// card that boarded twice.
QSet<QString> wordSet(const WordCardList& list) {
    QSet<QString> out;
    for (const WordCardPtr& c : list) out.insert(c->eng);
    return out;
}

} // namespace

class TestFlowDuckCollect : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newCardsBoardEasiestFirst() {
        FlowFixture f;
        f.ctrl().setCurrentAim(20);
        // w1 gets difficulty 12 and w12 gets 1, so the 7th and 8th easiest are w6 with 7 and w5
        // with 8.
        for (uint i = 1; i <= 12; ++i) f.add(i, "N", FlowFixture::JUST_NOW)->difficulty = QString::number(13 - i); // w12 easiest
        FlowDuck flow;
        flow.collrectStudyCards();
        QVERIFY(f.ctrl().isFlowCollectOk);
        QCOMPARE(f.sounds->waves, 1);
        const WordCardList& wave = *f.ctrl().deckWave;
        QCOMPARE(wave.size(), 6);
        // The 7th and 8th easiest board first, then four of the six easiest.
        QCOMPARE(wave.at(0)->eng, QString("w6"));
        QCOMPARE(wave.at(1)->eng, QString("w5"));
        const QSet<QString> easiestSix{"w12", "w11", "w10", "w9", "w8", "w7"};
        QVERIFY(easiestSix.contains(wordSet(wave.mid(2))));
        QCOMPARE(wordSet(wave.mid(2)).size(), 4);
        // deckN: the two unboarded, the four hardest and the six clones.
        QCOMPARE(f.deckOf("N").size(), 12);
        QCOMPARE(f.deckTotal(), 12);
        for (const WordCardPtr& c : wave) {
            const auto copies = std::count_if(f.deckOf("N").begin(), f.deckOf("N").end(),
                                              [&](const WordCardPtr& d) { return d->wIdx == c->wIdx; });
            QCOMPARE(copies, 1);
            QVERIFY(!f.deckOf("N").contains(c)); // the copy is another object
        }
        QCOMPARE(f.stopListener->stops, 0);
    }

    // Three pinned cards and two new ones make a wave of five, one more than the aim of 4. The
    // seven unpinned D3 cards stay behind, and with the clones the decks still hold 10 + 5 = 15.
    void pinnedCardsBoardBeforeNewOnes() {
        FlowFixture f;
        f.ctrl().setCurrentAim(4);
        for (uint i = 1; i <= 10; ++i) {
            WordCardPtr c = f.add(i, "D3", FlowFixture::LONG_AGO + i);
            if (i % 3 == 0) c->setIsPin(true); // w3, w6, w9
        }
        for (uint i = 21; i <= 25; ++i) f.add(i, "N", FlowFixture::JUST_NOW);
        FlowDuck flow;
        flow.collrectStudyCards();
        QVERIFY(f.ctrl().isFlowCollectOk);
        QCOMPARE(f.words("wave"), QString("w3,w6,w9,w21,w22"));
        QCOMPARE(f.deckTotal(), 15);
    }

    // Five pinned cards compete for an aim of 4, spread over the decks so that age and not deck
    // order must decide: w5 in D6 has the latest time of them and stays out, while w4 in D8
    // boards.
    void aWaveFullOfPinnedCardsTakesNoNewCard() {
        FlowFixture f;
        f.ctrl().setCurrentAim(4);
        const char* decks[] = {"D1", "D4", "D2", "D8", "D6"};
        for (uint i = 1; i <= 5; ++i) f.add(i, decks[i - 1], FlowFixture::LONG_AGO + i)->setIsPin(true);
        f.add(10, "D8", FlowFixture::JUST_NOW); // not due
        for (uint i = 21; i <= 23; ++i) f.add(i, "N", FlowFixture::JUST_NOW);
        FlowDuck flow;
        flow.collrectStudyCards();
        QVERIFY(f.ctrl().isFlowCollectOk);
        // The four earliest pinned; pinned D1 cards stand behind the other pinned ones.
        QCOMPARE(f.words("wave"), QString("w2,w3,w4,w1"));
        QCOMPARE(f.words("N"), QString("w22,w23,w21")); // the new candidate went back behind
        QCOMPARE(f.deckTotal(), 9);
    }

    // A null entry stands before each of the two new cards, so the collection has to step over it
    // without boarding it or stopping early.
    void holesInTheNewCardsNeverBoard() {
        FlowFixture f;
        f.ctrl().setCurrentAim(4);
        for (uint i = 1; i <= 6; ++i) f.add(i, "D2", FlowFixture::LONG_AGO + i); // fill the candidates
        f.deckOf("N").append(WordCardPtr());
        f.add(21, "N", FlowFixture::JUST_NOW)->difficulty = "5";
        f.deckOf("N").append(WordCardPtr());
        f.add(22, "N", FlowFixture::JUST_NOW)->difficulty = "5";
        FlowDuck flow;
        flow.collrectStudyCards();
        QVERIFY(f.ctrl().isFlowCollectOk);
        // The two new cards past the holes, then the two earliest due cards up to the aim.
        QCOMPARE(f.words("wave"), QString("w1,w2,w21,w22"));
    }

    // An aim of 0 counts as done, not as a shortage: the wave finishes empty with its sound, and
    // even the pinned card stays in its deck.
    void noAimLeftFinishesAnEmptyWave() {
        FlowFixture f;
        f.ctrl().setCurrentAim(0);
        f.add(1, "D2");
        f.add(2, "D5")->setIsPin(true);
        f.add(3, "N");
        FlowDuck flow;
        flow.collrectStudyCards();
        QVERIFY(f.ctrl().isFlowCollectOk);
        QVERIFY(f.ctrl().deckWave->isEmpty());
        QCOMPARE(f.sounds->waves, 1);
        QCOMPARE(f.deckTotal(), 3);
        QCOMPARE(f.words("D2"), QString("w1"));
        QCOMPARE(f.words("D5"), QString("w2"));
        QCOMPARE(f.words("N"), QString("w3"));
        QCOMPARE(f.stopListener->stops, 0);
    }

    // Which cards are candidates of a study wave, tested one at a time with an aim of 1.
    void candidates_data() {
        // The limits are strict: D1 after a right answer is still out at 180 seconds and in at
        // 181. Two wrong answers shorten the wait of D2 to 1 minute but not the 12 hours of D8.
        QTest::addColumn<QString>("deck");
        QTest::addColumn<uint>("wrongs");
        QTest::addColumn<uint>("corrects");
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<bool>("candidate");
        // The u suffixes and qint64 casts are needed, because Qt Test checks each value against
        // the type of its column at run time.
        QTest::newRow("D1 failed at first showing, at once") << "D1" << 1u << 0u << qint64(0) << true;
        QTest::newRow("D1 once right, before 3 min") << "D1" << 1u << 1u << qint64(180) << false;
        QTest::newRow("D1 after 3 min") << "D1" << 0u << 1u << qint64(181) << true;
        QTest::newRow("D2 twice wrong, at 1 min") << "D2" << 2u << 0u << qint64(60) << false;
        QTest::newRow("D2 twice wrong, after 1 min") << "D2" << 2u << 0u << qint64(61) << true;
        QTest::newRow("D2 once wrong waits 4 min") << "D2" << 1u << 0u << qint64(61) << false;
        QTest::newRow("D4 after 25 min") << "D4" << 0u << 3u << qint64(25 * 60 + 1) << true;
        QTest::newRow("D4 before 25 min") << "D4" << 0u << 3u << qint64(25 * 60) << false;
        QTest::newRow("D7 after 20 min") << "D7" << 0u << 3u << qint64(20 * 60 + 1) << true;
        QTest::newRow("D8 twice wrong still waits 12 h") << "D8" << 2u << 0u << qint64(120) << false;
        QTest::newRow("D8 at 11 h") << "D8" << 0u << 5u << qint64(11 * 3600) << false;
        QTest::newRow("D8 at 12 h exactly") << "D8" << 0u << 5u << qint64(12 * 3600) << false;
        QTest::newRow("D8 at 12 h and 1 s") << "D8" << 0u << 5u << qint64(12 * 3600 + 1) << true;
    }
    void candidates() {
        QFETCH(QString, deck);
        QFETCH(uint, wrongs);
        QFETCH(uint, corrects);
        QFETCH(qint64, secondsAgo);
        QFETCH(bool, candidate);
        FlowFixture f;
        // The clock moves on while the card keeps its time, so secondsAgo is the card's age
        // provided that JUST_NOW means 9:00 on this date. With 181 the clock shows 9:03:01.
        f.clock().setDateTime(QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0)).addSecs(secondsAgo));
        // With an aim of 1 a single candidate fills the wave; without one the collection falls
        // short and calls the stop listener.
        f.ctrl().setCurrentAim(1);
        WordCardPtr c = f.add(1, deck, FlowFixture::JUST_NOW);
        c->cntWrong = wrongs;
        c->cntCorrect = corrects;
        FlowDuck flow;
        flow.collrectStudyCards();
        QCOMPARE(f.ctrl().isFlowCollectOk, candidate);
        QCOMPARE(f.ctrl().deckWave->size(), candidate ? 1 : 0);
        QCOMPARE(f.stopListener->stops, candidate ? 0 : 1);
        QCOMPARE(f.deckTotal(), 1);
    }

    // Four cards cannot meet an aim of 10, so the first call stops and puts them back. The second,
    // on the same flow, runs in last mode and takes all four, whether due or not.
    void tooFewCardsStopThenLastModeTakesTheRest() {
        FlowFixture f;
        f.ctrl().setCurrentAim(10);
        f.add(1, "D1", FlowFixture::LONG_AGO);  // due
        f.add(2, "D8", FlowFixture::JUST_NOW);  // not due
        f.add(3, "D5", FlowFixture::JUST_NOW);  // not due
        f.add(4, "N", FlowFixture::JUST_NOW);
        FlowDuck flow;
        flow.collrectStudyCards();
        QVERIFY(!f.ctrl().isFlowCollectOk);
        QVERIFY(f.ctrl().deckWave->isEmpty());
        QCOMPARE(f.stopListener->stops, 1);
        QVERIFY(flow.isLastMode());
        QCOMPARE(f.deckTotal(), 4);
        QCOMPARE(f.sounds->waves, 0);

        flow.collrectStudyCards();
        QVERIFY(f.ctrl().isFlowCollectOk);
        QCOMPARE(f.stopListener->stops, 1);
        QCOMPARE(wordSet(*f.ctrl().deckWave), (QSet<QString>{"w1", "w2", "w3", "w4"}));
        QCOMPARE(f.deckTotal(), 4); // every wave card counted once, through its clone
    }

    // With isSL set the shortage takes the same path, last mode included, but the listener is not
    // told.
    void aLongTermStudyStopsSilently() {
        FlowFixture f;
        f.ctrl().isSL = true;
        f.ctrl().setCurrentAim(5);
        FlowDuck flow;
        flow.collrectStudyCards();
        QCOMPARE(f.stopListener->stops, 0);
        QVERIFY(!f.ctrl().isFlowCollectOk);
        QVERIFY(flow.isLastMode());
    }

    // Three calls on one flow: the first stops on empty decks and sets last mode, the second
    // finishes an empty wave, and the third boards the two cards added since, although the aim is
    // 5.
    void lastModeBoardsTheFewLeftOrFinishesEmpty() {
        FlowFixture f;
        f.ctrl().setCurrentAim(5);
        FlowDuck flow;
        flow.collrectStudyCards(); // nothing at all: stop, last mode from now on
        QCOMPARE(f.stopListener->stops, 1);
        // With nothing to take, last mode runs the review step, which finishes an empty wave.
        flow.collrectStudyCards();
        QVERIFY(f.ctrl().isFlowCollectOk);
        QVERIFY(f.ctrl().deckWave->isEmpty());
        QCOMPARE(f.stopListener->stops, 1);
        // One card short of nothing: fewer than the aim, all of them board.
        f.ctrl().isFlowCollectOk = false;
        f.add(1, "D3", FlowFixture::JUST_NOW)->setIsPin(true);
        f.add(2, "D6", FlowFixture::JUST_NOW);
        flow.collrectStudyCards();
        QVERIFY(f.ctrl().isFlowCollectOk);
        QCOMPARE(f.words("wave"), QString("w2,w1"));
        QCOMPARE(f.deckTotal(), 2);
    }

    // In this mode w1 in D8 boards though just studied, while the new card w3 stays in its deck.
    // Without isLastWord, last mode boards new cards too, as the test with too few cards shows.
    void lastWordModeTakesEveryShortTermCard() {
        FlowFixture f;
        f.ctrl().isLastWord = true;
        f.ctrl().setCurrentAim(10);
        f.add(1, "D8", FlowFixture::JUST_NOW);
        f.add(2, "D2", FlowFixture::JUST_NOW)->setIsPin(true);
        f.add(3, "N", FlowFixture::JUST_NOW);
        FlowDuck flow;
        flow.collrectStudyCards();
        // Fewer than the aim and not in last mode yet: the stop path; the new card stays.
        QCOMPARE(f.stopListener->stops, 1);
        flow.collrectStudyCards();
        QVERIFY(f.ctrl().isFlowCollectOk);
        QCOMPARE(f.words("wave"), QString("w1,w2"));
        QCOMPARE(f.words("N"), QString("w3"));
        QCOMPARE(f.deckTotal(), 3);
    }

    void reviewWaveTakesEveryMarkedCardOldestFirst() {
        FlowFixture f;
        f.ctrl().waveGap = 3; // collectMax 6 does not limit a review wave
        QStringList expected;
        for (uint i = 1; i <= 15; ++i) {
            // 7919 leaves 14 when divided by 15, so w1 gets offset 14, w2 gets 13, and so on down
            // to w15 with 0. The fifteen times all differ and run newest first, which the wave
            // must turn round.
            const qint64 t = FlowFixture::LONG_AGO + (i * 7919) % 15; // shuffled times
            WordCardPtr c = f.add(i, i % 2 ? "D2" : "D6", t);
            c->isReview = true;
            c->roopReview = 3;
        }
        // Boards without a review mark because it is pinned; w31 and w32 have neither and stay,
        // which makes 16 cards in the wave.
        f.add(30, "D4")->setIsPin(true);
        f.add(31, "D4");
        f.add(32, "N");
        FlowDuck flow;
        flow.collectReviewCards();
        QVERIFY(f.ctrl().isFlowCollectOk);
        QCOMPARE(f.sounds->waves, 1);
        const WordCardList& wave = *f.ctrl().deckWave;
        QCOMPARE(wave.size(), 16);
        QVERIFY(std::is_sorted(wave.begin(), wave.end(), FlowDuck::orderByLastStudy));
        for (const WordCardPtr& c : wave) QCOMPARE(c->roopReview, 0u);
        QVERIFY(wordSet(wave).contains("w30"));
        QCOMPARE(f.deckTotal(), 18);
    }

    void finishOrdersTheWaveAndFilesClones() {
        FlowFixture f;
        OpenDuck flow;
        // Made with card() and not add(), so the decks start empty and what they hold at the end
        // came from finishCollect.
        WordCardPtr n1 = f.card(1, "N");
        WordCardPtr d1a = f.card(2, "D1");
        WordCardPtr d3p = f.card(3, "D3");
        d3p->setIsPin(true);
        WordCardPtr d5a = f.card(4, "D5");
        WordCardPtr d1p = f.card(5, "D1");
        d1p->setIsPin(true);
        WordCardPtr n2p = f.card(6, "N");
        n2p->setIsPin(true);
        WordCardPtr n3 = f.card(7, "N");
        *f.ctrl().deckWave = WordCardList{n1, n2p, d1a, d3p, d5a, d1p, n3};
        flow.finishCollect();
        // Unpinned cards of other decks come first (w4), then unpinned D1 (w2), other pinned ones
        // (w3), pinned D1 (w5), new cards (w1, w7) and pinned new ones (w6). Cards of one group
        // keep their order, as w1 and w7 do.
        QCOMPARE(f.words("wave"), QString("w4,w2,w3,w5,w1,w7,w6"));
        QVERIFY(f.ctrl().isFlowCollectOk);
        QCOMPARE(f.words("N"), QString("w1,w7,w6"));
        QCOMPARE(f.words("D1"), QString("w2,w5"));
        QCOMPARE(f.words("D3"), QString("w3"));
        QCOMPARE(f.words("D5"), QString("w4"));
        QVERIFY(f.deckOf("D3").first() != d3p);
        QVERIFY(f.deckOf("D3").first()->isPin());
    }

    void stepsRunInOrderAndLeaveDecksOrderedByTime() {
        FlowFixture f;
        f.ctrl().setCurrentAim(0);
        // w1 and w3 are due and w2 is not, so w2 stays while the other two are taken out and put
        // back behind it, the later time of w1 (+30) ahead of that of w3 (+10).
        f.add(1, "D5", FlowFixture::LONG_AGO + 30);
        f.add(2, "D5", FlowFixture::JUST_NOW);
        f.add(3, "D5", FlowFixture::LONG_AGO + 10);
        FlowDuck flow;
        flow.collrectStudyCards();
        // The due step walked D5 and filed what stayed in ascending time; the candidates went
        // back latest first.
        QCOMPARE(f.words("D5"), QString("w2,w1,w3"));
    }
};

QTEST_GUILESS_MAIN(TestFlowDuckCollect)
#include "tst_FlowDuckCollect.moc"
