/*
 * Runs the sentence-write card in a test fixture and checks it from outside. A test sets any
 * controller flags and deals a sentence, then shows the card, taps its keys and moves time on with
 * advance(). Results are read from three places: the card's module for the boxes, f->catcher for
 * events and points, and the dealt word card for the final verdict. The order matters, because
 * deck, star and long-term flags have to be in place before the card is built.
 */
#include "app/model/ZelCtrl.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/model/vo/PointData.h"
#include "app/model/vo/WordCardData.h"
#include "app/view/common/KeyPanel.h"
#include "app/view/study/template/SentenceWrite.h"
#include "app/view/study/template/component/Blank.h"
#include "app/view/study/template/component/MasterStamp.h"
#include "app/view/study/template/component/MorePanel.h"
#include "app/view/study/template/component/SentenceWriteBlankModule.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "ReviewTemplateFixture.h"

#include <QtTest>

using namespace zel;
using zeltest::TemplateFixture;

namespace {
// init() writes this into the controller and the retry tests advance by the same constant, so the
// wait before a retry is the test's own choice.
constexpr uint TRY_AGAIN_MS = 1500;

// Parentheses in the sentence mark the words to type and a caret forces a line break. Both answer
// fields are derived from the same string, so the boxes and the expected answer can't drift apart.
// The deck decides the points, and whether a miss leads to a retry (DECK8) or straight to a report
// (DECKN).
WordCardPtr dealSentence(const QString& sentence, const QString& deck = DeckType::DECK8) {
    auto card = TemplateFixture::deal(QStringLiteral("apple"), QStringLiteral("사과"), deck);
    card->exampleBlankFill = sentence;
    card->otherAnswer = WordCardData::makeOtherAnswer(sentence);
    card->exampleKor = QStringLiteral("나는 매일 사과를 먹는다.");
    return card;
}
// Measures to the right edge of the background, not of the text, so the gaps below are between
// boxes.
double endOf(const Blank& piece) { return piece.x() + piece.bg()->width(); }
} // namespace

// The sentence-write card as a learner types it on the keyboard: the row's layout, every word of a
// bracket typed, the hint, the first try against the retry over grey answers, the long-term stamp
// and Enter step, and a sentence with nothing to type.
class tst_SentenceWrite : public QObject {
    Q_OBJECT

    std::unique_ptr<TemplateFixture> f;

