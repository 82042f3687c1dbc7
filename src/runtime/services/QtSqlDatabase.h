#pragma once

#include "runtime/services/SqlDatabase.h"

namespace rt {

// SQLite through QtSql, one connection per object. A file that is not a readable, sound database
// is renamed to "<file>.damaged" and a new, empty one is made in its place.
class QtSqlDatabase final : public SqlDatabase {
public:
    QtSqlDatabase();
    ~QtSqlDatabase() override;
    QtSqlDatabase(const QtSqlDatabase&) = delete;
    QtSqlDatabase& operator=(const QtSqlDatabase&) = delete;

    SqlOpenResult open(const QString& file) override;
    bool isOpen() const override;
    SqlResult exec(const QString& statement, const QVariantList& parameters = {}) override;
    void close() override;

    QString path() const { return m_path; }

private:
    QString openAndCheck(); // empty when the file is usable, else the reason
    void setAside();

    QString m_connection;
    QString m_path;
};

} // namespace rt
