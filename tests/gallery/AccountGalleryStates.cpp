/*
 * Drives the app by taps and typed text to its sign-up and account-recovery screens, and offers
 * each stop under a state name. The steps build on one another: a deeper screen's function first
 * calls the one for an earlier screen, down to the login page, so a state replays its whole path
 * from the app's start. A tap or wait that fails ends the path there and passes false up to the
 * caller. The functions share nothing but the GalleryApp handed to them.
 */
#include "gallery/AccountGalleryStates.h"

#include "gallery/GalleryApp.h"

namespace zeltest {

namespace {

// The login page, ready for taps.
bool atLogin(GalleryApp& app) {
    app.start();
    // This wait spans the whole start of the app, so it gets a minute where the later ones get two
    // or five seconds.
    if (!app.ui().waitForTappable(QStringLiteral("user.UserLogin.goJoinBtn"), 60000)) return false;
    app.ui().advance(100);
    return true;
}

bool terms(GalleryApp& app, bool ticked) {
    UiDriver& ui = app.ui();
    if (!atLogin(app) || !ui.tap(QStringLiteral("user.UserLogin.goJoinBtn")) ||
        !ui.waitForTappable(QStringLiteral("user.UserJoinAgreement.confirmBtn"), 2000))
        return false;
    // Unticked, the page counts as reached once its confirm button takes taps; ticked, both boxes
    // must also accept their tap.
    return !ticked || (ui.tap(QStringLiteral("agree1Btn")) && ui.tap(QStringLiteral("agree2Btn")));
}

bool form(GalleryApp& app) {
    UiDriver& ui = app.ui();
    if (!terms(app, true) || !ui.tap(QStringLiteral("user.UserJoinAgreement.confirmBtn"))) return false;
    if (!ui.waitForTappable(QStringLiteral("user.UserJoinWriteInfo.continueBtn"), 2000)) return false;
    ui.advance(300); // the fields and the hint labels
    return true;
}

// Fills the form without submitting it. The comma expression at the end drops what advance gives
// back, so the result is true once all three fields took their text.
bool formTyped(GalleryApp& app) {
    UiDriver& ui = app.ui();
    return form(app) && ui.type(QStringLiteral("user.UserJoinWriteInfo.idPanel"), QStringLiteral("newbie01")) &&
           ui.type(QStringLiteral("user.UserJoinWriteInfo.pwPanel"), QStringLiteral("secret1")) &&
           ui.type(QStringLiteral("user.UserJoinWriteInfo.pw2Panel"), QStringLiteral("secret1")) &&
           (ui.advance(300), true);
}

// Leaves the popup that follows the id check open; finish goes through the same check itself and
// then closes it.
bool formIdChecked(GalleryApp& app) {
    UiDriver& ui = app.ui();
    return formTyped(app) && ui.tap(QStringLiteral("user.UserJoinWriteInfo.idOverlapBtn")) &&
           ui.waitForTappable(QStringLiteral("user.CommonPopup.okBtn"), 5000);
}

bool finish(GalleryApp& app) {
    UiDriver& ui = app.ui();
    if (!formTyped(app) || !ui.tap(QStringLiteral("user.UserJoinWriteInfo.idOverlapBtn")) ||
        !ui.waitForTappable(QStringLiteral("user.CommonPopup.okBtn"), 5000) || !ui.tap(QStringLiteral("user.CommonPopup.okBtn")))
        return false;
    // The popup after continue has the same path as the one just closed, so one still up would
    // satisfy the next wait too early.
    ui.advance(100);
    if (!ui.tap(QStringLiteral("user.UserJoinWriteInfo.continueBtn")) ||
        !ui.waitForTappable(QStringLiteral("user.CommonPopup.okBtn"), 5000) || !ui.tap(QStringLiteral("user.CommonPopup.okBtn")))
        return false;
    if (!ui.waitForTappable(QStringLiteral("CommonPopup.okBtn"), 5000) || !ui.tap(QStringLiteral("CommonPopup.okBtn"))) return false;
    return ui.waitForTappable(QStringLiteral("user.UserJoinFinish.confirmBtn"), 2000);
}

// Both buttons lead to the same front page, but its email button then opens FindIdEmail or
// FindPwEmail, so isId must suit the step that follows.
bool front(GalleryApp& app, bool isId) {
    UiDriver& ui = app.ui();
    return atLogin(app) && ui.tap(isId ? QStringLiteral("user.UserLogin.goFindIdBtn") : QStringLiteral("user.UserLogin.goFindPwBtn")) &&
           ui.waitForTappable(QStringLiteral("user.UserFindFront.emailBtn"), 2000);
}

bool findIdEmail(GalleryApp& app) {
    UiDriver& ui = app.ui();
    if (!front(app, true) || !ui.tap(QStringLiteral("user.UserFindFront.emailBtn"))) return false;
    ui.advance(300);
    return ui.waitForTappable(QStringLiteral("user.FindIdEmail.confirmBtn"), 2000);
}

bool foundId(GalleryApp& app) {
    UiDriver& ui = app.ui();
    return findIdEmail(app) && ui.type(QStringLiteral("user.FindIdEmail.emailPanel"), QStringLiteral("demo@example.com")) &&
           ui.tap(QStringLiteral("user.FindIdEmail.confirmBtn")) && ui.waitForTappable(QStringLiteral("user.ShowId.loginBtn"), 5000);
}

bool passwordSent(GalleryApp& app) {
    UiDriver& ui = app.ui();
    if (!front(app, false) || !ui.tap(QStringLiteral("user.UserFindFront.emailBtn"))) return false;
    ui.advance(300);
    return ui.type(QStringLiteral("user.FindPwEmail.idPanel"), QStringLiteral("demo")) &&
           ui.type(QStringLiteral("user.FindPwEmail.emailPanel"), QStringLiteral("demo@example.com")) &&
           ui.tap(QStringLiteral("user.FindPwEmail.confirmBtn")) && ui.waitForTappable(QStringLiteral("user.SendPw.confirmBtn"), 5000);
}

// The code asked for by text message, the countdown 25 seconds in.
bool codeRow(GalleryApp& app) {
    UiDriver& ui = app.ui();
    if (!front(app, true) || !ui.tap(QStringLiteral("user.UserFindFront.mobileBtn"))) return false;
    ui.advance(300);
    if (!ui.type(QStringLiteral("user.FindIdMobile.mobilePanel"), QStringLiteral("010-0000-1001")) ||
        !ui.tap(QStringLiteral("user.FindIdMobile.smsRequestBtn")))
        return false;
    // The time passes after the request tap, so the countdown shows a value well under way.
    ui.advance(25000);
    // A check of this moment, not a wait, so app.fail supplies the reason and its result is
    // returned.
    return ui.isShown(QStringLiteral("user.FindIdMobile.smsTimer")) || app.fail(QStringLiteral("no countdown"));
}

} // namespace

// Nothing runs while the list is built. For example, signup-finish later runs finish, which calls
// formTyped, form, terms and atLogin in turn. Steps with an extra flag are wrapped in lambdas to
// fit the one-argument call.
QList<GalleryState> accountGalleryStates() {
    return {
        {QStringLiteral("signup-terms"), [](GalleryApp& app) { return terms(app, false); }},
        {QStringLiteral("signup-terms-agreed"), [](GalleryApp& app) { return terms(app, true); }},
        {QStringLiteral("signup-form"), form},
        {QStringLiteral("signup-form-typed"), formTyped},
        {QStringLiteral("signup-form-id-checked"), formIdChecked},
        {QStringLiteral("signup-finish"), finish},
        {QStringLiteral("find-front-id"), [](GalleryApp& app) { return front(app, true); }},
        {QStringLiteral("find-front-password"), [](GalleryApp& app) { return front(app, false); }},
        {QStringLiteral("find-id-email"), findIdEmail},
        {QStringLiteral("find-id-found"), foundId},
        {QStringLiteral("find-password-sent"), passwordSent},
        {QStringLiteral("find-id-code-row"), codeRow},
    };
}

} // namespace zeltest
