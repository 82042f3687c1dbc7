#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/RankView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/RemoveMvcCommand.h"
#include "app/control/StartFrontCommand.h"
#include "app/control/StartRankCommand.h"
#include "app/model/vo/InfoRequestData.h"
#include "app/view/shell/BaseMediator.h"
#include "app/view/common/ScrollBar.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/info/RowRank.h"
#include "app/view/rank/RankDesktop.h"
#include "app/view/rank/RankMediator.h"
#include "app/view/rank/RankPageDesktop.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "support/NoteRecorder.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QtTest>

using namespace zel;
using zeltest::UiDriver;

namespace {

// The ranking screen in the real shell on the desktop stage, against a ranking page whose lists
// the test sizes; every request is kept as "RankingType/Focus".
class RankRun {
public:
    // The stage and driver are initialised from members declared above them. The symbols are
    // loaded and the desktop form and member are set before the shell mediator and the commands
    // are registered, all of it before a test sends START_RANK.
    RankRun() : host(1280, 960), ui(host, run.clock()) {
        rt::SymbolLibrary::instance().loadAll();
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.setForm(AppForm::desktop());
        ctrl.memIdx = 1005;
        root = std::make_shared<rt::Sprite>();
        host.addChild(root);
        ZelFacade& facade = ZelFacade::gi();
        facade.registerMediator(std::make_shared<BaseMediator>(root));
        facade.registerCommand<StartRankCommand>(ZelCMD::START_RANK);
        facade.registerCommand<StartFrontCommand>(ZelCMD::START_FRONT);
        facade.registerCommand<RemoveMvcCommand>(ZelCMD::REMOVE_MVC);
        // Only these three names are recorded. START_RANK is not among them, so it does not appear
        // in the lists the tests compare.
        notes = zeltest::NoteRecorder::install({ZelCMD::START_FRONT, BaseView::MAKE_LEFT_MENU, BaseView::SHOW_MEM_INFO});
        // Runs when a reply goes out, not when the request is made, so a delayed request is logged
        // late and also takes its list size late.
        run.http()->route(QStringLiteral("/Api/Ranking.aspx"), [this](const rt::HttpRequest& request) {
            QHash<QString, QString> v;
            for (const auto& [name, value] : request.variables) v.insert(name, value);
            asked.append(v.value("RankingType") + "/" + v.value("Focus"));
            // Each answer takes the next size from the front, and 10 once none are left: {50, 3}
            // gives 50 rows, then 3, then 10 each time.
            const int size = sizes.isEmpty() ? 10 : sizes.takeFirst();
            QJsonArray list;
            // Members are numbered from 1001 in rank order, so the fifth row, 1001 + 4, is the
            // signed-in member 1005 whenever the list has five rows or more.
            for (int i = 0; i < size; ++i)
                list.append(QJsonObject{{"Ranking", QString::number(i + 1)}, {"MemberID", QStringLiteral("닉네임%1").arg(i + 1)},
                                        {"MemIdx", QString::number(1001 + i)}, {"LevelNm", "7"}, {"LevelStep", "2"},
                                        {"Point", QString::number(900 - i)}, {"EmblemInfoIdx", ""}});
            return rt::HttpResponse::reply(200, QJsonDocument(QJsonObject{{"Ranking", list}}).toJson());
        });
    }

    void send(const QString& name, std::any body = {}) { ZelFacade::gi().sendNotification(name, std::move(body)); }
    // Without an argument this asks for today's full list, logged as "1/0".
    void open(std::any body = InfoRequestData(InfoRequestData::RANK_TODAY_ALL)) {
        send(ZelCMD::START_RANK, std::move(body));
        settle();
    }
    // Long enough for an undelayed answer to arrive and be shown, but shorter than the 2000 ms
    // delay used for the late answer.
    void settle() { run.advance(500); }
    std::shared_ptr<RankDesktop> view() const {
        const auto m = ZelFacade::gi().retrieveMediatorAs<RankMediator>(RankMediator::NAME);
        // Null when the mediator is not registered, which is how a test sees that the screen has
        // gone.
        return m ? std::dynamic_pointer_cast<RankDesktop>(m->view()) : nullptr;
    }
    RankPageDesktop& page() const { return *view()->page(); }
    ScrollPane& pane() const { return *page().pane(); }
    void wheel(int delta) {
        // The turn goes in as a notification, by way of the shell, and not as a direct call on the
        // page; the second that follows lets the rows come to rest.
        send(BaseView::SET_DELTA, delta);
        run.advance(1000);
    }

    zeltest::RunScope run;
    rt::HeadlessStage host;
    UiDriver ui;
    std::shared_ptr<rt::Sprite> root;
    std::shared_ptr<zeltest::NoteRecorder> notes;
    // Must be filled before the request it is meant for is answered.
    QList<int> sizes;
    QStringList asked;
};

} // namespace

class TestRankScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What the start asks for by its body; the page opens on its today tab whatever was asked.
    void startAsksForTheBodysList_data() {
        QTest::addColumn<QVariant>("body");
        QTest::addColumn<QString>("asked");
        // With no body the start falls back to today's full list.
        QTest::newRow("no body") << QVariant() << "1/0";
        QTest::newRow("week around me") << QVariant(InfoRequestData::RANK_WEEKLY_ME) << "2/1";
        // A kind that is not a ranking sends no request at all, so the log stays empty.
        QTest::newRow("statistics kind") << QVariant(InfoRequestData::STUDY) << "";
    }
    void startAsksForTheBodysList() {
        QFETCH(QVariant, body);
        QFETCH(QString, asked);
        RankRun f;
        // An invalid QVariant stands for the missing body and is turned into an empty std::any.
        if (body.isValid())
            f.open(InfoRequestData(body.toUInt()));
        else
            f.open(std::any());
        QCOMPARE(f.asked.join(','), asked);
        // The left menu is asked for in every case, even when no ranking is requested.
        QCOMPARE(f.notes->names, QStringList{BaseView::MAKE_LEFT_MENU});
        // With no request there is no answer and no page, so the tab is read only where a list was
        // asked for.
        if (!asked.isEmpty()) QCOMPARE(f.page().tab(), RankPageDesktop::TAB_TODAY);
    }

    // Each tab and the my-rank button by the pointer, and the list each asks for.
    void tabsAndMyRankAsk_data() {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QString>("asked");
        QTest::newRow("total") << QStringList{"tabTotal"} << "0/0";
        // The page is already on today, yet tapping that tab asks again.
        QTest::newRow("today again") << QStringList{"tabToday"} << "1/0";
        QTest::newRow("weekly") << QStringList{"tabWeekly"} << "2/0";
        QTest::newRow("my rank on today") << QStringList{"myRankBtn"} << "1/1";
        // My rank keeps the type of the current tab and changes only the focus: 2/0 becomes 2/1.
        QTest::newRow("my rank on weekly") << QStringList{"tabWeekly", "myRankBtn"} << "2/0,2/1";
        QTest::newRow("my rank on total") << QStringList{"tabTotal", "myRankBtn"} << "0/0,0/1";
    }
    void tabsAndMyRankAsk() {
        QFETCH(QStringList, taps);
        QFETCH(QString, asked);
        RankRun f;
        f.open();
        // Drops the opening request, so that only those made by the taps are compared.
        f.asked.clear();
        for (const QString& tap : taps) {
            ZEL_UI(f.ui, tap(tap));
            // Each tap is answered before the next, so my rank is pressed with the new tab's list
            // already showing.
            f.settle();
        }
        QCOMPARE(f.asked.join(','), asked);
    }

    // After my rank the member's row is marked and the medal hidden; a tab brings the medal back.
    void myRowAndMedal() {
        RankRun f;
        f.open();
        QVERIFY(f.ui.isShown("medalMc"));
        ZEL_UI(f.ui, tap("myRankBtn"));
        f.settle();
        QVERIFY(!f.ui.isShown("medalMc"));
        QList<bool> marked;
        for (const auto& row : f.page().rows()) marked.append(row->isMyRow());
        QCOMPARE(marked.indexOf(true), 4); // MemIdx 1005
        // Exactly one row is marked, so no other member's row is taken for the user's own.
        QCOMPARE(marked.count(true), 1);
        ZEL_UI(f.ui, tap("tabToday"));
        f.settle();
        QVERIFY(f.ui.isShown("medalMc"));
        // Member 1005 is in this list as well, so the mark comes from asking for my rank and not
        // just from being listed.
        for (const auto& row : f.page().rows()) QVERIFY(!row->isMyRow());
    }

    // Rows 72 apart from (491, 303); the wheel moves 71 a step, clamped at the row count.
    void wheelSeekAndPanel_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<int>("seek");
        QTest::addColumn<double>("bar");
        // 5 steps of 10 rows put the bar at 0.5.
        QTest::newRow("five notches down") << 10 << QList<int>{-3, -3, -3, -3, -3} << 5 << 0.5;
        // Turns of 5 count as three steps: 3, 6, 9, and the last notch reaches 10, the row count.
        QTest::newRow("a big turn at the end") << 10 << QList<int>{-5, -5, -5, -3} << 10 << 1.0;
        QTest::newRow("small turns") << 10 << QList<int>{-1, -2, 2} << 0 << 0.0;
        // One step down, then three up, held at 0.
        QTest::newRow("up past the top") << 10 << QList<int>{-3, 6} << 0 << 0.0;
        QTest::newRow("four rows ignore it") << 4 << QList<int>{-3, -6} << 0 << 0.0;
    }
    void wheelSeekAndPanel() {
        QFETCH(int, rows);
        QFETCH(QList<int>, deltas);
        QFETCH(int, seek);
        QFETCH(double, bar);
        RankRun f;
        // Set before open(), whose request takes this size.
        f.sizes = {rows};
        f.open();
        const auto& list = f.page().rows();
        QCOMPARE(list.size(), rows);
        // With ten rows the last one stands at 303 + 72 * 9 = 951.
        QCOMPARE(QPointF(list.last()->x(), list.last()->y()), QPointF(491, 303 + 72 * (rows - 1)));
        for (const int delta : deltas) f.wheel(delta);
        QCOMPARE(f.pane().position(), seek);
        QCOMPARE(f.pane().content()->y(), -71.0 * seek);
        const double max = f.pane().bar()->max();
        // The thumb is kept between MIN and the bar's maximum, so fraction 0 gives MIN, and at
        // fraction 1 the added MIN is cut off again.
        QCOMPARE(f.pane().bar()->thumb()->y(), std::clamp(bar * max + ScrollBar::MIN, ScrollBar::MIN, max));
    }

    // A short list after a long one starts from its top, the bar at 0, and counts only its rows.
    void shortListAfterALongOne() {
        RankRun f;
        f.sizes = {50, 3};
        f.open();
        // Two large turns make 6 steps, so the long list is well away from its top when the short
        // one replaces it.
        f.wheel(-5);
        f.wheel(-5);
        QCOMPARE(f.pane().position(), 6);
        ZEL_UI(f.ui, tap("tabWeekly"));
        f.settle();
        QCOMPARE(f.page().rows().size(), 3);
        QCOMPARE(f.pane().position(), 0);
        QCOMPARE(f.pane().content()->y(), 0.0);
        // The thumb's top is MIN and not 0, so this is where position 0 shows it.
        QCOMPARE(f.pane().bar()->thumb()->y(), ScrollBar::MIN);
        // Three rows are too few to scroll. If the 50 earlier rows still counted, this notch would
        // move the list.
        f.wheel(-3);
        QCOMPARE(f.pane().position(), 0);
    }

    // Two requests in quick succession both answer, in the order they arrive, on one page.
    void quickRequestsAnswerInOrder() {
        RankRun f;
        f.sizes = {10, 7, 2};
        f.open();
        // Kept to compare at the end: later answers must refill this page and not build another.
        const auto page = f.view()->page();
        // Holds back only the next request, the one for the total tab, by 300 ms; the weekly one
        // after it goes through at once.
        f.run.http()->delayNext(300, 1);
        ZEL_UI(f.ui, tap("tabTotal"));
        ZEL_UI(f.ui, tap("tabWeekly"));
        // The stand-in answers (and sizes its lists) in the order the replies go out.
        f.run.advance(100);
        QCOMPARE(f.asked.join(','), "1/0,2/0"); // the second, undelayed, came first
        // The weekly answer came first and so took the size 7, although its tab was tapped second.
        QCOMPARE(f.page().rows().size(), 7);
        f.run.advance(400);
        QCOMPARE(f.asked.join(','), "1/0,2/0,0/0");
        // The late total answer takes the size 2 and replaces the weekly rows: the last to arrive
        // is shown, not the last asked for.
        QCOMPARE(f.page().rows().size(), 2);
        QCOMPARE(f.view()->page(), page);
    }

    // Back (the key) leads to the main menu; a row's avatar opens the member card.
    void backAndMemberCard() {
        RankRun f;
        f.open();
        // The avatar is found by member number: rank1003 is the third row.
        ZEL_UI(f.ui, tap("rank1003.cha"));
        // The body is read only if it holds a QString; otherwise an empty string is compared and
        // the check fails cleanly.
        QCOMPARE(f.notes->last(BaseView::SHOW_MEM_INFO).bodyAs<QString>() ? *f.notes->last(BaseView::SHOW_MEM_INFO).bodyAs<QString>() : QString(),
                 QStringLiteral("1003"));
        f.send(BaseView::PRESS_PREV);
        QCOMPARE(f.notes->count(ZelCMD::START_FRONT), 1);
    }

    // Leaving with a request in flight: its late answer finds no screen and changes nothing.
    void lateAnswerAfterLeaving() {
        RankRun f;
        // The delay outlasts the 500 ms that open() waits, so the screen is there but its first
        // answer is not.
        f.run.http()->delayNext(2000, 1);
        f.open();
        // The view is up without a page, since only an answer creates one.
        QVERIFY(!f.view()->page());
        f.send(ZelCMD::REMOVE_MVC, ContentsType::FRONT);
        // Passes the 2000 ms mark, so the answer does arrive, after the mediator has been removed.
        f.run.advance(3000);
        QVERIFY(!f.view());
    }
};

QTEST_MAIN(TestRankScreen)
#include "tst_RankScreen.moc"
