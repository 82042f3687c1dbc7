#include "support/ShopSyncRun.h"

#include <QFile>
#include <QtTest>

using namespace zel;
using zeltest::itemRow;
using zeltest::ShopSyncRun;

// The item sync: local table, the service's list, the merge, the table writes and the hand-over to
// the download run, one sync at a time.
class tst_ShopSync : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theMergeKeepsUpdatesDropsAndAddsItems() {
        ShopSyncRun run;
        run.fillTable({itemRow("1", "5", "1", {{"Coin", "100"}}), itemRow("1", "6", "1"), itemRow("2", "7", "2")});
        run.serve({itemRow("1", "5", "1", {{"Coin", "999"}}), itemRow("1", "6", "2", {{"EmblemInfoNm", "new name"}}),
                   itemRow("2", "8", "1")});
        run.send(ShopCMD::GET_ITEM);
        run.runSync();

        QCOMPARE(run.notes->count(ShopCMD::FIN_SYNC_ITEM), 1);
        QCOMPARE(run.notes->count(BaseView::MAKE_FILE_LOAD), 1);
        QCOMPARE(run.notes->count(ShopCMD::SHOW_ITEM_LIST), 1);
        QCOMPARE(run.notes->count(ZelCMD::INTRO_OK), 0);
        // Kept in place, replaced in place, dropped, appended.
        QCOMPARE(run.notes->listed(), QStringLiteral("5,6,8"));
        const ShopItemPtr kept = run.shop->getFindYourItem("1", "5");
        QCOMPARE(kept->coin, 100); // a price changed without a new version stays as cached
        QVERIFY(kept->isPassDownload && kept->isInServer && !kept->isVersionUp);
        const ShopItemPtr changed = run.shop->getFindYourItem("1", "6");
        QCOMPARE(changed->name, QStringLiteral("new name"));
        QVERIFY(changed->isVersionUp && !changed->isPassDownload);
        QVERIFY(!run.shop->getFindYourItem("2", "7"));
        // The gone item's row stays, the changed row is rewritten, the new item is added once.
        QCOMPARE(run.tableRows(), QStringLiteral("5:1:100,6:2:10,7:2:10,8:1:10"));
        // Only the changed and the new item's images are fetched.
        QCOMPARE(run.fetched, (QStringList{"6_C", "8_C", "6_A", "8_A", "6_B", "8_B"}));
        QVERIFY(QFile::exists(run.storage.file("1/tb_6.png")));
        QVERIFY(QFile::exists(run.storage.file("2/8_back.png")));
        QCOMPARE(ZelCtrl::gi().tabEmblem.size(), 2);
        QCOMPARE(ZelCtrl::gi().tabEmblem[1]["EmblemCateNm"].asText(), QStringLiteral("의상"));
    }

    void aFirstStartFillsTheTableOnceAndTheNextFetchesNothing() {
        ShopSyncRun run;
        run.serve({itemRow("1", "28", "2"), itemRow("2", "101", "1")});
        QString rowsWhenTheRunStarted = QStringLiteral("unset");
        run.notes->onNote = [&](const mvc::Notification& n) {
            if (n.getName() == BaseView::MAKE_FILE_LOAD) rowsWhenTheRunStarted = run.tableRows();
        };
        run.send(ShopCMD::INIT_ITEM);
        run.runSync();

        // The empty batch of new rows starts the run before the rows are inserted.
        QCOMPARE(rowsWhenTheRunStarted, QString());
        QCOMPARE(run.notes->count(ShopCMD::FIN_SYNC_ITEM), 2);
        QCOMPARE(run.notes->count(BaseView::MAKE_FILE_LOAD), 1);
        QCOMPARE(run.notes->count(ZelCMD::INTRO_OK), 1);
        QCOMPARE(run.notes->count(ShopCMD::SHOW_ITEM_LIST), 0);
        QCOMPARE(run.tableRows(), QStringLiteral("28:2:10,101:1:10"));
        QCOMPARE(run.notes->progress.size(), 6);
        QVERIFY(qFuzzyCompare(run.notes->progress.first(), 1.0 / 6));
        for (const char* file : {"1/28_back.png", "1/tb_28.png", "1/28.png", "2/101_back.png", "2/tb_101.png", "2/101.png"})
            QVERIFY2(QFile::exists(run.storage.file(QString::fromLatin1(file))), file);

        // The next start finds every item cached at its version: nothing written, nothing fetched.
        run.restart();
        run.send(ShopCMD::INIT_ITEM);
        run.runSync();
        // (A mediator hears a notification after its command, so the run's notes come first.)
        QCOMPARE(run.notes->names, (QStringList{BaseView::MAKE_LOADING, BaseView::MAKE_FILE_LOAD, BaseView::REMOVE_FILE_LOAD,
                                               BaseView::REMOVE_LOADING, ZelCMD::INTRO_OK, ShopCMD::FIN_SYNC_ITEM}));
        QVERIFY(run.fetched.isEmpty());
        QCOMPARE(run.tableRows(), QStringLiteral("28:2:10,101:1:10"));
        QVERIFY(run.shop->getFindYourItem("2", "101")->isPassDownload);
    }

    void anEmptyCatalogueOnAnEmptyTableEndsAtOnce() {
        ShopSyncRun run;
        run.send(ShopCMD::INIT_ITEM);
        run.advance(1); // the catalogue's reply
        QCOMPARE(run.notes->names, (QStringList{BaseView::MAKE_LOADING, BaseView::MAKE_FILE_LOAD, BaseView::REMOVE_FILE_LOAD,
                                               BaseView::REMOVE_LOADING, ZelCMD::INTRO_OK, ShopCMD::FIN_SYNC_ITEM,
                                               ShopCMD::FIN_SYNC_ITEM}));
        QVERIFY(!run.shop->isSyncing());
        QCOMPARE(run.tableRows(), QString());
        // No timer of the run outlives it.
        QCOMPARE(run.clock->pendingTimerCount(), 0);
    }

    void ownedItemsAreCompletedFromTheCatalogue() {
        ShopSyncRun run;
        auto listed = ShopItemData::create();
        listed->setData(korvane7::JsonReader(itemRow("1", "5", "3", {{"EmblemInfoNm", "N"}, {"EmblemJoinIdx", "1"},
                                                                     {"Coin", "30"}, {"Depth", "7"}, {"Sex", "2"}})));
        run.shop->pushItem(listed);
        auto worn = ShopItemData::create();
        worn->idx = "5";
        worn->cateIdx = "1";
        worn->isEquip = true;
        worn->remainDay = 12;
        auto unknown = ShopItemData::create();
        unknown->idx = "99";
        unknown->cateIdx = "9";
        ZelCtrl::gi().myEmblemList = {unknown, worn};

        run.shop->update_ItemListInfo();
        QCOMPARE(worn->name, QStringLiteral("N"));
        QCOMPARE(worn->join, QStringLiteral("1"));
        QCOMPARE(worn->coin, 30);
        QCOMPARE(worn->sex, QStringLiteral("2"));
        QCOMPARE(worn->serverEquipImg, listed->serverEquipImg);
        QCOMPARE(worn->equpFileName, QStringLiteral("1/5.png"));
        QCOMPARE(worn->thumbFileName, QStringLiteral("1/tb_5.png"));
        QCOMPARE(worn->equipBackFileName, QStringLiteral("1/5_back.png"));
        // What the member's own data says stays.
        QCOMPARE(worn->depth, 0);
        QCOMPARE(worn->remainDay, 12);
        QCOMPARE(worn->ver, QString());
        QVERIFY(worn->isEquip);
        // The unknown one joins the catalogue as the very record.
        QCOMPARE(run.shop->getItemLen(), 2u);
        unknown->name = QStringLiteral("renamed");
        QCOMPARE(run.shop->getFindYourItem("9", "99")->name, QStringLiteral("renamed"));
        // A second load of the member's data adds nothing twice.
        run.shop->update_ItemListInfo();
        QCOMPARE(run.shop->getItemLen(), 2u);
    }

    void aSecondRequestDuringASyncWaitsForItsEnd_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("ends");
        QTest::newRow("shop, shop") << ShopCMD::GET_ITEM << QStringList{ShopCMD::SHOW_ITEM_LIST};
        QTest::newRow("start-up, shop") << ShopCMD::INIT_ITEM << QStringList{ZelCMD::INTRO_OK, ShopCMD::SHOW_ITEM_LIST};
    }
    void aSecondRequestDuringASyncWaitsForItsEnd() {
        QFETCH(QString, first);
        QFETCH(QStringList, ends);
        ShopSyncRun run;
        run.fillTable({itemRow("1", "5", "1")});
        run.serve({itemRow("1", "5", "2"), itemRow("2", "8", "1")});
        run.send(first);
        run.advance(30); // the run is under way
        QVERIFY(run.shop->isSyncing());
        run.send(ShopCMD::GET_ITEM);
        run.runSync();

        QCOMPARE(run.catalogueAsked, 1);
        QCOMPARE(run.notes->count(BaseView::MAKE_LOADING), 1);
        QCOMPARE(run.notes->count(BaseView::REMOVE_LOADING), 1);
        QCOMPARE(run.notes->count(BaseView::MAKE_FILE_LOAD), 1);
        QStringList endings;
        for (const QString& name : run.notes->names)
            if (name == ZelCMD::INTRO_OK || name == ShopCMD::SHOW_ITEM_LIST) endings.append(name);
        QCOMPARE(endings, ends);
        QCOMPARE(run.notes->listed(), QStringLiteral("5,8"));
        QCOMPARE(run.tableRows(), QStringLiteral("5:2:10,8:1:10"));

        // Once it has ended, the next request runs a sync of its own.
        run.send(ShopCMD::GET_ITEM);
        run.runSync();
        QCOMPARE(run.catalogueAsked, 2);
        QCOMPARE(run.notes->count(BaseView::MAKE_FILE_LOAD), 2);
    }

    void anUnreadableCatalogueKeepsTheCachedOne() {
        ShopSyncRun run;
        run.fillTable({itemRow("1", "5", "1"), itemRow("1", "6", "1")});
        run.catalogue = "<html>Service Unavailable</html>";
        run.send(ShopCMD::GET_ITEM);
        run.runSync();
        QCOMPARE(run.notes->listed(), QStringLiteral("5,6"));
        QVERIFY(run.fetched.isEmpty());
        QCOMPARE(run.notes->count(ShopCMD::SHOW_ITEM_LIST), 1);
        QCOMPARE(run.tableRows(), QStringLiteral("5:1:10,6:1:10"));
    }

    void aBrokenLocalDatabaseStillEndsTheStartUpSync() {
        ShopSyncRun run;
        run.isDatabaseBroken = true;
        run.restart();
        run.serve({itemRow("1", "28", "2")});
        run.send(ShopCMD::INIT_ITEM);
        run.runSync();
        QCOMPARE(run.notes->count(ZelCMD::INTRO_OK), 1);
        QCOMPARE(run.notes->count(BaseView::REMOVE_LOADING), 1);
        QCOMPARE(run.fetched.size(), 3);
    }
};

QTEST_GUILESS_MAIN(tst_ShopSync)
#include "tst_ShopSync.moc"
