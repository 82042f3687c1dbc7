#include "support/ShopSyncRun.h"

#include <QFile>
#include <QtTest>

using namespace zel;
using zeltest::itemRow;
using zeltest::ShopSyncRun;

// The download run that ends every item sync: three passes, one file at a time, the progress
// values, the random boost and the time limit, and downloads that fail.
class tst_ItemDownloadRun : public QObject {
    Q_OBJECT

    // Cached P (unchanged), then new Q (admin), R and S (S without a back image).
    static void serveFourItems(ShopSyncRun& run) {
        run.fillTable({itemRow("1", "10", "1")});
        run.serve({itemRow("1", "10", "1"), itemRow("1", "11", "1", {{"IsAdmin", "Y"}}), itemRow("2", "12", "1"),
                   itemRow("2", "13", "1", {{"Img3", ""}})});
    }

private Q_SLOTS:
    void thePassesFetchBackImagesThenThumbnailsThenEquipImages() {
        ShopSyncRun run;
        serveFourItems(run);
        run.send(ShopCMD::GET_ITEM);
        run.runSync();

        // Pass 1 skips the admin item and asks nothing for the missing back image (it still counts).
        QCOMPARE(run.fetched, (QStringList{"12_C", "11_A", "12_A", "13_A", "11_B", "12_B", "13_B"}));
        QCOMPARE(run.notes->progress.size(), 8);
        for (int i = 0; i < run.notes->progress.size(); ++i)
            QVERIFY2(qFuzzyCompare(run.notes->progress[i], (i + 1) / 12.0), qPrintable(QString::number(run.notes->progress[i])));
        QCOMPARE(run.notes->names.mid(run.notes->names.size() - 3),
                 (QStringList{BaseView::REMOVE_FILE_LOAD, BaseView::REMOVE_LOADING, ShopCMD::SHOW_ITEM_LIST}));
        QCOMPARE(run.notes->count(ShopCMD::SHOW_ITEM_LIST), 1);
        QCOMPARE(run.notes->listed(), QStringLiteral("10,11,12,13"));
        QVERIFY(QFile::exists(run.storage.file("2/12_back.png")));
        QVERIFY(!QFile::exists(run.storage.file("1/11_back.png")));
        QVERIFY(!QFile::exists(run.storage.file("2/13_back.")));
        QVERIFY(!QFile::exists(run.storage.file("1/10.png"))); // unchanged: taken as present
        QCOMPARE(run.clock->pendingTimerCount(), 0);
    }

    void theBoostedProgressNeverShowsMoreThanFull() {
        ShopSyncRun run;
        korvane7::Random::setSource([] { return 0.1; }); // every boost adds 0.1
        run.transport->setDelay(400);
        serveFourItems(run);
        run.send(ShopCMD::GET_ITEM);
        run.runSync();

        QVERIFY(!run.notes->progress.isEmpty());
        for (double per : run.notes->progress) QVERIFY(per <= 1.0);
        QCOMPARE(run.notes->progress.last(), 1.0);
        // Once full, the run ends after the file in flight: the full value is the last one sent.
        QVERIFY(run.fetched.size() < 7);
        QCOMPARE(run.notes->count(ShopCMD::SHOW_ITEM_LIST), 1);
        QCOMPARE(run.notes->count(BaseView::REMOVE_LOADING), 1);
    }

    void aRunWhoseShopIsTornDownFetchesNothingMore() {
        ShopSyncRun run;
        run.serve({itemRow("2", "12", "1"), itemRow("2", "14", "1"), itemRow("2", "15", "1")});
        run.transport->setDelay(400);
        run.send(ShopCMD::GET_ITEM);
        for (int i = 0; i < 500 && run.fetched.isEmpty(); ++i) run.advance(10);
        QCOMPARE(run.fetched.size(), 1);
        mvc::Facade::reset();
        run.shop.reset();
        run.db.reset();
        run.advance(20000);
        QCOMPARE(run.fetched.size(), 1); // the file in flight ends, no other starts
        QCOMPARE(run.clock->pendingTimerCount(), 0);
    }

    void aSlowFileIsWaitedForButTheRunStopsAfterTenSeconds() {
        ShopSyncRun run;
        serveFourItems(run);
        run.transport->delayNext(12000, 1, QStringLiteral("//Upload/Emblem/12_C.png"));
        run.send(ShopCMD::INIT_ITEM);
        run.advance(11000);
        QCOMPARE(run.notes->count(ZelCMD::INTRO_OK), 0);
        QCOMPARE(run.notes->count(BaseView::REMOVE_FILE_LOAD), 0);
        run.advance(1100);
        QCOMPARE(run.notes->count(ZelCMD::INTRO_OK), 1);
        QCOMPARE(run.fetched, QStringList{"12_C"});
        QVERIFY(QFile::exists(run.storage.file("2/12_back.png")));
        QCOMPARE(run.clock->pendingTimerCount(), 0);
    }

    void filesThatCannotBeFetchedDoNotStopTheRun() {
        ShopSyncRun run;
        serveFourItems(run);
        run.imagePages.insert("12_C", rt::HttpResponse::reply(404, "Not Found"));
        run.imagePages.insert("12_A", rt::HttpResponse::reply(200, "<html>not a picture</html>"));
        run.transport->failNext(3, QStringLiteral("//Upload/Emblem/12_B.png"));
        // An item whose category would lead out of the storage folder has no files here at all.
        run.serve({itemRow("1", "10", "1"), itemRow("1", "11", "1", {{"IsAdmin", "Y"}}), itemRow("2", "12", "1"),
                   itemRow("2", "13", "1", {{"Img3", ""}}), itemRow("../..", "evil", "1")});
        run.send(ShopCMD::INIT_ITEM);
        run.runSync();

        QCOMPARE(run.notes->count(ZelCMD::INTRO_OK), 1);
        QCOMPARE(run.notes->count(BaseView::REMOVE_LOADING), 1);
        QCOMPARE(run.notes->progress.size(), 11);
        QVERIFY(run.fetched.filter("evil").isEmpty());
        for (const char* missing : {"2/12_back.png", "2/tb_12.png", "2/12.png"})
            QVERIFY2(!QFile::exists(run.storage.file(QString::fromLatin1(missing))), missing);
        for (const char* present : {"1/tb_11.png", "1/11.png", "2/tb_13.png", "2/13.png"})
            QVERIFY2(QFile::exists(run.storage.file(QString::fromLatin1(present))), present);
    }
};

QTEST_GUILESS_MAIN(tst_ItemDownloadRun)
#include "tst_ItemDownloadRun.moc"
