/*
 * Puts planned failures in front of a real database: failNext() queues faults, exec() logs each
 * statement and either spends a fault or forwards the statement to the inner database.
 */
#include "runtime/services/ScriptedSqlDatabase.h"

namespace rt {

void ScriptedSqlDatabase::failNext(int count, const QString& containing) {
    if (count > 0) m_faults.append(Fault{containing, count});
}

SqlOpenResult ScriptedSqlDatabase::open(const QString& file) {
    if (m_failOpen) return SqlOpenResult::failure(QStringLiteral("injected open failure"));
    return m_inner->open(file);
}

SqlResult ScriptedSqlDatabase::exec(const QString& statement, const QVariantList& parameters) {
    m_statements.append(statement);
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        Fault& fault = m_faults[i];
        if (!fault.containing.isEmpty() && !statement.contains(fault.containing)) continue;
        // The first matching fault pays alone, in the order queued. Removing it invalidates the
        // reference, so nothing may touch fault afterwards.
        if (--fault.remaining <= 0) m_faults.removeAt(i);
        SqlResult failed;
        failed.error = QStringLiteral("injected statement failure");
        return failed;
    }
    return m_inner->exec(statement, parameters);
}

} // namespace rt
