/*
 * Builds the named states of the notes box, the settings panel and the report page, each as a
 * callback that drives the app by taps until the wanted picture is up. The helpers stack: the
 * login ends at the notes box, the settings panel begins by closing that box, and the report page
 * begins from the settings panel. Each path starts the app itself, and a failed step ends it with
 * false, so no later tap runs on a screen that did not come up.
 */
#include "gallery/PanelsGalleryStates.h"

#include "app/view/common/SettingPanel.h"
#include "app/view/study/BugReport.h"
#include "gallery/GalleryApp.h"
#include "support/PersonJourney.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/Stage.h"

namespace zeltest {

namespace {

// Start-up, the login typed and tapped, and the notes box the menu opens for the member's new notes.
bool notesBox(GalleryApp& app, const QString& id, const QString& password) {
    app.start();
    return journey::typeLogIn(app.ui(), id, password) && app.ui().waitForTappable(QStringLiteral("MessageBox.closeBtn"), 30000);
}

bool demoBox(GalleryApp& app) { return notesBox(app, QStringLiteral("demo"), QStringLiteral("demo1234")); }
bool learnerBox(GalleryApp& app) { return notesBox(app, QStringLiteral("learner"), QStringLiteral("learner1234")); }

// The menu reached past the notes box and the guide, then the settings panel from its button.
bool settingPanel(GalleryApp& app, bool learner = false) {
    // Both logins end with the box's close button tappable, so the first tap below needs no wait
    // of its own.
    if (!(learner ? learnerBox(app) : demoBox(app))) return false;
    UiDriver& ui = app.ui();
    // The operands run left to right and stop at the first false: box closed, guide closed, menu
    // button, panel. Each wait makes sure the next target is reachable before it is tapped.
    return ui.tap(QStringLiteral("MessageBox.closeBtn")) && ui.waitForTappable(QStringLiteral("Guide.btnClose"), 5000) &&
           ui.tap(QStringLiteral("Guide.btnClose")) && ui.waitForTappable(QStringLiteral("FrontMenu.settingBtn"), 5000) &&
           ui.tap(QStringLiteral("FrontMenu.settingBtn")) && ui.waitForTappable(QStringLiteral("SettingPanel.closeBtn"), 2000);
}

// The report page slid in from the panel, its list loaded: the demo member's earlier reports as the
// stand-in keeps them.
bool reportPage(GalleryApp& app) {
    if (!settingPanel(app)) return false;
    UiDriver& ui = app.ui();
    app.host().stage().setMouseIsTouch(true); // the phone form: a drag moves the list
    // At most six drags of 300, 1800 in all, and none when the button is already reachable. If it
    // is still out of reach after the sixth, the loop just ends and the tap below decides the
    // result.
    for (int i = 0; i < 6 && !ui.canTap(QStringLiteral("SettingPanel.settingList.bugReportMc")); ++i) {
        if (!ui.drag(QStringLiteral("SettingPanel.scroller"), 0, -300)) return false;
        // Time passes here so that the list can settle before the button is tested again.
        ui.advance(1000);
    }
    if (!ui.tap(QStringLiteral("SettingPanel.settingList.bugReportMc"))) return false;
    return ui.waitUntil(
        [&ui] {
            // Looked up afresh at each poll, with the null tests first, so a report not yet made
            // counts as "not yet". The exact -750.0 holds only at the end of the slide, not on the
            // way.
            const auto panel = ui.findAs<zel::SettingPanel>(QStringLiteral("SettingPanel"));
            return panel && panel->bugReport() && panel->bugReport()->isArmed() && panel->x() == -750.0;
        },
        3000, QStringLiteral("the report page with its list"));
}

} // namespace

QList<GalleryState> panelsGalleryStates() {
    return {
        {QStringLiteral("notes-box-note-open"), demoBox},
        {QStringLiteral("notes-box-received"),
         [](GalleryApp& app) { return demoBox(app) && app.ui().tap(QStringLiteral("MessageBox.okBtn")); }},
        {QStringLiteral("notes-box-sent"),
         [](GalleryApp& app) {
             return learnerBox(app) && app.ui().tap(QStringLiteral("MessageBox.okBtn")) &&
                    app.ui().tap(QStringLiteral("MessageBox.tabSend"));
         }},
        {QStringLiteral("notes-box-reply"),
         [](GalleryApp& app) {
             // The reply button comes first because the typed text names no field of its own.
             if (!demoBox(app) || !app.ui().tap(QStringLiteral("MessageBox.replyBtn"))) return false;
             app.host().typeText(QStringLiteral("고맙습니다! 매일 해 볼게요."));
             return true;
         }},
        {QStringLiteral("settings-panel"), [](GalleryApp& app) { return settingPanel(app); }},
        {QStringLiteral("settings-panel-long-study"), [](GalleryApp& app) { return settingPanel(app, true); }},
        {QStringLiteral("report-page-rows"), reportPage},
        {QStringLiteral("report-page-row-open"),
         [](GalleryApp& app) { return reportPage(app) && app.ui().tap(QStringLiteral("BugReport.report1.clickBtn")); }},
        {QStringLiteral("report-page-new-report"),
         [](GalleryApp& app) {
             if (!reportPage(app) || !app.ui().tap(QStringLiteral("BugReport.reportTf"))) return false;
             app.host().typeText(QStringLiteral("예문의 해석이 조금 달라요."));
             return true;
         }},
    };
}

} // namespace zeltest
