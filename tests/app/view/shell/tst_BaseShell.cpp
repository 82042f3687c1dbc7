/*
 * Drives the shell through a BaseMediator on a headless stage and checks both what it shows and
 * what it sends on. A test sends notifications through ZelFacade or taps and moves the pointer,
 * advances the run's clock by hand, and then compares the display tree and the log. The log is a
 * single Recorder shared by a listener mediator, which notes the names in kSentOn, and by the fake
 * views and hooks, so the order between notifications, views made and views disposed is checked as
 * well. Stage, clock, facade and mediator are built in init() and torn down in cleanup(); the
 * desktop tests build a second stage and mediator beside them.
 */
#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/LibraryView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ShopCMD.h"
#include "app/consts/StudyView.h"
#include "app/consts/UserView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/ShellViewTable.h"
#include "app/control/StageInputKeyControl.h"
#include "app/model/vo/MessageData.h"
#include "app/model/vo/StudyRequestData.h"
#include "app/view/shell/BaseMediator.h"
#include "app/view/shell/CommonBackGround.h"
#include "app/view/shell/CommonLoading.h"
#include "app/view/shell/IoErrorPanel.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/shell/LeftMenu.h"
#include "app/view/shell/ProgressBar.h"
#include "app/view/shell/Base.h"
#include "app/view/shell/MenuDim.h"
#include "app/view/common/PhoneStandIn.h"
#include "support/UiDriver.h"
#include "korvane7/consts/ApplicationBaseType.h"
#include "korvane7/viewComponent/Section.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "runtime/services/RecordingBrowser.h"
#include "support/RunScope.h"
#include "support/Recorder.h"
#include "support/NoteRecorder.h"

#include <QDir>
#include <QtTest>

using namespace zel;

namespace {

// Points at the test object's rec and owns nothing. It is global so that FakeView and the hook
// lambdas can log without capturing the test object. init() sets it before a fake view can be
// made, and it stays set through cleanup(), so a view disposed that late still has a log to write
// to.
zeltest::Recorder* g_rec = nullptr;

// What the shell sends on, as "name[:body]".
const QStringList kSentOn = {ZelCMD::START_USER,    ZelCMD::START_FRONT,     ZelCMD::START_STUDY,
                             BaseView::CHANGE_BG,   BaseView::POPUP_CLOSE,   BaseView::POPUP_OPEN,
                             UserView::EVENT_GO_JOIN, StudyView::TIMER_START, StudyView::TIMER_STOP,
                             LibraryView::DIRECT_NEW_TYPE, BaseView::SET_DELTA};

// A view made by a hook, telling when it goes.
class FakeView : public korvane7::Section {
public:
    // The parameter hides the member of the same name and has been moved from by the time the body
    // runs, so the name must be read from this->what. The label doubles as the display name, which
    // lets a test find the view with getChildByName().
    explicit FakeView(QString what) : what(std::move(what)) { setName(this->what); }
    // Logs before the base class tears the view down, so the line lands in the shared log at the
    // moment the shell lets go of the view.
    void dispose() override {
        g_rec->add(what + ":disposed");
        Section::dispose();
    }
    QString what;
};

// Logs when the hook runs, not when the view is placed. A request the shell refuses therefore
// leaves no ":made" line, and several tests rely on that to prove a hook was not called.
std::shared_ptr<FakeView> fake(const QString& what) {
    g_rec->add(what + ":made");
    return std::make_shared<FakeView>(what);
}

// The stage point of a popup button.
QPointF centreOf(const rt::DisplayObjectPtr& button) {
    // Bounds asked for against no parent come out in stage coordinates, which is what
    // HeadlessStage::tap() takes. The button must exist and be laid out already, so take the point
    // after the popup has opened.
    return button->getBounds(nullptr).center();
}

} // namespace

