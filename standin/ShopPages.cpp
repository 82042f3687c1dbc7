#include "ShopPages.h"

#include "PageCommon.h"
#include "PageContext.h"
#include "PageTable.h"

#include <QJsonArray>

namespace standin {

namespace {

using namespace page;

// {"Emblem": [{"EmblemCate": [..]}, {"EmblemInfo": [..]}]}; every value a text.
ServiceReply emblemInfo(PageContext& context, const ServiceRequest&) {
    Store& store = context.store();
    const auto cates = store.select(QStringLiteral("SELECT idx, name, ord FROM emblem_cates ORDER BY ord, idx"));
    const auto items = store.select(QStringLiteral("SELECT * FROM emblem_items ORDER BY ord, idx"));
    if (!cates || !items)
        return ServiceReply::json({{QStringLiteral("Emblem"), QJsonArray{}}, {QStringLiteral("RetCode"), QStringLiteral("9")}});
    QJsonArray cateRows;
    for (const auto& row : *cates)
        cateRows.append(QJsonObject{{QStringLiteral("EmblemCateIdx"), text(row, "idx")},
                                    {QStringLiteral("EmblemCateNm"), text(row, "name")},
                                    {QStringLiteral("Ord"), text(row, "ord")}});
    QJsonArray itemRows;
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
    return ServiceReply::json({{QStringLiteral("Emblem"), QJsonArray{QJsonObject{{QStringLiteral("EmblemCate"), cateRows}},
                                                                    QJsonObject{{QStringLiteral("EmblemInfo"), itemRows}}}}});
}

} // namespace

void ShopPages::install(PageTable& table, PageContext& context) {
    table.add(QStringLiteral("EmblemInfo.aspx"), context, emblemInfo, PageTable::Repeats::RunAgain);
}

} // namespace standin
