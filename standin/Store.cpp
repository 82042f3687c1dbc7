/*
 * Runs SQL on one SQLite file through a named Qt connection. open() must succeed before other
 * calls: it connects, brings the tables to the current version and then adds the read indexes.
 * Reads go through select() and writes through insert(), and both take their statement from
 * prepared(), which keeps one per SQL text. Transaction objects share m_depth with the store to
 * tell the outermost unit from nested ones, and m_writes rises with writes and ended units so that
 * callers can spot stale reads.
 */
#include "Store.h"

#include <QAtomicInteger>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QtDebug>

namespace standin {

namespace {

// Qt registers connections by name, and adding one under a name in use replaces the first, so each
// Store takes its own number. It is atomic so that stores built on different threads cannot draw
// the same one.
QAtomicInteger<int> g_connectionCounter;

// Version 1 of the schema. Later versions append their own statements; a file is migrated step by step.
const QStringList& schemaV1() {
    // A file already at version 1 or later does not run this list again, so an edit here reaches
    // only new files; a changed table needs a new step instead. Order counts where one statement
    // needs another: the index on words must follow its table.
    static const QStringList statements = {
        QStringLiteral("CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE code_rows (grp TEXT NOT NULL, ord INTEGER NOT NULL, code_nm TEXT NOT NULL,"
                       " code_val TEXT NOT NULL DEFAULT '', remark TEXT NOT NULL DEFAULT '', PRIMARY KEY (grp, ord))"),
        QStringLiteral("CREATE TABLE app_versions (code TEXT PRIMARY KEY, version TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE point_policy (idx INTEGER PRIMARY KEY, point INTEGER NOT NULL, name TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE members (idx INTEGER PRIMARY KEY, login_id TEXT UNIQUE, salt BLOB, pw_hash BLOB,"
                       " pw_iterations INTEGER NOT NULL DEFAULT 0,"
                       " nick TEXT NOT NULL DEFAULT '', name TEXT NOT NULL DEFAULT '', email TEXT NOT NULL DEFAULT '',"
                       " birth TEXT NOT NULL DEFAULT '', sex INTEGER NOT NULL DEFAULT 1, hp TEXT NOT NULL DEFAULT '',"
                       " hp_p TEXT NOT NULL DEFAULT '', manage_type INTEGER NOT NULL DEFAULT 0,"
                       " point INTEGER NOT NULL DEFAULT 0, coin INTEGER NOT NULL DEFAULT 0,"
                       " total_study_amt INTEGER NOT NULL DEFAULT 0, study_mode INTEGER NOT NULL DEFAULT 2,"
                       " avatar_idx INTEGER NOT NULL DEFAULT 1, app_code TEXT NOT NULL DEFAULT '',"
                       " setting_state TEXT, value_grp TEXT, is_out INTEGER NOT NULL DEFAULT 0,"
                       " is_forbid INTEGER NOT NULL DEFAULT 0, forbid_msg TEXT NOT NULL DEFAULT '',"
                       " interest TEXT NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE TABLE member_days (member_idx INTEGER NOT NULL, day TEXT NOT NULL,"
                       " study_amt INTEGER NOT NULL DEFAULT 0, point INTEGER NOT NULL DEFAULT 0,"
                       " correct INTEGER NOT NULL DEFAULT 0, wrong INTEGER NOT NULL DEFAULT 0,"
                       " short_cnt INTEGER NOT NULL DEFAULT 0, long_cnt INTEGER NOT NULL DEFAULT 0,"
                       " master_cnt INTEGER NOT NULL DEFAULT 0, new_cnt INTEGER NOT NULL DEFAULT 0,"
                       " review_amt INTEGER NOT NULL DEFAULT 0, pin_amt INTEGER NOT NULL DEFAULT 0,"
                       " wave_amt INTEGER NOT NULL DEFAULT 0, study_time TEXT NOT NULL DEFAULT '00:00:00',"
                       " rewarded_amt INTEGER NOT NULL DEFAULT 0,"
                       " PRIMARY KEY (member_idx, day))"),
        QStringLiteral("CREATE TABLE aims (member_idx INTEGER PRIMARY KEY, reg_dt TEXT NOT NULL,"
                       " aim_cnt INTEGER NOT NULL, aim_max INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE categories (idx INTEGER PRIMARY KEY, name TEXT NOT NULL, ord INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE sub_categories (idx INTEGER PRIMARY KEY, category_idx INTEGER NOT NULL,"
                       " name TEXT NOT NULL, ord INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE books (idx INTEGER PRIMARY KEY, sub_category_idx INTEGER NOT NULL,"
                       " name TEXT NOT NULL, ord INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE lessons (idx INTEGER PRIMARY KEY, book_idx INTEGER NOT NULL,"
                       " name TEXT NOT NULL, ord INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE words (idx INTEGER PRIMARY KEY, lesson_idx INTEGER NOT NULL, ord INTEGER NOT NULL,"
                       " eng TEXT NOT NULL, kor TEXT NOT NULL, diction TEXT NOT NULL DEFAULT '',"
                       " speech TEXT NOT NULL DEFAULT '', comment TEXT NOT NULL DEFAULT '',"
                       " example TEXT NOT NULL DEFAULT '', example_kor TEXT NOT NULL DEFAULT '',"
                       " example2 TEXT NOT NULL DEFAULT '', sound TEXT NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE INDEX words_by_lesson ON words (lesson_idx, ord)"),
        QStringLiteral("CREATE TABLE member_cards (member_idx INTEGER NOT NULL, word_idx INTEGER NOT NULL,"
                       " lesson_idx INTEGER NOT NULL, deck TEXT NOT NULL, deck_pre TEXT NOT NULL DEFAULT '',"
                       " last_dt TEXT NOT NULL DEFAULT '', correct_amt INTEGER NOT NULL DEFAULT 0,"
                       " wrong_amt INTEGER NOT NULL DEFAULT 0, combo_info TEXT NOT NULL DEFAULT '0i0i0',"
                       " sub_info TEXT NOT NULL DEFAULT '000000', log TEXT NOT NULL DEFAULT 'Ni',"
                       " PRIMARY KEY (member_idx, word_idx))"),
        QStringLiteral("CREATE TABLE member_lessons (member_idx INTEGER NOT NULL, lesson_idx INTEGER NOT NULL,"
                       " chosen_at TEXT NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY (member_idx, lesson_idx))"),
        QStringLiteral("CREATE TABLE study_uploads (idx INTEGER PRIMARY KEY AUTOINCREMENT, member_idx INTEGER NOT NULL,"
                       " uploaded_at TEXT NOT NULL, cards INTEGER NOT NULL, client TEXT NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE TABLE point_saves (idx INTEGER PRIMARY KEY AUTOINCREMENT, member_idx INTEGER NOT NULL,"
                       " lesson_idx INTEGER NOT NULL, saved_at TEXT NOT NULL, codes TEXT NOT NULL, points INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE notes (idx INTEGER PRIMARY KEY AUTOINCREMENT, owner_idx INTEGER NOT NULL,"
                       " trans_type TEXT NOT NULL, peer_idx INTEGER NOT NULL, memo TEXT NOT NULL,"
                       " is_answer INTEGER NOT NULL DEFAULT 0, is_read INTEGER NOT NULL DEFAULT 0,"
                       " pre_idx INTEGER NOT NULL DEFAULT 0, reg_dt TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE boards (idx INTEGER PRIMARY KEY, name TEXT NOT NULL,"
                       " anonymous_write INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE TABLE board_posts (idx INTEGER PRIMARY KEY AUTOINCREMENT, board_idx INTEGER NOT NULL,"
                       " member_idx INTEGER NOT NULL, parent_idx INTEGER NOT NULL DEFAULT 0,"
                       " content TEXT NOT NULL, reg_dt TEXT NOT NULL, is_deleted INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE TABLE emblem_cates (idx INTEGER PRIMARY KEY, name TEXT NOT NULL, ord INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE emblem_items (idx INTEGER PRIMARY KEY, cate_idx INTEGER NOT NULL, name TEXT NOT NULL,"
                       " ver TEXT NOT NULL, sex TEXT NOT NULL, coin INTEGER NOT NULL, join_idx TEXT NOT NULL,"
                       " depth INTEGER NOT NULL, have_day INTEGER NOT NULL, supply_amt INTEGER NOT NULL,"
                       " img TEXT NOT NULL, img2 TEXT NOT NULL, img3 TEXT NOT NULL,"
                       " is_admin TEXT NOT NULL DEFAULT '', is_unsold TEXT NOT NULL DEFAULT 'N', ord INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE member_emblems (member_idx INTEGER NOT NULL, item_idx INTEGER NOT NULL,"
                       " cate_idx INTEGER NOT NULL, is_equip INTEGER NOT NULL DEFAULT 0, until_day TEXT NOT NULL,"
                       " PRIMARY KEY (member_idx, item_idx))"),
    };
    return statements;
}

// Version 2: sessions kept over restarts, and the replies of applied writes kept for their repeats.
const QStringList& schemaV2() {
    // The request id is unique only together with the member and the page, so the same id sent to
    // two pages makes two rows.
    static const QStringList statements = {
        QStringLiteral("CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, member_idx INTEGER NOT NULL,"
                       " opened_at INTEGER NOT NULL, used_at INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE applied_requests (member_idx INTEGER NOT NULL, request_id TEXT NOT NULL,"
                       " page TEXT NOT NULL, applied_at INTEGER NOT NULL, status INTEGER NOT NULL,"
                       " content_type TEXT NOT NULL, body BLOB NOT NULL, PRIMARY KEY (member_idx, request_id, page))"),
        QStringLiteral("CREATE INDEX applied_requests_by_age ON applied_requests (member_idx, applied_at)"),
    };
    return statements;
}

// Version 3: each member's coin history, earned and spent, newest shown first.
const QStringList& schemaV3() {
    // The index holds a member's rows in idx order, so a newest-first read can walk it backwards
    // without sorting. AUTOINCREMENT never hands out a used idx again, which keeps that order true
    // to the order of insertion.
    static const QStringList statements = {
        QStringLiteral("CREATE TABLE coin_his (idx INTEGER PRIMARY KEY AUTOINCREMENT, member_idx INTEGER NOT NULL,"
                       " reg_dt TEXT NOT NULL, use_nm TEXT NOT NULL, his_nm TEXT NOT NULL, amount INTEGER NOT NULL)"),
        QStringLiteral("CREATE INDEX coin_his_by_member ON coin_his (member_idx, idx)"),
    };
    return statements;
}

// Version 4: the community board's titles, view counts and pinned mark, and the members' likes and
// reports of board rows (one of each kind per member and row).
const QStringList& schemaV4() {
    // SQLite accepts a NOT NULL column on an existing table only with a non-null default, and rows
    // already there take it: an older post gets an empty title, 0 views and is_top -1.
    static const QStringList statements = {
        QStringLiteral("ALTER TABLE board_posts ADD COLUMN title TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE board_posts ADD COLUMN view_cnt INTEGER NOT NULL DEFAULT 0"),
        QStringLiteral("ALTER TABLE board_posts ADD COLUMN is_top INTEGER NOT NULL DEFAULT -1"),
        QStringLiteral("CREATE INDEX board_posts_by_board ON board_posts (board_idx, parent_idx, idx)"),
        QStringLiteral("CREATE INDEX board_posts_by_member ON board_posts (member_idx, parent_idx, idx)"),
        QStringLiteral("CREATE TABLE board_refers (post_idx INTEGER NOT NULL, member_idx INTEGER NOT NULL,"
                       " refer_type INTEGER NOT NULL, reg_dt TEXT NOT NULL, PRIMARY KEY (post_idx, member_idx, refer_type))"),
        QStringLiteral("CREATE INDEX board_refers_by_member ON board_refers (member_idx, refer_type, post_idx)"),
    };
    return statements;
}

// The steps from each version to the next: steps()[n] brings version n to n + 1.
const QList<const QStringList*>& steps() {
    // The position in the list is the version a step starts from, so new steps go at the end. A
    // file at version 2 runs entries 2 and 3, which are schemaV3 and schemaV4. The pointers stay
    // valid because each list is a function's static.
    static const QList<const QStringList*> all = {&schemaV1(), &schemaV2(), &schemaV3(), &schemaV4()};
    return all;
}

} // namespace

// A null text binds as SQL NULL; the stand-in's texts are never NULL, so it binds as "".
namespace {

// Values are bound by position, so args must hold one value for each question mark, in the order
// the marks stand in the SQL.
void bindAll(QSqlQuery& query, const QVariantList& args) {
    for (int i = 0; i < args.size(); ++i) {
        const QVariant& arg = args[i];
        // Only a null QString is swapped, since NOT NULL text columns would reject it even where
        // they have a default. Null values of other types are bound as they come, and an empty but
        // non-null text needs no swap.
        if (arg.typeId() == QMetaType::QString && arg.toString().isNull())
            query.bindValue(i, QStringLiteral(""));
        else
            query.bindValue(i, arg);
    }
}

// Indexes the reads need, beside the schema's own (made when missing, on every open).
const QStringList& readIndexes() {
    // An index added here needs no new schema version, unlike one in a step. open() runs these
    // after migrate(), so they may use columns of the newest version.
    static const QStringList statements = {
        // A row's comment count, for every row of a board page.
        QStringLiteral("CREATE INDEX IF NOT EXISTS board_posts_by_parent ON board_posts (parent_idx, is_deleted)"),
    };
    return statements;
}

} // namespace

// Only the name is made here; open() registers the connection. Until then lookups by this name
// give an invalid database.
Store::Store() : m_connection(QStringLiteral("standin-store-%1").arg(++g_connectionCounter)) {}

Store::~Store() {
    m_statements.clear(); // before their connection goes
    {
        // Qt wants no QSqlDatabase or QSqlQuery left on a connection when it is removed, so this
        // handle ends with its own block. The false keeps the lookup from opening a closed
        // connection just to close it.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isValid())
            db.close();
    }
    // A store that was never opened has no registered connection to remove.
    if (QSqlDatabase::contains(m_connection))
        QSqlDatabase::removeDatabase(m_connection);
}

bool Store::open(const QString& file, QString* error) {
    m_file = file;
    // Statements from an earlier open() belong to the database being left and must not be run
    // against the new one.
    m_statements.clear();
    // A second open() reuses the registered connection, because adding the same name again would
    // replace it with a warning.
    QSqlDatabase db = QSqlDatabase::contains(m_connection) ? QSqlDatabase::database(m_connection, false)
                                                            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(file);
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    // Write-ahead log with normal syncing: a crash loses at most the last transactions, never the file.
    exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    if (!migrate(error))
        return false;
    for (const QString& statement : readIndexes()) {
        if (!exec(statement)) {
            if (error)
                *error = QStringLiteral("could not index the store");
            return false;
        }
    }
    return true;
}

// The false makes this a plain question; without it the lookup would try to open a closed
// connection. Before the first open() the handle is invalid and the answer is false.
bool Store::isOpen() const {
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    return db.isValid() && db.isOpen();
}

int Store::schemaVersion() {
    // A new file has no meta table, and selecting from it would fail and log an error, so its
    // presence is looked up first.
    const auto tables = select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'meta'"));
    if (!tables || tables->isEmpty())
        return 0;
    const auto row = selectOne(QStringLiteral("SELECT value FROM meta WHERE key = 'schema_version'"));
    // The version is stored as text, so "4" becomes 4; a missing row gives 0, as does a failed
    // read. Taken for 0, a file that has its tables fails at the first CREATE TABLE, and the
    // migration is rolled back.
    return row ? row->value(QStringLiteral("value")).toInt() : 0;
}

// Runs the missing steps and the new version number in one transaction. SQLite rolls back schema
// changes too, so a failed step leaves the file at the version it had.
bool Store::migrate(QString* error) {
    // Raising SCHEMA_VERSION stops the build here until steps() has been looked at. Without the
    // extra entry the loop below would read past the end of that list.
    static_assert(SCHEMA_VERSION == 4, "a new schema version needs its step");
    const int version = schemaVersion();
    // There are no steps downwards, so a newer file is refused before anything in it is changed.
    if (version > SCHEMA_VERSION) {
        if (error)
            *error = QStringLiteral("the store has schema version %1, newer than this build's %2")
                         .arg(version).arg(SCHEMA_VERSION);
        return false;
    }
    if (version == SCHEMA_VERSION)
        return true;
    // Each early return below leaves without commit(), and the destructor then rolls the steps
    // back.
    Transaction tx(*this);
    for (int step = version; step < SCHEMA_VERSION; ++step) {
        // The step number is the version being left, so a failure in entry 2 is reported as not
        // reaching version 3.
        for (const QString& statement : *steps().at(step)) {
            if (!exec(statement)) {
                if (error)
                    *error = QStringLiteral("could not bring the schema to version %1").arg(step + 1);
                return false;
            }
        }
    }
    // A new file inserts the row and an older one overwrites it. The meta table exists by now, as
    // the first step made it. If the write fails, commit() is not tried.
    if (!exec(QStringLiteral("INSERT INTO meta (key, value) VALUES ('schema_version', ?)"
                             " ON CONFLICT (key) DO UPDATE SET value = excluded.value"),
              {QString::number(SCHEMA_VERSION)}) ||
        !tx.commit()) {
        if (error)
            *error = QStringLiteral("could not commit the schema");
        return false;
    }
    return true;
}

// The SQL text is the cache key, so values belong in args: written into the text, each new value
// would add another kept statement. The pointer leads into m_statements and may go stale when
// another statement is added, so callers finish with it before running anything else.
QSqlQuery* Store::prepared(const QString& sql, const QVariantList& args) {
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        QSqlQuery query(QSqlDatabase::database(m_connection, false));
        // select() walks the rows once from first to last, so Qt need not keep the rows already
        // passed. This has to be set before the query runs.
        query.setForwardOnly(true);
        if (!query.prepare(sql)) {
            // A statement that fails to prepare is not kept, so the next call with the same SQL
            // tries again.
            logError(QStringLiteral("prepare"), sql, query.lastError().text());
            return nullptr;
        }
        it = m_statements.insert(sql, query);
    }
    // New and kept statements both pass through here, so the values of the last run are replaced
    // before each new one.
    bindAll(*it, args);
    return &*it;
}

