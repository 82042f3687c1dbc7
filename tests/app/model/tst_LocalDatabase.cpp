/*
 * Runs DBProxy against a real database file in a storage folder of the test's own, with a scripted
 * layer on top that can make opening or single statements fail. Calls go from the proxy through
 * that layer to the file, results come back as notes, and errors go to the log and as a report to
 * the scripted service. Calling start() twice in one test plays an application restart, since the
 * file stays while proxy, recorder and connection are new. The last tests cover the study records,
 * which are buffered in memory and counted from JSON without opening the database.
 */
#include "app/model/ZelCtrl.h"
#include "app/consts/ShopCMD.h"
#include "app/consts/ZelCMD.h"
#include "app/model/DBProxy.h"
#include "app/model/db/SqlQuery.h"
#include "app/model/vo/InfoData.h"
#include "app/model/vo/ShopItemData.h"
#include "korvane7/firebase/FirebaseUploader.h"
#include "korvane7/system/LogCapture.h"
#include "mvc/Facade.h"
#include "runtime/services/QtSqlDatabase.h"
#include "runtime/services/ScriptedSqlDatabase.h"
#include "runtime/services/StorageFolder.h"
#include "support/NoteRecorder.h"
#include "support/ScriptedService.h"
#include "support/RunScope.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace zel;
using zeltest::NoteRecorder;
using zeltest::ScriptedService;

namespace {

// Covers the end notes of start-up and of the steps of the item sync. Tests compare the recorded
// names exactly, so a step that ends twice or not at all shows up.
const QStringList DB_NOTES{ZelCMD::INTRO_SHOP, ShopCMD::FIN_CHECK_TABLE, ShopCMD::FIN_SELECT_ITEM,
                           ShopCMD::BIN_SELECT_ITEM, ShopCMD::FIN_SYNC_ITEM};

// The fixed coin and isOff values are the ones the round trip test looks for after reading an item
// back. isVersionUp is left as create() gives it, and a test that wants a rewrite sets it itself.
ShopItemPtr item(const QString& idx, const QString& cate, const QString& name, const QString& ver = QStringLiteral("1")) {
    auto it = ShopItemData::create();
    it->idx = idx;
    it->cateIdx = cate;
    it->name = name;
    it->ver = ver;
    it->coin = 30;
    it->isOff = true;
    return it;
}

} // namespace

class tst_LocalDatabase : public QObject {
    Q_OBJECT

    std::unique_ptr<zeltest::RunScope> m_run;
    // Replaced by each start(), so after a second start() the notes and the statements belong to
    // the new run only.
    std::shared_ptr<NoteRecorder> m_notes;
    std::shared_ptr<rt::ScriptedSqlDatabase> m_db;
    std::unique_ptr<ScriptedService> m_service; // takes the error reports

    // A proxy on a fresh run, its database opened through the scripted double.
    std::shared_ptr<DBProxy> start() {
        // Builds the proxy without opening anything: the file is first touched by initDB(). That
        // leaves a test room to arm failures on m_db or to fill the file between the two calls.
        mvc::Facade::reset();
        m_notes = NoteRecorder::install(DB_NOTES);
        auto proxy = std::make_shared<DBProxy>();
        mvc::Facade::instance().registerProxy(proxy);
        m_db = std::make_shared<rt::ScriptedSqlDatabase>(std::make_shared<rt::QtSqlDatabase>());
        // The factory is static and can outlive this fixture's member, so it captures its own
        // shared handle. Proxy and test then work on the same double, and failures armed through
        // m_db reach the proxy.
        auto db = m_db;
        DBProxy::setDatabaseFactory([db] { return db; });
        return proxy;
    }

private Q_SLOTS:
    void init() {
        // The run scope comes first since it provides the clock and the storage folder that
        // everything else uses.
        m_run = std::make_unique<zeltest::RunScope>();
        m_service = std::make_unique<ScriptedService>();
    }
    void cleanup() {
        m_notes.reset();
        mvc::Facade::reset();
        m_db.reset();
        // Lets requests still waiting, such as an error report, finish while the service that
        // answers them exists; only then may the service and the run go.
        m_run->clock().advance(10);
        m_service.reset();
        m_run.reset();
    }

