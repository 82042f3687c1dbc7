/*
 * Fills a shop item from one of three sources: the built-in default character, a service row or a
 * row of the local table. Each path ends in makeFileNames, which derives the local image names
 * from the category, the index and the extensions of the server paths. Code that changes one of
 * those fields later must derive the names again.
 */
#include "app/model/vo/ShopItemData.h"

#include <QRegularExpression>

namespace zel {

using korvane7::JsonReader;

namespace {

// Service data names files on the device, so only plain names pass: the category and index in
// [0-9A-Za-z_-], the extension short and alphanumeric (empty for an item without that image).
bool isSafeName(const QString& part) {
    static const QRegularExpression re(QStringLiteral("^[0-9A-Za-z_-]+$"));
    return re.match(part).hasMatch();
}

bool isSafeExtension(const QString& ext) {
    static const QRegularExpression re(QStringLiteral("^[0-9A-Za-z]{0,8}$"));
    return re.match(ext).hasMatch();
}

} // namespace

ShopItemData::ShopItemData(const QString& kind) {
    // Any other kind gives an item with just the member defaults.
    if (kind != AUTO_SET_DEFAULT_CHA)
        return;
    idx = QStringLiteral("28");
    cateIdx = QStringLiteral("1");
    name = QStringLiteral("우리");
    ver = QStringLiteral("2");
    sex = QStringLiteral("1");
    coin = 0;
    join = QStringLiteral("1");
    depth = 0;
    remainDay = 9999;
    serverThumbImg = QStringLiteral("/Upload/Emblem/20180829135313_A_80668.png");
    serverEquipImg = QStringLiteral("/Upload/Emblem/20180829135313_B_80668.png");
    serverEquipBackImg = QStringLiteral("/Upload/Emblem/20180829135313_C_80668.png");
    isAdmin = QStringLiteral("");
    // Gives "1/tb_28.png", "1/28.png" and "1/28_back.png".
    makeFileNames();
}

void ShopItemData::setData(const JsonReader& row) {
    idx = row["EmblemInfoIdx"].asText();
    cateIdx = row["EmblemCateIdx"].asText();
    name = row["EmblemInfoNm"].asText();
    ver = row["Ver"].asText();
    sex = row["Sex"].asText();
    coin = row["Coin"].asInt();
    join = row["EmblemJoinIdx"].asText();
    depth = row["Depth"].asInt();
    remainDay = row["HaveDay"].asInt();
    supplyAmt = row["SupplyAmt"].asInt();
    serverThumbImg = row["Img"].asText(QStringLiteral(""));
    serverEquipImg = row["Img2"].asText(QStringLiteral(""));
    serverEquipBackImg = row["Img3"].asText(QStringLiteral(""));
    isAdmin = row["IsAdmin"].asText();
    isOff = row["IsUnsold"].is(QStringLiteral("Y"));
    // Must follow the assignments above, since it reads cateIdx, idx and the three image paths.
    makeFileNames();
    // Set only for service rows; setDataLocal leaves the flag as it was.
    isInServer = true;
}

void ShopItemData::setDataLocal(const JsonReader& row) {
    idx = row[_item].asText();
    cateIdx = row[_cate].asText();
    name = row[_name].asText();
    ver = row[_ver].asText();
    sex = row[_sex].asText();
    coin = row[_coin].asInt();
    join = row[_join].asText();
    depth = row[_depth].asInt();
    remainDay = row[_remainDay].asInt();
    supplyAmt = row[_supplyAmt].asInt();
    serverThumbImg = row[_serverThumbImg].asText(QStringLiteral(""));
    serverEquipImg = row[_serverEquipImg].asText(QStringLiteral(""));
    serverEquipBackImg = row[_serverEquipBackImg].asText(QStringLiteral(""));
    isAdmin = row[_isAdmin].asText();
    isOff = row[_isOff].is(QStringLiteral("Y"));
    makeFileNames();
}

// A path without a dot comes back whole, so one that holds a "/" or is longer than eight
// characters then fails isSafeExtension.
QString ShopItemData::extensionOf(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path : path.mid(dot + 1);
}

// A category or index that fails the check empties all three names, while a bad extension empties
// only its own. An empty image path has an empty extension, which passes, so the name then ends in
// its dot.
void ShopItemData::makeFileNames() {
    // Qt takes "/" as the separator on every platform.
    const bool safeItem = isSafeName(cateIdx) && isSafeName(idx);
    const auto file = [&](const QString& stem, const QString& path) {
        const QString ext = extensionOf(path);
        return safeItem && isSafeExtension(ext) ? cateIdx + QLatin1Char('/') + stem + ext : QString();
    };
    thumbFileName = file(THUMB + idx + QLatin1Char('.'), serverThumbImg);
    equpFileName = file(idx + QLatin1Char('.'), serverEquipImg);
    equipBackFileName = file(idx + QStringLiteral("_back."), serverEquipBackImg);
}

} // namespace zel
