#include "app/ZelConst.h"
#include "app/ZelFacade.h"
#include "app/ZelMobileMain.h"
#include "app/consts/BaseView.h"
#include "app/model/ZelCtrl.h"
#include "app/view/front/FrontMediator.h"
#include "app/view/info/InfoGraph.h"
#include "app/view/info/RankinfoPage.h"
#include "app/view/info/RowRank.h"
#include "app/view/info/StudyInfoMediator.h"
#include "app/view/info/StudyInfoMobile.h"
#include "app/view/info/StudyInfoPage.h"
#include "korvane7/net/DataSubway.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "support/NoteRecorder.h"
#include "support/PersonJourney.h"
#include "support/StandinAppFixture.h"
#include "support/UiDriver.h"

#include <QUrl>
#include <QtTest>

using namespace zel;

// The statistics screen against the stand-in's pages, from the main menu by taps: what each button
// asks for, what each list shows, and leaving at awkward moments.
class tst_StudyInfoScreen : public QObject {
    Q_OBJECT

    zeltest::StandinAppFixture m_app;
    // The driver is built on this stage and the fixture's clock, so init creates it after them and
    // cleanup drops it before them.
    std::unique_ptr<rt::HeadlessStage> m_host;
    std::unique_ptr<zeltest::UiDriver> m_ui;
    std::shared_ptr<ZelMobileMain> m_document;

    // Null once the mediator is no longer registered, which the leaving tests use as proof that
    // the screen is gone.
    std::shared_ptr<StudyInfoMobile> screen() const {
        const auto mediator = ZelFacade::gi().retrieveMediatorAs<StudyInfoMediator>(StudyInfoMediator::NAME);
        return mediator ? std::dynamic_pointer_cast<StudyInfoMobile>(mediator->info()) : nullptr;
    }
    std::shared_ptr<RankinfoPage> rankPage() const {
        const auto s = screen();
        // The page counts as open when it is the current section, so the result is null while the
        // statistics are shown, even if a ranking page exists.
        return s && s->currentSection() == s->rankPage() ? s->rankPage() : nullptr;
    }
    // Until the list or statistics asked for have come and been shown.
    void settle() {
        // No active subway means the reply has come; the two frames after it give the screen time
        // to show it.
        ZEL_UI((*m_ui), waitUntil([] { return korvane7::DataSubway::activeCount() == 0; }, 5000, QStringLiteral("the reply")));
        m_ui->frames(2);
    }
    bool menuIsUp() const { return ZelFacade::gi().hasMediator(FrontMediator::NAME); }
    // "page type/focus" of every statistics or ranking request sent so far.
    QStringList sent() const {
        QStringList out;
        for (const rt::HttpRequest& request : m_app.transport().transport()->sent()) {
            const QString page = QUrl(request.url).fileName();
            // Other requests are left out so that they can't shift the positions that mid(1) and
            // last() rely on.
            if (page != QLatin1String("Ranking.aspx") && page != QLatin1String("MyLearnInfoV2.aspx")) continue;
            QString type = QStringLiteral("-");
            QString focus = QStringLiteral("-");
            // A variable the request doesn't carry stays "-": the week list gives "Ranking.aspx
            // 2/0", the statistics "MyLearnInfoV2.aspx -/-".
            for (const auto& [name, value] : request.variables) {
                if (name == QLatin1String("RankingType")) type = value;
                if (name == QLatin1String("Focus")) focus = value;
            }
            out << page + QLatin1Char(' ') + type + QLatin1Char('/') + focus;
        }
        return out;
    }

