#include "app/model/ZelCtrl.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/vo/PointData.h"
#include "app/view/study/template/ReviewDesktop.h"
#include "app/view/study/template/component/ReviewKeyHelp.h"
#include "app/view/study/template/component/ReviewWrite.h"
#include "runtime/display/MovieClip.h"
#include "ReviewTemplateFixture.h"

#include <QtTest>

using namespace zel;
using zeltest::TemplateFixture;

namespace {
constexpr int ENTER = 13, SPACE = ReviewDesktop::KEY_SPACE, RIGHT = ReviewDesktop::KEY_RIGHT;
constexpr int KEY_0 = ReviewDesktop::KEY_0, PAD_0 = ReviewDesktop::PAD_0;
} // namespace

// The desktop review card on the desktop stage, by clicks and by the keys the study screen passes on:
// Space flips, Enter confirms, the right arrow sends the card on, 0 sets the star; which cards are
// written; the key help; each card reported once.
class tst_ReviewDesktop : public QObject {
    Q_OBJECT

    std::unique_ptr<TemplateFixture> f;

    std::shared_ptr<ReviewDesktop> show(int othersInWave = 2) {
        TemplateFixture::waveOf(othersInWave);
        return f->show<ReviewDesktop>();
    }
    // A key as the study screen passes it on.
    static void press(ReviewDesktop& review, int code) {
        if (code == ENTER) review.pressEnter();
        else if ((code >= 49 && code <= 52) || (code >= 97 && code <= 100)) review.pressNumber(code);
        else review.pressEtc(code);
    }
    std::shared_ptr<rt::MovieClip> clip(const QString& path) { return f->ui.findAs<rt::MovieClip>(path); }
    int checks() const { return f->catcher->count(StudyView::EVENT_CHECK_ANSWER); }

private Q_SLOTS:
    void init() {
        f = std::make_unique<TemplateFixture>(QStringList{ZelCMD::COMMON_REQUEST}, AppForm::desktop());
        ZelCtrl::gi().waveType = ZelCtrl::WAVE_REVIEW;
    }
    void cleanup() { f.reset(); }
    // Every control lies on the desktop card face and takes a click; the key help sits under it.
    void theCardLiesOnTheDesktopFace() {
        TemplateFixture::deal();
        QVERIFY(show());
        const QRectF face(290, 100, 675, 800);
        for (const char* path : {"card.engTf", "card.dictionTf", "card.fBtn", "card.addBtn", "card.dictionaryBtn",
                                 "card.autoBtn", "card.soundBtn", "card.scrambleBtn", "card.nextBtn", "card.completeBtn",
                                 "card.effectMc", "card.remain"}) {
            auto part = f->ui.find(path);
            QVERIFY2(part, path);
            QVERIFY2(face.contains(part->getBounds(f->host.stagePtr().get())), path);
        }
        for (const char* path : {"card.fBtn", "card.addBtn", "card.dictionaryBtn", "card.autoBtn", "card.soundBtn",
                                 "card.scrambleBtn", "card.nextBtn", "card.completeBtn", "card.keyHelp.closeBtn"})
            QVERIFY2(f->ui.canTap(path), qPrintable(f->ui.error()));
        // Closed, the help is gone for the card; the keys still act.
        ZEL_UI(f->ui, tap("card.keyHelp.closeBtn"));
        QVERIFY(!f->ui.find("card.keyHelp"));
    }

