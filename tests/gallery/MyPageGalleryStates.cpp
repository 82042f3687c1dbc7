/*
 * Drives the phone form of my page to each of its gallery pictures, from sign-in through the main
 * menu to the panel, page or popup wanted. Helpers build on one another: mainMenu, mainPanel, then
 * a page at depth 2, then an account page at depth 3, with settledAt between the slides. Most
 * steps are taps and typing through the UiDriver, but the form is scrolled through its own
 * scroller and two pages are opened by dispatching an event. The steps are joined by short-circuit
 * tests, so a failed one stops the rest and the state returns false.
 */
#include "gallery/MyPageGalleryStates.h"

#include "app/consts/FrontView.h"
#include "app/view/common/character/Cha.h"
#include "app/view/front/Front.h"
#include "app/view/front/FrontMediator.h"
#include "app/view/mypage/MasterCardPage.h"
#include "app/consts/MypageView.h"
#include "app/view/mypage/AvatarPage.h"
#include "app/view/mypage/NickChange.h"
#include "app/view/mypage/MyInfoMobile.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"
#include "app/view/mypage/MyPageMediator.h"
#include "app/view/mypage/MyPageMobile.h"
#include "app/view/mypage/MyPageViewCompMobile.h"
#include "app/view/mypage/RowMasterLesson.h"
#include "app/ZelFacade.h"
#include "support/PersonJourney.h"
#include "gallery/GalleryApp.h"
#include "korvane7/event/CustomEvent.h"