    // Start-up, the login, the main menu with its guide closed, then the statistics button.
    void openStatistics(const QString& id = QStringLiteral("learner"), const QString& password = QStringLiteral("learner1234")) {
        m_document = std::make_shared<ZelMobileMain>();
        m_host->addChild(m_document);
        m_document->start();
        zeltest::UiDriver& ui = *m_ui;
        QVERIFY2(zeltest::journey::logIn(ui, id, password), qPrintable(ui.error()));
        ZEL_UI(ui, waitForTappable(QStringLiteral("studyInfoBtn"), 5000));
        // Cleared after the login and before the tap, so the first entry of sent() is the
        // statistics request this tap causes.
        m_app.transport().transport()->clearSent();
        ZEL_UI(ui, tap(QStringLiteral("studyInfoBtn")));
        ZEL_UI(ui, waitForTappable(QStringLiteral("StudyInfoPage.rankingBtn"), 5000));
    }
    void openRanking() {
        openStatistics();
        ZEL_UI((*m_ui), tap(QStringLiteral("StudyInfoPage.rankingBtn")));
        // Waits for rows and not just for the page, which can be open before its list has come.
        ZEL_UI((*m_ui), waitUntil([this] { return rankPage() && !rankPage()->rowArr().isEmpty(); }, 5000,
                                  QStringLiteral("the ranking list")));
    }
    void setToday(int memIdx, int amount, int points) {
        // The fixed counts matter to the callers: 11 is the short count the statistics test
        // expects for today.
        QVERIFY(m_app.service().store().exec(
            QStringLiteral("INSERT OR REPLACE INTO member_days (member_idx, day, study_amt, point, short_cnt, long_cnt, master_cnt)"
                           " VALUES (?, '2026-01-05', ?, ?, 11, 5, 2)"),
            {memIdx, amount, points}));
    }

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() {
        QVERIFY(m_app.setUp());
        m_host = std::make_unique<rt::HeadlessStage>();
        m_ui = std::make_unique<zeltest::UiDriver>(*m_host, m_app.clock());
    }
    void cleanup() {
        // The facade is reset first, while the document, the stage and the fixture its mediators
        // may still refer to exist.
        mvc::Facade::reset();
        m_document.reset();
        m_ui.reset();
        m_host.reset();
        m_app.tearDown();
    }

    void theStatisticsShowTodayAndTheDays() {
        // Stored before the screen opens, since the figures come with the reply to its request.
        setToday(1002, 150, 420);
        openStatistics();
        zeltest::UiDriver& ui = *m_ui;
        QCOMPARE(sent(), QStringList{QStringLiteral("MyLearnInfoV2.aspx -/-")});
        QCOMPARE(ui.text(QStringLiteral("infoGraph.aimTf")), QStringLiteral("150"));
        // 150 studied out of 200 is 75 percent.
        QCOMPARE(ui.text(QStringLiteral("progressPerMc.tf")), QStringLiteral("75"));
        QCOMPARE(ui.text(QStringLiteral("shortTf")), QStringLiteral("11"));
        // The seed: the learner studied 220, 310, 90, 180 and 250 on earlier days; the largest sets the scale.
        const auto graph = std::dynamic_pointer_cast<StudyInfoPage>(screen()->studyPage())->infoGraph();
        // The largest day, 310, fills the height of 358, so today's 150 gives 358 * 150 / 310,
        // about 173.2.
        QCOMPARE(graph->bar(6)->height(), 358.0 * 150 / 310);
        QCOMPARE(graph->bar(4)->height(), 358.0);
        QCOMPARE(ui.text(QStringLiteral("infoGraph.value2")), QStringLiteral("0")); // four days ago: nothing studied
        // A day without study keeps a bar of height 29, not 0.
        QCOMPARE(graph->bar(2)->height(), 29.0);

        // The days view: the graph slides over and the counts are the sums of the span.
        ZEL_UI(ui, tap(QStringLiteral("weekBtn")));
        // The graph moves over several frames, so the test waits for its exact end position before
        // reading the sums.
        ZEL_UI(ui, waitUntil([&] { return graph->x() == StudyInfoPage::DAYS_X; }, 2000, QStringLiteral("the days view")));
        // The five earlier days add up to 700 and today adds 11, so the field shows 711.
        QCOMPARE(ui.text(QStringLiteral("shortTf")), QString::number(150 + 200 + 60 + 120 + 170 + 11));
        QCOMPARE(ui.findAs<rt::MovieClip>(QStringLiteral("workInfoMc"))->currentFrame(), 2);
        ZEL_UI(ui, tap(QStringLiteral("todayBtn")));
        ZEL_UI(ui, waitUntil([&] { return graph->x() == 0; }, 2000, QStringLiteral("the today view")));
        QCOMPARE(ui.text(QStringLiteral("shortTf")), QStringLiteral("11"));
    }

