#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace rt {

// The end of one statement, known before exec() returns.
struct SqlResult {
    bool ok = false;
    QString error;            // the database's reason when not ok
    QList<QVariantMap> rows;  // one map per row, column name -> value, in the order of the select
    qint64 rowsAffected = 0;
    QVariant lastInsertId;
};

struct SqlOpenResult {
    bool ok = false;
    bool recreated = false; // the file was not a database or was corrupt: it was put aside and a new one made
    QString error;
    bool locked = false;    // another program held the file past the wait: nothing was touched
    QString setAsideAs;     // where a damaged file went, when it was put aside

    static SqlOpenResult failure(QString reason) {
        SqlOpenResult result;
        result.error = std::move(reason);
        return result;
    }
};

// An embedded SQL database on one file of the storage folder. Everything is synchronous; each
// exec() runs exactly one statement whose values are bound parameters ("?" in the text).
class SqlDatabase {
public:
    virtual ~SqlDatabase() = default;

    // `file` is relative to the storage folder; its folder is made when missing.
    virtual SqlOpenResult open(const QString& file) = 0;
    virtual bool isOpen() const = 0;
    virtual SqlResult exec(const QString& statement, const QVariantList& parameters = {}) = 0;
    virtual void close() = 0;
};

} // namespace rt