// Qt Test calls init() and cleanup() around each test slot, and again for each row of a slot that
// has a matching "_data" slot. One object serves the whole run, so a member keeps its value from
// test to test unless those two reset it.
class TestBaseShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }

    // Builds the world from the bottom up: the run scope with its clock, then the stage, then the
    // mediator. isMobile is set before the mediator is built, so the shell is already on the phone
    // when it is constructed.
    void init() {
        m_run = std::make_unique<zeltest::RunScope>();
        ZelCtrl::gi().isMobile = true;
        m_browser = std::make_shared<rt::RecordingBrowser>();
        rt::Browser::setInstance(m_browser);
        rec.clear();
        g_rec = &rec;

        m_host = std::make_unique<rt::HeadlessStage>();
        m_root = std::make_shared<rt::Sprite>();
        // Stands for the intro: it is on the root before the mediator takes the root over, and
        // INTRO_OFF is expected to remove it.
        m_logo = std::make_shared<rt::Sprite>();
        m_root->addChild(m_logo);
        m_host->addChild(m_root);
        m_mediator = std::make_shared<BaseMediator>(m_root);
        ZelFacade::gi().registerMediator(m_mediator);
        // The listener also hears what a test sends itself when the name is in kSentOn, for
        // example CHANGE_BG. Tests that compare the log have to allow for that; openPopup() does
        // so for POPUP_OPEN.
        ZelFacade::gi().registerMediator(std::make_shared<zeltest::NoteRecorder>("Listener", kSentOn, rec));
    }
    // Tears down in the reverse sense of init(): the facade lets go of its mediators first, while
    // stage and clock still exist, and the run scope goes last. The recording browser is simply
    // replaced by the next init().
    void cleanup() {
        mvc::Facade::reset();
        m_mediator.reset();
        m_root.reset();
        m_logo.reset();
        m_host.reset();
        m_run.reset();
    }

    void introEndShowsTheBackgroundAndDropsTheIntro() {
        Base& base = *m_mediator->base();
        QVERIFY(!base.background()->visible());
        send(BaseView::INTRO_OFF);
        QVERIFY(base.background()->visible());
        // The root held the logo beside the shell, so a count of one together with the Base at
        // index 0 shows that the logo is gone.
        QCOMPARE(m_root->numChildren(), 1);
        QCOMPARE(m_root->getChildAt(0), std::static_pointer_cast<rt::DisplayObject>(m_mediator->base()));
        // Layers from the bottom.
        QCOMPARE(base.getChildIndex(base.background().get()), 0);
        // Index 5 is the top of six layers; oddBodiesAndTheErrorPanel() counts the same six.
        QCOMPARE(base.getChildIndex(base.fileLoadingPanel().get()), 5);
    }

    // Several requests share one overlay, and only the count decides when it goes. Three makes and
    // two removes leave 1 and the overlay stays; the third remove brings 0 and takes it away.
    void loadingIsCounted() {
        Base& base = *m_mediator->base();
        for (int i = 0; i < 3; ++i) send(BaseView::MAKE_LOADING);
        QCOMPARE(base.loadingPanel()->numChildren(), 1);
        send(BaseView::REMOVE_LOADING);
        send(BaseView::REMOVE_LOADING);
        QCOMPARE(base.loadingPanel()->numChildren(), 1);
        send(BaseView::REMOVE_LOADING);
        QCOMPARE(base.loadingPanel()->numChildren(), 0);
        // A remove too many must stop at 0. Were the count to fall to -1, the next MAKE_LOADING
        // would only bring it back to 0 and the count would no longer match the requests still
        // open.
        send(BaseView::REMOVE_LOADING);
        QCOMPARE(base.loadingCnt(), 0);
        send(BaseView::MAKE_LOADING);
        QCOMPARE(base.loadingCnt(), 1);
        QCOMPARE(base.loadingPanel()->numChildren(), 1);
    }

    // Over the intro the overlay does not dim the logo; once the shell shows it dims again.
    void loadingOverTheIntroIsNotDimmed() {
        Base& base = *m_mediator->base();
        send(BaseView::MAKE_LOADING);
        auto loading = std::dynamic_pointer_cast<CommonLoading>(base.loadingPanel()->getChildAt(0));
        QVERIFY(loading);
        QVERIFY(!loading->getChildByName("dimMc")->visible());
        // The overlay fetched before the intro ended is the one checked again, so the shell has to
        // switch the dim of an overlay already on show and not just of later ones.
        send(BaseView::INTRO_OFF);
        QVERIFY(loading->getChildByName("dimMc")->visible());
        // Dropping the overlay and asking again gives a new one, which has to start out dimmed
        // because the intro is over.
        send(BaseView::REMOVE_LOADING);
        send(BaseView::MAKE_LOADING);
        loading = std::dynamic_pointer_cast<CommonLoading>(base.loadingPanel()->getChildAt(0));
        QVERIFY(loading->getChildByName("dimMc")->visible());
    }

    // A second popup replaces the first, whose follow-up never runs.
    void onePopupAtATime() {
        Base& base = *m_mediator->base();
        openPopup(PopupData(PopupData::GO_MAIN, "first"));
        // Keeps the first popup alive after the shell has dropped it, so that its missing parent
        // can be checked.
        auto first = base.popup();
        openPopup(PopupData(PopupData::NONE, "second"));
        QVERIFY(!first->parent());
        QCOMPARE(countPopups(), 1);
        QCOMPARE(base.popup()->tf()->text(), QString("second"));
        m_host->tap(centreOf(base.popup()->okBtn()));
        QVERIFY(!base.popup());
        QCOMPARE(countPopups(), 0);
        // Far beyond the follow-up wait: a GO_MAIN left over from the first popup would have
        // logged START_FRONT by now.
        m_run->clock().advance(100);
        QVERIFY(rec.log().isEmpty());
    }

    // The after-code runs 10 ms after the popup closed, on OK and on cancel alike.
    void followUpAfterTenMilliseconds_data() {
        // The column type must match the values exactly, since Qt Test compares types when a row
        // is filled. That is why the plain code further down is written 5u and not 5.
        QTest::addColumn<uint>("afterCode");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("GO_MAIN ok") << PopupData::GO_MAIN << false << QStringList{ZelCMD::START_FRONT};
        QTest::newRow("GO_MAIN cancel") << PopupData::GO_MAIN << true << QStringList{ZelCMD::START_FRONT};
        QTest::newRow("LOG_OVERLAP") << PopupData::LOG_OVERLAP << false
                                     << QStringList{BaseView::CHANGE_BG + ":1", ZelCMD::START_USER};
        QTest::newRow("GO_JOIN") << PopupData::GO_JOIN << false
                                 << QStringList{BaseView::CHANGE_BG + ":1", ZelCMD::START_USER};
        // A code the shell has no action for is handed on as the body of POPUP_CLOSE, here logged
        // with ":5", so that other listeners can act on it.
        QTest::newRow("no action of its own") << 5u << false << QStringList{BaseView::POPUP_CLOSE + ":5"};
        QTest::newRow("NONE") << PopupData::NONE << true << QStringList{};
    }
    void followUpAfterTenMilliseconds() {
        QFETCH(uint, afterCode);
        QFETCH(bool, cancel);
        QFETCH(QStringList, sent);
        Base& base = *m_mediator->base();
        send(BaseView::MAKE_LOADING);
        // The last argument gives the popup its cancel button, which the rows that cancel need for
        // their tap.
        openPopup(PopupData(afterCode, "message", true));
        m_host->tap(centreOf(cancel ? base.popup()->cancelBtn() : base.popup()->okBtn()));
        // Stops one millisecond short to prove that nothing runs early; the single millisecond
        // after it then has to release the whole follow-up.
        m_run->clock().advance(Base::FOLLOW_UP_MS - 1);
        QVERIFY(rec.log().isEmpty());
        m_run->clock().advance(1);
        QCOMPARE(rec.log(), sent);
        // The overlay made at the start is still counted after most codes. LOG_OVERLAP clears the
        // loading count as part of its follow-up, so there it is 0.
        QCOMPARE(base.loadingCnt(), afterCode == PopupData::LOG_OVERLAP ? 0 : 1);
    }

    // Two waits add up: the follow-up runs after FOLLOW_UP_MS, and the join event comes
    // GO_JOIN_DELAY_MS after that. The long advance crosses the first timer, so the second has to
    // count from the moment the first was due and not from the end of the advance. The event is
    // looked for as the last line because CHANGE_BG and START_USER come before it.
    void joinOpensTheSignUpFormLater() {
        Base& base = *m_mediator->base();
        openPopup(PopupData(PopupData::GO_JOIN, "join?"));
        m_host->tap(centreOf(base.popup()->okBtn()));
        m_run->clock().advance(Base::FOLLOW_UP_MS + Base::GO_JOIN_DELAY_MS - 1);
        QVERIFY(!rec.log().contains(UserView::EVENT_GO_JOIN));
        m_run->clock().advance(1);
        QCOMPARE(rec.log().last(), UserView::EVENT_GO_JOIN);
    }

    // A popup opened within the 10 ms becomes the one whose after-code runs.
    void followUpReadsTheLatestRequest() {
        Base& base = *m_mediator->base();
        openPopup(PopupData(PopupData::NONE, "first"));
        m_host->tap(centreOf(base.popup()->okBtn()));
        m_run->clock().advance(5);
        openPopup(PopupData(PopupData::GO_MAIN, "second"));
        // The timer set by the first popup at 0 ms is due now, at 10 ms. It finds GO_MAIN from the
        // popup opened at 5 ms and runs it, although that popup is still open and nobody has
        // answered it.
        m_run->clock().advance(5);
        QCOMPARE(rec.log(), QStringList{ZelCMD::START_FRONT});
    }

    void studyTypeQuestionCancelStartsLongStudy_data() {
        QTest::addColumn<QString>("tableText");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("atOnce");
        QTest::addColumn<QStringList>("later");
        // Cancelling the real question acts at once and uses the popup up: the later list is
        // empty, so the GO_MAIN it was opened with does not run.
        QTest::newRow("the question") << "short or long?" << "short or long?"
                                      << QStringList{ZelCMD::START_STUDY + ":MASTER_STUDY:0"} << QStringList{};
        QTest::newRow("another text") << "short or long?" << "other" << QStringList{}
                                      << QStringList{ZelCMD::START_FRONT};
        // With no table text an empty popup is no study-type question.
        QTest::newRow("empty texts") << "" << "" << QStringList{} << QStringList{ZelCMD::START_FRONT};
    }
    // The shell knows the question by its text alone, compared with the message table. The log is
    // checked before the clock moves and emptied after, which separates what cancel does directly
    // from what the follow-up does.
    void studyTypeQuestionCancelStartsLongStudy() {
        QFETCH(QString, tableText);
        QFETCH(QString, text);
        QFETCH(QStringList, atOnce);
        QFETCH(QStringList, later);
        PopupMsg::gi().setRow(PopupMsg::CHOICE_STUDY_TYPE, tableText);
        Base& base = *m_mediator->base();
        openPopup(PopupData(PopupData::GO_MAIN, text, true));
        m_host->tap(centreOf(base.popup()->cancelBtn()));
        QCOMPARE(rec.log(), atOnce);
        rec.clear();
        m_run->clock().advance(Base::FOLLOW_UP_MS);
        QCOMPARE(rec.log(), later);
    }

    // Both texts are prompts for a guest, and cancelling them must not lead to the join form. Two
    // cancels give a single DIRECT_NEW_TYPE between them, and GO_JOIN's own follow-up, which would
    // log CHANGE_BG and START_USER, stays away.
    void guestPromptsOnCancel() {
        PopupMsg::gi().setRow(PopupMsg::GUEST_START_STUDY, "guest study");
        PopupMsg::gi().setRow(PopupMsg::PLZ_JOIN_GUEST, "join as guest");
        Base& base = *m_mediator->base();
        openPopup(PopupData(PopupData::GO_JOIN, "guest study", true));
        m_host->tap(centreOf(base.popup()->cancelBtn()));
        openPopup(PopupData(PopupData::GO_JOIN, "join as guest", true));
        m_host->tap(centreOf(base.popup()->cancelBtn()));
        m_run->clock().advance(300);
        QCOMPARE(rec.log(), QStringList{LibraryView::DIRECT_NEW_TYPE});
    }

    void updateOpensTheStorePage_data() {
        QTest::addColumn<uint>("platform");
        QTest::addColumn<QString>("page");
        QTest::newRow("android") << korvane7::ApplicationBaseType::ANDROID << Base::storePage(korvane7::ApplicationBaseType::ANDROID);
        QTest::newRow("ios") << korvane7::ApplicationBaseType::IOS << Base::storePage(korvane7::ApplicationBaseType::IOS);
    }
    void updateOpensTheStorePage() {
        QFETCH(uint, platform);
        QFETCH(QString, page);
        // The expected page comes from the same function the shell is tested against, so a
        // function giving one page for both platforms would pass unnoticed without this check.
        QVERIFY(Base::storePage(korvane7::ApplicationBaseType::ANDROID) != Base::storePage(korvane7::ApplicationBaseType::IOS));
        // Set after init() has built the shell, so the shell has to read the platform when it acts
        // on the popup and not when it is constructed.
        ZelCtrl::gi().applicationBaseType = platform;
        Base& base = *m_mediator->base();
        openPopup(PopupData(PopupData::APPLICATION_UPDATE, "update"));
        m_host->tap(centreOf(base.popup()->okBtn()));
        m_run->clock().advance(Base::FOLLOW_UP_MS);
        QCOMPARE(m_browser->opened(), QList<QUrl>{QUrl(page)});
    }

    // On the desktop the same request opens no page. The follow-up calls the startDesktopUpdate
    // hook with a version and puts up a new popup asking to wait, so base.popup() at the end is no
    // longer the one that was tapped.
    void desktopUpdateWaitsAndHandsOver() {
        PopupMsg::gi().setRow(PopupMsg::PLZ_WAIT_UPDATE, "please wait");
        ZelCtrl::gi().applicationBaseType = korvane7::ApplicationBaseType::DESKTOP;
        QString version;
        ShellViewTable::forTests().startDesktopUpdate = [&](rt::DisplayObjectContainer&, const QString& v) { version = v; };
        Base& base = *m_mediator->base();
        openPopup(PopupData(PopupData::APPLICATION_UPDATE, "update"));
        m_host->tap(centreOf(base.popup()->okBtn()));
        m_run->clock().advance(Base::FOLLOW_UP_MS);
        QCOMPARE(version, QString("2.103"));
        QCOMPARE(base.popup()->tf()->text(), QString("please wait"));
        QVERIFY(m_browser->opened().isEmpty());
    }

    // The activity check: the first tick only records, then pointer still -> TIMER_STOP, moved -> TIMER_START.
    void activityCheck() {
        // The pointer has to leave (0, 0) first, because the check never compares a pointer
        // resting there; pointerAtTheOriginIsNeverCompared() shows that case.
        m_host->move({120, 300});
        send(BaseView::CHECK_STUDYING_ON);
        m_run->clock().advance(BaseMediator::STUDY_CHECK_MS);
        QVERIFY(rec.log().isEmpty());
        m_run->clock().advance(BaseMediator::STUDY_CHECK_MS);
        QCOMPARE(rec.log(), QStringList{StudyView::TIMER_STOP});
        // The last tick saw (120, 300), so the next one finds a different point and reports
        // activity.
        m_host->move({130, 300});
        m_run->clock().advance(BaseMediator::STUDY_CHECK_MS);
        QCOMPARE(rec.log(), QStringList({StudyView::TIMER_STOP, StudyView::TIMER_START}));

        // A key restarts the check: TIMER_START at once, the next tick a full period after the key.
        rec.clear();
        // Puts the key in the middle of a running period. If the key did not restart the timer,
        // the next tick would come 1000 ms too early and the size check below would find a second
        // line.
        m_run->clock().advance(1000);
        send(BaseView::PRESS_ENTER);
        QCOMPARE(rec.log(), QStringList{StudyView::TIMER_START});
        m_run->clock().advance(BaseMediator::STUDY_CHECK_MS - 1);
        QCOMPARE(rec.log().size(), 1);
        m_run->clock().advance(1);
        QCOMPARE(rec.log(), QStringList({StudyView::TIMER_START, StudyView::TIMER_STOP}));

        // A screen switch stops it; the recorded point survives, so a restart compares at once.
        rec.clear();
        send(BaseView::CHECK_STUDYING_OFF);
        m_run->clock().advance(10 * BaseMediator::STUDY_CHECK_MS);
        QVERIFY(rec.log().isEmpty());
        send(BaseView::CHECK_STUDYING_ON);
        // One period is enough here, where the first start needed two: the pointer still rests at
        // (130, 300), the point recorded before the check was switched off.
        m_run->clock().advance(BaseMediator::STUDY_CHECK_MS);
        QCOMPARE(rec.log(), QStringList{StudyView::TIMER_STOP});
    }

    // Three ticks with an unmoved pointer give no TIMER_STOP, though any other resting point would
    // give one from the second tick on.
    void pointerAtTheOriginIsNeverCompared() {
        send(BaseView::CHECK_STUDYING_ON);
        m_run->clock().advance(3 * BaseMediator::STUDY_CHECK_MS);
        QVERIFY(rec.log().isEmpty());
    }

    void keyModesFollowTheNotifications() {
        StageInputKeyControl& keys = StageInputKeyControl::gi();
        QVERIFY(keys.isListening()); // switched on when the shell was built, heard once on the stage
        QCOMPARE(keys.type(), StageInputKeyControl::PREV_ONLY);
        // The body decides the mode: true asks for all keys, and the same notification without a
        // body goes back to PREV_ONLY.
        send(BaseView::PRESS_ADD_EVENT, true);
        QCOMPARE(keys.type(), StageInputKeyControl::ALL_KEY);
        send(BaseView::PRESS_ADD_EVENT);
        QCOMPARE(keys.type(), StageInputKeyControl::PREV_ONLY);
        send(BaseView::PRESS_REMOVE_EVENT);
        QVERIFY(!keys.isListening());
    }

    // The notification carries a background code and the test reads the frame it leads to: long
    // study lands on frame 3, and a study reset returns to frame 1 without needing a code.
    void backgroundFollowsTheCodes() {
        Base& base = *m_mediator->base();
        send(BaseView::CHANGE_BG, BaseView::BG_LONG_STUDY);
        QCOMPARE(base.background()->currentFrame(), 3);
        send(StudyView::RESET);
        QCOMPARE(base.background()->currentFrame(), 1);
    }

    void downloadBar() {
        Base& base = *m_mediator->base();
        send(BaseView::SET_CURRENT_PROGRESS, 0.5); // no bar yet: nothing
        send(BaseView::MAKE_FILE_LOAD);
        // The body is a fraction of the whole, so 0.5 reads as 50%. The same value sent before the
        // bar existed was dropped and not kept for later.
        send(BaseView::SET_CURRENT_PROGRESS, 0.5);
        QCOMPARE(base.progressBar()->perTf()->text(), QString("50%"));
        QCOMPARE(base.fileLoadingPanel()->numChildren(), 1);
        send(BaseView::REMOVE_FILE_LOAD);
        QCOMPARE(base.fileLoadingPanel()->numChildren(), 0);
    }

    void screensGoIntoTheScreenLayer() {
        Base& base = *m_mediator->base();
        auto screen = std::make_shared<FakeView>("screen");
        // std::any is read back only by the exact type it was filled with. A pointer to FakeView
        // would not match a reader asking for a Section pointer, so it is converted before it is
        // wrapped.
        send(BaseView::ADD_SECTION, std::shared_ptr<korvane7::Section>(screen));
        QCOMPARE(base.sectionPanel()->numChildren(), 1);
        QCOMPARE(screen->parent(), base.sectionPanel().get());
    }

    // Views made by other parts: each request reaches its hook, and the shell places and drops them.
    void hooksAreReached() {
        Base& base = *m_mediator->base();
        ShellViews& hooks = ShellViewTable::forTests();
        hooks.newSettingPanel = [] { return fake("setting"); };
        hooks.settingBugSendOk = [](korvane7::Section&) { g_rec->add("setting:bugSendOk"); };
        hooks.newChoiceStudyType = [] { return fake("choice"); };
        hooks.newCoinGetPopup = [](const QString& t) { return fake("coin " + t); };
        hooks.newCoinGetPopupB = [](const QString& t) { return fake("coinB " + t); };
        hooks.newMessageBox = [](const QList<MessageData>& notes) { return fake("notes " + QString::number(notes.size())); };

        send(BaseView::MAKE_SETTING);
        send(BaseView::MAKE_SETTING); // one panel at a time
        QCOMPARE(base.menuPanel()->numChildren(), 2); // the top menu and the panel
        send(BaseView::BUG_SEND_OK);
        // The panel asks to be closed by an event, and the shell disposes it and forgets it. The
        // BUG_SEND_OK that follows therefore reaches no hook and the log holds a single
        // "setting:bugSendOk".
        base.setting()->dispatchEvent(rt::Event::CLOSE, true);
        QVERIFY(!base.setting());
        send(BaseView::BUG_SEND_OK); // no panel: nothing

        send(BaseView::MAKE_CHOICE_STUDY_TYPE_POPUP);
        auto choice = base.getChildByName("choice");
        QVERIFY(choice);
        // This view signals its end with an event name of its own, unlike the setting panel, which
        // sends CLOSE.
        choice->dispatchEvent("EVENT_DISPOSE", true);

        send(BaseView::MAKE_COIN_GET_POPUP, QString("3"));
        send(BaseView::MAKE_COIN_GET_POPUP_B, QString("3_80"));
        send(BaseView::MAKE_MSG_BOX, QList<MessageData>{MessageData(), MessageData()});
        // A second box replaces the first even when its list is empty. The log shows the old box
        // disposed before the new one is made, so the two never exist side by side.
        send(BaseView::MAKE_MSG_BOX, QList<MessageData>{});
        QCOMPARE(base.msgBox()->parent(), base.sectionPanel().get());

        QCOMPARE(rec.log(), QStringList({"setting:made", "setting:bugSendOk", "setting:disposed", "choice:made",
                                         "choice:disposed", "coin 3:made", "coinB 3_80:made", "notes 2:made",
                                         "notes 2:disposed", "notes 0:made"}));
    }

    // The three numbers differ, so a hook called with its arguments in the wrong order would give
    // another name than "level 4/12/2" and the lookup by name would fail.
    void levelUpHidesTheScreenUntilItCompletes() {
        Base& base = *m_mediator->base();
        ZelCtrl::gi().levelStoneCnt = 4;
        ZelCtrl::gi().levelNo = 12;
        ZelCtrl::gi().levelStoneStep = 2;
        ShellViewTable::forTests().newLevelUp = [](uint stones, uint level, uint step) {
            return fake(QString("level %1/%2/%3").arg(stones).arg(level).arg(step));
        };
        send(BaseView::MAKE_LEVEL_UP);
        QVERIFY(!base.sectionPanel()->visible());
        QVERIFY(ZelCtrl::gi().isLevelUpPopup);
        auto popup = base.getChildByName("level 4/12/2");
        QVERIFY(popup);
        // The popup reports its own end; only then does the screen layer show again, and the shell
        // disposes the popup.
        popup->dispatchEvent(rt::Event::COMPLETE);
        QVERIFY(base.sectionPanel()->visible());
        QCOMPARE(rec.log(), QStringList({"level 4/12/2:made", "level 4/12/2:disposed"}));
    }

    // The phone's shop covers the stage: the layers beneath it are not painted while it is in its
    // layer, whichever way it goes (its own close, a new shop); they stay shown to the pointer.
    void theShopCoversTheLayersBeneathUntilItLeaves() {
        Base& base = *m_mediator->base();
        send(BaseView::INTRO_OFF);
        ShellViewTable::forTests().newShop = [](const QString& page) { return fake("shop " + page); };
        const rt::SpritePtr& market = base.marketPanel();
        QVERIFY(!market->coversStage());
        send(BaseView::MAKE_SHOP, QString("ItemShop"));
        QVERIFY(market->coversStage());
        QVERIFY(base.sectionPanel()->visible() && base.background()->visible());
        send(BaseView::MAKE_SHOP, QString("MyRoom")); // the old one goes, the new one covers
        QVERIFY(market->coversStage());
        // Takes the shop out without telling the shell, so the cover has to follow from the shop
        // leaving its layer and not from a call on Base.
        base.shop()->removeFromParent(); // as its close button does
        QVERIFY(!market->coversStage());
        // The layer is not empty now, yet nothing is covered: what counts is the shop itself, not
        // whether the layer has children.
        market->addChild(fake("not the shop"));
        QVERIFY(!market->coversStage());
    }

    void shopOpensThroughItsLocks_data() {
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("open") << false << 0
                              << QStringList({"shop MyRoom:made", "shop MyRoom:items", "shop MyRoom:popup SHOP_BUY",
                                              "shop MyRoom:coins", "shop MyRoom:refresh"});
        QTest::newRow("barred from writing") << true << 0 << QStringList{BaseView::POPUP_OPEN + ":blocked"};
        // The table text is a pattern: LIMIT becomes the limit 30 and CT becomes 0, so "lock
        // LIMIT/CT" turns into "lock 30/0".
        QTest::newRow("daily lock") << false << 30 << QStringList{BaseView::POPUP_OPEN + ":lock 30/0"};
    }
    // The same five notifications are sent in each row. With a lock in place MAKE_SHOP only leads
    // to a popup request, and the four shop commands after it find no shop and leave no line in
    // the log.
    void shopOpensThroughItsLocks() {
        QFETCH(bool, blocked);
        QFETCH(int, limit);
        QFETCH(QStringList, sent);
        PopupMsg::gi().setRow(PopupMsg::STOP_BLOCK_WRITE, "blocked");
        PopupMsg::gi().setRow(PopupMsg::LIMIT_MENU, "lock LIMIT/CT");
        ZelCtrl::gi().isBlockWrite = blocked;
        ZelCtrl::gi().limitShop = limit;
        ShellViews& hooks = ShellViewTable::forTests();
        hooks.newShop = [](const QString& page) { return fake("shop " + page); };
        hooks.shopShowItem = [](korvane7::Section& s, const std::any&) { g_rec->add(s.name() + ":items"); };
        hooks.shopPopup = [](korvane7::Section& s, const QString& t) { g_rec->add(s.name() + ":popup " + t); };
        hooks.shopShowCoinInfo = [](korvane7::Section& s, const std::any&) { g_rec->add(s.name() + ":coins"); };
        hooks.shopRefresh = [](korvane7::Section& s) { g_rec->add(s.name() + ":refresh"); };

        send(BaseView::MAKE_SHOP, QString("MyRoom"));
        send(ShopCMD::SHOW_ITEM_LIST);
        send(ShopCMD::MSG, QString("SHOP_BUY"));
        send(ShopCMD::SHOW_COIN_INFO);
        send(ShopCMD::BUY_OK, QString("SHOP_BUY"));
        QCOMPARE(rec.log(), sent);
        Base& base = *m_mediator->base();
        // A refused shop must leave its layer empty; the log alone would not show a shop placed
        // without its hook.
        QCOMPARE(base.marketPanel()->numChildren(), blocked || limit ? 0 : 1);
    }

    void memberCardFromTheService() {
        auto transport = std::make_shared<rt::InProcessHttpTransport>();
        transport->setFallback([](const rt::HttpRequest&) {
            return rt::HttpResponse::reply(200, R"({"Table":[{"MemIdx":"1","NickNm":"kim"}]})");
        });
        rt::HttpClient::setInstance(transport);
        QString shown;
        ShellViewTable::forTests().newMemInfo = [&shown](const korvane7::JsonReader& row) {
            shown = row["NickNm"].asText() + "/" + row["MemIdx"].asText();
            return fake("card");
        };
        send(BaseView::SHOW_MEM_INFO, QString("42"));
        m_run->clock().advance(10);
        // The reply names member 1, but the card is given 42: the shell puts the number it was
        // asked for into the row before it calls the hook. The nickname comes from the reply
        // unchanged.
        QCOMPARE(shown, QString("kim/42"));
        QVERIFY(m_mediator->base()->getChildByName("card"));
        QVERIFY(transport->sent().first().variables.contains(std::pair<QString, QString>("MemIdx", "42")));
    }

    // The service answers properly but with an empty table. The hook would log "card:made" if it
    // were called, so an empty log proves that no card was built.
    void memberCardWithoutARowShowsNothing() {
        auto transport = std::make_shared<rt::InProcessHttpTransport>();
        transport->setFallback([](const rt::HttpRequest&) { return rt::HttpResponse::reply(200, R"({"Table":[]})"); });
        rt::HttpClient::setInstance(transport);
        ShellViewTable::forTests().newMemInfo = [](const korvane7::JsonReader&) { return fake("card"); };
        send(BaseView::SHOW_MEM_INFO, QString("42"));
        m_run->clock().advance(10);
        QVERIFY(rec.log().isEmpty());
    }

    // Bodies of another type than the shell expects change nothing and break nothing.
    void oddBodiesAndTheErrorPanel() {
        Base& base = *m_mediator->base();
        send(BaseView::ADD_SECTION, QString("not a view"));
        QCOMPARE(base.sectionPanel()->numChildren(), 0);
        send(BaseView::CHANGE_BG, BaseView::BG_REVIEW);
        // Text is not converted to a code, even when it holds a number: the background is on frame
        // 1 afterwards.
        send(BaseView::CHANGE_BG, QString("3"));
        QCOMPARE(base.background()->currentFrame(), 1);
        send(BaseView::POPUP_OPEN, QString("no request"));
        QVERIFY(!base.popup());
        send(BaseView::SET_CURRENT_PROGRESS, 0.5);
        send(BaseView::MAKE_MSG_BOX); // no list: an empty box

        send(BaseView::IO_ERROR);
        QVERIFY(m_mediator->ioErrPanel());
        // The last child is painted on top, so the error panel lies above all the shell's layers.
        QCOMPARE(base.getChildAt(base.numChildren() - 1), std::static_pointer_cast<rt::DisplayObject>(m_mediator->ioErrPanel()));
        send(BaseView::IO_ERROR_CLEAR);
        QVERIFY(!m_mediator->ioErrPanel());
        // Back to the six layers alone: neither the error panel nor an odd body has left a child
        // behind.
        QCOMPARE(base.numChildren(), 6);
    }

    void leftMenuPlaceholderOnThePhone() {
        Base& base = *m_mediator->base();
        send(BaseView::MAKE_LEFT_MENU, ContentsType::LIBRARY);
        auto menu = base.leftMenu();
        QVERIFY(menu);
        QCOMPARE(menu->parent(), base.menuPanel().get());
        // A menu already there is kept and only given the new code, which is why the same object
        // is expected back.
        send(BaseView::MAKE_LEFT_MENU, ContentsType::COMMUNITY);
        QCOMPARE(base.leftMenu(), menu);
        QCOMPARE(menu->code(), ContentsType::COMMUNITY);
        send(BaseView::REMOVE_LEFT_MENU);
        QVERIFY(!base.leftMenu());
        QVERIFY(!menu->parent()); // a removed menu leaves the panel: menus made later do not pile up
    }

    // The desktop form passes mouse-wheel turns on as SET_DELTA, and builds its own menus.
    void desktopWheelAndMenus() {
        // The form has to be switched before the second mediator is built, since the shell from
        // init() was already made for the phone.
        ZelCtrl::gi().setForm(zel::AppForm::desktop());
        ShellViewTable::forTests().newLeftMenu = [](uint code) {
            g_rec->add("left " + QString::number(code));
            return std::make_shared<LeftMenu>(code);
        };
        ShellViewTable::forTests().newGnbMenu = [] { return fake("gnb"); };
        rt::HeadlessStage host;
        auto root = std::make_shared<rt::Sprite>();
        auto desktop = std::make_shared<BaseMediator>(root);
        host.addChild(root);
        host.wheel({300, 300}, 2);
        QCOMPARE(rec.log(), QStringList{BaseView::SET_DELTA + ":" + QString::number(2 * rt::MouseEvent::WHEEL_NOTCH)});
        rec.clear();
        // The desktop mediator is not registered with the facade, so a notification would reach
        // the phone shell from init() instead. Its Base is therefore called directly.
        desktop->base()->makeLeftMenu(ContentsType::RANK);
        desktop->base()->makeGnbMenu();
        // A second call while the bar exists must not build another; the log below holds a single
        // "gnb:made".
        desktop->base()->makeGnbMenu();
        desktop->base()->removeGnbMenu();
        QCOMPARE(rec.log(), QStringList({"left 9", "gnb:made", "gnb:disposed"}));
    }

    // On the desktop a popup a screen shows dims the whole stage: its dim lies under the menus, so
    // the shell dims the navigation bar and the left menu too, which take no clicks until it goes or
    // hides. A phone screen standing in stands beside the left menu, below the bar, centred in that room.
    void desktopScreenPopupsDimTheMenusAndStandInsStandBesideThem() {
        ZelCtrl::gi().setForm(zel::AppForm::desktop());
        // The size is used again further down: 1280 is the right edge and 960 the bottom edge the
        // standing-in screen is measured against.
        rt::HeadlessStage host(1280, 960);
        zeltest::UiDriver ui(host, m_run->clock());
        auto root = std::make_shared<rt::Sprite>();
        auto desktop = std::make_shared<BaseMediator>(root);
        host.addChild(root);
        Base& base = *desktop->base();
        base.makeGnbMenu();
        base.makeLeftMenu(ContentsType::LIBRARY);
        auto screen = std::make_shared<korvane7::Section>();
        screen->setName(QStringLiteral("screen"));
        base.addSection(screen);
        ZEL_UI(ui, canTap(QStringLiteral("leftMenu.rankBtn")));

        auto popup = std::make_shared<CommonPopup>(QStringLiteral("지울까요?"), true);
        // The popup joins the screen directly and the shell is not told, so the shell has to
        // notice it by itself.
        screen->addChild(popup);
        m_run->clock().advance(1);
        QVERIFY(base.menuDim()->isOn());
        QVERIFY(!ui.canTap(QStringLiteral("leftMenu.rankBtn")));
        QVERIFY(!ui.canTap(QStringLiteral("gnbMenu.frontBtn")));
        ZEL_UI(ui, canTap(QStringLiteral("screen.CommonPopup.okBtn")));
        const auto cover = base.menuPanel()->getChildByName(QStringLiteral("menuDim"));
        QVERIFY(cover);
        // The cover must reach over the whole left menu and start at the top edge of the stage, or
        // part of the menus would stay bright.
        QVERIFY(cover->getBounds(nullptr).contains(base.leftMenu()->getBounds(nullptr)));
        QCOMPARE(cover->getBounds(nullptr).top(), 0.0);
        // Hidden, the popup takes the menus' dim with it; shown again, it brings it back.
        popup->setVisible(false);
        m_run->clock().advance(20);
        QVERIFY(!base.menuDim()->isOn());
        ZEL_UI(ui, canTap(QStringLiteral("leftMenu.rankBtn")));
        popup->setVisible(true);
        m_run->clock().advance(20);
        QVERIFY(base.menuDim()->isOn());
        QVERIFY(!ui.canTap(QStringLiteral("leftMenu.rankBtn")));
        popup->dispose();
        m_run->clock().advance(1);
        QVERIFY(!base.menuDim()->isOn());
        ZEL_UI(ui, canTap(QStringLiteral("leftMenu.rankBtn")));
        // A popup that joins hidden dims the menus once it shows.
        auto later = std::make_shared<CommonPopup>(QStringLiteral("지울까요?"), true);
        // Hidden before it is added, so at the moment of joining there is nothing to dim for and
        // the shell has to keep watching it until it shows.
        later->setVisible(false);
        screen->addChild(later);
        m_run->clock().advance(20);
        QVERIFY(!base.menuDim()->isOn());
        later->setVisible(true);
        m_run->clock().advance(20);
        QVERIFY(base.menuDim()->isOn());
        later->dispose();
        m_run->clock().advance(20);
        QVERIFY(!base.menuDim()->isOn());

        auto phone = std::make_shared<rt::Sprite>();
        phone->graphics().beginFill(0xFFFFFF);
        // The drawing gives the otherwise empty sprite the size of a phone stage, so there are
        // bounds to fit and measure.
        phone->graphics().drawRect(0, 0, AppForm::phone().stageWidth, AppForm::phone().stageHeight);
        phone->graphics().endFill();
        base.addSection(phone);
        PhoneStandIn::fitAndClip(*phone, AppForm::desktop());
        const QRectF menu = base.leftMenu()->getBounds(nullptr);
        const QRectF shown = phone->getBounds(nullptr);
        QVERIFY(shown.left() >= menu.right());
        // Centred means equal gaps: from the menu to the screen on the left and from the screen to
        // the stage edge at 1280 on the right, with less than one pixel of difference for
        // rounding.
        QVERIFY(qAbs((shown.left() - menu.right()) - (1280 - shown.right())) < 1);
        QCOMPARE(shown.top(), PhoneStandIn::SCREEN_TOP);
        QCOMPARE(shown.bottom(), 960.0);
        // SCREEN_LEFT is a constant that knows nothing of the menu. This check ties the two
        // together, so a menu of another width shows up here.
        QVERIFY(std::abs(PhoneStandIn::SCREEN_LEFT - menu.right()) <= 1);
    }

    // Disposes the shell at its busiest: an overlay is up and a GO_MAIN follow-up is waiting. The
    // Base is still read afterwards, so it must outlive its own disposal, merely emptied and off
    // the stage.
    void disposeClearsTheShell() {
        Base& base = *m_mediator->base();
        send(BaseView::MAKE_LOADING);
        openPopup(PopupData(PopupData::GO_MAIN, "bye"));
        m_host->tap(centreOf(base.popup()->okBtn()));
        send(BaseView::DISPOSE);
        QCOMPARE(base.numChildren(), 0);
        QVERIFY(!base.parent());
        QVERIFY(!base.popupData());
        m_run->clock().advance(100);
        QVERIFY(rec.log().isEmpty()); // the pending follow-up went with it
    }

    // Timers of the shell stopped after the run's clock was replaced leave the new clock's timers
    // (numbered from 1 like every clock's) alone.
    void stoppingTimersSparesAnotherClock() {
        Base& base = *m_mediator->base();
        send(BaseView::CHECK_STUDYING_ON);
        openPopup(PopupData(PopupData::GO_MAIN, "bye"));
        m_host->tap(centreOf(base.popup()->okBtn()));
        {
            zeltest::ManualClockScope other;
            int fired = 0;
            // Fifty timers take the low numbers that the shell's own timers were given on the
            // first clock. A shell that cancelled by number on whichever clock is current would
            // silence some of them, and fewer than 50 would fire.
            for (int i = 0; i < 50; ++i) other->setTimeout(1, [&fired] { ++fired; });
            send(BaseView::CHECK_STUDYING_OFF);
            send(BaseView::DISPOSE);
            other->advance(1);
            QCOMPARE(fired, 50);
        }
        // The inner scope has ended and the run's clock moves again, far enough for the follow-up
        // to have logged START_FRONT had it survived.
        m_run->clock().advance(10 * BaseMediator::STUDY_CHECK_MS);
        QVERIFY(rec.log().isEmpty()); // and the shell's own timers did stop
    }

    // A person's look at the shell: a popup over the loading overlay over the background.
    void screenshotOfAPopupOverTheLoadingOverlay() {
        send(BaseView::INTRO_OFF);
        send(BaseView::MAKE_LOADING);
        m_run->clock().stepFrames(3);
        const QDir out(QStringLiteral(QT_TESTCASE_BUILDDIR));
        QVERIFY(m_host->savePng(out.filePath("shell-loading.png"), 0.5));
        openPopup(PopupData(PopupData::NONE, "네트워크가 느립니다.^잠시 후 다시 시도해 주세요.", true));
        const QString path = QDir(QStringLiteral(QT_TESTCASE_BUILDDIR)).filePath("shell-popup-over-loading.png");
        QVERIFY(m_host->savePng(path, 0.5));
        const QImage shot(path);
        // Saved at half scale, so the picture stands for a stage of 750 by 1334. The pixels read
        // below are likewise half the stage coordinates: (187, 250) is about (374, 500) on the
        // stage.
        QCOMPARE(shot.size(), QSize(375, 667));
        // The popup box is white above the dimmed layers; the stage outside it is dimmed.
        QCOMPARE(shot.pixelColor(187, 250).lightness() > 240, true);
        QCOMPARE(shot.pixelColor(20, 20).lightness() < 200, true);
    }

