#include "app/consts/ComponentType.h"
#include "app/model/vo/PointData.h"
#include "app/view/study/StudyTimer.h"
#include "app/view/study/template/TestChoice.h"
#include "ChoiceCardRun.h"
#include "korvane7/consts/ApplicationBaseType.h"
#include "runtime/display/TextField.h"

#include <QtTest>

using namespace zel;
using zeltest::ChoiceCardRun;

namespace {
QString rowPath(int i) { return QStringLiteral("cModule.row%1").arg(i); }
const QString TICK = QStringLiteral("sndChime2");
} // namespace

// The timed choice tests in the card host: the ready panel, the countdown second by second with
// its ticks, the time running out as a miss, a pick in the last moment, keys on the phone, the star,
// and leaving mid-countdown.
class tst_TestChoice : public QObject {
    Q_OBJECT

    std::unique_ptr<ChoiceCardRun> m_run;

    std::shared_ptr<TestChoice> showTest(const QString& type) { return m_run->show<TestChoice>(type); }
    static QString answerOf(const QString& type) {
        return type == ComponentType::TEST_CHOICE_KE ? QStringLiteral("apple") : QStringLiteral("사과");
    }
    bool tapRow(const TestChoice& card, const QString& text) {
        const int row = ChoiceCardRun::rowOf(*card.cModule(), text);
        if (row < 0) return false;
        const bool tapped = m_run->ui.tap(rowPath(row));
        if (!tapped) qWarning() << m_run->ui.error();
        return tapped;
    }

private Q_SLOTS:
    void init() {
        m_run = std::make_unique<ChoiceCardRun>();
        ZelCtrl::gi().isTestChoicePopup = false;
    }
    void cleanup() { m_run.reset(); }

