#pragma once

#include <QString>
#include <QtGlobal>

namespace standin {

class PageContext;
class PageTable;
class Store;

// The item catalogue with its categories; buying and wearing items; the coin history.
class ShopPages {
public:
    static void install(PageTable& table, PageContext& context);
    // One row of a member's coin history: `amount` coins earned (> 0) or spent (< 0) for `memo`.
    static bool writeCoinHistory(Store& store, qint64 memIdx, const QString& stamp, qint64 amount, const QString& memo);
};

} // namespace standin
