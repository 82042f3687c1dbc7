#pragma once

#include "runtime/services/SqlOpenResult.h"
#include "runtime/services/SqlResult.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace rt {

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
