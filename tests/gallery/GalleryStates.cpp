#include "gallery/GalleryStates.h"

#include "app/model/ZelCtrl.h"
#include "app/ZelMobileMain.h"
#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/control/ScreenTable.h"
#include "app/view/user/UserMediator.h"
#include "app/consts/PopupData.h"
#include "app/control/MenuControl.h"
#include "app/model/vo/UserLoginData.h"
#include "runtime/services/HeadlessNativeField.h"
#include "app/model/ZelCtrl.h"
#include "app/consts/CommunityView.h"
#include "app/view/common/CommonSubMenu.h"
#include "app/view/common/Guide.h"
#include "app/view/shell/ProgressBar.h"
#include "app/view/shell/Base.h"
#include "gallery/ChoiceGalleryStates.h"
#include "gallery/CommunityDesktopGalleryStates.h"
#include "gallery/CommunityGalleryStates.h"
#include "gallery/DesktopGalleryStates.h"
#include "gallery/FrontGalleryStates.h"
#include "gallery/LibraryGalleryStates.h"
#include "gallery/StudyGalleryStates.h"
#include "gallery/DesktopStudyGalleryStates.h"
#include "gallery/DesktopTemplateGalleryStates.h"
#include "gallery/ReviewGalleryStates.h"
#include "gallery/AccountGalleryStates.h"
#include "gallery/TemplateTypingGalleryStates.h"
#include "gallery/MyPageDesktopGalleryStates.h"
#include "gallery/MyPageGalleryStates.h"
#include "gallery/ShopGalleryStates.h"
#include "gallery/MyPageGalleryStates.h"
#include "gallery/GalleryApp.h"
#include "gallery/ScrambleGalleryStates.h"
#include "gallery/InfoGalleryStates.h"
#include "gallery/PanelsGalleryStates.h"
#include "gallery/DesktopMenusGalleryStates.h"
#include "runtime/display/TextField.h"

