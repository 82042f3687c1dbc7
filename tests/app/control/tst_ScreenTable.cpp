/*
 * Checks how the table of screens registers commands, mediators and proxies with the application
 * facade, and how a row can be swapped and put back. Every test begins with a reset facade and an
 * empty recorder, and a replaced mediator reports its registration through a file-level pointer to
 * that recorder. The rows outlive a facade reset, so cleanup restores them separately; otherwise a
 * replacement made in one test would reach the next.
 */
#include "app/ZelFacade.h"
#include "app/consts/ContentsType.h"
#include "app/consts/ZelCMD.h"
#include "app/control/AppTables.h"
#include "app/control/ScreenTable.h"
#include "app/model/RankProxy.h"
#include "app/model/StudyProxy.h"
#include "support/Recorder.h"

#include <QtTest>

using namespace zel;

namespace {

// Points at the running test's recorder, because the factory lambda that makes the mediator
// captures nothing. init() sets it before a mediator can register.
zeltest::Recorder* g_rec = nullptr;

class TellingMediator : public mvc::Mediator {
public:
    TellingMediator() : Mediator(QStringLiteral("StudyMediator")) {}
    void onRegister() override { g_rec->add(QStringLiteral("mediator")); }
};

} // namespace

class TestScreenTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        mvc::Facade::reset();
        rec.clear();
        g_rec = &rec;
    }
    void cleanup() {
        mvc::Facade::reset();
        AppTables::resetForTests();
    }

    // A start registers its row: the commands, then the mediators, then the proxies; a part that is
    // not built yet is skipped.
    void buildRegistersTheRowInOrder() {
        ZelFacade& hub = ZelFacade::gi();
        // The empty factory must leave this name unregistered without stopping build(), which
        // still has to reach the row's proxies.
        ScreenTable::replaceMediator(ContentsType::RANK, QStringLiteral("RankMediator"), {}); // a part not built
        ScreenTable::build(ContentsType::RANK, hub);
        QVERIFY(!hub.hasMediator(QStringLiteral("RankMediator")));
        QVERIFY(hub.hasProxy(RankProxy::NAME));
        // Both resets are needed here: one puts the RANK row back, the other empties the facade so
        // that the STUDY command count below starts from zero.
        AppTables::resetForTests();
        mvc::Facade::reset();
        ZelFacade& study = ZelFacade::gi();
        ScreenTable::build(ContentsType::STUDY, study);
        QVERIFY(study.hasMediator(QStringLiteral("StudyMediator")));
        QVERIFY(study.hasProxy(StudyProxy::NAME));
        QCOMPARE(study.commandNames().size(), ScreenTable::row(ContentsType::STUDY)->commands.size());

        mvc::Facade::reset();
        ScreenTable::replaceMediator(ContentsType::STUDY, QStringLiteral("StudyMediator"),
                                     [] { return std::make_shared<TellingMediator>(); });
        ZelFacade& fresh = ZelFacade::gi();
        ScreenTable::build(ContentsType::STUDY, fresh);
        QVERIFY(fresh.hasMediator(QStringLiteral("StudyMediator")));
        // The exact list shows that the replacement took the place of the row's mediator and was
        // not added next to it.
        QCOMPARE(fresh.mediatorNames(), QStringList{QStringLiteral("StudyMediator")});
        QCOMPARE(rec.log(), QStringList{QStringLiteral("mediator")});

        // Back to the compiled-in rows.
        AppTables::resetForTests();
        mvc::Facade::reset();
        ScreenTable::build(ContentsType::STUDY, ZelFacade::gi());
        // The cast gives a null pointer unless the registered mediator is still the replacement
        // from above.
        QVERIFY(!std::dynamic_pointer_cast<TellingMediator>(ZelFacade::gi().retrieveMediator(QStringLiteral("StudyMediator"))));
    }

    void anUnknownCodeBuildsNothing() {
        ScreenTable::build(ContentsType::SAME, ZelFacade::gi());
        QVERIFY(ZelFacade::gi().commandNames().isEmpty());
        // row() gives a null result for a code that has no row, so a caller with an arbitrary code
        // must test it before reading the commands.
        QVERIFY(!ScreenTable::row(ContentsType::INFO_RANK));
    }

    // The run registers what is built and names everything the shut-down removes: every screen's
    // start notification among the run's commands, each once.
    void theRunNamesEveryStart() {
        ZelFacade& hub = ZelFacade::gi();
        ScreenTable::registerRun(hub);
        const QStringList names = ScreenTable::runCommandNames();
        // A count of exactly one catches a start that is missing from the list as well as one that
        // is listed twice.
        for (const ScreenRow& row : ScreenTable::rows()) QCOMPARE(names.count(row.start.name), 1);
        // The check runs one way. The list may name more than the hub holds, but a registered
        // command missing from it would survive the shut-down.
        for (const QString& name : hub.commandNames()) QVERIFY2(names.contains(name), qPrintable(name));
        QVERIFY(hub.hasCommand(ZelCMD::START_STUDY));
        QVERIFY(hub.hasCommand(ZelCMD::MESSAGE_OPEN));
        QCOMPARE(hub.proxyNames(), ScreenTable::runProxyNames());
    }

private:
    zeltest::Recorder rec;
};

QTEST_GUILESS_MAIN(TestScreenTable)
#include "tst_ScreenTable.moc"
