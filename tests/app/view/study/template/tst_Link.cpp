/*
 * Plays whole rounds of the linking exercise by tapping named rows, then reads the outcome from
 * three places: the lines and points the fixture's card recorded, the bundle in ZelCtrl, and the
 * number of check events. A test deals its cards with start(), finds a pair number by its English
 * word, and turns that number into a row path to tap. Time moves when a test calls advance(), so
 * delays are checked to the millisecond. The wave, the bundle and the dealt card live in the
 * ZelCtrl singleton, so the wave has to be filled before Link starts.
 */
#include "app/model/ZelCtrl.h"
#include "app/consts/DeckType.h"
#include "app/model/vo/PointData.h"
#include "app/view/study/template/Link.h"
#include "app/view/study/template/LinkModule.h"
#include "runtime/display/TextField.h"
#include "TemplateFixture.h"

#include <QtTest>

using namespace zel;
using zeltest::TemplateFixture;

// The linking exercise of the long-term L2 cards, tapped as a learner taps it: the cards it takes
// out of the wave, the two columns, links judged at once, the points, the results in the bundle
// and the one report a second after the end.
class tst_Link : public QObject {
    Q_OBJECT

    std::unique_ptr<TemplateFixture> m_run;
    // Held beside the fixture so that a test can question the exercise directly, even after
    // dispose().
    std::shared_ptr<Link> m_link;

    static WordCardPtr l2(uint wIdx, const QString& eng, const QString& kor) {
        return TemplateFixture::word(wIdx, eng, kor, DeckType::DECKL2);
    }
    // Deals `cards[0]` with the rest as the running wave.
    void start(const WordCardList& cards) {
        // The wave must be in place before the next line, because Link draws its further cards
        // from it while starting. mid(1) makes a new list, so what Link removes from the wave
        // leaves the caller's list as it was.
        ZelCtrl::gi().deckWave = std::make_shared<WordCardList>(cards.mid(1));
        m_link = m_run->start<Link>(cards.first());
        QVERIFY(m_run->initOk);
    }
    // Finds a row by column and pair number; both halves of a pair share the number, and `meaning`
    // picks the right-hand column. The result is null when no row matches, and path() dereferences
    // it directly, so a caller must pass a pair that is on show.
    std::shared_ptr<RowLink> row(bool meaning, int pair) const {
        for (const auto& r : m_link->module()->rows())
            if (r->data().isRight == meaning && r->data().me == pair) return r;
        return nullptr;
    }
    // The pair number the module gave a card: the lists go to it last card first.
    int pairOf(const QString& eng) const {
        // Searches the word column alone, since a pair is named by its English side. With two
        // equal words the first row found would win, so the tests give their cards different
        // words.
        for (const auto& r : m_link->module()->rows())
            if (!r->data().isRight && r->data().text == eng) return r->data().me;
        return -1;
    }
    QString path(bool meaning, int pair) const { return QStringLiteral("linkModule.") + row(meaning, pair)->name(); }
    bool tapWord(const QString& eng) { return m_run->ui.tap(path(false, pairOf(eng))); }
    // Takes the English word of the pair, not the Korean text. That is what lets a test choose
    // between two rows that both read 사과.
    bool tapMeaningOf(const QString& eng) { return m_run->ui.tap(path(true, pairOf(eng))); }
    int checks() const { return m_run->card->count(StudyView::EVENT_CHECK_ANSWER); }
    static QStringList engs(const WordCardList& list) {
        QStringList out;
        // A null entry becomes "-", so a hole in a list shows up as a readable mismatch instead of
        // a crash.
        for (const auto& c : list) out << (c ? c->eng : QStringLiteral("-"));
        return out;
    }

private Q_SLOTS:
    void init() { m_run = std::make_unique<TemplateFixture>(QStringList{}, true); }
    void cleanup() {
        // The test's own reference goes first, so that the exercise does not outlive the fixture
        // it runs in.
        m_link.reset();
        m_run.reset();
    }

