/*
 * Drives the shell's key control, its daily locks and its study button, and judges them by the
 * notifications they send. init() opens a run scope and registers a listening mediator that writes
 * into a recorder; a test then sets fields on the shared singletons, triggers an action and
 * compares the log. A notification with a body is logged as its name, a colon and the body, so the
 * expected strings are put together the same way.
 */
#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ZelCMD.h"
#include "app/control/MenuControl.h"
#include "app/control/StageInputKeyControl.h"
#include "app/model/module/LimitFunction.h"
#include "app/model/vo/StudyRequestData.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/Sprite.h"
#include "support/Recorder.h"
#include "support/RunScope.h"
#include "support/NoteRecorder.h"

#include <QtTest>

using namespace zel;

namespace {

// The notifications the keys, the locks and the navigation send.
const QStringList kSent = {BaseView::PRESS_PREV, BaseView::PRESS_NUMBER, BaseView::PRESS_ENTER, BaseView::PRESS_ETC,
                           BaseView::POPUP_OPEN, BaseView::MAKE_CHOICE_STUDY_TYPE_POPUP, ZelCMD::START_STUDY};

} // namespace

class TestShellNavigation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_run = std::make_unique<zeltest::RunScope>();
        rec.clear();
        // The listener is given the names in kSent only, so a test that expects a further
        // notification has to add its name there first.
        ZelFacade::gi().registerMediator(std::make_shared<zeltest::NoteRecorder>("Listener", kSent, rec));
    }
    // Ends the run here and not with the test object, so that one test's run is gone before the
    // next init() makes another.
    void cleanup() { m_run.reset(); }

    // --- key control

    void keysPerMode_data() {
        // An empty sent means that no notification is expected. downPrevented is about the
        // key-down event alone and tells whether its default action was stopped.
        QTest::addColumn<bool>("allKeys");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("downPrevented");
        QTest::newRow("back only: escape") << false << rt::KeyCode::ESCAPE << BaseView::PRESS_PREV << true;
        QTest::newRow("back only: back key") << false << rt::KeyCode::BACK << BaseView::PRESS_PREV << true;
        // In the back-only mode other keys are neither announced nor stopped, so they keep their
        // default action.
        QTest::newRow("back only: enter") << false << rt::KeyCode::ENTER << "" << false;
        QTest::newRow("back only: digit 1") << false << 49 << "" << false;
        QTest::newRow("all: escape") << true << rt::KeyCode::ESCAPE << BaseView::PRESS_PREV << true;
        // The rows take both ends of the two digit ranges, 49 to 52 on the main row and 97 to 100
        // on the keypad. The digit 5, with 53 or 101, lies just past them and goes out as
        // PRESS_ETC with its code.
        QTest::newRow("all: main-row 1") << true << 49 << BaseView::PRESS_NUMBER + ":49" << true;
        QTest::newRow("all: main-row 4") << true << 52 << BaseView::PRESS_NUMBER + ":52" << true;
        QTest::newRow("all: keypad 1") << true << 97 << BaseView::PRESS_NUMBER + ":97" << true;
        QTest::newRow("all: keypad 4") << true << 100 << BaseView::PRESS_NUMBER + ":100" << true;
        QTest::newRow("all: enter") << true << rt::KeyCode::ENTER << BaseView::PRESS_ENTER << true;
        QTest::newRow("all: digit 5") << true << 53 << BaseView::PRESS_ETC + ":53" << true;
        QTest::newRow("all: keypad 5") << true << 101 << BaseView::PRESS_ETC + ":101" << true;
        QTest::newRow("all: letter A") << true << 65 << BaseView::PRESS_ETC + ":65" << true;
    }
    void keysPerMode() {
        QFETCH(bool, allKeys);
        QFETCH(int, key);
        QFETCH(QString, sent);
        QFETCH(bool, downPrevented);
        rt::HeadlessStage host;
        auto shell = std::make_shared<rt::Sprite>();
        host.addChild(shell);
        StageInputKeyControl::gi().addKeyEvent(shell, false,
                                               allKeys ? StageInputKeyControl::ALL_KEY : StageInputKeyControl::PREV_ONLY);
        // keyDown() returns false when the default action was prevented, hence the negation: for
        // escape it returns false and downPrevented is true.
        QCOMPARE(!host.keyDown(key), downPrevented);
        QVERIFY(rec.log().isEmpty()); // nothing while the key is held
        host.keyUp(key);
        // An empty sent has to become an empty list, because a list holding one empty string would
        // not equal an empty log.
        QCOMPARE(rec.log(), sent.isEmpty() ? QStringList() : QStringList{sent});
    }

    // The shell switches key handling on before it is on a stage; it starts once it gets there,
    // and a mode change while listening adds no second listener.
    void waitsForTheStageAndSwitchesModes() {
        rt::HeadlessStage host;
        auto shell = std::make_shared<rt::Sprite>();
        StageInputKeyControl& keys = StageInputKeyControl::gi();
        keys.addKeyEvent(shell);
        QVERIFY(keys.isWaiting());
        // The shell is not on the stage yet, so this press must be lost and not kept for later.
        host.key(rt::KeyCode::ESCAPE);
        QVERIFY(rec.log().isEmpty());
        host.addChild(shell);
        QVERIFY(keys.isListening());
        QCOMPARE(keys.type(), StageInputKeyControl::PREV_ONLY);

        keys.addKeyEvent(shell, false, StageInputKeyControl::ALL_KEY);
        host.key(49);
        // A second listener would log this entry twice, which the exact list rules out. Key 49 is
        // announced at all only because the mode is now ALL_KEY.
        QCOMPARE(rec.log(), QStringList{BaseView::PRESS_NUMBER + ":49"});

        keys.removeKeyEvent();
        rec.clear();
        // keyDown() returns true now, the opposite of the same press while listening, because
        // nothing prevents the default action any more.
        QVERIFY(host.keyDown(rt::KeyCode::BACK)); // the back key keeps its platform meaning
        host.keyUp(rt::KeyCode::BACK);
        QVERIFY(rec.log().isEmpty());
    }

    // The shell view taken to a new stage after its first stage is gone is heard there.
    void aStageGoneMeanwhileIsNotTakenForListening() {
        auto shell = std::make_shared<rt::Sprite>();
        StageInputKeyControl& keys = StageInputKeyControl::gi();
        {
            rt::HeadlessStage first;
            first.addChild(shell);
            keys.addKeyEvent(shell);
            QVERIFY(keys.isListening());
            // The shell leaves the stage before the first host is destroyed, and removeKeyEvent()
            // is not called. The key control has to notice by itself that it no longer listens.
            first.stage().removeChild(shell);
        }
        QVERIFY(!keys.isListening());
        rt::HeadlessStage second;
        second.addChild(shell);
        // A stale listening state would let this call pass without attaching to the second stage,
        // and the escape below would go unheard.
        keys.addKeyEvent(shell);
        QVERIFY(keys.isListening());
        second.key(rt::KeyCode::ESCAPE);
        QCOMPARE(rec.log(), QStringList{BaseView::PRESS_PREV});
    }

    // Removing has to cancel the waiting as well; otherwise the listening already called off would
    // begin as soon as the shell reaches a stage.
    void removedBeforeTheStageNeverListens() {
        rt::HeadlessStage host;
        auto shell = std::make_shared<rt::Sprite>();
        StageInputKeyControl::gi().addKeyEvent(shell);
        StageInputKeyControl::gi().removeKeyEvent();
        host.addChild(shell);
        QVERIFY(!StageInputKeyControl::gi().isListening());
        host.key(rt::KeyCode::ESCAPE);
        QVERIFY(rec.log().isEmpty());
    }

    // --- daily locks

    void dailyLocks_data() {
        // The lock opens for a zero limit, for an amount of today that reaches the limit, for a
        // total below the newcomer amount, for an administrator and on a weekend. Apart from the
        // zero-limit row, each open row meets just one of these conditions, so a failing row
        // points at the condition that broke.
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("today");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("newbie");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("weekend");
        QTest::addColumn<bool>("open");
        QTest::newRow("no limit from the service") << 0 << "0" << 500 << 0 << false << false << true;
        QTest::newRow("below the limit") << 30 << "12" << 500 << 100 << false << false << false;
        QTest::newRow("equal to the limit") << 30 << "30" << 500 << 100 << false << false << true;
        // An empty amount counts as 0, which is below 30, so the lock stays shut and the popup
        // names 0 as today's amount.
        QTest::newRow("no amount yet") << 30 << "" << 500 << 0 << false << false << false;
        QTest::newRow("a fraction reaching the limit") << 30 << "30.9" << 500 << 100 << false << false << true;
        QTest::newRow("a fraction below the limit") << 30 << " 12.9" << 500 << 100 << false << false << false;
        QTest::newRow("newcomer") << 30 << "0" << 99 << 100 << false << false << true;
        QTest::newRow("administrator") << 30 << "0" << 500 << 0 << true << false << true;
        QTest::newRow("weekend") << 30 << "0" << 500 << 0 << false << true << true;
    }
    void dailyLocks() {
        QFETCH(int, limit);
        QFETCH(QString, today);
        QFETCH(int, total);
        QFETCH(int, newbie);
        QFETCH(bool, admin);
        QFETCH(bool, weekend);
        QFETCH(bool, open);
        // LIMIT and CT are placeholders, replaced wherever they occur. With a limit of 30 and the
        // amount " 12.9" the popup reads "30 words a day (12 today), 30-12".
        PopupMsg::gi().setRow(PopupMsg::LIMIT_MENU, "LIMIT words a day (CT today), LIMIT-CT");
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.limitShop = limit;
        ctrl.limitCommunityWrite = limit;
        ctrl.studyAmtToday = today;
        ctrl.totalAmt = total;
        ctrl.limitNewbie = newbie;
        ctrl.memIdx = 77;
        // The list holds member numbers separated by commas. The plain "5" shows that another
        // member's entry does not open the lock for member 77.
        ctrl.adminList = admin ? "5,77" : "5";
        ctrl.isWeekend = weekend;

        QCOMPARE(LimitFunction::checkShop(), open);
        QCOMPARE(LimitFunction::checkCommunity(), open);
        if (open) {
            QVERIFY(rec.log().isEmpty());
        } else {
            // Gives the amount as the popup should show it: trimmed, read as a double and cut
            // towards zero, so " 12.9" becomes 12.
            const QString amount = QString::number(static_cast<int>(today.trimmed().toDouble()));
            const QString text = QString("%1 words a day (%2 today), %1-%2").arg(limit).arg(amount);
            // Both limits were set to the same value above, so each of the two refused checks
            // sends the same popup and the log holds it twice.
            QCOMPARE(rec.log(), QStringList({BaseView::POPUP_OPEN + ":" + text, BaseView::POPUP_OPEN + ":" + text}));
        }
    }

    // --- the study button

    void studyButton_data() {
        // The rows show what wins over what. A missing lesson comes before due long-term cards,
        // and due cards bring the choice popup unless easy mode is on. With easy mode on, the wait
        // flag decides between a popup and the start.
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<bool>("easy");
        QTest::addColumn<bool>("longDue");
        QTest::addColumn<bool>("mustWait");
        QTest::addColumn<QString>("sent");
        QTest::newRow("no lesson") << "" << false << true << false << BaseView::POPUP_OPEN + ":pick a lesson";
        QTest::newRow("long-term cards due") << "12" << false << true << false << BaseView::MAKE_CHOICE_STUDY_TYPE_POPUP;
        QTest::newRow("easy mode never offers long-term") << "12" << true << true << false
                                                          << ZelCMD::START_STUDY + ":DEFAULT_STUDY:12";
        QTest::newRow("short-term must wait") << "12" << true << true << true << BaseView::POPUP_OPEN + ":wait";
        QTest::newRow("short-term study") << "12" << false << false << false << ZelCMD::START_STUDY + ":DEFAULT_STUDY:12";
    }
    void studyButton() {
        QFETCH(QString, lesson);
        QFETCH(bool, easy);
        QFETCH(bool, longDue);
        QFETCH(bool, mustWait);
        QFETCH(QString, sent);
        PopupMsg::gi().setRow(PopupMsg::PLZ_GO_LESSON, "pick a lesson");
        PopupMsg::gi().setRow(PopupMsg::LESSON_WAIT_NOW, "wait");
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.lessonIdx = lesson;
        ctrl.isEasyMode = easy;
        ctrl.setMasterStudyReady(longDue);
        ctrl.setImpossibleDstudy(mustWait);
        MenuControl::gi().goStudy();
        // Exactly one notification is allowed, so a popup must take the place of the start and not
        // merely come before it.
        QCOMPARE(rec.log(), QStringList{sent});
        // Both easy rows set the readiness to true just before, yet it must read false once
        // goStudy() has run.
        if (easy) QVERIFY(!ctrl.isMasterStudyReady());
        QVERIFY(MenuControl::gi().isPossibleStudy(false)); // the library's start is never refused for it
    }

    void longTermStudyStart_data() {
        QTest::addColumn<bool>("notice");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("with notice") << true
                                     << QStringList{BaseView::POPUP_OPEN + ":long notice",
                                                    ZelCMD::START_STUDY + ":MASTER_STUDY:0"};
        QTest::newRow("without notice") << false << QStringList{ZelCMD::START_STUDY + ":MASTER_STUDY:0"};
    }
    // The notice does not hold the start back: startStudy(true) sends the popup first and the
    // start right after it, in the same call. The start carries 0 where a short-term start carries
    // its lesson.
    void longTermStudyStart() {
        QFETCH(bool, notice);
        QFETCH(QStringList, sent);
        PopupMsg::gi().setRow(PopupMsg::LSTUDY_NOTICE, "long notice");
        ZelCtrl::gi().isLstudyPopup = notice;
        MenuControl::gi().startStudy(true);
        QCOMPARE(rec.log(), sent);
        // The long-term flag must be set with the notice as well as without it, since later steps
        // choose the kind of study by it.
        QVERIFY(ZelCtrl::gi().isSL);
    }

private:
    zeltest::Recorder rec;
    std::unique_ptr<zeltest::RunScope> m_run;
};

QTEST_MAIN(TestShellNavigation)
#include "tst_ShellNavigation.moc"
