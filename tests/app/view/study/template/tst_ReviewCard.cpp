/*
 * Shows one review card at a time on a test fixture, taps its buttons by path and moves time
 * forward by hand, then compares what reached the outside: events and points on the catcher,
 * requests in the notes, the wave and flags in ZelCtrl, pages opened in the browser. A test deals
 * the word card and sets its fields and the ZelCtrl flags first, then calls showReview, because
 * the review takes its starting state from them. Delays are checked just before and at their
 * constant, so a changed constant needs no change here.
 */
#include "app/model/ZelCtrl.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/model/vo/PointData.h"
#include "app/view/study/template/Review.h"
#include "app/view/study/template/component/MorePanel.h"
#include "runtime/display/MovieClip.h"
#include "ReviewTemplateFixture.h"

#include <QFile>
#include <QtTest>

using namespace zel;
using zeltest::TemplateFixture;

// The review card as a learner uses it: flipping by tap and automatically, the points of a showing,
// "next" against "complete", the star, the buttons each kind of card has, the word detail panel and
// the dictionary, and going away at any moment.
class tst_ReviewCard : public QObject {
    Q_OBJECT

    std::unique_ptr<TemplateFixture> f;

    // The wave is built before the card is shown, because the remaining count and the next button
    // depend on it. othersInWave leaves out the card itself: 2 makes the count read 3, and 0 makes
    // this the last card, which has no next button.
    std::shared_ptr<Review> showReview(int othersInWave = 2) {
        TemplateFixture::waveOf(othersInWave);
        return f->show<Review>();
    }
    std::shared_ptr<rt::MovieClip> clip(const QString& path) { return f->ui.findAs<rt::MovieClip>(path); }

private Q_SLOTS:
    // Runs before each data row as well as each plain test, so every row gets its own fixture. The
    // command passed in is the one the tests later count in f->notes.
    void init() {
        f = std::make_unique<TemplateFixture>(QStringList{ZelCMD::COMMON_REQUEST});
        ZelCtrl::gi().waveType = ZelCtrl::WAVE_REVIEW;
    }
    // Qt Test calls this after a failed check too, so the fixture never lives on into the next
    // row.
    void cleanup() { f.reset(); }

    void aTapFlipsTheCardAndEarnsItsPointOncePerShowing() {
        auto card = TemplateFixture::deal();
        auto review = showReview();
        QVERIFY(review);
        QVERIFY(f->ui.isShown("card.engTf"));
        QVERIFY(!f->ui.isShown("card.korTf"));
        // The shown card counts as well: itself plus the two others showReview adds by default.
        QCOMPARE(f->ui.text("card.remain.remainTf"), QStringLiteral("3"));
        QVERIFY(f->ui.isShown("card.effectMc"));

        ZEL_UI(f->ui, tap("card.touchMc"));
        QVERIFY(f->ui.isShown("card.korTf"));
        QVERIFY(!f->ui.isShown("card.engTf"));
        QVERIFY(!f->ui.isShown("card.effectMc"));
        // The whole list is compared, so a second point of any kind would fail as well.
        QCOMPARE(f->catcher->points, QStringList{PointData::REVIEW_CHANGE_EK});
        // The first tap on a review card ever saves the member's settings with the hint flag.
        QVERIFY(ZelCtrl::gi().isDoReviewTouch);
        QCOMPARE(f->notes->count(ZelCMD::COMMON_REQUEST), 1);
        // any_cast by value throws when the body holds another type, so this checks the kind of
        // the body along with its type field.
        QCOMPARE(std::any_cast<CommonRequestData>(f->notes->last(ZelCMD::COMMON_REQUEST).getBody()).type,
                 CommonRequestData::SETTING_STATE);

        // The second tap turns the card back to the word. Both totals stay at one, since this
        // showing has had its point and the settings have been saved.
        ZEL_UI(f->ui, tap("card.touchMc"));
        QVERIFY(f->ui.isShown("card.engTf"));
        QCOMPARE(f->catcher->points, QStringList{PointData::REVIEW_CHANGE_EK});
        QCOMPARE(f->notes->count(ZelCMD::COMMON_REQUEST), 1);
        // Flipping alone does not raise roopReview; that takes "next" after a tap, as the rows of
        // nextAndComplete show.
        QCOMPARE(card->roopReview, 0u);

        // A later review card shows no hint and saves nothing on its tap.
        review->dispose();
        // The disposed review has left its parent, so "card" paths now reach the new one. The
        // request count of 1 below is still the one from the first card.
        auto next = showReview(0);
        QVERIFY(!f->ui.isShown("card.effectMc"));
        ZEL_UI(f->ui, tap("card.touchMc"));
        QCOMPARE(f->notes->count(ZelCMD::COMMON_REQUEST), 1);
    }

