#include "app/model/ZelCtrl.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/info/RowRank.h"
#include "app/view/rank/RankPageDesktop.h"
#include "support/AppRun.h"

#include <QtTest>

using namespace zel;

// The desktop app by the pointer and the wheel: the login, the main menu and its greeting, the
// statistics page with its left menu, the library down to a lesson's start, back to the menu by the
// navigation bar, the ranking screen with its tabs and the member's own place, and back by Escape.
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
    // One notch of the wheel over the object at `path` (negative: down the list).
    void wheel(const QString& path, int notches) {
        const auto target = ui().find(path);
        QVERIFY2(target, qPrintable(path));
        m_run.host->wheel(target->getBounds(nullptr).center(), notches);
        ui().advance(1000);
    }

private Q_SLOTS:
    void init() { QVERIFY(m_run.setUp()); }
    void cleanup() { m_run.tearDown(); }

    void menuStatisticsLibraryAndRanking() {
        logIn();
        QCOMPARE(ui().text(QStringLiteral("FrontMenuDesktop.nickTf")), ZelCtrl::gi().nickName + QStringLiteral("님 반갑습니다."));
        QVERIFY(ui().isShown(QStringLiteral("gnbMenu")));
        QVERIFY(!ui().find(QStringLiteral("leftMenu")));

        // The statistics, from the menu.
        ZEL_UI(ui(), tap(QStringLiteral("FrontMenuDesktop.studyInfoBtn")));
        ZEL_UI(ui(), waitUntil([this] { return ui().isShown(QStringLiteral("StudyInfoPageDesktop.nickTf")); }, 10000,
                               "the statistics page"));
        QCOMPARE(ui().text(QStringLiteral("StudyInfoPageDesktop.nickTf")), ZelCtrl::gi().memName + QStringLiteral(" 님"));
        QVERIFY(ui().text(QStringLiteral("StudyInfoPageDesktop.studyAmtTf")).endsWith(QLatin1Char('%')));
        QVERIFY(ui().isShown(QStringLiteral("leftMenu")));

        // The library, by the left menu: a category, a book, a lesson and its start.
        ZEL_UI(ui(), tap(QStringLiteral("leftMenu.libraryBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("library.row1Btn"), 10000));
        ZEL_UI(ui(), tap(QStringLiteral("library.row1Btn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("library.book101"), 10000));
        ZEL_UI(ui(), tap(QStringLiteral("library.book101")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("library.lesson1001"), 10000));
        wheel(QStringLiteral("library.lesson1001"), -1);
        wheel(QStringLiteral("library.lessonPanel"), 1);
        ZEL_UI(ui(), tap(QStringLiteral("library.lesson1001")));
        ZEL_UI(ui(), tap(QStringLiteral("library.dStudyBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("library.SelectNewType.bBtn"), 2000));
        ZEL_UI(ui(), tap(QStringLiteral("library.SelectNewType.bBtn")));
        ZEL_UI(ui(), waitUntil([this] { return ui().isShown(QStringLiteral("study")); }, 30000, "the study screen"));
        QVERIFY(!ui().find(QStringLiteral("library")));

        // Back to the menu by the navigation bar, then the ranking screen.
        ZEL_UI(ui(), waitForTappable(QStringLiteral("gnbMenu.frontBtn"), 10000));
        ZEL_UI(ui(), tap(QStringLiteral("gnbMenu.frontBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("FrontMenuDesktop.rankBtn"), 10000));
        ZEL_UI(ui(), tap(QStringLiteral("FrontMenuDesktop.rankBtn")));
        ZEL_UI(ui(), waitUntil([this] { return ui().find(QStringLiteral("RankPageDesktop.rankList")) != nullptr; }, 10000, "the ranking page"));
        const auto page = ui().findAs<RankPageDesktop>(QStringLiteral("RankPageDesktop"));
        ZEL_UI(ui(), waitUntil([&] { return !page->rows().isEmpty(); }, 10000, "today's rows"));
        // Every row shows a nickname, never a login id.
        for (const auto& row : page->rows())
            for (const QString& id : {QStringLiteral("demo"), QStringLiteral("learner")})
                QVERIFY(ui().text(zeltest::UiDriver::pathOf(row.get()) + QStringLiteral(".nickNameTf")) != id);
        ZEL_UI(ui(), tap(QStringLiteral("RankPageDesktop.tabTotal")));
        ZEL_UI(ui(), waitUntil([&] { return page->tab() == RankPageDesktop::TAB_TOTAL && !page->rows().isEmpty(); }, 10000));
        ZEL_UI(ui(), tap(QStringLiteral("RankPageDesktop.myRankBtn")));
        ZEL_UI(ui(), waitUntil(
                         [&] {
                             for (const auto& row : page->rows())
                                 if (row->isMyRow()) return true;
                             return false;
                         },
                         10000, "the member's own row"));
        QVERIFY(!ui().isShown(QStringLiteral("RankPageDesktop.medalMc")));

        // Escape leads back to the main menu, with no left menu.
        ui().key(27);
        ZEL_UI(ui(), waitForTappable(QStringLiteral("FrontMenuDesktop.studyInfoBtn"), 10000));
        QVERIFY(!ui().isShown(QStringLiteral("leftMenu")));
        QVERIFY(!ui().find(QStringLiteral("RankPageDesktop")));
    }

    // The phone's notes box standing in on the desktop keeps its list inside the box; it opens by
    // itself once a sign-in, though the member data read again on my page brings the unread flag
    // (and the button's mark) back.
    void theNotesBoxListsInsideItselfAndOpensByItselfOnce() {
        m_run.start();
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.UserLogin.loginBtn"), 60000));
        ui().advance(100);
        ZEL_UI(ui(), type(QStringLiteral("idPanel"), QStringLiteral("learner")));
        ZEL_UI(ui(), type(QStringLiteral("pwPanel"), QStringLiteral("learner1234")));
        ZEL_UI(ui(), tap(QStringLiteral("user.UserLogin.loginBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("MessageBox.okBtn"), 30000)); // the unread note, left unread
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.tabReceive")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("MessageBox.row1"), 3000));
        const auto box = ui().find(QStringLiteral("MessageBox"));
        const QRectF window(box->localToGlobal({108, 411}), box->localToGlobal({108 + 532, 411 + 447}));
        for (const char* row : {"MessageBox.row0", "MessageBox.row1"})
            QVERIFY2(window.contains(ui().find(QString::fromLatin1(row))->getBounds(nullptr)), row);
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.closeBtn")));

        ZEL_UI(ui(), waitForTappable(QStringLiteral("FrontMenuDesktop.myPageBtn"), 10000));
        ZEL_UI(ui(), tap(QStringLiteral("FrontMenuDesktop.myPageBtn")));
        ZEL_UI(ui(), waitUntil([] { return ZelCtrl::gi().isNewMessage; }, 10000, "the member data read again"));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("leftMenu.frontBtn"), 10000));
        ZEL_UI(ui(), tap(QStringLiteral("leftMenu.frontBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("FrontMenuDesktop.studyInfoBtn"), 10000));
        ui().advance(1000);
        QVERIFY(!ui().isShown(QStringLiteral("MessageBox")));
        QVERIFY(ui().isShown(QStringLiteral("FrontMenuDesktop.messageBtn.newIcon")));
        ZEL_UI(ui(), tap(QStringLiteral("FrontMenuDesktop.messageBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("MessageBox.okBtn"), 3000)); // on the unread note
    }
};

QTEST_MAIN(tst_DesktopMenusEndToEnd)
#include "tst_DesktopMenusEndToEnd.moc"
