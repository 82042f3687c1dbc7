#include "gallery/LibraryGalleryStates.h"

#include "gallery/GalleryApp.h"
#include "standin/StandinService.h"
#include "support/PersonJourney.h"

namespace zeltest {

namespace {

// Cards of the learner (member 1002) in the stand-in's store: words `from` to `to` of a lesson in `deck`.
bool giveCards(GalleryApp& app, int lesson, int from, int to, const char* deck) {
    // Both ends are included. A word's index is its lesson times 100 plus its number, so lesson
    // 1002 with words 7 to 10 gives 100207 to 100210.
    for (int n = from; n <= to; ++n)
        if (!app.standin().service().store().exec(
                QStringLiteral("INSERT OR REPLACE INTO member_cards (member_idx, word_idx, lesson_idx, deck, deck_pre, last_dt,"
                               " correct_amt, wrong_amt, combo_info, sub_info, log) VALUES (1002, ?, ?, ?, 'D8', '20260101090000',"
                               " 1, 0, '1i0i0', '100000', '')"),
                {lesson * 100 + n, lesson, QString::fromLatin1(deck)}))
            return app.fail(QStringLiteral("the learner's cards could not be stored"));
    return true;
}

// The learner at the library's categories, with lessons of every kind of progress in book 101:
// lesson 1001 as seeded (long- and short-term), 1002 under way in each deck kind, 1003 mastered.
bool atCategories(GalleryApp& app) {
    UiDriver& ui = app.ui();
    if (!app.startSignedIn(QStringLiteral("learner"), QStringLiteral("learner1234"))) return false;
    // The ranges of lesson 1002 do not overlap, so its twelve words split 6, 4 and 2 over the
    // three decks.
    if (!giveCards(app, 1002, 1, 6, "D3") || !giveCards(app, 1002, 7, 10, "L1") || !giveCards(app, 1002, 11, 12, "M") ||
        !giveCards(app, 1003, 1, 20, "M"))
        return false;
    return journey::openLibrary(ui);
}

bool atBooks(GalleryApp& app) {
    UiDriver& ui = app.ui();
    return atCategories(app) && ui.tap(QStringLiteral("library.row1Btn")) &&
           ui.waitForTappable(QStringLiteral("library.book101"), 10000);
}

bool atLessons(GalleryApp& app) {
    UiDriver& ui = app.ui();
    return atBooks(app) && ui.tap(QStringLiteral("library.book101")) &&
           ui.waitForTappable(QStringLiteral("library.lesson1002"), 10000);
}

bool atLessonMenu(GalleryApp& app) {
    UiDriver& ui = app.ui();
    if (!atLessons(app) || !ui.tap(QStringLiteral("library.lesson1002"))) return false;
    // Lets the tapped lesson's menu come up before its button is looked for with the shorter wait.
    ui.advance(300);
    return ui.waitForTappable(QStringLiteral("library.resetBtn"), 1000);
}

} // namespace

QList<GalleryState> libraryGalleryStates() {
    return {
        {QStringLiteral("library-categories"), atCategories},
        {QStringLiteral("library-category-row2-open"),
         [](GalleryApp& app) {
             UiDriver& ui = app.ui();
             return atCategories(app) && ui.tap(QStringLiteral("library.row2Btn")) &&
                    ui.waitForTappable(QStringLiteral("library.row2.btn2"), 1000);
         }},
        {QStringLiteral("library-books"), atBooks},
        {QStringLiteral("library-lessons-mixed-progress"), atLessons},
        {QStringLiteral("library-lesson-menu"), atLessonMenu},
        {QStringLiteral("library-new-word-chooser"),
         [](GalleryApp& app) {
             UiDriver& ui = app.ui();
             return atLessonMenu(app) && ui.tap(QStringLiteral("library.dStudyBtn")) &&
                    ui.waitForTappable(QStringLiteral("library.SelectNewType.aBtn"), 1000);
         }},
        {QStringLiteral("library-reset-confirmation"),
         [](GalleryApp& app) {
             // Ends with the question still open: okBtn is waited for but not tapped, so the reset
             // is not confirmed.
             UiDriver& ui = app.ui();
             return atLessonMenu(app) && ui.tap(QStringLiteral("library.resetBtn")) &&
                    ui.waitForTappable(QStringLiteral("library.resetPopup.okBtn"), 1000);
         }},
    };
}

} // namespace zeltest
