#pragma once

#include "app/consts/BaseView.h"
#include "app/consts/ShopCMD.h"
#include "app/consts/ZelCMD.h"
#include "app/control/ShopGetItemCommand.h"
#include "app/model/DBProxy.h"
#include "app/model/ShopProxy.h"
#include "app/model/ZelCtrl.h"
#include "korvane7/system/Random.h"
#include "mvc/Facade.h"
#include "mvc/Mediator.h"
#include "runtime/services/HttpClientFileDownloader.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "runtime/services/QtSqlDatabase.h"
#include "runtime/services/ScriptedSqlDatabase.h"
#include "runtime/services/StorageFolder.h"
#include "support/RunScope.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <functional>
#include <vector>

namespace zeltest {

using namespace zel;

// Records the notifications of the item sync, in the order the mediators hear them.
class SyncNotes : public mvc::Mediator {
public:
    SyncNotes() : Mediator(QStringLiteral("SyncNotes")) {}
    QStringList listNotificationInterests() const override {
        return {BaseView::MAKE_LOADING,   BaseView::REMOVE_LOADING, BaseView::MAKE_FILE_LOAD,
                BaseView::SET_CURRENT_PROGRESS, BaseView::REMOVE_FILE_LOAD, ShopCMD::FIN_SYNC_ITEM,
                ShopCMD::SHOW_ITEM_LIST, ZelCMD::INTRO_OK};
    }
    void handleNotification(const mvc::Notification& n) override {
        names.append(n.getName());
        if (const double* per = n.bodyAs<double>()) progress.append(*per);
        if (const auto* list = n.bodyAs<QList<ShopItemPtr>>()) lastList = *list;
        if (onNote) onNote(n);
    }
    int count(const QString& name) const { return static_cast<int>(names.count(name)); }
    // "idx" of each item of the last list the shop was given.
    QString listed() const {
        QStringList out;
        for (const ShopItemPtr& item : lastList) out.append(item->idx);
        return out.join(QLatin1Char(','));
    }

