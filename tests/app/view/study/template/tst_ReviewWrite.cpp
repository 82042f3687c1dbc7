/*
 * Types into the review card's write mode through the on-screen keyboard and checks what follows
 * on the stage, in the points and in the events sent to the study. Each test deals "apple" with a
 * miss count and a previous deck, which decide the mode and how many right writes are needed, then
 * moves the fixture's clock past the waits between answer, reset and completion. Easy mode lives
 * in the ZelCtrl singleton and has to be set before the card is shown.
 */
#include "app/model/ZelCtrl.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/model/module/WaveSounds.h"
#include "app/model/vo/PointData.h"
#include "app/view/common/KeyPanel.h"
#include "app/view/study/template/Review.h"
#include "app/view/study/template/component/Blank.h"
#include "app/view/study/template/component/PreviewModule.h"
#include "app/view/study/template/component/ReviewWrite.h"
#include "runtime/display/TextField.h"
#include "ReviewTemplateFixture.h"

#include <QtTest>

using namespace zel;
using zeltest::TemplateFixture;

// The review card's write mode as the learner types: which cards open in it, one or two right
// writes, a miss and the grey answer after it, the hidden keyboard and its revival.
class tst_ReviewWrite : public QObject {
    Q_OBJECT

    std::unique_ptr<TemplateFixture> f;

    // Miss count and previous deck go onto the card before the show, because the mode is chosen
    // from them. The input delay is then waited out so that a test can type straight away.
    std::shared_ptr<Review> showReview(uint wrong, const QString& prevDeck = {}) {
        auto card = TemplateFixture::deal(QStringLiteral("apple"), QStringLiteral("사과"), DeckType::DECK3);
        card->cntWrong = wrong;
        card->prevDeck = prevDeck;
        TemplateFixture::waveOf(2);
        auto review = f->show<Review>();
        f->advance(ReviewWrite::INPUT_DELAY_MS);
        return review;
    }
    // False means that a key could not be tapped, not that the word was wrong: a misspelt word
    // also returns true. On return the clock stands 50 ms past the miss wait, so a test that looks
    // at the shown answer has to tap the keys itself.
    bool write(const QString& word) {
        for (const QChar ch : word)
            if (!f->ui.tap(QStringLiteral("keyPanel.$") + ch)) return false;
        if (!f->ui.tap(QStringLiteral("keyPanel.$confirmBtn"))) return false;
        // The answer shows while the word plays (or for the miss's wait).
        f->advance(ReviewWrite::MISS_RESET_MS + 50);
        return true;
    }

private Q_SLOTS:
    void init() {
        f = std::make_unique<TemplateFixture>();
        ZelCtrl::gi().waveType = ZelCtrl::WAVE_REVIEW;
    }
    void cleanup() { f.reset(); }

    void whichCardsAreWritten_data() {
        QTest::addColumn<uint>("wrong");
        QTest::addColumn<QString>("prevDeck");
        QTest::addColumn<bool>("easy");
        QTest::addColumn<bool>("writes");
        QTest::newRow("missed once") << 1u << "" << false << false;
        QTest::newRow("missed twice") << 2u << "" << false << true;
        QTest::newRow("from deck 4") << 0u << DeckType::DECK4 << false << true;
        QTest::newRow("missed twice in easy mode") << 2u << "" << true << false;
    }
    void whichCardsAreWritten() {
        QFETCH(uint, wrong);
        QFETCH(QString, prevDeck);
        QFETCH(bool, easy);
        QFETCH(bool, writes);
        ZelCtrl::gi().isEasyMode = easy;
        showReview(wrong, prevDeck);
        QCOMPARE(f->ui.isShown("ReviewWrite"), writes);
        QCOMPARE(f->ui.isShown("keyPanel"), writes);
        // Write mode hides both the word, which would give the answer away, and the button that
        // completes the card without writing.
        QCOMPARE(f->ui.isShown("card.completeBtn"), !writes);
        QCOMPARE(f->ui.isShown("card.engTf"), !writes);
        // The detail panel and the dictionary are there in both.
        QVERIFY(f->ui.canTap("card.addBtn"));
        QVERIFY(f->ui.canTap("card.dictionaryBtn"));
    }

