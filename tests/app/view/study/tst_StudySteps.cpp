/*
 * Drives the study view through its mediator with notifications, taps, keys and simulated time,
 * and checks what the step screens send back and leave in ZelCtrl. A test usually prepares
 * ZelCtrl, sends a MAKE_ notification to put a step screen up as the current section, and then
 * acts on it. Several screens act after a delay, a 1000 ms poll or a 10 ms wait, so tests stop one
 * millisecond short and then step over the edge. Notifications are checked by count, since a step
 * that starts twice is as much a failure as one that never starts.
 */
#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/StudyProxy.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/model/vo/StudyRequestData.h"
#include "app/view/common/SoundEffect.h"
#include "app/view/study/DeckInfo.h"
#include "app/view/study/PopupFinishAim.h"
#include "app/view/study/SetAim.h"
#include "app/view/study/StudyFinish.h"
#include "app/view/study/StudyMediator.h"
#include "app/view/study/StudyMobile.h"
#include "app/view/study/WaveReady.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/TextField.h"
#include "StudyViewFixture.h"

#include <QtTest>
#include <utility>

using namespace zel;
using zeltest::StudyViewFixture;
using zeltest::UiDriver;

namespace {

// The names the fixture records. leavingDuringADelayStartsNothing expects the whole record to be
// empty, so a name added here also widens that test.
const QStringList HEARD = {ZelCMD::STUDY_NEXT_CARD, ZelCMD::STUDY_STAND_WAVE, ZelCMD::COMMON_REQUEST,
                           ZelCMD::START_FRONT,     ZelCMD::START_LIBRARY,    ZelCMD::START_STUDY};

const QString READY = QStringLiteral("study.WaveReady");
const QString START = QStringLiteral("study.WaveReady.startWaveBtn");
const QString HANDLE = QStringLiteral("study.DeckInfo.moveBtn");

// Builds a card with enough text for the deck rows and the example view. The brackets in
// exampleBlankFill mark the target word, and lastTest is the key by which the deck panel sorts.
WordCardPtr card(const QString& eng, double lastTest = 0, bool pinned = false) {
    auto c = WordCardData::create();
    c->eng = eng;
    c->kor = eng + QStringLiteral("의 뜻");
    c->diction = QStringLiteral("dic");
    c->speech = QStringLiteral("n");
    c->lastTest = lastTest;
    c->exampleBlankFill = QStringLiteral("I (") + eng + QStringLiteral(") it.");
    c->exampleKor = QStringLiteral("예문");
    if (pinned) c->setIsPin(true);
    return c;
}

} // namespace

// The steps between the cards, on the real study view and its mediator, driven as a learner does:
// the wave-ready screen and its poll, today's aim, the aim reached, the finish and stop screens, and
// the deck contents panel.
class tst_StudySteps : public QObject {
    Q_OBJECT

    std::unique_ptr<StudyViewFixture> m_run;
    // Held here as well as registered with the facade, so that tests can reach the view; cleanup()
    // lets go of it before the fixture.
    std::shared_ptr<StudyMediator> m_mediator;

    UiDriver& ui() { return *m_run->ui; }
    // The cast is unchecked and relies on the mediator having made the mobile view.
    StudyMobile& view() { return static_cast<StudyMobile&>(*m_mediator->study()); }
    void send(const QString& name, std::any body = {}) { ZelFacade::gi().sendNotification(name, std::move(body)); }
    int sent(const QString& name) const { return m_run->notes->count(name); }
    // Gives null while another step is the current section, so call it only after MAKE_WAVE_READY.
    std::shared_ptr<WaveReady> waveReady() { return std::dynamic_pointer_cast<WaveReady>(view().currentSection()); }
    // The engine asks for the wave-ready screen and collects the wave `collectAfterMs` later.
    void askForWave(qint64 collectAfterMs = 1010) {
        // With the default 1010 ms the poll's first tick, at 1000 ms, has already passed without a
        // wave. The flags raised below are then seen by the tick at 2000 ms, 990 ms after this
        // helper returns.
        send(StudyView::MAKE_WAVE_READY);
        ui().advance(collectAfterMs);
        ZelCtrl::gi().isFlowCollectOk = true;
        ZelCtrl::gi().isSoundLoadComplete = true;
    }
    // Refills the existing wave list in place. The size matters: a wave of one card switches on
    // last-word mode and starts by itself.
    void fillWave(int cards) {
        ZelCtrl::gi().deckWave->clear();
        for (int i = 0; i < cards; ++i) ZelCtrl::gi().deckWave->append(card(QStringLiteral("w%1").arg(i)));
    }
    QStringList deckTexts(const QString& code) {
        QStringList words;
        for (const auto& c : *ZelCtrl::gi().getDeck(code)) words << c->eng;
        return words;
    }
    // Waits for the end of the slide by position instead of a fixed time. The wave-ready screen
    // must be on show with its panel; a review wave or long-term study has none, and the pointer
    // would be null.
    bool panelUp() {
        return ui().waitUntil([this] { return waveReady()->deckInfo()->y() == DeckInfo::UP_Y; }, 3000, QStringLiteral("the panel up"));
    }

private Q_SLOTS:
    // The fixture has to exist first, since its host and recorder are used by what follows. The
    // view is then added to the host and linked to the key input, without which taps and keys
    // would not reach it.
    void init() {
        m_run = std::make_unique<StudyViewFixture>(HEARD);
        ZelFacade::gi().registerProxy(std::make_shared<StudyProxy>());
        m_mediator = std::make_shared<StudyMediator>();
        ZelFacade::gi().registerMediator(m_mediator);
        m_run->host->addChild(m_mediator->study());
        m_run->listenToKeys(m_mediator->study());
        // The common starting point is a default study with an aim of 50 and five cards, enough to
        // keep the wave-ready screen visible and waiting for a start.
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.studyType = ZelCtrl::STUDY_TYPE_DEFAULT;
        ctrl.setCurrentAim(50);
        fillWave(5);
    }
    void cleanup() {
        m_mediator.reset();
        m_run.reset();
    }

