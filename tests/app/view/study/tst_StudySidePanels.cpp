/*
 * Checks the panels beside the desktop study card against the model held in ZelCtrl. A test sets
 * figures or decks there, then causes a rebuild, a refill, a pointer move or a tap, and reads the
 * result back from the screen by path. Time passes only through the fixture's advance(), which
 * lets the clock tests place a tick to the millisecond. Most tests set the model before the step
 * that reads it, because the panels show what they took at that step and not later changes.
 */
#include "DesktopStudyFixture.h"

#include "app/consts/DeckType.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/view/study/DeckNavi.h"
#include "app/view/study/RightInfo.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

#include <QtTest>

using namespace zel;
using zeltest::DesktopStudyFixture;

// The desktop study screen's side panels: the right panel's clock and figures, the deck navigator's
// counts under the pointer, and the quick menu's ways out.
class tst_StudySidePanels : public QObject {
    Q_OBJECT

    std::unique_ptr<DesktopStudyFixture> m_run;
    // Looks the field up by path at each call, so it still reads the right panel after RESET has
    // put a new one in place.
    QString shown(const QString& part) const { return m_run->ui->text(QStringLiteral("study.RightInfo.") + part); }
    QPointF centreOf(const QString& path) const { return m_run->ui->find(path)->getBounds(nullptr).center(); }

private Q_SLOTS:
    // The two names given here are the notifications whose counts the quick menu test reads.
    void init() { m_run = std::make_unique<DesktopStudyFixture>(QStringList{ZelCMD::START_LIBRARY, ZelCMD::START_STUDYINFO}); }
    void cleanup() { m_run.reset(); }

