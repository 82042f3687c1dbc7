/*
 * Answers the catalogue, purchase, equip and coin history pages from the store, with install
 * binding each page name to its handler. The two handlers that change something share one order:
 * login, input, transaction, reads, refusals, writes, commit. Any return before the commit leaves
 * the work uncommitted. In their replies "1" means done, "9" a store failure, "0" a missing login
 * or bad input, and the codes between name the shop rule that refused.
 */
#include "ShopPages.h"

#include "PageCommon.h"
#include "PageContext.h"
#include "PageTable.h"

#include "ServiceRequest.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <optional>

namespace standin {

namespace {

using namespace page;

// {"Emblem": [{"EmblemCate": [..]}, {"EmblemInfo": [..]}]}; every value a text.
ServiceReply emblemInfo(PageContext& context, const ServiceRequest&) {
    Store& store = context.store();
    // Ordering by idx after ord keeps entries with equal ord in a fixed order from one request to
    // the next. The handler asks for no login, so the catalogue can be read without a session.
    const auto cates = store.select(QStringLiteral("SELECT idx, name, ord FROM emblem_cates ORDER BY ord, idx"));
    const auto items = store.select(QStringLiteral("SELECT * FROM emblem_items ORDER BY ord, idx"));
    // The catalogue fails as a whole: when one query fails, neither list is sent. RetCode appears
    // only in this failure reply, so its absence marks a success.
    if (!cates || !items)
        return ServiceReply::json({{QStringLiteral("Emblem"), QJsonArray{}}, {QStringLiteral("RetCode"), QStringLiteral("9")}});
    QJsonArray cateRows;
    for (const auto& row : *cates)
        cateRows.append(QJsonObject{{QStringLiteral("EmblemCateIdx"), text(row, "idx")},
                                    {QStringLiteral("EmblemCateNm"), text(row, "name")},
                                    {QStringLiteral("Ord"), text(row, "ord")}});
    QJsonArray itemRows;
    // Admin-only and off-sale items are listed too, with their IsAdmin and IsUnsold flags. Listing
    // an item therefore does not mean it can be bought; buyItem makes that decision itself.
    for (const auto& row : *items)
        itemRows.append(QJsonObject{{QStringLiteral("EmblemInfoIdx"), text(row, "idx")},
                                    {QStringLiteral("EmblemCateIdx"), text(row, "cate_idx")},
                                    {QStringLiteral("EmblemInfoNm"), text(row, "name")},
                                    {QStringLiteral("Ver"), text(row, "ver")},
                                    {QStringLiteral("Sex"), text(row, "sex")},
                                    {QStringLiteral("Coin"), text(row, "coin")},
                                    {QStringLiteral("EmblemJoinIdx"), text(row, "join_idx")},
                                    {QStringLiteral("Depth"), text(row, "depth")},
                                    {QStringLiteral("HaveDay"), text(row, "have_day")},
                                    {QStringLiteral("SupplyAmt"), text(row, "supply_amt")},
                                    {QStringLiteral("Img"), text(row, "img")},
                                    {QStringLiteral("Img2"), text(row, "img2")},
                                    {QStringLiteral("Img3"), text(row, "img3")},
                                    {QStringLiteral("IsAdmin"), text(row, "is_admin")},
                                    {QStringLiteral("IsUnsold"), text(row, "is_unsold")}});
    // Emblem holds two objects with one key each, categories first, instead of one object with
    // both keys. Items refer to their category through EmblemCateIdx.
    return ServiceReply::json({{QStringLiteral("Emblem"), QJsonArray{QJsonObject{{QStringLiteral("EmblemCate"), cateRows}},
                                                                    QJsonObject{{QStringLiteral("EmblemInfo"), itemRows}}}}});
}


// Refusal texts of the buy and equip pages.
const QString BUY_NO_ITEM = QStringLiteral("판매하지 않는 아이템입니다.");
const QString BUY_SOLD_OUT = QStringLiteral("품절된 아이템입니다.");
const QString BUY_OWNED = QStringLiteral("이미 가지고 있는 아이템입니다.");
const QString BUY_NO_COIN = QStringLiteral("코인이 부족합니다.");
const QString EQUIP_NOT_OWNED = QStringLiteral("가지고 있지 않은 아이템입니다.");
const QString EQUIP_BASE_OFF = QStringLiteral("기본 캐릭터는 벗을 수 없습니다.");
const QString EQUIP_OTHER_SEX = QStringLiteral("캐릭터와 성별이 다른 아이템입니다.");
// An item whose holding period is this long or longer is kept for good.
constexpr qint64 FOREVER_DAYS = 9999;
// The achievement rate covers this many days up to today.
constexpr int ACHIEVE_DAYS = 30;

// Gives nothing when the variable is missing, is not a whole number, or lies outside 1 to MAX_IDX.
// Both callers answer that with BAD_REQUEST before they open a transaction.
std::optional<qint64> itemIndex(const ServiceRequest& request) {
    return request.integer(QStringLiteral("EmblemInfoIdx"), 1, MAX_IDX);
}

// "MemberEmblemInfoBuy.aspx": the balance checked and taken, the stock lowered, the item owned and
// the spending written to the coin history, all in one transaction. The service refuses what the
// device should never have offered: an unknown, admin-only, off-sale or sold-out item, one the
// member owns already, one the member cannot pay for.
ServiceReply buyItem(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("MemberEmblemInfoBuy");
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::result(key, QStringLiteral("0"), NOT_LOGGED_IN);
    const auto itemIdx = itemIndex(request);
    if (!itemIdx)
        return ServiceReply::result(key, QStringLiteral("0"), BAD_REQUEST);
    Store& store = context.store();
    // The transaction starts before the reads, so the balance, stock and ownership checks belong
    // to the same unit of work as the writes that depend on them.
    Store::Transaction tx(store);
    if (!tx.isActive())
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    const auto item = store.selectOne(QStringLiteral("SELECT * FROM emblem_items WHERE idx = ?"), {*itemIdx});
    const auto owned = store.selectOne(QStringLiteral("SELECT item_idx FROM member_emblems WHERE member_idx = ? AND item_idx = ?"),
                                       {*memIdx, *itemIdx});
    const auto member = store.selectOne(QStringLiteral("SELECT coin FROM members WHERE idx = ?"), {*memIdx});
    // A result without a value means the query failed, while an empty row means nothing matched.
    // An empty owned row is what a purchase needs, and an empty item row is refused below as not
    // for sale. A missing member row is reported as a store failure, since the login has already
    // named that member.
    if (!item || !owned || !member || member->isEmpty())
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    // The first refusal that applies decides the code, so the order of these checks shows in the
    // reply: a member who already owns a sold-out item gets "3", not "4".
    if (item->isEmpty() || text(*item, "is_admin") == QLatin1String("Y") || text(*item, "is_unsold") == QLatin1String("Y"))
        return ServiceReply::result(key, QStringLiteral("2"), BUY_NO_ITEM);
    // A negative supply means unlimited stock, zero means sold out, and a positive number is the
    // count left. The stock update below relies on the same reading.
    const qint64 supply = item->value(QStringLiteral("supply_amt")).toLongLong();
    if (supply == 0)
        return ServiceReply::result(key, QStringLiteral("3"), BUY_SOLD_OUT);
    if (!owned->isEmpty())
        return ServiceReply::result(key, QStringLiteral("4"), BUY_OWNED);
    const qint64 price = item->value(QStringLiteral("coin")).toLongLong();
    // Having exactly the price is enough: 50 coins buy an item that costs 50 and leave 0.
    if (member->value(QStringLiteral("coin")).toLongLong() < price)
        return ServiceReply::result(key, QStringLiteral("5"), BUY_NO_COIN);

    // An empty until_day marks an item kept for good. Otherwise the period is added to today's
    // date: with have_day 7, a purchase on the 1st is stored with the 8th.
    const qint64 days = item->value(QStringLiteral("have_day")).toLongLong();
    const QString until = days >= FOREVER_DAYS ? QStringLiteral("")
                                               : context.now().date().addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
    // The chain stops at the first failing statement. The conditions on coin and supply_amt repeat
    // the earlier checks inside the updates, so neither value can be taken below zero here. For
    // unlimited stock, supply < 0 skips the stock update. The price goes to the history negated,
    // so an item costing 50 is recorded as "-50".
    const bool ok =
        store.exec(QStringLiteral("UPDATE members SET coin = coin - ? WHERE idx = ? AND coin >= ?"), {price, *memIdx, price}) &&
        (supply < 0 || store.exec(QStringLiteral("UPDATE emblem_items SET supply_amt = supply_amt - 1 WHERE idx = ? AND supply_amt > 0"),
                                  {*itemIdx})) &&
        store.exec(QStringLiteral("INSERT INTO member_emblems (member_idx, item_idx, cate_idx, is_equip, until_day) VALUES (?, ?, ?, 0, ?)"),
                   {*memIdx, *itemIdx, item->value(QStringLiteral("cate_idx")), until}) &&
        ShopPages::writeCoinHistory(store, *memIdx, context.stamp(), -price, text(*item, "name") + QStringLiteral(" 구입"));
    if (!ok || !tx.commit())
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    return ServiceReply::result(key, QStringLiteral("1"), QStringLiteral("구입했습니다."));
}

// "MemberEmblemEquip.aspx": puts an owned item on ("IsEquip" "1") or takes it off ("0"). Putting
// one on takes off what the device takes off with it (the worn item of the same slot; with an item for
// one sex, every item of the other sex), so the next member data agrees with the device. A base
// character is never taken off, only replaced, and an item for one sex does not go on a base
// character of the other.
ServiceReply equipItem(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("MemberEmblemEquip");
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::result(key, QStringLiteral("0"), NOT_LOGGED_IN);
    const auto itemIdx = itemIndex(request);
    const QString flag = request.var(QStringLiteral("IsEquip")).trimmed();
    // A missing IsEquip reads as an empty text and is refused here too, so the else branch below
    // can rely on the flag being "1".
    if (!itemIdx || (flag != QLatin1String("1") && flag != QLatin1String("0")))
        return ServiceReply::result(key, QStringLiteral("0"), BAD_REQUEST);
    Store& store = context.store();
    Store::Transaction tx(store);
    if (!tx.isActive())
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    // One join answers both whether the member owns the item and which slot and sex it has. The
    // row is also empty when the catalogue no longer holds the item.
    const auto item = store.selectOne(QStringLiteral("SELECT i.join_idx, i.sex FROM member_emblems me JOIN emblem_items i"
                                                     " ON i.idx = me.item_idx WHERE me.member_idx = ? AND me.item_idx = ?"),
                                      {*memIdx, *itemIdx});
    if (!item)
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    if (item->isEmpty())
        return ServiceReply::result(key, QStringLiteral("2"), EQUIP_NOT_OWNED);
    // join_idx is the slot an item occupies, and "1" is the slot of the base character. A sex
    // other than "1" or "2" ties the item to neither.
    const QString join = text(*item, "join_idx");
    const QString sex = text(*item, "sex");
    bool ok = true;
    if (flag == QLatin1String("0")) {
        if (join == QLatin1String("1"))
            return ServiceReply::result(key, QStringLiteral("3"), EQUIP_BASE_OFF);
        // Taking off an item that is not worn changes nothing and still answers "1".
        ok = store.exec(QStringLiteral("UPDATE member_emblems SET is_equip = 0 WHERE member_idx = ? AND item_idx = ?"),
                        {*memIdx, *itemIdx});
    } else {
        // An item for one sex fits only a worn base character of that sex (or none worn).
        if (join != QLatin1String("1") && (sex == QLatin1String("1") || sex == QLatin1String("2"))) {
            // Should several base characters be marked as worn, the one with the highest item_idx
            // decides. Base characters skip this check, because putting one on replaces the worn
            // one.
            const auto base = store.selectOne(QStringLiteral("SELECT i.sex FROM member_emblems me JOIN emblem_items i ON i.idx = me.item_idx"
                                                             " WHERE me.member_idx = ? AND me.is_equip = 1 AND i.join_idx = '1'"
                                                             " ORDER BY me.item_idx DESC LIMIT 1"),
                                              {*memIdx});
            if (!base)
                return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
            if (!base->isEmpty() && text(*base, "sex") != sex)
                return ServiceReply::result(key, QStringLiteral("4"), EQUIP_OTHER_SEX);
        }
        // Stays empty for an item tied to neither sex; the test ? <> '' in the update below then
        // switches off the sex condition, and only the slot is cleared.
        const QString otherSex = sex == QLatin1String("1")   ? QStringLiteral("2")
                                 : sex == QLatin1String("2") ? QStringLiteral("1")
                                                             : QString();
        // The order matters: the first update also clears the chosen item, which is in its own
        // slot, and the second puts it on. Swapped, the item would end up off. For example, an
        // item in slot 3 for sex "1" takes off everything in slot 3 and every item for sex "2". A
        // base character of sex "2" likewise takes off the other base characters and all items for
        // sex "1".
        ok = store.exec(QStringLiteral("UPDATE member_emblems SET is_equip = 0 WHERE member_idx = ? AND item_idx IN"
                                       " (SELECT idx FROM emblem_items WHERE join_idx = ? OR (? <> '' AND sex = ?))"),
                        {*memIdx, join, otherSex, otherSex}) &&
             store.exec(QStringLiteral("UPDATE member_emblems SET is_equip = 1 WHERE member_idx = ? AND item_idx = ?"),
                        {*memIdx, *itemIdx});
    }
    if (!ok || !tx.commit())
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    return ServiceReply::result(key, QStringLiteral("1"), QStringLiteral(""));
}

// "MemberCoinHis.aspx": the achievement rate (the share of the last 30 days on which the member
// studied, one decimal) and the coin history, newest first.
ServiceReply coinHistory(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("MemberCoinHis");
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::refusedRows(key, NOT_LOGGED_IN);
    Store& store = context.store();
    const QDate today = context.now().date();
    // The lower bound is exclusive, which makes the window exactly 30 days with today included: on
    // the 31st it runs from the 2nd to the 31st. Comparing days as text works because yyyy-MM-dd
    // sorts in date order. COUNT(*) counts rows, so the rate relies on one row per member and day.
    const auto studied = store.selectOne(QStringLiteral("SELECT COUNT(*) AS days FROM member_days WHERE member_idx = ?"
                                                        " AND study_amt > 0 AND day > ? AND day <= ?"),
                                         {*memIdx, today.addDays(-ACHIEVE_DAYS).toString(QStringLiteral("yyyy-MM-dd")),
                                          today.toString(QStringLiteral("yyyy-MM-dd"))});
    const auto rows = store.select(QStringLiteral("SELECT reg_dt, use_nm, his_nm FROM coin_his WHERE member_idx = ?"
                                                  " ORDER BY reg_dt DESC, idx DESC"),
                                   {*memIdx});
    // Unlike the buy and equip pages, a store failure here carries RetCode "0", the same as a
    // missing login; only the message tells them apart.
    if (!studied || !rows)
        return ServiceReply::refusedRows(key, STORE_FAILED);
    // 12 studied days give "40.0", 7 give "23.3" and all 30 give "100.0".
    const double rate = studied->value(QStringLiteral("days")).toDouble() * 100.0 / ACHIEVE_DAYS;
    QJsonArray coinRows;
    for (const auto& row : *rows)
        coinRows.append(QJsonObject{{QStringLiteral("RegDt"), text(row, "reg_dt")},
                                    {QStringLiteral("CoinUseNm"), text(row, "use_nm")},
                                    {QStringLiteral("CoinHisNm"), text(row, "his_nm")}});
    const QJsonObject achieve{{QStringLiteral("AchievePer"), QString::number(rate, 'f', 1)}};
    return ServiceReply::rows(key, QJsonArray{QJsonObject{{QStringLiteral("Achieve"), QJsonArray{achieve}}},
                                              QJsonObject{{QStringLiteral("CoinList"), coinRows}}});
}

} // namespace

bool ShopPages::writeCoinHistory(Store& store, qint64 memIdx, const QString& stamp, qint64 amount, const QString& memo) {
    const QString coins = amount > 0 ? QStringLiteral("+%1").arg(amount) : QString::number(amount);
    return store.exec(QStringLiteral("INSERT INTO coin_his (member_idx, reg_dt, use_nm, his_nm, amount) VALUES (?, ?, ?, ?, ?)"),
                      {memIdx, stamp, coins, memo, amount});
}

void ShopPages::install(PageTable& table, PageContext& context) {
    // The two pages that only read pass RunAgain; the two that write keep the table's default.
    // Running buyItem again after a success would find the item owned or sold out and refuse it,
    // instead of repeating the "1".
    table.add(QStringLiteral("EmblemInfo.aspx"), context, emblemInfo, PageTable::Repeats::RunAgain);
    table.add(QStringLiteral("MemberEmblemInfoBuy.aspx"), context, buyItem);
    table.add(QStringLiteral("MemberEmblemEquip.aspx"), context, equipItem);
    table.add(QStringLiteral("MemberCoinHis.aspx"), context, coinHistory, PageTable::Repeats::RunAgain);
}

} // namespace standin