    // Returns with the keyboard delay already elapsed, so callers can type at once. A test that
    // needs the moment before the keyboard has to call f->show() itself.
    std::shared_ptr<SentenceWrite> showCard() {
        auto made = f->show<SentenceWrite>();
        if (made) f->advance(SentenceWrite::KEYS_DELAY_MS);
        return made;
    }
    // Letters on the on-screen keys, a capital through the shift key, then the confirm key.
    bool typeAndConfirm(const QString& word) {
        // Stops at the first key that can't be tapped, so a false result means the word was never
        // confirmed. Words of a bracket are passed run together, as in "takecareof".
        for (const QChar ch : word) {
            // Keys are named by their lower-case letter, so shift has to come before each capital:
            // "Apple" taps $shift, $a, $p, $p, $l, $e.
            if (ch.isUpper() && !f->ui.tap(QStringLiteral("keyPanel.$shift"))) return false;
            if (!f->ui.tap(QStringLiteral("keyPanel.$") + ch.toLower())) return false;
        }
        return f->ui.tap(QStringLiteral("keyPanel.$confirmBtn"));
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so no row sees the
    // catcher's events or the stage of the one before.
    void init() {
        f = std::make_unique<TemplateFixture>();
        ZelCtrl::gi().tryAgainTime = TRY_AGAIN_MS;
    }
    // Runs even when a check has failed and left the test early; the test's own card pointer is
    // already gone by then.
    void cleanup() { f.reset(); }

    void piecesKeepTheirGapsFromThePreviousBox_data() {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<int>("piece");
        QTest::addColumn<double>("gap");
        QTest::newRow("word after word") << "I eat (apple)" << 1 << -3.0;
        QTest::newRow("input box after word") << "I eat (apple)" << 2 << 7.0;
        QTest::newRow("word after input box") << "(apple) is red" << 1 << 19.0;
        QTest::newRow("mark after input box") << "I eat (apple) ." << 3 << 14.0;
        QTest::newRow("mark after word") << "I eat (apple) now ." << 4 << -6.0;
        QTest::newRow("input box after input box") << "I (take) (care) ." << 2 << 20.0;
        // The full stop touches the parenthesis yet becomes a piece of its own, index 4 after I,
        // eat, an, apple, with the same gap of 14 as a mark set off by a space.
        QTest::newRow("a mark right after the parenthesis") << "I eat an (apple)." << 4 << 14.0;
    }
    void piecesKeepTheirGapsFromThePreviousBox() {
        QFETCH(QString, sentence);
        QFETCH(int, piece);
        QFETCH(double, gap);
        dealSentence(sentence);
        auto card = showCard();
        const auto& pieces = card->module()->pieces();
        // Guards the index below: if the sentence were split into fewer pieces, the row fails here
        // instead of reading past the end.
        QVERIFY(piece < pieces.size());
        QCOMPARE(pieces[piece]->x() - endOf(*pieces[piece - 1]), gap);
    }

    void aLongSentenceWrapsAndACaretBreaksTheLine() {
        dealSentence(QStringLiteral("Every morning my little brother eats a big red (apple) with his breakfast^at home"));
        auto card = showCard();
        const auto& pieces = card->module()->pieces();
        double lastY = 0;
        int lines = 1;
        for (const auto& p : pieces) {
            QVERIFY2(endOf(*p) <= SentenceWriteBlankModule::LINE_WIDTH + 22, qPrintable(p->tf()->text()));
            // Pieces come in reading order, so a larger y means a new line. Counting starts at one
            // line with lastY 0, which relies on the first line lying at y 0.
            if (p->y() > lastY) {
                ++lines;
                lastY = p->y();
                QVERIFY(p->x() <= 0.0);
            }
        }
        // The caret accounts for one break, so three lines need at least one wrap caused by the
        // width as well.
        QVERIFY(lines >= 3);
        // "at" starts the line after the caret.
        const auto& at = pieces[pieces.size() - 2];
        QCOMPARE(at->tf()->text(), QStringLiteral("at"));
        // The same -3 as between two words, here counted from the line start at 0.
        QCOMPARE(at->x(), -3.0);
        QVERIFY(at->y() > pieces[pieces.size() - 3]->y());
    }

    void everyWordOfABracketIsTyped() {
        dealSentence(QStringLiteral("She will (take care of) the baby."));
        auto card = showCard();
        QCOMPARE(card->module()->inputs().size(), 3);
        // Three boxes, one run of letters and one confirm: the typing moves from box to box by
        // itself and the bracket is judged as a whole.
        QVERIFY(typeAndConfirm(QStringLiteral("takecareof")));
        QCOMPARE(f->catcher->points, (QStringList{PointData::CORRECT_SHORT_WAVE, PointData::DECK_8_SENTENCE_WRITE}));
        f->advance(SentenceWrite::RESULT_MS);
        QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QVERIFY(ZelCtrl::gi().cardData->isCorrect);
    }

    void aSentenceWithNothingToTypeIsNeverBookedRight() {
        dealSentence(QStringLiteral("She has no brackets."));
        // Calls init() directly, since the refusal itself is under test. With no boxes, a check
        // that all boxes match would hold trivially, so the card must refuse to start and leave
        // the word not correct.
        auto made = std::make_shared<SentenceWrite>();
        QVERIFY(!made->init());
        QVERIFY(!ZelCtrl::gi().cardData->isCorrect);
        QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 0);
    }

    void lettersFillTheBoxesInOrderAndDeleteTakesTheLastBack() {
        dealSentence(QStringLiteral("I (eat) an (apple) ."));
        auto card = showCard();
        const auto& boxes = card->module()->inputs();
        // Three letters fill "eat" and the fourth lands in the next box with no tap in between.
        // The two deletes then empty the second box and take the "t" from the first, leaving "ea".
        for (const char* key : {"$e", "$a", "$t", "$a"}) ZEL_UI(f->ui, tap(QStringLiteral("keyPanel.") + key));
        QCOMPARE(boxes[0]->tf()->text(), QStringLiteral("eat"));
        QCOMPARE(boxes[1]->tf()->text(), QStringLiteral("a"));
        QCOMPARE(card->module()->cursorBlank(), boxes[1]);
        ZEL_UI(f->ui, tap("keyPanel.$delete"));
        ZEL_UI(f->ui, tap("keyPanel.$delete"));
        QCOMPARE(boxes[0]->tf()->text(), QStringLiteral("ea"));
        QVERIFY(boxes[1]->tf()->text().isEmpty());
        // The cursor shows where the next letter goes.
        QCOMPARE(card->module()->cursorBlank(), boxes[0]);
    }

