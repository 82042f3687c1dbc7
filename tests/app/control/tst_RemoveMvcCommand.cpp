/*
 * Runs the real RemoveMvcCommand against a facade filled with fake commands, proxies and
 * mediators, one set for each row of ScreenTable. A REMOVE_MVC notification carries the code of
 * the screen to keep; the command takes down the others, and the fakes write what happens to them
 * into one shared Recorder. The tests then compare that log and what the facade still holds.
 * init() sets the recorder before it registers anything, because the fakes reach it through g_rec.
 */
#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/ZelCMD.h"
#include "app/control/RemoveMvcCommand.h"
#include "app/control/ScreenTable.h"
#include "app/model/module/AnswerMaker.h"
#include "support/Recorder.h"
#include "support/RunScope.h"
#include "support/NoteRecorder.h"

#include <QtTest>

using namespace zel;

namespace {

// Points at the test object's own recorder. It has to stay valid as long as a fake is registered,
// since onRemove() writes through it.
zeltest::Recorder* g_rec = nullptr;

class FakeCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& n) override { g_rec->add("run:" + n.getName()); }
};

class FakeProxy : public mvc::Proxy {
public:
    using Proxy::Proxy;
    void onRemove() override { g_rec->add(getProxyName() + ":removed"); }
};

const QStringList kShellNotes = {BaseView::PRESS_ADD_EVENT, BaseView::PRESS_REMOVE_EVENT, BaseView::CHECK_STUDYING_OFF,
                                 BaseView::CHANGE_BG, BaseView::DISPOSE};

void registerScreen(const ScreenRow& part) {
    mvc::Facade& hub = ZelFacade::gi();
    // A fake command has no removal hook, so a removed command leaves no line in the log;
    // hasCommand() is what shows that it is gone.
    for (const auto& c : part.commands) hub.registerCommand<FakeCommand>(c.name);
    for (const auto& p : part.proxies) hub.registerProxy(std::make_shared<FakeProxy>(p.name));
    // Each of these mediators is given only its own screen's dispose notification, so the log
    // shows whether that arrived before the mediator was removed.
    for (const auto& m : part.mediators)
        hub.registerMediator(std::make_shared<zeltest::NoteRecorder>(m.name, QStringList{part.disposeNotification}, *g_rec, true));
}

// Everything still registered of the eight screens, as "kind:name" lines.
QStringList screenRegistrations() {
    mvc::Facade& hub = ZelFacade::gi();
    QStringList out;
    for (const auto& part : ScreenTable::rows()) {
        for (const auto& c : part.commands)
            if (hub.hasCommand(c.name)) out << "cmd:" + c.name;
        for (const auto& p : part.proxies)
            if (hub.hasProxy(p.name)) out << "proxy:" + p.name;
        for (const auto& m : part.mediators)
            if (hub.hasMediator(m.name)) out << "med:" + m.name;
    }
    return out;
}

// Builds the expected list in the same order as screenRegistrations(): row by row, then commands,
// proxies, mediators. Comparing string lists depends on order, so the two loops have to change
// together. A code that no row carries gives an empty list.
QStringList registrationsOf(unsigned code) {
    QStringList out;
    for (const auto& part : ScreenTable::rows()) {
        if (part.code != code) continue;
        for (const auto& c : part.commands) out << "cmd:" + c.name;
        for (const auto& p : part.proxies) out << "proxy:" + p.name;
        for (const auto& m : part.mediators) out << "med:" + m.name;
    }
    return out;
}

} // namespace

class TestRemoveMvcCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_run = std::make_unique<zeltest::RunScope>();
        rec.clear();
        g_rec = &rec;
        // Mobile is the starting form. The exact log in the first test holds no CHANGE_BG line,
        // which the desktop test does expect.
        ZelCtrl::gi().isMobile = true;
        ZelFacade::gi().registerCommand<RemoveMvcCommand>(ZelCMD::REMOVE_MVC);
        ZelFacade::gi().registerMediator(std::make_shared<zeltest::NoteRecorder>("Shell", kShellNotes, rec, true));
        for (const auto& part : ScreenTable::rows()) registerScreen(part);
        // Drops whatever was logged during registration, so that the log starts with the teardown.
        rec.clear();
    }
    void cleanup() { m_run.reset(); }

    // Leaving the library for the community: the exact order of every step.
    void teardownOrderFromLibraryToCommunity() {
        ZelFacade::gi().sendNotification(ZelCMD::REMOVE_MVC, ContentsType::COMMUNITY);
        // Within a screen the proxy goes first, then the dispose notification is delivered, then
        // the mediator is removed; a mediator removed earlier would miss its notification. The
        // community screen has no lines because it is the one kept.
        const QStringList expected = {
            "FrontMediator:FrontView_DISPOSE", "FrontMediator:removed", "Shell:BaseView_PRESS_ADD_EVENT:false",
            "UserProxy:removed", "UserMediator:UserView_DISPOSE", "UserMediator:removed",
            "LibraryProxy:removed", "LibraryMediator:LibraryView_DISPOSE", "LibraryMediator:removed",
            "Shell:BaseView_CHECK_STUDYING_OFF", "StudyProxy:removed",
            "StudyMediator:StudyView_DISPOSE", "StudyMediator:removed",
            "MyPageProxy:removed", "MyPageMediator:MypageView_DISPOSE", "MyPageMediator:removed",
            "StudyInfoProxy:removed", "StudyInfoMediator:InfoViewDISPOSE", "StudyInfoMediator:removed",
            "RankProxy:removed", "RankMediator:RankViewDISPOSE", "RankMediator:removed"};
        QCOMPARE(rec.log(), expected);
        QCOMPARE(screenRegistrations(), registrationsOf(ContentsType::COMMUNITY));
    }

    // For every code: what is left registered and the key mode the teardown leaves behind.
    void sparesOnlyItsScreenAndSetsKeyMode_data() {
        QTest::addColumn<uint>("code");
        QTest::addColumn<QString>("keyMode");
        QTest::newRow("FRONT") << ContentsType::FRONT << "Shell:BaseView_PRESS_REMOVE_EVENT";
        QTest::newRow("USER") << ContentsType::USER << "Shell:BaseView_PRESS_ADD_EVENT:false";
        QTest::newRow("LIBRARY") << ContentsType::LIBRARY << "Shell:BaseView_PRESS_ADD_EVENT:false";
        QTest::newRow("STUDY") << ContentsType::STUDY << "Shell:BaseView_PRESS_ADD_EVENT:false";
        QTest::newRow("COMMUNITY") << ContentsType::COMMUNITY << "Shell:BaseView_PRESS_ADD_EVENT:false";
        QTest::newRow("MYPAGE") << ContentsType::MYPAGE << "Shell:BaseView_PRESS_ADD_EVENT:false";
        QTest::newRow("STUDYINFO") << ContentsType::STUDYINFO << "Shell:BaseView_PRESS_ADD_EVENT:false";
        QTest::newRow("INFO_RANK spares nothing") << ContentsType::INFO_RANK << "Shell:BaseView_PRESS_ADD_EVENT:false";
        QTest::newRow("RANK") << ContentsType::RANK << "Shell:BaseView_PRESS_ADD_EVENT:false";
        QTest::newRow("SAME spares nothing") << ContentsType::SAME << "Shell:BaseView_PRESS_ADD_EVENT:true";
    }
    void sparesOnlyItsScreenAndSetsKeyMode() {
        QFETCH(uint, code);
        QFETCH(QString, keyMode);
        ZelFacade::gi().sendNotification(ZelCMD::REMOVE_MVC, code);
        QCOMPARE(screenRegistrations(), registrationsOf(code));
        QVERIFY(rec.log().contains(keyMode));
        // Together with the check above, a single PRESS_ line means that the key mode was set once
        // and no other mode was sent before or after it.
        QCOMPARE(rec.log().filter("PRESS_").size(), 1);
        // The activity check stops whenever the study part runs.
        QCOMPARE(rec.log().contains("Shell:BaseView_CHECK_STUDYING_OFF"), code != ContentsType::STUDY);
        QVERIFY(ZelFacade::gi().hasCommand(ZelCMD::REMOVE_MVC));
    }

    // A second teardown for the same screen changes no registration; the dispose notifications go out
    // to nobody and the key mode is set again.
    void repeatedTeardownChangesNothing() {
        ZelFacade::gi().sendNotification(ZelCMD::REMOVE_MVC, ContentsType::LIBRARY);
        const QStringList left = screenRegistrations();
        rec.clear();
        ZelFacade::gi().sendNotification(ZelCMD::REMOVE_MVC, ContentsType::LIBRARY);
        QCOMPARE(screenRegistrations(), left);
        QCOMPARE(rec.log(), QStringList({"Shell:BaseView_PRESS_ADD_EVENT:false", "Shell:BaseView_CHECK_STUDYING_OFF"}));
    }

    void studyPartEmptiesAnswerPoolsAndResetsDesktopBackground() {
        AnswerMaker::gi().save("apple", "사과", "", "");
        // Replaces the mobile setting from init(), since the background line is expected in the
        // desktop form.
        ZelCtrl::gi().setForm(zel::AppForm::desktop());
        ZelFacade::gi().sendNotification(ZelCMD::REMOVE_MVC, ContentsType::FRONT);
        QVERIFY(AnswerMaker::gi().engArray().isEmpty());
        // This check has to stand beside the next one: indexOf() gives -1 for a missing line, and
        // -1 would pass as earlier than a real position.
        QVERIFY(rec.log().contains("Shell:BaseView_CHANGE_BG:1"));
        QVERIFY(rec.log().indexOf("Shell:BaseView_CHANGE_BG:1") < rec.log().indexOf("Shell:BaseView_CHECK_STUDYING_OFF"));
    }

    // Only a screen code can shut the app down: a missing body tears nothing down.
    void teardownNeedsACode() {
        const QStringList all = screenRegistrations();
        ZelFacade::gi().sendNotification(ZelCMD::REMOVE_MVC);
        QCOMPARE(screenRegistrations(), all);
        QVERIFY(rec.log().isEmpty());
        ZelFacade::gi().sendNotification(ZelCMD::REMOVE_MVC, 3); // an int code is taken as it is
        QCOMPARE(screenRegistrations(), registrationsOf(ContentsType::LIBRARY));
    }

    // The shut-down takes every screen, then the shell and the run's own registrations.
    void shutDownRemovesEverythingAndItself() {
        mvc::Facade& hub = ZelFacade::gi();
        // REMOVE_MVC is skipped because init() has already registered the real command under that
        // name; a fake would only log and take nothing down.
        for (const QString& name : ScreenTable::runCommandNames())
            if (name != ZelCMD::REMOVE_MVC) hub.registerCommand<FakeCommand>(name);
        for (const QString& name : ScreenTable::runProxyNames()) hub.registerProxy(std::make_shared<FakeProxy>(name));
        hub.sendNotification(ZelCMD::REMOVE_MVC, ContentsType::NONE);

        QVERIFY(screenRegistrations().isEmpty());
        for (const QString& name : ScreenTable::runCommandNames()) QVERIFY2(!hub.hasCommand(name), qPrintable(name));
        for (const QString& name : ScreenTable::runProxyNames()) QVERIFY(!hub.hasProxy(name));
        QVERIFY(rec.log().contains("Shell:BaseView_PRESS_ADD_EVENT:false"));
        QCOMPARE(rec.log().filter("Shell:BaseView_DISPOSE").size(), 1);
        // RankMediator is the last screen part to go in the full order of the first test, so the
        // shell is disposed of after the screens.
        QVERIFY(rec.log().indexOf("Shell:BaseView_DISPOSE") > rec.log().indexOf("RankMediator:removed"));

        // REMOVE_MVC itself is gone: a later one does nothing.
        rec.clear();
        hub.sendNotification(ZelCMD::REMOVE_MVC, ContentsType::FRONT);
        QVERIFY(rec.log().isEmpty());
    }

private:
    // Declared before m_run so that it is destroyed after it: members go in reverse order, and a
    // fake removed along with the run could still write here.
    zeltest::Recorder rec;
    std::unique_ptr<zeltest::RunScope> m_run;
};

QTEST_GUILESS_MAIN(TestRemoveMvcCommand)
#include "tst_RemoveMvcCommand.moc"