    // Only the value SetAim selects the wording for an aim just chosen; an empty or different
    // value gives the wording for what remains. The aims differ in digit count so that the
    // coloured range has to follow the number.
    void theAimLineNamesTheAimWithItsNumberInRed_data() {
        QTest::addColumn<QString>("fromWhere");
        QTest::addColumn<int>("aim");
        QTest::addColumn<QString>("line");
        QTest::newRow("just set") << "SetAim" << 80 << "학습 목표량은 80개 입니다.";
        QTest::newRow("remaining") << "" << 37 << "남은 학습 목표량은 37개 입니다.";
        QTest::newRow("nothing left") << "" << 0 << "남은 학습 목표량은 0개 입니다.";
        QTest::newRow("three digits") << "other" << 300 << "남은 학습 목표량은 300개 입니다.";
    }
    void theAimLineNamesTheAimWithItsNumberInRed() {
        QFETCH(QString, fromWhere);
        QFETCH(int, aim);
        QFETCH(QString, line);
        ZelCtrl::gi().fromWhere = fromWhere;
        ZelCtrl::gi().setCurrentAim(aim);
        send(StudyView::MAKE_WAVE_READY);
        QCOMPARE(ui().text(READY + QStringLiteral(".ment0Field")), line);
        const auto field = ui().findAs<rt::TextField>(READY + QStringLiteral(".ment0Field"));
        // The number's place is taken from the expected line: for 80 in the first row it starts at
        // index 8 and has 2 digits, so 8 and 9 must be coloured while 7 and 10 must not.
        const int first = int(line.indexOf(QString::number(aim)));
        const int digits = int(QString::number(aim).size());
        QCOMPARE(field->getTextFormat(first - 1).color.value_or(0), field->defaultTextFormat().color.value_or(0));
        for (int i = first; i < first + digits; ++i) QCOMPARE(field->getTextFormat(i).color.value_or(0), WaveReady::AIM_NUMBER_COLOUR);
        QVERIFY(field->getTextFormat(first + digits).color != WaveReady::AIM_NUMBER_COLOUR);
        // Said once: the next screen speaks of what remains.
        QVERIFY(ZelCtrl::gi().fromWhere.isEmpty() || fromWhere == QStringLiteral("other"));
    }

    // Both ways of starting run through the same timeline, so the button and Enter are held to the
    // same rules.
    void theStartComesWithTheCollectedWaveByButtonOrEnter_data() {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("start button") << false;
        QTest::newRow("Enter") << true;
    }
    void theStartComesWithTheCollectedWaveByButtonOrEnter() {
        QFETCH(bool, byEnter);
        send(StudyView::MAKE_WAVE_READY);
        QVERIFY(waveReady()->isPolling());
        QVERIFY(!ui().canTap(START));
        ui().key(13); // too early: nothing
        ui().advance(1000);
        QCOMPARE(sent(ZelCMD::STUDY_NEXT_CARD), 0);
        // Raised just after the tick at 1000 ms, so the screen can notice the wave only at 2000
        // ms. The 999 and 1 ms steps below pin that edge.
        ZelCtrl::gi().isFlowCollectOk = true;
        ZelCtrl::gi().isSoundLoadComplete = true;
        ui().advance(999);
        QVERIFY(!ui().canTap(START));
        ui().advance(1);
        // The wait of 0 ms demands that the button is usable at the very tick that finds the wave.
        ZEL_UI(ui(), waitForTappable(START, 0));
        QVERIFY(!waveReady()->isPolling());
        QCOMPARE(ui().text(READY + QStringLiteral(".ment2Field")), WaveReady::READY_TEXT);
        QCOMPARE(ui().find(START)->x(), WaveReady::START_X);
        // Being ready must not start the wave by itself; with more than one card that is left to
        // the learner.
        QCOMPARE(sent(ZelCMD::STUDY_NEXT_CARD), 0);
        if (byEnter) ui().key(13);
        else ZEL_UI(ui(), tap(START));
        QCOMPARE(sent(ZelCMD::STUDY_NEXT_CARD), 1);
        // A second Enter and a tap after the start must not ask for another card. The tap's result
        // is dropped because the button may no longer be tappable.
        ui().key(13);
        (void)ui().tap(START);
        ui().advance(5000);
        QCOMPARE(sent(ZelCMD::STUDY_NEXT_CARD), 1);
    }

