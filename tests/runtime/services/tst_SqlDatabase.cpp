/*
 * Tests a SQLite wrapper on real files: bound values, refused statements, damaged and locked
 * files, and the journal settings. Each test makes its storage scope first and opens the database
 * by a path relative to it; the scope also gives the full path, which lets a test damage the file
 * or look at its neighbours. Outcomes come back as result objects with an ok flag and an error
 * text. Connections are closed, by scope or by call, before a file is damaged, whereas the tests
 * about sharing keep two open on purpose.
 */
#include "runtime/services/QtSqlDatabase.h"
#include "runtime/services/ScriptedSqlDatabase.h"
#include "runtime/services/StorageFolder.h"
#include "runtime/services/StorageScope.h"

#include <QtTest>

namespace {
using zeltest::StorageScope;

// Row numbers start at 1 in a new file, which the checks on lastInsertId and idx rely on.
const QString createItems = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS items15 (idx INTEGER PRIMARY KEY AUTOINCREMENT, item VARCHAR, name VARCHAR)");

// Turns each row into "item=name" in the order the query gave. A NULL name becomes an empty
// string, so a row with only an item reads "2=".
QStringList names(const rt::SqlResult& r) {
    QStringList out;
    for (const QVariantMap& row : r.rows) out << row.value("item").toString() + '=' + row.value("name").toString();
    return out;
}
} // namespace

class TestSqlDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statementsRunWithBoundValuesAndPersist();
    void badStatementsAreReportedNotRun_data();
    void badStatementsAreReportedNotRun();
    void unusableFileIsSetAsideAndRecreated_data();
    void unusableFileIsSetAsideAndRecreated();
    void earlierSetAsideFilesAreKept();
    void lockedFileIsLeftAloneAfterABoundedWait();
    void commitsGoToAWriteAheadLogWithoutASyncEach();
    void notOpenOrOutsideIsAnError();
    void scriptedDoubleFailsWhatItIsTold();
};

void TestSqlDatabase::statementsRunWithBoundValuesAndPersist() {
    StorageScope storage;
    // Quotes, non-ASCII letters and a DROP statement in one value: it must come back unchanged,
    // which holds only if it is bound and not pasted into the SQL.
    const QString tricky = QStringLiteral("\"우리\" 'name'); DROP TABLE items15; --");
    {
        rt::QtSqlDatabase db;
        const rt::SqlOpenResult opened = db.open("DB/Zelvarin.db");
        QVERIFY2(opened.ok, qPrintable(opened.error));
        // A file that wasn't there yet is created without being flagged; the flag is for replacing
        // one that couldn't be used.
        QVERIFY(!opened.recreated);
        QVERIFY(QFile::exists(storage.file("DB/Zelvarin.db")));
        QVERIFY(db.exec(createItems).ok);
        const rt::SqlResult first = db.exec("INSERT INTO items15 (item, name) VALUES (?, ?)", {"28", tricky});
        QVERIFY2(first.ok, qPrintable(first.error));
        QCOMPARE(first.lastInsertId.toInt(), 1);
        QVERIFY(db.exec("INSERT INTO items15 (item, name) VALUES (?, ?)", {"29", "b"}).ok);
        const rt::SqlResult updated = db.exec("UPDATE items15 SET name = ? WHERE item = ?", {"c", "29"});
        QCOMPARE(updated.rowsAffected, qint64(1));
    }
    // The first connection is gone with its block, so what this one reads must come from the file.
    rt::QtSqlDatabase again;
    QVERIFY(again.open("DB/Zelvarin.db").ok);
    const rt::SqlResult rows = again.exec("SELECT * FROM items15 ORDER BY idx");
    QVERIFY(rows.ok);
    QCOMPARE(names(rows), (QStringList{"28=" + tricky, "29=c"}));
    QCOMPARE(rows.rows.at(1).value("idx").toInt(), 2);
    QVERIFY(again.exec("SELECT * FROM items15 WHERE item = ?", {"none"}).rows.isEmpty());
}

