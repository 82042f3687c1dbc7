/*
 * Drives the phone community to the situations its gallery shows, and holds typeAPost, which the
 * desktop states use too. Most paths start in board(), which signs in and opens the community, and
 * then build on each other: editPage goes through rowMenu, commentPage and commentMenu through
 * likedPost, memberCard through friends. Only memberCardInShell stays out of the community and
 * makes its own start. Rows are found by what they hold, not by fixed position, and a helper
 * returns false at the first step that fails.
 */
#include "gallery/CommunityGalleryStates.h"

#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/view/common/CommonSubMenu.h"
#include "app/view/common/CommonSubMenuRow.h"
#include "app/view/community/CommunityMediator.h"
#include "app/view/community/CommunityMobile2.h"
#include "app/view/community/CommentVer2.h"
#include "app/view/community/CommunityMobileRow.h"
#include "app/view/community/FriendList.h"
#include "app/view/community/FriendRow.h"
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

// Null until the community is open in its phone form; the cast gives null for a view of another
// class. The polling lambdas call it anew each time because the view appears only some time after
// the tap.
std::shared_ptr<zel::CommunityMobile2> community() {
    const auto mediator = zel::ZelFacade::gi().retrieveMediatorAs<zel::CommunityMediator>(zel::CommunityMediator::NAME);
    return mediator ? std::dynamic_pointer_cast<zel::CommunityMobile2>(mediator->view()) : nullptr;
}

// Start-up, the login, the guide closed, the day's study done, then the community by its menu
// button; done when the board's avatars have their pictures.
bool board(GalleryApp& app, const QString& id = QStringLiteral("demo"), const QString& password = QStringLiteral("demo1234")) {
    app.host().stage().setMouseIsTouch(true); // the phone form takes the pointer as touch
    UiDriver& ui = app.ui();
    if (!app.startSignedIn(id, password) || !ui.waitForTappable(QStringLiteral("communityBtn"), 5000)) return false;
    // Set between the sign-in and the tap, so the community already finds it when it opens.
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
    // The pointer goes up by 700, which moves the list down. The row's own button serves as the
    // grip, and the check on percentY below tells a real scroll from a drag that was taken as
    // something else.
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
        // Turns the row's place into a percentage of the scrollable height, aiming 300 below the
        // top of the view. With a panel of 2000 and a viewport of 800 the range is 1200, and a row
        // at 900 gives (900 - 300) / 1200 * 100 = 50. A row at 200 would come out negative and is
        // held at 0. A list that fits its viewport has no range, so the division is skipped.
        list->scroller()->setPercentY(range > 0 ? std::clamp((row->y() - 300) / range * 100, 0.0, 100.0) : 0);
        list->scroller()->_kell_goMover();
        app.ui().advance(3000);
        const QString path = QStringLiteral("community.list.") + row->name() + QStringLiteral(".menuBtn");
        // Even after scrolling, the button may be covered or out of reach; the search then goes on
        // to the member's next post.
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
        // Counted in frames, not milliseconds, so the heart is caught at the same step on each
        // run.
        ui.frames(frames);
        return true;
    }
    return app.fail(QStringLiteral("no post to like in sight"));
}


// The write page with a text typed.
bool writePage(GalleryApp& app) {
    if (!board(app) || !typeAPost(app.ui(), QStringLiteral("community.menu.newBtn"))) return false;
    app.ui().advance(500);
    return true;
}

// A post's comment field tapped: the comment page under the bar's own title, a first line typed at once.
bool commentPage(GalleryApp& app) {
    if (!likedPost(app, 60)) return false;
    UiDriver& ui = app.ui();
    if (!ui.tap(QStringLiteral("view.writeCommentField")) || !ui.waitForTappable(QStringLiteral("writePage.submitBtn"), 2000))
        return false;
    // No field is tapped before this, so the text arrives only if the comment page has taken the
    // focus by itself when it opened.
    ui.host().typeText(QStringLiteral("저도 이 단어 헷갈렸어요!"));
    ui.advance(500);
    return true;
}

