#include "runtime/services/QtSqlDatabase.h"

#include "runtime/services/StorageFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace rt {

namespace {
quint64 nextConnection = 1;

QString errorText(const QSqlError& error) {
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

// SQLite's primary result codes that say what kind of failure this was.
constexpr int SQLITE_BUSY_CODE = 5;
constexpr int SQLITE_LOCKED_CODE = 6;
constexpr int SQLITE_CORRUPT_CODE = 11;
constexpr int SQLITE_NOTADB_CODE = 26;

// The primary code of a QSQLITE error (an extended code keeps it in its low byte); -1 when there is none.
int primaryCode(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xFF) : -1;
}

// The sidecar files SQLite keeps beside a database; they belong to it and move with it.
const char* const SIDECARS[] = {"-journal", "-wal", "-shm"};
} // namespace

QtSqlDatabase::QtSqlDatabase(int busyTimeoutMs)
    : m_busyTimeoutMs(busyTimeoutMs), m_connection(QStringLiteral("zel-sql-%1").arg(nextConnection++)) {}

QtSqlDatabase::~QtSqlDatabase() {
    close();
}

SqlOpenResult QtSqlDatabase::open(const QString& file) {
    close();
    SqlOpenResult result;
    m_path = StorageFolder::resolve(file);
    if (m_path.isEmpty()) {
        result.error = QStringLiteral("database file outside the storage folder");
        return result;
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    Check check = openAndCheck();
    if (check.verdict == Verdict::Damaged) {
        close();
        result.setAsideAs = setAside();
        if (result.setAsideAs.isEmpty()) {
            qWarning("local database %s is damaged (%s) and cannot be moved aside: going on without it",
                     qPrintable(m_path), qPrintable(check.reason));
            result.error = check.reason + QStringLiteral("; the file could not be moved aside");
            return result;
        }
        qWarning("local database %s is damaged (%s): kept as %s, making a new one", qPrintable(m_path),
                 qPrintable(check.reason), qPrintable(result.setAsideAs));
        result.recreated = true;
        check = openAndCheck();
    }
    if (check.verdict != Verdict::Usable) {
        close();
        result.locked = check.verdict == Verdict::Locked;
        result.error = check.reason;
        return result;
    }
    result.ok = true;
    return result;
}

QtSqlDatabase::Check QtSqlDatabase::openAndCheck() {
    // A folder where the file should be is no database; it is moved aside like a damaged file.
    if (QFileInfo(m_path).isDir()) return {Verdict::Damaged, QStringLiteral("a folder in place of the database")};
    QSqlDatabase db = QSqlDatabase::contains(m_connection) ? QSqlDatabase::database(m_connection, false)
                                                           : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!db.isValid()) return {Verdict::Unusable, QStringLiteral("SQLite driver missing")};
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs));
    const auto verdictOf = [](const QSqlError& error) {
        switch (primaryCode(error)) {
        case SQLITE_NOTADB_CODE:
        case SQLITE_CORRUPT_CODE: return Check{Verdict::Damaged, errorText(error)};
        case SQLITE_BUSY_CODE:
        case SQLITE_LOCKED_CODE: return Check{Verdict::Locked, errorText(error)};
        default: return Check{Verdict::Unusable, errorText(error)};
        }
    };
    if (!db.open()) return verdictOf(db.lastError());
    QSqlQuery check(db);
    // Reading the schema and checking the pages finds a file that is not a database or is torn.
    if (!check.exec(QStringLiteral("PRAGMA quick_check"))) return verdictOf(check.lastError());
    if (!check.next()) return verdictOf(check.lastError());
    if (check.value(0).toString() != QLatin1String("ok"))
        return {Verdict::Damaged, QStringLiteral("damaged: ") + check.value(0).toString()};
    check.finish(); // an open read keeps the journal mode from changing
    useWriteAheadLog(db);
    return {};
}

void QtSqlDatabase::useWriteAheadLog(const QSqlDatabase& db) {
    // With a write-ahead log a commit is one append and no sync: a crash of the app loses nothing
    // committed, only a power cut may drop the last commits. Where the log cannot be kept (a file
    // system without shared memory) the file stays in its rollback journal, which works as before.
    QSqlQuery pragma(db);
    if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !pragma.next() ||
        pragma.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return;
    pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
}

QString QtSqlDatabase::setAside() {
    QString aside = m_path + QStringLiteral(".damaged");
    const auto taken = [](const QString& name) {
        if (QFileInfo::exists(name)) return true;
        for (const char* sidecar : SIDECARS)
            if (QFileInfo::exists(name + QLatin1String(sidecar))) return true;
        return false;
    };
    for (int n = 2; taken(aside); ++n) {
        if (n > 9999) return {};
        aside = m_path + QStringLiteral(".damaged.%1").arg(n);
    }
    const bool moved = QFileInfo(m_path).isDir() ? QDir().rename(m_path, aside) : QFile::rename(m_path, aside);
    if (!moved) return {};
    // The journal and the log go with their file: left behind they would be read into the new one.
    for (const char* sidecar : SIDECARS) {
        const QString from = m_path + QLatin1String(sidecar);
        if (QFileInfo::exists(from) && !QFile::rename(from, aside + QLatin1String(sidecar)))
            qWarning("could not move %s aside with its database", qPrintable(from));
    }
    return aside;
}

bool QtSqlDatabase::isOpen() const {
    return QSqlDatabase::contains(m_connection) && QSqlDatabase::database(m_connection, false).isOpen();
}

SqlResult QtSqlDatabase::exec(const QString& statement, const QVariantList& parameters) {
    SqlResult result;
    if (!isOpen()) {
        result.error = QStringLiteral("database not open");
        return result;
    }
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        result.error = errorText(query.lastError());
        return result;
    }
    for (const QVariant& value : parameters) query.addBindValue(value);
    if (!query.exec()) {
        result.error = errorText(query.lastError());
        return result;
    }
    if (query.isSelect()) {
        while (query.next()) {
            const QSqlRecord record = query.record();
            QVariantMap row;
            for (int i = 0; i < record.count(); ++i) row.insert(record.fieldName(i), record.value(i));
            result.rows.append(row);
        }
        if (query.lastError().isValid()) {
            result.error = errorText(query.lastError());
            result.rows.clear();
            return result;
        }
    }
    result.rowsAffected = query.numRowsAffected();
    result.lastInsertId = query.lastInsertId();
    result.ok = true;
    return result;
}

void QtSqlDatabase::close() {
    if (!QSqlDatabase::contains(m_connection)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

} // namespace rt