void TestSqlDatabase::badStatementsAreReportedNotRun_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariantList>("parameters");
    // Refused as a whole: the row count afterwards is 0, so not even the INSERT in front has run.
    QTest::newRow("two statements at once") << "INSERT INTO items15 (item) VALUES ('x'); DROP TABLE items15" << QVariantList{};
    // SQLite takes an unbound placeholder as NULL, so without a check on the count this would
    // quietly add a row.
    QTest::newRow("missing value") << "INSERT INTO items15 (item, name) VALUES (?, ?)" << QVariantList{"only one"};
    QTest::newRow("syntax error") << "INSERT INTO WHERE" << QVariantList{};
    QTest::newRow("unknown table") << "SELECT * FROM items99" << QVariantList{};
}

void TestSqlDatabase::badStatementsAreReportedNotRun() {
    QFETCH(QString, statement);
    QFETCH(QVariantList, parameters);
    StorageScope storage;
    rt::QtSqlDatabase db;
    QVERIFY(db.open("DB/Zelvarin.db").ok);
    // The table must exist first, or the INSERT rows would fail for lack of it and prove nothing
    // about their own mistake.
    QVERIFY(db.exec(createItems).ok);
    const rt::SqlResult result = db.exec(statement, parameters);
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    // The table is intact and nothing was added.
    const rt::SqlResult rows = db.exec("SELECT * FROM items15");
    QVERIFY(rows.ok);
    QCOMPARE(rows.rows.size(), 0);
}

void TestSqlDatabase::unusableFileIsSetAsideAndRecreated_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a database") << "garbage";
    QTest::newRow("cut in half") << "truncated";
    QTest::newRow("a folder in its place") << "folder";
}

void TestSqlDatabase::unusableFileIsSetAsideAndRecreated() {
    QFETCH(QString, damage);
    StorageScope storage;
    const QString path = storage.file("DB/Zelvarin.db");
    QDir().mkpath(storage.file("DB"));
    if (damage == "garbage") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Two pages' worth of bytes without the header that SQLite files start with.
        file.write(QByteArray(8192, 'x'));
    } else if (damage == "truncated") {
        {
            rt::QtSqlDatabase db;
            QVERIFY(db.open("DB/Zelvarin.db").ok);
            QVERIFY(db.exec(createItems).ok);
            // One transaction around 300 rows avoids a commit for each. With 200 characters a row
            // the names alone take 60,000 bytes, so the file has many pages and halving it cuts
            // into real data.
            QVERIFY(db.exec("BEGIN").ok);
            for (int i = 0; i < 300; ++i)
                QVERIFY(db.exec("INSERT INTO items15 (item, name) VALUES (?, ?)", {i, QString(200, 'n')}).ok);
            QVERIFY(db.exec("COMMIT").ok);
        }
        // The block above has closed the only connection, and SQLite then folds its write-ahead
        // log into the main file, so the cut hits the complete database.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(file.size() / 2));
    } else {
        QVERIFY(QDir().mkpath(path));
    }

    rt::QtSqlDatabase db;
    const rt::SqlOpenResult opened = db.open("DB/Zelvarin.db");
    QVERIFY2(opened.ok, qPrintable(opened.error));
    QVERIFY(opened.recreated);
    QCOMPARE(opened.setAsideAs, path + ".damaged");
    QVERIFY(QFileInfo::exists(path + ".damaged")); // kept for a look, not thrown away
    // The replacement starts empty: the table has to be created again, and only the new row is
    // counted.
    QVERIFY(db.exec(createItems).ok);
    QVERIFY(db.exec("INSERT INTO items15 (item) VALUES (?)", {"1"}).ok);
    QCOMPARE(db.exec("SELECT * FROM items15").rows.size(), 1);
}

