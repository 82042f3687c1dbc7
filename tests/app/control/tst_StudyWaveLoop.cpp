/*
 * Checks the commands that carry a study from its start through wave after wave to its end. Most
 * tests register just the command they look at, so the notification it sends next is recorded but
 * sets nothing further in motion. The decks, the flow, the aim and the wave type live in the
 * shared controller, and a test sets them before the first send. Timed steps and requests to the
 * scripted service happen in f.run().
 */
#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/PopupData.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/ScreenTable.h"
#include "app/control/StartStudyCommand.h"
#include "app/control/StudyDataLoadFinCommand.h"
#include "app/control/StudyDefaultCommand.h"
#include "app/control/StudyKeepPointCommand.h"
#include "app/control/StudyLongCommand.h"
#include "app/control/StudyNextCardCommand.h"
#include "app/control/StudyNextWaveCommand.h"
#include "app/control/StudySaveWaveCommand.h"
#include "app/control/StudyStandWaveCommand.h"
#include "app/model/flow/FlowDuck.h"
#include "app/model/flow/FlowMaster.h"
#include "app/model/module/StudyModeSetting.h"
#include "app/model/vo/StudyRequestData.h"
#include "support/ScriptedStudyScreen.h"
#include "support/StudyFixture.h"

#include <QtTest>

using namespace zel;
using zeltest::card;
using zeltest::StudyFixture;

namespace {
// A name missing from this list is not recorded at all. A check that a notification was not sent
// therefore means something only while its name stands here.
const QStringList HEARD{ZelCMD::STUDY_NEXT_WAVE,     ZelCMD::STUDY_STAND_WAVE,  ZelCMD::STUDY_SAVE_WAVE,
                        ZelCMD::STUDY_DEFAULT,       ZelCMD::STUDY_LONG,        ZelCMD::REMOVE_MVC,
                        StudyView::MAKE_STUDY_FINISH, StudyView::MAKE_POPUP_AIM_FINISH, StudyView::MAKE_WAVE_READY,
                        StudyView::MAKE_CARD,        StudyView::MAKE_SET_AIM,   StudyView::MAKE_STUDY_STOP,
                        BaseView::MAKE_LEVEL_UP,     BaseView::POPUP_OPEN,      BaseView::CHANGE_BG,
                        BaseView::MAKE_LOADING,      BaseView::REMOVE_LOADING,  BaseView::CHECK_STUDYING_ON,
                        BaseView::MENU_ON,           BaseView::REMOVE_LEFT_MENU};

// The notifications heard from `names`, in order.
QStringList heard(const StudyFixture& f, const QStringList& names) {
    // Repeats are kept, so a notification sent twice shows up twice in the compared sequence.
    QStringList out;
    for (const QString& n : f.notes->names)
        if (names.contains(n)) out << n;
    return out;
}
} // namespace