    // A wave of one card turns on isLastWord, and from then on wave-ready screens stay unseen and
    // start on their own.
    void aWaveOfOneCardStartsUnseenAndTheNextWavesToo() {
        fillWave(1);
        askForWave();
        // 1010 + 990 = 2000 ms, the poll's second tick and the first to see the flags.
        ui().advance(990); // the tick after the collection
        QCOMPARE(sent(ZelCMD::STUDY_NEXT_CARD), 1);
        QVERIFY(ZelCtrl::gi().isLastWord);
        QVERIFY(!ui().isShown(START));
        // Last-word mode: the screen is there but unseen, and does not wait for sounds.
        ZelCtrl::gi().isFlowCollectOk = false;
        // Stays false for the rest of the test, which proves that only the collected flow is
        // waited for in this mode.
        ZelCtrl::gi().isSoundLoadComplete = false;
        send(StudyView::MAKE_WAVE_READY);
        QVERIFY(!ui().isShown(READY));
        ZelCtrl::gi().isFlowCollectOk = true;
        // The new screen's poll counts from its own creation, so its first tick is due 1000 ms
        // after the send, not on the rhythm of the earlier screen.
        ui().advance(999);
        QCOMPARE(sent(ZelCMD::STUDY_NEXT_CARD), 1);
        ui().advance(1);
        QCOMPARE(sent(ZelCMD::STUDY_NEXT_CARD), 2);
    }

    // A review wave skips both the deck panel and the poll and asks for its first card after a
    // fixed 10 ms, even though no collection flag was raised.
    void aReviewWaveStartsUnseenWithoutPanelOrPoll() {
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.waveType = ZelCtrl::WAVE_REVIEW;
        // Left in place on purpose: the unseen screen must not use up this mark, because its aim
        // line is never read.
        ctrl.fromWhere = QStringLiteral("SetAim");
        send(StudyView::MAKE_WAVE_READY);
        QVERIFY(!ui().isShown(READY));
        QVERIFY(!waveReady()->deckInfo());
        QVERIFY(!waveReady()->isPolling());
        ui().advance(9);
        QCOMPARE(sent(ZelCMD::STUDY_NEXT_CARD), 0);
        ui().advance(1);
        QCOMPARE(sent(ZelCMD::STUDY_NEXT_CARD), 1);
        // The aim just set is still announced by the next study wave.
        QCOMPARE(ctrl.fromWhere, QStringLiteral("SetAim"));
        // Back to a study wave, whose line must now use the wording for an aim just set, without
        // the word for remaining.
        ctrl.waveType = ZelCtrl::WAVE_STUDY;
        send(StudyView::MAKE_WAVE_READY);
        QVERIFY(ui().text(READY + QStringLiteral(".ment0Field")).startsWith(QStringLiteral("학습 목표량은 ")));
    }