    // Each key and what it does on a fresh card of a default study.
    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("space flips") << SPACE << "flipped";
        QTest::newRow("enter confirms") << ENTER << "confirmed";
        QTest::newRow("right arrow sends on") << RIGHT << "sent on";
        QTest::newRow("0 sets the star") << KEY_0 << "starred";
        QTest::newRow("keypad 0 sets the star") << PAD_0 << "starred";
        for (const int digit : {49, 50, 51, 52, 97, 100}) QTest::addRow("digit %d", digit) << digit << "nothing";
        QTest::newRow("a letter") << 65 << "nothing";
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(QString, expected);
        auto card = TemplateFixture::deal();
        auto review = show();
        f->advance(Review::BG_DELAY_MS);
        const QStringList before = f->catcher->names;
        press(*review, key);
        f->advance(Review::COMPLETE_DELAY_MS);
        const QStringList after = f->catcher->names.mid(before.size());
        QCOMPARE(review->langMode() == Review::KOR_MODE, expected == "flipped");
        QCOMPARE(checks(), expected == "confirmed" ? 1 : 0);
        QCOMPARE(after.contains(StudyView::EVENT_FADE_OUT_CARD_QUICK), expected == "sent on");
        QCOMPARE(card->isPin(), expected == "starred");
        if (expected == "starred")
            QCOMPARE(f->catcher->lastAs<uint>(StudyView::EVENT_CHANGE_BG), StudyView::BG_REVIEW_PIN);
        if (expected == "nothing") QVERIFY(after.isEmpty());
    }

    void aCardWithManyRightAnswersOpensUnstarred() {
        auto card = TemplateFixture::deal();
        card->setIsPin(true);
        card->cntComboP = 5;
        QVERIFY(show());
        QVERIFY(!card->isPin());
        QCOMPARE(clip("card.fBtn")->currentFrame(), 2);
        f->advance(Review::BG_DELAY_MS);
        QCOMPARE(f->catcher->lastAs<uint>(StudyView::EVENT_CHANGE_BG), StudyView::BG_REVIEW);
    }

    // Written outside easy mode when missed twice or more, or from deck 4: no key help then, the detail
    // button hidden, the dictionary usable, and the typing keeps Enter, Space and the arrow.
    void whichCardsAreWritten_data() {
        QTest::addColumn<uint>("wrong");
        QTest::addColumn<QString>("prevDeck");
        QTest::addColumn<bool>("easy");
        QTest::addColumn<bool>("writes");
        QTest::newRow("missed once") << 1u << "" << false << false;
        QTest::newRow("missed twice") << 2u << "" << false << true;
        QTest::newRow("missed twice, easy mode") << 2u << "" << true << false;
        QTest::newRow("from deck 4") << 0u << DeckType::DECK4 << false << true;
        QTest::newRow("from deck 4, easy mode") << 0u << DeckType::DECK4 << true << false;
    }
    void whichCardsAreWritten() {
        QFETCH(uint, wrong);
        QFETCH(QString, prevDeck);
        QFETCH(bool, easy);
        QFETCH(bool, writes);
        ZelCtrl::gi().isEasyMode = easy;
        auto card = TemplateFixture::deal();
        card->cntWrong = wrong;
        card->prevDeck = prevDeck;
        auto review = show();
        QCOMPARE(review->isWriteMode(), writes);
        QCOMPARE(f->ui.isShown("ReviewWriteDesktop"), writes);
        QCOMPARE(f->ui.isShown("card.keyHelp"), !writes);
        QCOMPARE(f->ui.isShown("card.addBtn"), !writes);
        QVERIFY(f->ui.canTap("card.dictionaryBtn"));
        ZEL_UI(f->ui, tap("card.dictionaryBtn"));
        QCOMPARE(f->run.browser().opened().size(), 1);
        if (!writes) return;
        for (const int key : {ENTER, SPACE, RIGHT}) press(*review, key);
        f->advance(Review::COMPLETE_DELAY_MS);
        QCOMPARE(checks(), 0);
        QVERIFY(!f->catcher->names.contains(StudyView::EVENT_FADE_OUT_CARD_QUICK));
        QCOMPARE(review->langMode(), Review::ENG_MODE);
        press(*review, KEY_0);
        QVERIFY(card->isPin());
    }

    // The wave's last card has no next button, yet the arrow sends it to the back of the empty wave.
    void theArrowSendsTheLastCardBackToItsWave() {
        auto card = TemplateFixture::deal();
        auto review = show(0);
        QVERIFY(!f->ui.isShown("card.nextBtn"));
        press(*review, RIGHT);
        QCOMPARE(f->catcher->count(StudyView::EVENT_FADE_OUT_CARD_QUICK), 1);
        QCOMPARE(ZelCtrl::gi().deckWave->size(), 1);
        QCOMPARE(ZelCtrl::gi().deckWave->first(), card);
    }

    // Long-term study: no star or next button on the face, a star that takes no click in write mode,
    // the arrow does nothing, 0 still sets the star in both modes.
    void longTermStudy_data() {
        QTest::addColumn<bool>("written");
        QTest::newRow("flash card") << false;
        QTest::newRow("write mode") << true;
    }
    void longTermStudy() {
        QFETCH(bool, written);
        ZelCtrl::gi().isSL = true;
        ZelCtrl::gi().studyType = ZelCtrl::STUDY_TYPE_LONG;
        auto card = TemplateFixture::deal();
        card->cntWrong = written ? 2 : 0;
        auto review = show();
        QCOMPARE(review->isWriteMode(), written);
        QVERIFY(!f->ui.isShown("card.nextBtn"));
        if (written) {
            ZEL_UI(f->ui, tap("card.fBtn"));
            QVERIFY(!card->isPin());
        } else {
            QVERIFY(!f->ui.isShown("card.fBtn"));
        }
        press(*review, RIGHT);
        QCOMPARE(f->catcher->count(StudyView::EVENT_FADE_OUT_CARD_QUICK), 0);
        press(*review, KEY_0);
        QVERIFY(card->isPin());
        press(*review, PAD_0);
        QVERIFY(!card->isPin());
    }

    // Once confirmed or sent on, neither Enter nor any other key nor a click reports the card again.
    void aCardIsReportedOnce_data() {
        QTest::addColumn<QString>("first");
        QTest::newRow("complete clicked") << "complete";
        QTest::newRow("enter") << "enter";
        QTest::newRow("sent on") << "next";
    }
    void aCardIsReportedOnce() {
        QFETCH(QString, first);
        auto card = TemplateFixture::deal();
        auto review = show();
        if (first == "complete") ZEL_UI(f->ui, tap("card.completeBtn"));
        else if (first == "enter") press(*review, ENTER);
        else ZEL_UI(f->ui, tap("card.nextBtn"));
        const bool pinned = card->isPin();
        for (const int key : {ENTER, SPACE, RIGHT, KEY_0}) press(*review, key);
        ZEL_UI(f->ui, tap("card.completeBtn"));
        f->advance(Review::COMPLETE_DELAY_MS + 10);
        QCOMPARE(checks(), first == "next" ? 0 : 1);
        QCOMPARE(f->catcher->count(StudyView::EVENT_FADE_OUT_CARD_QUICK), first == "next" ? 1 : 0);
        QCOMPARE(card->isPin(), pinned);
        if (first != "next") QVERIFY(card->isRightMove);
    }

    // The first flip ever, by Space here, saves the settings once; later flips and cards do not.
    void theFirstFlipEverSavesTheSettingsOnce() {
        TemplateFixture::deal();
        auto review = show();
        QVERIFY(f->ui.isShown("card.effectMc"));
        press(*review, SPACE);
        QVERIFY(!f->ui.isShown("card.effectMc"));
        press(*review, SPACE);
        QCOMPARE(f->notes->count(ZelCMD::COMMON_REQUEST), 1);
        review->dispose();
        TemplateFixture::deal();
        auto next = show();
        QVERIFY(!f->ui.isShown("card.effectMc"));
        press(*next, SPACE);
        QCOMPARE(f->notes->count(ZelCMD::COMMON_REQUEST), 1);
    }

    // The showing's point once per card, the sending-on point after a showing, neither from the
    // second round on.
    void showingPoints_data() {
        QTest::addColumn<uint>("roop");
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<uint>("roopAfter");
        QTest::newRow("first round") << 0u << QStringList{PointData::REVIEW_CHANGE_EK, PointData::REVIEW_CLICK_NEXT_BTN} << 1u;
        QTest::newRow("second round") << 1u << QStringList{PointData::REVIEW_CHANGE_EK, PointData::REVIEW_CLICK_NEXT_BTN} << 2u;
        QTest::newRow("round two reached") << 2u << QStringList{} << 2u;
    }
    void showingPoints() {
        QFETCH(uint, roop);
        QFETCH(QStringList, points);
        QFETCH(uint, roopAfter);
        auto card = TemplateFixture::deal();
        card->roopReview = roop;
        auto review = show();
        press(*review, SPACE);
        press(*review, SPACE);
        press(*review, RIGHT);
        QCOMPARE(f->catcher->points, points);
        QCOMPARE(card->roopReview, roopAfter);
    }

    // Off a desktop platform no key acts and the key help never shows; nor does a wheel turn act
    // without the detail panel.
    void keysNeedTheDesktopPlatform() {
        ZelCtrl::gi().applicationBaseType = korvane7::ApplicationBaseType::ANDROID;
        auto card = TemplateFixture::deal();
        auto review = show();
        QVERIFY(!f->ui.find("card.keyHelp"));
        f->advance(Review::BG_DELAY_MS);
        const QStringList before = f->catcher->names;
        for (const int key : {ENTER, SPACE, RIGHT, KEY_0}) press(*review, key);
        review->scrollEH(120);
        f->advance(Review::COMPLETE_DELAY_MS);
        QCOMPARE(f->catcher->names, before);
        QVERIFY(!card->isPin());
        QCOMPARE(review->langMode(), Review::ENG_MODE);
    }
};

QTEST_MAIN(tst_ReviewDesktop)
#include "tst_ReviewDesktop.moc"
