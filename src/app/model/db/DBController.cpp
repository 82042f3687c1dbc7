#include "app/model/db/DBController.h"

#include "app/consts/DBCons.h"
#include "app/consts/ShopCMD.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ShopProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/AppLogSender.h"
#include "app/model/vo/ShopItemData.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

#include <QJsonArray>
#include <QJsonObject>
#include <vector>

namespace zel {

using korvane7::Log;

namespace {
constexpr quint32 SQL_COLOUR = 0xFF5353;

void send(const QString& name, std::any body = {}) {
    mvc::Facade::instance().sendNotification(name, std::move(body));
}

// The rows as objects of stored texts, one member per column (the row number included).
QJsonArray rowsAsText(const QList<QVariantMap>& rows) {
    QJsonArray out;
    for (const QVariantMap& row : rows) {
        QJsonObject object;
        for (auto it = row.constBegin(); it != row.constEnd(); ++it) object.insert(it.key(), it.value().toString());
        out.append(object);
    }
    return out;
}

// True while the current item sync started from an empty local table.
bool isLocalBin() {
    auto shop = mvc::Facade::instance().retrieveProxyAs<ShopProxy>(ShopProxy::NAME);
    return shop && shop->isLocalBin;
}
} // namespace

DBController::DBController(std::shared_ptr<rt::SqlDatabase> database) : m_database(std::move(database)) {}

void DBController::request(const QString& work, const std::any& argument) {
    Log::send(QStringLiteral("----- : ") + work);
    m_lastWork = work;
    const QString& version = ZelCtrl::gi().dbVersion;

    if (work == DBCons::CHECK_DB_FILE) {
        findDBFile();
    } else if (work == DBCons::INSERT_ID_LOG) {
        const QString* id = std::any_cast<QString>(&argument);
        executeSql(SqlQuery::INSERT_ID_LOG(version, id ? *id : QString()));
    } else if (work == DBCons::CHECK_SHOP_TABLE) {
        // Without the table the sync goes on as with an empty cache.
        executeSql(SqlQuery::CREATE_SHOP_ITEM_TABLE(version));
        send(ShopCMD::FIN_CHECK_TABLE);
    } else if (work == DBCons::SELECT_ITEM) {
        // Without a readable table the cache counts as empty.
        const bool ok = executeSql(SqlQuery::SELECT_ITEM(version));
        const QJsonArray rows = ok ? rowsAsText(m_result.rows) : QJsonArray();
        m_result = {};
        if (rows.isEmpty()) send(ShopCMD::BIN_SELECT_ITEM);
        else send(ShopCMD::FIN_SELECT_ITEM, rows);
    } else if (work == DBCons::INSERT_ITEM || work == DBCons::UPDATE_ITEM) {
        const ItemList* items = std::any_cast<ItemList>(&argument);
        m_items = items ? *items : ItemList();
        writeItems(work == DBCons::UPDATE_ITEM);
    }
}

void DBController::findDBFile() {
    Log::func(QStringLiteral("findDBFile"));
    const QString file = DBCons::DB_FOLDER + QLatin1Char('/') + DBCons::DB_FILE;
    const rt::SqlOpenResult opened = m_database ? m_database->open(file) : rt::SqlOpenResult::failure(QStringLiteral("no database"));
    if (!opened.ok) {
        // Locked by another program, unreadable or not movable: this run goes on without it.
        if (opened.locked) Log::send(QStringLiteral("the local database is locked by another program"), SQL_COLOUR);
        reportFailure(QStringLiteral("open ") + file, opened.error);
    } else if (opened.recreated) {
        Log::send(QStringLiteral("the local database was damaged: it was kept as ") + opened.setAsideAs +
                      QStringLiteral(" and made anew"),
                  SQL_COLOUR);
    }
    readIdLog();
}

void DBController::readIdLog() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    const QString& version = ctrl.dbVersion;
    m_lastWork = DBCons::CREATE_ID_LOG_TABLE;
    // Without a readable table the id history is empty and start-up goes on.
    if (isOpen() && executeSql(SqlQuery::CREATE_ID_LOG_TABLE(version))) {
        m_lastWork = DBCons::SELECT_ID_LOG;
        executeSql(SqlQuery::SELECT_ID_LOG(version));
    } else {
        m_result = {};
    }
    if (!m_result.ok || m_result.rows.isEmpty()) {
        ctrl.lastLoginId = QString();
    } else {
        ctrl.lastLoginId = m_result.rows.constLast().value(QStringLiteral("userId")).toString();
        Log::send(QStringLiteral("select db, last Loged id : ") + ctrl.lastLoginId);
    }
    m_result = {};
    send(ZelCMD::INTRO_SHOP);
}

void DBController::writeItems(bool update) {
    const QString& version = ZelCtrl::gi().dbVersion;
    std::vector<SqlQuery::Statement> rows;
    while (!m_items.isEmpty()) {
        const ShopItemPtr item = m_items.takeFirst();
        if (!item) continue;
        if (update && !item->isVersionUp) continue;
        rows.push_back(update ? SqlQuery::UPDATE_ITEM(version, *item) : SqlQuery::INSERT_ITEM(version, *item));
    }
    // The catalogue is written in one commit: a commit a row is most of what a first start spends
    // writing it. A row that cannot be written is logged and skipped: the others are kept and the sync
    // still ends.
    const bool together = rows.size() > 1 && isOpen() && m_database->exec(QStringLiteral("BEGIN")).ok;
    for (const SqlQuery::Statement& row : rows) executeSql(row);
    if (together) {
        const rt::SqlResult committed = m_database->exec(QStringLiteral("COMMIT"));
        if (!committed.ok) {
            reportFailure(QStringLiteral("COMMIT"), committed.error);
            m_database->exec(QStringLiteral("ROLLBACK"));
        }
    }
    endItemWrite(update);
}

void DBController::endItemWrite(bool update) {
    if (update) send(ShopCMD::FIN_SYNC_ITEM, QStringLiteral("updateFin"));
    else if (isLocalBin()) send(ShopCMD::FIN_SYNC_ITEM, QStringLiteral("insertFin"));
}

bool DBController::executeSql(const SqlQuery::Statement& statement) {
    Log::send(QStringLiteral("FN : executeSql"), SQL_COLOUR);
    Log::send(QStringLiteral("sql : ") + statement.text, SQL_COLOUR);
    if (!isOpen()) {
        m_result = {};
        reportFailure(statement.text, QStringLiteral("the database is not open"));
        return false;
    }
    m_result = m_database->exec(statement.text, statement.values);
    if (!m_result.ok) reportFailure(statement.text, m_result.error);
    return m_result.ok;
}

void DBController::reportFailure(const QString& sql, const QString& reason) {
    Log::send(QStringLiteral("SQL ERROR"), SQL_COLOUR);
    Log::send(QStringLiteral("Last work: ") + m_lastWork, SQL_COLOUR);
    Log::send(QStringLiteral("Last Sql: ") + sql, SQL_COLOUR);
    if (!reason.isEmpty()) Log::send(QStringLiteral("reason: ") + reason, SQL_COLOUR);
    // The first failure of a run goes to the service's error board; a broken database would
    // otherwise post once for every statement of an item sync.
    if (m_reported) return;
    m_reported = true;
    AppLogSender::gi().sendError(QStringLiteral("SQL ERROR"), m_lastWork, reason);
}

} // namespace zel