    void firstRunCreatesTheFileAndStartsTheShopSync() {
        auto proxy = start();
        // Set beforehand to show that initDB() writes the login id even when the new table has no
        // row to offer, and does not just leave the old value.
        ZelCtrl::gi().lastLoginId = QStringLiteral("stale");
        proxy->initDB();
        QVERIFY(QFile::exists(m_run->storage().file(QStringLiteral("DB/Zelvarin.db"))));
        QCOMPARE(ZelCtrl::gi().lastLoginId, QString());
        QCOMPARE(m_notes->names, QStringList{ZelCMD::INTRO_SHOP});
        QVERIFY(!m_notes->last(ZelCMD::INTRO_SHOP).hasBody());
    }

    void theNewestLoginIdIsOfferedAtTheNextStart() {
        {
            // The inner scope ends the first run's handle; the facade's own handle goes with the
            // reset inside the next start().
            auto proxy = start();
            proxy->initDB();
            // A repeated id is stored again and not merged, hence three rows below, and the last
            // one written is the one offered.
            for (const char* id : {"A", "B", "A"}) proxy->insertIdLog(QString::fromLatin1(id));
        }
        auto proxy = start();
        proxy->initDB();
        QCOMPARE(ZelCtrl::gi().lastLoginId, QStringLiteral("A"));
        const rt::SqlResult rows = m_db->exec(QStringLiteral("SELECT userId FROM idLog15 ORDER BY idx"));
        QCOMPARE(rows.rows.size(), 3);
    }

    void aNewVersionStartsWithNewTables() {
        {
            auto proxy = start();
            proxy->initDB();
            proxy->insertIdLog(QStringLiteral("old"));
        }
        // Has to be set before initDB(), because the table names are derived from it: "1.6" gives
        // the suffix 16 and so the table idLog16.
        ZelCtrl::gi().dbVersion = QStringLiteral("1.6");
        auto proxy = start();
        proxy->initDB();
        QCOMPARE(ZelCtrl::gi().lastLoginId, QString());
        proxy->insertIdLog(QStringLiteral("new"));
        QCOMPARE(m_db->exec(QStringLiteral("SELECT * FROM idLog16")).rows.size(), 1);
        // The older version's table stays in the file with its row; it is just no longer read for
        // the login id.
        QCOMPARE(m_db->exec(QStringLiteral("SELECT * FROM idLog15")).rows.size(), 1);
    }

