/*
 * Checks what the service keeps on disk: data seeded once, password hashes, sound files, writes
 * grouped in nested units, and stores of an older or newer schema. The restart and schema tests
 * open one scratch directory twice, and the first owner must go out of scope before the second
 * opens the same file. They set their options by hand for that reason, while tests that need just
 * one running service take the Fixture.
 */
#include "StandinFixture.h"
#include "standin/Seeder.h"
#include "standin/SoundMaker.h"

#include <QDir>
#include <QtTest>

using standintest::Fixture;

class TestStandinStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void seededOnceAndKeptAcrossRestarts();
    void newerSchemaIsRefused();
    void passwordsAreSaltedHashes();
    void wordSoundsAreMadeAndServed();
    void longTermExampleIsChunked_data();
    void longTermExampleIsChunked();
    void unitsOfWritesNest();
    void aFirstVersionStoreIsBroughtUpToDate();
};

void TestStandinStore::seededOnceAndKeptAcrossRestarts() {
    // Locals are destroyed in reverse order, so the services below are gone before the directory
    // and the clock they use.
    zeltest::ManualClockScope clock;
    zeltest::ScratchDir dir;
    standin::StandinService::Options options;
    options.dataDir = dir.path();
    options.makeSounds = false;
    // A handful of iterations keeps hashing the seeded passwords quick; the strength of the hash
    // plays no part in this test.
    options.passwordIterations = 10;
    QString report;
    {
        // The inner scope ends this service, so that the second one opens the file as after a
        // restart.
        standin::StandinService service;
        QVERIFY2(service.open(options, &report), qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("seeded")));
        QCOMPARE(service.store().schemaVersion(), standin::Store::SCHEMA_VERSION);
        // Leaves a mark that differs from the seeded 30 coins: a second seeding that reset the
        // members would lose the 77.
        QVERIFY(service.store().exec(QStringLiteral("UPDATE members SET coin = 77 WHERE idx = 1001")));
    }
    standin::StandinService again;
    QVERIFY(again.open(options, &report));
    // The same string is passed to both calls, so this holds only if open() replaces the text of
    // the first report.
    QVERIFY(!report.contains(QStringLiteral("seeded")));
    QCOMPARE(again.store().selectOne(QStringLiteral("SELECT coin FROM members WHERE idx = 1001"))->value(QStringLiteral("coin")).toInt(), 77);
    // The count after two openings shows that the words were not added a second time.
    QCOMPARE(again.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM words"))->value(QStringLiteral("n")).toInt(), 400);
}

void TestStandinStore::newerSchemaIsRefused() {
    zeltest::ManualClockScope clock;
    zeltest::ScratchDir dir;
    {
        standin::Store store;
        // Opening the bare store creates the file and its meta table, without any seeding by the
        // service. storeFile() gives the path the service will look at, so both work on the same
        // file.
        QVERIFY(store.open(standin::StandinService::storeFile(dir.path())));
        // 99 stands for a version above the SCHEMA_VERSION this build knows.
        QVERIFY(store.exec(QStringLiteral("UPDATE meta SET value = '99' WHERE key = 'schema_version'")));
    }
    standin::StandinService service;
    standin::StandinService::Options options;
    options.dataDir = dir.path();
    QString report;
    QVERIFY(!service.open(options, &report));
    QVERIFY(report.contains(QStringLiteral("newer")));
    // Not opened: every request is a plain service failure, never a crash.
    standin::ServiceRequest request;
    request.path = QStringLiteral("/Api/LoginCertify.aspx");
    // The sink is static and so shared by the whole process: it is muted for the one request and
    // cleared again afterwards.
    standin::RequestLog::setSink([](const QString&) {});
    QCOMPARE(service.handle(request).status, 503);
    standin::RequestLog::setSink({});
}