private:
    // The body travels as exactly the type passed in, so callers wrap text in QString and convert
    // pointers first. Without a body the notification carries an empty std::any.
    void send(const QString& name, std::any body = {}) { ZelFacade::gi().sendNotification(name, std::move(body)); }
    // Opens a popup as any part of the app would; the listener's copy of the request is dropped.
    void openPopup(const PopupData& data) {
        // Remembers how many lines there were, sends, and then rebuilds the log from those lines
        // alone. Whatever was logged while the popup opened is dropped with the request, so a test
        // that cares about such lines has to call send() itself.
        const int before = rec.log().size();
        send(BaseView::POPUP_OPEN, data);
        QStringList kept = rec.log().mid(0, before);
        rec.clear();
        for (const QString& line : kept) rec.add(line);
    }
    // Counts popups that are direct children of the Base. base.popup() knows only the current one,
    // so a replaced popup left on the stage would be seen here alone; popups placed inside a
    // screen are not counted.
    int countPopups() const {
        int n = 0;
        for (const auto& child : m_mediator->base()->children())
            if (std::dynamic_pointer_cast<CommonPopup>(child)) ++n;
        return n;
    }

    // Lives as long as the test object, longer than the listener and the views that write to it;
    // init() empties it before each test.
    zeltest::Recorder rec;
    std::unique_ptr<zeltest::RunScope> m_run;
    std::unique_ptr<rt::HeadlessStage> m_host;
    std::shared_ptr<rt::Sprite> m_root;
    std::shared_ptr<rt::Sprite> m_logo;
    std::shared_ptr<BaseMediator> m_mediator;
    std::shared_ptr<rt::RecordingBrowser> m_browser;
};

// A class with Q_OBJECT defined in a .cpp file needs its generated moc code included in the same
// file, after the class.
QTEST_MAIN(TestBaseShell)
#include "tst_BaseShell.moc"
