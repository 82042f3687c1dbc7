#include "app/control/ShopGetItemCommand.h"

#include "app/consts/BaseView.h"
#include "app/consts/ShopCMD.h"
#include "app/consts/ZelCMD.h"
#include "app/model/DBProxy.h"
#include "app/model/ShopProxy.h"
#include "app/model/module/ItemDownloader.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/system/Log.h"
#include "korvane7/system/Random.h"
#include "mvc/Facade.h"

namespace zel {

using korvane7::Log;

void ShopGetItemCommand::execute(const mvc::Notification& notification) {
    Log::mvc(QStringLiteral("ShopGetItemCommand"));
    const QString& name = notification.getName();
    const auto shop = facade().retrieveProxyAs<ShopProxy>(ShopProxy::NAME);
    const auto db = facade().retrieveProxyAs<DBProxy>(DBProxy::NAME);
    if (!shop || !db) {
        Log::send(QStringLiteral("item sync: the shop or the local database is not registered"));
        return;
    }

    if (name == ShopCMD::INIT_ITEM || name == ShopCMD::GET_ITEM) {
        if (shop->isSyncing()) {
            // A second sync would empty the catalogue under the running one; the shop gets the
            // list when the running one ends.
            if (name == ShopCMD::GET_ITEM) shop->askForListAtEnd();
            Log::send(QStringLiteral("item sync: one is running, ") + name + QStringLiteral(" waits for its end"));
            return;
        }
        // Every sync starts one download run (start-up's INIT_ITEM comes once, before any other).
        shop->isStartSyncItem = false;
        shop->beginSync(name == ShopCMD::INIT_ITEM ? ShopProxy::NEXT_INTRO_OK : ShopProxy::NEXT_SHOW_LIST);
        startSync(*shop, *db);
        return;
    }
    if (!shop->isSyncing()) {
        Log::send(QStringLiteral("item sync: ") + name + QStringLiteral(" came outside a sync"));
        return;
    }

    if (name == ShopCMD::FIN_CHECK_TABLE) {
        Log::send(QStringLiteral("step2 :: getItemTable"));
        db->getItemTableList();
    } else if (name == ShopCMD::FIN_SELECT_ITEM) {
        Log::send(QStringLiteral("stepA-1 :: view"));
        shop->isLocalBin = false;
        readTableRows(*shop, notification.bodyOr<QJsonArray>({}));
        Log::send(QStringLiteral("step3 :: requestServerItem"));
        shop->getServerItem();
    } else if (name == ShopCMD::BIN_SELECT_ITEM) {
        shop->isLocalBin = true;
        Log::send(QStringLiteral("step3 :: requestServerItem"));
        shop->getServerItem();
    } else if (name == ShopCMD::FIN_SERVER_ITEM) {
        Log::send(QStringLiteral("step4 :: syncData"));
        writeTable(*shop, *db);
    } else if (name == ShopCMD::FIN_SYNC_ITEM) {
        // A first start gets two of these (the empty batch of new rows, then the inserts): one run.
        if (shop->isStartSyncItem) return;
        shop->isStartSyncItem = true;
        Log::send(QStringLiteral("step5 :: downloadImage"));
        startDownloadRun(shop);
    }
}

void ShopGetItemCommand::startSync(ShopProxy& shop, DBProxy& db) {
    shop.init();
    sendNotification(BaseView::MAKE_LOADING);
    Log::send(QStringLiteral("step1 :: checkTable"));
    db.checkZelShopTable();
}

void ShopGetItemCommand::readTableRows(ShopProxy& shop, const QJsonArray& rows) {
    for (const QJsonValue& row : rows) {
        auto item = ShopItemData::create();
        item->setDataLocal(korvane7::JsonReader(row));
        shop.pushItem(item);
    }
}

void ShopGetItemCommand::writeTable(ShopProxy& shop, DBProxy& db) {
    // The database works synchronously: its rows are written (and its FIN_SYNC_ITEM sent) on return.
    if (shop.isLocalBin) db.insertItemTableList(shop.itemList());
    else db.updateItemTableList(shop.itemList());
    if (shop.endTableWrites()) sendNotification(ShopCMD::SHOW_ITEM_LIST, shop.itemList());
}

void ShopGetItemCommand::startDownloadRun(const std::shared_ptr<ShopProxy>& shop) {
    const auto self = sharedAs<ShopGetItemCommand>();
    m_shop = shop;
    sendNotification(BaseView::MAKE_FILE_LOAD);
    totalLen = 3 * static_cast<int>(shop->getItemLen());
    cntDownPoint = 0;
    cntDownLoop = 1;
    // The timers keep the run (this command) alive until it completes and stops them.
    ivPer = rt::TimerHandle::interval(BOOST_MS, [self] { self->boost(); }, this);
    ivLimitTime = rt::TimerHandle::timeout(LIMIT_MS, [self] { self->stopProgress = true; }, this);
    itemList = shop->itemList();
    nextStep();
}

void ShopGetItemCommand::nextStep() {
    // A file with nothing to fetch calls back at once: loop here instead of recursing per item.
    if (m_isInStep) {
        m_isStepAgain = true;
        return;
    }
    m_isInStep = true;
    do {
        m_isStepAgain = false;
        runStep();
    } while (m_isStepAgain);
    m_isInStep = false;
}

void ShopGetItemCommand::runStep() {
    while (!m_isRunOver) {
        if (stopProgress) {
            completeRun();
            return;
        }
        const auto shop = m_shop.lock();
        if (!shop) {
            // The shop was torn down with the rest of the run: nobody waits for this one, so no
            // further file is fetched for it.
            m_isRunOver = true;
            stopTimers();
            itemList.clear();
            return;
        }
        if (itemList.isEmpty()) {
            if (cntDownLoop >= 3) {
                completeRun();
                return;
            }
            ++cntDownLoop;
            itemList = shop->itemList();
            continue;
        }
        const ShopItemPtr item = itemList.takeFirst();
        // Unchanged items keep their images; admin items fetch their back image on demand.
        if (item->isPassDownload || (cntDownLoop == 1 && !item->isAdmin.isEmpty())) continue;
        countFile();
        fetch(*item);
        return;
    }
}

void ShopGetItemCommand::countFile() {
    ++cntDownPoint;
    const double fraction = totalLen > 0 ? static_cast<double>(cntDownPoint) / totalLen : 1.0;
    perGap = fraction - totalPer;
    totalPer = fraction;
    sendPer += perGap;
    if (sendPer > 1) {
        // The bar never shows more than full; the run ends after this file.
        sendPer = 1;
        stopProgress = true;
    }
    sendNotification(BaseView::SET_CURRENT_PROGRESS, sendPer);
}

void ShopGetItemCommand::fetch(const ShopItemData& item) {
    const auto self = sharedAs<ShopGetItemCommand>();
    const auto next = [self] { self->nextStep(); };
    if (cntDownLoop == 1) ItemDownloader::start(item.serverEquipBackImg, item.equipBackFileName, next);
    else if (cntDownLoop == 2) ItemDownloader::start(item.serverThumbImg, item.thumbFileName, next);
    else ItemDownloader::start(item.serverEquipImg, item.equpFileName, next);
}

void ShopGetItemCommand::boost() {
    // The bar moves a little between files too; the value shows with the next file.
    const double r = korvane7::Random::next();
    if (r < BOOST_BELOW) sendPer += r;
}

void ShopGetItemCommand::completeRun() {
    if (m_isRunOver) return;
    m_isRunOver = true;
    stopTimers();
    itemList.clear();
    const auto shop = m_shop.lock();
    if (!shop) return;
    sendNotification(BaseView::REMOVE_FILE_LOAD);
    sendNotification(BaseView::REMOVE_LOADING);
    Log::send(QStringLiteral("step finish :: completed Image Download"));
    if (shop->nextProcess == ShopProxy::NEXT_INTRO_OK) {
        sendNotification(ZelCMD::INTRO_OK);
    } else {
        shop->listSent();
        sendNotification(ShopCMD::SHOW_ITEM_LIST, shop->itemList());
    }
    if (shop->endDownloads()) sendNotification(ShopCMD::SHOW_ITEM_LIST, shop->itemList());
}

void ShopGetItemCommand::stopTimers() {
    ivPer.reset();
    ivLimitTime.reset();
}

} // namespace zel