// A second damaged file is numbered beside the first, which stays as it was.
void TestSqlDatabase::earlierSetAsideFilesAreKept() {
    StorageScope storage;
    const QString path = storage.file("DB/Zelvarin.db");
    // Occupies the plain ".damaged" name, so the next file set aside must take ".damaged.2" and
    // leave this one's bytes alone.
    QVERIFY(storage.write("DB/Zelvarin.db.damaged", "the first one"));
    QVERIFY(storage.write("DB/Zelvarin.db", QByteArray(8192, 'x')));

    rt::QtSqlDatabase db;
    const rt::SqlOpenResult opened = db.open("DB/Zelvarin.db");
    QVERIFY2(opened.ok, qPrintable(opened.error));
    QVERIFY(opened.recreated);
    QCOMPARE(opened.setAsideAs, path + ".damaged.2");
    QCOMPARE(storage.read("DB/Zelvarin.db.damaged"), QByteArray("the first one"));
    QCOMPARE(storage.read("DB/Zelvarin.db.damaged.2"), QByteArray(8192, 'x'));
    QVERIFY(db.exec(createItems).ok);
    // Closed first, because the file is overwritten below while no connection may be using it.
    db.close();

    // A third one takes the next number.
    QVERIFY(storage.write("DB/Zelvarin.db", QByteArray(4096, 'y')));
    QCOMPARE(db.open("DB/Zelvarin.db").setAsideAs, path + ".damaged.3");
    QCOMPARE(storage.read("DB/Zelvarin.db.damaged.2"), QByteArray(8192, 'x'));
}

// Another program holding the file is no damage: after a short wait the open fails and every file
// stays as it was, journal included; once the lock is gone the data is all there.
void TestSqlDatabase::lockedFileIsLeftAloneAfterABoundedWait() {
    StorageScope storage;
    const QString path = storage.file("DB/Zelvarin.db");
    {
        rt::QtSqlDatabase db;
        QVERIFY(db.open("DB/Zelvarin.db").ok);
        QVERIFY(db.exec(createItems).ok);
        QVERIFY(db.exec("INSERT INTO items15 (item, name) VALUES (?, ?)", {"28", "kept"}).ok);
    }
    rt::QtSqlDatabase holder(0);
    QVERIFY(holder.open("DB/Zelvarin.db").ok);
    // Another program that keeps a rollback journal and holds the whole file while it writes.
    QVERIFY(holder.exec("PRAGMA journal_mode=DELETE").ok);
    // Under a write-ahead log an exclusive transaction would still let others read. With the
    // rollback journal chosen above, it shuts out readers too, and that is the case wanted here.
    QVERIFY(holder.exec("BEGIN EXCLUSIVE").ok);
    QVERIFY(holder.exec("INSERT INTO items15 (item, name) VALUES (?, ?)", {"29", "pending"}).ok);
    // The journal holds what is needed to undo the pending insert. An open that mistook the lock
    // for damage and moved files about would lose it, so its presence is checked again after the
    // failed attempt.
    QVERIFY(QFileInfo::exists(path + "-journal"));

    QElapsedTimer waited;
    waited.start();
    rt::QtSqlDatabase db(50);
    const rt::SqlOpenResult opened = db.open("DB/Zelvarin.db");
    QVERIFY(!opened.ok);
    // The locked flag tells a busy file from a damaged one, so a caller can try again later
    // instead of starting over with an empty database.
    QVERIFY(opened.locked);
    QVERIFY(!opened.recreated);
    // A generous ceiling for slow machines; it only has to show that the open gives up and doesn't
    // wait for the holder.
    QVERIFY2(waited.elapsed() < 2000, qPrintable(QString::number(waited.elapsed())));
    QVERIFY(!db.isOpen());
    QVERIFY(QFileInfo::exists(path + "-journal"));
    QVERIFY(!QFileInfo::exists(path + ".damaged"));

    QVERIFY(holder.exec("ROLLBACK").ok);
    holder.close();
    // The object whose open failed can be used again once the holder has let go. The pending row
    // was rolled back, so only the committed one is there.
    const rt::SqlOpenResult later = db.open("DB/Zelvarin.db");
    QVERIFY2(later.ok, qPrintable(later.error));
    QCOMPARE(names(db.exec("SELECT * FROM items15")), QStringList{"28=kept"});
}

