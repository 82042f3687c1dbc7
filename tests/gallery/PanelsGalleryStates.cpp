#include "gallery/PanelsGalleryStates.h"

#include "app/view/common/SettingPanel.h"
#include "app/view/study/BugReport.h"
#include "gallery/GalleryApp.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/Stage.h"
#include "runtime/services/InProcessHttpTransport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zeltest {

namespace {

// Start-up, the login typed and tapped, and the notes box the menu opens for the member's new notes.
bool notesBox(GalleryApp& app, const QString& id, const QString& password) {
    app.start();
    UiDriver& ui = app.ui();
    if (!ui.waitForTappable(QStringLiteral("loginBtn"), 60000)) return false;
    ui.advance(100); // the page's fields come a moment after it
    return ui.type(QStringLiteral("idPanel"), id) && ui.type(QStringLiteral("pwPanel"), password) &&
           ui.tap(QStringLiteral("loginBtn")) && ui.waitForTappable(QStringLiteral("MessageBox.closeBtn"), 30000);
}

bool demoBox(GalleryApp& app) { return notesBox(app, QStringLiteral("demo"), QStringLiteral("demo1234")); }
bool learnerBox(GalleryApp& app) { return notesBox(app, QStringLiteral("learner"), QStringLiteral("learner1234")); }

// The menu reached past the notes box and the guide, then the settings panel from its button.
bool settingPanel(GalleryApp& app, bool learner = false) {
    if (!(learner ? learnerBox(app) : demoBox(app))) return false;
    UiDriver& ui = app.ui();
    return ui.tap(QStringLiteral("MessageBox.closeBtn")) && ui.waitForTappable(QStringLiteral("Guide.btnClose"), 5000) &&
           ui.tap(QStringLiteral("Guide.btnClose")) && ui.waitForTappable(QStringLiteral("FrontMenu.settingBtn"), 5000) &&
           ui.tap(QStringLiteral("FrontMenu.settingBtn")) && ui.waitForTappable(QStringLiteral("SettingPanel.closeBtn"), 2000);
}

// The member's earlier reports as the board lists them.
void serveReports(GalleryApp& app) {
    const auto row = [](const QString& content, const QString& answer, const QString& date) {
        return QJsonObject{{QStringLiteral("Content"), content}, {QStringLiteral("Title"), answer}, {QStringLiteral("RegDt"), date}};
    };
    const QJsonArray reports{
        row(QStringLiteral("512|뜻이 '행복한'이 아니라 '행복'이에요"), QStringLiteral("알려 주셔서 고맙습니다. 뜻을 고쳤습니다."), QStringLiteral("2026-01-04 10:00:00")),
        row(QStringLiteral("513|예문에 오타가 있어요: recieve"), QString(), QStringLiteral("2026-01-03 09:30:00")),
        row(QStringLiteral("0|소리가 나오지 않아요"), QStringLiteral("소리 파일을 다시 올렸습니다."), QStringLiteral("2026-01-02 08:00:00")),
    };
    app.standin().transport().transport()->route(QStringLiteral("/Api/BoardCommList.aspx"), [reports](const rt::HttpRequest&) {
        const QJsonObject page{{QStringLiteral("TotalCnt"), QString::number(reports.size())}, {QStringLiteral("List"), reports}};
        return rt::HttpResponse::reply(200, QJsonDocument(QJsonObject{{QStringLiteral("BoardCommList"), QJsonArray{page}}}).toJson());
    });
}

// The report page slid in from the panel, its list loaded.
bool reportPage(GalleryApp& app) {
    serveReports(app);
    if (!settingPanel(app)) return false;
    UiDriver& ui = app.ui();
    app.host().stage().setMouseIsTouch(true); // the phone form: a drag moves the list
    for (int i = 0; i < 6 && !ui.canTap(QStringLiteral("SettingPanel.settingList.bugReportMc")); ++i) {
        if (!ui.drag(QStringLiteral("SettingPanel.scroller"), 0, -300)) return false;
        ui.advance(1000);
    }
    if (!ui.tap(QStringLiteral("SettingPanel.settingList.bugReportMc"))) return false;
    return ui.waitUntil(
        [&ui] {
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
             if (!demoBox(app) || !app.ui().tap(QStringLiteral("MessageBox.replyBtn"))) return false;
             app.host().typeText(QStringLiteral("고맙습니다! 매일 해 볼게요."));
             return true;
         }},
        {QStringLiteral("settings-panel"), [](GalleryApp& app) { return settingPanel(app); }},
        {QStringLiteral("settings-panel-long-study"), [](GalleryApp& app) { return settingPanel(app, true); }},
        {QStringLiteral("report-page-rows"), reportPage},
        {QStringLiteral("report-page-row-open"),
         [](GalleryApp& app) { return reportPage(app) && app.ui().tap(QStringLiteral("BugReport.report0.clickBtn")); }},
        {QStringLiteral("report-page-new-report"),
         [](GalleryApp& app) {
             if (!reportPage(app) || !app.ui().tap(QStringLiteral("BugReport.reportTf"))) return false;
             app.host().typeText(QStringLiteral("예문의 해석이 조금 달라요."));
             return true;
         }},
    };
}

} // namespace zeltest
