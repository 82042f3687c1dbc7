#include "app/ZelFacade.h"
#include "app/consts/UrlList.h"
#include "app/control/ShellViewTable.h"
#include "app/model/ZelCtrl.h"
#include "korvane7/net/DataSubway.h"
#include "korvane7/system/Random.h"
#include "support/NoteRecorder.h"
#include "support/RunScope.h"

#include <QtTest>

using namespace zel;

// A run scope leaves nothing of one test case to the next.
class tst_RunScope : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A request still waiting for its reply (or for its next retry) when a run ends is never
    // answered into the next run, whose facade hears nothing of it.
    void aPendingRequestDiesWithItsRun_data() {
        QTest::addColumn<bool>("failing");
        QTest::newRow("reply on its way") << false;
        QTest::newRow("retrying after a failure") << true;
    }
    void aPendingRequestDiesWithItsRun() {
        QFETCH(bool, failing);
        auto answered = std::make_shared<int>(0);
        {
            zeltest::RunScope run;
            run.http()->route(QStringLiteral("/Api/Slow.aspx"), [](const rt::HttpRequest&) {
                return rt::HttpResponse::reply(200, "{}");
            });
            if (failing) run.http()->failNext(1);
            else run.http()->delayNext(5000);
            korvane7::DataSubway::startSubway(UrlList::BASE_API + QStringLiteral("Slow.aspx"), {},
                                              [answered] { ++*answered; });
            run.advance(10);
            QCOMPARE(korvane7::DataSubway::activeCount(), 1);
        }
        zeltest::RunScope next;
        QCOMPARE(korvane7::DataSubway::activeCount(), 0);
        auto notes = zeltest::NoteRecorder::install({QStringLiteral("BaseView_MAKE_LOADING"),
                                                     QStringLiteral("BaseView_REMOVE_LOADING")});
        next.advance(20000);
        QCOMPARE(*answered, 0);
        QVERIFY(notes->names.isEmpty());
        QVERIFY(next.http()->sent().isEmpty());
    }

    // What one run changed of the app's global state is back to its start in the next.
    void theNextRunStartsFresh() {
        const QString base = UrlList::BASE;
        qint64 freshMember = 0;
        {
            zeltest::RunScope run;
            freshMember = ZelCtrl::gi().memIdx;
            ZelCtrl::gi().memIdx = freshMember + 77;
            ZelFacade::gi().registerMediator(std::make_shared<zeltest::NoteRecorder>(QStringList{"X"}));
            ShellViewTable::forTests().newMessageBox = {};
            korvane7::Random::setSource([] { return 0.25; });
            UrlList::setBase(QStringLiteral("http://elsewhere.test/"));
            rt::Browser::instance().openUrl(QStringLiteral("https://example.test/"));
            QCOMPARE(run.browser().opened().size(), 1);
        }
        zeltest::RunScope next;
        QCOMPARE(ZelCtrl::gi().memIdx, freshMember);
        QVERIFY(!ZelFacade::gi().hasMediator(QStringLiteral("NoteRecorder")));
        QVERIFY(ShellViewTable::views().newMessageBox); // the compiled-in entry again
        QCOMPARE(UrlList::BASE, base);
        QVERIFY(next.browser().opened().isEmpty());
        QVERIFY(rt::StorageFolder::root().startsWith(QDir(next.storage().path()).absolutePath()));
        QCOMPARE(next.clock().currentDateTime(), QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0)));
        // The random source is the run's seeded one again: a thousand draws are not all one value,
        // and every fresh run draws the very same ones.
        QList<double> draws;
        for (int i = 0; i < 1000; ++i) draws.append(korvane7::Random::next());
        QVERIFY(QSet<double>(draws.cbegin(), draws.cend()).size() > 1);
        const korvane7::Random::Source fresh = zeltest::RunScope::seededRandom();
        for (int i = 0; i < 1000; ++i) QCOMPARE(fresh(), draws.at(i));
    }

    // Requests of a run go to its in-process client, never to the network.
    void requestsStayInProcess() {
        zeltest::RunScope run;
        korvane7::DataSubway::startSubway(UrlList::LOGIN);
        QCOMPARE(run.http()->sent().size(), 1);
        QCOMPARE(&rt::HttpClient::instance(), static_cast<rt::HttpClient*>(run.http().get()));
    }
};

QTEST_GUILESS_MAIN(tst_RunScope)
#include "tst_RunScope.moc"