// A post with several comments, one comment's menu open.
bool commentMenu(GalleryApp& app) {
    if (!likedPost(app, 60)) return false;
    const auto view = community()->view();
    // Checked although likedPost asks for two comments: that count comes from the board's row,
    // while this list belongs to the opened post.
    if (!view || view->commentList().isEmpty()) return app.fail(QStringLiteral("no comment"));
    if (!app.ui().tap(QStringLiteral("view.") + view->commentList().first()->name() + QStringLiteral(".rowMenuBtn"))) return false;
    app.ui().advance(300);
    return community()->subMenu() != nullptr || app.fail(QStringLiteral("no action sheet"));
}

// Uses the learner account, as the state needs a member with friends. Once this returns true there
// is at least one row, which memberCard relies on.
bool friends(GalleryApp& app) {
    if (!board(app, QStringLiteral("learner"), QStringLiteral("learner1234"))) return false;
    if (!app.ui().tap(QStringLiteral("community.menu.myFriendListBtn"))) return false;
    if (!app.ui().waitUntil([] { return community()->friendList() && !community()->friendList()->rows().isEmpty(); }, 10000,
                            QStringLiteral("the friends")))
        return false;
    app.ui().advance(3000);
    return true;
}

bool memberCard(GalleryApp& app) {
    if (!friends(app)) return false;
    const auto first = community()->friendList()->rows().first();
    if (!app.ui().tap(QStringLiteral("friendList.") + first->name() + QStringLiteral(".memInfoBtn"))) return false;
    if (!app.ui().waitForTappable(QStringLiteral("memInfo.closeBtn"), 10000)) return false;
    app.ui().advance(3000);
    return true;
}

// The edit page of the member's own post, from its row's menu.
bool editPage(GalleryApp& app) {
    if (!rowMenu(app)) return false;
    const auto sheet = community()->subMenu();
    for (const auto& entry : sheet->rows()) {
        if (entry->text() != zel::CommunityView::M_UPDATE) continue;
        // The entry is recognised by its label and then given a name, so that the driver, which
        // finds things by path, can tap it.
        entry->setName(QStringLiteral("editEntry"));
        if (!app.ui().tap(QStringLiteral("subMenu.editEntry")) || !app.ui().waitForTappable(QStringLiteral("writePage.submitBtn"), 2000))
            return false;
        app.ui().advance(500);
        return true;
    }
    return app.fail(QStringLiteral("no edit entry"));
}

// The card in the shell: the statistics, the ranking, a ranking row's avatar tapped.
bool memberCardInShell(GalleryApp& app) {
    // board() is not used on this path, so the pointer has to be set to touch here as well.
    app.host().stage().setMouseIsTouch(true);
    UiDriver& ui = app.ui();
    if (!app.startSignedIn(QStringLiteral("demo"), QStringLiteral("demo1234"))) return false;
    if (!ui.tap(QStringLiteral("studyInfoBtn")) || !ui.waitForTappable(QStringLiteral("StudyInfoPage.rankingBtn"), 10000) ||
        !ui.tap(QStringLiteral("StudyInfoPage.rankingBtn")) || !ui.waitForTappable(QStringLiteral("myRankBtn"), 10000))
        return false;
    QString avatar;
    if (!ui.waitUntil(
            [&ui, &avatar] {
                // Tried again on each poll, since the panel, its rows and their avatars may come
                // at different times. Children that are not ranking rows are skipped, and so is
                // rank1001. The first avatar that can be tapped ends the wait: a row named
                // rank1002 would leave "rank1002.cha" in `avatar`, which is captured by reference
                // so that the tap below can use it.
                const auto panel = ui.findAs<rt::DisplayObjectContainer>(QStringLiteral("rowPanel"));
                for (int i = 0; panel && i < panel->numChildren(); ++i) {
                    const QString name = panel->getChildAt(i)->name();
                    if (!name.startsWith(QStringLiteral("rank")) || name == QStringLiteral("rank1001")) continue;
                    if (ui.canTap(name + QStringLiteral(".cha"))) {
                        avatar = name + QStringLiteral(".cha");
                        return true;
                    }
                }
                return false;
            },
            30000, QStringLiteral("a ranking avatar")))
        return false;
    if (!ui.tap(avatar) || !ui.waitForTappable(QStringLiteral("memInfo.closeBtn"), 10000)) return false;
    ui.advance(3000);
    return true;
}

