/*
 * Drives the desktop form's two menus, the left menu and the top bar, through the real
 * BaseMediator and a headless stage. A test sends a BaseView notification, the shell builds,
 * re-marks or removes a menu, and the UiDriver then finds and taps buttons by path. What a tap
 * causes is read from two places: the NoteRecorder, which lists the start notifications heard, and
 * the run's browser, which lists the pages opened. The form has to be set to desktop before the
 * shell is built, and init does this for each test.
 */
#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/UrlList.h"
#include "app/consts/ZelCMD.h"
#include "app/control/StartUserCommand.h"
#include "app/view/shell/BaseMediator.h"
#include "app/view/common/GnbMenu.h"
#include "app/view/common/LeftMenuDesktop.h"
#include "app/view/shell/Base.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "runtime/services/RecordingBrowser.h"
#include "support/NoteRecorder.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QtTest>

using namespace zel;

namespace {
// The five left-menu buttons that can show the current screen. frontBtn and studyBtn are missing
// because no screen code marks them; marking() checks those two apart.
const QStringList MARKABLE = {"libraryBtn", "infoBtn", "rankBtn", "mypageBtn", "communityBtn"};
// Only these names reach the recorder, so the make and remove notifications the tests send never
// show up in m_starts->names.
const QStringList STARTS = {ZelCMD::START_FRONT, ZelCMD::START_LIBRARY, ZelCMD::START_STUDYINFO, ZelCMD::START_RANK,
                            ZelCMD::START_MYPAGE, ZelCMD::START_COMMUNITY, ZelCMD::START_STUDY, ZelCMD::START_USER};
} // namespace