    // The offer needs both conditions: readiness alone is not enough in a study that is already
    // long-term, and there the deck panel is missing too.
    void longTermStudyIsOfferedOnlyWhenReadyInAShortTermStudy_data() {
        QTest::addColumn<bool>("isSL");
        QTest::addColumn<uint>("studyType");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("panel");
        QTest::newRow("short-term, long-term ready") << false << ZelCtrl::STUDY_TYPE_DEFAULT << true << true << true;
        QTest::newRow("short-term, not ready") << false << ZelCtrl::STUDY_TYPE_DEFAULT << false << false << true;
        QTest::newRow("long-term study") << true << 0u << true << false << false;
    }
    void longTermStudyIsOfferedOnlyWhenReadyInAShortTermStudy() {
        QFETCH(bool, isSL);
        QFETCH(uint, studyType);
        QFETCH(bool, ready);
        QFETCH(bool, offered);
        QFETCH(bool, panel);
        ZelCtrl& ctrl = ZelCtrl::gi();
        // These have to be set before the screen is made, since the button, the panel and the
        // character's frame are checked right after it is built.
        ctrl.isSL = isSL;
        ctrl.studyType = studyType;
        ctrl.setMasterStudyReady(ready);
        send(StudyView::MAKE_WAVE_READY);
        QCOMPARE(ui().canTap(READY + QStringLiteral(".goLstudyBtn")), offered);
        QCOMPARE(bool(waveReady()->deckInfo()), panel);
        QCOMPARE(ui().findAs<rt::MovieClip>(READY + QStringLiteral(".waveReadyChaMc"))->currentFrame(), offered ? 2 : 1);
        // The remaining steps press the offer button, which the other rows do not have.
        if (!offered) return;
        ZEL_UI(ui(), tap(READY + QStringLiteral(".goLstudyBtn")));
        QCOMPARE(sent(ZelCMD::START_STUDY), 1);
        // The press itself switches the model to long-term study, and the request sent along
        // carries the matching type.
        QVERIFY(ctrl.isSL);
        QCOMPARE(m_run->notes->last(ZelCMD::START_STUDY).bodyAs<StudyRequestData>()->type, StudyRequestData::MASTER_STUDY);
    }

    // The taps are row indexes into SetAim::AIMS: 4 then 1 means 300 and then 80, where the later
    // choice wins. Without a tap the default of 50 stands, and tapping the chosen row again does
    // not unselect it.
    void theAimChoiceSendsTheChosenNumberOnce_data() {
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<int>("chosen");
        QTest::newRow("untouched") << QList<int>{} << 50;
        QTest::newRow("300, then 80") << QList<int>{4, 1} << 80;
        QTest::newRow("the chosen one again") << QList<int>{2, 2} << 100;
    }
    void theAimChoiceSendsTheChosenNumberOnce() {
        QFETCH(QList<int>, taps);
        QFETCH(int, chosen);
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.isNeedSetAim = true;
        // An aim already set for today, so that the test can tell adding from replacing: choosing
        // 80 must give 30 + 80 = 110.
        ctrl.setTodayAim(30);
        send(StudyView::MAKE_SET_AIM);
        QCOMPARE(ui().text(QStringLiteral("study.SetAim.mentDefaultTf")), QStringLiteral("50으로 설정됩니다."));
        for (int row : taps) ZEL_UI(ui(), tap(QStringLiteral("study.SetAim.word%1").arg(row)));
        auto aim = std::dynamic_pointer_cast<SetAim>(view().currentSection());
        // Each row has its own chosen frame, index + 2, while frame 1 is the unchosen look. For
        // 80, at index 1, that is frame 3, and every other row must be back on 1.
        for (int i = 0; i < SetAim::AIMS.size(); ++i)
            QCOMPARE(aim->rows()[i]->frame(), SetAim::AIMS[i] == chosen ? i + 2 : 1);
        ZEL_UI(ui(), tap(QStringLiteral("study.SetAim.okBtn")));
        // The screen stays up after the first press, so this second tap does reach the button and
        // must not send the request or add the aim again.
        ZEL_UI(ui(), tap(QStringLiteral("study.SetAim.okBtn")));
        QCOMPARE(sent(ZelCMD::COMMON_REQUEST), 1);
        const auto* request = m_run->notes->last(ZelCMD::COMMON_REQUEST).bodyAs<CommonRequestData>();
        QCOMPARE(request->type, CommonRequestData::AIM);
        // The two attributes differ: the first is the newly chosen number, the second the day's
        // total including the earlier aim.
        QCOMPARE(request->attribute1, QString::number(chosen));
        QCOMPARE(request->attribute2, QString::number(30 + chosen));
        QCOMPARE(ctrl.todayAim(), 30 + chosen);
        QVERIFY(!ctrl.isNeedSetAim);
        QCOMPARE(ctrl.fromWhere, QStringLiteral("SetAim"));
        QVERIFY(ui().isShown(QStringLiteral("study.SetAim"))); // until the engine's next step
    }

