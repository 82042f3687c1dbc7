#pragma once

#include "app/model/ZelCtrl.h"
#include "support/UiDriver.h"

#include <QString>

// The roads a person takes through the phone app, by taps and typing only, for end-to-end tests and
// the gallery. Each step starts where the one before ends and returns false when a person could not
// go on (the driver's error() says why). Bounds are in app time on the manual clock.
namespace zeltest::journey {

// The login page typed into and its button tapped, once the page takes taps (the intro and the item
// sync before it are waited for).
[[nodiscard]] inline bool typeLogIn(UiDriver& ui, const QString& id, const QString& password) {
    if (!ui.waitForTappable(QStringLiteral("loginBtn"), 60000)) return false;
    ui.advance(100); // the page's fields come a moment after it
    return ui.type(QStringLiteral("idPanel"), id) && ui.type(QStringLiteral("pwPanel"), password) &&
           ui.tap(QStringLiteral("loginBtn"));
}

// From the app's start (the intro) through the login page to the main menu of either form, the notes
// box and the guide closed.
[[nodiscard]] inline bool logIn(UiDriver& ui, const QString& id, const QString& password) {
    if (!typeLogIn(ui, id, password)) return false;
    // A member's new notes open the notes box over the menu (and the phone's guide) first; it is closed.
    const QString notesClose = QStringLiteral("MessageBox.closeBtn");
    const QString guideClose = QStringLiteral("Guide.btnClose");
    const QString menu = QStringLiteral("libraryBtn");
    const bool phone = zel::ZelCtrl::gi().form().isMobile();
    // The phone's menu always brings its guide over it; the desktop's menu comes bare unless the
    // member has new notes, whose box comes a moment after the menu.
    const auto bareMenu = [&] { return !phone && !zel::ZelCtrl::gi().isNewMessage && ui.canTap(menu); };
    if (!ui.waitUntil([&] { return ui.canTap(notesClose) || ui.canTap(guideClose) || bareMenu(); }, 30000,
                      QStringLiteral("the notes box, the guide or the main menu")))
        return false;
    if (ui.canTap(notesClose) && !ui.tap(notesClose)) return false;
    // The phone's guide comes with the menu; the desktop's only while the member has not put it away.
    const bool guide = ui.waitForTappable(guideClose, phone ? 30000 : 0);
    if ((phone && !guide) || (guide && !ui.tap(guideClose))) return false;
    return ui.waitForTappable(menu, 10000);
}

// From the main menu to the library's categories.
[[nodiscard]] inline bool openLibrary(UiDriver& ui) {
    return ui.tap(QStringLiteral("libraryBtn")) && ui.waitForTappable(QStringLiteral("library.LibCategory.prevBtn"), 5000);
}

// From the categories to a lesson's open menu: a category row, a book, a lesson ("row1Btn",
// "book101", "lesson1001" are the first of each in the stand-in's seed).
[[nodiscard]] inline bool openLesson(UiDriver& ui, const QString& category = QStringLiteral("row1Btn"),
                                     const QString& book = QStringLiteral("book101"),
                                     const QString& lesson = QStringLiteral("lesson1001")) {
    const QString bookPath = QStringLiteral("library.") + book;
    const QString lessonPath = QStringLiteral("library.") + lesson;
    if (!ui.tap(QStringLiteral("library.") + category) || !ui.waitForTappable(bookPath, 10000)) return false;
    if (!ui.tap(bookPath) || !ui.waitForTappable(lessonPath, 10000)) return false;
    if (!ui.tap(lessonPath)) return false;
    return ui.waitForTappable(QStringLiteral("library.dStudyBtn"), 2000);
}

// The open lesson's short-term study: the study button, then (unless easy mode skips it) the new
// words in order or at random. Ends when the study screen is there.
[[nodiscard]] inline bool startShortTermStudy(UiDriver& ui, bool randomNewWords = false) {
    if (!ui.tap(QStringLiteral("library.dStudyBtn"))) return false;
    ui.advance(50);
    if (ui.isShown(QStringLiteral("library.SelectNewType")) &&
        !ui.tap(randomNewWords ? QStringLiteral("library.SelectNewType.aBtn") : QStringLiteral("library.SelectNewType.bBtn")))
        return false;
    return ui.waitUntil([&ui] { return ui.isShown(QStringLiteral("study.top")); }, 10000, QStringLiteral("the study screen"));
}

// Today's aim chosen on the aim screen: the row of `aim` (50, 80, 100, 200 or 300), then OK.
[[nodiscard]] inline bool setAim(UiDriver& ui, int aim = 50) {
    static const QList<int> values{50, 80, 100, 200, 300};
    const QString row = QStringLiteral("study.SetAim.word%1").arg(values.indexOf(aim));
    if (!ui.waitForTappable(row, 30000) || !ui.tap(row)) return false;
    return ui.tap(QStringLiteral("study.SetAim.okBtn"));
}

// The wave-ready screen's start button, once the wave is ready; ends when the wave's first card is
// on show.
[[nodiscard]] inline bool startWave(UiDriver& ui) {
    if (!ui.waitForTappable(QStringLiteral("study.WaveReady.startWaveBtn"), 30000) ||
        !ui.tap(QStringLiteral("study.WaveReady.startWaveBtn")))
        return false;
    return ui.waitUntil([&ui] { return ui.isShown(QStringLiteral("study.card")); }, 5000, QStringLiteral("the first card"));
}

// The whole road from the app's start to the first card of a lesson's first wave: log in, the
// library, the lesson, its short-term study, today's aim when asked for, the wave's start.
[[nodiscard]] inline bool reachFirstCard(UiDriver& ui, const QString& id = QStringLiteral("demo"),
                                         const QString& password = QStringLiteral("demo1234"),
                                         const QString& lesson = QStringLiteral("lesson1001")) {
    if (!logIn(ui, id, password) || !openLibrary(ui) || !openLesson(ui, QStringLiteral("row1Btn"), QStringLiteral("book101"), lesson) ||
        !startShortTermStudy(ui))
        return false;
    if (!ui.waitUntil([&ui] { return ui.isShown(QStringLiteral("study.SetAim")) || ui.isShown(QStringLiteral("study.WaveReady.startWaveBtn")); },
                      30000, QStringLiteral("the aim screen or the wave-ready screen")))
        return false;
    if (ui.isShown(QStringLiteral("study.SetAim")) && !setAim(ui)) return false;
    return startWave(ui);
}

} // namespace zeltest::journey
