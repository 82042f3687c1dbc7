#pragma once

#include <QString>
#include <QVariantList>

namespace zel {

class ShopItemData;

// The local database's statements, one builder per statement. Table names carry the database
// version's digits; every value travels as a bound parameter, never inside the statement text.
class SqlQuery {
public:
    struct Statement {
        QString text;
        QVariantList values; // bound to the statement's "?" placeholders in order
    };

    static inline const QString ID_LOG_TABLE = QStringLiteral("idLog");
    static inline const QString SHOP_ITEM_TABLE = QStringLiteral("ZelShopItemV8");
    static inline const QString DEFAULT_VERSION = QStringLiteral("15");

    // The digits of the version, in order. Table names cannot be bound, so anything but one to four
    // digits keeps the default version.
    static QString versionSuffix(const QString& dbVersion);
    static QString idLogTable(const QString& dbVersion);
    static QString shopItemTable(const QString& dbVersion);

    static Statement CREATE_ID_LOG_TABLE(const QString& dbVersion);
    static Statement INSERT_ID_LOG(const QString& dbVersion, const QString& userId);
    static Statement SELECT_ID_LOG(const QString& dbVersion);
    static Statement CREATE_SHOP_ITEM_TABLE(const QString& dbVersion);
    static Statement SELECT_ITEM(const QString& dbVersion);
    static Statement INSERT_ITEM(const QString& dbVersion, const ShopItemData& item);
    static Statement UPDATE_ITEM(const QString& dbVersion, const ShopItemData& item);
};

} // namespace zel