// Copies the whole result into memory, so the statement is free again on return. An empty list
// means that nothing matched, nullopt that the statement failed. Reads do not raise m_writes.
std::optional<Store::Rows> Store::select(const QString& sql, const QVariantList& args) {
    QSqlQuery* query = prepared(sql, args);
    if (!query)
        return std::nullopt;
    if (!query->exec()) {
        logError(QStringLiteral("select"), sql, query->lastError().text());
        query->finish();
        return std::nullopt;
    }
    Rows rows;
    QStringList names;
    while (query->next()) {
        // Column names are the same for each row, so they are taken once, from the first.
        if (names.isEmpty()) {
            const QSqlRecord record = query->record();
            for (int i = 0; i < record.count(); ++i)
                names.append(record.fieldName(i));
        }
        // The map holds one value per name: if two selected columns share a name, the later one
        // wins. Joins should therefore list or rename such columns.
        Row row;
        for (int i = 0; i < names.size(); ++i)
            row.insert(names[i], query->value(i));
        rows.append(row);
    }
    query->finish(); // the statement ends its read at once
    return rows;
}

// Runs select() in full and drops the rows after the first, so SQL that can match many rows should
// carry its own LIMIT.
std::optional<Store::Row> Store::selectOne(const QString& sql, const QVariantList& args) {
    auto rows = select(sql, args);
    if (!rows)
        return std::nullopt;
    return rows->isEmpty() ? Row{} : rows->first();
}

