#pragma once

#include "app/model/vo/ShopItemData.h"
#include "mvc/Proxy.h"

#include <QList>
#include <QString>

namespace zel {

// The shop's item catalogue for the whole run. A sync (driven by ShopGetItemCommand) rebuilds it
// from the cached rows of the local item table and the service's list: merged by category, index
// and version, completed with the member's owned items. Callers get copies; the catalogue keeps its
// own records.
class ShopProxy : public mvc::Proxy {
public:
    static inline const QString NAME = QStringLiteral("ShopProxy");
    // How a sync ends: the catalogue goes to the shop, or start-up goes on.
    static inline const QString NEXT_SHOW_LIST = QStringLiteral("NEXT_SHOW_LIST");
    static inline const QString NEXT_INTRO_OK = QStringLiteral("NEXT_INTRO_OK");

    ShopProxy();

    // Set by the sync's steps. isLocalBin is also read by the table's insert operation.
    QString nextProcess;
    bool isLocalBin = false;      // the local table held no rows at this sync
    bool isStartSyncItem = false; // this sync's download run has begun

    void init();
    void pushItem(const ShopItemPtr& item);
    uint getItemLen() const;
    // Copies of every catalogue item, in catalogue order.
    QList<ShopItemPtr> itemList() const;
    // A copy of the first item of category `cateIdx` and index `idx`, or null.
    ShopItemPtr getFindYourItem(const QString& cateIdx, const QString& idx) const;

    // Asks the service for its catalogue; the merged reply ends in ShopCMD::FIN_SERVER_ITEM.
    void getServerItem();

    // The item of the buy or equip request last sent.
    ShopItemPtr lastItemData;
    // Buys `item` (a copy of a catalogue item). Accepted, the price is taken off the balance and the
    // item joins the owned items, then BUY_OK ("SHOP_BUY"); refused, BUY_FAIL with the service's text.
    // Each reply books the item of its own request, whatever was sent after it.
    void buyItem(const ShopItemPtr& item);
    // Puts an owned item on (`isEquip`) or takes it off on the service; a refusal is BUY_FAIL with
    // the service's text, an acceptance shows nothing.
    void equipItem(const ShopItemPtr& item, bool isEquip);
    // Asks for the coin history; the reply goes on as SHOW_COIN_INFO with a QJsonArray: the
    // achievement rate's text, then the history rows as the service sent them.
    void getCoinInfo();
    // Owned items take name, slot, files, price, paths and sex from the catalogue; owned items the
    // catalogue lacks join it.
    void update_ItemListInfo();

    // One sync at a time: two would share the flags and the catalogue. A sync ends when both its
    // download run and its table writes are over (either can end first).
    bool isSyncing() const { return m_isSyncing; }
    void beginSync(const QString& next);
    // A GET_ITEM during a sync: the shop gets the list when the sync ends.
    void askForListAtEnd() { m_isListWanted = true; }
    // The run is about to send the list itself: no extra one at the end.
    void listSent() { m_isListWanted = false; }
    // Each returns true when it ended the sync and the shop still waits for the list.
    bool endDownloads();
    bool endTableWrites();

private:
    void mergeServerItems(const korvane7::JsonReader& reply);
    void mergeItemRows(const korvane7::JsonReader& rows, QList<ShopItemPtr>& newRows);
    qsizetype findFromEnd(const QString& cateIdx, const QString& idx) const;
    bool endPartOfSync();

    QList<ShopItemPtr> _itemList;
    bool m_isSyncing = false;
    bool m_isListWanted = false;
    bool m_downloadsOver = false;
    bool m_tableWritesOver = false;
};

} // namespace zel
