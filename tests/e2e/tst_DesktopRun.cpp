#include "app/view/common/PhoneStandIn.h"
#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/ContentsType.h"
#include "app/control/ScreenTable.h"
#include "app/view/user/User.h"
#include "app/view/front/Front.h"
#include "app/view/user/UserLogin.h"
#include "runtime/display/KeyCode.h"
#include "runtime/services/HeadlessNativeField.h"
#include "runtime/services/RecordingBrowser.h"
#include "support/AppRun.h"
#include "support/PersonJourney.h"

#include <QtTest>

using namespace zel;

// The desktop app from its start: the form it runs, and the phone form standing in for a screen
// that has no desktop form yet.
class tst_DesktopRun : public QObject {
    Q_OBJECT

    zeltest::AppRun m_run{AppForm::desktop()};

    zeltest::UiDriver& ui() { return *m_run.ui; }
    std::shared_ptr<User> user() const {
        auto mediator = ZelFacade::gi().retrieveMediator(QStringLiteral("UserMediator"));
        return mediator ? mediator->viewAs<User>() : nullptr;
    }

private Q_SLOTS:
    void init() { QVERIFY(m_run.setUp()); }
    void cleanup() { m_run.tearDown(); }

    void theFormSetsTheRunsFlags() {
        m_run.start();
        const ZelCtrl& ctrl = ZelCtrl::gi();
        QVERIFY(!ctrl.isMobile);
        QCOMPARE(ctrl.appWid, 1280.0);
        QCOMPARE(ctrl.appHei, 960.0);
        QVERIFY(ctrl.isDesktopPlatform());
        QCOMPARE(m_run.host->stage().stageWidth(), 1280.0);
    }

    // A phone screen on the desktop stage fills the height below the navigation bar, sits in the
    // middle of the room beside the left menu, shows nothing beside itself and takes the pointer
    // where its buttons are drawn.
    void aPhoneScreenStandsInScaledAndCentred() {
        // The main menu stands for a screen without its desktop form.
        ScreenTable::rowForTests(ContentsType::FRONT)->view.desktop = {};
        m_run.start();
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.UserLogin.loginBtn"), 60000));
        ui().advance(100);
        QVERIFY2(zeltest::journey::logIn(ui(), QStringLiteral("demo"), QStringLiteral("demo1234")), qPrintable(ui().error()));
        const auto mediator = ZelFacade::gi().retrieveMediator(QStringLiteral("FrontMediator"));
        QVERIFY(mediator);
        const auto view = mediator->viewAs<Front>();
        QVERIFY(view);
        const double scale = (960.0 - 55) / 1334.0; // below the navigation bar
        QCOMPARE(view->scaleX(), scale);
        QCOMPARE(view->scaleY(), scale);
        const double left = PhoneStandIn::SCREEN_LEFT + (1280 - PhoneStandIn::SCREEN_LEFT - 750 * scale) / 2;
        QCOMPARE(view->x(), left);
        QCOMPARE(view->y(), 55.0);
        QVERIFY(view->mask());
        QCOMPARE(view->mask()->getBounds(nullptr), QRectF(left, 55, 750 * scale, 905));
        const QRectF library = ui().find(QStringLiteral("libraryBtn"))->getBounds(nullptr);
        QVERIFY2(view->mask()->getBounds(nullptr).contains(library), "the library button lies inside the phone column");
        ZEL_UI(ui(), tap(QStringLiteral("libraryBtn")));
    }
    // The login page at the desktop places shows its prompt even with a login history, sends the
    // member to the web site to join or to find an id, and logs in by the keyboard alone: Return in
    // the id field goes on to the password, Return there logs in.
    void theLoginPageTakesTheKeyboard() {
        ZelCtrl::gi().lastLoginId = QStringLiteral("demo");
        m_run.start();
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.UserLogin.loginBtn"), 60000));
        ui().advance(100); // the fields come a moment after the page
        rt::HeadlessNativeField* id = ui().nativeFieldAt(QStringLiteral("user.UserLogin.idPanel"));
        QVERIFY(id);
        QCOMPARE(id->state().text, QStringLiteral("아이디 입력"));
        QCOMPARE(id->state().viewPort, QRectF(489, 351, 355, 42));
        QCOMPARE(id->state().fontSize, 20);

        auto browser = std::make_shared<rt::RecordingBrowser>();
        auto previous = rt::Browser::sharedInstance();
        rt::Browser::setInstance(browser);
        ZEL_UI(ui(), tap(QStringLiteral("user.UserLogin.goJoinBtn")));
        ZEL_UI(ui(), tap(QStringLiteral("user.UserLogin.goFindIdBtn")));
        rt::Browser::setInstance(previous);
        QCOMPARE(browser->opened().size(), 2);
        QCOMPARE(browser->opened().at(0).path(), QStringLiteral("/User/Member/Join.aspx"));
        QCOMPARE(browser->opened().at(1).path(), QStringLiteral("/User/Member/LoseLogin.aspx"));

        ZEL_UI(ui(), type(QStringLiteral("user.UserLogin.idPanel"), QString()));
        ui().keys(QStringLiteral("demo\n"));
        ui().advance(60);
        rt::HeadlessNativeField* password = ui().nativeFieldAt(QStringLiteral("user.UserLogin.pwPanel"));
        QVERIFY(password && password->hasFocus());
        ui().keys(QStringLiteral("demo1234\n"));
        ZEL_UI(ui(), waitUntil([] { return ZelFacade::gi().hasMediator(QStringLiteral("FrontMediator")); }, 30000,
                               QStringLiteral("the main menu")));
    }
    // A refused login's popup is drawn for the desktop stage: its dim covers the whole stage and its
    // card sits in the middle, not shrunk into a phone column.
    void aLoginPopupCoversTheWholeStage() {
        m_run.start();
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.UserLogin.loginBtn"), 60000));
        ui().advance(100);
        ZEL_UI(ui(), tap(QStringLiteral("user.UserLogin.loginBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.CommonPopup.okBtn"), 5000));
        QCOMPARE(ui().find(QStringLiteral("user.CommonPopup"))->getBounds(nullptr), QRectF(0, 0, 1280, 960));
        const QRectF ok = ui().find(QStringLiteral("user.CommonPopup.okBtn"))->getBounds(nullptr);
        QCOMPARE(ok.center().x(), 640.0);
    }
};

QTEST_MAIN(tst_DesktopRun)
#include "tst_DesktopRun.moc"