void TestStandinStore::passwordsAreSaltedHashes() {
    Fixture f;
    // Members without a login id are left out of the check.
    const auto members = f.service.store().select(QStringLiteral("SELECT login_id, salt, pw_hash FROM members WHERE login_id IS NOT NULL"));
    QCOMPARE(members->size(), 4);
    // Equal salts would fall together in the set, so four entries for four members mean that each
    // has its own.
    QSet<QByteArray> salts;
    for (const auto& member : *members) {
        const QByteArray hash = member.value(QStringLiteral("pw_hash")).toByteArray();
        QCOMPARE(hash.size(), standin::PasswordHasher::HASH_BYTES);
        QVERIFY(!hash.contains(member.value(QStringLiteral("login_id")).toByteArray()));
        salts.insert(member.value(QStringLiteral("salt")).toByteArray());
    }
    QCOMPARE(salts.size(), 4);
    // Searches the raw bytes of the file, which also covers columns that the query above does not
    // select.
    QFile file(f.service.store().fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("demo1234"));
}

void TestStandinStore::wordSoundsAreMadeAndServed() {
    Fixture f;
    // Writes into the directory of the fixture's service, so that the requests below find the
    // files.
    standin::SoundMaker maker(QDir(f.dir.path()).filePath(QStringLiteral("sounds")));
    // Without a speech program there is nothing to check, so the test is skipped and does not
    // count as failed.
    if (!maker.canSpeak())
        QSKIP("espeak-ng is not installed");
    // The map goes from sound name to the word to speak, and the result is the number of sounds
    // made.
    QCOMPARE(maker.make({{QStringLiteral("100101"), QStringLiteral("mother")}, {QStringLiteral("100102"), QStringLiteral("father")}}), 2);
    const QJsonArray found = f.ask(QStringLiteral("SoundNmCheck.aspx"), {{QStringLiteral("LessonItemIdx"), QStringLiteral("100102")}}).value(QStringLiteral("Table")).toArray();
    QCOMPARE(found.at(0).toObject().value(QStringLiteral("Sound")).toString(), QStringLiteral("100102"));
    QCOMPARE(Fixture::first(f.ask(QStringLiteral("LessonItemList.aspx"), {{QStringLiteral("LessonIdx"), QStringLiteral("1001")}}), QStringLiteral("LessonItemList"))
                 .value(QStringLiteral("Sound")).toString(), QStringLiteral("100101"));
    // The path starts with two slashes and must still lead to the file.
    const standin::ServiceReply sound = f.raw(QStringLiteral("//Upload/Sound/100101.mp3"));
    QCOMPARE(sound.status, 200);
    // The requested name ends in .mp3 whatever format the maker could produce, so the content type
    // has to follow the real format: an ogg file under this name is served as audio/ogg.
    const QByteArray expected = maker.format() == QStringLiteral("mp3") ? "audio/mpeg" : maker.format() == QStringLiteral("ogg") ? "audio/ogg" : "audio/wav";
    QCOMPARE(sound.contentType, expected);
    // Rules out an empty file or a bare header; a plain WAV header takes only 44 bytes.
    QVERIFY(sound.body.size() > 1000);
    // The intermediate WAV files must be gone once the sounds are finished.
    QVERIFY(QDir(QDir(f.dir.path()).filePath(QStringLiteral("sounds"))).entryList({QStringLiteral("*.tmp.wav")}).isEmpty());
}

void TestStandinStore::longTermExampleIsChunked_data() {
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("chunks");
    // Five words are split two by two with the odd one last, 2 + 2 + 1, and the brackets stay with
    // their word. Two words make a single chunk and so get no slash.
    QTest::newRow("even") << "I (study) English every day." << "I (study) / English every / day.";
    QTest::newRow("two words") << "(Wash) hands." << "(Wash) hands.";
    QTest::newRow("empty") << "" << "";
}

void TestStandinStore::longTermExampleIsChunked() {
    QFETCH(QString, example);
    QFETCH(QString, chunks);
    QCOMPARE(standin::Seeder::chunked(example), chunks);
}

