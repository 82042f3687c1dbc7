#include "gallery/InfoGalleryStates.h"

#include "gallery/FrontGalleryStates.h"
#include "gallery/GalleryApp.h"

namespace zeltest {

namespace {

// The busy member's today in the stand-in before the statistics are asked for.
bool studiedToday(GalleryApp& app, int amount, int points) {
    return app.standin().service().store().exec(
        QStringLiteral("INSERT OR REPLACE INTO member_days (member_idx, day, study_amt, point, short_cnt, long_cnt, master_cnt)"
                       " VALUES (1002, ?, ?, ?, 96, 38, 7)"),
        {app.standin().clock().currentDateTime().date().toString(Qt::ISODate), amount, points});
}

// The main menu, then the statistics button, until the graph is drawn and still.
bool statistics(GalleryApp& app, const QString& id, const QString& password) {
    if (!mainMenu(app, id, password)) return false;
    UiDriver& ui = app.ui();
    if (!ui.tap(QStringLiteral("studyInfoBtn")) || !ui.waitForTappable(QStringLiteral("StudyInfoPage.rankingBtn"), 10000))
        return false;
    ui.advance(500);
    return true;
}

bool busyStatistics(GalleryApp& app) {
    return studiedToday(app, 164, 520) && statistics(app, QStringLiteral("learner"), QStringLiteral("learner1234"));
}

bool daysView(GalleryApp& app) {
    if (!busyStatistics(app) || !app.ui().tap(QStringLiteral("weekBtn"))) return false;
    app.ui().advance(1000);
    return true;
}

// The ranking from the statistics page, then `taps` in order, each answered before the next.
bool ranking(GalleryApp& app, const QStringList& taps) {
    if (!busyStatistics(app)) return false;
    UiDriver& ui = app.ui();
    if (!ui.tap(QStringLiteral("StudyInfoPage.rankingBtn")) || !ui.waitForTappable(QStringLiteral("myRankBtn"), 10000))
        return false;
    for (const QString& path : taps) {
        if (!ui.tap(path)) return false;
        ui.advance(300);
    }
    // Every row's character drawn.
    return ui.waitUntil(
        [&ui] {
            const auto panel = ui.findAs<rt::DisplayObjectContainer>(QStringLiteral("rowPanel"));
            if (!panel || panel->numChildren() < 2) return false;
            for (int i = 0; i < panel->numChildren(); ++i) {
                const auto row = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(panel->getChildAt(i));
                const auto cha = row ? row->getChildByName(QStringLiteral("cha")) : nullptr;
                if (row && row->getChildByName(QStringLiteral("bg")) && !(cha && cha->visible())) return false;
            }
            return true;
        },
        30000, QStringLiteral("the ranking rows drawn"));
}

// Thursday of the seed's week: the seeded days move with it (two steps, so that no day meets another
// member's row of the same day), so the week's ranking holds four days and differs from today's.
bool onThursday(GalleryApp& app) {
    auto& store = app.standin().service().store();
    if (!store.exec(QStringLiteral("UPDATE member_days SET day = date(day, '+1000 days')")) ||
        !store.exec(QStringLiteral("UPDATE member_days SET day = date(day, '-997 days')")))
        return app.fail(QStringLiteral("the seeded days did not move"));
    app.standin().clock().setDateTime(app.standin().clock().currentDateTime().addDays(3));
    return true;
}

} // namespace

QList<GalleryState> infoGalleryStates() {
    return {
        {QStringLiteral("statistics-new-member"),
         [](GalleryApp& app) { return statistics(app, QStringLiteral("demo"), QStringLiteral("demo1234")); }},
        {QStringLiteral("statistics-busy-member"), busyStatistics},
        {QStringLiteral("statistics-days"), daysView},
        {QStringLiteral("ranking-today"), [](GalleryApp& app) { return ranking(app, {}); }},
        {QStringLiteral("ranking-today-around-me"), [](GalleryApp& app) { return ranking(app, {QStringLiteral("myRankBtn")}); }},
        {QStringLiteral("ranking-week-around-me"),
         [](GalleryApp& app) {
             return onThursday(app) && ranking(app, {QStringLiteral("tabWeakly"), QStringLiteral("myRankBtn")});
         }},
    };
}

} // namespace zeltest
