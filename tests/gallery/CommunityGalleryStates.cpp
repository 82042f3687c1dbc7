#include "gallery/CommunityGalleryStates.h"

#include "app/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/view/community/CommunityMediator.h"
#include "app/view/community/CommunityMobile2.h"
#include "app/view/community/CommunityMobileRow.h"
#include "app/view/community/ListVer2Mobile.h"
#include "app/view/community/ViewVer2.h"
#include "support/PersonJourney.h"
#include "gallery/GalleryApp.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/Sprite.h"
#include "runtime/services/TouchScroller.h"

#include <algorithm>

namespace zeltest {

namespace {

std::shared_ptr<zel::CommunityMobile2> community() {
    const auto mediator = zel::ZelFacade::gi().retrieveMediatorAs<zel::CommunityMediator>(zel::CommunityMediator::NAME);
    return mediator ? std::dynamic_pointer_cast<zel::CommunityMobile2>(mediator->view()) : nullptr;
}

// Start-up, the login, the guide closed, the day's study done, then the community by its menu
// button; done when the board's avatars have their pictures.
bool board(GalleryApp& app, const QString& id = QStringLiteral("demo"), const QString& password = QStringLiteral("demo1234")) {
    app.host().stage().setMouseIsTouch(true); // the phone form takes the pointer as touch
    app.start();
    UiDriver& ui = app.ui();
    if (!journey::logIn(ui, id, password) || !ui.waitForTappable(QStringLiteral("communityBtn"), 5000)) return false;
    zel::ZelCtrl::gi().studyAmtToday = QStringLiteral("500");
    if (!ui.tap(QStringLiteral("communityBtn"))) return false;
    if (!ui.waitUntil([] { return community() && community()->list() && !community()->list()->rows().isEmpty(); }, 10000,
                      QStringLiteral("the board")))
        return false;
    ui.advance(3000); // the avatars' pictures
    return true;
}

bool scrolled(GalleryApp& app) {
    if (!board(app)) return false;
    UiDriver& ui = app.ui();
    const auto first = community()->list()->rows().first();
    if (!ui.drag(QStringLiteral("community.list.") + first->name() + QStringLiteral(".viewBtn"), 0, -700, 12)) return false;
    ui.advance(3000);
    return community()->list()->scroller()->percentY() > 0 || app.fail(QStringLiteral("the list did not scroll"));
}

bool rowMenu(GalleryApp& app) {
    if (!board(app)) return false;
    const auto list = community()->list();
    for (const auto& row : list->rows()) {
        if (row->data().memIdx != QString::number(zel::ZelCtrl::gi().memIdx)) continue;
        // Scrolled to the member's own post first.
        const double range = list->listPanel()->height() - list->scroller()->viewportSize().height();
        list->scroller()->setPercentY(range > 0 ? std::clamp((row->y() - 300) / range * 100, 0.0, 100.0) : 0);
        list->scroller()->_kell_goMover();
        app.ui().advance(3000);
        const QString path = QStringLiteral("community.list.") + row->name() + QStringLiteral(".menuBtn");
        if (!app.ui().canTap(path)) continue;
        if (!app.ui().tap(path)) return false;
        app.ui().advance(300);
        return community()->subMenu() != nullptr || app.fail(QStringLiteral("no action sheet"));
    }
    return app.fail(QStringLiteral("no own post in sight"));
}

// A post of another member with comments, opened and liked; `frames` frames of the heart's fade.
bool likedPost(GalleryApp& app, int frames) {
    if (!board(app)) return false;
    UiDriver& ui = app.ui();
    for (const auto& row : community()->list()->rows()) {
        const zel::CommuListData& d = row->data();
        if (d.memIdx == QString::number(zel::ZelCtrl::gi().memIdx) || d.isLike || d.replyCnt.toInt() < 2) continue;
        const QString path = QStringLiteral("community.list.") + row->name() + QStringLiteral(".viewBtn");
        if (!ui.canTap(path)) continue;
        if (!ui.tap(path) || !ui.waitUntil([] { return community()->view() != nullptr; }, 10000, QStringLiteral("the post")))
            return false;
        ui.advance(3000);
        if (!ui.tap(QStringLiteral("view.likeBtn"))) return false;
        ui.frames(frames);
        return true;
    }
    return app.fail(QStringLiteral("no post to like in sight"));
}

} // namespace

QList<GalleryState> communityGalleryStates() {
    return {
        {QStringLiteral("community-board"), [](GalleryApp& app) { return board(app); }},
        {QStringLiteral("community-board-scrolled"), scrolled},
        {QStringLiteral("community-row-menu"), rowMenu},
        {QStringLiteral("community-post-heart"), [](GalleryApp& app) { return likedPost(app, 8); }},
        {QStringLiteral("community-post-heart-end"), [](GalleryApp& app) { return likedPost(app, 60); }},
    };
}

} // namespace zeltest
