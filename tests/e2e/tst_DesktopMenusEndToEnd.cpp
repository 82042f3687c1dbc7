#include "app/ZelCtrl.h"
#include "app/view/front/FrontMenuDesktop.h"
#include "support/AppRun.h"

#include <QtTest>

using namespace zel;

// The desktop app by the pointer: the login, the main menu and its greeting, the statistics page
// with its left menu, back to the menu.
class tst_DesktopMenusEndToEnd : public QObject {
    Q_OBJECT

    zeltest::AppRun m_run{AppForm::desktop()};
    zeltest::UiDriver& ui() { return *m_run.ui; }

    // From the start to the desktop main menu; the demo member's unread notes open the notes box
    // over it first, which is closed.
    void logIn() {
        m_run.start();
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.UserLogin.loginBtn"), 60000));
        ui().advance(100); // the page's fields come a moment after it
        ZEL_UI(ui(), type(QStringLiteral("idPanel"), QStringLiteral("demo")));
        ZEL_UI(ui(), type(QStringLiteral("pwPanel"), QStringLiteral("demo1234")));
        ZEL_UI(ui(), tap(QStringLiteral("user.UserLogin.loginBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("MessageBox.closeBtn"), 30000));
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.closeBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("FrontMenuDesktop.studyInfoBtn"), 10000));
    }

private Q_SLOTS:
    void init() { QVERIFY(m_run.setUp()); }
    void cleanup() { m_run.tearDown(); }

    void menuAndStatistics() {
        logIn();
        QCOMPARE(ui().text(QStringLiteral("FrontMenuDesktop.nickTf")), ZelCtrl::gi().nickName + QStringLiteral("님 반갑습니다."));
        QVERIFY(ui().isShown(QStringLiteral("gnbMenu")));
        QVERIFY(!ui().find(QStringLiteral("leftMenu")));

        ZEL_UI(ui(), tap(QStringLiteral("FrontMenuDesktop.studyInfoBtn")));
        ZEL_UI(ui(), waitUntil([this] { return ui().isShown(QStringLiteral("StudyInfoPageDesktop.nickTf")); }, 10000,
                               "the statistics page"));
        QCOMPARE(ui().text(QStringLiteral("StudyInfoPageDesktop.nickTf")), ZelCtrl::gi().memName + QStringLiteral(" 님"));
        QVERIFY(ui().text(QStringLiteral("StudyInfoPageDesktop.studyAmtTf")).endsWith(QLatin1Char('%')));
        QVERIFY(ui().isShown(QStringLiteral("leftMenu")));

        // The left menu's first button leads back to the main menu, which has no left menu.
        ZEL_UI(ui(), tap(QStringLiteral("leftMenu.frontBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("FrontMenuDesktop.studyInfoBtn"), 10000));
        QVERIFY(!ui().isShown(QStringLiteral("leftMenu")));
        QVERIFY(!ui().find(QStringLiteral("StudyInfoPageDesktop")));
    }
};

QTEST_MAIN(tst_DesktopMenusEndToEnd)
#include "tst_DesktopMenusEndToEnd.moc"
