/*
 * Builds the SQL for the login id log and the shop item table, as statement text plus the values
 * to bind. Table and column names are written into the text in quotes, while item and user values
 * travel separately and fill the ? marks in order. The item statements draw on one column list and
 * one column-to-value lookup, so names, marks and values stay in step. Nothing is run here;
 * DBController executes the statements and has to create a table before it reads or writes it.
 */
#include "app/model/db/SqlQuery.h"

#include "app/model/vo/ShopItemData.h"

#include <QStringList>

namespace zel {

namespace {

// The item columns after the table's own row number, in table order.
QStringList itemColumns() {
    // CREATE and INSERT both follow this list. A new column also needs a branch in columnValue
    // and, if it can change, an entry in UPDATE_ITEM. CREATE TABLE IF NOT EXISTS does not alter a
    // table already on the device, so the new column appears only under a new version suffix.
    return {ShopItemData::_item,           ShopItemData::_cate,         ShopItemData::_name,
            ShopItemData::_ver,            ShopItemData::_serverThumbImg, ShopItemData::_serverEquipImg,
            ShopItemData::_serverEquipBackImg, ShopItemData::_sex,      ShopItemData::_isAdmin,
            ShopItemData::_remainDay,      ShopItemData::_join,         ShopItemData::_depth,
            ShopItemData::_coin,           ShopItemData::_supplyAmt,    ShopItemData::_isOff};
}

// In quotes, a name that is also an SQL keyword is still read as an identifier.
QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString yesNo(bool flag) {
    return flag ? QStringLiteral("Y") : QStringLiteral("N");
}

// The value of each item column by its name; every value is stored as text.
QString columnValue(const ShopItemData& item, const QString& column) {
    if (column == ShopItemData::_item) return item.idx;
    if (column == ShopItemData::_cate) return item.cateIdx;
    if (column == ShopItemData::_name) return item.name;
    if (column == ShopItemData::_ver) return item.ver;
    if (column == ShopItemData::_serverThumbImg) return item.serverThumbImg;
    if (column == ShopItemData::_serverEquipImg) return item.serverEquipImg;
    if (column == ShopItemData::_serverEquipBackImg) return item.serverEquipBackImg;
    if (column == ShopItemData::_sex) return item.sex;
    if (column == ShopItemData::_isAdmin) return item.isAdmin;
    if (column == ShopItemData::_remainDay) return QString::number(item.remainDay);
    if (column == ShopItemData::_join) return item.join;
    if (column == ShopItemData::_depth) return QString::number(item.depth);
    if (column == ShopItemData::_coin) return QString::number(item.coin);
    if (column == ShopItemData::_supplyAmt) return QString::number(item.supplyAmt);
    if (column == ShopItemData::_isOff) return yesNo(item.isOff);
    // A column without a branch above gives a null text, which textValue turns into an empty one.
    return {};
}

// A value that SQLite stores as text even when it is empty (a null QString would bind as NULL).
QVariant textValue(const QString& text) {
    return QVariant(text.isNull() ? QStringLiteral("") : text);
}

} // namespace

// Keeps only the ASCII digits, so the result can be joined to a table name: "15" stays "15" and
// "2.1" becomes "21". With no digits, or more than four as in "12345", DEFAULT_VERSION is used.
QString SqlQuery::versionSuffix(const QString& dbVersion) {
    QString digits;
    for (const QChar c : dbVersion) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
    }
    if (digits.isEmpty() || digits.size() > 4) return DEFAULT_VERSION;
    return digits;
}

// The version is part of the name, so a changed dbVersion works on a different table and leaves
// the rows of the former one where they are.
QString SqlQuery::idLogTable(const QString& dbVersion) {
    return ID_LOG_TABLE + versionSuffix(dbVersion);
}

QString SqlQuery::shopItemTable(const QString& dbVersion) {
    return SHOP_ITEM_TABLE + versionSuffix(dbVersion);
}

SqlQuery::Statement SqlQuery::CREATE_ID_LOG_TABLE(const QString& dbVersion) {
    // AUTOINCREMENT gives each new row a higher idx than any before it, so idx order is the order
    // of insertion.
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (idx INTEGER PRIMARY KEY AUTOINCREMENT, userId VARCHAR)")
                .arg(quoted(idLogTable(dbVersion))),
            {}};
}

SqlQuery::Statement SqlQuery::INSERT_ID_LOG(const QString& dbVersion, const QString& userId) {
    return {QStringLiteral("INSERT INTO %1 (userId) VALUES (?)").arg(quoted(idLogTable(dbVersion))),
            {textValue(userId)}};
}

SqlQuery::Statement SqlQuery::SELECT_ID_LOG(const QString& dbVersion) {
    // The order matters: DBController takes the last row as the latest login id.
    return {QStringLiteral("SELECT * FROM %1 ORDER BY idx").arg(quoted(idLogTable(dbVersion))), {}};
}

SqlQuery::Statement SqlQuery::CREATE_SHOP_ITEM_TABLE(const QString& dbVersion) {
    // The table has its own row number, idx, apart from the item's index, which is stored as text
    // in the _item column.
    QStringList columns{QStringLiteral("idx INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const QString& column : itemColumns()) columns.append(quoted(column) + QStringLiteral(" VARCHAR"));
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                .arg(quoted(shopItemTable(dbVersion)), columns.join(QStringLiteral(", "))),
            {}};
}

SqlQuery::Statement SqlQuery::SELECT_ITEM(const QString& dbVersion) {
    return {QStringLiteral("SELECT * FROM %1 ORDER BY idx").arg(quoted(shopItemTable(dbVersion))), {}};
}

// Gives 15 names, 15 marks and 15 values, one for each entry of itemColumns. The table sets no
// uniqueness on the item columns, so the caller must choose between this and UPDATE_ITEM.
SqlQuery::Statement SqlQuery::INSERT_ITEM(const QString& dbVersion, const ShopItemData& item) {
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const QString& column : itemColumns()) {
        names.append(quoted(column));
        marks.append(QStringLiteral("?"));
        values.append(textValue(columnValue(item, column)));
    }
    return {QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoted(shopItemTable(dbVersion)), names.join(QStringLiteral(", ")),
                     marks.join(QStringLiteral(", "))),
            values};
}

// When no row has the item's two keys, the statement succeeds and changes nothing; it does not
// insert.
SqlQuery::Statement SqlQuery::UPDATE_ITEM(const QString& dbVersion, const ShopItemData& item) {
    // Every column but the item's two key columns is rewritten.
    const QStringList updated{ShopItemData::_name,      ShopItemData::_ver,       ShopItemData::_serverThumbImg,
                              ShopItemData::_serverEquipImg, ShopItemData::_serverEquipBackImg,
                              ShopItemData::_sex,       ShopItemData::_isAdmin,   ShopItemData::_remainDay,
                              ShopItemData::_depth,     ShopItemData::_join,      ShopItemData::_coin,
                              ShopItemData::_supplyAmt, ShopItemData::_isOff};
    QStringList sets;
    QVariantList values;
    for (const QString& column : updated) {
        sets.append(quoted(column) + QStringLiteral(" = ?"));
        values.append(textValue(columnValue(item, column)));
    }
    // The keys go last because the WHERE marks follow the SET marks: values 1 to 13 fill the
    // columns, 14 and 15 pick the row.
    values.append(textValue(item.idx));
    values.append(textValue(item.cateIdx));
    return {QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4 = ?")
                .arg(quoted(shopItemTable(dbVersion)), sets.join(QStringLiteral(", ")),
                     quoted(ShopItemData::_item), quoted(ShopItemData::_cate)),
            values};
}

} // namespace zel
