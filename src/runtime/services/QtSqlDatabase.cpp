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
} // namespace

QtSqlDatabase::QtSqlDatabase() : m_connection(QStringLiteral("zel-sql-%1").arg(nextConnection++)) {}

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
    QString problem = openAndCheck();
    if (!problem.isEmpty()) {
        qWarning("local database %s unusable (%s): making a new one", qPrintable(m_path), qPrintable(problem));
        close();
        setAside();
        result.recreated = true;
        problem = openAndCheck();
    }
    if (!problem.isEmpty()) {
        close();
        result.error = problem;
        return result;
    }
    result.ok = true;
    return result;
}

QString QtSqlDatabase::openAndCheck() {
    QSqlDatabase db = QSqlDatabase::contains(m_connection) ? QSqlDatabase::database(m_connection, false)
                                                           : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!db.isValid()) return QStringLiteral("SQLite driver missing");
    db.setDatabaseName(m_path);
    if (!db.open()) return errorText(db.lastError());
    QSqlQuery check(db);
    // Reading the schema and checking the pages finds a file that is not a database or is torn.
    if (!check.exec(QStringLiteral("PRAGMA quick_check"))) return errorText(check.lastError());
    if (!check.next() || check.value(0).toString() != QLatin1String("ok"))
        return QStringLiteral("damaged: ") + check.value(0).toString();
    return {};
}

void QtSqlDatabase::setAside() {
    const QString aside = m_path + QStringLiteral(".damaged");
    QFile::remove(aside);
    if (!QFile::rename(m_path, aside)) QFile::remove(m_path);
    for (const char* sidecar : {"-journal", "-wal", "-shm"}) QFile::remove(m_path + QLatin1String(sidecar));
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