    QStringList names;
    QList<double> progress;
    QList<ShopItemPtr> lastList;
    std::function<void(const mvc::Notification&)> onNote;
};

// Image paths of the test catalogue: "/Upload/Emblem/<idx>_<A thumb|B equip|C back>.png".
inline QString imagePath(const QString& idx, char kind) {
    return QStringLiteral("/Upload/Emblem/%1_%2.png").arg(idx, QChar::fromLatin1(kind));
}

// A service row of "EmblemInfo" with all three images; `extra` overrides members.
inline QJsonObject itemRow(const QString& cate, const QString& idx, const QString& ver, const QJsonObject& extra = {}) {
    QJsonObject row{{"EmblemInfoIdx", idx},       {"EmblemCateIdx", cate}, {"EmblemInfoNm", QStringLiteral("item ") + idx},
                    {"Ver", ver},                 {"Sex", "0"},            {"Coin", "10"},
                    {"EmblemJoinIdx", "7"},       {"Depth", "1"},          {"HaveDay", "30"},
                    {"SupplyAmt", "5"},           {"Img", imagePath(idx, 'A')}, {"Img2", imagePath(idx, 'B')},
                    {"Img3", imagePath(idx, 'C')}, {"IsAdmin", ""},        {"IsUnsold", "N"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) row.insert(it.key(), it.value());
    return row;
}

inline QByteArray catalogueReply(const QJsonArray& rows) {
    const QJsonArray cates{QJsonObject{{"EmblemCateIdx", "1"}, {"EmblemCateNm", "캐릭터"}},
                           QJsonObject{{"EmblemCateIdx", "2"}, {"EmblemCateNm", "의상"}}};
    return QJsonDocument(QJsonObject{{"Emblem", QJsonArray{QJsonObject{{"EmblemCate", cates}},
                                                           QJsonObject{{"EmblemInfo", rows}}}}})
        .toJson(QJsonDocument::Compact);
}

inline QByteArray pngBytes() {
    QImage image(6, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One app run of the item sync on a fresh run (RunScope: manual clock, temporary storage folder,
// global state): the real local database in the storage folder, an in-process service answering the catalogue page and the item images, downloads through
// it, and the random boost of the progress bar off. restart() is the next start on the same device.
class ShopSyncRun {
public:
    ShopSyncRun() : transport(std::make_shared<rt::InProcessHttpTransport>()) {
        korvane7::Random::setSource([] { return 0.5; });
        transport->route(QStringLiteral("/Api/EmblemInfo.aspx"), [this](const rt::HttpRequest&) {
            ++catalogueAsked;
            return rt::HttpResponse::reply(200, catalogue);
        });
        transport->setFallback([this](const rt::HttpRequest& request) {
            const QString path = QUrl(request.url).path();
            if (!path.startsWith(QLatin1String("//Upload/Emblem/"))) return rt::HttpResponse::reply(404, {});
            const QString name = path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
            fetched.append(name);
            const auto special = imagePages.constFind(name);
            return special != imagePages.constEnd() ? *special : rt::HttpResponse::reply(200, pngBytes());
        });
        rt::HttpClient::setInstance(transport);
        rt::FileDownloader::setInstance(std::make_shared<rt::HttpClientFileDownloader>());
        start();
    }
    ~ShopSyncRun() { RunScope::resetGlobals(); }
    ShopSyncRun(const ShopSyncRun&) = delete;
    ShopSyncRun& operator=(const ShopSyncRun&) = delete;

    // A fresh facade with the sync's command and proxies, the database opened.
    void start() {
        mvc::Facade::reset();
        mvc::Facade& facade = mvc::Facade::instance();
        for (const QString& name : {ShopCMD::INIT_ITEM, ShopCMD::GET_ITEM, ShopCMD::FIN_CHECK_TABLE, ShopCMD::FIN_SELECT_ITEM,
                                    ShopCMD::BIN_SELECT_ITEM, ShopCMD::FIN_SERVER_ITEM, ShopCMD::FIN_SYNC_ITEM})
            facade.registerCommand<ShopGetItemCommand>(name);
        db = std::make_shared<DBProxy>();
        shop = std::make_shared<ShopProxy>();
        facade.registerProxy(db);
        facade.registerProxy(shop);
        notes = std::make_shared<SyncNotes>();
        facade.registerMediator(notes);
        sql = std::make_shared<rt::ScriptedSqlDatabase>(std::make_shared<rt::QtSqlDatabase>());
        sql->failOpen(isDatabaseBroken);
        auto database = sql;
        DBProxy::setDatabaseFactory([database] { return database; });
        db->initDB();
    }
    void restart() {
        fetched.clear();
        start();
    }

    void serve(const QJsonArray& rows) { catalogue = catalogueReply(rows); }
    // Rows of the local item table, as a sync of an earlier start would have left them.
    void fillTable(const QJsonArray& rows) {
        QList<ShopItemPtr> items;
        for (const QJsonValue& row : rows) {
            auto item = ShopItemData::create();
            item->setData(korvane7::JsonReader(row));
            items.append(item);
        }
        db->checkZelShopTable();
        db->insertItemTableList(items);
    }
    // "idx:ver:coin" of every table row, in table order.
    QString tableRows() {
        const rt::SqlResult result = sql->exec(QStringLiteral("SELECT item, ver, coin FROM ZelShopItemV815 ORDER BY idx"));
        QStringList out;
        for (const QVariantMap& row : result.rows)
            out.append(QStringLiteral("%1:%2:%3").arg(row[QStringLiteral("item")].toString(), row[QStringLiteral("ver")].toString(),
                                                       row[QStringLiteral("coin")].toString()));
        return out.join(QLatin1Char(','));
    }
    void send(const QString& name) { mvc::Facade::instance().sendNotification(name); }
    void advance(qint64 ms) { clock->advance(ms); }
    // Runs the clock until the sync has ended (or `limitMs` have passed).
    void runSync(qint64 limitMs = 60000) {
        for (qint64 t = 0; t < limitMs && (shop->isSyncing() || transport->pendingCount() > 0); t += 10) advance(10);
    }

    RunScope scope;
    ManualClockScope& clock = scope.clockScope();
    const TempStorage& storage = scope.storage();
    std::shared_ptr<rt::InProcessHttpTransport> transport;
    QByteArray catalogue = catalogueReply({});
    int catalogueAsked = 0;
    bool isDatabaseBroken = false; // the next start cannot open its database
    QStringList fetched;                              // image names asked, in order ("12_C")
    QHash<QString, rt::HttpResponse> imagePages;      // replies other than a picture, by image name
    std::shared_ptr<rt::ScriptedSqlDatabase> sql;
    std::shared_ptr<DBProxy> db;
    std::shared_ptr<ShopProxy> shop;
    std::shared_ptr<SyncNotes> notes;
};

} // namespace zeltest