// The commands that run a study wave by wave: what follows a wave, the wave-ready step and its
// collection, dealing cards, the wave's save, points, and the study start with its loading commands.
class tst_StudyWaveLoop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void afterAWaveComesTheRightStep_data() {
        // Each row describes the state a wave leaves behind and the step expected from it.
        // currentAim is what remains of the aim, so 0 means used up; failed counts the wrong words
        // of the wave just ended; S and R stand for a study wave and a review wave.
        QTest::addColumn<bool>("isSL");
        QTest::addColumn<int>("newCards");
        QTest::addColumn<QString>("shortCard"); // "", "plain", "review", "pinnedNow"
        QTest::addColumn<int>("currentAim");
        QTest::addColumn<uint>("failed");
        QTest::addColumn<uint>("lastWave");
        QTest::addColumn<QString>("next");
        QTest::addColumn<uint>("waveType");
        const QString finish = StudyView::MAKE_STUDY_FINISH;
        const QString aim = StudyView::MAKE_POPUP_AIM_FINISH;
        const QString wave = ZelCMD::STUDY_NEXT_WAVE;
        const uint S = ZelCtrl::WAVE_STUDY, R = ZelCtrl::WAVE_REVIEW;
        QTest::newRow("lesson done") << false << 0 << "" << 30 << 0u << S << finish << S;
        // With no card left the end of the lesson wins over the aim popup, even with the aim at 0.
        QTest::newRow("lesson done whatever the aim") << false << 0 << "" << 0 << 0u << S << finish << S;
        // The same empty decks lead on to another wave when isSL is set, so a long-term study has
        // to be ended by some other step.
        QTest::newRow("long-term never ends here") << true << 0 << "" << 30 << 0u << S << wave << S;
        QTest::newRow("aim used up") << false << 3 << "plain" << 0 << 0u << S << aim << S;
        // The aim is used up here as well, but a card marked for review comes first: a review wave
        // is asked for and no popup is shown.
        QTest::newRow("review after the aim") << false << 3 << "review" << 0 << 0u << S << wave << R;
        // A pin has the same delaying effect as a review mark, but what follows is a study wave.
        QTest::newRow("pin of this wave holds the aim popup") << false << 3 << "pinnedNow" << 0 << 0u << S << wave << S;
        // One wrong word is enough for a review wave, although the card itself carries no review
        // mark.
        QTest::newRow("wrong answer: review wave") << false << 3 << "plain" << 10 << 1u << S << wave << R;
        // The card is still marked for review, yet a study wave follows, so one review wave does
        // not lead straight into another.
        QTest::newRow("no review after review") << false << 3 << "review" << 10 << 0u << R << wave << S;
        // Neither the two wrong words nor the review mark brings a review wave in a long-term
        // study.
        QTest::newRow("long-term reviews inside") << true << 0 << "review" << 10 << 2u << S << wave << S;
    }
    void afterAWaveComesTheRightStep() {
        QFETCH(bool, isSL);
        QFETCH(int, newCards);
        QFETCH(QString, shortCard);
        QFETCH(int, currentAim);
        QFETCH(uint, failed);
        QFETCH(uint, lastWave);
        QFETCH(QString, next);
        QFETCH(uint, waveType);
        StudyFixture f(HEARD);
        mvc::Facade::instance().registerCommand<StudyStandWaveCommand>(ZelCMD::STUDY_STAND_WAVE);
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.isSL = isSL;
        ctrl.setCurrentAim(currentAim);
        ctrl.cntFailWord = failed;
        ctrl.waveType = lastWave;
        // A leftover card from the wave just ended; the command has to empty the wave, or this
        // card would be mixed into the next one.
        ctrl.deckWave->append(card(99, DeckType::DECK1));
        for (int i = 0; i < newCards; ++i) ctrl.deckN->append(card(100 + i, DeckType::DECKN));
        if (!shortCard.isEmpty()) {
            auto c = card(1, DeckType::DECK2);
            c->isReview = shortCard == QLatin1String("review");
            if (shortCard == QLatin1String("pinnedNow")) c->setIsPin(true);
            ctrl.deck2->append(c);
        }
        // Kept so that the check below can tell a newly made flow from the one that was there.
        const std::shared_ptr<Flow> before = ctrl.flow;
        mvc::Facade::instance().sendNotification(ZelCMD::STUDY_STAND_WAVE);
        QCOMPARE(heard(f, {StudyView::MAKE_STUDY_FINISH, StudyView::MAKE_POPUP_AIM_FINISH, ZelCMD::STUDY_NEXT_WAVE}).join(','),
                 next);
        QCOMPARE(ctrl.waveType, waveType);
        QVERIFY(ctrl.deckWave->isEmpty());
        // The background follows the kind of study in every row, including those that end in a
        // popup or with the lesson.
        QCOMPARE(f.notes->last(BaseView::CHANGE_BG).bodyOr<uint>(0), isSL ? BaseView::BG_LONG_STUDY : BaseView::BG_DEFAULT);
        // The long-term flow is made anew at every pass; the short-term one only when the wave size changed.
        if (isSL) QVERIFY(std::dynamic_pointer_cast<FlowMaster>(ctrl.flow) && ctrl.flow != before);
        // The count of wrong words is checked only when another wave follows; the rows that end
        // otherwise say nothing about it.
        if (next == ZelCMD::STUDY_NEXT_WAVE) QCOMPARE(ctrl.cntFailWord, 0u);
    }

    void aChangedWaveSizeMakesANewShortTermFlow() {
        StudyFixture f(HEARD);
        mvc::Facade::instance().registerCommand<StudyStandWaveCommand>(ZelCMD::STUDY_STAND_WAVE);
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.waveGap = 3;
        ctrl.flow = std::make_shared<FlowDuck>();
        // Some aim left and a card in the new deck keep both the lesson end and the aim popup from
        // cutting in, so the two sends differ in the wave size alone.
        ctrl.setCurrentAim(5);
        ctrl.deckN->append(card(1, DeckType::DECKN));
        const auto first = ctrl.flow;
        mvc::Facade::instance().sendNotification(ZelCMD::STUDY_STAND_WAVE);
        QCOMPARE(ctrl.flow, first);
        ctrl.waveGap = 5;
        mvc::Facade::instance().sendNotification(ZelCMD::STUDY_STAND_WAVE);
        QVERIFY(ctrl.flow != first);
        // A collectMax of 10 goes with a wave size of 5, which shows that the new flow was made
        // from the changed value and not from the old 3.
        QCOMPARE(ctrl.flow->collectMax, 10);
    }

    void aLevelUpAndTheLessonEndShowTogether() {
        StudyFixture f(HEARD);
        mvc::Facade::instance().registerCommand<StudyStandWaveCommand>(ZelCMD::STUDY_STAND_WAVE);
        ZelCtrl& ctrl = ZelCtrl::gi();
        // Reaching the next level's point is enough: 1200 of 1200 raises the level. All decks are
        // empty, so the same pass also ends the lesson.
        ctrl.point = 1200;
        ctrl.nextLevelPoint = 1200;
        ctrl.levelNo = 3;
        ctrl.nextLevelNo = 4;
        mvc::Facade::instance().sendNotification(ZelCMD::STUDY_STAND_WAVE);
        QCOMPARE(heard(f, {BaseView::MAKE_LEVEL_UP, StudyView::MAKE_STUDY_FINISH}),
                 (QStringList{BaseView::MAKE_LEVEL_UP, StudyView::MAKE_STUDY_FINISH}));
        // The level is already 4 before f.run(), so it comes from nextLevelNo and not from the
        // reply to the request counted below.
        QCOMPARE(ctrl.levelNo, 4u);
        f.run();
        QCOMPARE(f.requestsTo(QStringLiteral("MemberInfo.aspx")), 1);
        // Below the next level's point, or with it unknown, nothing is raised.
        f.notes->clear();
        // The unknown value must not be compared like an ordinary point, or the 1200 points could
        // count as having reached it.
        ctrl.nextLevelPoint = ZelCtrl::notSet();
        mvc::Facade::instance().sendNotification(ZelCMD::STUDY_STAND_WAVE);
        QCOMPARE(f.notes->count(BaseView::MAKE_LEVEL_UP), 0);
    }

    void aStudyWithoutAPhoneNumberStopsAtTheNextWave_data() {
        // needed is the total from which a phone number is required. A study stops only if that
        // total is reached and neither the member's number nor the parent's counts as filled in.
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("mobileP");
        QTest::addColumn<int>("total");
        QTest::addColumn<double>("needed");
        QTest::addColumn<bool>("stopped");
        // A total equal to the amount, 500 of 500, already stops the study. The bare "010--" does
        // not count as a number.
        QTest::newRow("both blank forms") << "010--" << "" << 500 << 500.0 << true;
        QTest::newRow("zeros and dashes") << "00000000000" << "--" << 900 << 500.0 << true;
        QTest::newRow("below the amount") << "" << "" << 499 << 500.0 << false;
        QTest::newRow("own number") << "010-1234-5678" << "" << 900 << 500.0 << false;
        // One empty part does not make a number blank: "010--1234" still has digits after the
        // prefix and lets the study go on.
        QTest::newRow("parent's number with an empty part") << "" << "010--1234" << 900 << 500.0 << false;
        // With the amount at 0 even a total of 0 reaches it, so a member without a number is
        // stopped here too.
        QTest::newRow("settings not read") << "" << "" << 0 << 0.0 << true;
    }
    void aStudyWithoutAPhoneNumberStopsAtTheNextWave() {
        QFETCH(QString, mobile);
        QFETCH(QString, mobileP);
        QFETCH(int, total);
        QFETCH(double, needed);
        QFETCH(bool, stopped);
        StudyFixture f(HEARD);
        mvc::Facade::instance().registerCommand<StudyNextWaveCommand>(ZelCMD::STUDY_NEXT_WAVE);
        PopupMsg::gi().setRow(PopupMsg::PLZ_HP_CONTINUE, QStringLiteral("휴대폰 번호를 입력해 주세요."));
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.mobile = mobile;
        ctrl.mobileP = mobileP;
        ctrl.totalAmt = total;
        ZelConst::gi().ADD_HP_POINT = needed;
        ctrl.flow = std::make_shared<FlowDuck>();
        mvc::Facade::instance().sendNotification(ZelCMD::STUDY_NEXT_WAVE);
        QCOMPARE(f.notes->count(StudyView::MAKE_WAVE_READY), stopped ? 0 : 1);
        // This line also runs when no popup was sent. The body is then null, and the next line
        // takes that as the sign that the study was not stopped.
        const auto* popup = f.notes->last(BaseView::POPUP_OPEN).bodyAs<PopupData>();
        QCOMPARE(popup != nullptr, stopped);
        if (popup) {
            QCOMPARE(popup->afterCode, PopupData::GO_MAIN);
            QCOMPARE(popup->popupMsg, QStringLiteral("휴대폰 번호를 입력해 주세요."));
        }
    }

    void theStudyWaveIsCollectedAfterTheReadyScreen_data() {
        QTest::addColumn<bool>("lastWord");
        QTest::addColumn<int>("delay");
        // delay is the clock time from the send until the cards are collected. The last-word mode
        // does not wait for the ready screen to pass.
        QTest::newRow("study wave") << false << 1010;
        QTest::newRow("last-word mode") << true << 0;
    }
    void theStudyWaveIsCollectedAfterTheReadyScreen() {
        QFETCH(bool, lastWord);
        QFETCH(int, delay);
        StudyFixture f(HEARD);
        mvc::Facade::instance().registerCommand<StudyNextWaveCommand>(ZelCMD::STUDY_NEXT_WAVE);
        ZelCtrl& ctrl = ZelCtrl::gi();
        // A filled-in phone number keeps the stop for members without one out of the way, as this
        // test is about timing only.
        ctrl.mobile = QStringLiteral("010-1234-5678");
        ctrl.waveGap = 3;
        ctrl.isLastWord = lastWord;
        ctrl.setCurrentAim(6);
        auto flow = std::make_shared<FlowDuck>();
        ctrl.flow = flow;
        for (uint i = 0; i < 8; ++i) ctrl.deck1->append(card(i + 1, DeckType::DECK1));
        mvc::Facade::instance().sendNotification(ZelCMD::STUDY_NEXT_WAVE);
        QCOMPARE(f.notes->count(StudyView::MAKE_WAVE_READY), 1);
        ctrl.flow = std::make_shared<FlowDuck>(); // the flow of the command's time collects
        // Holds for both rows: even with a delay of 0 the collection is left to the loop and is
        // not done inside the send.
        QVERIFY(!ctrl.isFlowCollectOk);
        if (delay > 0) {
            // Stops one step short of the delay: 1009 must not be enough, and the run(1) below
            // completes the 1010.
            f.run(delay - 1);
            QVERIFY(!ctrl.isFlowCollectOk);
        }
        f.run(1);
        QVERIFY(ctrl.isFlowCollectOk);
        QVERIFY(!ctrl.deckWave->isEmpty());
    }

    void aReviewWaveIsCollectedAtOnce() {
        StudyFixture f(HEARD);
        mvc::Facade::instance().registerCommand<StudyNextWaveCommand>(ZelCMD::STUDY_NEXT_WAVE);
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.mobile = QStringLiteral("010-1234-5678");
        ctrl.waveType = ZelCtrl::WAVE_REVIEW;
        ctrl.flow = std::make_shared<FlowDuck>();
        auto c = card(1, DeckType::DECK1);
        c->isReview = true;
        ctrl.deck1->append(c);
        mvc::Facade::instance().sendNotification(ZelCMD::STUDY_NEXT_WAVE);
        // There is no f.run() before this check, so a review wave has to be collected inside the
        // send, although the ready screen is asked for as well.
        QVERIFY(ctrl.isFlowCollectOk);
        QCOMPARE(ctrl.deckWave->size(), 1);
        QCOMPARE(f.notes->count(StudyView::MAKE_WAVE_READY), 1);
    }

    void cardsAreDealtUntilTheWaveEnds_data() {
        // Only STUDY_TYPE_DEFAULT goes through the save step at the end of a wave. Both long-term
        // values, 0 and STUDY_TYPE_LONG, go straight to the stand step.
        QTest::addColumn<uint>("studyType");
        QTest::addColumn<QString>("atTheEnd");
        QTest::newRow("default study saves") << ZelCtrl::STUDY_TYPE_DEFAULT << ZelCMD::STUDY_SAVE_WAVE;
        QTest::newRow("long-term goes on") << 0u << ZelCMD::STUDY_STAND_WAVE;
        QTest::newRow("long-term of one lesson") << ZelCtrl::STUDY_TYPE_LONG << ZelCMD::STUDY_STAND_WAVE;
    }
    void cardsAreDealtUntilTheWaveEnds() {
        QFETCH(uint, studyType);
        QFETCH(QString, atTheEnd);
        StudyFixture f(HEARD);
        mvc::Facade::instance().registerCommand<StudyNextCardCommand>(ZelCMD::STUDY_NEXT_CARD);
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.studyType = studyType;
        auto a = card(1, DeckType::DECK1);
        // A mark left over from an earlier showing. Dealing has to clear it, or the card would
        // count as answered right before it is seen.
        a->isRightMove = true;
        ctrl.deckWave->append({a, card(2, DeckType::DECK2)});
        mvc::Facade::instance().sendNotification(ZelCMD::STUDY_NEXT_CARD);
        QCOMPARE(ctrl.cardData, a);
        QVERIFY(!a->isRightMove);
        mvc::Facade::instance().sendNotification(ZelCMD::STUDY_NEXT_CARD);
        QCOMPARE(ctrl.cardData->wIdx, 2u);
        // The third request finds the wave empty after two cards, so the end step goes out in
        // place of a card.
        mvc::Facade::instance().sendNotification(ZelCMD::STUDY_NEXT_CARD);
        QCOMPARE(heard(f, {StudyView::MAKE_CARD, ZelCMD::STUDY_SAVE_WAVE, ZelCMD::STUDY_STAND_WAVE}),
                 (QStringList{StudyView::MAKE_CARD, StudyView::MAKE_CARD, atTheEnd}));
    }

    void aFinishedWaveIsSavedBeforeTheNextOne() {
        StudyFixture f(HEARD);
        mvc::Facade::instance().registerCommand<StudySaveWaveCommand>(ZelCMD::STUDY_SAVE_WAVE);
        f.service.reply(QStringLiteral("MemberLessonSaveV2.aspx"), R"({"MemberLessonSave":[{"RET_MSG":"1","AppCode":"424242"}]})");
        ZelCtrl::gi().isFirstWave = true;
        // Puts one card into the buffer. With nothing buffered the command would go on without an
        // upload, and there would be no loading screen to count.
        f.proxy->save(*card(1, DeckType::DECK2));
        mvc::Facade::instance().sendNotification(ZelCMD::STUDY_SAVE_WAVE);
        QVERIFY(!ZelCtrl::gi().isFirstWave);
        QCOMPARE(f.notes->count(BaseView::MAKE_LOADING), 1);
        // The proxy remembers what comes after the save, so STUDY_STAND_WAVE goes out once the
        // requests are done and not at the time of the send.
        QCOMPARE(f.proxy->nextStep, NextStep::STAND_WAVE);
        // One round is not relied on, because the stand step waits for a chain of requests that
        // follow one another.
        for (int i = 0; i < 4; ++i) f.run();
        QCOMPARE(f.requestsTo(QStringLiteral("MemberLessonSaveV2.aspx")), 1);
        QCOMPARE(f.notes->count(ZelCMD::STUDY_STAND_WAVE), 1); // after the point and the aim save
    }

    // A wave that ends with nothing to save goes on; if the collection after it boards no card
    // either, the study ends instead of dealing empty waves without end.
    void emptyWavesDoNotFollowEachOther() {
        StudyFixture f(HEARD);
        mvc::Facade& hub = mvc::Facade::instance();
        hub.registerCommand<StudySaveWaveCommand>(ZelCMD::STUDY_SAVE_WAVE);
        hub.registerCommand<StudyNextWaveCommand>(ZelCMD::STUDY_NEXT_WAVE);
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.studyType = ZelCtrl::STUDY_TYPE_DEFAULT;
        ctrl.mobile = QStringLiteral("010-1234-5678");
        ctrl.waveGap = 3;
        ctrl.setCurrentAim(6);
        auto flow = std::make_shared<FlowDuck>();
        ctrl.flow = flow;
        ctrl.deckN->append(card(1, DeckType::DECKN));
        ctrl.isLastWord = true; // the last-word collection takes D1 to D8 only: nothing here
        // The only card is in the new deck, which the last-word collection does not look at. The
        // wave comes back empty and the study stop is raised.
        hub.sendNotification(ZelCMD::STUDY_NEXT_WAVE);
        f.run();
        QCOMPARE(f.notes->count(StudyView::MAKE_STUDY_STOP), 1);
        hub.sendNotification(ZelCMD::STUDY_NEXT_WAVE); // the stop popup's way on; the flow is in its last mode now
        f.run();
        // The collection counts as done although it boarded nothing. The study must not finish
        // yet, because no empty wave has gone through the save step so far.
        QVERIFY(ctrl.isFlowCollectOk && ctrl.deckWave->isEmpty());
        QCOMPARE(f.notes->count(StudyView::MAKE_STUDY_FINISH), 0);
        // Ends the empty wave. Nothing is buffered, so the save step goes straight on to the stand
        // step with no loading screen, and the next collection that finds nothing ends the study.
        hub.sendNotification(ZelCMD::STUDY_SAVE_WAVE);
        QCOMPARE(f.notes->count(ZelCMD::STUDY_STAND_WAVE), 1);
        QCOMPARE(f.notes->count(BaseView::MAKE_LOADING), 0);
        hub.sendNotification(ZelCMD::STUDY_NEXT_WAVE);
        f.run();
        QCOMPARE(f.notes->count(StudyView::MAKE_STUDY_FINISH), 1);
    }

    void keptPointsRaiseTheFiguresShown_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("today");
        // The figures are strings and have to be added as numbers: "120" and a worth of "5" give
        // "125", not "1205".
        QTest::newRow("worth 5") << "14" << "125";
        QTest::newRow("not in the table") << "99" << "120";
        // A worth of -1 leaves the figures alone; it is not taken off them.
        QTest::newRow("worth -1") << "3" << "120";
    }
    void keptPointsRaiseTheFiguresShown() {
        QFETCH(QString, code);
        QFETCH(QString, today);
        StudyFixture f(HEARD);
        mvc::Facade::instance().registerCommand<StudyKeepPointCommand>(ZelCMD::STUDY_KEEP_POINT);
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.pointData.setData(QStringLiteral("14"), QStringLiteral("5"));
        ctrl.pointData.setData(QStringLiteral("3"), QStringLiteral("-1"));
        ctrl.pointToday = QStringLiteral("120");
        ctrl.pointTotal = QStringLiteral("1000");
        mvc::Facade::instance().sendNotification(ZelCMD::STUDY_KEEP_POINT, code);
        QCOMPARE(ctrl.pointToday, today);
        // 880 is the starting total of 1000 less the 120 of today, so both figures must rise by
        // the same amount: 125 today goes with 1005 in total.
        QCOMPARE(ctrl.pointTotal, QString::number(880 + today.toInt()));
        // The code is kept in every row, even when it adds nothing to the figures shown.
        QCOMPARE(f.proxy->pointGrp, QStringList{code});
    }

    void aStudyStartBuildsTheStudyAndAsksForTheLesson() {
        StudyFixture f(HEARD);
        mvc::Facade& hub = mvc::Facade::instance();
        // The fixture brings its own study proxy. Removing it first means that the hasProxy()
        // check below can pass only if the start has registered one.
        hub.removeProxy(StudyProxy::NAME);
        hub.registerCommand<StartStudyCommand>(ZelCMD::START_STUDY);
        auto screen = zeltest::ScriptedStudyScreen::make([](const WordCardData&, int) { return zeltest::ScriptedStudyScreen::Answer::Right; });
        ScreenTable::replaceMediator(ContentsType::STUDY, QStringLiteral("StudyMediator"), [screen] { return screen; });
        ZelCtrl& ctrl = ZelCtrl::gi();
        // Both flags begin at the opposite of what is expected, so the checks below show that the
        // start really set them.
        ctrl.isLastWord = true;
        ctrl.isFirstWave = false;
        hub.sendNotification(ZelCMD::START_STUDY, StudyRequestData().setDefaultStudy(QStringLiteral("1001")));
        // The row has been built by now, so the table can be restored. This comes before the
        // checks because a failed QCOMPARE leaves the function at once and would skip a later
        // reset.
        ScreenTable::resetForTests();
        // Only the first six are compared, which fixes the order of the start itself and leaves
        // open what the loading commands send afterwards.
        QCOMPARE(heard(f, HEARD).mid(0, 6),
                 (QStringList{ZelCMD::REMOVE_MVC, BaseView::CHECK_STUDYING_ON, BaseView::MAKE_LOADING,
                              BaseView::REMOVE_LEFT_MENU, BaseView::MENU_ON, ZelCMD::STUDY_DEFAULT}));
        QCOMPARE(f.notes->notes.front().bodyOr<unsigned>(0), ContentsType::SAME);
        // mid(1) skips START_STUDY, which the test registered itself; the rest must come in the
        // order of the screen's row.
        QCOMPARE(hub.commandNames().mid(1),
                 (QStringList{ZelCMD::STUDY_DEFAULT, ZelCMD::STUDY_LONG, ZelCMD::STUDY_DATALOAD_FIN,
                              ZelCMD::STUDY_STAND_WAVE, ZelCMD::STUDY_NEXT_WAVE, ZelCMD::STUDY_NEXT_CARD,
                              ZelCMD::STUDY_CHECK_ANSWER, ZelCMD::STUDY_SAVE_WAVE, ZelCMD::STUDY_KEEP_POINT}));
        QVERIFY(hub.hasMediator(QStringLiteral("StudyMediator")));
        QVERIFY(hub.hasProxy(StudyProxy::NAME));
        QVERIFY(!ctrl.isLastWord);
        QVERIFY(ctrl.isFirstWave);
        QCOMPARE(ctrl.studyType, ZelCtrl::STUDY_TYPE_DEFAULT);
        QVERIFY(std::dynamic_pointer_cast<FlowDuck>(ctrl.flow));
        QCOMPARE(ctrl.lessonIdx, QStringLiteral("1001"));
        f.run();
        QCOMPARE(f.sent(QStringLiteral("MemberLessonSet.aspx"), "LessonIdx"), QStringLiteral("1001"));
    }

    void aLessonStudyRemembersTheLessonAndTakesTheFlowOfItsKind_data() {
        QTest::addColumn<bool>("isSL");
        QTest::addColumn<bool>("selected");
        QTest::newRow("short-term, chosen in the library") << false << true;
        QTest::newRow("long-term of one lesson") << true << true;
        QTest::newRow("no library selection") << false << false;
    }
    void aLessonStudyRemembersTheLessonAndTakesTheFlowOfItsKind() {
        QFETCH(bool, isSL);
        QFETCH(bool, selected);
        StudyFixture f(HEARD);
        auto screen = zeltest::ScriptedStudyScreen::make([](const WordCardData&, int) { return zeltest::ScriptedStudyScreen::Answer::Right; });
        mvc::Facade& hub = mvc::Facade::instance();
        hub.registerMediator(screen);
        hub.registerCommand<StudyDefaultCommand>(ZelCMD::STUDY_DEFAULT);
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.isSL = isSL;
        // One entry is already in the list. With a library selection each of the two sends adds
        // another in front, making 3, and the same lesson is not merged; without one the size
        // stays 1.
        ctrl.lastLessonList.append(LessonData());
        if (selected) {
            ctrl.lastSelectCategory = QStringLiteral("초등");
            ctrl.lastSelectBook = QStringLiteral("1권");
            ctrl.lastSelectLesson = QStringLiteral("동물");
        }
        hub.sendNotification(ZelCMD::STUDY_DEFAULT, QStringLiteral("1001"));
        hub.sendNotification(ZelCMD::STUDY_DEFAULT, QStringLiteral("1001"));
        QCOMPARE(ctrl.isSL, isSL);
        // The command leaves isSL as it found it and derives both the study type and the class of
        // the flow from it.
        QCOMPARE(ctrl.studyType, isSL ? ZelCtrl::STUDY_TYPE_LONG : ZelCtrl::STUDY_TYPE_DEFAULT);
        QCOMPARE(std::dynamic_pointer_cast<FlowMaster>(ctrl.flow) != nullptr, isSL);
        // Two changes are expected because the command was sent twice; a short-term lesson study
        // leaves the background alone.
        QCOMPARE(f.notes->count(BaseView::CHANGE_BG), isSL ? 2 : 0);
        QCOMPARE(ctrl.lastLessonList.size(), selected ? 3 : 1);
        if (selected) {
            QCOMPARE(ctrl.lastLessonList.first().idx, QStringLiteral("1001"));
            QCOMPARE(ctrl.lastLessonList.at(1).name, QStringLiteral("동물"));
        }
    }

    void aLongTermStudyOfAllLessonsLeavesTheTypeAtZero() {
        StudyFixture f(HEARD);
        auto screen = zeltest::ScriptedStudyScreen::make([](const WordCardData&, int) { return zeltest::ScriptedStudyScreen::Answer::Right; });
        mvc::Facade& hub = mvc::Facade::instance();
        hub.registerMediator(screen);
        hub.registerCommand<StudyLongCommand>(ZelCMD::STUDY_LONG);
        // Begins with the short-term type, so the 0 checked below must have been written by the
        // command.
        ZelCtrl::gi().studyType = ZelCtrl::STUDY_TYPE_DEFAULT;
        hub.sendNotification(ZelCMD::STUDY_LONG);
        QVERIFY(ZelCtrl::gi().isSL);
        QCOMPARE(ZelCtrl::gi().studyType, 0u);
        QVERIFY(std::dynamic_pointer_cast<FlowMaster>(ZelCtrl::gi().flow));
        QCOMPARE(f.notes->last(BaseView::CHANGE_BG).bodyOr<uint>(0), BaseView::BG_LONG_STUDY);
        f.run();
        QCOMPARE(f.sent(QStringLiteral("MemberLessonItem.aspx"), "DeckType"), QStringLiteral("L"));
    }

    void theLoadedStudyAsksForAnAimOrStandsItsFirstWave() {
        StudyFixture f(HEARD);
        mvc::Facade::instance().registerCommand<StudyDataLoadFinCommand>(ZelCMD::STUDY_DATALOAD_FIN);
        ZelCtrl::gi().isNeedSetAim = true;
        mvc::Facade::instance().sendNotification(ZelCMD::STUDY_DATALOAD_FIN);
        ZelCtrl::gi().isNeedSetAim = false;
        mvc::Facade::instance().sendNotification(ZelCMD::STUDY_DATALOAD_FIN);
        // The first pass has no aim yet, so it stops at asking for one; the second goes straight
        // to the first wave. In both the loading screen is removed before anything else is sent.
        QCOMPARE(heard(f, {BaseView::REMOVE_LOADING, StudyView::MAKE_SET_AIM, ZelCMD::STUDY_STAND_WAVE}),
                 (QStringList{BaseView::REMOVE_LOADING, StudyView::MAKE_SET_AIM, BaseView::REMOVE_LOADING,
                              ZelCMD::STUDY_STAND_WAVE}));
    }

    void theStudyModeIsSaved() {
        StudyFixture f(HEARD);
        StudyModeSetting::saveRequestStudyMode();
        f.run();
        QCOMPARE(f.sent(QStringLiteral("StudyModeSave.aspx"), "StudyModeCd"), QStringLiteral("1"));
        StudyModeSetting::saveRequestStudyMode(StudyModeSetting::NORMAL);
        f.run();
        // The page has been asked twice by now, so sent() has to give the value of the later
        // request: 2 for NORMAL, after the 1 that the default argument sent.
        QCOMPARE(f.sent(QStringLiteral("StudyModeSave.aspx"), "StudyModeCd"), QStringLiteral("2"));
        QCOMPARE(f.sent(QStringLiteral("StudyModeSave.aspx"), "MemIdx"), QStringLiteral("1001"));
    }
};

QTEST_GUILESS_MAIN(tst_StudyWaveLoop)
#include "tst_StudyWaveLoop.moc"
