#pragma once

#include <QList>
#include <QString>
#include <QVariant>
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

} // namespace rt
