/*
 * Builds the shop's catalogue from cached rows and the service's list, and sends the purchase,
 * equip and coin history requests. The service's rows are merged into what pushItem has put in:
 * unknown items are added, and a changed version takes the place of the cached record. The
 * member's owned items are then matched with the result. Separate flags track the end of a sync,
 * because its downloads and its table writes finish independently.
 */
#include "app/model/ShopProxy.h"

#include "app/model/ZelCtrl.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ShopCMD.h"
#include "app/consts/UrlList.h"
#include "app/model/DBProxy.h"
#include "korvane7/data/JsonReader.h"
#include "app/model/module/ServiceRequest.h"
#include "korvane7/net/DataSubway.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

#include <QJsonArray>

namespace zel {

using korvane7::JsonReader;
using korvane7::Log;

ShopProxy::ShopProxy() : mvc::Proxy(NAME) {}

// Clears the catalogue and the empty-table mark only; the sync flags, the wish for a list and
// lastItemData stay as they are.
void ShopProxy::init() {
    isLocalBin = false;
    _itemList.clear();
}

void ShopProxy::pushItem(const ShopItemPtr& item) {
    // Nulls are kept out here because the loops over the catalogue dereference its entries without
    // a check.
    if (item) _itemList.append(item);
}

uint ShopProxy::getItemLen() const {
    return static_cast<uint>(_itemList.size());
}

QList<ShopItemPtr> ShopProxy::itemList() const {
    QList<ShopItemPtr> copies;
    copies.reserve(_itemList.size());
    for (const ShopItemPtr& item : _itemList) copies.append(item->clone());
    return copies;
}

ShopItemPtr ShopProxy::getFindYourItem(const QString& cateIdx, const QString& idx) const {
    for (const ShopItemPtr& item : _itemList)
        if (item->cateIdx == cateIdx && item->idx == idx) return item->clone();
    return nullptr;
}

// Searches from the end, so among duplicates the one added last is found, whereas getFindYourItem
// gives the first.
qsizetype ShopProxy::findFromEnd(const QString& cateIdx, const QString& idx) const {
    for (qsizetype i = _itemList.size() - 1; i >= 0; --i)
        if (_itemList[i]->cateIdx == cateIdx && _itemList[i]->idx == idx) return i;
    return -1;
}

void ShopProxy::getServerItem() {
    // Dropped when the run was torn down meanwhile.
    ServiceRequest(UrlList::EMBLEM_INFO).dated().send(*this, ReplyOwner::DroppedWhenGone,
                                                      [](ShopProxy& self, const ServiceReply& reply) {
                                                          // The merge comes before the notification, so
                                                          // whoever handles it finds the catalogue and the
                                                          // owned items already matched.
                                                          self.mergeServerItems(reply);
                                                          self.sendNotification(ShopCMD::FIN_SERVER_ITEM);
                                                      });
}

void ShopProxy::buyItem(const ShopItemPtr& item) {
    if (!item) return;
    lastItemData = item;
    // Kept: a purchase the service accepted is booked even when the shop was closed meanwhile.
    ServiceRequest(UrlList::EMBLEM_BUY)
        .set(QStringLiteral("MemIdx"), ZelCtrl::gi().memIdx)
        .set(QStringLiteral("EmblemInfoIdx"), item->idx)
        .dated()
        .send(*this, ReplyOwner::Kept, [item](ShopProxy& self, const ServiceReply& reply) {
            const JsonReader result = reply[QStringLiteral("MemberEmblemInfoBuy")].at(0);
            if (result[QStringLiteral("RetCode")].asText() != QLatin1String("1")) {
                self.sendNotification(ShopCMD::BUY_FAIL, result[QStringLiteral("RetMsg")].asText());
                return;
            }
            ZelCtrl& ctrl = ZelCtrl::gi();
            // The price is the one on the item handed to buyItem; the reply is not asked for it.
            ctrl.minusCoin(item->coin);
            // The owned list gets a clone, so clearing isEquip does not touch the caller's record.
            auto owned = item->clone();
            owned->isEquip = false;
            ctrl.pushMyEmblemData(owned);
            self.sendNotification(ShopCMD::BUY_OK, PopupMsg::SHOP_BUY);
        });
}

void ShopProxy::equipItem(const ShopItemPtr& item, bool isEquip) {
    if (!item) return;
    lastItemData = item;
    ServiceRequest(UrlList::EQUIP_ITEM)
        .set(QStringLiteral("MemIdx"), ZelCtrl::gi().memIdx)
        .set(QStringLiteral("EmblemInfoIdx"), item->idx)
        .set(QStringLiteral("IsEquip"), isEquip ? QStringLiteral("1") : QStringLiteral("0"))
        .dated()
        .send(*this, ReplyOwner::Kept, [](ShopProxy& self, const ServiceReply& reply) {
            // Neither outcome changes isEquip of the owned item here.
            const JsonReader result = reply[QStringLiteral("MemberEmblemEquip")].at(0);
            if (result[QStringLiteral("RetCode")].asText() != QLatin1String("1"))
                self.sendNotification(ShopCMD::BUY_FAIL, result[QStringLiteral("RetMsg")].asText());
        });
}

void ShopProxy::getCoinInfo() {
    ServiceRequest(UrlList::COIN_INFO)
        .set(QStringLiteral("MemIdx"), ZelCtrl::gi().memIdx)
        .dated()
        .send(*this, ReplyOwner::DroppedWhenGone, [](ShopProxy& self, const ServiceReply& reply) {
            // The two parts are told apart by position: element 0 holds the achievement rate,
            // element 1 the history rows.
            const JsonReader his = reply[QStringLiteral("MemberCoinHis")];
            QJsonArray list{his.at(0)[QStringLiteral("Achieve")].at(0)[QStringLiteral("AchievePer")].asText()};
            const JsonReader rows = his.at(1)[QStringLiteral("CoinList")];
            for (qsizetype i = 0; i < rows.size(); ++i) list.append(rows.at(i).raw());
            self.sendNotification(ShopCMD::SHOW_COIN_INFO, list);
        });
}

void ShopProxy::mergeServerItems(const JsonReader& reply) {
    const JsonReader emblem = reply[QStringLiteral("Emblem")];
    bool isListed = false;
    QList<ShopItemPtr> newRows;
    // Walks from the last element to the first, so if several carry EmblemCate, the one nearest
    // the start is kept.
    for (qsizetype i = emblem.size() - 1; i >= 0; --i) {
        const JsonReader element = emblem.at(i);
        if (element.has(QStringLiteral("EmblemCate")))
            ZelCtrl::gi().tabEmblem = JsonReader(element[QStringLiteral("EmblemCate")].raw().toArray());
        if (element.has(QStringLiteral("EmblemInfo"))) {
            // The key alone counts: an EmblemInfo without rows is still a listing, and the removal
            // of unlisted items below then runs.
            isListed = true;
            mergeItemRows(element[QStringLiteral("EmblemInfo")], newRows);
        }
    }
    if (!isListed) {
        // Without the service's list nothing can be told new or gone: the cached catalogue stays as
        // it is, its images taken as present, rather than being emptied by an unreadable reply.
        Log::send(QStringLiteral("item list: the reply holds no item rows, the cached catalogue is kept"));
        for (const ShopItemPtr& item : _itemList) item->isPassDownload = true;
    }

    // With an empty table this batch is empty and its end starts the download run at once.
    if (auto db = mvc::Facade::instance().retrieveProxyAs<DBProxy>(DBProxy::NAME))
        db->insertItemTableList(newRows);
    else
        Log::send(QStringLiteral("item list: no local database to write the new rows to"));

    // Cached items the service no longer lists leave the catalogue; their rows stay.
    if (isListed) _itemList.removeIf([](const ShopItemPtr& item) { return !item->isInServer; });
    // Has to follow the removal: an owned item whose record has just left the catalogue is not
    // found there and is appended again.
    update_ItemListInfo();
}

void ShopProxy::mergeItemRows(const JsonReader& rows, QList<ShopItemPtr>& newRows) {
    for (qsizetype r = 0; r < rows.size(); ++r) {
        auto item = ShopItemData::create();
        item->setData(rows.at(r));
        // With no cached rows there is nothing to compare, so the rows are taken without a lookup
        // and none is put in newRows.
        if (isLocalBin) {
            _itemList.append(item);
            continue;
        }
        const qsizetype at = findFromEnd(item->cateIdx, item->idx);
        if (at < 0) {
            _itemList.append(item);
            newRows.append(item);
        } else if (_itemList[at]->ver == item->ver) {
            // Same version: the cached values stay, even where the service's differ.
            _itemList[at]->isInServer = true;
            _itemList[at]->isPassDownload = true;
        } else {
            // Any difference counts, a lower version too: cached 3 against the service's 2
            // replaces the record at its old position and marks it as still to be downloaded. It
            // is not added to newRows.
            item->isVersionUp = true;
            item->isPassDownload = false;
            _itemList[at] = item;
        }
    }
}

void ShopProxy::update_ItemListInfo() {
    // The list is a copy but its pointers are shared, so the assignments below change the member's
    // own records.
    const QList<ShopItemPtr> owned = ZelCtrl::gi().myEmblemList;
    for (qsizetype i = owned.size() - 1; i >= 0; --i) {
        const ShopItemPtr& mine = owned[i];
        if (!mine) continue;
        const qsizetype at = findFromEnd(mine->cateIdx, mine->idx);
        if (at < 0) {
            // From here the catalogue and the owned list share one record, and a change through
            // either shows in both.
            _itemList.append(mine);
            continue;
        }
        const ShopItemData& listed = *_itemList[at];
        mine->name = listed.name;
        mine->join = listed.join;
        mine->equpFileName = listed.equpFileName;
        mine->thumbFileName = listed.thumbFileName;
        mine->equipBackFileName = listed.equipBackFileName;
        mine->coin = listed.coin;
        mine->serverEquipImg = listed.serverEquipImg;
        mine->serverThumbImg = listed.serverThumbImg;
        mine->serverEquipBackImg = listed.serverEquipBackImg;
        mine->sex = listed.sex;
    }
}

// Both part flags must go down first, or one left over from the last sync would end this one after
// a single part. A wish for the list is not cleared.
void ShopProxy::beginSync(const QString& next) {
    m_isSyncing = true;
    m_downloadsOver = false;
    m_tableWritesOver = false;
    nextProcess = next;
}

bool ShopProxy::endDownloads() {
    m_downloadsOver = true;
    return endPartOfSync();
}

bool ShopProxy::endTableWrites() {
    m_tableWritesOver = true;
    return endPartOfSync();
}

// Runs at the end of each part, and the second one closes the sync. If the table writes end first,
// that call gives false; endDownloads then gives true if the list was asked for meanwhile. A
// further call gives false, because m_isSyncing is already down.
bool ShopProxy::endPartOfSync() {
    if (!m_isSyncing || !m_downloadsOver || !m_tableWritesOver) return false;
    m_isSyncing = false;
    const bool isWanted = m_isListWanted;
    m_isListWanted = false;
    return isWanted;
}

} // namespace zel