    void takesUpToThreeMoreL2CardsInOnePassOverTheWave_data() {
        QTest::addColumn<QStringList>("wave");   // deck:eng, the dealt card first
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("waveAfter");
        // The dealt card counts as asked although it never was in the wave. With no other L2 card
        // there, the exercise runs with a single pair, and x stays in the wave.
        QTest::newRow("alone") << QStringList{"L2:one", "L1:x"} << QStringList{"one"} << QStringList{"x"};
        QTest::newRow("two") << QStringList{"L2:one", "N:x", "L2:two"} << QStringList{"one", "two"} << QStringList{"x"};
        // Traced: the wave starts as a, x, b, y, c, d, z. a is taken, x goes to the back, b is
        // taken, y goes to the back, c is taken and makes four. The pass stops there, leaving d,
        // z, x, y, with d still waiting although it is L2.
        QTest::newRow("four of five, others between")
            << QStringList{"L2:one", "L2:a", "N:x", "L2:b", "D1:y", "L2:c", "L2:d", "N:z"}
            << QStringList{"one", "a", "b", "c"} << QStringList{"d", "z", "x", "y"};
    }
    void takesUpToThreeMoreL2CardsInOnePassOverTheWave() {
        QFETCH(QStringList, wave);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, waveAfter);
        WordCardList cards;
        uint w = 1;
        for (const QString& entry : wave) {
            // "L2:one" splits at the colon into deck L2 and word one. The running number goes into
            // the index and the meaning, so no two cards share either.
            cards << TemplateFixture::word(w, entry.section(':', 1), QStringLiteral("뜻") + QString::number(w), entry.section(':', 0, 0));
            ++w;
        }
        start(cards);
        QCOMPARE(m_link->cardCount(), asked.size());
        QCOMPARE(engs(*ZelCtrl::gi().deckWave), waveAfter);
        QStringList shownWords;
        int meanings = 0;
        for (const auto& r : m_link->module()->rows()) {
            if (r->data().isRight) ++meanings;
            else shownWords << r->data().text;
            QVERIFY(m_run->ui.isShown(QStringLiteral("linkModule.") + r->name()));
        }
        QCOMPARE(meanings, asked.size());
        // Both lists are sorted before comparing, so the test fixes which words are shown but not
        // the order of the rows.
        shownWords.sort();
        asked.sort();
        QCOMPARE(shownWords, asked);
    }

    void oneCardLinkedRightReportsASecondLater() {
        start({l2(1, QStringLiteral("apple"), QStringLiteral("사과"))});
        QVERIFY(tapWord(QStringLiteral("apple")));
        QVERIFY(tapMeaningOf(QStringLiteral("apple")));
        QCOMPARE(m_run->card->points(), QStringList{PointData::CORRECT_LINK});
        QCOMPARE(m_run->playsOf(QStringLiteral("sndChime1")), 1);
        // 999 ms and then one more pin the report to exactly the 1000th millisecond after the
        // link.
        m_run->advance(999);
        QCOMPARE(checks(), 0);
        m_run->advance(1);
        QCOMPARE(checks(), 1);
        const WordCardPtr card = ZelCtrl::gi().cardData;
        QVERIFY(card->isCorrect && card->isRightMove);
        QCOMPARE(engs(*ZelCtrl::gi().bundle), QStringList{"apple"});
    }

    void aMeaningFirstDoesNothingAndAnotherWordMovesTheSelection() {
        start({l2(1, QStringLiteral("apple"), QStringLiteral("사과")), l2(2, QStringLiteral("pear"), QStringLiteral("배"))});
        // The tap itself lands, so a meaning row is open to taps from the start; it merely has no
        // effect while no word is selected.
        QVERIFY(tapMeaningOf(QStringLiteral("apple")));
        QVERIFY(!m_link->module()->selected());
        QCOMPARE(row(true, pairOf("apple"))->mode(), RowLink::DEFAULT);

        QVERIFY(tapWord(QStringLiteral("apple")));
        // A second tap on the selected word must keep the selection, not switch it off.
        QVERIFY(tapWord(QStringLiteral("apple"))); // still selected
        QCOMPARE(m_link->module()->selected(), row(false, pairOf("apple")));
        QVERIFY(tapWord(QStringLiteral("pear")));
        QCOMPARE(m_link->module()->selected(), row(false, pairOf("pear")));
        QCOMPARE(row(false, pairOf("apple"))->mode(), RowLink::DEFAULT);
        // Frame 1 is the plain look and frame 3 the selected one, so moving the selection has to
        // redraw the old row as well as the new.
        QCOMPARE(row(false, pairOf("apple"))->bgFrame(), 1);
        QCOMPARE(row(false, pairOf("pear"))->bgFrame(), 3);
        // Choosing and changing words sends nothing to the card; a link does.
        QVERIFY(m_run->card->lines.isEmpty());

        // The selected word links to the meaning tapped next.
        QVERIFY(tapMeaningOf(QStringLiteral("pear")));
        QCOMPARE(m_run->card->points(), QStringList{PointData::CORRECT_LINK});
    }

    void aRightPairTakesNoTapAtOnceAndLooksMatchedHalfASecondLater() {
        start({l2(1, QStringLiteral("apple"), QStringLiteral("사과")), l2(2, QStringLiteral("pear"), QStringLiteral("배"))});
        QVERIFY(tapWord(QStringLiteral("apple")));
        QVERIFY(tapMeaningOf(QStringLiteral("apple")));
        const auto word = row(false, pairOf("apple"));
        // Taps are shut off at once while the look still waits. In between the word keeps the
        // selected frame 3 and isMatched() is false, so isMatched() can't be used to tell whether
        // a row still takes taps.
        QVERIFY(!m_run->ui.canTap(path(false, pairOf("apple"))));
        QVERIFY(!m_run->ui.canTap(path(true, pairOf("apple"))));
        QVERIFY(!word->isMatched());
        QCOMPARE(word->bgFrame(), 3);
        // Both rows of the pair change together after this delay, and the word's text is hidden
        // with it.
        m_run->advance(LinkModule::MATCHED_LOOK_DELAY_MS);
        QVERIFY(word->isMatched());
        QVERIFY(row(true, pairOf("apple"))->isMatched());
        QVERIFY(!word->tf()->visible());
        QCOMPARE(checks(), 0); // one pair still open
    }

    void aWrongLinkEndsTheExerciseForEveryOpenCard() {
        // The dealt card first, then the cards in the order the wave gave them.
        start({l2(1, QStringLiteral("pear"), QStringLiteral("배")), l2(2, QStringLiteral("apple"), QStringLiteral("사과")),
               l2(3, QStringLiteral("grape"), QStringLiteral("포도")), l2(4, QStringLiteral("peach"), QStringLiteral("복숭아"))});
        QCOMPARE(m_link->cardCount(), 4);
        QVERIFY(tapWord(QStringLiteral("apple")));
        QVERIFY(tapMeaningOf(QStringLiteral("apple")));
        QVERIFY(tapWord(QStringLiteral("grape")));
        // grape is linked to the meaning of pear, which ends the round with one right pair, two
        // cards mixed up, and peach never touched.
        QVERIFY(tapMeaningOf(QStringLiteral("pear")));
        QCOMPARE(m_run->playsOf(QStringLiteral("horn1")), 1);
        // The single point comes from apple; the wrong link adds none and takes none away.
        QCOMPARE(m_run->card->points(), QStringList{"15"});
        // Nothing takes a tap any more, matched or not.
        QVERIFY(!m_run->ui.canTap(path(false, pairOf("peach"))));
        QVERIFY(!m_run->ui.canTap(path(true, pairOf("peach"))));
        const auto wrongWord = row(false, pairOf("grape"));
        QCOMPARE(wrongWord->bgFrame(), 3); // keeps the selected look
        // The wrongly chosen meaning gets a frame of its own, 4, so the two rows of a wrong link
        // look different.
        QCOMPARE(row(true, pairOf("pear"))->bgFrame(), 4);

        m_run->advance(Link::RESULT_DELAY_MS - 1);
        QCOMPARE(checks(), 0);
        m_run->advance(1);
        QCOMPARE(checks(), 1);
        const WordCardList& bundle = *ZelCtrl::gi().bundle;
        // apple leads because a right link books its card at once. The wrong link then adds the
        // cards still open in dealt order: pear, grape, peach.
        QCOMPARE(engs(bundle), (QStringList{"apple", "pear", "grape", "peach"}));
        QCOMPARE(bundle.size(), 4);
        for (const auto& c : bundle) {
            const bool right = c->eng == QStringLiteral("apple");
            QCOMPARE(c->isCorrect, right);
            QCOMPARE(c->isRightMove, right);
        }
        // The dealt card, left open by the wrong link, leaves to the left.
        QVERIFY(!ZelCtrl::gi().cardData->isRightMove);
    }

    void aWrongFirstLinkSendsNoPoint() {
        start({l2(1, QStringLiteral("apple"), QStringLiteral("사과")), l2(2, QStringLiteral("pear"), QStringLiteral("배"))});
        QVERIFY(tapWord(QStringLiteral("pear")));
        QVERIFY(tapMeaningOf(QStringLiteral("apple")));
        m_run->advance(Link::RESULT_DELAY_MS);
        QCOMPARE(checks(), 1);
        QVERIFY(m_run->card->points().isEmpty());
        QCOMPARE(ZelCtrl::gi().bundle->size(), 2);
        // pear and apple are both booked as wrong by the one link, so a round ended early still
        // accounts for each of its cards.
        for (const auto& c : *ZelCtrl::gi().bundle) QVERIFY(!c->isCorrect);
    }

    void oneLinkSettlesEveryCardOfThatMeaning() {
        start({l2(1, QStringLiteral("apple"), QStringLiteral("사과")), l2(2, QStringLiteral("pomme"), QStringLiteral("사과"))});
        // The other card's identical meaning is still another pair.
        QVERIFY(tapWord(QStringLiteral("apple")));
        // Both rows read 사과, yet the link is judged by pair number and not by text. apple with the
        // meaning row of pomme is therefore wrong, and both cards are booked as missed.
        QVERIFY(tapMeaningOf(QStringLiteral("pomme")));
        m_run->advance(Link::RESULT_DELAY_MS);
        QCOMPARE(checks(), 1);
        for (const auto& c : *ZelCtrl::gi().bundle) QVERIFY(!c->isCorrect);
    }

    void aSharedMeaningIsSettledByItsFirstRightLinkYetBothPairsMustBeLinked() {
        start({l2(1, QStringLiteral("apple"), QStringLiteral("사과")), l2(2, QStringLiteral("pomme"), QStringLiteral("사과"))});
        QVERIFY(tapWord(QStringLiteral("apple")));
        QVERIFY(tapMeaningOf(QStringLiteral("apple")));
        // No time has passed yet: the first right link books both cards with the meaning 사과 as
        // correct, pomme included, though its own pair is still open.
        QCOMPARE(ZelCtrl::gi().bundle->size(), 2);
        for (const auto& c : *ZelCtrl::gi().bundle) QVERIFY(c->isCorrect);
        // Three times the report delay passes without a report, because the end depends on all
        // pairs being linked and not on all cards being booked.
        m_run->advance(Link::RESULT_DELAY_MS * 3);
        QCOMPARE(checks(), 0);
        QVERIFY(tapWord(QStringLiteral("pomme")));
        QVERIFY(tapMeaningOf(QStringLiteral("pomme")));
        m_run->advance(Link::RESULT_DELAY_MS);
        QCOMPARE(checks(), 1);
        // Still two entries: linking pomme must not book it a second time. Its point is sent all
        // the same, hence "15" twice.
        QCOMPARE(ZelCtrl::gi().bundle->size(), 2);
        QCOMPARE(m_run->card->points(), (QStringList{"15", "15"}));
    }

    void leftAtAnyMomentNothingFiresLater() {
        start({l2(1, QStringLiteral("apple"), QStringLiteral("사과")), l2(2, QStringLiteral("pear"), QStringLiteral("배"))});
        QVERIFY(tapWord(QStringLiteral("apple")));
        QVERIFY(tapMeaningOf(QStringLiteral("apple")));
        QVERIFY(tapWord(QStringLiteral("pear")));
        QVERIFY(tapMeaningOf(QStringLiteral("pear")));
        // A weak reference, so the test doesn't keep the row alive itself. After dispose() the row
        // may be gone or merely emptied, and the last check accepts either.
        const std::weak_ptr<RowLink> row0 = row(false, 0);
        m_link->dispose(); // before the matched look and the report
        // The second call must be harmless, since an exercise can be disposed by more than one
        // owner.
        m_link->dispose();
        // Runs well past both pending delays, the matched look and the report, so a timer that
        // survived dispose() would show up here.
        m_run->advance(5000);
        QCOMPARE(checks(), 0);
        QCOMPARE(m_run->card->numChildren(), 0);
        QVERIFY(!row0.lock() || row0.lock()->numChildren() == 0);
    }
};

QTEST_MAIN(tst_Link)
#include "tst_Link.moc"
