#include "gallery/MyPageGalleryStates.h"

#include "app/consts/FrontView.h"
#include "app/view/common/character/Cha.h"
#include "app/view/front/Front.h"
#include "app/view/front/FrontMediator.h"
#include "app/view/mypage/MasterCardPage.h"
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

std::shared_ptr<zel::MyPageViewCompMobile> myPage() {
    auto mediator = zel::ZelFacade::gi().retrieveMediatorAs<zel::MyPageMediator>(zel::MyPageMediator::NAME);
    return mediator ? std::dynamic_pointer_cast<zel::MyPageViewCompMobile>(mediator->view()) : nullptr;
}

bool settledAt(GalleryApp& app, uint depth) {
    return app.ui().waitUntil(
        [depth] {
            auto view = myPage();
            return view && view->depth() == depth && !view->isSliding();
        },
        5000, QStringLiteral("my page at depth %1").arg(depth));
}

// Start-up, the login typed and tapped, the guide closed: the main menu takes taps.
bool mainMenu(GalleryApp& app, const QString& id, const QString& password) {
    app.start();
    UiDriver& ui = app.ui();
    return journey::logIn(ui, id, password) && ui.waitForTappable(QStringLiteral("myPageBtn"), 5000);
}

// ... then my page by the menu's button, the avatar drawn.
bool mainPanel(GalleryApp& app, const QString& id = QStringLiteral("master"),
               const QString& password = QStringLiteral("master1234")) {
    if (!mainMenu(app, id, password)) return false;
    UiDriver& ui = app.ui();
    if (!ui.tap(QStringLiteral("myPageBtn")) || !settledAt(app, 1)) return false;
    return ui.waitUntil(
        [] {
            auto view = myPage();
            return view && view->mainPanel() && view->mainPanel()->cha() && view->mainPanel()->cha()->visible();
        },
        30000, QStringLiteral("the avatar"));
}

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
    return ui.tap(QStringLiteral("mypage.MyPageMobile.noticeBtn")) && settledAt(app, 2) &&
           ui.tap(QStringLiteral("mypage.Notice.notice2.clickBtn"));
}

// The notices over the main menu, as the menu's event popup asks for them.
bool noticeOverlay(GalleryApp& app) {
    if (!mainMenu(app, QStringLiteral("learner"), QStringLiteral("learner1234"))) return false;
    auto mediator = zel::ZelFacade::gi().retrieveMediatorAs<zel::FrontMediator>(zel::FrontMediator::NAME);
    if (!mediator || !mediator->front()) return app.fail(QStringLiteral("no main menu"));
    korvane7::CustomEvent ask(zel::FrontView::FRONT_CUSTOM_EVENT, korvane7::CustomEventData(zel::FrontView::EVENT_LOAD_NOTICE));
    mediator->front()->dispatchEvent(ask);
    return app.ui().waitForTappable(QStringLiteral("front.Notice.prevBtn"), 5000);
}

const QString FORM = QStringLiteral("mypage.MyInfoMobile.myInfoMc.");

bool myInfo(GalleryApp& app) {
    return mainPanel(app) && app.ui().tap(QStringLiteral("mypage.MyPageMobile.changeInfoBtn")) && settledAt(app, 2);
}

// The form scrolled to `percent`, a field typed over, a button tapped, until the popup shows.
bool myInfoPopup(GalleryApp& app, double percent, const QString& field, const QString& text, const QString& button) {
    if (!myInfo(app)) return false;
    auto form = myPage()->myInfo();
    form->scroller()->setPercentY(percent);
    form->scroller()->_kell_goMover();
    UiDriver& ui = app.ui();
    if (!field.isEmpty()) {
        if (auto tf = ui.findAs<rt::TextField>(FORM + field)) tf->setText(QString());
        if (!ui.type(FORM + field, text)) return false;
    }
    for (int i = 0; i <= 10 && !ui.canTap(FORM + button); ++i) {
        form->scroller()->setPercentY(i * 10);
        form->scroller()->_kell_goMover();
    }
    return ui.tap(FORM + button) && ui.waitForTappable(QStringLiteral("myPagePopup.okBtn"), 5000);
}

bool passwordSection(GalleryApp& app) {
    if (!myInfo(app)) return false;
    auto form = myPage()->myInfo();
    form->scroller()->setPercentY(60);
    form->scroller()->_kell_goMover();
    UiDriver& ui = app.ui();
    return ui.type(FORM + QStringLiteral("pwTf"), QStringLiteral("master1234")) &&
           ui.type(FORM + QStringLiteral("newPwTf"), QStringLiteral("secret99"));
}

} // namespace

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
             if (!passwordSection(app)) return false;
             UiDriver& ui = app.ui();
             return ui.type(FORM + QStringLiteral("newPw2Tf"), QStringLiteral("secret98")) && ui.tap(FORM + QStringLiteral("pwOkBtn")) &&
                    ui.waitForTappable(QStringLiteral("myPagePopup.okBtn"), 5000);
         }},
    };
}

} // namespace zeltest