    // The rows sit on the carries: 00:00:59 plus one second must roll the minute, and 23:59:59
    // must go on to 24:00:00 instead of wrapping to zero. An empty stored time counts as zero.
    void theClockCountsOnFromTheStoredTime_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a minute") << "00:00:59" << 1 << "00:01:00";
        QTest::newRow("an hour") << "00:59:59" << 1 << "01:00:00";
        QTest::newRow("past a day") << "23:59:59" << 1 << "24:00:00";
        QTest::newRow("a few") << "01:02:03" << 3 << "01:02:06";
        QTest::newRow("nothing stored") << "" << 2 << "00:00:02";
    }
    void theClockCountsOnFromTheStoredTime() {
        QFETCH(QString, stored);
        QFETCH(int, seconds);
        QFETCH(QString, expected);
        // Set before RESET, because the rebuilt panel takes its starting time from here.
        ZelCtrl::gi().todayStudyTime = stored;
        m_run->send(StudyView::RESET);
        m_run->advance(999);
        QCOMPARE(ZelCtrl::gi().todayStudyTime, stored); // the first tick comes a second after the build
        // Completes the first second and adds the rest: for 3 seconds that is 999 + 1 + 2000 =
        // 3000 ms, so three ticks.
        m_run->advance(1 + (seconds - 1) * 1000);
        QCOMPARE(shown(QStringLiteral("timeTf")), expected);
        QCOMPARE(ZelCtrl::gi().todayStudyTime, expected);
    }

    // A stop loses the second in progress: the next tick is a whole second after the start.
    void aStopAndStartResumesFromTheShownTime() {
        // One tick falls at 1000 ms and gives 00:10:01; the remaining 500 ms are the part that the
        // stop throws away.
        m_run->advance(1500);
        m_run->send(StudyView::TIMER_STOP);
        m_run->send(StudyView::TIMER_START);
        // If the 500 ms had been kept, a tick would already have come within these 999 ms.
        m_run->advance(999);
        QCOMPARE(shown(QStringLiteral("timeTf")), QStringLiteral("00:10:01"));
        m_run->advance(1);
        QCOMPARE(shown(QStringLiteral("timeTf")), QStringLiteral("00:10:02"));
    }

    // Five stones make a step, so the frame is (step - 1) * 5 + count: step 3 with 2 stones gives
    // 2 * 5 + 2 = 12. With no stones, or at step 0, that would fall below the first frame, and
    // frame 1 is expected.
    void theLevelStonesFrameFollowsStepAndCount_data() {
        QTest::addColumn<uint>("step");
        QTest::addColumn<uint>("count");
        QTest::addColumn<int>("frame");
        QTest::newRow("step 1, 1 stone") << 1u << 1u << 1;
        QTest::newRow("step 1, 5 stones") << 1u << 5u << 5;
        QTest::newRow("step 2, 1 stone") << 2u << 1u << 6;
        QTest::newRow("step 3, 2 stones") << 3u << 2u << 12;
        QTest::newRow("step 1, none") << 1u << 0u << 1;
        QTest::newRow("step 0, none") << 0u << 0u << 1;
    }
    void theLevelStonesFrameFollowsStepAndCount() {
        QFETCH(uint, step);
        QFETCH(uint, count);
        QFETCH(int, frame);
        ZelCtrl::gi().levelStoneStep = step;
        ZelCtrl::gi().levelStoneCnt = count;
        // The panel was built before these values were set, so it has to be refilled by hand.
        m_run->view().rightInfo()->setInfo();
        QCOMPARE(m_run->ui->findAs<rt::MovieClip>(QStringLiteral("study.RightInfo.lvStone"))->currentFrame(), frame);
    }

    // The text after a wave's points are saved is the total and today's points; a later refill from
    // ZelCtrl shows the member's own points while they are below that total.
    void theRefreshTextSetsTheTotalAndTodaysPoints() {
        ZelCtrl& ctrl = ZelCtrl::gi();
        // The refresh text carries only the two point figures, so today's study amount has to come
        // from the model.
        ctrl.studyAmtToday = QStringLiteral("17");
        m_run->send(StudyView::REFRESH_RIGHT_INFO, QStringLiteral("1200_35"));
        QCOMPARE(shown(QStringLiteral("totalPointTf")), QStringLiteral("1200"));
        QCOMPARE(shown(QStringLiteral("todayPointTf")), QStringLiteral("35"));
        QCOMPARE(shown(QStringLiteral("todayStudyTf")), QStringLiteral("17"));
        QCOMPARE(ctrl.pointTotal, QStringLiteral("1200"));
        QCOMPARE(ctrl.pointToday, QStringLiteral("35"));
        // Without a body the refill shows the smaller of the two figures: 1190 against a total of
        // 1200 gives 1190, while 1300 further down gives 1200.
        ctrl.point = 1190;
        m_run->send(StudyView::REFRESH_RIGHT_INFO);
        QCOMPARE(shown(QStringLiteral("totalPointTf")), QStringLiteral("1190"));
        ctrl.point = 1300;
        m_run->send(StudyView::REFRESH_RIGHT_INFO);
        QCOMPARE(shown(QStringLiteral("totalPointTf")), QStringLiteral("1200"));
    }

    // The count under the pointer is the deck's at the moment the pointer comes; a card moved
    // meanwhile shows at the next visit.
    void theDeckNavigatorShowsCountsUnderThePointer() {
        DesktopStudyFixture::fillDeck(DeckType::DECK3, 4);
        DesktopStudyFixture::fillDeck(DeckType::DECKL2, 2);
        const auto navi = m_run->view().deckNavi();
        QVERIFY(!navi->shortBubble()->visible());
        m_run->host->move(centreOf(QStringLiteral("study.DeckNavi.deck3")));
        QVERIFY(navi->shortBubble()->visible());
        QCOMPARE(m_run->ui->text(QStringLiteral("study.DeckNavi.shortTf")), QStringLiteral("4"));
        const auto button = m_run->ui->find(QStringLiteral("study.DeckNavi.deck3"));
        QCOMPARE(navi->shortBubble()->x(), button->x() + button->width() / 2);
        // The pointer still rests on the button here, so the bubble must keep its old 4 until the
        // pointer leaves and returns.
        ZelCtrl::gi().getDeck(DeckType::DECK3)->removeLast();
        QCOMPARE(m_run->ui->text(QStringLiteral("study.DeckNavi.shortTf")), QStringLiteral("4"));
        m_run->host->move(QPointF(640, 500));
        QVERIFY(!navi->shortBubble()->visible());
        m_run->host->move(centreOf(QStringLiteral("study.DeckNavi.deck3")));
        QCOMPARE(m_run->ui->text(QStringLiteral("study.DeckNavi.shortTf")), QStringLiteral("3"));
        // Goes straight from one button to the other, so a single move has to hide the short
        // bubble and show the long one.
        m_run->host->move(centreOf(QStringLiteral("study.DeckNavi.longBtn")));
        QVERIFY(!navi->shortBubble()->visible());
        QVERIFY(navi->longBubble()->visible());
        QCOMPARE(m_run->ui->text(QStringLiteral("study.DeckNavi.l2Tf")), QStringLiteral("2"));
        m_run->host->move(QPointF(640, 500));
        QVERIFY(!navi->longBubble()->visible());
    }

    void theQuickMenuLeavesForItsScreen_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("start");
        QTest::newRow("library") << "libraryBtn" << ZelCMD::START_LIBRARY;
        QTest::newRow("statistics") << "infoBtn" << ZelCMD::START_STUDYINFO;
    }
    // Only the notification is checked; no other screen has to exist for it.
    void theQuickMenuLeavesForItsScreen() {
        QFETCH(QString, button);
        QFETCH(QString, start);
        ZEL_UI(*m_run->ui, tap(QStringLiteral("study.QuickMenu.") + button));
        QCOMPARE(m_run->notes->count(start), 1);
    }
};

QTEST_MAIN(tst_StudySidePanels)
#include "tst_StudySidePanels.moc"