// The post with the most comments, opened.
bool postWithComments(GalleryApp& app) {
    if (!board(app)) return false;
    UiDriver& ui = app.ui();
    std::shared_ptr<zel::CommunityMobileRow> most;
    // A tie stays with the earlier row, because only a higher count replaces it.
    for (const auto& row : community()->list()->rows())
        if (!most || row->data().replyCnt.toInt() > most->data().replyCnt.toInt()) most = row;
    if (!most) return app.fail(QStringLiteral("no post"));
    const auto list = community()->list();
    const double range = list->listPanel()->height() - list->scroller()->viewportSize().height();
    // The same reckoning as in rowMenu, bringing the chosen row into view before its button is
    // tapped.
    list->scroller()->setPercentY(range > 0 ? std::clamp((most->y() - 300) / range * 100, 0.0, 100.0) : 0);
    list->scroller()->_kell_goMover();
    ui.advance(1000);
    if (!ui.tap(QStringLiteral("community.list.") + most->name() + QStringLiteral(".viewBtn")) ||
        !ui.waitUntil([] { return community()->view() != nullptr; }, 10000, QStringLiteral("the post")))
        return false;
    ui.advance(3000);
    return true;
}

} // namespace

// Opens the write page and types two lines. `writeButton` is the path of the button that leads
// there, which differs between the phone and the desktop form, while the names inside the page are
// the same. The page must already be reachable, so callers run board() first; they also let time
// pass afterwards, as nothing is awaited after the last line.
bool typeAPost(UiDriver& ui, const QString& writeButton) {
    if (!ui.tap(writeButton) || !ui.waitForTappable(QStringLiteral("writePage.submitBtn"), 2000)) return false;
    if (!ui.type(QStringLiteral("writePage.textTf"), QStringLiteral("오늘 배운 단어를 정리해 봤어요."))) return false;
    // Enter is sent as a key press between the two texts, so the line break is made the way a
    // keyboard makes it.
    ui.key(13, QStringLiteral("\r"));
    return ui.type(QStringLiteral("writePage.textTf"), QStringLiteral("apple, banana, cherry — 내일은 과일 말고 동물!"));
}

// No form is given here, unlike in the desktop list. board needs a lambda even with its defaults,
// because default arguments are not part of a function's type and the plain name would not fit a
// callback that takes only the app.
QList<GalleryState> communityGalleryStates() {
    return {
        {QStringLiteral("community-board"), [](GalleryApp& app) { return board(app); }},
        {QStringLiteral("community-board-scrolled"), scrolled},
        {QStringLiteral("community-row-menu"), rowMenu},
        {QStringLiteral("community-post-heart"), [](GalleryApp& app) { return likedPost(app, 8); }},
        {QStringLiteral("community-post-heart-end"), [](GalleryApp& app) { return likedPost(app, 60); }},
        {QStringLiteral("community-post-comments"), postWithComments},
        {QStringLiteral("community-comment-menu"), commentMenu},
        {QStringLiteral("community-write-page"), writePage},
        {QStringLiteral("community-comment-page"), commentPage},
        {QStringLiteral("community-edit-page"), editPage},
        {QStringLiteral("community-friends"), friends},
        {QStringLiteral("community-member-card"), memberCard},
        {QStringLiteral("community-member-card-shell"), memberCardInShell},
    };
}

} // namespace zeltest