    void theAimReachedLeadsToAFurtherAimOrTheMenuAndTheApplauseEnds_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("continue") << "goStudyContinueBtn";
        QTest::newRow("main menu") << "goMainBtn";
    }
    // Both ways out must silence the applause, whether the popup is replaced by the next step or
    // disposed along with the whole view.
    void theAimReachedLeadsToAFurtherAimOrTheMenuAndTheApplauseEnds() {
        QFETCH(QString, button);
        send(StudyView::MAKE_POPUP_AIM_FINISH);
        auto popup = std::dynamic_pointer_cast<PopupFinishAim>(view().currentSection());
        QVERIFY(popup);
        // Kept separately because the popup gives up its own pointer when disposed; only through
        // this one can the test see that the sound's channel is gone.
        const std::shared_ptr<SoundEffect> claps = popup->claps();
        QCOMPARE(claps->type(), SoundEffect::CLAPS);
        ZEL_UI(ui(), tap(QStringLiteral("study.PopupFinishAim.") + button));
        if (button == QStringLiteral("goMainBtn")) {
            QCOMPARE(sent(ZelCMD::START_FRONT), 1);
            send(StudyView::DISPOSE); // the screen switch
        } else {
            // Continuing opens the aim choice directly inside the study view, so no screen switch
            // may be asked for.
            QVERIFY(ui().isShown(QStringLiteral("study.SetAim")));
            QCOMPARE(sent(ZelCMD::START_FRONT), 0);
        }
        QVERIFY(popup->isDisposed());
        QVERIFY(!popup->claps());
        QVERIFY(!claps->channel());
    }

    void theFinishLeadsToTheMenuOrTheLibrary_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("started");
        QTest::newRow("main menu") << "mainBtn" << ZelCMD::START_FRONT;
        QTest::newRow("library") << "libraryBtn" << ZelCMD::START_LIBRARY;
    }
    // The first press decides. The extra press on the menu button must add nothing, so the two
    // counts together stay at 1 whichever way was taken.
    void theFinishLeadsToTheMenuOrTheLibrary() {
        QFETCH(QString, button);
        QFETCH(QString, started);
        send(StudyView::MAKE_STUDY_FINISH);
        auto finish = std::dynamic_pointer_cast<StudyFinish>(view().currentSection());
        QVERIFY(finish && finish->claps());
        ZEL_UI(ui(), tap(QStringLiteral("study.StudyFinish.") + button));
        (void)ui().tap(QStringLiteral("study.StudyFinish.mainBtn"));
        QCOMPARE(sent(ZelCMD::START_FRONT) + sent(ZelCMD::START_LIBRARY), 1);
        QCOMPARE(sent(started), 1);
        // Leaving the study must dispose the finish screen and let go of its applause.
        send(StudyView::DISPOSE);
        QVERIFY(finish->isDisposed() && !finish->claps());
    }

    // In a short-term study the stop screen is only a passage: nothing is shown, and the next wave
    // is asked for after 10 ms.
    void aShortTermStopIsUnseenAndPlansTheNextWave() {
        send(StudyView::MAKE_STUDY_STOP);
        QVERIFY(!ui().isShown(QStringLiteral("study.StudyStopPopup")));
        ui().advance(9);
        QCOMPARE(sent(ZelCMD::STUDY_STAND_WAVE), 0);
        ui().advance(1);
        QCOMPARE(sent(ZelCMD::STUDY_STAND_WAVE), 1);
    }

    void theLongTermStopEndsTheOfferAndLeavesByTheFirstPress() {
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.isSL = true;
        ctrl.setMasterStudyReady(true);
        send(StudyView::MAKE_STUDY_STOP);
        // Putting the stop screen up already clears the flag, before any button is pressed.
        QVERIFY(!ctrl.isMasterStudyReady());
        ZEL_UI(ui(), tap(QStringLiteral("study.StudyStopPopupLong.mainBtn")));
        // Falls within the 10 ms that follow the first press. The menu must win, and the library
        // must not be started as well.
        ZEL_UI(ui(), tap(QStringLiteral("study.StudyStopPopupLong.libraryBtn")));
        QCOMPARE(sent(ZelCMD::START_FRONT), 0);
        ui().advance(10);
        QCOMPARE(sent(ZelCMD::START_FRONT), 1);
        QCOMPARE(sent(ZelCMD::START_LIBRARY), 0);
        // Later default studies offer no long-term study.
        ctrl.isSL = false;
        // With the flag cleared above, a short-term study has nothing to offer, though it was
        // ready before the stop.
        send(StudyView::MAKE_WAVE_READY);
        QVERIFY(!ui().isShown(READY + QStringLiteral(".goLstudyBtn")));
    }

    // Each row leaves while a different timer is pending, so a timer that outlived its screen
    // would show up as a recorded notification.
    void leavingDuringADelayStartsNothing_data() {
        QTest::addColumn<QString>("moment");
        QTest::newRow("wave-ready polling") << "poll";
        QTest::newRow("review wave's 10 ms") << "review";
        QTest::newRow("short-term stop's 10 ms") << "stop";
        QTest::newRow("long-term stop's 10 ms") << "long";
        QTest::newRow("deck panel's 1000 ms") << "panel";
    }
    void leavingDuringADelayStartsNothing() {
        QFETCH(QString, moment);
        ZelCtrl& ctrl = ZelCtrl::gi();
        if (moment == QStringLiteral("review")) ctrl.waveType = ZelCtrl::WAVE_REVIEW;
        if (moment == QStringLiteral("long")) ctrl.isSL = true;
        // Three of the moments begin on the wave-ready screen; the panel one also slides the deck
        // panel up, so that its 1000 ms wait is running when the view goes.
        if (moment == QStringLiteral("poll") || moment == QStringLiteral("review") || moment == QStringLiteral("panel")) {
            send(StudyView::MAKE_WAVE_READY);
            if (moment == QStringLiteral("panel")) {
                ZEL_UI(ui(), tap(HANDLE));
                QVERIFY(panelUp());
            }
        } else {
            send(StudyView::MAKE_STUDY_STOP);
            if (moment == QStringLiteral("long")) ZEL_UI(ui(), tap(QStringLiteral("study.StudyStopPopupLong.mainBtn")));
        }
        // Raised so that a poll left running would find a complete wave and start it; without them
        // the test could pass for the wrong reason.
        ctrl.isFlowCollectOk = true;
        ctrl.isSoundLoadComplete = true;
        send(StudyView::DISPOSE);
        // Far longer than any of the delays listed above.
        ui().advance(5000);
        QCOMPARE(m_run->notes->names, QStringList{});
        QVERIFY(!m_mediator->study()->parent());
    }

    // --- the deck contents panel

    void theHandleSlidesThePanelAndTheFirstDeckOpensASecondAfter() {
        // Two waiting words and three in the first deck, so that the two counts in the panel's
        // lines cannot be mistaken for each other.
        ZelCtrl& ctrl = ZelCtrl::gi();
        for (const QString& w : {QStringLiteral("cat"), QStringLiteral("dog")}) ctrl.getDeck(DeckType::DECKN)->append(card(w));
        for (const QString& w : {QStringLiteral("sun"), QStringLiteral("moon"), QStringLiteral("star")}) ctrl.getDeck(DeckType::DECK1)->append(card(w));
        send(StudyView::MAKE_WAVE_READY);
        auto panel = waveReady()->deckInfo();
        QCOMPARE(panel->y(), DeckInfo::DOWN_Y);
        QVERIFY(!ui().isShown(QStringLiteral("study.DeckInfo.newTf")));
        ZEL_UI(ui(), tap(HANDLE));
        // The line is switched on at the press, before the slide, so that it is already there
        // while the panel comes up.
        QVERIFY(ui().find(QStringLiteral("study.DeckInfo.newTf"))->visible());
        QVERIFY(panelUp());
        QVERIFY(ui().isShown(QStringLiteral("study.DeckInfo.newTf")));
        QCOMPARE(ui().text(QStringLiteral("study.DeckInfo.newTf")), QStringLiteral("학습대기단어: 2개"));
        // Until the first deck opens this line holds only a provisional form with the same count;
        // the wording with the deck's number comes with the rows.
        QCOMPARE(ui().text(QStringLiteral("study.DeckInfo.deckTf")), QStringLiteral("DECK1 단어: 3개"));
        QCOMPARE(ui().find(QStringLiteral("study.DeckInfo.arrowIcon"))->rotationX(), 0.0);
        // The second counts from the end of the slide, not from the press.
        ui().advance(999);
        QVERIFY(panel->rows().isEmpty());
        ui().advance(1);
        QCOMPARE(ui().text(QStringLiteral("study.DeckInfo.deckTf")), QStringLiteral("1번 데크 단어: 3개"));
        QCOMPARE(panel->rows().size(), 3);
        // Rows are stacked without a gap, so the second one starts exactly one row height down.
        QCOMPARE(panel->rows()[1]->y(), RowDeckInfo::HEIGHT);
        // Down again: the rows go before the slide.
        ZEL_UI(ui(), tap(HANDLE));
        QVERIFY(panel->rows().isEmpty());
        QVERIFY(!ui().isShown(QStringLiteral("study.DeckInfo.deckTf")));
        QVERIFY(ui().waitUntil([&] { return panel->y() == DeckInfo::DOWN_Y; }, 3000));
        QCOMPARE(ui().find(QStringLiteral("study.DeckInfo.arrowIcon"))->rotationX(), 180.0);
    }

    // A deck pressed during the 1000 ms wait takes the place of the automatic opening; otherwise
    // deck 1 would replace the learner's choice a moment later.
    void aDeckChosenDuringTheWaitOpensAtOnceAndAnEmptyDeckShowsNothing() {
        ZelCtrl::gi().getDeck(DeckType::DECK1)->append(card(QStringLiteral("sun")));
        ZelCtrl::gi().getDeck(DeckType::DECK5)->append(card(QStringLiteral("tree")));
        send(StudyView::MAKE_WAVE_READY);
        auto panel = waveReady()->deckInfo();
        ZEL_UI(ui(), tap(HANDLE));
        QVERIFY(panelUp());
        ZEL_UI(ui(), tap(QStringLiteral("study.DeckInfo.deck5")));
        QCOMPARE(ui().text(QStringLiteral("study.DeckInfo.deckTf")), QStringLiteral("5번 데크 단어: 1개"));
        QCOMPARE(panel->rows().size(), 1);
        ui().advance(2000); // the first deck's pending opening never comes
        QCOMPARE(ui().text(QStringLiteral("study.DeckInfo.deckTf")), QStringLiteral("5번 데크 단어: 1개"));
        // The chosen deck keeps its pressed look; the one before looks unchosen again.
        auto deck5 = ui().findAs<rt::SimpleButton>(QStringLiteral("study.DeckInfo.deck5"));
        auto deck1 = ui().findAs<rt::SimpleButton>(QStringLiteral("study.DeckInfo.deck1"));
        // The choice is shown by giving the button its pressed picture as its normal one, so equal
        // states mean chosen and different states mean not chosen.
        QCOMPARE(deck5->upState(), deck5->downState());
        QVERIFY(deck1->upState() != deck1->downState());
        // An empty deck still counts as opened: its line says 0 and the rows of the deck before
        // must be gone.
        ZEL_UI(ui(), tap(QStringLiteral("study.DeckInfo.deck7")));
        QCOMPARE(ui().text(QStringLiteral("study.DeckInfo.deckTf")), QStringLiteral("7번 데크 단어: 0개"));
        QVERIFY(panel->rows().isEmpty());
        // The waiting-words line is now the new deck's button.
        const auto newTf = ui().find(QStringLiteral("study.DeckInfo.newTf"));
        // The button has taken over the place of the text line, so that the new deck can be
        // reopened from there.
        QCOMPARE(ui().find(QStringLiteral("study.DeckInfo.deck0"))->x(), newTf->x());
    }

    // Words still waiting to be learned must not give away their meaning, while those in a
    // numbered deck show it.
    void rowsShowTheWordAndOnlyKnownDecksTheirMeaning() {
        ZelCtrl::gi().getDeck(DeckType::DECKN)->append(card(QStringLiteral("apple"), 0, true));
        ZelCtrl::gi().getDeck(DeckType::DECK2)->append(card(QStringLiteral("pear")));
        send(StudyView::MAKE_WAVE_READY);
        ZEL_UI(ui(), tap(HANDLE));
        QVERIFY(panelUp());
        ZEL_UI(ui(), tap(QStringLiteral("study.DeckInfo.deck0")));
        QCOMPARE(ui().text(QStringLiteral("study.DeckInfo.row0.engTf")), QStringLiteral("apple"));
        // The card stores the short code n; the row shows the word class written out.
        QCOMPARE(ui().text(QStringLiteral("study.DeckInfo.row0.wordClassTf")), QStringLiteral("명사"));
        QVERIFY(ui().text(QStringLiteral("study.DeckInfo.row0.korTf")) != QStringLiteral("apple의 뜻"));
        QVERIFY(ui().isShown(QStringLiteral("study.DeckInfo.row0.pinMc")));
        const auto eng = ui().findAs<rt::TextField>(QStringLiteral("study.DeckInfo.row0.engTf"));
        // Follows the measured width of the word plus 5, so it moves with the length of the word.
        QCOMPARE(ui().find(QStringLiteral("study.DeckInfo.row0.dictionTf"))->x(), eng->x() + eng->textWidth() + 5);
        ZEL_UI(ui(), tap(QStringLiteral("study.DeckInfo.deck2")));
        QCOMPARE(ui().text(QStringLiteral("study.DeckInfo.row0.korTf")), QStringLiteral("pear의 뜻"));
        // Rows are rebuilt for each deck; the pin of the first deck's card must not carry over to
        // this unpinned one.
        QVERIFY(!ui().isShown(QStringLiteral("study.DeckInfo.row0.pinMc")));
    }

    // Opening a deck sorts it in place, oldest lastTest first, so the change is seen by everything
    // that holds the same list.
    void openingADeckSortsTheEnginesOwnListByLastStudy() {
        const DeckPtr deck3 = ZelCtrl::gi().getDeck(DeckType::DECK3);
        // Appended out of order on purpose; in sorted order already, the test would prove nothing.
        deck3->append(card(QStringLiteral("late"), 20260105090000.0));
        deck3->append(card(QStringLiteral("early"), 20260101090000.0));
        deck3->append(card(QStringLiteral("middle"), 20260103090000.0));
        send(StudyView::MAKE_WAVE_READY);
        ZEL_UI(ui(), tap(HANDLE));
        QVERIFY(panelUp());
        ZEL_UI(ui(), tap(QStringLiteral("study.DeckInfo.deck3")));
        QCOMPARE(deckTexts(DeckType::DECK3), (QStringList{"early", "middle", "late"}));
        QCOMPARE(ZelCtrl::gi().getDeck(DeckType::DECK3), deck3); // the same list, not a copy
        QCOMPARE(ui().text(QStringLiteral("study.DeckInfo.row2.engTf")), QStringLiteral("late"));
    }

    void aTapOnARowOpensItsExamplesADragDoesNot() {
        const DeckPtr deck1 = ZelCtrl::gi().getDeck(DeckType::DECK1);
        // Twenty rows, so that the list has something to scroll when it is dragged.
        for (int i = 0; i < 20; ++i) deck1->append(card(QStringLiteral("word%1").arg(i)));
        send(StudyView::MAKE_WAVE_READY);
        ZEL_UI(ui(), tap(HANDLE));
        QVERIFY(panelUp());
        // Lets the first deck open by itself, since no deck button is pressed here.
        ui().advance(1000);
        // Press and release both belong to a row, but the 200 of movement between them makes it a
        // scroll, which must not count as a tap.
        ZEL_UI(ui(), drag(QStringLiteral("study.DeckInfo.row3"), 0, -200));
        QVERIFY(!ui().find(QStringLiteral("study.SentenceView")));
        ui().advance(2000); // the glide ends
        ZEL_UI(ui(), tap(QStringLiteral("study.DeckInfo.row1")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("study.SentenceView.closeBtn"), 100));
        QVERIFY(ui().text(QStringLiteral("study.SentenceView.engTf")).startsWith(QStringLiteral("I word")));
        ZEL_UI(ui(), tap(QStringLiteral("study.SentenceView.closeBtn")));
        QVERIFY(!ui().find(QStringLiteral("study.SentenceView")));
    }

    // In the source text ^ separates lines and a bracket pair marks a target word. Brackets never
    // reach the screen, even an unpaired one, which colours nothing; an empty pair just leaves the
    // two spaces around it.
    void theExampleShowsItsLinesWithTheTargetWordsInColour_data() {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("coloured");
        QTest::newRow("two lines, a word each") << "I (like) it.^You (see) me." << "I like it.\rYou see me." << QStringList{"like", "see"};
        QTest::newRow("two words on a line") << "(Big) and (small)." << "Big and small." << QStringList{"Big", "small"};
        QTest::newRow("no target") << "Plain words." << "Plain words." << QStringList{};
        QTest::newRow("unpaired bracket") << "An (open end." << "An open end." << QStringList{};
        QTest::newRow("empty brackets") << "A () gap." << "A  gap." << QStringList{};
    }
    void theExampleShowsItsLinesWithTheTargetWordsInColour() {
        QFETCH(QString, example);
        QFETCH(QString, shown);
        QFETCH(QStringList, coloured);
        auto word = card(QStringLiteral("x"));
        // Replaces the example that card() made, so the word itself no longer matters.
        word->exampleBlankFill = example;
        word->exampleKor = QStringLiteral("하나^둘");
        auto view = std::make_shared<SentenceView>(word);
        // The view stands directly on the host here, outside the study view, which is why its
        // paths lack the study prefix.
        m_run->host->addChild(view);
        const auto eng = ui().findAs<rt::TextField>(QStringLiteral("SentenceView.engTf"));
        QCOMPARE(eng->text(), shown);
        QCOMPARE(ui().text(QStringLiteral("SentenceView.korTf")), QStringLiteral("하나\r둘"));
        QStringList found;
        QString run;
        for (int i = 0; i <= eng->text().size(); ++i) {
            const bool target = i < eng->text().size() && eng->getTextFormat(i).color == SentenceView::TARGET_COLOUR;
            if (target) run += eng->text().at(i);
            else if (!run.isEmpty()) found << std::exchange(run, QString());
        }
        QCOMPARE(found, coloured);
        // Laid out below one another, the body stretched to hold both, the bottom under the body.
        const auto kor = ui().find(QStringLiteral("SentenceView.korTf"));
        // The translation hangs below the English text by its real height, so a longer example
        // pushes it down instead of overlapping it.
        QCOMPARE(kor->y(), eng->y() + eng->height() + 17);
        const auto row = ui().find(QStringLiteral("SentenceView.row"));
        QVERIFY(row->height() >= eng->height() + kor->height() + 17);
        QCOMPARE(ui().find(QStringLiteral("SentenceView.bottom"))->y(), row->y() + row->height());
    }
};

// Supplies main() for this test alone. The moc file included after it is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_StudySteps)
#include "tst_StudySteps.moc"
