#pragma once

#include "runtime/services/SqlDatabase.h"

#include <QStringList>
#include <memory>

namespace rt {

// A test double that passes statements to a real database and fails the ones it is told to:
// the next `count` statements whose text contains `containing` (any statement when empty), or the
// open. It keeps every statement it was given.
class ScriptedSqlDatabase final : public SqlDatabase {
public:
    explicit ScriptedSqlDatabase(std::shared_ptr<SqlDatabase> inner) : m_inner(std::move(inner)) {}

    void failNext(int count = 1, const QString& containing = {});
    void failOpen(bool fail) { m_failOpen = fail; }
    const QStringList& statements() const { return m_statements; }

    SqlOpenResult open(const QString& file) override;
    bool isOpen() const override { return m_inner->isOpen(); }
    SqlResult exec(const QString& statement, const QVariantList& parameters = {}) override;
    void close() override { m_inner->close(); }

private:
    struct Fault {
        QString containing;
        int remaining;
    };
    std::shared_ptr<SqlDatabase> m_inner;
    QList<Fault> m_faults;
    bool m_failOpen = false;
    QStringList m_statements;
};

} // namespace rt
