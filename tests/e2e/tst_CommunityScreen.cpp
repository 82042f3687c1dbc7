#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/ZelMobileMain.h"
#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/PopupData.h"
#include "app/consts/ZelCMD.h"
#include "app/model/vo/CommunityValue.h"
#include "app/model/vo/UserLoginData.h"
#include "app/view/common/CommonSubMenu.h"
#include "app/view/common/CommonSubMenuRow.h"
#include "app/consts/PopupMsg.h"
#include "app/view/community/CommunityMediator.h"
#include "app/view/shell/Base.h"
#include "app/view/community/CommunityMenuMobile.h"
#include "app/view/community/CommunityMobile2.h"
#include "app/view/community/CommentVer2.h"
#include "app/view/community/CommunityMobileRow.h"
#include "app/view/community/HeartMotion.h"
#include "app/view/community/FriendList.h"
#include "app/view/community/ListVer2Mobile.h"
#include "app/view/community/MemInfo.h"
#include "app/view/community/WritePage.h"
#include "app/view/community/ViewVer2.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/KeyCode.h"
#include "runtime/services/HeadlessNativeField.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"
#include "support/NoteRecorder.h"
#include "support/StandinAppFixture.h"
#include "support/PersonJourney.h"
#include "support/UiDriver.h"

#include <QUrl>
#include <QtTest>

using namespace zel;

// The community screen from the main menu by taps, against the stand-in's board pages in-process:
// browsing and scrolling the board, opening a post, liking and taking the like back (and finding it
// stored), the row menus, a delete, the member lists, the daily lock, the guest, the back logic and
// leaving while a reply is still on its way.
class tst_CommunityScreen : public QObject {
    Q_OBJECT

    zeltest::StandinAppFixture m_app;
    // The driver is constructed on this stage, so cleanup() releases m_ui before m_host.
    std::unique_ptr<rt::HeadlessStage> m_host;
    std::unique_ptr<zeltest::UiDriver> m_ui;
    // The root of the running app. It is kept here so that restartApp() can take it off the stage
    // and logIn() can put a new one in its place.
    std::shared_ptr<ZelMobileMain> m_document;
    // Replaced by a fresh recorder on a restart and cleared at the end of logIn(), so counts in
    // the tests begin after the login.
    std::shared_ptr<zeltest::NoteRecorder> m_notes;

    // Null both when no mediator is registered and when its view is not this screen. Tests rely on
    // that to see that the community has been left.
    std::shared_ptr<CommunityMobile2> community() const {
        const auto mediator = ZelFacade::gi().retrieveMediatorAs<CommunityMediator>(CommunityMediator::NAME);
        return mediator ? std::dynamic_pointer_cast<CommunityMobile2>(mediator->view()) : nullptr;
    }
    // Null while the screen is open but its first list has not been built. The result is the list
    // shown now, so a pointer kept from an earlier call can be compared with it to notice a
    // replacement.
    std::shared_ptr<ListVer2Mobile> list() const {
        const auto view = community();
        return view ? view->list() : nullptr;
    }
    // Null whenever no post is open, which is how the tests tell a drag or a refused tap from a
    // real opening.
    std::shared_ptr<ViewVer2> postView() const {
        const auto view = community();
        return view ? view->view() : nullptr;
    }
    // The value of a variable in the last request to `page`.
    QString lastValue(const QString& page, const QString& name) const {
        const auto& sent = m_app.transport().transport()->sent();
        // Goes from the newest request to the oldest. A request to the page that lacks the
        // variable does not end the search, so an older one may supply the value.
        for (auto it = sent.crbegin(); it != sent.crend(); ++it) {
            if (QUrl(it->url).fileName() != page) continue;
            for (const auto& [n, v] : it->variables)
                if (n == name) return v;
        }
        // An empty result therefore means either an empty value or no such request.
        return QString();
    }
    // Counts requests since the last clearSent(). Only the file name is compared, so a URL ending
    // in /Api/BoardCommList.aspx?x=1 counts for BoardCommList.aspx.
    int asked(const QString& page) const {
        int n = 0;
        for (const auto& request : m_app.transport().transport()->sent()) n += QUrl(request.url).fileName() == page;
        return n;
    }
    // Reads the store directly and not through the app. The tests use type 1 for likes and type 2
    // for reports. A query without a result row gives -1, which cannot be mistaken for a count of
    // zero.
    int storedRefers(int memIdx, int type) {
        const auto row = m_app.service().store().selectOne(
            QStringLiteral("SELECT COUNT(*) AS n FROM board_refers WHERE member_idx = ? AND refer_type = ?"), {memIdx, type});
        return row ? row->value(QStringLiteral("n")).toInt() : -1;
    }
    // The text is taken from the notification's data and not from the popup widget, so it is
    // available before the popup can be tapped. A note without PopupData gives an empty string.
    QString lastPopup() const {
        const auto* popup = m_notes->last(BaseView::POPUP_OPEN).bodyAs<PopupData>();
        return popup ? popup->popupMsg : QString();
    }
    // The first row shown whose record satisfies `pick`.
    std::shared_ptr<CommunityMobileRow> rowWhere(const std::function<bool(const CommuListData&)>& pick) const {
        const auto page = list();
        if (!page) return nullptr;
        // Searches only rows that are already built, in list order. A post further down can be
        // missed until everyRowBuilt() has waited for the rest.
        for (const auto& row : page->rows())
            if (pick(row->data())) return row;
        return nullptr;
    }
    // The list builds the rows below its first screens a frame at a time.
    bool everyRowBuilt() {
        // The list keeps all its records from the start and the rows catch up with them, so equal
        // sizes mean that building has ended. list() is tested first because it may still be null.
        return m_ui->waitUntil([this] { return list() && list()->rows().size() == list()->keepDataList().size(); }, 5000,
                               QStringLiteral("every row of the list"));
    }
    // Scrolls the list so that the row's top stands near the viewport's top.
    void bringIntoView(const std::shared_ptr<CommunityMobileRow>& row) {
        const auto scroller = list()->scroller();
        const double range = list()->listPanel()->height() - scroller->viewportSize().height();
        // The scroller works in percent of the distance it can travel. With a panel of 2000, a
        // viewport of 800 and a row at y 600, the range is 1200 and the result 50. A row at y 1500
        // would give 125 and is held at 100. A list that fits in the viewport has no range and
        // stays at 0, which also avoids a division by zero.
        scroller->setPercentY(range > 0 ? std::clamp(row->y() / range * 100, 0.0, 100.0) : 0);
        scroller->_kell_goMover();
        m_ui->advance(100);
    }
    // Builds the driver's path to a part inside one particular row: a row named r1 and the part
    // viewBtn give community.list.r1.viewBtn.
    static QString rowPath(const std::shared_ptr<CommunityMobileRow>& row, const QString& part) {
        return QStringLiteral("community.list.") + row->name() + QLatin1Char('.') + part;
    }