    void versionSuffix_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("suffix");
        // The suffix becomes part of a table name, which SQL cannot take as a bound value, so only
        // digits may get through. "1.5" loses its dot and gives 15, while a version without
        // digits, or with too many as in "12345", falls back to 15.
        QTest::newRow("plain") << "15" << "15";
        QTest::newRow("dotted") << "1.5" << "15";
        QTest::newRow("newer") << "1.6" << "16";
        QTest::newRow("statement text keeps its digits") << "2; DROP TABLE x" << "2";
        QTest::newRow("no digits") << "abc" << "15";
        QTest::newRow("empty") << "" << "15";
        QTest::newRow("too long") << "12345" << "15";
    }
    void versionSuffix() {
        QFETCH(QString, version);
        QFETCH(QString, suffix);
        QCOMPARE(SqlQuery::versionSuffix(version), suffix);
        // The suffix is appended to a name that already ends in a digit, so version "1.5" gives
        // ZelShopItemV815, the table queried by hand further down.
        QCOMPARE(SqlQuery::shopItemTable(version), QStringLiteral("ZelShopItemV8") + suffix);
    }

    void itemsAreStoredAndReadBackUnchanged() {
        auto proxy = start();
        proxy->initDB();
        proxy->checkZelShopTable();
        proxy->getItemTableList();
        // An empty table is answered with BIN_SELECT_ITEM; FIN_SELECT_ITEM comes only once there
        // are rows to hand over.
        QCOMPARE(m_notes->names, (QStringList{ZelCMD::INTRO_SHOP, ShopCMD::FIN_CHECK_TABLE, ShopCMD::BIN_SELECT_ITEM}));

        // Quotes, commas and a comment mark would break or cut short a statement that had the text
        // pasted into it, so an unchanged name shows that values are passed or escaped properly.
        const QString awkward = QStringLiteral("it's \"name\", item, category; --");
        proxy->insertItemTableList({item(QStringLiteral("7"), QStringLiteral("1"), awkward),
                                    item(QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("hat"))});
        m_notes->clear();
        proxy->getItemTableList();
        QCOMPARE(m_notes->names, QStringList{ShopCMD::FIN_SELECT_ITEM});
        const auto* rows = m_notes->last(ShopCMD::FIN_SELECT_ITEM).bodyAs<QJsonArray>();
        QVERIFY(rows);
        QCOMPARE(rows->size(), 2);
        ShopItemData back;
        // The note carries raw table rows, and setDataLocal() is the step that turns a row back
        // into an item.
        back.setDataLocal(korvane7::JsonReader((*rows)[0]));
        QCOMPARE(back.idx, QStringLiteral("7"));
        QCOMPARE(back.cateIdx, QStringLiteral("1"));
        QCOMPARE(back.name, awkward);
        QCOMPARE(back.coin, 30);
        QVERIFY(back.isOff);
        // The flag is kept as the text "Y" in the row and becomes a bool again only in
        // setDataLocal().
        QCOMPARE((*rows)[0].toObject().value(QStringLiteral("isOff")).toString(), QStringLiteral("Y"));
        // In the raw row idx is the table's own running number, 1 for the first row, and not the
        // item's idx, which is 7. Code that reads rows directly must not mix up the two.
        QCOMPARE((*rows)[0].toObject().value(QStringLiteral("idx")).toString(), QStringLiteral("1"));
    }

    void updatesRewriteOnlyChangedItems() {
        auto proxy = start();
        proxy->initDB();
        proxy->checkZelShopTable();
        // Both items have idx 7 and differ in category, so an update has to match on both values
        // to leave the bag alone.
        proxy->insertItemTableList({item(QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("cap")),
                                    item(QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("bag"))});

        // Nothing changed: no statement, and the sync still ends.
        const qsizetype before = m_db->statements().size();
        m_notes->clear();
        // The name differs from the stored one, yet nothing is written: isVersionUp decides, not a
        // comparison of the fields.
        proxy->updateItemTableList({item(QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("x"))});
        QCOMPARE(m_db->statements().size(), before);
        QCOMPARE(m_notes->names, QStringList{ShopCMD::FIN_SYNC_ITEM});
        QCOMPARE(m_notes->last(ShopCMD::FIN_SYNC_ITEM).bodyOr<QString>({}), QStringLiteral("updateFin"));

        auto changed = item(QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("red cap"), QStringLiteral("2"));
        // This flag is what makes the proxy write the row; the new name and version alone would
        // not.
        changed->isVersionUp = true;
        proxy->updateItemTableList({changed});
        const auto rows = m_db->exec(QStringLiteral("SELECT name, ver FROM ZelShopItemV815 ORDER BY idx")).rows;
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value(QStringLiteral("name")).toString(), QStringLiteral("red cap"));
        QCOMPARE(rows[0].value(QStringLiteral("ver")).toString(), QStringLiteral("2"));
        QCOMPARE(rows[1].value(QStringLiteral("name")).toString(), QStringLiteral("bag"));
    }

    // The catalogue goes in as one write; a row the database refuses is left out and the rest is kept,
    // for any reader of the file.
    void aRefusedRowLeavesTheRestOfTheCatalogue() {
        auto proxy = start();
        proxy->initDB();
        proxy->checkZelShopTable();
        // Refuses just the next statement that matches INSERT, which is the one for the first
        // item, the cap.
        m_db->failNext(1, QStringLiteral("INSERT"));
        proxy->insertItemTableList({item(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("cap")),
                                    item(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("bag")),
                                    item(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("hat"))});
        // A second connection sees only what has been committed, so reading through it proves that
        // the write was finished and not left open on the proxy's connection.
        auto reader = std::make_shared<rt::QtSqlDatabase>();
        QVERIFY(reader->open(QStringLiteral("DB/Zelvarin.db")).ok);
        const auto rows = reader->exec(QStringLiteral("SELECT name FROM ZelShopItemV815 ORDER BY idx")).rows;
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value(QStringLiteral("name")).toString(), QStringLiteral("bag"));
        QCOMPARE(rows[1].value(QStringLiteral("name")).toString(), QStringLiteral("hat"));
    }

    void anEmptyInsertReportsOnlyForAnEmptyCache() {
        // Without a shop proxy the cache is not flagged empty, so nothing is reported.
        auto proxy = start();
        proxy->initDB();
        // Removes the start-up note of initDB(), so the list below shows only what the empty
        // insert sends.
        m_notes->clear();
        proxy->insertItemTableList({});
        QVERIFY(m_notes->names.isEmpty());
    }

    void aDamagedFileIsReplacedAndStartUpGoesOn() {
        // The folder is normally there after the first start, but this file is planted before any
        // start, and QFile does not create folders.
        QDir(m_run->storage().path()).mkpath(QStringLiteral("DB"));
        QFile file(m_run->storage().file(QStringLiteral("DB/Zelvarin.db")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte value repeated carries no database header, so the file exists but cannot be
        // used as a database.
        file.write(QByteArray(4096, '\x5a'));
        file.close();

        auto proxy = start();
        proxy->initDB();
        QCOMPARE(ZelCtrl::gi().lastLoginId, QString());
        QCOMPARE(m_notes->names, QStringList{ZelCMD::INTRO_SHOP});
        // A write that can be read back shows that the replacement file also got its tables, not
        // only that start-up survived.
        proxy->insertIdLog(QStringLiteral("A"));
        QCOMPARE(m_db->exec(QStringLiteral("SELECT * FROM idLog15")).rows.size(), 1);
    }

    // Failures are logged and the work ends as without a database: start-up and the sync go on.
    void failures_data() {
        QTest::addColumn<bool>("failOpen");
        QTest::addColumn<QString>("failing");
        // Each row breaks start-up at a later point: opening the file, creating the id table,
        // reading it. The statement texts stop after idLog, so they match whatever version suffix
        // follows.
        QTest::newRow("open") << true << QString();
        QTest::newRow("id table") << false << QStringLiteral("CREATE TABLE IF NOT EXISTS \"idLog");
        QTest::newRow("id select") << false << QStringLiteral("SELECT * FROM \"idLog");
    }
    void failures() {
        QFETCH(bool, failOpen);
        QFETCH(QString, failing);
        auto proxy = start();
        {
            // Puts a login id into the file over a separate connection before the proxy opens it.
            // The empty lastLoginId below then comes from the failure and not from an empty table.
            auto seed = std::make_shared<rt::QtSqlDatabase>();
            QVERIFY(seed->open(QStringLiteral("DB/Zelvarin.db")).ok);
            QVERIFY(seed->exec(SqlQuery::CREATE_ID_LOG_TABLE(QStringLiteral("15")).text).ok);
            QVERIFY(seed->exec(QStringLiteral("INSERT INTO idLog15 (userId) VALUES ('kept')")).ok);
            seed->close();
        }
        m_db->failOpen(failOpen);
        if (!failing.isEmpty()) m_db->failNext(1, failing);
        // Begins after the seeding, so the captured lines come from initDB() alone.
        korvane7::LogCapture log;
        proxy->initDB();
        QCOMPARE(ZelCtrl::gi().lastLoginId, QString());
        QCOMPARE(m_notes->names, QStringList{ZelCMD::INTRO_SHOP});
        QVERIFY(!log.linesWith(QStringLiteral("SQL ERROR")).isEmpty());
        QVERIFY(!log.linesWith(QStringLiteral("Last work: ")).isEmpty());
        // The error report is an ordinary request and reaches the service only when the clock
        // moves.
        m_run->clock().advance(10);
        QCOMPARE(m_service->requests, QStringList{QStringLiteral("BoardCommSave.aspx")});
        QVERIFY(m_service->lastValue(QStringLiteral("BoardCommSave.aspx"), QStringLiteral("Content")).startsWith(QLatin1String("SQL ERROR__")));
    }

    void theItemSyncGoesOnWithoutItsTable() {
        auto proxy = start();
        m_db->failOpen(true);
        proxy->initDB();
        m_notes->clear();
        // Without a database each step still sends the note that lets the next one begin. Reading
        // the list ends like an empty table, with BIN_SELECT_ITEM.
        proxy->checkZelShopTable();
        proxy->getItemTableList();
        proxy->updateItemTableList({item(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("a"))});
        QCOMPARE(m_notes->names,
                 (QStringList{ShopCMD::FIN_CHECK_TABLE, ShopCMD::BIN_SELECT_ITEM, ShopCMD::FIN_SYNC_ITEM}));
        m_run->clock().advance(10);
        QCOMPARE(m_service->requests, QStringList{QStringLiteral("BoardCommSave.aspx")}); // one report a run
    }

    void theStudyInfoBufferKeepsTheNewestEntries() {
        auto proxy = start();
        // Five words more than fit are saved, so the oldest, 0 to 4, fall out and 5 becomes the
        // first. The lists are parallel and must be trimmed together, or an index would no longer
        // mean the same word in each.
        for (uint i = 0; i < DBProxy::STUDY_INFO_CAP + 5; ++i) proxy->saveStudyWord(i, i % 2 == 0, false);
        QCOMPARE(proxy->wIdxList().size(), DBProxy::STUDY_INFO_CAP);
        QCOMPARE(proxy->wIdxList().first(), 5u);
        QCOMPARE(proxy->isLsList().size(), DBProxy::STUDY_INFO_CAP);
        // Days are kept as two digits, with the leading zero.
        QCOMPARE(proxy->dayList().first(), QStringLiteral("05"));
    }

    void theRealtimeCopyIsCountedByDay() {
        // Today is the 5th: the days 4 to 1 count, the 31st of last month matches nothing.
        const QByteArray records = R"({
            "-k1": {"wIdxList": "1,1,2,3", "isLsList": "0,0,1,0", "isMasterList": "0,0,1,0", "dayList": "05,05,05,04"},
            "-k2": {"wIdxList": "3,4,5,6", "isLsList": "0,1,1,0", "isMasterList": "0,0,1,0", "dayList": "03,04,04,31"},
            "-k3": {"wIdxList": "7", "isLsList": "0"},
            "-k4": 12})";
        const InfoData info = DBProxy::countStudyInfo(records, QDate(2026, 1, 5));
        // The amount counts entries and the other figures count different words. Today's entries
        // are 1, 1 and 2, which makes an amount of 3 but one short word (1), one long word (2) and
        // one mastered word (2). Record -k3 has no days and -k4 is no object, so neither adds
        // anything.
        QCOMPARE(info.todayProgressAmt, QStringLiteral("3"));
        QCOMPARE(info.cntShortToday, 1);
        QCOMPARE(info.cntLongToday, 1);
        QCOMPARE(info.cntMasterToday, 1);
        // The 4th: word 3 short, words 4 and 5 long, word 5 also mastered. The 3rd: word 3 again.
        QCOMPARE(info.weekValue, QStringList{QStringLiteral("4")});
        // Word 3 appears on the 4th and on the 3rd and still counts once, so repeats are removed
        // across the whole span and not day by day.
        QCOMPARE(info.cntShortWeek, 1);
        QCOMPARE(info.cntLongWeek, 2);
        QCOMPARE(info.cntMasterWeek, 1);
        // Records are filed by year and month, both padded, and then by member; the day is found
        // only inside the records.
        QCOMPARE(DBProxy::studyInfoPath(QDate(2026, 1, 5), 42), QStringLiteral("2026/01/studyInfoMemIdx_42"));
    }

    void theRealtimeUploadSendsNothingWithoutAnAddress() {
        int posts = 0;
        korvane7::FirebaseUploader::setPoster([&posts](const QString&, const QByteArray&, std::function<void(bool)>) { ++posts; });
        auto proxy = start();
        proxy->saveStudyWord(5, true, false);
        proxy->uploadFirebaseStudyInfo();
        // The poster is static and refers to the local posts, so it is taken out before the
        // checks: a failing QCOMPARE returns at once and would leave it behind.
        korvane7::FirebaseUploader::setPoster({});
        QCOMPARE(posts, 0);
        // The buffer is emptied even though nothing was posted.
        QVERIFY(proxy->wIdxList().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_LocalDatabase)
#include "tst_LocalDatabase.moc"
