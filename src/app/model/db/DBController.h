#pragma once

#include "app/model/db/SqlQuery.h"
#include "runtime/core/Trackable.h"
#include "runtime/services/SqlDatabase.h"

#include <QList>
#include <QString>
#include <any>
#include <memory>

namespace zel {

class ShopItemData;
using ShopItemPtr = std::shared_ptr<ShopItemData>;

// Runs the local database's work one statement at a time; each statement's end starts the next step
// of its work before request() returns. A database that cannot be opened or a statement that fails
// is logged and the work ends as if it found nothing, so start-up and the item sync always go on.
class DBController : public rt::Trackable {
public:
    using ItemList = QList<ShopItemPtr>;

    explicit DBController(std::shared_ptr<rt::SqlDatabase> database);

    // `argument`: the login id (QString) for INSERT_ID_LOG, the items (ItemList) for INSERT_ITEM and
    // UPDATE_ITEM, nothing otherwise. The rows of FIN_SELECT_ITEM travel as a QJsonArray of objects.
    void request(const QString& work, const std::any& argument = {});

    bool isOpen() const { return m_database && m_database->isOpen(); }

private:
    void findDBFile();
    // Runs one statement, keeps its result; false (after the error lines) when it failed.
    bool executeSql(const SqlQuery::Statement& statement);
    void reportFailure(const QString& sql, const QString& reason);

    void readIdLog();
    void writeItems(bool update);
    void endItemWrite(bool update);

    std::shared_ptr<rt::SqlDatabase> m_database;
    QString m_lastWork;
    ItemList m_items;
    rt::SqlResult m_result;
    bool m_reported = false;
};

} // namespace zel