namespace zeltest {

namespace {

using zel::BaseView;
using zel::PopupData;

// The popup texts of the stand-in's code table are not needed: a popup shows what it is given.
const QString ONE_LINE = QStringLiteral("저장되었습니다.");
const QString TWO_LINES = QStringLiteral("학습을 그만두시겠습니까?^지금까지 한 학습은 저장됩니다.");

// The shell after the intro with no screen on it (the login screen's mediator left out), so that
// the shell's own views are seen alone, without the login page's native fields above them.
bool startShellOnly(GalleryApp& app) {
    zel::ScreenTable::replaceMediator(zel::ContentsType::USER, zel::UserMediator::NAME, {});
    return app.startPastIntro();
}

bool popupWith(GalleryApp& app, const PopupData& data) {
    if (!startShellOnly(app)) return false;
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

// The login page with its native fields made and listening.
const QString ID_PANEL = QStringLiteral("user.UserLogin.idPanel");
const QString PW_PANEL = QStringLiteral("user.UserLogin.pwPanel");

bool atLogin(GalleryApp& app) {
    if (!app.startPastIntro()) return false;
    if (!app.ui().waitUntil([&app] { return app.ui().nativeFieldAt(ID_PANEL) != nullptr; }, 5000,
                            QStringLiteral("the login page's fields")))
        return false;
    app.ui().advance(20); // its listeners come just after its fields
    return true;
}

// Typed as a person types (an empty text leaves the field untouched), then the login button.
bool loginWith(GalleryApp& app, const QString& id, const QString& password) {
    if (!atLogin(app)) return false;
    if (!id.isEmpty() && !app.ui().type(ID_PANEL, id)) return false;
    if (!password.isEmpty() && !app.ui().type(PW_PANEL, password)) return false;
    return app.ui().tap(QStringLiteral("user.UserLogin.loginBtn"));
}

// A login refused, by the page itself or by the stand-in: its popup over the page.
GalleryState loginError(const QString& name, const QString& id, const QString& password,
                        zel::AppForm form = zel::AppForm::phone()) {
    return {name,
            [id, password](GalleryApp& app) {
                return loginWith(app, id, password) &&
                       app.ui().waitForTappable(QStringLiteral("user.CommonPopup.okBtn"), 10000);
            },
            form};
}

bool loginTyped(GalleryApp& app) {
    return atLogin(app) && app.ui().type(ID_PANEL, QStringLiteral("demo")) && app.ui().type(PW_PANEL, QStringLiteral("demo1234"));
}

// The guide where a learner meets it, over the main menu after the login, stepped to a page by its
// arrow.
bool guideAt(GalleryApp& app, int page) {
    if (!mainMenu(app, QStringLiteral("demo"), QStringLiteral("demo1234"), true)) return false;
    const auto guide = app.ui().findAs<zel::Guide>(QStringLiteral("Guide"));
    if (!guide) return app.fail(QStringLiteral("no guide over the main menu"));
    for (int i = 0; i < page; ++i)
        if (!app.ui().tap(QStringLiteral("Guide.rightBtn"))) return false;
    return app.ui().waitUntil([guide, page] { return guide->page() == page && guide->stepMc()->x() == -page * zel::Guide::PAGE_WIDTH; },
                              3000, QStringLiteral("the guide at its page"));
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
        {QStringLiteral("shell-background"), startShellOnly},
        // The loading overlay over the shell, as a slow request shows it.
        {QStringLiteral("loading-overlay"),
         [](GalleryApp& app) {
             if (!startShellOnly(app)) return false;
             app.send(BaseView::MAKE_LOADING);
             app.ui().frames(10);
             return app.shell()->loadingCnt() == 1 || app.fail(QStringLiteral("no loading overlay"));
         }},
        {QStringLiteral("common-popup-one-button"),
         [](GalleryApp& app) { return popupWith(app, PopupData(PopupData::NONE, ONE_LINE)); }},
        {QStringLiteral("common-popup-two-buttons"),
         [](GalleryApp& app) { return popupWith(app, PopupData(PopupData::NONE, TWO_LINES, true)); }},
        // The account screen: the login page, typed into (the password masked), refused.
        {QStringLiteral("login"), atLogin},
        {QStringLiteral("desktop-login"), atLogin, zel::AppForm::desktop()},
        {QStringLiteral("login-typed"), loginTyped},
        loginError(QStringLiteral("login-error-no-id"), {}, {}),
        loginError(QStringLiteral("login-error-no-password"), QStringLiteral("demo"), {}),
        loginError(QStringLiteral("login-error-unknown-id"), QStringLiteral("nobody"), QStringLiteral("x1234")),
        loginError(QStringLiteral("login-error-wrong-password"), QStringLiteral("demo"), QStringLiteral("wrong")),
        loginError(QStringLiteral("login-error-withdrawn"), QStringLiteral("gone"), QStringLiteral("gone1234")),
        // The same page and its refusals on the desktop stage.
        {QStringLiteral("desktop-login-typed"), loginTyped, zel::AppForm::desktop()},
        loginError(QStringLiteral("desktop-login-error-no-id"), {}, {}, zel::AppForm::desktop()),
        loginError(QStringLiteral("desktop-login-error-no-password"), QStringLiteral("demo"), {}, zel::AppForm::desktop()),
        loginError(QStringLiteral("desktop-login-error-unknown-id"), QStringLiteral("nobody"), QStringLiteral("x1234"),
                   zel::AppForm::desktop()),
        loginError(QStringLiteral("desktop-login-error-wrong-password"), QStringLiteral("demo"), QStringLiteral("wrong"),
                   zel::AppForm::desktop()),
        loginError(QStringLiteral("desktop-login-error-withdrawn"), QStringLiteral("gone"), QStringLiteral("gone1234"),
                   zel::AppForm::desktop()),
        // A guest session: what is for members asks the guest to sign up first.
        {QStringLiteral("guest-notice"),
         [](GalleryApp& app) {
             // The guest closes the guide, then taps my page, which is for members.
             return mainMenu(app, zel::UserLoginData::GUEST, QStringLiteral("guest")) &&
                    app.ui().tap(QStringLiteral("myPageBtn")) && app.ui().waitForTappable(QStringLiteral("CommonPopup.okBtn"), 5000);
         }},
        {QStringLiteral("network-error-popup"),
         [](GalleryApp& app) {
             if (!startShellOnly(app)) return false;
             app.send(BaseView::IO_ERROR);
             app.ui().frames(1);
             return true;
         }},
        // The shared views over the shell, as the shell and their openers show them.
        {QStringLiteral("level-up-popup"),
         [](GalleryApp& app) {
             if (!app.startPastIntro()) return false;
             zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
             ctrl.levelStoneCnt = 3;
             ctrl.levelNo = 13;
             ctrl.levelStoneStep = 3;
             app.send(BaseView::MAKE_LEVEL_UP);
             return app.ui().waitForTappable(QStringLiteral("PopupLevelUp.btnOk"), 1000);
         }},
        // Over the main menu, where its study button asks it when long-term cards are due.
        {QStringLiteral("study-type-popup"),
         [](GalleryApp& app) {
             if (!mainMenu(app, QStringLiteral("learner"), QStringLiteral("learner1234"))) return false;
             app.send(BaseView::MAKE_CHOICE_STUDY_TYPE_POPUP);
             return app.ui().waitForTappable(QStringLiteral("ChoiceStudyTypePopup.lStudyBtn"), 1000);
         }},
        {QStringLiteral("coin-popup"),
         [](GalleryApp& app) {
             if (!app.startPastIntro()) return false;
             app.send(BaseView::MAKE_COIN_GET_POPUP, QStringLiteral("1500"));
             return app.ui().waitForTappable(QStringLiteral("CoinGetPopup.goShopBtn"), 1000);
         }},
        // The second reward's popup with the stand-in's own text of it.
        {QStringLiteral("coin-popup-b"),
         [](GalleryApp& app) {
             if (!app.startPastIntro()) return false;
             app.send(BaseView::MAKE_COIN_GET_POPUP_B, QStringLiteral("1500_300"));
             return app.ui().waitForTappable(QStringLiteral("CoinGetPopupB.goShopBtn"), 1000);
         }},
        {QStringLiteral("action-sheet-three-rows"),
         [](GalleryApp& app) {
             if (!app.startPastIntro()) return false;
             auto menu = std::make_shared<zel::CommonSubMenu>();
             menu->make({zel::CommunityView::M_UPDATE, zel::CommunityView::M_DELETE, zel::CommunityView::M_REPORT});
             app.shell()->sectionPanel()->addChild(menu);
             return app.ui().waitForTappable(QStringLiteral("CommonSubMenu.cancelBtn"), 1000);
         }},
        {QStringLiteral("guide-first-page"), [](GalleryApp& app) { return guideAt(app, 0); }},
        {QStringLiteral("guide-middle-page"), [](GalleryApp& app) { return guideAt(app, 7); }},
        {QStringLiteral("guide-last-page"), [](GalleryApp& app) { return guideAt(app, 15); }},
    };
    static const QList<GalleryState> all = states + frontGalleryStates()
        + libraryGalleryStates()
        + studyGalleryStates()
        + desktopStudyGalleryStates()
        + desktopTemplateGalleryStates()
        + desktopChoiceTemplateGalleryStates()
        + reviewGalleryStates()
        + scrambleGalleryStates()
        + infoGalleryStates()
        + accountGalleryStates()
        + choiceGalleryStates()
        + templateTypingGalleryStates()
        + panelsGalleryStates()
        + communityGalleryStates()
        + communityDesktopGalleryStates()
        + myPageGalleryStates()
        + myPageDesktopGalleryStates()
        + shopGalleryStates()
        + desktopMenusGalleryStates()
        + desktopGalleryStates();
    return all;
}

} // namespace zeltest
