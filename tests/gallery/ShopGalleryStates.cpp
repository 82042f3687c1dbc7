#include "gallery/ShopGalleryStates.h"

#include "support/PersonJourney.h"
#include "gallery/GalleryApp.h"
#include "runtime/core/Clock.h"

namespace zeltest {

namespace {

// The demo member signed in, the guide closed, the shop opened from the main menu's shop button and
// its grid filled with thumbnails.
bool openShop(GalleryApp& app) {
    // On a weekday the shop opens once the day's 30 cards are studied.
    if (!app.standin().service().store().exec(QStringLiteral("INSERT INTO member_days (member_idx, day, study_amt) VALUES (1001, ?, 30)"),
                                              {rt::Clock::instance().currentDateTime().date().toString(Qt::ISODate)}))
        return app.fail(QStringLiteral("the study day could not be stored"));
    UiDriver& ui = app.ui();
    if (!app.startSignedIn(QStringLiteral("demo"), QStringLiteral("demo1234")) ||
        !ui.waitForTappable(QStringLiteral("shopBtn"), 5000) || !ui.tap(QStringLiteral("shopBtn")))
        return false;
    return ui.waitUntil([&ui] { return ui.find(QStringLiteral("ItemShop.item28.thumb")) != nullptr; }, 30000,
                        QStringLiteral("the grid's thumbnails"));
}

bool onTab(GalleryApp& app, const QString& tab, const QString& firstItem) {
    if (!openShop(app)) return false;
    UiDriver& ui = app.ui();
    return ui.tap(QStringLiteral("ItemShop.") + tab) &&
           ui.waitUntil([&ui, firstItem] { return ui.find(QStringLiteral("ItemShop.") + firstItem + QStringLiteral(".thumb")) != nullptr; },
                        10000, QStringLiteral("the tab's thumbnails"));
}

bool detail(GalleryApp& app) {
    if (!onTab(app, QStringLiteral("tabCenter"), QStringLiteral("item105"))) return false;
    UiDriver& ui = app.ui();
    return ui.tap(QStringLiteral("ItemShop.item105")) &&
           ui.waitUntil([&ui] { return ui.find(QStringLiteral("ItemView.thumb")) != nullptr; }, 10000, QStringLiteral("the detail's thumbnail"));
}

// The shop opened, then my room by the bar's button: the avatar with what the member wears and
// the owned cells of `tab` (none: the first category, no tab open) with their thumbnails.
bool myRoom(GalleryApp& app, const QString& tab, const QString& firstItem) {
    if (!openShop(app)) return false;
    UiDriver& ui = app.ui();
    if (!ui.tap(QStringLiteral("ShopTop.myRoomBtnMc")) ||
        !ui.waitUntil([&ui] { return ui.isShown(QStringLiteral("MyRoom.preview")) && ui.find(QStringLiteral("MyRoom.item28.thumb")); },
                      10000, QStringLiteral("the room's avatar and cells")))
        return false;
    if (tab.isEmpty()) return true;
    return ui.tap(QStringLiteral("MyRoom.") + tab) &&
           ui.waitUntil([&ui, firstItem] { return ui.find(QStringLiteral("MyRoom.") + firstItem + QStringLiteral(".thumb")) != nullptr; },
                        10000, QStringLiteral("the tab's thumbnails"));
}

// The coin history over the grid, with the demo member's seeded history.
bool coinHistory(GalleryApp& app) {
    if (!openShop(app)) return false;
    UiDriver& ui = app.ui();
    return ui.tap(QStringLiteral("ShopTop.infoBtnMc")) &&
           ui.waitUntil([&ui] { return ui.find(QStringLiteral("CoinInfo.row0")) != nullptr; }, 10000, QStringLiteral("the history's rows"));
}

} // namespace

QList<GalleryState> shopGalleryStates() {
    return {
        {QStringLiteral("shop-grid-characters"), openShop},
        {QStringLiteral("shop-grid-clothes"), [](GalleryApp& app) { return onTab(app, QStringLiteral("tabCenter"), QStringLiteral("item105")); }},
        {QStringLiteral("shop-grid-backgrounds"), [](GalleryApp& app) { return onTab(app, QStringLiteral("tabRight"), QStringLiteral("item202")); }},
        {QStringLiteral("shop-item-detail"), detail},
        {QStringLiteral("shop-bought-popup"),
         [](GalleryApp& app) {
             if (!detail(app)) return false;
             UiDriver& ui = app.ui();
             return ui.tap(QStringLiteral("ItemView.buyBtn")) && ui.waitForTappable(QStringLiteral("ShopPopup.payOkBtn"), 10000);
         }},
        {QStringLiteral("shop-my-room"), [](GalleryApp& app) { return myRoom(app, {}, {}); }},
        {QStringLiteral("shop-my-room-clothes"), [](GalleryApp& app) { return myRoom(app, QStringLiteral("tab2"), QStringLiteral("item103")); }},
        {QStringLiteral("shop-coin-history"), coinHistory},
    };
}

} // namespace zeltest