    void results_data() {
        QTest::addColumn<QString>("deck");
        QTest::addColumn<bool>("starred");
        QTest::addColumn<bool>("hint");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("points");
        // Milliseconds from confirm to the report; -1 means no report, because a retry follows.
        QTest::addColumn<int>("reportAfter");
        QTest::addColumn<bool>("right");
        QTest::newRow("first-try hit") << DeckType::DECK8 << false << false << "apple" << QStringList{"14", "10"} << 1300 << true;
        QTest::newRow("first-try hit, starred") << DeckType::DECK8 << true << false << "apple" << QStringList{"14", "2", "10"} << 1300 << true;
        // Using the hint costs the points but not the verdict: the card still ends right.
        QTest::newRow("hit with the hint") << DeckType::DECK8 << false << true << "apple" << QStringList{} << 1300 << true;
        QTest::newRow("capital letters count") << DeckType::DECK8 << false << false << "Apple" << QStringList{} << -1 << false;
        QTest::newRow("a new card's miss") << DeckType::DECKN << false << false << "apply" << QStringList{} << 2000 << false;
    }
    void results() {
        QFETCH(QString, deck);
        QFETCH(bool, starred);
        QFETCH(bool, hint);
        QFETCH(QString, typed);
        QFETCH(QStringList, points);
        QFETCH(int, reportAfter);
        QFETCH(bool, right);
        auto dealt = dealSentence(QStringLiteral("I eat an (apple) every day."), deck);
        if (starred) dealt->setIsPin(true);
        auto card = showCard();
        if (hint) {
            ZEL_UI(f->ui, tap("hintIcon"));
            QVERIFY(f->ui.isShown("hintTf"));
            QCOMPARE(f->ui.text("hintTf"), QStringLiteral("사과"));
        }
        QVERIFY(typeAndConfirm(typed));
        // Checked before time moves, so points have to be sent at the confirm itself, in this
        // order and with no extras.
        QCOMPARE(f->catcher->points, points);
        if (reportAfter < 0) {
            // Not a new card: a retry comes instead of a report.
            QVERIFY(card->isTryAgain());
            f->advance(10000);
            QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 0);
            return;
        }
        // Pins the delay to the millisecond: for 1300, nothing at 1299 and one report at 1300.
        f->advance(reportAfter - 1);
        QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 0);
        f->advance(1);
        QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QCOMPARE(dealt->isCorrect, right);
        QCOMPARE(dealt->isRightMove, right);
        QVERIFY(!card->isTryAgain());
        QCOMPARE(f->catcher->count(StudyView::EVENT_DECK_ICON_UP), right ? 1 : 0);
    }

    void aMissRetriesOverGreyAnswersAndALaterHitStillEndsWrong() {
        auto dealt = dealSentence(QStringLiteral("I eat an (apple) every day."));
        auto card = showCard();
        QVERIFY(typeAndConfirm(QStringLiteral("aple")));
        // The corrected word shows, the hint comes by itself, the try-again sound plays.
        QVERIFY(f->ui.isShown("hintTf"));
        f->advance(10);
        QCOMPARE(f->playsOf(QStringLiteral("uhoh")), 1);
        QCOMPARE(card->module()->inputs().first()->tf()->text(), QStringLiteral("apple"));
        QVERIFY(!f->ui.find("keyPanel"));
        f->advance(TRY_AGAIN_MS);
        // Rebuilt with the answer in grey and the keyboard at once.
        QVERIFY(f->ui.isShown("keyPanel"));
        // Fetched again after the wait because the row has been rebuilt. The answer sits in hintTf
        // while tf stays empty, so the learner still has to type it.
        const auto box = card->module()->inputs().first();
        QVERIFY(box->hintTf()->visible());
        QCOMPARE(box->hintTf()->text(), QStringLiteral("apple"));
        QVERIFY(box->tf()->text().isEmpty());
        QVERIFY(typeAndConfirm(QStringLiteral("apple")));
        // The whole list is compared, so this also proves that the miss earned nothing.
        QCOMPARE(f->catcher->points, QStringList{PointData::TRY_AGAIN_CORRECT});
        f->advance(SentenceWrite::RETRY_RESULT_MS);
        QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QVERIFY(!dealt->isCorrect);
    }

    void longTermFirstHitIsStampedAndARetryHitWaitsForEnter_data() {
        QTest::addColumn<bool>("retry");
        QTest::newRow("first-try hit") << false;
        QTest::newRow("retry hit") << true;
    }
    void longTermFirstHitIsStampedAndARetryHitWaitsForEnter() {
        QFETCH(bool, retry);
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.isSL = true;
        ctrl.studyType = ZelCtrl::STUDY_TYPE_LONG;
        auto dealt = dealSentence(QStringLiteral("I eat an (apple) every day."), DeckType::DECKL3);
        auto card = showCard();
        if (retry) {
            QVERIFY(typeAndConfirm(QStringLiteral("x")));
            f->advance(TRY_AGAIN_MS);
        }
        QVERIFY(typeAndConfirm(QStringLiteral("apple")));
        // The first hit needs no Enter: panel, then stamp, then the report once the stamp's hold
        // is over. The retry hit below shows the panel and stays there until Enter.
        if (!retry) {
            QCOMPARE(f->catcher->points, QStringList{PointData::STUDY_LONG_CORRECT});
            f->advance(SentenceWrite::LONG_PANEL_MS);
            QVERIFY(f->ui.isShown("morePanel"));
            QVERIFY(!f->ui.find("enterBtn"));
            f->advance(SentenceWrite::STAMP_AFTER_PANEL_MS);
            QVERIFY(f->ui.isShown("masterStamp"));
            QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 0);
            f->advance(MasterStamp::HOLD_MS + 50);
            QCOMPARE(f->playsOf(QStringLiteral("stamp")), 1);
            QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 1);
            QVERIFY(dealt->isCorrect);
            return;
        }
        QCOMPARE(f->catcher->points, QStringList{PointData::TRY_AGAIN_CORRECT});
        f->advance(SentenceWrite::RESULT_MS);
        QVERIFY(f->ui.isShown("morePanel"));
        f->advance(10000);
        QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 0);
        ZEL_UI(f->ui, tap("enterBtn"));
        // A second tap on Enter must not book the card twice; the count below stays at 1.
        ZEL_UI(f->ui, tap("enterBtn"));
        f->advance(SentenceWrite::RESULT_MS);
        QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QVERIFY(!dealt->isCorrect);
        QVERIFY(!f->ui.find("masterStamp"));
    }

    void leavingAtAnyMomentStopsEverything_data() {
        QTest::addColumn<QString>("moment");
        QTest::newRow("before the keyboard") << "start";
        QTest::newRow("typing") << "typing";
        QTest::newRow("waiting for the retry") << "retry";
        QTest::newRow("stamping") << "stamp";
    }
    void leavingAtAnyMomentStopsEverything() {
        QFETCH(QString, moment);
        if (moment == "stamp") {
            ZelCtrl::gi().isSL = true;
            ZelCtrl::gi().studyType = ZelCtrl::STUDY_TYPE_LONG;
        }
        dealSentence(QStringLiteral("I eat an (apple) every day."));
        // Shown without showCard(), so that "start" can leave while the keyboard is still pending.
        auto card = f->show<SentenceWrite>();
        if (moment != "start") f->advance(SentenceWrite::KEYS_DELAY_MS);
        if (moment == "typing") ZEL_UI(f->ui, tap("keyPanel.$a"));
        if (moment == "retry") QVERIFY(typeAndConfirm(QStringLiteral("x")));
        if (moment == "stamp") {
            QVERIFY(typeAndConfirm(QStringLiteral("apple")));
            f->advance(SentenceWrite::LONG_PANEL_MS + SentenceWrite::STAMP_AFTER_PANEL_MS);
        }
        // Compared with the count at the moment of leaving, so the check is that nothing new
        // arrives.
        const int before = f->catcher->count(StudyView::EVENT_CHECK_ANSWER);
        card->dispose();
        // Disposing twice has to be harmless. The test still holds the card, so its parent can be
        // checked afterwards.
        card->dispose();
        QVERIFY(!card->parent());
        f->advance(20000);
        QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), before);
        QVERIFY(!f->ui.find("keyPanel"));
    }
};

QTEST_MAIN(tst_SentenceWrite)
#include "tst_SentenceWrite.moc"