    void theTabsAndMyRankAskForTheirLists() {
        openRanking();
        zeltest::UiDriver& ui = *m_ui;
        const auto page = rankPage();
        // mid(1) skips the statistics request; comparing the whole rest also proves that opening
        // the ranking asked for one list and no more.
        QCOMPARE(sent().mid(1), QStringList{QStringLiteral("Ranking.aspx 1/0")});
        QCOMPARE(ui.text(QStringLiteral("mentTf")), ZelConst::gi().RANK_TODAY);
        QVERIFY(page->medal()->visible());

        ZEL_UI(ui, tap(QStringLiteral("tabWeakly")));
        settle();
        QCOMPARE(sent().last(), QStringLiteral("Ranking.aspx 2/0"));
        QCOMPARE(ui.text(QStringLiteral("mentTf")), ZelConst::gi().RANK_WEEK);
        QCOMPARE(ui.findAs<rt::MovieClip>(QStringLiteral("tabWeakly"))->currentFrame(), 1);
        // Frame 1 is the chosen tab, frame 2 the one not chosen.
        QCOMPARE(ui.findAs<rt::MovieClip>(QStringLiteral("tabToday"))->currentFrame(), 2);

        // Around the member on the week tab: the own row marked in white, no medal; the same page.
        ZEL_UI(ui, tap(QStringLiteral("myRankBtn")));
        settle();
        QCOMPARE(sent().last(), QStringLiteral("Ranking.aspx 2/1"));
        // The same page object is refilled, so the pointer taken at the start stays good for the
        // checks that follow.
        QCOMPARE(rankPage(), page);
        QCOMPARE(ui.findAs<rt::MovieClip>(QStringLiteral("tabWeakly"))->currentFrame(), 1);
        QVERIFY(!page->medal()->visible());
        int mine = 0;
        for (const auto& row : page->rowArr()) {
            if (!row->isMyRow()) continue;
            ++mine;
            QCOMPARE(row->memIdx(), QStringLiteral("1002"));
            QCOMPARE(ui.findAs<rt::MovieClip>(QStringLiteral("rank1002.bg"))->currentFrame(), 2);
            QCOMPARE(ui.findAs<rt::TextField>(QStringLiteral("rank1002.pointTf"))->getTextFormat().color, std::optional<quint32>(0xFFFFFF));
        }
        // Without this count, a list lacking the member's own row would pass the loop unnoticed.
        QCOMPARE(mine, 1);

        // A tab again: a top list without the mark, with the medal.
        ZEL_UI(ui, tap(QStringLiteral("tabToday")));
        settle();
        QCOMPARE(sent().last(), QStringLiteral("Ranking.aspx 1/0"));
        QVERIFY(page->medal()->visible());
        // The mark belongs to the list around the member, so no row may keep it once a top list is
        // shown.
        for (const auto& row : page->rowArr()) QVERIFY(!row->isMyRow());

        // Back to the statistics: asked again, on a new statistics page.
        ZEL_UI(ui, tap(QStringLiteral("infoBtn")));
        ZEL_UI(ui, waitForTappable(QStringLiteral("StudyInfoPage.rankingBtn"), 2000));
        // The statistics are fetched anew on the way back, not shown from the earlier reply.
        QCOMPARE(sent().last(), QStringLiteral("MyLearnInfoV2.aspx -/-"));
    }

