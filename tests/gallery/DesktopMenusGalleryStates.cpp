/*
 * Brings the desktop main menu, library, statistics and ranking to a given point by logging in and
 * tapping as a member would. The helpers build on one another: logIn starts the app and reaches
 * the menu, atCategories goes on from there, atBooks from that, and the lesson and reset states
 * from atBooks. A step that fails returns false and cuts the rest short. Changes to the service's
 * data have to come before logIn, since that call starts the app, so partnerOn and the extra
 * lessons are stored first. The returned list holds names and functions; no state runs while it is
 * built.
 */
#include "gallery/DesktopMenusGalleryStates.h"

#include "app/AppForm.h"
#include "app/view/rank/RankPageDesktop.h"
#include "gallery/GalleryApp.h"
#include "standin/StandinService.h"

namespace zeltest {

namespace {

const QString MENU = QStringLiteral("FrontMenuDesktop.studyInfoBtn");

// The desktop login page typed into and sent; the notes box the member's unread notes open over the
// menu is left open when `keepNotes`, else closed.
bool logIn(GalleryApp& app, const QString& id, bool keepNotes = false) {
    app.start();
    UiDriver& ui = app.ui();
    if (!ui.waitForTappable(QStringLiteral("user.UserLogin.loginBtn"), 60000)) return false;
    ui.advance(100); // the page's fields come a moment after it
    // The password is the id plus a fixed suffix, so an account can be used here only if its
    // password follows that pattern.
    if (!ui.type(QStringLiteral("idPanel"), id) || !ui.type(QStringLiteral("pwPanel"), id + QStringLiteral("1234")) ||
        !ui.tap(QStringLiteral("user.UserLogin.loginBtn")))
        return false;
    // The notes box is required, not optional: an account with no box to open would time out here,
    // even when the caller wants only the menu behind it.
    if (!ui.waitForTappable(QStringLiteral("MessageBox.closeBtn"), 30000)) return false;
    if (keepNotes) return ui.waitForTappable(QStringLiteral("MessageBox.okBtn"), 5000) || true;
    return ui.tap(QStringLiteral("MessageBox.closeBtn")) && ui.waitForTappable(MENU, 10000) &&
           ui.waitUntil(
               [&ui] {
                   // Being found is not enough: the avatar must also be visible, which a tappable
                   // menu button does not prove, hence this separate wait.
                   const auto cha = ui.find(QStringLiteral("FrontMenuDesktop.cha"));
                   return cha && cha->visible();
               },
               30000, QStringLiteral("the avatar"));
}

// The partner site switched on in the service's settings before the start.
bool partnerOn(GalleryApp& app) {
    return app.standin().service().store().exec(
               QStringLiteral("UPDATE code_rows SET code_val = '1', remark = 'https://kivo.example/' WHERE code_nm = 'KIVO_ICON'"),
               {}) ||
           app.fail(QStringLiteral("the partner setting could not be stored"));
}

bool atCategories(GalleryApp& app) {
    UiDriver& ui = app.ui();
    return logIn(app, QStringLiteral("learner")) && ui.tap(QStringLiteral("FrontMenuDesktop.libraryBtn")) &&
           ui.waitForTappable(QStringLiteral("library.row1Btn"), 10000);
}

bool atBooks(GalleryApp& app, const QString& category, const QString& firstBook) {
    UiDriver& ui = app.ui();
    // Both names are completed with the library prefix, so row1Btn means library.row1Btn. The
    // comma expression drops whatever advance returns and yields true, so the pause can stand
    // inside the && chain.
    return atCategories(app) && ui.tap(QStringLiteral("library.") + category) &&
           ui.waitForTappable(QStringLiteral("library.") + firstBook, 10000) && (ui.advance(500), true);
}

// Book 101 with four more lessons than the seed's three, so that its list scrolls; the second row
// picked, the list a step down.
bool atLessonsScrolled(GalleryApp& app) {
    // The rows go in before atBooks logs in, so they are there when the page asks for its lessons.
    // For n = 1 this stores idx 1091, Lesson 4, ord 4; for n = 4 idx 1094, Lesson 7, ord 7, which
    // continues the numbering of the seeded three.
    for (int n = 1; n <= 4; ++n)
        if (!app.standin().service().store().exec(
                QStringLiteral("INSERT INTO lessons (idx, book_idx, name, ord) VALUES (?, 101, ?, ?)"),
                {1090 + n, QStringLiteral("Lesson %1 · 더 많은 단어").arg(3 + n), 3 + n}))
            return app.fail(QStringLiteral("the extra lessons could not be stored"));
    UiDriver& ui = app.ui();
    if (!atBooks(app, QStringLiteral("row1Btn"), QStringLiteral("book101")) || !ui.tap(QStringLiteral("library.book101")) ||
        !ui.waitForTappable(QStringLiteral("library.lesson1002"), 10000) || !ui.tap(QStringLiteral("library.lesson1002")))
        return false;
    const auto pane = ui.find(QStringLiteral("library.lessonPanel"));
    if (!pane) return app.fail(QStringLiteral("no lesson list"));
    // The wheel needs a point, not a name, so it is aimed at the middle of the list pane.
    app.host().wheel(pane->getBounds(nullptr).center(), -1);
    ui.advance(1000);
    return true;
}

// The lesson is picked before the reset button is tapped, and the state stops with the popup open:
// its ok button is waited for but not tapped.
bool atResetConfirmation(GalleryApp& app) {
    UiDriver& ui = app.ui();
    return atBooks(app, QStringLiteral("row1Btn"), QStringLiteral("book101")) && ui.tap(QStringLiteral("library.book101")) &&
           ui.waitForTappable(QStringLiteral("library.lesson1001"), 10000) && ui.tap(QStringLiteral("library.lesson1001")) &&
           ui.tap(QStringLiteral("library.resetBtn")) && ui.waitForTappable(QStringLiteral("resetPopup.okBtn"), 2000);
}

bool atStatistics(GalleryApp& app) {
    UiDriver& ui = app.ui();
    return logIn(app, QStringLiteral("learner")) && ui.tap(MENU) &&
           ui.waitUntil([&ui] { return ui.isShown(QStringLiteral("StudyInfoPageDesktop.nickTf")); }, 10000,
                        QStringLiteral("the statistics page"));
}

// The ranking screen from the menu, then the taps given, each answered.
bool atRanking(GalleryApp& app, const QStringList& taps) {
    UiDriver& ui = app.ui();
    if (!logIn(app, QStringLiteral("demo")) || !ui.tap(QStringLiteral("FrontMenuDesktop.rankBtn")) ||
        !ui.waitForTappable(QStringLiteral("RankPageDesktop.myRankBtn"), 10000))
        return false;
    for (const QString& tap : taps)
        if (!ui.tap(QStringLiteral("RankPageDesktop.") + tap)) return false;
    ui.advance(1000);
    // This wait asks for some rows, not for the rows of a certain tab, so rows left from before
    // could satisfy it at once. The fixed pause above is what gives the last tap time to take
    // effect.
    return ui.waitUntil(
        [&ui] {
            const auto page = ui.findAs<zel::RankPageDesktop>(QStringLiteral("RankPageDesktop"));
            return page && !page->rows().isEmpty();
        },
        10000, QStringLiteral("the ranking rows"));
}

} // namespace

QList<GalleryState> desktopMenusGalleryStates() {
    const zel::AppForm desktop = zel::AppForm::desktop();
    return {
        {QStringLiteral("desktop-main-menu-demo"), [](GalleryApp& app) { return logIn(app, QStringLiteral("demo")); }, desktop},
        {QStringLiteral("desktop-main-menu-learner"), [](GalleryApp& app) { return logIn(app, QStringLiteral("learner")); },
         desktop},
        {QStringLiteral("desktop-main-menu-partner-icon"),
         [](GalleryApp& app) { return partnerOn(app) && logIn(app, QStringLiteral("learner")); }, desktop},
        // The unread notes open the notes box over the menu by themselves.
        {QStringLiteral("desktop-main-menu-unread-notes"), [](GalleryApp& app) { return logIn(app, QStringLiteral("demo"), true); },
         desktop},
        // The note read and confirmed: the list of the box, inside the box.
        {QStringLiteral("desktop-notes-box-list"),
         [](GalleryApp& app) {
             // Passing true leaves the notes box open, without which its ok button could not be
             // tapped.
             return logIn(app, QStringLiteral("demo"), true) && app.ui().tap(QStringLiteral("MessageBox.okBtn")) &&
                    app.ui().waitForTappable(QStringLiteral("MessageBox.row1"), 3000);
         },
         desktop},
        {QStringLiteral("desktop-library-categories"), atCategories, desktop},
        {QStringLiteral("desktop-library-books-fillers"),
         [](GalleryApp& app) { return atBooks(app, QStringLiteral("row1Btn"), QStringLiteral("book101")); }, desktop},
        {QStringLiteral("desktop-library-books-middle-school"),
         [](GalleryApp& app) { return atBooks(app, QStringLiteral("row2Btn"), QStringLiteral("book401")); }, desktop},
        {QStringLiteral("desktop-library-lessons-scrolled-picked"), atLessonsScrolled, desktop},
        {QStringLiteral("desktop-library-reset-confirmation"), atResetConfirmation, desktop},
        {QStringLiteral("desktop-statistics"), atStatistics, desktop},
        {QStringLiteral("desktop-ranking-today"), [](GalleryApp& app) { return atRanking(app, {}); }, desktop},
        {QStringLiteral("desktop-ranking-total"), [](GalleryApp& app) { return atRanking(app, {QStringLiteral("tabTotal")}); },
         desktop},
        {QStringLiteral("desktop-ranking-weekly"), [](GalleryApp& app) { return atRanking(app, {QStringLiteral("tabWeekly")}); },
         desktop},
        {QStringLiteral("desktop-ranking-my-rank"),
         [](GalleryApp& app) { return atRanking(app, {QStringLiteral("tabTotal"), QStringLiteral("myRankBtn")}); }, desktop},
    };
}

} // namespace zeltest
