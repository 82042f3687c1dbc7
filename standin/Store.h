#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace standin {

// The stand-in's SQLite store. Every statement takes its values as bound parameters; a failing
// statement is logged (its SQL, never its values) and reported to the caller, which answers its
// page's failure reply. Writes that belong together run in one transaction.
class Store {
public:
    static constexpr int SCHEMA_VERSION = 4;

    using Row = QVariantMap;
    using Rows = QList<Row>;

    Store();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens (creating when missing) the database file and brings its schema to SCHEMA_VERSION.
    // Returns false with a reason when the file cannot be opened or has a newer schema.
    bool open(const QString& file, QString* error = nullptr);
    bool isOpen() const;
    QString fileName() const { return m_file; }
    // The schema version stored in the file (0 for a new file).
    int schemaVersion();

    std::optional<Rows> select(const QString& sql, const QVariantList& args = {});
    // The first row, or an empty map when there is none; nullopt only on a store error.
    std::optional<Row> selectOne(const QString& sql, const QVariantList& args = {});
    bool exec(const QString& sql, const QVariantList& args = {});
    // How many writes (statements run through exec or insert, units ended) the store has seen: a
    // read kept from before a change tells by it that it is stale.
    quint64 writeCount() const { return m_writes; }
    // Like exec; gives the new row's id.
    std::optional<qint64> insert(const QString& sql, const QVariantList& args = {});

    // A unit of writes: rolled back unless commit() succeeds. Units nest: an inner one commits or
    // rolls back its own writes, which the outer one then keeps or drops with its own.
    class Transaction {
    public:
        explicit Transaction(Store& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        bool isActive() const { return m_active; }
        bool commit();

    private:
        bool end(bool commit);

        Store& m_store;
        int m_level;
        bool m_active = false;
        bool m_done = false;
    };

private:
    bool migrate(QString* error);
    // The statement of `sql`, prepared once for the connection's life and bound anew for each run;
    // null (logged) when it cannot be prepared.
    QSqlQuery* prepared(const QString& sql, const QVariantList& args);
    void logError(const QString& what, const QString& sql, const QString& reason) const;

    QString m_connection;
    QString m_file;
    int m_depth = 0; // units open
    QHash<QString, QSqlQuery> m_statements;
    quint64 m_writes = 0;
};

} // namespace standin
