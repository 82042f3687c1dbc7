#include "gallery/MyPageDesktopGalleryStates.h"

#include "app/AppForm.h"
#include "app/ZelFacade.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/mypage/McardPageDesktop.h"
#include "app/view/mypage/MyPageMediator.h"
#include "app/view/mypage/MyPageViewCompDesktop.h"
#include "app/view/mypage/ProfileChange.h"
#include "app/view/mypage/RowMLessonDesktop.h"
#include "app/view/shop/ShopDesktopWindow.h"
#include "gallery/GalleryApp.h"
#include "korvane7/data/BadWordsFilter.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/TextField.h"
#include "support/PersonJourney.h"

#include <functional>

namespace zeltest {

namespace {

const QString PANEL = QStringLiteral("mypage.MyPageDesktop.");
const QString LIST = QStringLiteral("mypage.McardPageDesktop.");
const QString FORM = QStringLiteral("mypage.ProfileChange.myInfoMc.");
const QPointF OVER_THE_PAGE(780, 500);

std::shared_ptr<zel::MyPageViewCompDesktop> myPage() {
    const auto mediator = zel::ZelFacade::gi().retrieveMediatorAs<zel::MyPageMediator>(zel::MyPageMediator::NAME);
    return mediator ? std::dynamic_pointer_cast<zel::MyPageViewCompDesktop>(mediator->view()) : nullptr;
}

// The master signed in at the main menu; `prepare` changes the stand-in's store first.
bool mainMenu(GalleryApp& app, const std::function<bool(GalleryApp&)>& prepare = {}) {
    if (prepare && !prepare(app)) return false;
    return app.startSignedIn(QStringLiteral("master"), QStringLiteral("master1234"));
}

// The main panel by the main menu's button, its avatar drawn; `member` changes what the member data
// holds before the panel is refilled.
bool mainPanel(GalleryApp& app, const std::function<void(zel::ZelCtrl&)>& member = {},
               const std::function<bool(GalleryApp&)>& prepare = {}) {
    if (!mainMenu(app, prepare)) return false;
    UiDriver& ui = app.ui();
    if (!ui.tap(QStringLiteral("myPageBtn")) || !ui.waitForTappable(PANEL + QStringLiteral("btnMyMasterCard"), 10000)) return false;
    if (member) {
        member(zel::ZelCtrl::gi());
        app.send(zel::ZelCMD::REFRESH_USER_INFO);
    }
    ui.advance(3000);
    return true;
}

// More mastered words for the master: three more lessons, so the list has rows to scroll.
bool moreMastered(GalleryApp& app) {
    for (const auto& [lesson, n] : QList<QPair<int, int>>{{1202, 3}, {1203, 2}, {4012, 5}})
        for (int i = 1; i <= n; ++i)
            if (!app.standin().service().store().exec(
                    QStringLiteral("INSERT INTO member_cards (member_idx, word_idx, lesson_idx, deck, deck_pre) VALUES (1090, ?, ?, 'M', 'L3')"),
                    {lesson * 100 + i, lesson}))
                return app.fail(QStringLiteral("the mastered words stay as they were"));
    return true;
}

// The mastered-word list; `unfold` opens the first lesson, `notches` then turn the wheel down.
bool wordList(GalleryApp& app, bool unfold, int notches = 0) {
    if (!mainPanel(app, {}, moreMastered)) return false;
    UiDriver& ui = app.ui();
    if (!ui.tap(PANEL + QStringLiteral("btnMyMasterCard")) || !ui.waitForTappable(LIST + QStringLiteral("lesson1201.bg"), 5000)) return false;
    if (unfold) {
        if (!ui.tap(LIST + QStringLiteral("lesson1201.bg"))) return false;
        if (!ui.waitUntil([] { return myPage()->master()->rowBundle().value(0) && myPage()->master()->rowBundle()[0]->isUnfolded(); }, 5000,
                          QStringLiteral("the lesson's words")))
            return false;
    }
    for (int i = 0; i < notches; ++i) app.host().wheel(OVER_THE_PAGE, -1);
    ui.advance(2000);
    return notches == 0 || myPage()->master()->pane()->position() == notches ||
           app.fail(QStringLiteral("the list did not scroll"));
}

bool openProfile(GalleryApp& app) {
    if (!mainPanel(app)) return false;
    return app.ui().tap(PANEL + QStringLiteral("changeProfileBtn")) &&
           app.ui().waitForTappable(QStringLiteral("mypage.ProfileChange.closeBtn"), 3000);
}

// The profile form at one of its resting places, a wheel notch each.
bool profileAt(GalleryApp& app, int position) {
    if (!openProfile(app)) return false;
    for (int i = 0; i < position; ++i) app.host().wheel(OVER_THE_PAGE, -1);
    app.ui().advance(2000);
    return myPage()->profileChange()->pane()->position() == position || app.fail(QStringLiteral("the form is not at its place"));
}

// Brings a part of the form into view by the wheel, as a person scrolls to it.
bool bringIntoView(GalleryApp& app, const QString& name) {
    for (int turn = 0; turn <= zel::ProfileChange::LAST_POSITION && !app.ui().canTap(FORM + name); ++turn) {
        app.host().wheel(OVER_THE_PAGE, -1);
        app.ui().advance(1000);
    }
    return app.ui().canTap(FORM + name) || app.fail(name + QStringLiteral(" not in view"));
}

// The form refusing: each field retyped, then the button; done when the refusal's popup shows.
bool refusal(GalleryApp& app, const QList<QPair<QString, QString>>& typed, const QString& button) {
    if (!openProfile(app)) return false;
    UiDriver& ui = app.ui();
    for (const auto& [name, text] : typed) {
        if (!bringIntoView(app, name)) return false;
        ui.findAs<rt::TextField>(FORM + name)->setText(QString());
        if (!text.isEmpty() && !ui.type(FORM + name, text)) return false;
    }
    if (!bringIntoView(app, button) || !ui.tap(FORM + button)) return false;
    if (!ui.waitUntil([] { return myPage()->popup() != nullptr; }, 5000, QStringLiteral("the refusal's popup"))) return false;
    ui.advance(1000);
    return true;
}

// The shop from the main menu's button, in its own window over the menu (the day's study done).
bool shopOverTheMenu(GalleryApp& app) {
    if (!mainMenu(app)) return false;
    zel::ZelCtrl::gi().studyAmtToday = QStringLiteral("500");
    if (!app.ui().tap(QStringLiteral("FrontMenuDesktop.shopBtn"))) return false;
    if (!app.ui().waitUntil([] { return zel::ShopDesktopWindow::current() != nullptr; }, 5000, QStringLiteral("the shop's window")))
        return false;
    app.ui().advance(5000);
    return true;
}

} // namespace

QList<GalleryState> myPageDesktopGalleryStates() {
    const zel::AppForm desktop = zel::AppForm::desktop();
    return {
        {QStringLiteral("desktop-mypage-main-panel"), [](GalleryApp& app) { return mainPanel(app); }, desktop},
        {QStringLiteral("desktop-mypage-main-panel-bare"),
         [](GalleryApp& app) {
             return mainPanel(app, [](zel::ZelCtrl& member) {
                 member.email.clear();
                 member.lessonName = QStringLiteral("마지막 학습 정보가 없습니다.");
                 member.lastLessonList.clear();
             });
         },
         desktop},
        {QStringLiteral("desktop-mypage-words-folded"), [](GalleryApp& app) { return wordList(app, false); }, desktop},
        {QStringLiteral("desktop-mypage-words-unfolded"), [](GalleryApp& app) { return wordList(app, true); }, desktop},
        {QStringLiteral("desktop-mypage-words-scrolled"), [](GalleryApp& app) { return wordList(app, true, 3); }, desktop},
        {QStringLiteral("desktop-mypage-profile-top"), [](GalleryApp& app) { return profileAt(app, 0); }, desktop},
        {QStringLiteral("desktop-mypage-profile-middle"), [](GalleryApp& app) { return profileAt(app, 1); }, desktop},
        {QStringLiteral("desktop-mypage-profile-end"), [](GalleryApp& app) { return profileAt(app, 2); }, desktop},
        // A one-line refusal over the form at its top, the nickname kept.
        {QStringLiteral("desktop-mypage-profile-nick-too-long"),
         [](GalleryApp& app) { return refusal(app, {{QStringLiteral("nickTf"), QStringLiteral("가나다라마바사")}}, QStringLiteral("myInfoOkBtn")); },
         desktop},
        // The form's widest refusal text.
        {QStringLiteral("desktop-mypage-profile-bad-word"),
         [](GalleryApp& app) { return refusal(app, {{QStringLiteral("nickTf"), korvane7::BadWordsFilter::badWords().value(0)}}, QStringLiteral("myInfoOkBtn")); },
         desktop},
        // At the form's end, over the two new passwords that differ.
        {QStringLiteral("desktop-mypage-profile-passwords-differ"),
         [](GalleryApp& app) {
             return refusal(app,
                            {{QStringLiteral("pwTf"), QStringLiteral("master1234")},
                             {QStringLiteral("newPwTf"), QStringLiteral("secret99")},
                             {QStringLiteral("newPw2Tf"), QStringLiteral("secret98")}},
                            QStringLiteral("pwOkBtn"));
         },
         desktop},
        {QStringLiteral("desktop-shop-over-main-menu"), shopOverTheMenu, desktop},
    };
}

} // namespace zeltest
