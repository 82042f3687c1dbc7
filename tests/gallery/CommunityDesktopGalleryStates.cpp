/*
 * Drives the desktop community to the situations its gallery shows, working through the interface
 * by tapping named buttons. Nearly every path starts in board(), which signs in and opens the
 * community; the helpers after it go on from there, and editPage builds on memberList. They look
 * the view up afresh through community() instead of keeping it. A helper returns false as soon as
 * a step fails, and where a wait or a tap has not already reported the reason, app.fail gives one.
 */
#include "gallery/CommunityDesktopGalleryStates.h"

#include "app/AppForm.h"
#include "app/ZelFacade.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/PageNavigator.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/community/CommunityDesktopVer2.h"
#include "app/view/community/CommunityMediator.h"
#include "app/view/community/FriendList.h"
#include "app/view/community/ListVer2.h"
#include "app/view/community/MyList.h"
#include "app/view/community/MyListRow.h"
#include "app/view/community/RowVer2.h"
#include "app/view/community/ViewVer2.h"
#include "gallery/CommunityGalleryStates.h"
#include "gallery/GalleryApp.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/TextField.h"
#include "support/PersonJourney.h"

namespace zeltest {

namespace {

// Null as long as the mediator is not registered or its view is not the desktop one. The waits in
// board() test for that; code that runs after board() has succeeded uses the result directly.
std::shared_ptr<zel::CommunityDesktopVer2> community() {
    const auto mediator = zel::ZelFacade::gi().retrieveMediatorAs<zel::CommunityMediator>(zel::CommunityMediator::NAME);
    return mediator ? std::dynamic_pointer_cast<zel::CommunityDesktopVer2>(mediator->view()) : nullptr;
}

// The login, the day's study done, the community from the main menu; done when the board's avatars
// have their pictures. With `guide` the heart guide stays over the board.
bool board(GalleryApp& app, const QString& id = QStringLiteral("demo"), const QString& password = QStringLiteral("demo1234"),
           bool guide = false) {
    UiDriver& ui = app.ui();
    if (!app.startSignedIn(id, password) || !ui.waitForTappable(QStringLiteral("communityBtn"), 5000)) return false;
    // Both values are set after signing in and before the tap, so the community opens with them in
    // place. `guide` is turned round here: isUseHeart false is what leaves the heart guide up.
    zel::ZelCtrl::gi().studyAmtToday = QStringLiteral("500");
    zel::ZelCtrl::gi().isUseHeart = !guide;
    if (!ui.tap(QStringLiteral("communityBtn"))) return false;
    // Polled from the outside in: the view, its list, then the rows. Success means at least one
    // card, which is why later helpers may call first() on the rows without a check.
    if (!ui.waitUntil([] { return community() && community()->list() && !community()->list()->rows().isEmpty(); }, 10000,
                      QStringLiteral("the board")))
        return false;
    ui.advance(3000);
    return true;
}

// A page of the board by its navigator's buttons.
bool boardPage(GalleryApp& app, const QStringList& taps) {
    // The taps follow one another with no pause between them. Only after the last one does the
    // time run past the navigator's GET_DATA_TIME, with 100 ms to spare, and then 3 seconds more
    // for the page to fill and settle.
    if (!board(app)) return false;
    for (const QString& button : taps)
        if (!app.ui().tap(QStringLiteral("community.list.pageNav.") + button)) return false;
    app.ui().advance(zel::PageNavigator::GET_DATA_TIME + 100);
    app.ui().advance(3000);
    return true;
}

// The page of six that holds the board's long paragraph.
bool longPost(GalleryApp& app) {
    if (!board(app)) return false;
    // Looks through at most nine pages and stops on the first that has a post of more than 200
    // characters, leaving that page on show.
    for (int page = 1; page <= 9; ++page) {
        for (const auto& card : community()->list()->rows())
            if (card->data().content.size() > 200) return true;
        if (!app.ui().tap(QStringLiteral("community.list.pageNav.nextPageBtn"))) return false;
        // The first card of the old page is the mark that tells the pages apart. Holding its
        // pointer keeps the old card alive, so a new card cannot turn up at the same address and
        // look unchanged. If the list is already empty here, the mark is null and any card counts
        // as the new page.
        const auto before = community()->list()->rows().isEmpty() ? nullptr : community()->list()->rows().first();
        if (!app.ui().waitUntil([before] { return !community()->list()->rows().isEmpty() && community()->list()->rows().first() != before; },
                                5000, QStringLiteral("the next page")))
            return false;
        app.ui().advance(3000);
    }
    return app.fail(QStringLiteral("no long post on the board"));
}

bool dotMenu(GalleryApp& app) {
    if (!board(app)) return false;
    const auto cards = community()->list()->rows();
    // The fourth card when there are that many, otherwise the first, which board() guarantees.
    const auto card = cards.size() > 3 ? cards.at(3) : cards.first();
    if (!app.ui().tap(QStringLiteral("community.list.") + card->name() + QStringLiteral(".rowMenuBtn"))) return false;
    app.ui().advance(300);
    return card->menu() != nullptr || app.fail(QStringLiteral("no dot menu"));
}

// One of the menu bar's member lists; `emptied` takes the member's comments off the store first.
bool memberList(GalleryApp& app, const QString& button, bool emptied = false) {
    // Done before board() signs in, so the lists are read from the changed store. The statement
    // names member 1001 and touches only rows with a parent, that is comments and not posts. It
    // has to stay in step with the account board() uses by default, or the list will not come up
    // empty.
    if (emptied &&
        !app.standin().service().store().exec(QStringLiteral("UPDATE board_posts SET is_deleted = 1 WHERE member_idx = 1001 AND parent_idx <> 0")))
        return app.fail(QStringLiteral("the comments stay"));
    if (!board(app)) return false;
    if (!app.ui().tap(QStringLiteral("community.menu.") + button)) return false;
    // An emptied list never gets rows, so the wait then looks for its visible "nothing here" text
    // instead.
    if (!app.ui().waitUntil([emptied] {
            const auto list = community()->myList();
            return list && (emptied ? list->zeroText()->visible() : !list->rows().isEmpty());
        }, 10000, QStringLiteral("the member list")))
        return false;
    app.ui().advance(1000);
    return true;
}

// Opens the card of the first author on the page who is not the signed-in member. The index is
// kept as text in the row and as a number in ZelCtrl, hence the conversion.
bool memberCard(GalleryApp& app) {
    if (!board(app)) return false;
    for (const auto& card : community()->list()->rows()) {
        if (card->data().memIdx == QString::number(zel::ZelCtrl::gi().memIdx)) continue;
        if (!app.ui().tap(QStringLiteral("community.list.") + card->name() + QStringLiteral(".viewMemInfoBtn"))) return false;
        if (!app.ui().waitForTappable(QStringLiteral("memInfo.closeBtn"), 10000)) return false;
        app.ui().advance(3000);
        return true;
    }
    return app.fail(QStringLiteral("no other member's card"));
}

// The board's post with the most comments, opened and scrolled down by the wheel to them.
bool postScrolled(GalleryApp& app) {
    if (!board(app)) return false;
    std::shared_ptr<zel::RowVer2> most;
    // Only a strictly higher count replaces the choice, so the earliest card wins a tie: counts of
    // 2, 5, 5 pick the second. A count that is not a number reads as 0.
    for (const auto& card : community()->list()->rows())
        if (!most || card->data().replyCnt.toInt() > most->data().replyCnt.toInt()) most = card;
    if (!app.ui().tap(QStringLiteral("community.list.") + most->name() + QStringLiteral(".viewBtn")) ||
        !app.ui().waitUntil([] { return community()->view() != nullptr; }, 10000, QStringLiteral("the post")))
        return false;
    app.ui().advance(2000);
    // Measured after the 2 seconds above, when the post has been laid out, so that the wheel turns
    // over its text and reaches the pane.
    const QPointF over = app.ui().find(QStringLiteral("community.view.contentTf"))->getBounds(nullptr).center();
    for (int turn = 0; turn < 3; ++turn) app.host().wheel(over, -1);
    app.ui().advance(3000);
    // Checks the outcome, as a wheel turn gives no result of its own to test.
    return community()->view()->pane()->position() > 0 || app.fail(QStringLiteral("the post did not scroll"));
}

bool writePage(GalleryApp& app) {
    if (!board(app) || !typeAPost(app.ui(), QStringLiteral("community.list.writeBtn"))) return false;
    app.ui().advance(3000);
    return true;
}

// The edit page of the member's own post, from its card's dot menu.
bool editPage(GalleryApp& app) {
    if (!memberList(app, QStringLiteral("myListBtn"))) return false;
    UiDriver& ui = app.ui();
    // Safe to take the first row, because memberList returns true here only once the list has
    // rows.
    const auto row = community()->myList()->rows().first();
    if (!ui.tap(QStringLiteral("community.myList.") + row->name() + QStringLiteral(".goViewBtn")) ||
        !ui.waitUntil([] { return community()->view() != nullptr; }, 10000, QStringLiteral("the post")))
        return false;
    ui.advance(500);
    // The menu's first button, btn0, leads to the edit page; the submit button becoming tappable
    // is the sign that the page has opened.
    if (!ui.tap(QStringLiteral("community.view.rowMenuBtn")) || !ui.tap(QStringLiteral("community.view.btn0")) ||
        !ui.waitForTappable(QStringLiteral("writePage.submitBtn"), 2000))
        return false;
    ui.advance(3000);
    return true;
}

// Signs in as the learner account instead of the default one, since the wait below succeeds only
// for a member who has friends.
bool friends(GalleryApp& app) {
    if (!board(app, QStringLiteral("learner"), QStringLiteral("learner1234"))) return false;
    if (!app.ui().tap(QStringLiteral("community.menu.myFriendListBtn"))) return false;
    if (!app.ui().waitUntil([] { return community()->friendList() && !community()->friendList()->rows().isEmpty(); }, 10000,
                            QStringLiteral("the friends")))
        return false;
    app.ui().advance(3000);
    return true;
}

} // namespace

// Each state carries the desktop form as its third value. Helpers that take only the app are
// passed as they are, and those with further arguments are wrapped in a lambda. QStringList(5,
// ...) is a list of five equal entries, so the second-window state presses the next button five
// times.
QList<GalleryState> communityDesktopGalleryStates() {
    const zel::AppForm desktop = zel::AppForm::desktop();
    return {
        {QStringLiteral("desktop-community-board-heart-guide"),
         [](GalleryApp& app) { return board(app, QStringLiteral("demo"), QStringLiteral("demo1234"), true); }, desktop},
        {QStringLiteral("desktop-community-board-long-post"), longPost, desktop},
        {QStringLiteral("desktop-community-dot-menu"), dotMenu, desktop},
        {QStringLiteral("desktop-community-board-second-window"),
         [](GalleryApp& app) { return boardPage(app, QStringList(5, QStringLiteral("nextPageBtn"))); }, desktop},
        {QStringLiteral("desktop-community-my-posts"), [](GalleryApp& app) { return memberList(app, QStringLiteral("myListBtn")); }, desktop},
        {QStringLiteral("desktop-community-my-comments"),
         [](GalleryApp& app) { return memberList(app, QStringLiteral("myCommentListBtn")); }, desktop},
        {QStringLiteral("desktop-community-my-comments-empty"),
         [](GalleryApp& app) { return memberList(app, QStringLiteral("myCommentListBtn"), true); }, desktop},
        {QStringLiteral("desktop-community-liked-posts"),
         [](GalleryApp& app) { return memberList(app, QStringLiteral("myLikeListBtn")); }, desktop},
        {QStringLiteral("desktop-community-member-card"), memberCard, desktop},
        {QStringLiteral("desktop-community-post-scrolled"), postScrolled, desktop},
        {QStringLiteral("desktop-community-write-page"), writePage, desktop},
        {QStringLiteral("desktop-community-edit-page"), editPage, desktop},
        {QStringLiteral("desktop-community-friends"), friends, desktop},
    };
}

} // namespace zeltest