    // Start-up, the login typed and tapped, the guide closed, the daily study done.
    void logIn(const QString& id, const QString& password) {
        // A new document each time, so the same method serves the first start and the start after
        // restartApp().
        m_document = std::make_shared<ZelMobileMain>();
        m_host->addChild(m_document);
        m_document->start();
        zeltest::UiDriver& ui = *m_ui;
        // After a restart the id field offers the last member's id: it is emptied first.
        ZEL_UI(ui, waitForTappable(QStringLiteral("loginBtn"), 60000));
        ui.advance(100);
        // The remembered id is removed one character at a time. Left in place, it would mix with
        // the id typed below.
        if (rt::HeadlessNativeField* idField = ui.nativeFieldAt(QStringLiteral("idPanel"))) {
            idField->tapIn();
            while (!idField->state().text.isEmpty()) ui.key(rt::KeyCode::BACKSPACE);
        }
        // The login by taps; a member's new notes open the notes box first, then the guide.
        QVERIFY2(zeltest::journey::logIn(ui, id, password), qPrintable(ui.error()));
        ZEL_UI(ui, waitForTappable(QStringLiteral("communityBtn"), 5000));
        // Written straight into the controller in place of real study. The daily lock test sets
        // the same field to 0 to have its taps refused.
        ZelCtrl::gi().studyAmtToday = QStringLiteral("500");
        // Comes last so that popups and loading notes from the start-up and the login do not enter
        // a test's counts.
        m_notes->clear();
    }
    // The overlay is judged by Base's count of running loads, so one load that ends while another
    // runs does not make this false. Without a Base view the answer is false as well.
    bool overlayShown() const {
        const auto mediator = ZelFacade::gi().retrieveMediator(QStringLiteral("BaseMediator"));
        const auto base = mediator ? mediator->viewAs<Base>() : nullptr;
        return base && base->loadingCnt() > 0;
    }
    // Only the kinds named here are recorded. A test that counts another notification has to add
    // it to this list first.
    void installNotes() {
        m_notes = zeltest::NoteRecorder::install({BaseView::POPUP_OPEN, ZelCMD::START_FRONT, BaseView::MAKE_LOADING,
                                                  BaseView::REMOVE_LOADING, ZelCMD::COMMON_REQUEST});
    }
    // The app closed and started again on the same stand-in, for a second member.
    void restartApp() {
        // Keeps the order of cleanup(): the recorder goes first, then the facade, then the
        // document. The fixture, the stage and the driver stay, so what the first member stored is
        // there for the second.
        m_notes.reset();
        m_host->stage().removeChild(m_document);
        mvc::Facade::reset();
        m_document.reset();
        // The globals are reset once the old document is gone, and the facade is asked for again
        // before installNotes(), as in init().
        zeltest::RunScope::resetGlobals();
        ZelFacade::gi();
        installNotes();
    }
    // Leaves the test on the main board with the request log holding only what the entry itself
    // sent. Later checks such as a count of exactly 1 for the board page depend on that.
    void openCommunity() {
        zeltest::UiDriver& ui = *m_ui;
        m_app.transport().transport()->clearSent();
        ZEL_UI(ui, tap(QStringLiteral("communityBtn")));
        // Both conditions are needed: list() is null until the board's reply has been turned into
        // a list, and the rows are what the tests work on.
        ZEL_UI(ui, waitUntil([this] { return list() && !list()->rows().isEmpty(); }, 10000, QStringLiteral("the board")));
        ui.advance(500);
    }
    // Call it with no post open. The wait only looks for a post view, so one that is already there
    // would satisfy it at once. A row far down the list should first go through bringIntoView(),
    // since the tap has to reach it.
    void openRow(const std::shared_ptr<CommunityMobileRow>& row) {
        zeltest::UiDriver& ui = *m_ui;
        ZEL_UI(ui, tap(rowPath(row, QStringLiteral("viewBtn"))));
        ZEL_UI(ui, waitUntil([this] { return postView() != nullptr; }, 10000, QStringLiteral("the post view")));
        ui.advance(300);
    }

private Q_SLOTS:
    // The symbol library is a single instance for the process, so it is loaded once and not for
    // each test.
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    // Runs before every test, data rows included, so each one starts with its own fixture, stage
    // and facade.
    void init() {
        QVERIFY(m_app.setUp());
        m_host = std::make_unique<rt::HeadlessStage>();
        m_host->stage().setMouseIsTouch(true); // the phone form
        // The driver shares the fixture's clock, so advancing the driver moves the app's time
        // along with it.
        m_ui = std::make_unique<zeltest::UiDriver>(*m_host, m_app.clock());
        ZelFacade::gi();
        installNotes();
    }
    // Takes things down from the outside in: the recorder, the facade, the document, then the
    // driver and its stage, and the fixture last because the others ran on its transport and
    // clock.
    void cleanup() {
        m_notes.reset();
        mvc::Facade::reset();
        m_document.reset();
        m_ui.reset();
        m_host.reset();
        m_app.tearDown();
    }

