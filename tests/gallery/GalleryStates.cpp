#include "gallery/GalleryStates.h"

#include "app/ZelMobileMain.h"
#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/control/ScreenTable.h"
#include "app/view/user/UserMediator.h"
#include "app/consts/PopupData.h"
#include "app/view/common/ProgressBar.h"
#include "app/view/vComponent/Base.h"
#include "gallery/FrontGalleryStates.h"
#include "gallery/GalleryApp.h"
#include "runtime/display/TextField.h"

namespace zeltest {

namespace {

using zel::BaseView;
using zel::PopupData;

// The popup texts of the stand-in's code table are not needed: a popup shows what it is given.
const QString ONE_LINE = QStringLiteral("저장되었습니다.");
const QString TWO_LINES = QStringLiteral("학습을 그만두시겠습니까?^지금까지 한 학습은 저장됩니다.");

bool popupWith(GalleryApp& app, const PopupData& data) {
    if (!app.startPastIntro()) return false;
    app.send(BaseView::POPUP_OPEN, data);
    return app.ui().waitUntil([&app] { return app.shell()->popup() != nullptr; }, 1000, QStringLiteral("the popup"));
}

// The first start's item downloads, slowed down so that the bar can be caught half way.
bool progressMidDownload(GalleryApp& app) {
    app.standin().transport().transport()->setDelay(40);
    app.start();
    return app.ui().waitUntil(
        [&app] {
            const auto shell = app.shell();
            const auto bar = shell ? shell->progressBar() : nullptr;
            if (!bar || !bar->perTf()) return false;
            const int per = bar->perTf()->text().chopped(1).toInt();
            return per >= 40 && per <= 60;
        },
        120000, QStringLiteral("the download bar at half way"));
}

} // namespace

const QList<GalleryState>& galleryStates() {
    static const QList<GalleryState> states{
        // The intro as the app starts, before anything has answered.
        {QStringLiteral("intro"),
         [](GalleryApp& app) {
             app.start();
             return app.ui().isShown(QStringLiteral("logoMc"));
         }},
        // A first start while the item list syncs: the loading overlay over the intro.
        {QStringLiteral("intro-loading-overlay"),
         [](GalleryApp& app) {
             app.start();
             return app.ui().waitUntil([&app] { return app.shell() && app.shell()->loadingCnt() > 0 && app.ui().isShown("logoMc"); },
                                       60000, QStringLiteral("the loading overlay over the intro"));
         }},
        {QStringLiteral("progress-bar-mid-download"), progressMidDownload},
        // The shell after the intro with no screen on it (the login screen's mediator left out).
        {QStringLiteral("shell-background"),
         [](GalleryApp& app) {
             zel::ScreenTable::replaceMediator(zel::ContentsType::USER, zel::UserMediator::NAME, {});
             return app.startPastIntro();
         }},
        // The loading overlay over the shell, as a slow request shows it.
        {QStringLiteral("loading-overlay"),
         [](GalleryApp& app) {
             if (!app.startPastIntro()) return false;
             app.send(BaseView::MAKE_LOADING);
             app.ui().frames(10);
             return app.shell()->loadingCnt() == 1 || app.fail(QStringLiteral("no loading overlay"));
         }},
        {QStringLiteral("common-popup-one-button"),
         [](GalleryApp& app) { return popupWith(app, PopupData(PopupData::NONE, ONE_LINE)); }},
        {QStringLiteral("common-popup-two-buttons"),
         [](GalleryApp& app) { return popupWith(app, PopupData(PopupData::NONE, TWO_LINES, true)); }},
        {QStringLiteral("network-error-popup"),
         [](GalleryApp& app) {
             if (!app.startPastIntro()) return false;
             app.send(BaseView::IO_ERROR);
             app.ui().frames(1);
             return true;
         }},
    };
    static const QList<GalleryState> all = states + frontGalleryStates();
    return all;
}

} // namespace zeltest
