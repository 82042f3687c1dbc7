#pragma once

#include <QString>

namespace zel {

// The pieces of work DBProxy asks of DBController.
class DBCons {
public:
    static inline const QString CHECK_DB_FILE = QStringLiteral("checkDBFile");
    static inline const QString CREATE_ID_LOG_TABLE = QStringLiteral("CREATE_ID_LOG_TABLE");
    static inline const QString INSERT_ID_LOG = QStringLiteral("INSERT_ID_LOG");
    static inline const QString SELECT_ID_LOG = QStringLiteral("SELECT_ID_LOG");
    static inline const QString CHECK_SHOP_TABLE = QStringLiteral("CHECK_SHOP_TABLE");
    static inline const QString SELECT_ITEM = QStringLiteral("SELECT_ITEM");
    static inline const QString INSERT_ITEM = QStringLiteral("INSERT_ITEM");
    static inline const QString UPDATE_ITEM = QStringLiteral("UPDATE_ITEM");

    // The database file and its folder inside the storage folder.
    static inline const QString DB_FOLDER = QStringLiteral("DB");
    static inline const QString DB_FILE = QStringLiteral("Zelvarin.db");
};

} // namespace zel