    // One journey as member 1001, from scrolling to liking and back out to the main menu. Its
    // steps build on each other, so the scroll position and the like count taken early are
    // compared again later.
    void browseScrollLikeAndFindTheLikeStored() {
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        openCommunity();
        zeltest::UiDriver& ui = *m_ui;
        // Entry asks for 50 rows of the community board, all members' posts.
        QCOMPARE(lastValue(QStringLiteral("BoardCommList.aspx"), QStringLiteral("PageSize")), QStringLiteral("50"));
        QCOMPARE(lastValue(QStringLiteral("BoardCommList.aspx"), QStringLiteral("IsSelf")), QStringLiteral("0"));
        QCOMPARE(lastValue(QStringLiteral("BoardCommList.aspx"), QStringLiteral("BoardConfigIdx")), QStringLiteral("2"));
        // A lower bound and not the requested 50, since rows below the first screens may still be
        // under construction.
        QVERIFY(list()->rows().size() >= 24);
        QCOMPARE(ui.text(QStringLiteral("community.menu.titleTf")), QStringLiteral("커뮤니티"));
        // Rows stack 12 px apart.
        const auto& rows = list()->rows();
        // For example, a first row at y 0 with a height of 100 puts the second at y 112.
        QCOMPARE(rows.at(1)->y(), rows.at(0)->y() + rows.at(0)->getRowHeight() + 12);
        // A drag scrolls the list and opens nothing.
        const auto first = rows.first();
        // The drag starts on the very button that opens a post, so the check covers the case where
        // a press on a row turns into a scroll.
        ZEL_UI(ui, drag(rowPath(first, QStringLiteral("viewBtn")), 0, -400));
        ui.advance(1500);
        QVERIFY(list()->scroller()->percentY() > 0);
        QVERIFY(!postView());
        // A short drag that ends on its row keeps the row but opens nothing.
        const auto shortDrag = list()->rows().at(3);
        bringIntoView(shortDrag);
        ZEL_UI(ui, drag(rowPath(shortDrag, QStringLiteral("viewBtn")), 0, -40, 4));
        ui.advance(1500);
        // The press still marks the row as the last one touched, although no post follows from it.
        QCOMPARE(list()->keepLastView(), shortDrag);
        QVERIFY(!postView());
        // A tap on another member's post not yet liked opens it, one more view than the list said.
        const auto row = rowWhere([](const CommuListData& d) { return d.memIdx != QStringLiteral("1001") && !d.isLike; });
        QVERIFY(row);
        bringIntoView(row);
        // A copy, so the expected counts stay those of the list as it was before the post was
        // opened.
        const CommuListData record = row->data();
        // Read after bringIntoView(), which moves the list. It is the position that must be saved
        // on opening and found again on returning.
        const double saved = list()->scroller()->percentY();
        openRow(row);
        QVERIFY(ZelCtrl::gi().isScrollYperSave);
        QCOMPARE(ZelCtrl::gi().scrollYper, saved);
        QCOMPARE(postView()->keepData().boardIdx, record.boardIdx);
        // The counts are strings in the record, so a viewCnt of "7" is expected to show as 8.
        QCOMPARE(ui.text(QStringLiteral("view.viewTf")), QString::number(record.viewCnt.toInt() + 1));
        QCOMPARE(postView()->likeBtn()->currentFrame(), 1);
        // Like: the heart fills, the count rises at once and the heart fades out on the frames.
        const int likes = record.likeCnt.toInt();
        // The seed may already hold likes of this member, so the checks below compare with this
        // number plus one and not with a fixed count.
        const int stored = storedRefers(1001, 1); // the member's likes of the seed
        ZEL_UI(ui, tap(QStringLiteral("view.likeBtn")));
        QCOMPARE(postView()->likeBtn()->currentFrame(), 2);
        // Checked directly after the tap with no wait, which shows that the new count does not
        // depend on the reply.
        QCOMPARE(ui.text(QStringLiteral("view.likeTf")), QString::number(likes + 1));
        QCOMPARE(postView()->hearts().size(), 1);
        // The store changes only when the request has been served, so this part is waited for
        // while the widgets above were not.
        ZEL_UI(ui, waitUntil([this, stored] { return storedRefers(1001, 1) == stored + 1; }, 5000, QStringLiteral("the like stored")));
        QCOMPARE(lastValue(QStringLiteral("BoardReferSave.aspx"), QStringLiteral("IsUse")), QStringLiteral("1"));
        ui.frames(40);
        // After the frames have run the heart is fully transparent and no longer fading, but it
        // still stands in the view's list, which is why first() can be asked.
        QCOMPARE(postView()->hearts().first()->alpha(), 0.0);
        QVERIFY(!postView()->hearts().first()->isFading());
        // The first heart ever is recorded in the member's settings once.
        QCOMPARE(m_notes->count(ZelCMD::COMMON_REQUEST), 1);
        QVERIFY(ZelCtrl::gi().isUseHeart);
        // Take it back: the service's count again, and the like is gone from the store.
        ZEL_UI(ui, tap(QStringLiteral("view.likeBtn")));
        QCOMPARE(postView()->likeBtn()->currentFrame(), 1);
        QCOMPARE(ui.text(QStringLiteral("view.likeTf")), QString::number(likes));
        ZEL_UI(ui, waitUntil([this, stored] { return storedRefers(1001, 1) == stored; }, 5000, QStringLiteral("the like taken back")));
        ZEL_UI(ui, tap(QStringLiteral("view.likeBtn")));
        ZEL_UI(ui, waitUntil([this, stored] { return storedRefers(1001, 1) == stored + 1; }, 5000, QStringLiteral("liked again")));
        // Still 1 after the second like: with isUseHeart set, liking again sends no further
        // settings request.
        QCOMPARE(m_notes->count(ZelCMD::COMMON_REQUEST), 1);
        // Back shows the list as it was (the row keeps the heart it was built with); back again leaves.
        ZEL_UI(ui, tap(QStringLiteral("view.prevBtn")));
        QVERIFY(!postView());
        QVERIFY(ui.isShown(QStringLiteral("community.list")));
        // Compared exactly, because the position is to be restored as saved and not recomputed
        // from the row.
        QCOMPARE(list()->scroller()->percentY(), saved);
        // The first back only closed the post. The leaving note must come from the second one,
        // hence 0 here and 1 below.
        QVERIFY(m_notes->count(ZelCMD::START_FRONT) == 0);
        ZEL_UI(ui, tap(QStringLiteral("community.menu.prevMenu")));
        QCOMPARE(m_notes->count(ZelCMD::START_FRONT), 1);
        ZEL_UI(ui, waitUntil([this] { return !community(); }, 2000, QStringLiteral("the community gone")));
    }

