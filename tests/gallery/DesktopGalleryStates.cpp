#include "gallery/DesktopGalleryStates.h"

#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/control/ScreenTable.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/PageNavigator.h"
#include "app/view/common/ScrollBar.h"
#include "app/view/shell/Base.h"
#include "app/view/user/UserMediator.h"
#include "gallery/GalleryApp.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "runtime/services/RecordingInstallerHandOver.h"
#include "runtime/services/StorageFolder.h"
#include "standin/UpdatePackagePage.h"
#include "support/PersonJourney.h"
#include "support/StandinTransport.h"
#include "update/AirUpdator.h"

#include <QDir>
#include <QFile>

namespace zeltest {

namespace {

using zel::AirUpdator;
using zel::AppForm;
constexpr AppForm DESKTOP = AppForm::desktop();

// The desktop shell after the intro with no screen on it, for pieces shown on their own.
bool desktopShell(GalleryApp& app) {
    zel::ScreenTable::replaceMediator(zel::ContentsType::USER, zel::UserMediator::NAME, {});
    return app.startPastIntro();
}

// Logged in as the demo learner: the main menu under the navigation bar.
bool mainMenu(GalleryApp& app) {
    return app.startSignedIn(QStringLiteral("demo"), QStringLiteral("demo1234")) &&
           app.ui().waitForTappable(QStringLiteral("gnbMenu.logoutBtn"), 5000);
}

// The library from the main menu: the left menu comes with its library button marked.
bool library(GalleryApp& app) {
    return mainMenu(app) && app.ui().tap(QStringLiteral("libraryBtn")) &&
           app.ui().waitUntil([&app] { return app.ui().isShown(QStringLiteral("leftMenu.libraryBtn")); }, 10000,
                              QStringLiteral("the left menu"));
}

// The pager of a list of 180 rows in tens, stepped by its next button to page 11: its third window.
bool pageNavigatorThirdWindow(GalleryApp& app) {
    if (!desktopShell(app)) return false;
    auto pager = std::make_shared<zel::PageNavigator>();
    pager->setName(QStringLiteral("pageNavigator"));
    pager->setTotal(10, 180);
    pager->setPosition((DESKTOP.stageWidth - pager->width()) / 2, 800);
    app.shell()->sectionPanel()->addChild(pager);
    for (int i = 0; i < 10; ++i)
        if (!app.ui().tap(QStringLiteral("pageNavigator.nextPageBtn"))) return false;
    return pager->getPage() == 11 || app.fail(QStringLiteral("the pager is on page %1, not 11").arg(pager->getPage()));
}

// A scroll bar in a host's accent look, its thumb held half way down its track.
bool scrollBarMidDrag(GalleryApp& app) {
    if (!desktopShell(app)) return false;
    auto bar = std::make_shared<zel::ScrollBar>(1200, 150, 500);
    bar->setName(QStringLiteral("scrollBar"));
    bar->setBarType(2);
    app.shell()->sectionPanel()->addChild(bar);
    if (!app.ui().press(QStringLiteral("scrollBar.bar"))) return false;
    app.ui().moveBy(0, 240);
    return bar->isDragging() || app.fail(QStringLiteral("the thumb is not being dragged"));
}

// What spoils one try of the update road.
enum class UpdateFault { None, SlowSite, DigestLost, PackageLost, PackageSpoilt, PlaceTaken, HandOverRefused };

const QString PACKAGE_PATH = QStringLiteral("/User/FileDn_Ok.aspx");

// The stand-in's download page with a fault of the package itself.
void spoilPackage(GalleryApp& app, UpdateFault fault) {
    StandinAppFixture& standin = app.standin();
    standin.transport().transport()->route(PACKAGE_PATH, [&standin, fault](const rt::HttpRequest& request) {
        const standin::ServiceReply reply = standin.service().handle(StandinTransport::toServiceRequest(request, {}));
        if (request.url.endsWith(standin::UpdatePackagePage::DIGEST_SUFFIX)) return rt::HttpResponse::reply(reply.status, reply.body);
        if (fault == UpdateFault::PackageLost) return rt::HttpResponse::reply(503, {});
        return rt::HttpResponse::reply(reply.status, QByteArray("tampered"));
    });
}

// Start-up against a stand-in that announces a newer desktop version, the version check's question
// confirmed: the wait popup, then the updater's question or, with a fault, its failure popup.
bool updateRoad(GalleryApp& app, UpdateFault fault, const QString& shownPart) {
    qputenv(standin::UpdatePackagePage::DESKTOP_VERSION_SETTING, "2.1.0.4");
    // The setting is read by the version page at start-up; the next state starts without it.
    struct Unset {
        ~Unset() { qunsetenv(standin::UpdatePackagePage::DESKTOP_VERSION_SETTING); }
    } unset;
    auto* transport = app.standin().transport().transport().get();
    switch (fault) {
    case UpdateFault::SlowSite: transport->delayNext(600000, 1, PACKAGE_PATH); break;
    case UpdateFault::DigestLost: transport->failNext(1, PACKAGE_PATH); break;
    case UpdateFault::PackageLost:
    case UpdateFault::PackageSpoilt: spoilPackage(app, fault); break;
    case UpdateFault::PlaceTaken: {
        // A folder where the checked package should go.
        const QString place = rt::StorageFolder::resolve(AirUpdator::FOLDER + QLatin1Char('/') + AirUpdator::FILE_NAME);
        if (!QDir().mkpath(place + QStringLiteral("/occupied"))) return app.fail(QStringLiteral("cannot take the package's place"));
        break;
    }
    case UpdateFault::HandOverRefused: app.standin().run().installer().setRefuses(true); break;
    case UpdateFault::None: break;
    }
    app.start();
    UiDriver& ui = app.ui();
    if (!ui.waitForTappable(QStringLiteral("CommonPopup.okBtn"), 60000) || !ui.tap(QStringLiteral("CommonPopup.okBtn"))) return false;
    if (fault == UpdateFault::HandOverRefused &&
        (!ui.waitForTappable(QStringLiteral("airUpdator.updateQuestion.okBtn"), 30000) ||
         !ui.tap(QStringLiteral("airUpdator.updateQuestion.okBtn"))))
        return false;
    if (fault == UpdateFault::SlowSite) {
        ui.frames(5);
        return ui.isShown(QStringLiteral("CommonPopup.okBtn"));
    }
    return ui.waitForTappable(shownPart, 30000);
}

GalleryState updateState(const QString& name, UpdateFault fault) {
    const QString shown = fault == UpdateFault::None ? QStringLiteral("airUpdator.updateQuestion.okBtn")
                                                     : QStringLiteral("airUpdator.updateFailure.okBtn");
    return {name, [fault, shown](GalleryApp& app) { return updateRoad(app, fault, shown); }, DESKTOP};
}

} // namespace

QList<GalleryState> desktopGalleryStates() {
    return {
        // The navigation bar over the main menu, whose phone form stands in below it.
        {QStringLiteral("desktop-main-menu-navigation-bar"), mainMenu, DESKTOP},
        {QStringLiteral("desktop-library-left-menu"), library, DESKTOP},
        {QStringLiteral("desktop-left-menu-over"),
         [](GalleryApp& app) { return library(app) && app.ui().hover(QStringLiteral("leftMenu.communityBtn")); }, DESKTOP},
        // A popup drawn for the phone, standing in over the whole desktop stage.
        {QStringLiteral("desktop-phone-popup-standing-in"),
         [](GalleryApp& app) {
             if (!desktopShell(app)) return false;
             zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
             ctrl.levelStoneCnt = 3;
             ctrl.levelNo = 13;
             ctrl.levelStoneStep = 3;
             app.send(zel::BaseView::MAKE_LEVEL_UP);
             return app.ui().waitForTappable(QStringLiteral("PopupLevelUp.btnOk"), 1000);
         },
         DESKTOP},
        // A screen without its desktop form: its phone form stands beside the left menu, below the bar.
        {QStringLiteral("desktop-phone-screen-standing-in"),
         [](GalleryApp& app) {
             zel::ScreenTable::rowForTests(zel::ContentsType::STUDYINFO)->view.desktop = nullptr;
             if (!library(app) || !app.ui().tap(QStringLiteral("leftMenu.infoBtn"))) return false;
             app.ui().advance(3000);
             return app.ui().isShown(QStringLiteral("leftMenu.infoBtn"));
         },
         DESKTOP},
        {QStringLiteral("desktop-page-navigator-third-window"), pageNavigatorThirdWindow, DESKTOP},
        {QStringLiteral("desktop-scroll-bar-mid-drag"), scrollBarMidDrag, DESKTOP},
        updateState(QStringLiteral("desktop-update-question"), UpdateFault::None),
        updateState(QStringLiteral("desktop-update-wait"), UpdateFault::SlowSite),
        updateState(QStringLiteral("desktop-update-failure-no-digest"), UpdateFault::DigestLost),
        updateState(QStringLiteral("desktop-update-failure-download"), UpdateFault::PackageLost),
        updateState(QStringLiteral("desktop-update-failure-mismatch"), UpdateFault::PackageSpoilt),
        updateState(QStringLiteral("desktop-update-failure-write"), UpdateFault::PlaceTaken),
        updateState(QStringLiteral("desktop-update-failure-hand-over"), UpdateFault::HandOverRefused),
    };
}

} // namespace zeltest