namespace zeltest {

namespace {

// Null when the mediator is not registered or its view is not the mobile one. The view is looked
// up afresh on each call, so callers need not hold a pointer across steps.
std::shared_ptr<zel::MyPageViewCompMobile> myPage() {
    auto mediator = zel::ZelFacade::gi().retrieveMediatorAs<zel::MyPageMediator>(zel::MyPageMediator::NAME);
    return mediator ? std::dynamic_pointer_cast<zel::MyPageViewCompMobile>(mediator->view()) : nullptr;
}

// Asks for both the depth and the end of the slide, since the depth alone would also accept a page
// that is still moving. The next tap relies on this.
bool settledAt(GalleryApp& app, uint depth) {
    return app.ui().waitUntil(
        [depth] {
            // No view yet counts as not there, so the wait can begin before my page exists.
            auto view = myPage();
            return view && view->depth() == depth && !view->isSliding();
        },
        5000, QStringLiteral("my page at depth %1").arg(depth));
}

// Start-up, the login typed and tapped, the guide closed: the main menu takes taps.
bool mainMenu(GalleryApp& app, const QString& id, const QString& password) {
    UiDriver& ui = app.ui();
    // Signing in comes first; the wait then holds the caller until the menu's button can really be
    // tapped.
    return app.startSignedIn(id, password) && ui.waitForTappable(QStringLiteral("myPageBtn"), 5000);
}

// ... then my page by the menu's button, the avatar drawn.
bool mainPanel(GalleryApp& app, const QString& id = QStringLiteral("master"),
               const QString& password = QStringLiteral("master1234")) {
    if (!mainMenu(app, id, password)) return false;
    UiDriver& ui = app.ui();
    // The main panel is depth 1; the pages opened from it are waited for at depth 2, and those
    // behind the profile page at depth 3.
    if (!ui.tap(QStringLiteral("myPageBtn")) || !settledAt(app, 1)) return false;
    return ui.waitUntil(
        [] {
            // Every pointer on the way to the avatar is tested, so a part that has not come yet
            // only prolongs the wait. The limit is 30000 here, against 5000 for the slide.
            auto view = myPage();
            return view && view->mainPanel() && view->mainPanel()->cha() && view->mainPanel()->cha()->visible();
        },
        30000, QStringLiteral("the avatar"));
}

// The account decides the picture: the same path serves the master's list and, with the demo
// member, the empty one.
bool masterLessons(GalleryApp& app, const QString& id, const QString& password) {
    return mainPanel(app, id, password) && app.ui().tap(QStringLiteral("mypage.MyPageMobile.myMasterListBtn")) &&
           settledAt(app, 2);
}

bool masterUnfolded(GalleryApp& app) {
    if (!masterLessons(app, QStringLiteral("master"), QStringLiteral("master1234"))) return false;
    UiDriver& ui = app.ui();
    if (!ui.tap(QStringLiteral("mypage.MasterCardList.lesson1201.clickAreaBtn"))) return false;
    if (!ui.waitUntil(
            [] {
                // Row 0 is the row checked while lesson1201 is the one tapped, so that lesson has
                // to stay first in the master's list. With no rows, value(0) gives null and the
                // wait goes on.
                auto row = myPage()->masterList()->rows().value(0);
                return row && row->isUnfolded();
            },
            5000, QStringLiteral("the words unfolded")))
        return false;
    ui.advance(100);
    return true;
}

bool notices(GalleryApp& app) {
    if (!mainPanel(app)) return false;
    UiDriver& ui = app.ui();
    // The page must be settled before the notice is tapped; that last tap opens one notice, and
    // its result is the state's result.
    return ui.tap(QStringLiteral("mypage.MyPageMobile.noticeBtn")) && settledAt(app, 2) &&
           ui.tap(QStringLiteral("mypage.Notice.notice2.clickBtn"));
}

// The notices over the main menu, as the menu's event popup asks for them.
bool noticeOverlay(GalleryApp& app) {
    if (!mainMenu(app, QStringLiteral("learner"), QStringLiteral("learner1234"))) return false;
    auto mediator = zel::ZelFacade::gi().retrieveMediatorAs<zel::FrontMediator>(zel::FrontMediator::NAME);
    // Both the mediator and its menu are needed, as the event is dispatched on the menu object
    // itself.
    if (!mediator || !mediator->front()) return app.fail(QStringLiteral("no main menu"));
    korvane7::CustomEvent ask(zel::FrontView::FRONT_CUSTOM_EVENT, korvane7::CustomEventData(zel::FrontView::EVENT_LOAD_NOTICE));
    mediator->front()->dispatchEvent(ask);
    // The overlay's own back button being tappable is the sign that the notices have arrived.
    return app.ui().waitForTappable(QStringLiteral("front.Notice.prevBtn"), 5000);
}

// Prefix for the driver's names of the form's parts: FORM + "nickTf" is
// "mypage.MyInfoMobile.myInfoMc.nickTf".
const QString FORM = QStringLiteral("mypage.MyInfoMobile.myInfoMc.");

bool myInfo(GalleryApp& app) {
    return mainPanel(app) && app.ui().tap(QStringLiteral("mypage.MyPageMobile.changeInfoBtn")) && settledAt(app, 2);
}

// The form scrolled to `percent`, a field typed over, a button tapped, until the popup shows.
bool myInfoPopup(GalleryApp& app, double percent, const QString& field, const QString& text, const QString& button) {
    if (!myInfo(app)) return false;
    auto form = myPage()->myInfo();
    // Each scroll in these helpers is this pair of calls in this order: the percent is set, then
    // the mover is run, before any field or button is used.
    form->scroller()->setPercentY(percent);
    form->scroller()->_kell_goMover();
    UiDriver& ui = app.ui();
    // An empty field name skips the typing, as for the code request, which only taps its button.
    // An empty text with a field name is different: the field is still cleared, which gives the
    // empty nickname.
    if (!field.isEmpty()) {
        if (auto tf = ui.findAs<rt::TextField>(FORM + field)) tf->setText(QString());
        if (!ui.type(FORM + field, text)) return false;
    }
    // A button already tappable at the given percent leaves the form where it is. Otherwise the
    // form is tried at 0, 10, 20 and so on up to 100, stopping at the first place that shows the
    // button; after 100 the tap below decides.
    for (int i = 0; i <= 10 && !ui.canTap(FORM + button); ++i) {
        form->scroller()->setPercentY(i * 10);
        form->scroller()->_kell_goMover();
    }
    return ui.tap(FORM + button) && ui.waitForTappable(QStringLiteral("myPagePopup.okBtn"), 5000);
}

// Fills the current and the first new password and leaves the repeat, newPw2Tf, to the caller,
// which makes it differ or agree as its picture needs.
bool passwordSection(GalleryApp& app) {
    if (!myInfo(app)) return false;
    auto form = myPage()->myInfo();
    form->scroller()->setPercentY(60);
    form->scroller()->_kell_goMover();
    UiDriver& ui = app.ui();
    return ui.type(FORM + QStringLiteral("pwTf"), QStringLiteral("master1234")) &&
           ui.type(FORM + QStringLiteral("newPwTf"), QStringLiteral("secret99"));
}

// The profile page by the main panel's button.
bool profile(GalleryApp& app) {
    return mainPanel(app) && app.ui().tap(QStringLiteral("mypage.MyPageMobile.profileBtn")) && settledAt(app, 2);
}

// ... and one of the pages it leads to, its fields come.
bool accountPage(GalleryApp& app, const QString& button, const QString& panel) {
    // The three steps must keep this order: the button is on the profile page at depth 2, and the
    // account page it opens settles at depth 3.
    if (!profile(app) || !app.ui().tap(QStringLiteral("mypage.Profile.") + button) || !settledAt(app, 3)) return false;
    // The slide's end is not enough to type: the native field at the panel has to exist too.
    return app.ui().waitUntil([&app, panel] { return app.ui().nativeFieldAt(panel) != nullptr; }, 1000, QStringLiteral("the fields"));
}

const QString NICK = QStringLiteral("mypage.NickChange.");
const QString PW = QStringLiteral("mypage.PwChange.");
const QString OUT = QStringLiteral("mypage.MemberOut.");

// Types the nickname and leaves any popup it raises open, so callers choose whether to picture the
// warning or close it.
bool nickTyped(GalleryApp& app, const QString& text) {
    if (!accountPage(app, QStringLiteral("changeNickBtn"), NICK + QStringLiteral("nickPanel"))) return false;
    if (!app.ui().type(NICK + QStringLiteral("nickPanel"), text)) return false;
    app.ui().advance(100);
    return true;
}

// Past 20 bytes: the one warning closed, the counter over the limit.
bool nickOverLimit(GalleryApp& app) {
    // Seven Hangul syllables take 21 bytes in UTF-8, one more than the 20 allowed, so this is the
    // shortest such name over the limit.
    if (!nickTyped(app, QStringLiteral("가나다라마바사")) || !app.ui().waitForTappable(QStringLiteral("myPagePopup.okBtn"), 1000) ||
        !app.ui().tap(QStringLiteral("myPagePopup.okBtn")))
        return false;
    app.ui().advance(100);
    return true;
}

bool passwordTyped(GalleryApp& app, const QStringList& typed) {
    if (!accountPage(app, QStringLiteral("changePwBtn"), PW + QStringLiteral("pwPanel"))) return false;
    const char* const panels[] = {"pwPanel", "pwNewPanel", "pwNew2Panel"};
    // Strings go to the panels in order, and a shorter list leaves the later panels untouched: two
    // strings fill pwPanel and pwNewPanel only. The bound of 3 keeps the index inside the array.
    for (int i = 0; i < typed.size() && i < 3; ++i)
        if (!app.ui().type(PW + QLatin1String(panels[i]), typed[i])) return false;
    return true;
}

// Uses the id and password of the member who is signed in by default, so the confirm button can
// lead to the withdrawal question.
bool withdrawalTyped(GalleryApp& app) {
    return accountPage(app, QStringLiteral("memOutBtn"), OUT + QStringLiteral("idPanel")) &&
           app.ui().type(OUT + QStringLiteral("idPanel"), QStringLiteral("master")) &&
           app.ui().type(OUT + QStringLiteral("pwPanel"), QStringLiteral("master1234"));
}

// The default part is the ordinary popup's button; the withdrawal question is a popup of its own
// and needs its name passed in.
bool tapUntilPopup(GalleryApp& app, const QString& button, const QString& popupPart = QStringLiteral("myPagePopup.okBtn")) {
    return app.ui().tap(button) && app.ui().waitForTappable(popupPart, 5000);
}

} // namespace

// Each row's function starts from its own sign-in, so no row depends on another having run. Rows
// that need no arguments name their helper directly; the others wrap it in a lambda.
QList<GalleryState> myPageGalleryStates() {
    return {
        {QStringLiteral("mypage-main"), [](GalleryApp& app) { return mainPanel(app); }},
        {QStringLiteral("mypage-mastered-unfolded"), masterUnfolded},
        {QStringLiteral("mypage-mastered-empty"),
         [](GalleryApp& app) { return masterLessons(app, QStringLiteral("demo"), QStringLiteral("demo1234")); }},
        {QStringLiteral("mypage-notices-one-open"), notices},
        {QStringLiteral("main-menu-notice-overlay"), noticeOverlay},
        {QStringLiteral("mypage-my-info"), myInfo},
        {QStringLiteral("mypage-my-info-nickname-too-long"),
         [](GalleryApp& app) { return myInfoPopup(app, 0, QStringLiteral("nickTf"), QStringLiteral("가나다라마바사"), QStringLiteral("myInfoOkBtn")); }},
        {QStringLiteral("mypage-my-info-birth-rule"),
         [](GalleryApp& app) { return myInfoPopup(app, 0, QStringLiteral("birthTf2"), QStringLiteral("5"), QStringLiteral("myInfoOkBtn")); }},
        {QStringLiteral("mypage-my-info-code-sent"),
         [](GalleryApp& app) { return myInfoPopup(app, 20, QString(), QString(), QStringLiteral("mobileCertRequestBtn")); }},
        {QStringLiteral("mypage-my-info-password-section"), passwordSection},
        {QStringLiteral("mypage-my-info-password-not-same"),
         [](GalleryApp& app) {
             // The repeat ends in 98 where the first new password ends in 99, so the two differ by
             // one character.
             if (!passwordSection(app)) return false;
             UiDriver& ui = app.ui();
             return ui.type(FORM + QStringLiteral("newPw2Tf"), QStringLiteral("secret98")) && ui.tap(FORM + QStringLiteral("pwOkBtn")) &&
                    ui.waitForTappable(QStringLiteral("myPagePopup.okBtn"), 5000);
         }},
        // The form's other rules, each with its popup.
        {QStringLiteral("mypage-my-info-number-not-verified"),
         [](GalleryApp& app) { return myInfoPopup(app, 20, QStringLiteral("mobile3"), QStringLiteral("1091"), QStringLiteral("myInfoOkBtn")); }},
        {QStringLiteral("mypage-my-info-birth-digits"),
         [](GalleryApp& app) { return myInfoPopup(app, 0, QStringLiteral("birthTf3"), QStringLiteral("1a"), QStringLiteral("myInfoOkBtn")); }},
        {QStringLiteral("mypage-my-info-parent-number-short"),
         [](GalleryApp& app) { return myInfoPopup(app, 40, QStringLiteral("pMobile1"), QStringLiteral("010"), QStringLiteral("myInfoOkBtn")); }},
        {QStringLiteral("mypage-my-info-nickname-empty"),
         [](GalleryApp& app) { return myInfoPopup(app, 0, QStringLiteral("nickTf"), QString(), QStringLiteral("myInfoOkBtn")); }},
        {QStringLiteral("mypage-my-info-nickname-reserved"),
         [](GalleryApp& app) { return myInfoPopup(app, 0, QStringLiteral("nickTf"), QStringLiteral("관리자"), QStringLiteral("myInfoOkBtn")); }},
        {QStringLiteral("mypage-my-info-code-number-short"),
         [](GalleryApp& app) { return myInfoPopup(app, 20, QStringLiteral("mobile2"), QString(), QStringLiteral("mobileCertRequestBtn")); }},
        {QStringLiteral("mypage-my-info-code-wrong"),
         [](GalleryApp& app) { return myInfoPopup(app, 20, QStringLiteral("mobileCertTf"), QStringLiteral("000000"), QStringLiteral("mobileCertConfirmBtn")); }},
        {QStringLiteral("mypage-my-info-password-empty"),
         [](GalleryApp& app) { return myInfoPopup(app, 100, QString(), QString(), QStringLiteral("pwOkBtn")); }},
        {QStringLiteral("mypage-my-info-password-short"),
         [](GalleryApp& app) {
             if (!passwordSection(app)) return false;
             UiDriver& ui = app.ui();
             // The section helper has already typed a new password, so the field is emptied before
             // the short one goes in. Both new fields then hold "abcd", which keeps the refusal
             // about length and not about a difference.
             if (auto tf = ui.findAs<rt::TextField>(FORM + QStringLiteral("newPwTf"))) tf->setText(QString());
             return ui.type(FORM + QStringLiteral("newPwTf"), QStringLiteral("abcd")) &&
                    ui.type(FORM + QStringLiteral("newPw2Tf"), QStringLiteral("abcd")) && tapUntilPopup(app, FORM + QStringLiteral("pwOkBtn"));
         }},
        {QStringLiteral("mypage-my-info-password-wrong"),
         [](GalleryApp& app) {
             // Starts from the bare form because the section helper would type the right current
             // password. The two new ones agree, leaving the current password as the only wrong
             // entry.
             if (!myInfo(app)) return false;
             auto form = myPage()->myInfo();
             form->scroller()->setPercentY(100);
             form->scroller()->_kell_goMover();
             UiDriver& ui = app.ui();
             return ui.type(FORM + QStringLiteral("pwTf"), QStringLiteral("wrong")) &&
                    ui.type(FORM + QStringLiteral("newPwTf"), QStringLiteral("secret99")) &&
                    ui.type(FORM + QStringLiteral("newPw2Tf"), QStringLiteral("secret99")) && tapUntilPopup(app, FORM + QStringLiteral("pwOkBtn"));
         }},
        {QStringLiteral("mypage-my-info-withdrawal-asked"),
         [](GalleryApp& app) {
             if (!myInfo(app)) return false;
             auto form = myPage()->myInfo();
             form->scroller()->setPercentY(100);
             form->scroller()->_kell_goMover();
             // The current password is typed before the withdrawal button is tapped, and the
             // picture stops at the question without answering it.
             return app.ui().type(FORM + QStringLiteral("pwTf"), QStringLiteral("master1234")) &&
                    tapUntilPopup(app, FORM + QStringLiteral("memOutBtn"), QStringLiteral("withdrawalPopup.okBtn"));
         }},
        // The profile page and the pages it leads to.
        {QStringLiteral("mypage-profile"), profile},
        {QStringLiteral("mypage-profile-avatar-browsed"),
         [](GalleryApp& app) { return profile(app) && app.ui().tap(QStringLiteral("mypage.Profile.prevCha")); }},
        {QStringLiteral("mypage-avatar-chooser"),
         [](GalleryApp& app) {
             if (!mainPanel(app)) return false;
             // The chooser is asked for by an event on the main panel, with no button tapped. The
             // page still slides in, hence the wait for depth 2.
             korvane7::CustomEvent ask(zel::MypageView::EVENT, korvane7::CustomEventData(zel::MypageView::EVENT_GO_CHANGE_CHA));
             myPage()->mainPanel()->dispatchEvent(ask);
             return settledAt(app, 2);
         }},
        {QStringLiteral("mypage-nickname"), [](GalleryApp& app) { return nickTyped(app, QStringLiteral("새별")); }},
        {QStringLiteral("mypage-nickname-over-limit"), nickOverLimit},
        {QStringLiteral("mypage-nickname-warning"),
         [](GalleryApp& app) {
             // Same text as the over-limit state, but the popup is left open for the picture.
             return nickTyped(app, QStringLiteral("가나다라마바사")) && app.ui().waitForTappable(QStringLiteral("myPagePopup.okBtn"), 1000);
         }},
        {QStringLiteral("mypage-password"),
         [](GalleryApp& app) { return passwordTyped(app, {QStringLiteral("master1234"), QStringLiteral("secret99")}); }},
        {QStringLiteral("mypage-password-not-same"),
         [](GalleryApp& app) {
             // All three panels are filled here, the last one differing, and only the confirm
             // button brings the popup.
             return passwordTyped(app, {QStringLiteral("master1234"), QStringLiteral("secret99"), QStringLiteral("secret98")}) &&
                    tapUntilPopup(app, PW + QStringLiteral("confirmBtn"));
         }},
        {QStringLiteral("mypage-withdrawal"), withdrawalTyped},
        {QStringLiteral("mypage-withdrawal-asked"),
         [](GalleryApp& app) {
             return withdrawalTyped(app) && tapUntilPopup(app, OUT + QStringLiteral("confirmBtn"), QStringLiteral("withdrawalPopup.okBtn"));
         }},
        {QStringLiteral("mypage-withdrawal-other-id"),
         [](GalleryApp& app) {
             // The signed-in member is the master, so the demo member's id and password belong to
             // another account. The ordinary popup is awaited here, not the withdrawal question.
             return accountPage(app, QStringLiteral("memOutBtn"), OUT + QStringLiteral("idPanel")) &&
                    app.ui().type(OUT + QStringLiteral("idPanel"), QStringLiteral("demo")) &&
                    app.ui().type(OUT + QStringLiteral("pwPanel"), QStringLiteral("demo1234")) && tapUntilPopup(app, OUT + QStringLiteral("confirmBtn"));
         }},
    };
}

} // namespace zeltest