void TestSqlDatabase::commitsGoToAWriteAheadLogWithoutASyncEach() {
    StorageScope storage;
    const QString path = storage.file("DB/Zelvarin.db");
    rt::QtSqlDatabase db;
    QVERIFY(db.open("DB/Zelvarin.db").ok);
    // The journal mode is stored in the file, but the synchronous level belongs to the connection
    // and has to be set on every open.
    QCOMPARE(db.exec("PRAGMA journal_mode").rows.value(0).value("journal_mode").toString(), QStringLiteral("wal"));
    // With a write-ahead log, NORMAL syncs at checkpoints and not at each commit. A power cut may
    // lose the latest commits but leaves the database consistent.
    QCOMPARE(db.exec("PRAGMA synchronous").rows.value(0).value("synchronous").toInt(), 1); // NORMAL
    QVERIFY(db.exec(createItems).ok);
    QVERIFY(db.exec("INSERT INTO items15 (item, name) VALUES (?, ?)", {"28", "logged"}).ok);
    QVERIFY(QFileInfo::exists(path + "-wal"));

    // A second connection (another run of the app) reads what the first committed and writes beside it.
    rt::QtSqlDatabase other;
    QVERIFY(other.open("DB/Zelvarin.db").ok);
    QCOMPARE(names(other.exec("SELECT * FROM items15")), QStringList{"28=logged"});
    QVERIFY(other.exec("INSERT INTO items15 (item, name) VALUES (?, ?)", {"29", "too"}).ok);
    // The first connection sees the second one's commit without being reopened.
    QCOMPARE(names(db.exec("SELECT * FROM items15 ORDER BY idx")), (QStringList{"28=logged", "29=too"}));
}

void TestSqlDatabase::notOpenOrOutsideIsAnError() {
    StorageScope storage;
    rt::QtSqlDatabase db;
    // Without an open database a statement gives a failed result, the same as after a refused open
    // or a close below.
    QVERIFY(!db.exec("SELECT 1").ok);
    const rt::SqlOpenResult outside = db.open("../elsewhere.db");
    QVERIFY(!outside.ok);
    QVERIFY(!db.isOpen());
    QVERIFY(!db.exec("SELECT 1").ok);
    QVERIFY(db.open("DB/Zelvarin.db").ok);
    db.close();
    QVERIFY(!db.exec("SELECT 1").ok);
}

void TestSqlDatabase::scriptedDoubleFailsWhatItIsTold() {
    StorageScope storage;
    // Wraps a real database, so whatever isn't told to fail runs against an actual file.
    rt::ScriptedSqlDatabase db(std::make_shared<rt::QtSqlDatabase>());
    // Stays in force until switched off, unlike failNext, which runs out after the given number of
    // matches.
    db.failOpen(true);
    QVERIFY(!db.open("DB/Zelvarin.db").ok);
    db.failOpen(false);
    QVERIFY(db.open("DB/Zelvarin.db").ok);
    QVERIFY(db.exec(createItems).ok);
    db.failNext(1, "INSERT");
    // Doesn't contain INSERT, so it passes and leaves the planned failure unspent for the next
    // statement.
    QVERIFY(db.exec("SELECT * FROM items15").ok);
    QVERIFY(!db.exec("INSERT INTO items15 (item) VALUES (?)", {"1"}).ok);
    QVERIFY(db.exec("INSERT INTO items15 (item) VALUES (?)", {"2"}).ok);
    QCOMPARE(names(db.exec("SELECT * FROM items15")), QStringList{"2="});
    // The create, two selects and two inserts. The insert that was made to fail is counted too,
    // though its row never reached the table; opens are not.
    QCOMPARE(db.statements().size(), 5);
}

QTEST_MAIN(TestSqlDatabase)
#include "tst_SqlDatabase.moc"