bool Store::exec(const QString& sql, const QVariantList& args) {
    return insert(sql, args).has_value();
}

std::optional<qint64> Store::insert(const QString& sql, const QVariantList& args) {
    // Counted before the run, so a failed statement counts too; at worst a caller reads again
    // without need.
    ++m_writes;
    QSqlQuery* query = prepared(sql, args);
    if (!query)
        return std::nullopt;
    if (!query->exec()) {
        logError(QStringLiteral("exec"), sql, query->lastError().text());
        query->finish();
        return std::nullopt;
    }
    // The id must be read before finish(), which makes the query inactive. SQLite gives the
    // connection's last inserted row, so after a statement that inserted nothing it is an older
    // id; use it only after a real INSERT.
    const qint64 id = query->lastInsertId().toLongLong();
    query->finish();
    return id;
}

// The SQL is cut to its first 120 characters, which keeps the long CREATE TABLE texts from filling
// the log.
void Store::logError(const QString& what, const QString& sql, const QString& reason) const {
    qWarning().noquote() << "standin store:" << what << "failed:" << reason << "in" << sql.left(120);
}

// The outermost unit is a database transaction; one begun inside it is a savepoint, so that a page
// run inside the repeat guard's unit still commits or rolls back its own writes on its own.
Store::Transaction::Transaction(Store& store) : m_store(store), m_level(store.m_depth) {
    // The level is the number of units already open: the outermost has 0 and begins a transaction,
    // the next has 1 and sets savepoint unit1, one inside that sets unit2.
    if (m_level == 0)
        m_active = QSqlDatabase::database(m_store.m_connection, false).transaction();
    else
        m_active = m_store.exec(QStringLiteral("SAVEPOINT unit%1").arg(m_level));
    // The depth rises only for a unit that really began, matching the single decrement in end(),
    // which runs only for active units.
    if (!m_active)
        m_store.logError(QStringLiteral("begin"), QStringLiteral("BEGIN"), QStringLiteral("no transaction"));
    else
        ++m_store.m_depth;
}

