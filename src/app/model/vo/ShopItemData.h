#pragma once

#include "korvane7/data/JsonReader.h"

#include <QString>
#include <memory>

namespace zel {

class ShopItemData;
// Owned items and the catalogue are shared between the shop's views (my room switches isEquip
// on the very object the avatar figure draws).
using ShopItemPtr = std::shared_ptr<ShopItemData>;

// One item of the coin shop: a catalogue entry of the service, a cached row of the local item
// table, an owned item, or the built-in default character. Derives the names of its three image
// files under the storage folder.
class ShopItemData {
public:
    static inline const QString THUMB = QStringLiteral("tb_");
    // Columns of the local item table.
    static inline const QString _item = QStringLiteral("item");
    static inline const QString _cate = QStringLiteral("category");
    static inline const QString _name = QStringLiteral("name");
    static inline const QString _ver = QStringLiteral("ver");
    static inline const QString _serverThumbImg = QStringLiteral("serverThumbImg");
    static inline const QString _serverEquipImg = QStringLiteral("serverEquipImg");
    static inline const QString _serverEquipBackImg = QStringLiteral("_serverEquipBackImg");
    static inline const QString _sex = QStringLiteral("sex");
    static inline const QString _isAdmin = QStringLiteral("isAdmin");
    static inline const QString _remainDay = QStringLiteral("remainDay");
    static inline const QString _supplyAmt = QStringLiteral("supplyAmt");
    static inline const QString _coin = QStringLiteral("coin");
    static inline const QString _join = QStringLiteral("joinItem");
    static inline const QString _depth = QStringLiteral("depth");
    static inline const QString _isOff = QStringLiteral("isOff");
    // Constructor argument that builds the default character.
    static inline const QString AUTO_SET_DEFAULT_CHA = QStringLiteral("cha");

    explicit ShopItemData(const QString& kind = QString());
    static ShopItemPtr create(const QString& kind = QString()) { return std::make_shared<ShopItemData>(kind); }

    QString idx;
    QString cateIdx;
    QString name;
    QString ver;
    QString sex;
    int coin = 0;
    QString join;
    int depth = 0;
    int remainDay = 0;
    int supplyAmt = -1;  // -1 until set; 0 shows the item as sold out
    QString serverThumbImg = QStringLiteral("");
    QString serverEquipImg = QStringLiteral("");
    QString serverEquipBackImg = QStringLiteral("");
    QString isAdmin;
    bool isOff = false;
    // Relative to the storage folder; empty when the item's data cannot name a safe file.
    QString thumbFileName;
    QString equpFileName;
    QString equipBackFileName;
    bool isInServer = false;
    bool isPassDownload = false;
    bool isVersionUp = false;
    bool isEquip = false;

    // An item row of the item page's "EmblemInfo" list.
    void setData(const korvane7::JsonReader& row);
    // A row of the local item table, keyed by the column constants.
    void setDataLocal(const korvane7::JsonReader& row);
    ShopItemPtr clone() const { return std::make_shared<ShopItemData>(*this); }

    // The text after the last "." of a path; the whole path when it has none.
    static QString extensionOf(const QString& path);

private:
    void makeFileNames();
};

} // namespace zel