    // The menu of a row depends on who wrote the post, so the test picks one post by member 1001
    // and one by somebody else and goes through the entries of both.
    void postsOfOwnAndOthersInTheListAndTheirMenus() {
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        openCommunity();
        zeltest::UiDriver& ui = *m_ui;
        list()->scroller()->setPercentY(0);
        list()->scroller()->_kell_goMover();
        // Own posts show the filled heart and offer edit and delete; others' offer a report.
        const auto own = rowWhere([](const CommuListData& d) { return d.memIdx == QStringLiteral("1001"); });
        const auto other = rowWhere([](const CommuListData& d) { return d.memIdx != QStringLiteral("1001"); });
        QVERIFY(own && other);
        // Frame 2 is the filled heart and frame 1 the empty one, the same pair the like button in
        // the post view uses.
        QCOMPARE(own->likeBtn()->currentFrame(), 2);
        QVERIFY(own->menuBtn()->visible() && own->likeBtn()->visible());
        // The newest post is new; the mark stands above the row's other parts.
        const auto newest = list()->rows().first();
        QVERIFY(newest->data().isNew);
        QVERIFY(newest->newIcon()->visible());
        QCOMPARE(newest->newIcon()->currentFrame(), 2);
        QVERIFY(!list()->rows().last()->newIcon()->visible());

        bringIntoView(other);
        ZEL_UI(ui, tap(rowPath(other, QStringLiteral("menuBtn"))));
        auto sheet = community()->subMenu();
        QVERIFY(sheet);
        QCOMPARE(sheet->rows().size(), 1);
        // Opening a menu also sets the last view, which is the row that deleteLastView() acts on
        // further down.
        QCOMPARE(list()->keepLastView(), other);
        // Cancel changes nothing.
        ZEL_UI(ui, tap(QStringLiteral("subMenu.cancelBtn")));
        QVERIFY(!community()->subMenu());
        // All rows must be there before any are counted. Otherwise rows still being added could
        // make up for the one that the delete removes, and the comparison with the size before
        // would mean nothing.
        QVERIFY(everyRowBuilt());
        QCOMPARE(list()->rows().size(), list()->keepDataList().size());
        // Report: stored once; a second report is "already".
        for (int round = 0; round < 2; ++round) {
            ZEL_UI(ui, tap(rowPath(other, QStringLiteral("menuBtn"))));
            // The sheet for another member's post has a single entry, so the row's default name is
            // enough to reach it.
            ZEL_UI(ui, tap(QStringLiteral("subMenu.CommonSubMenuRow")));
            // Popup notes add up over the rounds: the first round waits for a count of 1, the
            // second for 2.
            ZEL_UI(ui, waitUntil([this, round] { return m_notes->count(BaseView::POPUP_OPEN) == round + 1; }, 5000, QStringLiteral("the answer")));
            QCOMPARE(lastPopup(), PopupMsg::gi().getMsg(round == 0 ? PopupMsg::REPORT_OK : PopupMsg::REPORT_ALREADY));
            ZEL_UI(ui, waitForTappable(QStringLiteral("CommonPopup.okBtn"), 1000));
            ZEL_UI(ui, tap(QStringLiteral("CommonPopup.okBtn")));
            ui.advance(100);
        }
        // The second report was answered but must not have added a row.
        QCOMPARE(storedRefers(1001, 2), 1);

        // Delete of an own post: gone from the list at once and from the board.
        const int before = list()->rows().size();
        // Taken as a copy before the delete, since the number is needed for the checks after the
        // row has left the list.
        const QString deleted = own->data().boardIdx;
        bringIntoView(own);
        ZEL_UI(ui, tap(rowPath(own, QStringLiteral("menuBtn"))));
        const auto entries = community()->subMenu()->rows();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0)->text(), CommunityView::M_UPDATE);
        QCOMPARE(entries.at(1)->text(), CommunityView::M_DELETE);
        // Two entries would share the default row name. Renaming this one gives it a path of its
        // own to tap.
        entries.at(1)->setName(QStringLiteral("deleteEntry"));
        ZEL_UI(ui, tap(QStringLiteral("subMenu.deleteEntry")));
        QVERIFY(!community()->subMenu());
        QVERIFY(everyRowBuilt());
        QCOMPARE(list()->rows().size(), before - 1);
        // The size alone would also fit if a wrong row had been removed.
        for (const auto& row : list()->rows()) QVERIFY(row->data().boardIdx != deleted);
        ZEL_UI(ui, waitUntil([this, &deleted] {
            const auto row = m_app.service().store().selectOne(QStringLiteral("SELECT is_deleted FROM board_posts WHERE idx = ?"), {deleted});
            return row && row->value(QStringLiteral("is_deleted")).toInt() == 1;
        }, 5000, QStringLiteral("the post deleted")));
        // A second delete of the kept row finds nothing.
        list()->deleteLastView();
        QCOMPARE(list()->rows().size(), before - 1);
    }

    // Each row names a menu button, the page it must ask, the IsReply value and the title. Own
    // posts and own comments share a page and differ only in IsReply.
    void memberListsHaveNoHeartsMenusOrCounts_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("isReply");
        QTest::addColumn<QString>("title");
        QTest::newRow("own posts") << "myListBtn" << "BoardCommRelList.aspx" << "0" << "내가 쓴 글";
        QTest::newRow("own comments") << "myCommentListBtn" << "BoardCommRelList.aspx" << "1" << "내가 쓴 댓글";
        QTest::newRow("liked posts") << "myLikeListBtn" << "BoardCommLikeList.aspx" << "0" << "내가 좋아요한 글";
    }
    void memberListsHaveNoHeartsMenusOrCounts() {
        QFETCH(QString, button);
        QFETCH(QString, page);
        QFETCH(QString, isReply);
        QFETCH(QString, title);
        logIn(QStringLiteral("learner"), QStringLiteral("learner1234"));
        openCommunity();
        zeltest::UiDriver& ui = *m_ui;
        // Kept for the wait below. The board already has rows, so only a different list object
        // proves that the member list has arrived.
        const auto board = list();
        ZEL_UI(ui, tap(QStringLiteral("community.menu.") + button));
        ZEL_UI(ui, waitUntil([this, &board] { return list() && list() != board && !list()->rows().isEmpty(); }, 5000, QStringLiteral("the member list")));
        QCOMPARE(ui.text(QStringLiteral("community.menu.titleTf")), title);
        QCOMPARE(lastValue(page, QStringLiteral("IsReply")), isReply);
        QCOMPARE(lastValue(page, QStringLiteral("PageSize")), QStringLiteral("30"));
        // 1002 is the learner's member number, so the list asked for is the member's own.
        QCOMPARE(lastValue(page, QStringLiteral("MemIdx")), QStringLiteral("1002"));
        QVERIFY(!CommunityValue::gi().isMainBoard);
        for (const auto& row : list()->rows()) {
            QVERIFY(!row->likeBtn()->visible());
            QVERIFY(!row->menuBtn()->visible());
            QVERIFY(!row->viewInfoIconMc()->visible());
            QVERIFY(row->likeTf()->text().isEmpty());
        }
        // The tapped list button keeps its highlighted look, the board's returns to normal.
        const auto menu = community()->menu();
        QCOMPARE(menu->selected()->name(), button);
        // Both states are the same object while a button is highlighted, so it looks pressed even
        // when no pointer is over it.
        QVERIFY(menu->selected()->upState() == menu->selected()->overState());
        // A row opens its post.
        openRow(list()->rows().first());
        QVERIFY(!postView()->keepData().boardIdx.isEmpty());
        // The board button asks for 30 rows.
        ZEL_UI(ui, tap(QStringLiteral("view.prevBtn")));
        ZEL_UI(ui, tap(QStringLiteral("community.menu.mainListBtn")));
        // The member list already satisfies the two list conditions, so the main board flag is
        // awaited along with them.
        ZEL_UI(ui, waitUntil([this] { return CommunityValue::gi().isMainBoard && list() && !list()->rows().isEmpty(); }, 5000, QStringLiteral("the board")));
        QCOMPARE(lastValue(QStringLiteral("BoardCommList.aspx"), QStringLiteral("PageSize")), QStringLiteral("30"));
    }

    void theDailyLockRefusesBeforeTellingTapFromDrag() {
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        openCommunity();
        zeltest::UiDriver& ui = *m_ui;
        ZelCtrl& ctrl = ZelCtrl::gi();
        // A weekday member with a total of 1000, above the newcomer limit of 100, and nothing
        // studied today against the community limit of 20. With these numbers a tap is refused,
        // and the popup must name the 20.
        ctrl.studyAmtToday = QStringLiteral("0");
        ctrl.totalAmt = 1000;
        ctrl.limitNewbie = 100;
        ctrl.limitCommunityWrite = 20;
        ctrl.isWeekend = false;
        const auto shown = list();
        const auto title = ui.text(QStringLiteral("community.menu.titleTf"));
        const int popups = m_notes->count(BaseView::POPUP_OPEN);
        ZEL_UI(ui, tap(QStringLiteral("community.menu.myListBtn")));
        // The same object, so the refused tap neither replaced nor rebuilt the list. The title and
        // the selected button are checked for the same reason.
        QCOMPARE(list(), shown);
        QCOMPARE(ui.text(QStringLiteral("community.menu.titleTf")), title);
        QCOMPARE(community()->menu()->selected()->name(), QStringLiteral("mainListBtn"));
        QCOMPARE(m_notes->count(BaseView::POPUP_OPEN), popups + 1);
        QVERIFY(lastPopup().contains(QStringLiteral("20")));
        ui.advance(100);
        // An open popup lies over the list and would take the next tap, so it is closed first when
        // its button can be reached.
        if (ui.canTap(QStringLiteral("CommonPopup.okBtn"))) ZEL_UI(ui, tap(QStringLiteral("CommonPopup.okBtn")));
        // A row: the lock's popup and no post.
        const auto row = list()->rows().first();
        ZEL_UI(ui, tap(rowPath(row, QStringLiteral("viewBtn"))));
        ui.advance(500);
        QVERIFY(!postView());
        QCOMPARE(m_notes->count(BaseView::POPUP_OPEN), popups + 2);
        // Only the request of the entry itself is counted, so neither refused tap reached the
        // service.
        QCOMPARE(asked(QStringLiteral("BoardCommList.aspx")), 1);
    }

    // The guest gets the board's rows like a member, but the write button raises a two-button
    // popup whose code leads to joining. The popup is judged by the data in its notification.
    void theGuestReadsButIsAskedToSignUpToWrite() {
        logIn(UserLoginData::GUEST, QStringLiteral("guest"));
        openCommunity();
        zeltest::UiDriver& ui = *m_ui;
        ZEL_UI(ui, tap(QStringLiteral("community.menu.newBtn")));
        const auto* popup = m_notes->last(BaseView::POPUP_OPEN).bodyAs<PopupData>();
        QVERIFY(popup);
        QCOMPARE(popup->afterCode, PopupData::GO_JOIN);
        QVERIFY(popup->isTwoBtn);
        QCOMPARE(popup->popupMsg, PopupMsg::gi().getMsg(PopupMsg::PLZ_JOIN_GUEST));
        // The guest sees no like of its own.
        for (const auto& row : list()->rows()) QCOMPARE(row->likeBtn()->currentFrame(), 1);
    }

    // Pressing back while the screen has no list does not leave it: the board is requested once
    // more, and the screen goes on with the list that comes.
    void backBeforeTheFirstListAsksForItAgain() {
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        zeltest::UiDriver& ui = *m_ui;
        m_app.transport().transport()->clearSent();
        // Holding back the board's reply opens a gap in which the screen exists without a list.
        // openCommunity() cannot be used here, as it waits until that gap is over.
        m_app.transport().transport()->delayNext(2000, 1, QStringLiteral("/Api/BoardCommList.aspx"));
        ZEL_UI(ui, tap(QStringLiteral("communityBtn")));
        ui.advance(100);
        QVERIFY(community() && !list());
        ZelFacade::gi().sendNotification(BaseView::PRESS_PREV);
        QCOMPARE(m_notes->count(ZelCMD::START_FRONT), 0);
        // One request from the entry and one from the back press. The entry asks for 50 rows and
        // the repeat for 30, so the page size below shows which was sent last.
        QCOMPARE(asked(QStringLiteral("BoardCommList.aspx")), 2);
        QCOMPARE(lastValue(QStringLiteral("BoardCommList.aspx"), QStringLiteral("PageSize")), QStringLiteral("30"));
        ZEL_UI(ui, waitUntil([this] { return list() && !list()->rows().isEmpty(); }, 10000, QStringLiteral("the board")));
        // The overlay the lists raised is down again.
        QCOMPARE(m_notes->count(BaseView::REMOVE_LOADING) >= m_notes->count(BaseView::MAKE_LOADING), true);
    }

    // The first case leaves during a list request, the second during a like from an open post, so
    // the reply finds its list or its post view gone.
    void leavingWhileARequestIsOnItsWay_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("the board") << "BoardCommList.aspx";
        QTest::newRow("a like") << "BoardReferSave.aspx";
    }
    void leavingWhileARequestIsOnItsWay() {
        QFETCH(QString, page);
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        openCommunity();
        zeltest::UiDriver& ui = *m_ui;
        const auto row = rowWhere([](const CommuListData& d) { return d.memIdx != QStringLiteral("1001"); });
        if (page == QStringLiteral("BoardReferSave.aspx")) openRow(row);
        // Set only once the screen stands, so that the entry's own board request is not the one
        // held back. The path carries /Api/ here, while asked() and lastValue() compare the bare
        // file name.
        m_app.transport().transport()->delayNext(3000, 1, QStringLiteral("/Api/") + page);
        if (page == QStringLiteral("BoardReferSave.aspx")) ZEL_UI(ui, tap(QStringLiteral("view.likeBtn")));
        else ZEL_UI(ui, tap(QStringLiteral("community.menu.mainListBtn")));
        ui.advance(100);
        // Sent 100 after the tap, well inside the delay of 3000. The 5000 that follow carry the
        // clock past the late reply, which must not bring the screen back or fail on a view that
        // is gone.
        ZelFacade::gi().sendNotification(ZelCMD::START_FRONT);
        ui.advance(5000);
        QVERIFY(!community());
        QVERIFY(ui.find(QStringLiteral("community")) == nullptr);
    }

    // A post by taps, then a second member comments on it, deletes the comment and follows the writer;
    // the stand-in holds the post, the deleted comment and the follow.
    void writeCommentDeleteAndFollow() {
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        openCommunity();
        zeltest::UiDriver& ui = *m_ui;
        ZEL_UI(ui, tap(QStringLiteral("community.menu.newBtn")));
        ZEL_UI(ui, waitForTappable(QStringLiteral("writePage.submitBtn"), 2000));
        QCOMPARE(ui.text(QStringLiteral("community.menu.titleTf")), QStringLiteral("글쓰기"));
        ZEL_UI(ui, type(QStringLiteral("writePage.textTf"), QStringLiteral("처음 쓰는 글")));
        // Enter puts a line break into the text. It is stored as the marker (nextline) and shown
        // as a break again in the post view, and both forms are checked.
        ui.key(13, QStringLiteral("\r"));
        ZEL_UI(ui, type(QStringLiteral("writePage.textTf"), QStringLiteral("second line <i>kept</i>")));
        ZEL_UI(ui, tap(QStringLiteral("writePage.submitBtn")));
        ZEL_UI(ui, waitUntil([this] { return list() && !list()->rows().isEmpty() && list()->rows().first()->data().memIdx == QStringLiteral("1001"); },
                             10000, QStringLiteral("the board with the new post")));
        QVERIFY(!community()->writePage());
        // After a new post the board is loaded with 50 rows as on entry, not with the 30 of the
        // board button.
        QCOMPARE(lastValue(QStringLiteral("BoardCommList.aspx"), QStringLiteral("PageSize")), QStringLiteral("50"));
        const auto stored = m_app.service().store().selectOne(
            QStringLiteral("SELECT idx, content FROM board_posts WHERE member_idx = 1001 AND board_idx = 2 ORDER BY idx DESC LIMIT 1"));
        QCOMPARE(stored->value(QStringLiteral("content")).toString(), QStringLiteral("처음 쓰는 글(nextline)second line <i>kept</i>"));
        // The post's number is how the second member finds it, since its place in the list could
        // differ.
        const QString post = stored->value(QStringLiteral("idx")).toString();
        QVERIFY(!overlayShown());

        // The second member: the learner, on the same service.
        restartApp();
        logIn(QStringLiteral("learner"), QStringLiteral("learner1234"));
        openCommunity();
        const auto row = rowWhere([&post](const CommuListData& d) { return d.boardIdx == post; });
        QVERIFY(row);
        bringIntoView(row);
        openRow(row);
        // The markup is shown as typed, the line break as a line break.
        QCOMPARE(ui.text(QStringLiteral("view.contentTf")).replace(QLatin1Char('\r'), QLatin1Char('\n')),
                 QStringLiteral("처음 쓰는 글\nsecond line <i>kept</i>"));
        ZEL_UI(ui, tap(QStringLiteral("view.writeCommentField")));
        ZEL_UI(ui, waitForTappable(QStringLiteral("writePage.submitBtn"), 2000));
        QCOMPARE(ui.text(QStringLiteral("community.menu.titleTf")), QStringLiteral("댓글쓰기"));
        QVERIFY(!ui.isShown(QStringLiteral("view"))); // its own header would stand over the title
        // The field takes what is typed at once, with no tap into it first.
        ui.host().typeText(QStringLiteral("반가워요"));
        QCOMPARE(ui.text(QStringLiteral("writePage.textTf")), QStringLiteral("반가워요"));
        // Sending a comment brings up a new post view. The old one is kept so that the wait cannot
        // be met by the view that was open before.
        const auto before = postView();
        ZEL_UI(ui, tap(QStringLiteral("writePage.submitBtn")));
        ZEL_UI(ui, waitUntil([this, &before] { return postView() && postView() != before && postView()->commentList().size() == 1; },
                             10000, QStringLiteral("the post with the comment")));
        // Comments are addressed by their number: a comment 57 has its menu at
        // view.comment57.rowMenuBtn.
        const QString comment = postView()->commentDataList().first().boardIdx;
        // The comment's menu: delete, at once and once.
        ZEL_UI(ui, tap(QStringLiteral("view.comment") + comment + QStringLiteral(".rowMenuBtn")));
        const auto entries = community()->subMenu()->rows();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(1)->text(), CommunityView::M_DELETE_REPLY);
        entries.at(1)->setName(QStringLiteral("deleteEntry"));
        // Clears the log so that the count of delete requests below covers this one tap only.
        m_app.transport().transport()->clearSent();
        ZEL_UI(ui, tap(QStringLiteral("subMenu.deleteEntry")));
        // Checked with no wait in between: the comment and its count go before the service has
        // answered.
        QVERIFY(postView()->commentList().isEmpty());
        QCOMPARE(ui.text(QStringLiteral("view.replyTf")), QStringLiteral("0"));
        ZEL_UI(ui, waitUntil([this, &comment] {
            const auto r = m_app.service().store().selectOne(QStringLiteral("SELECT is_deleted FROM board_posts WHERE idx = ?"), {comment});
            return r && r->value(QStringLiteral("is_deleted")).toInt() == 1;
        }, 5000, QStringLiteral("the comment deleted")));
        QCOMPARE(asked(QStringLiteral("BoardCommDump.aspx")), 1);
        // The writer's card: follow.
        ZEL_UI(ui, tap(QStringLiteral("view.memInfoBtn")));
        ZEL_UI(ui, waitForTappable(QStringLiteral("memInfo.addFriendBtn"), 5000));
        QCOMPARE(ui.text(QStringLiteral("memInfo.nickTf")), QStringLiteral("데모학생"));
        ZEL_UI(ui, tap(QStringLiteral("memInfo.addFriendBtn")));
        // The list is one string with commas. It is split before the search so that 1001 is not
        // found inside a longer number such as 11001.
        QVERIFY(ZelCtrl::gi().friendList.split(QLatin1Char(',')).contains(QStringLiteral("1001")));
        // The same list is held for the learner, member 1002, in the store and has the same form
        // there.
        ZEL_UI(ui, waitUntil([this] {
            const auto r = m_app.service().store().selectOne(QStringLiteral("SELECT interest FROM members WHERE idx = 1002"));
            return r && r->value(QStringLiteral("interest")).toString().split(QLatin1Char(',')).contains(QStringLiteral("1001"));
        }, 5000, QStringLiteral("the follow stored")));
        // The friends list shows the writer now.
        ZEL_UI(ui, waitForTappable(QStringLiteral("CommonPopup.okBtn"), 2000));
        ZEL_UI(ui, tap(QStringLiteral("CommonPopup.okBtn")));
        // The layers are closed from the top down, the popup before the card and the card before
        // the post, since each one covers what has to be tapped next.
        ZEL_UI(ui, tap(QStringLiteral("memInfo.closeBtn")));
        ZEL_UI(ui, tap(QStringLiteral("view.prevBtn")));
        ZEL_UI(ui, tap(QStringLiteral("community.menu.myFriendListBtn")));
        ZEL_UI(ui, waitUntil([this] { return community()->friendList() && !community()->friendList()->rows().isEmpty(); }, 5000,
                             QStringLiteral("the friends list")));
        QVERIFY(ui.find(QStringLiteral("friendList.friend1001")) != nullptr);
    }

    // The edit page opened on another member's post (as a stale or forged record would): the
    // stand-in refuses the save, its message shows, the page keeps the text and sends again.
    void anEditOfAnotherMembersPostIsRefused() {
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        openCommunity();
        zeltest::UiDriver& ui = *m_ui;
        const auto row = rowWhere([](const CommuListData& d) { return d.memIdx != QStringLiteral("1001"); });
        QVERIFY(row);
        // A copy, because the record is sent in the event and its number is used again after the
        // list has been left.
        const CommuListData other = row->data();
        openRow(row);
        // The event is dispatched by hand, as the menu of another member's post has no edit entry
        // to tap.
        korvane7::CustomEvent edit(CommunityView::COMMU_CUSTOM_EVENT, korvane7::CustomEventData(CommunityView::EVENT_GO_UPDATE, other));
        postView()->dispatchEvent(edit);
        ZEL_UI(ui, waitForTappable(QStringLiteral("writePage.submitBtn"), 2000));
        ZEL_UI(ui, type(QStringLiteral("writePage.textTf"), QStringLiteral(" 고쳐 봄")));
        // Read back from the page after typing, so the later comparison covers the whole text of
        // the field and not just the added words.
        const QString typed = community()->updatePage()->textTf()->text();
        ZEL_UI(ui, tap(QStringLiteral("writePage.submitBtn")));
        ZEL_UI(ui, waitUntil([this] { return lastPopup() == QStringLiteral("본인이 쓴 글만 고칠 수 있습니다."); }, 5000,
                             QStringLiteral("the refusal")));
        // U marks the save as an update, so the refusal concerns the edit and not a new post.
        QCOMPARE(lastValue(QStringLiteral("BoardCommSave.aspx"), QStringLiteral("SaveType")), QStringLiteral("U"));
        const auto stored = m_app.service().store().selectOne(QStringLiteral("SELECT content FROM board_posts WHERE idx = ?"), {other.boardIdx});
        QVERIFY(!stored->value(QStringLiteral("content")).toString().contains(QStringLiteral("고쳐 봄")));
        QVERIFY(community()->updatePage() && !community()->updatePage()->isDisposed());
        QCOMPARE(community()->updatePage()->textTf()->text(), typed);
        ZEL_UI(ui, waitForTappable(QStringLiteral("CommonPopup.okBtn"), 2000));
        ZEL_UI(ui, tap(QStringLiteral("CommonPopup.okBtn")));
        ZEL_UI(ui, tap(QStringLiteral("writePage.submitBtn")));
        // Counts both submits since the entry, which shows that the page can still send after a
        // refusal.
        QCOMPARE(asked(QStringLiteral("BoardCommSave.aspx")), 2);
    }

    // The member's own comment, deleted elsewhere while the post is open here: deleting it from its
    // menu takes it off at once, and the stand-in's refusal comes as a popup.
    void aCommentDeletedWhileItsViewIsOpen() {
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        openCommunity();
        zeltest::UiDriver& ui = *m_ui;
        const auto row = rowWhere([](const CommuListData& d) { return d.memIdx != QStringLiteral("1001"); });
        QVERIFY(row);
        openRow(row);
        // The chosen post may already have comments, so all later checks are relative to this
        // number.
        const int before = int(postView()->commentList().size());
        ZEL_UI(ui, tap(QStringLiteral("view.writeCommentField")));
        ZEL_UI(ui, waitForTappable(QStringLiteral("writePage.submitBtn"), 2000));
        ZEL_UI(ui, type(QStringLiteral("writePage.textTf"), QStringLiteral("곧 지울 댓글")));
        ZEL_UI(ui, tap(QStringLiteral("writePage.submitBtn")));
        ZEL_UI(ui, waitUntil([this, before] { return postView() && postView()->commentList().size() == before + 1; }, 10000,
                             QStringLiteral("the post with the new comment")));
        ui.advance(300);
        QString comment;
        // The loop runs to the end, so with several comments by member 1001 the last one in the
        // list is taken.
        for (const auto& each : postView()->commentDataList())
            if (each.memIdx == QStringLiteral("1001")) comment = each.boardIdx;
        QVERIFY(!comment.isEmpty());
        // Changes the store behind the app's back. The open view still shows the comment and
        // offers its menu.
        QVERIFY(m_app.service().store().exec(QStringLiteral("UPDATE board_posts SET is_deleted = 1 WHERE idx = ?"), {comment}));
        ZEL_UI(ui, tap(QStringLiteral("view.comment") + comment + QStringLiteral(".rowMenuBtn")));
        const auto entries = community()->subMenu()->rows();
        QCOMPARE(entries.at(1)->text(), CommunityView::M_DELETE_REPLY);
        entries.at(1)->setName(QStringLiteral("deleteEntry"));
        ZEL_UI(ui, tap(QStringLiteral("subMenu.deleteEntry")));
        // The row goes at once, whatever the service will answer. The refusal that follows does
        // not put it back, as the count below confirms.
        QCOMPARE(postView()->commentList().size(), before);
        ZEL_UI(ui, waitUntil([this] { return lastPopup() == QStringLiteral("글을 찾을 수 없습니다."); }, 5000, QStringLiteral("the refusal")));
        QCOMPARE(ui.text(QStringLiteral("view.replyTf")), QString::number(before));
        QVERIFY(!overlayShown());
    }

    // A follow whose reply is slow: the local list holds the member at once and the overlay keeps
    // the card from a second tap until the reply; the unfollow after it empties both lists, and the
    // card opened again shows the follow button.
    void followThenUnfollowBeforeTheReply() {
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        openCommunity();
        zeltest::UiDriver& ui = *m_ui;
        // Needs a built row written by member 1007, whom the demo member does not follow yet. The
        // check below makes sure of that starting point.
        const auto row = rowWhere([](const CommuListData& d) { return d.memIdx == QStringLiteral("1007"); });
        QVERIFY(row);
        QVERIFY(!ZelCtrl::gi().friendList.split(QLatin1Char(',')).contains(QStringLiteral("1007")));
        bringIntoView(row);
        openRow(row);
        ZEL_UI(ui, tap(QStringLiteral("view.memInfoBtn")));
        ZEL_UI(ui, waitForTappable(QStringLiteral("memInfo.addFriendBtn"), 5000));
        // The slow reply makes the state between tap and answer observable. Without it the overlay
        // could be gone before the checks look.
        m_app.transport().transport()->delayNext(2000, 1, QStringLiteral("/Api/InterestMemberSave.aspx"));
        ZEL_UI(ui, tap(QStringLiteral("memInfo.addFriendBtn")));
        QVERIFY(ZelCtrl::gi().friendList.split(QLatin1Char(',')).contains(QStringLiteral("1007")));
        QVERIFY(ui.isShown(QStringLiteral("memInfo.removeFriendBtn")));
        // The button has already changed to unfollow but cannot be tapped, which keeps a second
        // request from starting while the first is under way.
        QVERIFY(!ui.canTap(QStringLiteral("memInfo.removeFriendBtn"))); // under the overlay
        // The answer's popup shows that the delayed reply has arrived. Only after it is closed can
        // the unfollow button be tapped.
        ZEL_UI(ui, waitForTappable(QStringLiteral("CommonPopup.okBtn"), 5000));
        QCOMPARE(lastPopup(), QStringLiteral("친구로 추가했습니다."));
        ZEL_UI(ui, tap(QStringLiteral("CommonPopup.okBtn")));
        ZEL_UI(ui, tap(QStringLiteral("memInfo.removeFriendBtn")));
        QVERIFY(!ZelCtrl::gi().friendList.split(QLatin1Char(',')).contains(QStringLiteral("1007")));
        ZEL_UI(ui, waitForTappable(QStringLiteral("CommonPopup.okBtn"), 5000));
        QCOMPARE(lastPopup(), QStringLiteral("친구를 끊었습니다."));
        // Read without a wait because the popup with the service's answer has already appeared, so
        // the change is stored by then.
        const auto me = m_app.service().store().selectOne(QStringLiteral("SELECT interest FROM members WHERE idx = 1001"));
        QVERIFY(!me->value(QStringLiteral("interest")).toString().split(QLatin1Char(',')).contains(QStringLiteral("1007")));
        ZEL_UI(ui, tap(QStringLiteral("CommonPopup.okBtn")));
        ZEL_UI(ui, tap(QStringLiteral("memInfo.closeBtn")));
        // The card is closed and opened again so that its buttons come from the current list of
        // friends and not from the state left by the last tap.
        ZEL_UI(ui, tap(QStringLiteral("view.memInfoBtn")));
        ZEL_UI(ui, waitForTappable(QStringLiteral("memInfo.addFriendBtn"), 5000));
        QVERIFY(!ui.isShown(QStringLiteral("memInfo.removeFriendBtn")));
    }
};

// Supplies main() and runs the private slots as tests. The class with Q_OBJECT lives in this
// source file, so its generated moc code has to be included below the definition.
QTEST_MAIN(tst_CommunityScreen)
#include "tst_CommunityScreen.moc"