// Covers early returns. After commit(), even a failed one, m_done is set and nothing is left to
// undo here.
Store::Transaction::~Transaction() {
    if (m_active && !m_done)
        end(false);
}

// A second call, or one on a unit that never began, returns false and leaves the database alone.
bool Store::Transaction::commit() {
    if (!m_active || m_done)
        return false;
    return end(true);
}

// Units must end in the reverse of the order they began, as nested local objects do, because
// m_depth and the savepoint names both follow the nesting.
bool Store::Transaction::end(bool commit) {
    m_done = true;
    ++m_store.m_writes; // a rollback takes back what reads may have seen
    --m_store.m_depth;
    QSqlDatabase db = QSqlDatabase::database(m_store.m_connection, false);
    if (m_level > 0) {
        const QString name = QStringLiteral("unit%1").arg(m_level);
        // Releasing a savepoint hands its writes to the unit around it; they become lasting only
        // when level 0 commits.
        if (commit && m_store.exec(QStringLiteral("RELEASE ") + name))
            return true;
        // ROLLBACK TO undoes the writes but leaves the savepoint in place, so the RELEASE after it
        // is needed to take it off the stack.
        m_store.exec(QStringLiteral("ROLLBACK TO ") + name);
        m_store.exec(QStringLiteral("RELEASE ") + name);
        return false;
    }
    if (!commit) {
        db.rollback();
        return false;
    }
    if (db.commit())
        return true;
    // The error is read before the rollback, which could replace it. SQLite can leave the
    // transaction open after a failed COMMIT, for instance on a busy file, and the next unit could
    // then not begin.
    m_store.logError(QStringLiteral("commit"), QStringLiteral("COMMIT"), db.lastError().text());
    db.rollback();
    return false;
}

} // namespace standin