class TestDesktopMenus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() {
        // The run scope comes first because the driver is built on its clock, and the host must
        // exist before the driver for the same reason.
        m_run = std::make_unique<zeltest::RunScope>();
        ZelCtrl::gi().setForm(AppForm::desktop());
        m_host = std::make_unique<rt::HeadlessStage>(1280, 960);
        m_ui = std::make_unique<zeltest::UiDriver>(*m_host, m_run->clock());
        m_root = std::make_shared<rt::Sprite>();
        m_shell = std::make_shared<BaseMediator>(m_root);
        ZelFacade::gi().registerMediator(m_shell);
        m_host->addChild(m_root);
        // Installed last, so the list is empty when the test body begins.
        m_starts = zeltest::NoteRecorder::install(STARTS);
    }
    void cleanup() {
        // Goes in reverse of init: the driver leaves before the host and the clock it was built
        // on, and the run scope ends last.
        m_starts.reset();
        m_ui.reset();
        m_shell.reset();
        m_root.reset();
        m_host.reset();
        m_run.reset();
    }

    // Each screen code marks its own button (over look at rest, no clicks); other codes mark none.
    void marking_data() {
        // The column is uint, so the notification body holds a uint; std::any gives its value back
        // only to a cast naming the exact type.
        QTest::addColumn<uint>("code");
        QTest::addColumn<QString>("marked");
        QTest::newRow("library") << ContentsType::LIBRARY << "libraryBtn";
        QTest::newRow("statistics") << ContentsType::STUDYINFO << "infoBtn";
        QTest::newRow("ranking screen") << ContentsType::RANK << "rankBtn";
        QTest::newRow("my page") << ContentsType::MYPAGE << "mypageBtn";
        QTest::newRow("community") << ContentsType::COMMUNITY << "communityBtn";
        // An empty name equals none of the five buttons, so the loop in marking() expects all of
        // them unmarked.
        QTest::newRow("the statistics' ranking lists") << ContentsType::INFO_RANK << "";
        QTest::newRow("main menu") << ContentsType::FRONT << "";
    }
    void marking() {
        QFETCH(uint, code);
        QFETCH(QString, marked);
        send(BaseView::MAKE_LEFT_MENU, code);
        for (const QString& name : MARKABLE) {
            auto button = m_ui->findAs<rt::SimpleButton>("leftMenu." + name);
            QVERIFY(button);
            const bool isMarked = name == marked;
            // Look and clickability are tested against the same flag: the marked button rests on
            // its over face and refuses taps, the other four do neither.
            QCOMPARE(button->currentFace() == button->overState(), isMarked);
            QCOMPARE(m_ui->canTap("leftMenu." + name), !isMarked);
        }
        QVERIFY(m_ui->canTap("leftMenu.frontBtn"));
        QVERIFY(m_ui->canTap("leftMenu.studyBtn"));
    }

    // Library then community: the same menu, re-marked; the library button takes clicks again and
    // rests in its own look.
    void nextScreenRemarksTheSameMenu() {
        send(BaseView::MAKE_LEFT_MENU, ContentsType::LIBRARY);
        // Keeping the pointer allows a check for the very same object, not just for another menu
        // that looks alike.
        const auto menu = base().leftMenu();
        send(BaseView::MAKE_LEFT_MENU, ContentsType::COMMUNITY);
        QCOMPARE(base().leftMenu(), menu);
        QCOMPARE(base().menuPanel()->numChildren(), 2); // the phone's top menu and this one
        auto library = m_ui->findAs<rt::SimpleButton>("leftMenu.libraryBtn");
        QCOMPARE(library->currentFace(), library->hitTestState());
        QVERIFY(m_ui->canTap("leftMenu.libraryBtn"));
        QVERIFY(!m_ui->canTap("leftMenu.communityBtn"));
        // On the statistics' ranking lists nothing is marked, and the info button leads back.
        send(BaseView::MAKE_LEFT_MENU, ContentsType::INFO_RANK);
        // Tappable only because INFO_RANK leaves the info button unmarked; under STUDYINFO the
        // same button would take no click.
        ZEL_UI(*m_ui, tap("leftMenu.infoBtn"));
        QCOMPARE(m_starts->names, QStringList{ZelCMD::START_STUDYINFO});
    }

    // Every button calls its MenuControl operation.
    void buttonsLead_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("started");
        QTest::addColumn<QString>("opened");
        // Each row fills either the started or the opened column. Both are checked every time, so
        // a button that opens a page must also start nothing, and a button that starts a screen
        // must open no page.
        QTest::newRow("left: main menu") << "leftMenu.frontBtn" << ZelCMD::START_FRONT << "";
        QTest::newRow("left: library") << "leftMenu.libraryBtn" << ZelCMD::START_LIBRARY << "";
        QTest::newRow("left: statistics") << "leftMenu.infoBtn" << ZelCMD::START_STUDYINFO << "";
        QTest::newRow("left: ranking") << "leftMenu.rankBtn" << ZelCMD::START_RANK << "";
        QTest::newRow("left: my page") << "leftMenu.mypageBtn" << ZelCMD::START_MYPAGE << "";
        QTest::newRow("left: community") << "leftMenu.communityBtn" << ZelCMD::START_COMMUNITY << "";
        QTest::newRow("left: study") << "leftMenu.studyBtn" << ZelCMD::START_STUDY << "";
        QTest::newRow("bar: title") << "gnbMenu.frontBtn" << ZelCMD::START_FRONT << "";
        QTest::newRow("bar: web site") << "gnbMenu.homepageBtn" << "" << "site";
        QTest::newRow("bar: notices") << "gnbMenu.noticeBtn" << "" << "notice";
        QTest::newRow("bar: logout") << "gnbMenu.logoutBtn" << ZelCMD::START_USER << "";
    }
    void buttonsLead() {
        QFETCH(QString, button);
        QFETCH(QString, started);
        QFETCH(QString, opened);
        ZelCtrl::gi().lessonIdx = QStringLiteral("12"); // a lesson to study
        send(BaseView::MAKE_LEFT_MENU, ContentsType::FRONT);
        send(BaseView::MAKE_GNB_MENU);
        ZEL_UI(*m_ui, tap(button));
        QCOMPARE(m_starts->names, started.isEmpty() ? QStringList{} : QStringList{started});
        QList<QUrl> urls;
        // The row carries a short tag, turned into the expected address here; no tag leaves the
        // list empty, which demands an unused browser.
        if (opened == QLatin1String("site")) urls << QUrl(UrlList::ZEL_SITE);
        if (opened == QLatin1String("notice")) urls << QUrl(UrlList::ZEL_SITE_NOTICE);
        QCOMPARE(m_run->browser().opened(), urls);
        // Among the rows only the logout button starts START_USER, so the flag must stay false for
        // all the others.
        QCOMPARE(ZelCtrl::gi().isLogouting, started == ZelCMD::START_USER);
    }

    // One bar at most, under the menus' layer rules; the captions at their alphas.
    void theBar() {
        send(BaseView::MAKE_GNB_MENU);
        // The held pointer serves twice: to show that a second request builds no second bar, and
        // to check the parent after the bar has been removed.
        const auto bar = m_ui->findAs<GnbMenu>("gnbMenu");
        QVERIFY(bar);
        send(BaseView::MAKE_GNB_MENU);
        QCOMPARE(m_ui->findAs<GnbMenu>("gnbMenu"), bar);
        QCOMPARE(bar->parent(), base().menuPanel().get());
        QCOMPARE(m_ui->findAs<rt::TextField>("gnbMenu.zelTf")->alpha(), GnbMenu::TITLE_ALPHA);
        QCOMPARE(m_ui->findAs<rt::TextField>("gnbMenu.logoutTf")->alpha(), GnbMenu::CAPTION_ALPHA);
        send(BaseView::REMOVE_GNB_MENU);
        QVERIFY(!bar->parent());
        QVERIFY(!m_ui->find("gnbMenu"));
    }

    // Logging out from the bar leads to the login screen, which takes both menus away.
    void logoutTakesBothMenusAway() {
        // Gives the notification a real command to run, where buttonsLead() is content with the
        // recorded name. It has to be registered before the tap that sends START_USER.
        ZelFacade::gi().registerCommand<StartUserCommand>(ZelCMD::START_USER);
        send(BaseView::MAKE_GNB_MENU);
        send(BaseView::MAKE_LEFT_MENU, ContentsType::MYPAGE);
        ZEL_UI(*m_ui, tap("gnbMenu.logoutBtn"));
        // The mediator's presence shows that the command ran through to the login screen, so the
        // missing menus below are its effect.
        QVERIFY(ZelFacade::gi().hasMediator(QStringLiteral("UserMediator")));
        QVERIFY(!m_ui->find("gnbMenu"));
        QVERIFY(!base().leftMenu());
        QCOMPARE(base().menuPanel()->numChildren(), 1); // the phone's top menu only
    }

    // The main menu's start takes the left menu away in the middle of its own click.
    void aClickThatRemovesTheMenu() {
        send(BaseView::MAKE_LEFT_MENU, ContentsType::LIBRARY);
        // Keeps the menu alive after the shell lets it go, so its detachment can be checked once
        // the click is over.
        const auto menu = base().leftMenu();
        // The relay answers START_FRONT inside the same call, so the menu is removed while its
        // button's click handler is still running. The name must be recorded exactly once all the
        // same.
        ZelFacade::gi().registerMediator(std::make_shared<Relay>(ZelCMD::START_FRONT, BaseView::REMOVE_LEFT_MENU));
        ZEL_UI(*m_ui, tap("leftMenu.frontBtn"));
        QVERIFY(!base().leftMenu());
        QVERIFY(!menu->parent());
        QCOMPARE(m_starts->names, QStringList{ZelCMD::START_FRONT});
    }