    void rightWritesEndThePractice_data() {
        QTest::addColumn<uint>("wrong");
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<QStringList>("points");
        QTest::newRow("missed twice: one right write") << 2u << QStringList{"apple"} << QStringList{"16"};
        QTest::newRow("missed four times: two right writes") << 4u << QStringList{"apple", "apple"}
                                                             << QStringList{"16", "16", "18"};
        // The first right write counts one, "aplle" breaks the row, and two more right writes end
        // it: three "16" for the right writes and one "18" for the finished pair. Where a single
        // write is enough, no "18" comes.
        QTest::newRow("a miss between breaks the row") << 4u << QStringList{"apple", "aplle", "apple", "apple"}
                                                       << QStringList{"16", "16", "16", "18"};
    }
    void rightWritesEndThePractice() {
        QFETCH(uint, wrong);
        QFETCH(QStringList, writes);
        QFETCH(QStringList, points);
        auto review = showReview(wrong);
        auto practice = f->ui.findAs<ReviewWrite>("ReviewWrite");
        QVERIFY(practice);
        for (qsizetype i = 0; i < writes.size(); ++i) {
            QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 0);
            QVERIFY(write(writes[i]));
            // Between writes the keyboard has to take taps again, tried on its `a` key. After the
            // last write this is skipped, as the practice is ending.
            if (i + 1 < writes.size()) {
                f->advance(ReviewWrite::RESET_INTERVAL + 10);
                QVERIFY2(f->ui.canTap("keyPanel.$a"), qPrintable(f->ui.error()));
            }
        }
        f->advance(Review::WRITE_COMPLETE_DELAY_MS + 10);
        QCOMPARE(f->catcher->points, points);
        QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QVERIFY(ZelCtrl::gi().cardData->isRightMove);
        // One such event comes for each miss: 1 in the row with "aplle", 0 in the others.
        QCOMPARE(f->catcher->count(StudyView::EVENT_DECK_ICON_INIT), int(writes.count("aplle")));
    }

    void aMissShowsTheAnswerMarkedThenTheGreyAnswer() {
        showReview(2);
        auto practice = f->ui.findAs<ReviewWrite>("ReviewWrite");
        // Tapped key by key, since write() would run the clock past the wait and the answer would
        // be gone before it could be checked.
        for (const char* key : {"$a", "$p", "$l", "$l", "$e"}) ZEL_UI(f->ui, tap(QStringLiteral("keyPanel.") + key));
        ZEL_UI(f->ui, tap("keyPanel.$confirmBtn"));
        QVERIFY(f->ui.isShown("ReviewWrite.answerTf"));
        QCOMPARE(f->ui.text("ReviewWrite.answerTf"), QStringLiteral("apple"));
        f->advance(10);
        QCOMPARE(f->playsOf(QStringLiteral("horn")), 1);
        QVERIFY(!f->ui.isShown("ReviewWrite.firstHint"));
        f->advance(ReviewWrite::MISS_RESET_MS);
        QVERIFY(!f->ui.isShown("ReviewWrite.answerTf"));
        QVERIFY(f->ui.isShown("ReviewWrite.firstHint"));
        // After the wait the answer field gives way to the hint in the blank, which carries the
        // whole word.
        const auto blank = practice->module()->blanks().first();
        QVERIFY(blank->hintTf()->visible());
        QCOMPARE(blank->hintTf()->text(), QStringLiteral("apple"));
        // A miss changes none of the card's counters and ends nothing.
        QCOMPARE(ZelCtrl::gi().cardData->cntWrong, 2u);
        QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 0);
    }

    void theHiddenKeyboardComesBackByTheRevivalButton() {
        showReview(2);
        QVERIFY(!f->ui.isShown("card.revivalBtn"));
        ZEL_UI(f->ui, tap("keyPanel.downMc"));
        f->advance(1000);
        QVERIFY(f->ui.isShown("card.revivalBtn"));
        // The practice takes no pointer input now: its tab does not bring the keys back.
        auto practice = f->ui.findAs<ReviewWrite>("ReviewWrite");
        QVERIFY(practice->keyPanel()->isHide());
        ZEL_UI(f->ui, tap("keyPanel.downMc"));
        f->advance(1000);
        QVERIFY(practice->keyPanel()->isHide());
        ZEL_UI(f->ui, tap("card.revivalBtn"));
        f->advance(1000);
        QVERIFY(!f->ui.isShown("card.revivalBtn"));
        QVERIFY(!practice->keyPanel()->isHide());
        ZEL_UI(f->ui, tap("keyPanel.$a"));
        // Exactly one letter: nothing done while the keyboard was hidden has left anything in the
        // input.
        QCOMPARE(practice->module()->getUserInput(), QStringLiteral("a"));
    }

    void leavingMidWriteStopsEverything() {
        // Four misses need two right writes, so after one the practice is still under way when the
        // review is disposed.
        auto review = showReview(4);
        QVERIFY(write(QStringLiteral("apple")));
        review->dispose();
        // Disposing a second time must be harmless.
        review->dispose();
        // Lets a timer that is still running come due; none may report the card or bring the
        // keyboard back.
        f->advance(20000);
        QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 0);
        QVERIFY(!f->ui.find("keyPanel"));
    }
};

QTEST_MAIN(tst_ReviewWrite)
#include "tst_ReviewWrite.moc"