    void tests_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("longTerm");
        QTest::addColumn<int>("seconds");
        QTest::newRow("TEST_CHOICE_EK") << ComponentType::TEST_CHOICE_EK << false << 5;
        QTest::newRow("TEST_CHOICE_EK long-term") << ComponentType::TEST_CHOICE_EK << true << 3;
        QTest::newRow("TEST_CHOICE_KE") << ComponentType::TEST_CHOICE_KE << false << 3;
    }

    // Without the ready panel the count starts as the card is built: one tick and one number a
    // second, and at exactly the limit the answer's row shows "correct", none "wrong"; the card is
    // booked wrong 100 ms after the word, with no time-clear and no point.
    void theTimeRunsOut_data() { tests_data(); }
    void theTimeRunsOut() {
        QFETCH(QString, type);
        QFETCH(bool, longTerm);
        QFETCH(int, seconds);
        ZelCtrl::gi().isSL = longTerm;
        auto card = showTest(type);
        QVERIFY(card);
        QVERIFY(!m_run->ui.isShown(QStringLiteral("readyPanel")));
        QCOMPARE(card->timer()->currentTime(), seconds);
        QCOMPARE(card->timer()->numMc()->currentFrame(), seconds);
        m_run->advance(1); // an interface sound plays right after the event that asked for it
        QCOMPARE(m_run->played(TICK), 1);
        for (int n = seconds - 1; n >= 1; --n) {
            m_run->advance(1000);
            QCOMPARE(card->timer()->numMc()->currentFrame(), n);
            QCOMPARE(m_run->played(TICK), seconds - n + 1);
        }
        m_run->advance(998);
        QVERIFY(card->timer()->numMc()->currentFrame() != StudyTimer::TIME_UP_FRAME);
        QVERIFY(!card->isLockEvent);
        m_run->advance(1); // exactly the limit
        QCOMPARE(card->timer()->numMc()->currentFrame(), StudyTimer::TIME_UP_FRAME);
        QCOMPARE(m_run->played(TICK), seconds); // no tick at the end
        const QStringList modes = ChoiceCardRun::modes(*card->cModule());
        QCOMPARE(modes.count(RowChoice::CORRECT), 1);
        QCOMPARE(modes.count(RowChoice::WRONG), 0);
        QCOMPARE(modes[ChoiceCardRun::rowOf(*card->cModule(), answerOf(type))], RowChoice::CORRECT);
        // Nothing can be picked now.
        (void)m_run->ui.tap(rowPath(0));
        m_run->card->pressNumber(49);
        QCOMPARE(ChoiceCardRun::modes(*card->cModule()), modes);
        QVERIFY(m_run->untilWordEnds());
        m_run->advance(99);
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHECK_ANSWER), 0);
        m_run->advance(1);
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHECK_ANSWER), 1);
        const WordCardPtr dealt = ZelCtrl::gi().cardData;
        QVERIFY(!dealt->isCorrect);
        QVERIFY(!dealt->isRightMove);
        QCOMPARE(m_run->log->count(StudyView::EVENT_TIME_CLEAR), 0);
        QCOMPARE(m_run->log->count(StudyView::EVENT_DECK_ICON_UP), 0);
        QVERIFY(m_run->log->points.isEmpty());
        m_run->advance(10000);
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QCOMPARE(m_run->played(TICK), seconds);
    }

    // A right pick in the last moment stops the count: no time-out follows, the ring stops and
    // the number stays; "14" goes up at once and the card is booked right after the word.
    void aPickInTheLastMoment_data() { tests_data(); }
    void aPickInTheLastMoment() {
        QFETCH(QString, type);
        QFETCH(bool, longTerm);
        QFETCH(int, seconds);
        ZelCtrl::gi().isSL = longTerm;
        auto card = showTest(type);
        m_run->advance(seconds * 1000 - 1);
        QVERIFY(tapRow(*card, answerOf(type)));
        QCOMPARE(m_run->log->count(StudyView::EVENT_TIME_CLEAR), 1);
        QCOMPARE(m_run->log->points, QStringList{PointData::CORRECT_SHORT_WAVE});
        QVERIFY(ZelCtrl::gi().cardData->isRightMove);
        m_run->advance(1);
        QCOMPARE(card->timer()->numMc()->currentFrame(), 1);
        QVERIFY(!card->timer()->progressMc()->isPlaying());
        QVERIFY(m_run->untilWordEnds());
        m_run->advance(100);
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QVERIFY(ZelCtrl::gi().cardData->isCorrect);
        m_run->advance(10000);
        QCOMPARE(card->timer()->numMc()->currentFrame(), 1);
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHECK_ANSWER), 1);
    }

    // The ready panel: the time allowed, nothing counting until the start button is tapped; then
    // the card's background comes on and the count starts from the full time.
    void theReadyPanel_data() { tests_data(); }
    void theReadyPanel() {
        QFETCH(QString, type);
        QFETCH(bool, longTerm);
        QFETCH(int, seconds);
        ZelCtrl::gi().isSL = longTerm;
        ZelCtrl::gi().isTestChoicePopup = true;
        auto card = showTest(type);
        QVERIFY2(m_run->ui.waitForTappable(QStringLiteral("goBtn"), 1000), qPrintable(m_run->ui.error()));
        QCOMPARE(m_run->ui.text(QStringLiteral("readyPanel.tf")), QStringLiteral("%1초").arg(seconds));
        QVERIFY(!m_run->ui.isShown(QStringLiteral("cModule")));
        QVERIFY(!m_run->ui.isShown(QStringLiteral("timer")));
        QVERIFY(!m_run->ui.isShown(QStringLiteral("iconPanel")));
        m_run->advance(20000);
        QCOMPARE(m_run->played(TICK), 0);
        QCOMPARE(m_run->log->names, QStringList());
        // Keys do nothing on the panel: no rows yet, and Enter is for the desktop.
        m_run->card->pressNumber(49);
        m_run->card->pressEnter();
        QVERIFY(!card->isPassPopup());
        QVERIFY2(m_run->ui.tap(QStringLiteral("goBtn")), qPrintable(m_run->ui.error()));
        QCOMPARE(m_run->log->names, QStringList{StudyView::EVENT_CARD_BG_ON});
        QVERIFY(!m_run->ui.isShown(QStringLiteral("readyPanel")));
        QVERIFY(!m_run->ui.isShown(QStringLiteral("goBtn")));
        QVERIFY(m_run->ui.isShown(QStringLiteral("timer")));
        QCOMPARE(card->timer()->currentTime(), seconds);
        m_run->advance(1);
        QCOMPARE(m_run->played(TICK), 1);
        m_run->advance(99);
        QCOMPARE(card->cModule()->filledRows().size(), 4);
        QVERIFY(m_run->ui.canTap(rowPath(0)));
        m_run->advance(seconds * 1000);
        QCOMPARE(card->timer()->numMc()->currentFrame(), StudyTimer::TIME_UP_FRAME);
    }

    // The prompts: TEST_CHOICE_EK the word and its pronunciation, TEST_CHOICE_KE the meaning; the
    // word is not spoken at the start.
    void thePromptIsShownNotSpoken_data() { tests_data(); }
    void thePromptIsShownNotSpoken() {
        QFETCH(QString, type);
        QFETCH(bool, longTerm);
        ZelCtrl::gi().isSL = longTerm;
        showTest(type);
        if (type == ComponentType::TEST_CHOICE_KE) {
            QCOMPARE(m_run->ui.text(QStringLiteral("korTf")), QStringLiteral("사과"));
        } else {
            QCOMPARE(m_run->ui.text(QStringLiteral("engTf")), QStringLiteral("apple"));
            QCOMPARE(m_run->ui.text(QStringLiteral("dictionTf")), QStringLiteral("[ǽpl]"));
        }
        m_run->advance(WaveSounds::FALLBACK_MS);
        QCOMPARE(m_run->wordEnds, 0);
    }

    // Keys act on the phone once the rows are filled: 1 to 4 pick, 0 is the star where it is
    // offered (not on a starred card, not in long-term study for TEST_CHOICE_EK); Enter does nothing.
    void keysOnThePhone_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("longTerm");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("atMs");
        QTest::addColumn<QString>("result"); // "pick", "star", "none"
        const QString ek = ComponentType::TEST_CHOICE_EK, ke = ComponentType::TEST_CHOICE_KE;
        QTest::newRow("1 before the rows") << ek << false << 49 << 50 << "none";
        QTest::newRow("1 with the rows") << ek << false << 49 << 100 << "pick";
        QTest::newRow("keypad 4") << ke << false << 100 << 100 << "pick";
        QTest::newRow("0") << ek << false << 48 << 500 << "star";
        QTest::newRow("keypad 0, KE") << ke << false << 96 << 500 << "star";
        QTest::newRow("0 before the rows") << ek << false << 48 << 50 << "none";
        QTest::newRow("0 in long-term study") << ek << true << 48 << 500 << "none";
        QTest::newRow("Enter") << ek << false << 13 << 500 << "none";
        QTest::newRow("another key") << ke << false << 65 << 500 << "none";
    }
    void keysOnThePhone() {
        QFETCH(QString, type);
        QFETCH(bool, longTerm);
        QFETCH(int, key);
        QFETCH(int, atMs);
        QFETCH(QString, result);
        ZelCtrl::gi().isSL = longTerm;
        auto card = showTest(type);
        QCOMPARE(bool(card->forgetBtn()), false);
        m_run->advance(atMs);
        if ((key >= 49 && key <= 52) || (key >= 97 && key <= 100)) m_run->card->pressNumber(key);
        else if (key == 13) m_run->card->pressEnter();
        else m_run->card->pressEtc(key);
        const QStringList modes = ChoiceCardRun::modes(*card->cModule());
        QCOMPARE(modes.count(RowChoice::DEFAULT) < 4, result != QLatin1String("none"));
        QCOMPARE(ZelCtrl::gi().cardData->isPin(), result == QLatin1String("star"));
        QCOMPARE(card->isLockEvent, result != QLatin1String("none"));
        m_run->advance(10000);
        // Untouched, the time runs out; either way one result.
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHECK_ANSWER), 1);
    }

    // The star: offered once the rows are there (not in long-term study for TEST_CHOICE_EK, not
    // on a starred card); a tap stars the card, stops the count with its number, shows the answer
    // and books the card wrong 500 ms after the word.
    void theStar_data() { tests_data(); }
    void theStar() {
        QFETCH(QString, type);
        QFETCH(bool, longTerm);
        QFETCH(int, seconds);
        ZelCtrl::gi().isSL = longTerm;
        auto card = showTest(type);
        m_run->advance(100);
        const bool offered = !(longTerm && type == ComponentType::TEST_CHOICE_EK);
        QCOMPARE(bool(card->forgetBtn()), offered);
        if (!offered) return;
        m_run->advance(1000);
        QVERIFY2(m_run->ui.tap(QStringLiteral("forgetBtn")), qPrintable(m_run->ui.error()));
        QVERIFY(ZelCtrl::gi().cardData->isPin());
        QCOMPARE(m_run->log->points, QStringList{PointData::PIN_SELECT});
        QCOMPARE(m_run->log->count(StudyView::EVENT_TIME_CLEAR), 1);
        QCOMPARE(ChoiceCardRun::modes(*card->cModule()).count(RowChoice::CORRECT), 1);
        m_run->advance(5000);
        QCOMPARE(card->timer()->currentTime(), seconds - 1); // the number stays
        QVERIFY(card->timer()->numMc()->currentFrame() != StudyTimer::TIME_UP_FRAME);
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QVERIFY(!ZelCtrl::gi().cardData->isCorrect);
        QVERIFY(!ZelCtrl::gi().cardData->isRightMove);
    }

    // A card dealt starred gets no star; a right pick earns "14" and "2".
    void aStarredCard() {
        m_run->deal(DeckType::DECK3, true);
        auto card = showTest(ComponentType::TEST_CHOICE_EK);
        m_run->advance(100);
        QVERIFY(!card->forgetBtn());
        m_run->card->pressEtc(48);
        QVERIFY(!card->isLockEvent);
        QVERIFY(tapRow(*card, QStringLiteral("사과")));
        QCOMPARE(m_run->log->points, (QStringList{PointData::CORRECT_SHORT_WAVE, PointData::PIN_STUDY_CORRECT}));
    }

    // Two candidates: the count runs the same and the pick is judged the same.
    void fewerThanFourCandidates() {
        m_run.reset();
        m_run = std::make_unique<ChoiceCardRun>(2);
        ZelCtrl::gi().isTestChoicePopup = false;
        auto card = showTest(ComponentType::TEST_CHOICE_KE);
        m_run->advance(100);
        QCOMPARE(card->cModule()->filledRows().size(), 2);
        m_run->card->pressNumber(51); // row2 has no candidate
        QVERIFY(!card->isLockEvent);
        m_run->advance(2900);
        QCOMPARE(card->timer()->numMc()->currentFrame(), StudyTimer::TIME_UP_FRAME);
    }

    // The desktop's side panel pauses the count and resumes it from the number shown, once.
    void pauseAndResume() {
        auto card = showTest(ComponentType::TEST_CHOICE_EK);
        m_run->advance(1500);
        m_run->card->stopTestTEmplate();
        m_run->advance(10000);
        QCOMPARE(card->timer()->currentTime(), 4);
        m_run->card->startTestTEmplate();
        m_run->card->startTestTEmplate(); // never a second series of steps
        m_run->advance(1000);
        QCOMPARE(card->timer()->currentTime(), 3);
        m_run->advance(3000);
        QCOMPARE(card->timer()->numMc()->currentFrame(), StudyTimer::TIME_UP_FRAME);
        m_run->card->startTestTEmplate(); // after the time-out: nothing
        m_run->advance(10000);
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QCOMPARE(m_run->played(TICK), 5);
    }

    // Leaving mid-countdown, on the panel or while the word plays: nothing more is sent or ticks.
    void leavingAtAnyMoment_data() {
        QTest::addColumn<bool>("panel");
        QTest::addColumn<int>("leaveAtMs");
        QTest::addColumn<bool>("picked");
        QTest::newRow("on the ready panel") << true << 500 << false;
        QTest::newRow("before the rows") << false << 50 << false;
        QTest::newRow("mid-countdown") << false << 2500 << false;
        QTest::newRow("in the time-out's word") << false << 5200 << false;
        QTest::newRow("in the pick's word") << false << 1500 << true;
    }
    void leavingAtAnyMoment() {
        QFETCH(bool, panel);
        QFETCH(int, leaveAtMs);
        QFETCH(bool, picked);
        ZelCtrl::gi().isTestChoicePopup = panel;
        auto card = showTest(ComponentType::TEST_CHOICE_EK);
        if (picked) {
            m_run->advance(1000);
            QVERIFY(tapRow(*card, QStringLiteral("사과")));
            m_run->advance(leaveAtMs - 1000);
        } else {
            m_run->advance(leaveAtMs);
        }
        const int sent = int(m_run->log->names.size());
        const int ticks = m_run->played(TICK);
        m_run->card->dispose();
        m_run->card->dispose();
        m_run->advance(20000);
        QCOMPARE(int(m_run->log->names.size()), sent);
        QCOMPARE(m_run->played(TICK), ticks);
        QVERIFY(card->isDisposed());
    }
};

QTEST_MAIN(tst_TestChoice)
#include "tst_TestChoice.moc"
