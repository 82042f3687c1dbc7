/*
 * Drives the study view through its mediator and compares what comes out with what is expected.
 * Input goes in as facade notifications, as custom events dispatched inside the view, or as keys
 * and taps. Output is read from the fixture's notification record and from the state of the view,
 * card and template double. Time and frames move when a test calls advance() or frames(), so
 * delays and slides can be checked part way through. The ZelCtrl singleton carries the card, wave
 * and point data that tests set before they send anything.
 */
#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/ComponentType.h"
#include "app/control/TemplateTable.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/StudyProxy.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/view/study/Card.h"
#include "app/view/study/CardBackGround.h"
#include "app/view/study/IconDeckPosition.h"
#include "app/view/study/IconPin.h"
#include "app/view/study/IconRemainCard.h"
#include "app/view/study/InfoWordClass.h"
#include "app/view/study/PointIcon.h"
#include "app/view/study/StudyBackGround.h"
#include "app/view/study/StudyMediator.h"
#include "app/view/study/StudyMobile.h"
#include "app/view/study/StudyTimer.h"
#include "app/view/study/StudyTop.h"
#include "app/view/study/WordClassMini.h"
#include "korvane7/event/CustomEvent.h"
#include "StudyViewFixture.h"

#include <QtTest>

using namespace zel;
using zeltest::StudyViewFixture;
using zeltest::TemplateDouble;

namespace {

// Names handed to the fixture to listen for. The notifications the tests below count or compare
// are all in this list, so a test that checks a further one must add its name here first.
const QStringList HEARD = {ZelCMD::STUDY_CHECK_ANSWER, ZelCMD::STUDY_NEXT_CARD,  ZelCMD::STUDY_STAND_WAVE,
                           ZelCMD::START_LIBRARY,      ZelCMD::COMMON_REQUEST,   ZelCMD::STUDY_KEEP_POINT,
                           ZelCMD::START_FRONT,        ZelCMD::STUDY_LONG,       BaseView::CHANGE_BG,
                           BaseView::MAKE_SETTING,     BaseView::ADD_SECTION};

// A step screen the engine asks for, standing in for the ones built elsewhere.
class StepDouble : public StudyStepScreen {
public:
    // Counts and does nothing else, so Enter on this double starts no wave and sends no
    // notification.
    void pressEnter() override { ++enters; }
    // A counter rather than a flag, because the screen may be disposed when it is replaced and
    // again with the view. The base call must stay, as it does the real disposal.
    void dispose() override {
        ++disposals;
        StudyStepScreen::dispose();
    }
    int enters = 0;
    int disposals = 0;
};

} // namespace

// The study view and its mediator: the routing of the study event, the step screen on show, the
// card's life in the view, the point pop-ups, the review background, the top bar, and RESET.
class tst_StudyView : public QObject {
    Q_OBJECT

    std::unique_ptr<StudyViewFixture> m_run;
    std::shared_ptr<StudyMediator> m_mediator;
    std::shared_ptr<StudyProxy> m_proxy;

    // The cast is unchecked, so it relies on the mediator building a StudyMobile. It also needs
    // m_mediator, which is set between init() and cleanup().
    StudyMobile& view() { return static_cast<StudyMobile&>(*m_mediator->study()); }
    void send(const QString& name, std::any body = {}) { ZelFacade::gi().sendNotification(name, std::move(body)); }
    // A study event as a part deep inside the view dispatches it.
    void dispatch(const QString& name, std::any data = {}) {
        // Looked up for each dispatch and not kept in a member, because RESET gives the view fresh
        // layers and an old one would no longer lead to it.
        auto from = view().stepLayer();
        korvane7::CustomEvent event(StudyView::CUSTOM_EVENT, korvane7::CustomEventData(name, std::move(data)));
        from->dispatchEvent(event);
    }
    // The card is dealt before MAKE_CARD goes out, so its data is in place when the view builds
    // the card. A test that needs another wave type sets it before calling this.
    void showCard(const QString& deck = DeckType::DECK1, bool pinned = false) {
        StudyViewFixture::deal(deck, pinned);
        send(StudyView::MAKE_CARD);
    }

private Q_SLOTS:
    // Runs before every test and every data row. The fixture comes first so that its record
    // already listens when the mediator's ADD_SECTION goes out, which the first test expects to
    // find. The view joins the host afterwards, and the keys are connected last.
    void init() {
        m_run = std::make_unique<StudyViewFixture>(HEARD);
        m_proxy = std::make_shared<StudyProxy>();
        ZelFacade::gi().registerProxy(m_proxy);
        m_mediator = std::make_shared<StudyMediator>();
        ZelFacade::gi().registerMediator(m_mediator);
        m_run->host->addChild(m_mediator->study());
        m_run->listenToKeys(m_mediator->study());
    }
    // The test's own pointers to the mediator and proxy are dropped before the fixture, so these
    // members do not keep either alive past it.
    void cleanup() {
        m_mediator.reset();
        m_proxy.reset();
        m_run.reset();
    }

