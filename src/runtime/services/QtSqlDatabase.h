#pragma once

#include "runtime/services/SqlDatabase.h"

class QSqlDatabase;

namespace rt {

// SQLite through QtSql, one connection per object.
//
// Only a file that SQLite finds is not a database, or is corrupt, is put aside: it is renamed to
// "<file>.damaged" (then ".damaged.2", ".damaged.3" ..., earlier ones are kept), together with its
// journal and write-ahead log, and a new, empty database is made in its place. Anything else (a file
// another program holds locked past the wait, an I/O error, no access) leaves every file as it is and
// the open fails, so the caller goes on without the database.
class QtSqlDatabase final : public SqlDatabase {
public:
    // How long a statement waits for another program's lock before it fails.
    static constexpr int DEFAULT_BUSY_TIMEOUT_MS = 2000;

    explicit QtSqlDatabase(int busyTimeoutMs = DEFAULT_BUSY_TIMEOUT_MS);
    ~QtSqlDatabase() override;
    QtSqlDatabase(const QtSqlDatabase&) = delete;
    QtSqlDatabase& operator=(const QtSqlDatabase&) = delete;

    SqlOpenResult open(const QString& file) override;
    bool isOpen() const override;
    SqlResult exec(const QString& statement, const QVariantList& parameters = {}) override;
    void close() override;

    QString path() const { return m_path; }

private:
    enum class Verdict { Usable, Damaged, Locked, Unusable };
    struct Check {
        Verdict verdict = Verdict::Usable;
        QString reason;
    };
    Check openAndCheck();
    static void useWriteAheadLog(const QSqlDatabase& db);
    // The new name of the file, or "" when it could not be moved (then nothing was moved).
    QString setAside();

    int m_busyTimeoutMs;
    QString m_connection;
    QString m_path;
};

} // namespace rt