    void rowsShowRankIdLevelAndPoints() {
        // A member with a nickname far wider than the id column, second today.
        QVERIFY(m_app.service().store().exec(
            QStringLiteral("INSERT INTO members (idx, nick, point) VALUES (3900, 'ExtraordinarilyLongNickname', 2600)")));
        // The day's 999 points differ from the member's total of 2600 on purpose: the row shows
        // the first as points and derives the level from the second.
        setToday(3900, 300, 999);
        openRanking();
        zeltest::UiDriver& ui = *m_ui;
        // Seven characters are kept and three dots follow.
        QCOMPARE(ui.text(QStringLiteral("rank3900.nickNameTf")), QStringLiteral("Extraor..."));
        QCOMPARE(ui.text(QStringLiteral("rank3900.noTf")), QStringLiteral("1"));
        QCOMPARE(ui.text(QStringLiteral("rank3900.pointTf")), QStringLiteral("999"));
        // 2600 points is level 5: five stones of the first step.
        QCOMPARE(ui.text(QStringLiteral("rank3900.lvTf")), QStringLiteral("5"));
        QCOMPARE(ui.findAs<rt::MovieClip>(QStringLiteral("rank3900.lvStone"))->currentFrame(), 5);
        // Rows one below the other, the list from its top.
        const auto& rows = rankPage()->rowArr();
        // Makes sure the loop below has several neighbours to compare; with a single row it would
        // check nothing.
        QVERIFY(rows.size() > 5);
        for (qsizetype i = 1; i < rows.size(); ++i) QCOMPARE(rows.at(i)->y(), rows.at(i - 1)->y() + rows.at(i - 1)->height());

        // The character opens that member's card through the shell.
        const auto notes = zeltest::NoteRecorder::install({BaseView::SHOW_MEM_INFO});
        // The character can appear later than the row's text, so the tap has to wait for it.
        ZEL_UI(ui, waitUntil([&] { return ui.isShown(QStringLiteral("rank3900.cha")); }, 10000, QStringLiteral("the character")));
        ZEL_UI(ui, tap(QStringLiteral("rank3900.cha")));
        QCOMPARE(notes->count(BaseView::SHOW_MEM_INFO), 1);
        // The note carries the member's number as a QString; any_cast throws if the body holds
        // another type.
        QCOMPARE(std::any_cast<QString>(notes->last(BaseView::SHOW_MEM_INFO).getBody()), QStringLiteral("3900"));
    }

    void theBackKeyOnTheRankingLeadsToTheMainMenu() {
        openRanking();
        m_ui->key(rt::KeyCode::ESCAPE);
        ZEL_UI((*m_ui), waitUntil([this] { return menuIsUp(); }, 5000, QStringLiteral("the main menu")));
        // The menu being up isn't enough: the statistics mediator must be gone as well.
        QVERIFY(!screen());
    }

    void leavingWhileAListIsOnItsWayChangesNothing() {
        openRanking();
        zeltest::UiDriver& ui = *m_ui;
        // Set after the ranking has loaded, so the delay falls on the week list and not on an
        // earlier request.
        m_app.transport().transport()->delayNext(500, 1);
        ZEL_UI(ui, tap(QStringLiteral("tabWeakly")));
        // Tapped without settle(), so that the screen is left while the week list is still
        // awaited.
        ZEL_UI(ui, tap(QStringLiteral("RankinfoPage.prevBtn")));
        ZEL_UI(ui, waitUntil([this] { return menuIsUp(); }, 5000, QStringLiteral("the main menu")));
        // Advancing 1000 goes past the delay of 500, so the reply comes after the screen has been
        // left; it must not bring the page back.
        ui.advance(1000); // the late list finds no screen
        QVERIFY(!screen());
        QVERIFY(!ui.find(QStringLiteral("RankinfoPage")));
    }
};

QTEST_MAIN(tst_StudyInfoScreen)
#include "tst_StudyInfoScreen.moc"