// An inner unit (a page inside the repeat guard's unit) keeps or drops its own writes; the outer
// unit then keeps or drops everything.
void TestStandinStore::unitsOfWritesNest() {
    // Works on a bare store with a table of its own, so no seeded data or service gets in the way.
    zeltest::ScratchDir dir;
    standin::Store store;
    QVERIFY(store.open(QDir(dir.path()).filePath(QStringLiteral("s.sqlite"))));
    QVERIFY(store.exec(QStringLiteral("CREATE TABLE t (v TEXT)")));
    // Lists the rows in the order of insertion. A failed query gives an empty list, which then
    // fails the comparison.
    const auto values = [&store] {
        QStringList out;
        const auto rows = store.select(QStringLiteral("SELECT v FROM t ORDER BY rowid"));
        for (const auto& row : rows.value_or(standin::Store::Rows{}))
            out << row.value(QStringLiteral("v")).toString();
        return out;
    };
    {
        standin::Store::Transaction outer(store);
        QVERIFY(outer.isActive());
        store.exec(QStringLiteral("INSERT INTO t VALUES ('outer')"));
        {
            // Never committed, so leaving the scope takes back its own row only; the 'outer' row
            // written before it remains.
            standin::Store::Transaction dropped(store);
            QVERIFY(dropped.isActive());
            store.exec(QStringLiteral("INSERT INTO t VALUES ('dropped')"));
        }
        {
            standin::Store::Transaction kept(store);
            store.exec(QStringLiteral("INSERT INTO t VALUES ('kept')"));
            // An inner commit only hands the row on to the outer unit, which can still drop it.
            QVERIFY(kept.commit());
        }
        // Must come before the scope ends, or both remaining rows would be lost. Of the three
        // inserts, 'outer' and 'kept' are left.
        QVERIFY(outer.commit());
    }
    QCOMPARE(values(), (QStringList{"outer", "kept"}));
    {
        standin::Store::Transaction outer(store);
        standin::Store::Transaction inner(store);
        store.exec(QStringLiteral("INSERT INTO t VALUES ('gone with the outer')"));
        // The inner unit commits but the outer one does not, so the row goes with the outer unit
        // and the list is the same as before.
        QVERIFY(inner.commit());
    }
    QCOMPARE(values(), (QStringList{"outer", "kept"}));
}

void TestStandinStore::aFirstVersionStoreIsBroughtUpToDate() {
    zeltest::ManualClockScope clock;
    zeltest::ScratchDir dir;
    standin::StandinService::Options options;
    options.dataDir = dir.path();
    options.makeSounds = false;
    options.passwordIterations = 10;
    {
        standin::StandinService service;
        // Starts from a complete store of the present version, which is then cut back to the shape
        // of version 1.
        QVERIFY(service.open(options));
        // As a store written before sessions, kept replies and coin histories were stored.
        QVERIFY(service.store().exec(QStringLiteral("DROP TABLE sessions")));
        // In the loop that follows, the indexes are dropped ahead of the columns, because SQLite
        // refuses to drop a column that an index still uses.
        QVERIFY(service.store().exec(QStringLiteral("DROP TABLE applied_requests")));
        // ... and before the board kept likes, view counts and titles.
        for (const char* statement : {"DROP TABLE board_refers", "DROP INDEX board_posts_by_board", "DROP INDEX board_posts_by_member",
                                      "ALTER TABLE board_posts DROP COLUMN title", "ALTER TABLE board_posts DROP COLUMN view_cnt",
                                      "ALTER TABLE board_posts DROP COLUMN is_top"})
            QVERIFY2(service.store().exec(QString::fromLatin1(statement)), statement);
        QVERIFY(service.store().exec(QStringLiteral("DROP TABLE coin_his")));
        // The upgrade goes by this stored number, so it has to match the shape the tables were cut
        // back to.
        QVERIFY(service.store().exec(QStringLiteral("UPDATE meta SET value = '1' WHERE key = 'schema_version'")));
    }
    standin::StandinService service;
    QVERIFY(service.open(options));
    QCOMPARE(service.store().schemaVersion(), standin::Store::SCHEMA_VERSION);
    // select() gives no value when the statement fails, so has_value() proves that the table
    // exists even if it holds no rows.
    QVERIFY(service.store().select(QStringLiteral("SELECT * FROM sessions")).has_value());
    QVERIFY(service.store().select(QStringLiteral("SELECT * FROM applied_requests")).has_value());
    // The columns are named one by one because SELECT * would also succeed without them.
    QVERIFY(service.store().select(QStringLiteral("SELECT view_cnt, is_top, title FROM board_posts")).has_value());
    QVERIFY(service.store().select(QStringLiteral("SELECT * FROM board_refers")).has_value());
    QVERIFY(service.store().select(QStringLiteral("SELECT * FROM coin_his")).has_value());
    QVERIFY(service.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM members"))->value(QStringLiteral("n")).toInt() > 0);
}

QTEST_GUILESS_MAIN(TestStandinStore)
#include "tst_StandinStore.moc"
