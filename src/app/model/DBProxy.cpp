#include "app/model/DBProxy.h"

#include "app/consts/DBCons.h"
#include "runtime/core/Clock.h"
#include "runtime/services/QtSqlDatabase.h"

namespace zel {

namespace {
DBProxy::DatabaseFactory& factory() {
    static DBProxy::DatabaseFactory make;
    return make;
}
} // namespace

DBProxy::DBProxy() : mvc::Proxy(NAME) {}

void DBProxy::setDatabaseFactory(DatabaseFactory make) {
    factory() = std::move(make);
}

void DBProxy::initDB() {
    const DatabaseFactory& make = factory();
    m_controller = std::make_shared<DBController>(make ? make() : std::make_shared<rt::QtSqlDatabase>());
    m_controller->request(DBCons::CHECK_DB_FILE);
}

DBController& DBProxy::ensureController() {
    // Work asked before the database was opened finds it closed and ends as without a database.
    if (!m_controller) m_controller = std::make_shared<DBController>(nullptr);
    return *m_controller;
}

void DBProxy::insertIdLog(const QString& userId) {
    ensureController().request(DBCons::INSERT_ID_LOG, userId);
}

void DBProxy::checkZelShopTable() {
    ensureController().request(DBCons::CHECK_SHOP_TABLE);
}

void DBProxy::getItemTableList() {
    ensureController().request(DBCons::SELECT_ITEM);
}

void DBProxy::insertItemTableList(const DBController::ItemList& items) {
    ensureController().request(DBCons::INSERT_ITEM, items);
}

void DBProxy::updateItemTableList(const DBController::ItemList& items) {
    ensureController().request(DBCons::UPDATE_ITEM, items);
}

void DBProxy::saveStudyWord(uint wIdx, bool isLongStudy, bool isMaster) {
    m_wIdxList.append(wIdx);
    m_isLsList.append(isLongStudy ? 1 : 0);
    m_isMasterList.append(isMaster ? 1 : 0);
    m_dayList.append(QStringLiteral("%1").arg(rt::Clock::instance().currentDateTime().date().day(), 2, 10, QLatin1Char('0')));
    // Nothing reads the buffer in this app; keep it from growing for the whole run.
    while (m_wIdxList.size() > STUDY_INFO_CAP) {
        m_wIdxList.removeFirst();
        m_isLsList.removeFirst();
        m_isMasterList.removeFirst();
        m_dayList.removeFirst();
    }
}

} // namespace zel