    void theMediatorHearsTheStudyAndHandsItsViewToTheShell() {
        QCOMPARE(m_mediator->listNotificationInterests().size(), 24);
        QCOMPARE(m_run->notes->count(BaseView::ADD_SECTION), 1);
        QVERIFY(view().top());
        // Three children is the count without a card. Showing one adds a background at index 0 and
        // makes it four, and RESET brings it back to three.
        QCOMPARE(view().numChildren(), 3);
    }

    // An empty "sent" column means that none of the heard notifications may go out. The last row
    // uses a card event while no card is on show, which must pass without effect.
    void studyEventsAreRoutedByName_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("sent");
        QTest::newRow("check") << StudyView::EVENT_CHECK_ANSWER << ZelCMD::STUDY_CHECK_ANSWER;
        QTest::newRow("wave ready") << StudyView::EVENT_WAIT_READY_OK << ZelCMD::STUDY_NEXT_CARD;
        QTest::newRow("stand wave") << StudyView::EVENT_GO_STAND_WAVE << ZelCMD::STUDY_STAND_WAVE;
        QTest::newRow("view aim") << StudyView::EVENT_VIEW_AIM_OK << ZelCMD::STUDY_STAND_WAVE;
        QTest::newRow("library") << StudyView::EVENT_GO_LIBRARY << ZelCMD::START_LIBRARY;
        QTest::newRow("clear finish") << StudyView::EVENT_CLEAR_CARD_FINISH << ZelCMD::STUDY_NEXT_CARD;
        QTest::newRow("unknown name") << QStringLiteral("EVENT_NOBODY_KNOWS") << QString();
        QTest::newRow("sentence now") << StudyView::EVENT_SENTENCE_NOW << QString();
        QTest::newRow("card events without a card") << StudyView::EVENT_DECK_ICON_UP << QString();
    }
    void studyEventsAreRoutedByName() {
        QFETCH(QString, event);
        QFETCH(QString, sent);
        m_run->notes->clear();
        dispatch(event);
        // Compares the whole record, not one count, so an extra heard notification fails the row
        // just as a missing one does.
        QCOMPARE(m_run->notes->names, sent.isEmpty() ? QStringList{} : QStringList{sent});
        // After a reset the routing still works.
        send(StudyView::RESET);
        // Clears whatever RESET itself caused to be sent, so that the second comparison sees the
        // dispatched event alone.
        m_run->notes->clear();
        dispatch(event);
        QCOMPARE(m_run->notes->names, sent.isEmpty() ? QStringList{} : QStringList{sent});
    }

    void theAimAndBugReportGoOutAsCommonRequests() {
        // The request carries the new aim and the one in force before it: with 70 set here and
        // "20" dispatched, attribute1 is "20" and attribute2 is "70".
        ZelCtrl::gi().setTodayAim(70);
        dispatch(StudyView::EVENT_SET_AIM_OK, QStringLiteral("20"));
        const auto* aim = m_run->notes->last(ZelCMD::COMMON_REQUEST).bodyAs<CommonRequestData>();
        QVERIFY(aim);
        QCOMPARE(aim->type, CommonRequestData::AIM);
        QCOMPARE(aim->attribute1, QStringLiteral("20"));
        QCOMPARE(aim->attribute2, QStringLiteral("70"));
        dispatch(StudyView::EVENT_SEND_BUG_REPORT, QStringLiteral("wrong meaning"));
        const auto* bug = m_run->notes->last(ZelCMD::COMMON_REQUEST).bodyAs<CommonRequestData>();
        QVERIFY(bug);
        QCOMPARE(bug->type, CommonRequestData::BUG_REPORT);
        QCOMPARE(bug->attribute1, QStringLiteral("wrong meaning"));
        dispatch(StudyView::EVENT_MLINKER_YES);
        // The long-term start is delayed: nothing is sent during the dispatch, and one
        // notification is there once the clock has moved 10 ms.
        QCOMPARE(m_run->notes->count(ZelCMD::STUDY_LONG), 0);
        m_run->advance(10);
        QCOMPARE(m_run->notes->count(ZelCMD::STUDY_LONG), 1);
    }

    void resetClearsTheStudyTheViewAndTheProxy() {
        ZelCtrl& ctrl = ZelCtrl::gi();
        showCard();
        // These pointers keep the old top bar and card alive through RESET, so their disposal can
        // be checked and the new top bar told apart from the old.
        auto oldTop = view().top();
        auto oldCard = view().card();
        ctrl.isSL = true;
        ctrl.isFlowCollectOk = true;
        m_proxy->pointGrp << QStringLiteral("14");
        send(StudyView::RESET);
        QVERIFY(!ctrl.isSL);
        QVERIFY(!ctrl.isFlowCollectOk);
        QVERIFY(m_proxy->pointGrp.isEmpty());
        QVERIFY(oldCard->isDisposed());
        QVERIFY(oldTop->isDisposed());
        QVERIFY(view().top() && view().top() != oldTop);
        QCOMPARE(view().numChildren(), 3); // fresh empty layers, no card-area background
        QVERIFY(!view().currentSection());
    }

    void aCardIsShownAnsweredSlidOutAndTheNextAskedFor() {
        showCard();
        auto card = view().card();
        QVERIFY(card);
        QCOMPARE(view().currentSection(), std::static_pointer_cast<korvane7::Section>(card));
        QCOMPARE(view().numChildren(), 4); // the card-area background under the layers
        QVERIFY(std::dynamic_pointer_cast<StudyBackGround>(view().getChildAt(0)));
        m_run->frames(60);
        QCOMPARE(card->y(), 0.0);
        auto tmpl = TemplateDouble::last();
        QVERIFY(tmpl->remain());
        // The learner's keys: a number, another key, Enter.
        m_run->ui->key(50);
        m_run->ui->key(96);
        m_run->ui->key(13);
        QCOMPARE(tmpl->keys, (QList<int>{50, 96, 13}));
        tmpl->report(StudyView::EVENT_CHECK_ANSWER);
        QCOMPARE(m_run->notes->count(ZelCMD::STUDY_CHECK_ANSWER), 1);
        // Set before the fade-out is sent, since the slide takes its direction from it. With true,
        // the card stands at x 850 after three frames, and it is disposed and the next card asked
        // for within the following 300 ms.
        ZelCtrl::gi().cardData->isRightMove = true;
        send(StudyView::EVENT_FADE_OUT_CARD);
        m_run->frames(3);
        QCOMPARE(card->x(), 850.0);
        m_run->advance(300);
        QVERIFY(card->isDisposed());
        QVERIFY(tmpl->isDisposed());
        QCOMPARE(m_run->notes->count(ZelCMD::STUDY_NEXT_CARD), 1);
    }

    void aCardNoTemplateCanAskIsSkipped_data() {
        QTest::addColumn<bool>("initFails");
        QTest::newRow("type the table lacks") << false;
        QTest::newRow("template init fails") << true;
    }
    void aCardNoTemplateCanAskIsSkipped() {
        QFETCH(bool, initFails);
        // Two ways to leave a card without a usable template: its init reports failure, or the
        // table entry for OX is replaced by an empty one. Both must end in the same skip.
        if (initFails) TemplateDouble::initFails = true;
        else TemplateTable::replaceForTests(ComponentType::OX, {});
        showCard(DeckType::DECK1);
        QVERIFY(view().card()->isDisposed());
        QVERIFY(!view().currentSection());
        QCOMPARE(m_run->notes->count(ZelCMD::STUDY_NEXT_CARD), 0); // not from inside MAKE_CARD
        // The request for the next card waits on a zero delay, so advancing by 0 is enough to
        // release it. The later 5000 ms show that the skip asks once and does not repeat.
        m_run->advance(0);
        QCOMPARE(m_run->notes->count(ZelCMD::STUDY_NEXT_CARD), 1);
        m_run->advance(5000);
        QCOMPARE(m_run->notes->count(ZelCMD::STUDY_NEXT_CARD), 1);
    }

    void thePointListIsShownAndKeptOnceInItsOrder() {
        // Codes "14" and "2" get the values 3 and 2, while "99" is left out on purpose. All three
        // are still sent on to be kept, but the pop-up for "99" stays invisible.
        ZelCtrl::gi().pointData.setData(QStringLiteral("14"), QStringLiteral("3"));
        ZelCtrl::gi().pointData.setData(QStringLiteral("2"), QStringLiteral("2"));
        // Shared, so the view empties the very list the sender holds. That is what makes the
        // second dispatch below harmless: it finds no entries and the count stays at 3.
        auto list = std::make_shared<QStringList>(QStringList{QStringLiteral("14"), QStringLiteral("2"), QStringLiteral("99")});
        dispatch(StudyView::EVENT_SEND_POINT_LIST, list);
        QVERIFY(list->isEmpty());
        QCOMPARE(m_run->notes->count(ZelCMD::STUDY_KEEP_POINT), 3);
        QStringList kept;
        for (const auto& n : m_run->notes->notes)
            if (n.getName() == ZelCMD::STUDY_KEEP_POINT) kept << n.bodyOr<QString>(QString());
        QCOMPARE(kept, (QStringList{QStringLiteral("14"), QStringLiteral("2"), QStringLiteral("99")}));
        QList<std::shared_ptr<PointIcon>> icons;
        // The pop-ups are direct children of the view and are found in child order, which follows
        // the list: icons[0] belongs to "14" and icons[2] to "99". Holding them here lets the test
        // see that they have lost their parent after LIFE_MS.
        for (int i = 0; i < view().numChildren(); ++i)
            if (auto icon = std::dynamic_pointer_cast<PointIcon>(view().getChildAt(i))) icons << icon;
        QCOMPARE(icons.size(), 3);
        QCOMPARE(icons[0]->value(), 3);
        QCOMPARE(icons[0]->x(), 219.0);
        QVERIFY(!icons[2]->visible()); // a code the table lacks pops up invisibly
        dispatch(StudyView::EVENT_SEND_POINT_LIST, list); // the emptied list sends nothing again
        QCOMPARE(m_run->notes->count(ZelCMD::STUDY_KEEP_POINT), 3);
        m_run->advance(PointIcon::LIFE_MS);
        for (const auto& icon : icons) QVERIFY(!icon->parent());
    }

    void theReviewBackgroundChangesAtAWavesFirstCard_data() {
        QTest::addColumn<bool>("longTerm");
        QTest::newRow("short-term") << false;
        QTest::newRow("long-term") << true;
    }
    void theReviewBackgroundChangesAtAWavesFirstCard() {
        QFETCH(bool, longTerm);
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.waveType = ZelCtrl::WAVE_REVIEW;
        showCard();
        // The second card of the same wave type must not send CHANGE_BG again, so the count is
        // still 1. The next pair, in a study wave, raises it to 2, with the colour chosen by isSL.
        showCard();
        QCOMPARE(m_run->notes->count(BaseView::CHANGE_BG), 1);
        QCOMPARE(m_run->notes->last(BaseView::CHANGE_BG).bodyOr<uint>(0), BaseView::BG_REVIEW);
        ctrl.waveType = ZelCtrl::WAVE_STUDY;
        ctrl.isSL = longTerm;
        showCard();
        showCard();
        QCOMPARE(m_run->notes->count(BaseView::CHANGE_BG), 2);
        QCOMPARE(m_run->notes->last(BaseView::CHANGE_BG).bodyOr<uint>(0), longTerm ? BaseView::BG_LONG_STUDY : BaseView::BG_DEFAULT);
        send(StudyView::RESET);
        ctrl.waveType = ZelCtrl::WAVE_REVIEW;
        showCard();
        QCOMPARE(m_run->notes->count(BaseView::CHANGE_BG), 3);
    }

    void theCardEventsReachTheCardOnShow() {
        // With a card on show, these events change the card itself. The checks follow directly on
        // each dispatch, so the changes must happen without any frame or delay.
        showCard(DeckType::DECK2);
        auto card = view().card();
        dispatch(StudyView::EVENT_CHANGE_BG, StudyView::BG_STUDY_PIN);
        QCOMPARE(card->bg()->frame(), 3);
        dispatch(StudyView::EVENT_CARD_BG_OFF);
        QVERIFY(!card->bg()->visible());
        dispatch(StudyView::EVENT_CARD_BG_ON);
        QVERIFY(card->bg()->visible());
        dispatch(StudyView::EVENT_DECK_ICON_UP);
        QCOMPARE(card->deckIcon()->frame(), 4);
        dispatch(StudyView::EVENT_DECK_ICON_INIT);
        QCOMPARE(card->deckIcon()->frame(), 2);
        dispatch(StudyView::EVENT_CLICK_ENTER);
        QCOMPARE(TemplateDouble::last()->checks, 1);
    }

    void oneStepScreenAtATime() {
        auto ready = std::make_shared<StepDouble>();
        // The maker returns the same object on each call, so the counts read from ready are those
        // of the screen actually shown.
        StudyMobile::setStepMaker(StudyMobile::Step::WaveReady, [ready] { return ready; });
        send(StudyView::MAKE_WAVE_READY);
        QCOMPARE(view().currentSection(), std::static_pointer_cast<korvane7::Section>(ready));
        m_run->ui->key(13);
        QCOMPARE(ready->enters, 1);
        showCard();
        QCOMPARE(ready->disposals, 1);
        QVERIFY(!ready->parent());
        m_run->ui->key(13); // the replaced screen takes no key
        QCOMPARE(ready->enters, 1);
        send(StudyView::DISPOSE);
        QVERIFY(!view().parent());
        QCOMPARE(view().numChildren(), 0);
        QVERIFY(ready->disposals >= 2); // disposed again with the view: harmless
    }

    void backLeavesAtOnceAndFailedUploadsChangeNothing() {
        showCard();
        auto card = view().card();
        send(StudyView::FAIL_SEND_DATA);
        QCOMPARE(view().currentSection(), std::static_pointer_cast<korvane7::Section>(card));
        // Key 27 is Escape. No clock is advanced before the check, unlike the top bar's menu
        // button, which leaves after 10 ms.
        m_run->ui->key(27);
        QCOMPARE(m_run->notes->count(ZelCMD::START_FRONT), 1);
    }

    void theTopBarOpensSettingsOrLeavesAfterTenMs() {
        zeltest::UiDriver& ui = *m_run->ui;
        ZEL_UI(ui, tap(QStringLiteral("study.top.settingBtn")));
        QCOMPARE(m_run->notes->count(BaseView::MAKE_SETTING), 1);
        QCOMPARE(m_run->notes->count(ZelCMD::START_FRONT), 0);
        // Two taps must lead to one departure. Nothing has been sent at 9 ms, and at 9 + 1 = 10 ms
        // exactly one START_FRONT is there.
        ZEL_UI(ui, tap(QStringLiteral("study.top.mainMenuBtn")));
        ZEL_UI(ui, tap(QStringLiteral("study.top.mainMenuBtn")));
        ui.advance(9);
        QCOMPARE(m_run->notes->count(ZelCMD::START_FRONT), 0);
        ui.advance(1);
        QCOMPARE(m_run->notes->count(ZelCMD::START_FRONT), 1);
        ZEL_UI(ui, tap(QStringLiteral("study.top.settingBtn"))); // still armed
        QCOMPARE(m_run->notes->count(BaseView::MAKE_SETTING), 2);
    }

    void leavingMidMotionLeavesNothingBehind() {
        showCard();
        ZelCtrl::gi().cardData->isRightMove = false;
        send(StudyView::EVENT_FADE_OUT_CARD);
        // One frame puts the card in mid-slide. DISPOSE must then cancel the rest: the 1000 ms
        // below are well past the 300 ms a finished slide needs, yet no next card may be asked
        // for.
        m_run->frames(1);
        auto card = view().card();
        send(StudyView::DISPOSE);
        m_run->frames(10);
        m_run->advance(1000);
        QVERIFY(card->isDisposed());
        QCOMPARE(m_run->notes->count(ZelCMD::STUDY_NEXT_CARD), 0);
        send(StudyView::EVENT_FADE_OUT_CARD); // a late engine notification
        m_run->ui->key(49);
        m_run->frames(10);
        QCOMPARE(m_run->notes->count(ZelCMD::STUDY_NEXT_CARD), 0);
    }
};

// Supplies main() and runs the private slots as tests. The .moc include below it is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_StudyView)
#include "tst_StudyView.moc"