private:
    // Answers one notification with another, as a start command does.
    class Relay : public mvc::Mediator {
    public:
        // The mediator name is fixed, so a test can keep only one Relay registered at a time.
        Relay(QString heard, QString sent) : Mediator(QStringLiteral("Relay")), m_heard(std::move(heard)), m_sent(std::move(sent)) {}
        QStringList listNotificationInterests() const override { return {m_heard}; }
        // The argument can be ignored, since the interests list holds a single name. The answer is
        // sent without a body.
        void handleNotification(const mvc::Notification&) override { ZelFacade::gi().sendNotification(m_sent); }

    private:
        QString m_heard;
        QString m_sent;
    };

    // Without a body the notification carries an empty std::any, which suits the bar's make and
    // remove requests; MAKE_LEFT_MENU is sent with a screen code throughout.
    void send(const QString& name, std::any body = {}) { ZelFacade::gi().sendNotification(name, std::move(body)); }
    // Valid only between init and cleanup, as it dereferences the shell and its base unchecked.
    Base& base() { return *m_shell->base(); }

    // Declared in the order init fills them, so the members' own destruction, which runs
    // backwards, would follow the same sequence as cleanup.
    std::unique_ptr<zeltest::RunScope> m_run;
    std::unique_ptr<rt::HeadlessStage> m_host;
    std::unique_ptr<zeltest::UiDriver> m_ui;
    rt::SpritePtr m_root;
    std::shared_ptr<BaseMediator> m_shell;
    std::shared_ptr<zeltest::NoteRecorder> m_starts;
};

QTEST_MAIN(TestDesktopMenus)
#include "tst_DesktopMenus.moc"