    // roopReview counts the showings that earned points. From 0, a tap earns "13" and the "next"
    // after it "3", and the count becomes 1. Without a tap "next" earns nothing and the count
    // stays. From 2, neither the tap nor "next" earns anything more, and the count stays at 2.
    void nextAndComplete_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<uint>("roopBefore");
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<uint>("roopAfter");
        QTest::addColumn<bool>("sentBack");
        QTest::newRow("next after a tap") << "tap next" << 0u << QStringList{"13", "3"} << 1u << true;
        QTest::newRow("next without a tap") << "next" << 0u << QStringList{} << 0u << true;
        QTest::newRow("next after two showings with points") << "tap next" << 2u << QStringList{} << 2u << true;
        QTest::newRow("complete after a tap") << "tap complete" << 0u << QStringList{"13"} << 0u << false;
    }
    void nextAndComplete() {
        QFETCH(QString, steps);
        QFETCH(uint, roopBefore);
        QFETCH(QStringList, points);
        QFETCH(uint, roopAfter);
        QFETCH(bool, sentBack);
        auto card = TemplateFixture::deal();
        card->roopReview = roopBefore;
        card->cntComboP = 3;
        showReview(1);
        // Read once the card is up, so a later difference comes from the button alone.
        const qsizetype waveBefore = ZelCtrl::gi().deckWave->size();
        // "tap next" becomes two presses with no time between them, so the delayed background is
        // still pending when the card is told to leave.
        for (const QString& step : steps.split(' ')) {
            if (step == "tap") ZEL_UI(f->ui, tap("card.touchMc"));
            if (step == "next") ZEL_UI(f->ui, tap("card.nextBtn"));
            if (step == "complete") ZEL_UI(f->ui, tap("card.completeBtn"));
        }
        QCOMPARE(card->roopReview, roopAfter);
        // "Next" puts the same card object at the end of the wave and takes one off its combo,
        // here from 3 to 2. The card will come round again, so no answer may be reported however
        // long the clock runs.
        if (sentBack) {
            QCOMPARE(f->catcher->count(StudyView::EVENT_FADE_OUT_CARD_QUICK), 1);
            QCOMPARE(ZelCtrl::gi().deckWave->size(), waveBefore + 1);
            QCOMPARE(ZelCtrl::gi().deckWave->last(), card);
            QCOMPARE(card->cntComboP, 2u);
            f->advance(5000);
            QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 0);
        } else {
            QCOMPARE(f->catcher->count(StudyView::EVENT_SWIPE_CARD_OFF), 1);
            QVERIFY(card->isRightMove);
            // Both sides show together while the card waits to leave.
            QVERIFY(f->ui.isShown("card.engTf") && f->ui.isShown("card.korTf"));
            // Ten milliseconds short of the delay nothing is reported, and the last ten bring
            // exactly one report.
            f->advance(Review::COMPLETE_DELAY_MS - 10);
            QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 0);
            f->advance(10);
            QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 1);
            QCOMPARE(ZelCtrl::gi().deckWave->size(), waveBefore);
        }
        // Pressed before the card's first 100 ms were up, and still the card's background came.
        QCOMPARE(f->catcher->count(StudyView::EVENT_CHANGE_BG), 1);
        QCOMPARE(f->catcher->points, points);
        // Once the card is leaving no button acts.
        const QStringList before = f->catcher->names;
        // The full list of event names is compared, so an event of any kind sent by these late
        // taps would show up.
        ZEL_UI(f->ui, tap("card.touchMc"));
        ZEL_UI(f->ui, tap("card.completeBtn"));
        f->advance(3000);
        QCOMPARE(f->catcher->names, before);
    }

    void automaticFlipTurnsAfterTheWordEveryTwoAndAHalfSeconds() {
        TemplateFixture::deal();
        showReview();
        // Frame 2 is the auto button while auto is off, and frame 1 while it is on. The sound
        // button goes the other way: frame 2, and not tappable, while auto runs.
        QCOMPARE(clip("card.autoBtn")->currentFrame(), 2);
        ZEL_UI(f->ui, tap("card.autoBtn"));
        QVERIFY(ZelCtrl::gi().isPreviewAuto);
        QCOMPARE(clip("card.autoBtn")->currentFrame(), 1);
        QCOMPARE(clip("card.soundBtn")->currentFrame(), 2);
        QVERIFY(!f->ui.canTap("card.soundBtn"));

        // AUTO_TURN_MS is waited for once only: the meaning shows at AUTO_FLIP_MS + AUTO_TURN_MS,
        // and the word is back after one more AUTO_FLIP_MS.
        f->advance(Review::AUTO_FLIP_MS + Review::AUTO_TURN_MS - 10);
        QVERIFY(f->ui.isShown("card.engTf"));
        f->advance(10);
        QVERIFY(f->ui.isShown("card.korTf"));
        f->advance(Review::AUTO_FLIP_MS);
        QVERIFY(f->ui.isShown("card.engTf"));
        // Automatic flips earn nothing.
        QVERIFY(f->catcher->points.isEmpty());

        ZEL_UI(f->ui, tap("card.autoBtn"));
        QVERIFY(!ZelCtrl::gi().isPreviewAuto);
        QCOMPARE(clip("card.soundBtn")->currentFrame(), 1);
        f->advance(10000);
        QVERIFY(f->ui.isShown("card.engTf"));

        // A card dealt while auto is on flips by itself from the start.
        ZelCtrl::gi().isPreviewAuto = true;
        // The earlier card is taken out so that "card" paths find the new one. The flag is already
        // set when that card is built, as no button is tapped to start it.
        f->catcher->removeChildren();
        showReview();
        f->advance(Review::AUTO_FLIP_MS + Review::AUTO_TURN_MS);
        QVERIFY(f->ui.isShown("card.korTf"));
    }

    // Long-term study overrides the wave: with two others waiting, "next" would otherwise be
    // there, yet both it and the star are hidden.
    void buttonsOfEachKindOfCard_data() {
        QTest::addColumn<bool>("longTerm");
        QTest::addColumn<int>("others");
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("star");
        QTest::newRow("a card with others after it") << false << 2 << true << true;
        QTest::newRow("the last card of the wave") << false << 0 << false << true;
        QTest::newRow("long-term study") << true << 2 << false << false;
    }
    void buttonsOfEachKindOfCard() {
        QFETCH(bool, longTerm);
        QFETCH(int, others);
        QFETCH(bool, next);
        QFETCH(bool, star);
        ZelCtrl::gi().isSL = longTerm;
        TemplateFixture::deal();
        showReview(others);
        QCOMPARE(f->ui.isShown("card.nextBtn"), next);
        QCOMPARE(f->ui.isShown("card.fBtn"), star);
        // canTap asks for more than being visible: a button that is covered or switched off fails
        // it.
        for (const char* always : {"card.completeBtn", "card.addBtn", "card.dictionaryBtn", "card.soundBtn", "card.autoBtn"})
            QVERIFY2(f->ui.canTap(always), qPrintable(f->ui.error()));
    }

    void theStarPinsTheCardAndChangesTheBackground_data() {
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<uint>("combo");
        QTest::addColumn<uint>("startBg");
        QTest::newRow("a plain card") << false << 0u << StudyView::BG_REVIEW;
        QTest::newRow("a starred card") << true << 2u << StudyView::BG_REVIEW_PIN;
        QTest::newRow("a starred card right five times in a row starts unstarred") << true << 5u << StudyView::BG_REVIEW;
    }
    void theStarPinsTheCardAndChangesTheBackground() {
        QFETCH(bool, pinned);
        QFETCH(uint, combo);
        QFETCH(uint, startBg);
        auto card = TemplateFixture::deal();
        if (pinned) card->setIsPin(true);
        // Has to be set before the card is shown, because showing it is what takes the star off: a
        // combo of 5 loses it, a combo of 2 keeps it.
        card->cntComboP = combo;
        showReview();
        // Taken from the expected background and not from pinned, because the third row is pinned
        // when dealt but already unstarred once shown.
        const bool starred = startBg == StudyView::BG_REVIEW_PIN;
        QCOMPARE(card->isPin(), starred);
        QCOMPARE(clip("card.fBtn")->currentFrame(), starred ? 1 : 2);
        // The first background waits for BG_DELAY_MS, while the one after a tap on the star is
        // sent at once.
        QCOMPARE(f->catcher->count(StudyView::EVENT_CHANGE_BG), 0);
        f->advance(Review::BG_DELAY_MS);
        QCOMPARE(f->catcher->lastAs<uint>(StudyView::EVENT_CHANGE_BG), startBg);

        ZEL_UI(f->ui, tap("card.fBtn"));
        QCOMPARE(card->isPin(), !starred);
        QCOMPARE(clip("card.fBtn")->currentFrame(), starred ? 2 : 1);
        QCOMPARE(f->catcher->lastAs<uint>(StudyView::EVENT_CHANGE_BG), starred ? StudyView::BG_REVIEW : StudyView::BG_REVIEW_PIN);
        // Starring starts the combo again, in the third row from 5 to 0. If it stayed at 5, the
        // next showing would take the new star straight off.
        if (!starred) QCOMPARE(card->cntComboP, 0u);
        // No point for the star on a review card.
        QVERIFY(f->catcher->points.isEmpty());
    }

    void theWordDetailPanelOpensOverTheCardAndTellsTheScreenWhenItGoes_data() {
        QTest::addColumn<bool>("byItsButton");
        QTest::newRow("closed by its button") << true;
        QTest::newRow("the card disposed under it") << false;
    }
    void theWordDetailPanelOpensOverTheCardAndTellsTheScreenWhenItGoes() {
        QFETCH(bool, byItsButton);
        TemplateFixture::deal();
        ZelCtrl::gi().isPreviewAuto = true;
        auto review = showReview();
        ZEL_UI(f->ui, tap("card.addBtn"));
        // Opening the panel sends EVENT_SWIPE_CARD_OFF, which has to be matched later by exactly
        // one EVENT_SWIPE_CARD_ON.
        QCOMPARE(f->catcher->count(StudyView::EVENT_SWIPE_CARD_OFF), 1);
        QVERIFY(f->ui.isShown("card.morePanel"));
        QVERIFY(!ZelCtrl::gi().isPreviewAuto);
        // The panel covers the card: its buttons are out of reach.
        QVERIFY(!f->ui.canTap("card.completeBtn"));
        if (byItsButton) {
            ZEL_UI(f->ui, tap("card.morePanel.closeBtn"));
            QVERIFY(!f->ui.find("card.morePanel"));
            QVERIFY(f->ui.canTap("card.completeBtn"));
        }
        // Disposing twice must be harmless. The ON event comes either from the close button or
        // from the first dispose, and a panel already closed must not send it again.
        review->dispose();
        review->dispose();
        QCOMPARE(f->catcher->count(StudyView::EVENT_SWIPE_CARD_ON), 1);
        if (!byItsButton) QVERIFY(review->morePanel() == nullptr);
    }

    void theDictionaryOpensByPostWithTheWordEscaped_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("inPage");
        QTest::newRow("a word with a space") << "ice cream" << "value=\"ice cream\"";
        QTest::newRow("quotes") << "say \"hi\" 'now'" << "value=\"say &quot;hi&quot; &#39;now&#39;\"";
        // The ampersand has to be escaped before the brackets; the other way round, "&lt;" would
        // turn into "&amp;lt;".
        QTest::newRow("markup") << "<b>&x" << "value=\"&lt;b&gt;&amp;x\"";
    }
    void theDictionaryOpensByPostWithTheWordEscaped() {
        QFETCH(QString, word);
        QFETCH(QString, inPage);
        TemplateFixture::deal(word);
        showReview();
        ZEL_UI(f->ui, tap("card.dictionaryBtn"));
        const auto& opened = f->run.browser().opened();
        QCOMPARE(opened.size(), 1);
        // An address handed to a browser is fetched with GET, so the card opens a local page whose
        // form does the posting.
        QVERIFY(opened[0].isLocalFile());
        QFile page(opened[0].toLocalFile());
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        QVERIFY2(html.contains(inPage), qPrintable(html));
        QVERIFY(html.contains("name=\"isOnlyViewEE\" value=\"N\""));
        QVERIFY(html.contains("name=\"searchOption\" value=\"\""));
        QVERIFY(html.contains("method=\"post\" action=\"https://"));
        // Matters for the markup row: the word must not appear unescaped anywhere in the page, not
        // only in the field checked above.
        QVERIFY(!html.contains("<b>"));
        // Only the card is left: no report, no point.
        QVERIFY(f->catcher->points.isEmpty());
    }

    // Each row leaves a different delay pending: the background, the automatic flip or the report
    // after "complete".
    void leavingAtAnyMomentStopsEveryTimer_data() {
        QTest::addColumn<QString>("moment");
        QTest::newRow("before the background") << "start";
        QTest::newRow("auto flipping") << "auto";
        QTest::newRow("waiting to report") << "complete";
    }
    void leavingAtAnyMomentStopsEveryTimer() {
        QFETCH(QString, moment);
        TemplateFixture::deal();
        auto review = showReview();
        if (moment == "auto") ZEL_UI(f->ui, tap("card.autoBtn"));
        if (moment == "complete") ZEL_UI(f->ui, tap("card.completeBtn"));
        // Taken before dispose, so dispose itself may not send anything either; with no panel open
        // there is no swipe event to give back.
        const QStringList before = f->catcher->names;
        review->dispose();
        review->dispose();
        QVERIFY(!review->parent());
        QCOMPARE(review->numChildren(), 0);
        f->advance(10000);
        QCOMPARE(f->catcher->names, before);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it for Q_OBJECT
// and the test slots to link.
QTEST_MAIN(tst_ReviewCard)
#include "tst_ReviewCard.moc"
