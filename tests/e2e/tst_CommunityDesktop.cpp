/*
 * Drives the desktop community screens through their stage paths and checks each result in up to
 * four places: the live section objects, the recorded notes, the requests sent and the rows in the
 * service's database. Every case gets a fresh run from init and starts with logIn, then
 * openCommunity, since the helpers below dereference the community view and need a filled board.
 * The run owns the app, the stage and the service, while the recorder beside it listens for popups
 * and for the call to the main menu. Time moves by the driver, so steps wait for a condition or
 * advance a fixed number of milliseconds before they compare.
 */
#include "app/AppForm.h"
#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ZelCMD.h"
#include "app/view/common/PageNavigator.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/community/CommunityDesktopVer2.h"
#include "app/view/community/CommunityMediator.h"
#include "app/view/community/CommentVer2.h"
#include "app/view/community/ListVer2.h"
#include "app/view/community/MemInfo.h"
#include "app/view/community/MyList.h"
#include "app/view/community/MyListRow.h"
#include "app/view/community/RowVer2.h"
#include "app/view/community/ViewVer2.h"
#include "app/view/community/WritePage.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/TextField.h"
#include "support/AppRun.h"
#include "support/NoteRecorder.h"
#include "support/PersonJourney.h"
#include "support/RunScope.h"

#include <QUrl>
#include <QtTest>

using namespace zel;

// The desktop community from the main menu by the pointer, the wheel and the Back key, against the
// stand-in's board pages in-process: the walks of the back stack, the menu bar behind the daily gate,
// the member card's posts, where the wheel goes, a refused and a saved edit, leaving while a reply is
// on its way, and one post's whole road from its writer to a second member and back.
class tst_CommunityDesktop : public QObject {
    Q_OBJECT

    std::unique_ptr<zeltest::AppRun> m_run;
    // Counts and keeps the popup and main-menu notes. Cases clear it just before a step whose
    // notes they want to read alone, and it is dropped before the facade or the run it was
    // installed on goes away.
    std::shared_ptr<zeltest::NoteRecorder> m_notes;

    zeltest::UiDriver& ui() { return *m_run->ui; }
    // The service's own database, used both to check what a request has stored and to plant rows
    // without going through the app.
    standin::Store& store() { return m_run->app.service().store(); }
    // Looked up anew on each call, so it follows the app through a restart. It is null while the
    // mediator is not registered or its view is not the desktop one, which is how the leaving case
    // sees that the community is gone.
    std::shared_ptr<CommunityDesktopVer2> community() const {
        const auto mediator = ZelFacade::gi().retrieveMediatorAs<CommunityMediator>(CommunityMediator::NAME);
        return mediator ? std::dynamic_pointer_cast<CommunityDesktopVer2>(mediator->view()) : nullptr;
    }
    // A reference to the transport's own list, in sending order, so counts taken from it before
    // and after a step differ by the requests that step caused.
    const QList<rt::HttpRequest>& sent() const { return m_run->app.transport().transport()->sent(); }
    // Compares the file name of the URL alone, so the directory and a query string play no part;
    // each match adds the bool as 1.
    int asked(const QString& page) const {
        int n = 0;
        for (const auto& request : sent()) n += QUrl(request.url).fileName() == page;
        return n;
    }
    // Requests for a page of the board (a post with its comments goes to the same page).
    int boardPageAsks() const {
        // CurPage tells the two kinds of request apart: one for a board page carries it and adds
        // 1, one for a single post has no such variable and adds 0. Without this, opening a post
        // would look like a reload in state().
        int n = 0;
        for (const auto& request : sent()) {
            if (QUrl(request.url).fileName() != QStringLiteral("BoardCommList.aspx")) continue;
            for (const auto& [name, value] : request.variables) n += name == QStringLiteral("CurPage");
        }
        return n;
    }
    // Walks from the newest request back. A newest request to the page that lacks the variable
    // does not end the search: after a post was opened, asking for CurPage still finds the value
    // of the last board page. Empty when no request had it.
    QString lastValue(const QString& page, const QString& name) const {
        for (auto it = sent().crbegin(); it != sent().crend(); ++it) {
            if (QUrl(it->url).fileName() != page) continue;
            for (const auto& [n, v] : it->variables)
                if (n == name) return v;
        }
        return QString();
    }
    // The text of the newest popup note, or an empty string when that note carries no PopupData.
    // Waiting for a text that is not empty therefore works only if the recorder was cleared
    // beforehand.
    QString lastPopup() const {
        const auto* popup = m_notes->last(BaseView::POPUP_OPEN).bodyAs<PopupData>();
        return popup ? popup->popupMsg : QString();
    }
    // Needs a live facade, so it comes after the run's setUp in init and after the new facade in
    // restartApp.
    void installNotes() { m_notes = zeltest::NoteRecorder::install({BaseView::POPUP_OPEN, ZelCMD::START_FRONT}); }
    // The app closed and started again on the same stand-in, for a second member.
    void restartApp() {
        // Takes down in order: the recorder, the document's place on the stage, the facade, then
        // the last hold on the document and the globals. Only then are a new facade and recorder
        // made. The run's app fixture is left alone, so posts stored by the first member are there
        // for the second.
        m_notes.reset();
        m_run->host->stage().removeChild(m_run->document);
        mvc::Facade::reset();
        m_run->document.reset();
        zeltest::RunScope::resetGlobals();
        ZelFacade::gi();
        installNotes();
    }

    // Signs in and leaves the app at the main menu with the daily gate open: 500 studied today is
    // well above the limit of 100 that the gate case sets. The recorder is cleared last, so notes
    // from start-up don't count in the case that follows.
    void logIn(const QString& id, const QString& password) {
        QVERIFY2(m_run->startSignedIn(id, password), qPrintable(ui().error()));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("communityBtn"), 5000));
        ZelCtrl::gi().studyAmtToday = QStringLiteral("500");
        ZelCtrl::gi().isUseHeart = true;
        m_notes->clear();
    }
    // Waits for rows rather than for the list alone, because the list exists before its answer has
    // filled it. The extra half second lets the screen settle before the next tap.
    void openCommunity() {
        ZEL_UI(ui(), tap(QStringLiteral("communityBtn")));
        ZEL_UI(ui(), waitUntil([this] { return community() && community()->list() && !community()->list()->rows().isEmpty(); }, 10000,
                               QStringLiteral("the board")));
        ui().advance(500);
    }
    // The first card of the board whose post satisfies `pick`.
    std::shared_ptr<RowVer2> cardWhere(const std::function<bool(const CommuListData&)>& pick) const {
        // Searches just the rows of the board page now loaded and gives the first match, or null
        // without a board or a match. Callers that hand the result to cardPath need a match, since
        // the card is dereferenced there.
        const auto list = community() ? community()->list() : nullptr;
        if (!list) return nullptr;
        for (const auto& card : list->rows())
            if (pick(card->data())) return card;
        return nullptr;
    }
    // Builds the stage path of a part inside one card: for the part likeBtn it is community.list,
    // the card's own name, then likeBtn, joined by dots.
    static QString cardPath(const std::shared_ptr<RowVer2>& card, const QString& part) {
        return QStringLiteral("community.list.") + card->name() + QLatin1Char('.') + part;
    }
    // The post carries its writer's number as text and the controller holds a number, so the
    // latter is turned into text to compare.
    bool isOthers(const CommuListData& d) const { return d.memIdx != QString::number(ZelCtrl::gi().memIdx); }
    void openPost(const std::shared_ptr<RowVer2>& card) {
        // A view may already be open, so the wait is for a different object, not just for any
        // view. Holding the old one here also keeps its address from being reused by the new one.
        const auto before = community()->view();
        ZEL_UI(ui(), tap(cardPath(card, QStringLiteral("viewBtn"))));
        ZEL_UI(ui(), waitUntil([this, before] { return community()->view() && community()->view() != before; }, 10000,
                               QStringLiteral("the post view")));
        ui().advance(300);
    }
    void openMenuList(const QString& button) {
        // Takes the name of a button in the menu bar. All of the member lists appear in the same
        // myList section, so one wait serves them all.
        ZEL_UI(ui(), tap(QStringLiteral("community.menu.") + button));
        ZEL_UI(ui(), waitUntil([this] { return community()->myList() && !community()->myList()->rows().isEmpty(); }, 10000,
                               QStringLiteral("the member list")));
        ui().advance(300);
    }
    // The query must name its count n. A query that gives no row returns -1, so a check for 0
    // passes only when the count was really read.
    int storedCount(const QString& sql, const QVariantList& args = {}) {
        const auto row = store().selectOne(sql, args);
        return row ? row->value(QStringLiteral("n")).toInt() : -1;
    }
    // What the screen shows after a step: the current page's name, "front" once the main menu was
    // asked for, "reload" once the board was asked for anew.
    QString state(int framesBefore, int boardAsksBefore) {
        // The order decides. The main menu comes first, then a new board request; the section's
        // name is used only if neither happened. After a reload the current section is the list
        // again, so its name alone could not tell a reload from a plain return to the list.
        if (m_notes->count(ZelCMD::START_FRONT) > framesBefore) return QStringLiteral("front");
        if (boardPageAsks() > boardAsksBefore) return QStringLiteral("reload");
        const auto current = community()->currentSection();
        return current ? current->sectionName : QStringLiteral("none");
    }

private Q_SLOTS:
    // Loaded once for all cases, before any screen is built from the symbols.
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() {
        // Made anew for each case and each data row, so stored posts, likes and the back stack
        // don't carry over from one to the next.
        m_run = std::make_unique<zeltest::AppRun>(AppForm::desktop());
        QVERIFY(m_run->setUp());
        installNotes();
    }
    void cleanup() {
        // The recorder goes first, while the facade it was installed on still stands; the run is
        // torn down before it is destroyed.
        m_notes.reset();
        m_run->tearDown();
        m_run.reset();
    }

    // Back by the key: the view closes onto the list it came from; from the board the newest stack
    // entry decides (a page seen reloads board page 1 and resets the stack), then the main menu.
    void backWalks_data() {
        // The two lists run side by side, one expected state for each step. In the second row,
        // opening a post shows the view, the first back returns to the list, the second asks for
        // the board anew and the third reaches the main menu.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("states");
        QTest::newRow("a fresh board") << QStringList{"back"} << QStringList{"front"};
        QTest::newRow("a post seen") << QStringList{"post", "back", "back", "back"}
                                     << QStringList{ViewVer2::NAME, ListVer2::NAME, "reload", "front"};
        // Here the view was opened from my posts, so back returns there and not to the board; one
        // more back reloads the board.
        QTest::newRow("a post of my posts") << QStringList{"myPosts", "myPost", "back", "back"}
                                            << QStringList{MyList::NAME, ViewVer2::NAME, MyList::NAME, "reload"};
    }
    void backWalks() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, states);
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        openCommunity();
        for (int i = 0; i < steps.size(); ++i) {
            // Both counts are taken before the step, so state() reports what this step caused and
            // not what an earlier one did.
            const int fronts = m_notes->count(ZelCMD::START_FRONT);
            const int boards = boardPageAsks();
            const QString& step = steps.at(i);
            if (step == QStringLiteral("back")) ui().key(rt::KeyCode::ESCAPE);
            else if (step == QStringLiteral("post")) openPost(cardWhere([this](const CommuListData& d) { return isOthers(d); }));
            else if (step == QStringLiteral("myPosts")) openMenuList(QStringLiteral("myListBtn"));
            else if (step == QStringLiteral("myPost")) {
                // The list's rows have generated names, so the path is built from the first row
                // itself.
                const auto row = community()->myList()->rows().first();
                ZEL_UI(ui(), tap(QStringLiteral("community.myList.") + row->name() + QStringLiteral(".goViewBtn")));
                ZEL_UI(ui(), waitUntil([this] { return community()->view() != nullptr; }, 10000, QStringLiteral("the post view")));
            }
            // Gives the step's request time to be sent and its page time to become current before
            // the state is read.
            ui().advance(500);
            QCOMPARE(state(fronts, boards), states.at(i));
            if (states.at(i) == QStringLiteral("reload")) {
                // After the reload the stack holds the board alone, which is why the next back
                // leads to the main menu. PageSize is read from the newest request that has it, so
                // this checks the reload itself.
                QCOMPARE(community()->prevSectionNameGrp(), QStringList{ListVer2::NAME});
                QCOMPARE(lastValue(QStringLiteral("BoardCommList.aspx"), QStringLiteral("PageSize")), QStringLiteral("6"));
            }
        }
    }

    // While the gate refuses, the menu bar's buttons (back among them), the write button and opening
    // a post show only its popup; the Back key, likes and dot menus still work.
    void theDailyGateGuardsTheMenuBarAndTheBoard() {
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        openCommunity();
        ZelCtrl& ctrl = ZelCtrl::gi();
        // Sets up a refusal: a total one above the newcomer limit, a weekday, and 3 studied today
        // against the 100 asked for. The 100 is also what the popup's text is searched for below.
        ctrl.totalAmt = ctrl.limitNewbie + 1;
        ctrl.isWeekend = false;
        ctrl.limitCommunityWrite = 100;
        ctrl.studyAmtToday = QStringLiteral("3");
        // Compared after all the refused taps, to show that none of them asked for a board page.
        const int boards = boardPageAsks();
        for (const QString& path : {QStringLiteral("community.menu.prevMenu"), QStringLiteral("community.menu.myListBtn"),
                                    QStringLiteral("community.list.writeBtn")}) {
            // Cleared for each path, so the popup read below belongs to this tap and a main-menu
            // note from the back button would show as a count above 0.
            m_notes->clear();
            ZEL_UI(ui(), tap(path));
            ui().advance(500);
            QVERIFY2(lastPopup().contains(QStringLiteral("100")), qPrintable(path));
            QCOMPARE(m_notes->count(ZelCMD::START_FRONT), 0);
            // The popup is closed before the next path is tapped, so each button is tried from the
            // same state.
            ZEL_UI(ui(), tap(QStringLiteral("CommonPopup.okBtn")));
            ui().advance(300);
        }
        // Another member's post that is not liked yet, so the tap on its like button further down
        // sets a new like.
        const auto card = cardWhere([this](const CommuListData& d) { return isOthers(d) && !d.isLike; });
        ZEL_UI(ui(), tap(cardPath(card, QStringLiteral("viewBtn"))));
        ui().advance(500);
        ZEL_UI(ui(), tap(QStringLiteral("CommonPopup.okBtn")));
        // The three pages the refused taps would have opened are all absent.
        QVERIFY(!community()->view());
        QVERIFY(!community()->myList());
        QVERIFY(!community()->writePage());
        QCOMPARE(boardPageAsks(), boards);
        ZEL_UI(ui(), tap(cardPath(card, QStringLiteral("likeBtn"))));
        // Counts from the start of the run, so 1 means this tap sent the first and only like
        // request.
        ZEL_UI(ui(), waitUntil([this] { return asked(QStringLiteral("BoardReferSave.aspx")) == 1; }, 5000, QStringLiteral("the like")));
        ZEL_UI(ui(), tap(cardPath(card, QStringLiteral("rowMenuBtn"))));
        QVERIFY(card->menu());
        // Cleared so that the one main-menu note counted below can come only from the key.
        m_notes->clear();
        ui().key(rt::KeyCode::ESCAPE);
        ui().advance(200);
        QCOMPARE(m_notes->count(ZelCMD::START_FRONT), 1);
    }

    // A member's card over the board: its posts button closes it and lists that member's posts.
    void theMemberCardOpensTheMembersPosts() {
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        openCommunity();
        const auto card = cardWhere([this](const CommuListData& d) { return isOthers(d); });
        // Kept as text before the card is left behind; the requests and the list below are
        // compared with it.
        const QString member = card->data().memIdx;
        ZEL_UI(ui(), tap(cardPath(card, QStringLiteral("viewMemInfoBtn"))));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("memInfo.memWriteListBtn"), 5000));
        QCOMPARE(lastValue(QStringLiteral("InterestInfo.aspx"), QStringLiteral("MemIdx")), member);
        // The member card lies over the board without becoming the current section, so the list
        // still is.
        QCOMPARE(community()->currentSection(), std::static_pointer_cast<korvane7::Section>(community()->list()));
        ZEL_UI(ui(), tap(QStringLiteral("memInfo.memWriteListBtn")));
        ZEL_UI(ui(), waitUntil([this] { return community()->myList() && !community()->myList()->rows().isEmpty(); }, 5000,
                               QStringLiteral("the member's posts")));
        // The member's posts use the same list type as my posts; the kept member number is what
        // sets them apart, and it must match the one sent in the request. The list's name now
        // stands at the front of the back stack.
        QVERIFY(!community()->memInfo());
        QCOMPARE(community()->myList()->type(), MyList::TYPE_MY_LIST);
        QCOMPARE(community()->myList()->keepMemIdx(), member);
        QCOMPARE(lastValue(QStringLiteral("BoardCommRelList.aspx"), QStringLiteral("MemIdx")), member);
        QCOMPARE(community()->prevSectionNameGrp().first(), MyList::NAME);
    }

    // With the edit page over a post opened from my posts, the wheel goes to my posts: the view is not
    // current. A saved edit then renews the view and pushes it again.
    void theWheelAndASavedEditUnderTheEditPage() {
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        openCommunity();
        openMenuList(QStringLiteral("myListBtn"));
        const auto row = community()->myList()->rows().first();
        ZEL_UI(ui(), tap(QStringLiteral("community.myList.") + row->name() + QStringLiteral(".goViewBtn")));
        ZEL_UI(ui(), waitUntil([this] { return community()->view() != nullptr; }, 10000, QStringLiteral("the post view")));
        ui().advance(300);
        // The old view is held to tell it from the renewed one after the save, and the post's
        // number is kept to check that the same post comes back.
        const auto view = community()->view();
        const QString post = view->keepData().boardIdx;
        ZEL_UI(ui(), tap(QStringLiteral("community.view.rowMenuBtn")));
        ZEL_UI(ui(), tap(QStringLiteral("community.view.btn0"))); // edit
        ZEL_UI(ui(), waitForTappable(QStringLiteral("writePage.submitBtn"), 2000));
        // Editing uses the updatePage section and not writePage, though on the stage its parts are
        // found under the same writePage paths.
        QCOMPARE(community()->currentSection(), std::static_pointer_cast<korvane7::Section>(community()->updatePage()));
        QCOMPARE(ui().text(QStringLiteral("writePage.titleTf")), WritePage::EDIT_TITLE);
        // Two notches at once: a delta of 6, three steps.
        m_run->host->wheel(ui().find(QStringLiteral("writePage.textTf"))->getBounds(nullptr).center(), -2);
        // Lets the scroll finish before the positions are read. The pointer was over the edit
        // page's text field, yet my posts moved to 3 and the view beneath the page stayed at 0.
        ui().advance(1000);
        QCOMPARE(community()->myList()->pane()->position(), 3);
        QCOMPARE(view->pane()->position(), 0);
        // The typed text lands after the post's existing content, so the checks below look at the
        // end of the text and don't depend on what the post said before.
        ZEL_UI(ui(), type(QStringLiteral("writePage.textTf"), QStringLiteral(" 고쳤어요")));
        ZEL_UI(ui(), tap(QStringLiteral("writePage.submitBtn")));
        ZEL_UI(ui(), waitUntil([this, view] { return community()->view() && community()->view() != view; }, 10000, QStringLiteral("the renewed view")));
        QVERIFY(!community()->updatePage());
        QCOMPARE(community()->view()->keepData().boardIdx, post);
        QVERIFY(community()->view()->contentTf()->text().endsWith(QStringLiteral(" 고쳤어요")));
        // The view's name was pushed when the post was opened and once more when the saved edit
        // renewed it, hence 2.
        QCOMPARE(community()->prevSectionNameGrp().count(ViewVer2::NAME), 2);
        // The screen could show the new text without a save, so the stored row is checked as well.
        const auto stored = store().selectOne(QStringLiteral("SELECT content FROM board_posts WHERE idx = ?"), {post});
        QVERIFY(stored->value(QStringLiteral("content")).toString().endsWith(QStringLiteral(" 고쳤어요")));
    }

    // A post the service refuses (the session is gone): its text shows, the page stays with the text
    // and sends again.
    void aRefusedPostSaysSoAndSendsAgain() {
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        openCommunity();
        ZEL_UI(ui(), tap(QStringLiteral("community.list.writeBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("writePage.submitBtn"), 2000));
        ZEL_UI(ui(), type(QStringLiteral("writePage.textTf"), QStringLiteral("세션 없이 쓴 글")));
        // Dropping the cookies ends the session for the service while the app still takes the
        // member as signed in, so the page sends as usual and the answer is a refusal.
        m_run->app.transport().clearCookies();
        ZEL_UI(ui(), tap(QStringLiteral("writePage.submitBtn")));
        // Any popup text will do here, because logIn cleared the recorder and nothing since has
        // opened a popup.
        ZEL_UI(ui(), waitUntil([this] { return !lastPopup().isEmpty(); }, 5000, QStringLiteral("the refusal")));
        QVERIFY(community()->writePage());
        QCOMPARE(community()->writePage()->textTf()->text(), QStringLiteral("세션 없이 쓴 글"));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("CommonPopup.okBtn"), 2000));
        ZEL_UI(ui(), tap(QStringLiteral("CommonPopup.okBtn")));
        ZEL_UI(ui(), tap(QStringLiteral("writePage.submitBtn")));
        // One request from the refused attempt and one from this tap. The session is still gone,
        // so the second stores nothing either and the count below stays 0.
        ZEL_UI(ui(), waitUntil([this] { return asked(QStringLiteral("BoardCommSave.aspx")) == 2; }, 5000, QStringLiteral("sent again")));
        QCOMPARE(storedCount(QStringLiteral("SELECT COUNT(*) AS n FROM board_posts WHERE content = ?"), {QStringLiteral("세션 없이 쓴 글")}), 0);
    }

    // Leaving for the main menu while a page's own request is on its way.
    void leavingWhileARequestIsOnItsWay_data() {
        // The page name serves twice: it picks which request is delayed and which button is tapped
        // to cause it.
        QTest::addColumn<QString>("page");
        QTest::newRow("a member card") << "InterestInfo.aspx";
        QTest::newRow("my posts") << "BoardCommRelList.aspx";
        QTest::newRow("a board page") << "BoardCommList.aspx";
    }
    void leavingWhileARequestIsOnItsWay() {
        QFETCH(QString, page);
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        openCommunity();
        // Set after the board has loaded, so the delay falls on the request caused by the tap
        // below and not on the board's first page.
        m_run->app.transport().transport()->delayNext(3000, 1, QStringLiteral("/Api/") + page);
        if (page == QStringLiteral("InterestInfo.aspx"))
            ZEL_UI(ui(), tap(cardPath(cardWhere([this](const CommuListData& d) { return isOthers(d); }), QStringLiteral("viewMemInfoBtn"))));
        else if (page == QStringLiteral("BoardCommRelList.aspx"))
            ZEL_UI(ui(), tap(QStringLiteral("community.menu.myListBtn")));
        else
            ZEL_UI(ui(), tap(QStringLiteral("community.list.pageNav.page2")));
        // Waits past the time the page navigator takes before it asks for its data, so in the
        // board page row too the request is out before the app leaves.
        ui().advance(PageNavigator::GET_DATA_TIME + 100);
        // Sent straight to the facade, so leaving does not depend on a button or on the daily
        // gate.
        ZelFacade::gi().sendNotification(ZelCMD::START_FRONT);
        // Longer than the 3000 of the delay, so the late answer arrives after the community is
        // gone and must do no harm there.
        ui().advance(5000);
        // Both the section behind the mediator and its object on the stage must be gone.
        QVERIFY(!community());
        QVERIFY(ui().find(QStringLiteral("community")) == nullptr);
    }

    // One post's road, by the pointer: demo writes it; six later posts push it to the board's second
    // page, where the learner opens it, likes it and comments; the learner finds it among the liked
    // posts, opens demo's card and demo's posts, and deletes the comment from the own comments. Each
    // change is found in the stand-in.
    void onePostFromItsWriterToASecondMember() {
        // Used as the key to find the post, first on the board and then in the database, so no
        // other post may have the same text.
        const QString text = QStringLiteral("데스크톱에서 쓴 첫 글이에요");
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        openCommunity();
        ZEL_UI(ui(), tap(QStringLiteral("community.list.writeBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("writePage.submitBtn"), 2000));
        // The writer's figure stands inside the page's card, beside the text.
        ZEL_UI(ui(), waitUntil([this] { return ui().isShown(QStringLiteral("writePage.cha")); }, 10000, QStringLiteral("the writer's figure")));
        // Bounds are in stage coordinates. The figure must lie within x 340 to 1260 and y 148 to
        // 938, and must not overlap the text field; the message prints its position and size if it
        // doesn't.
        const QRectF figure = ui().find(QStringLiteral("writePage.cha"))->getBounds(nullptr);
        QVERIFY2(QRectF(340, 148, 920, 790).contains(figure) && !figure.intersects(ui().find(QStringLiteral("writePage.textTf"))->getBounds(nullptr)),
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(figure.x()).arg(figure.y()).arg(figure.width()).arg(figure.height())));
        ZEL_UI(ui(), type(QStringLiteral("writePage.textTf"), text));
        ZEL_UI(ui(), tap(QStringLiteral("writePage.submitBtn")));
        ZEL_UI(ui(), waitUntil([this, text] { return cardWhere([text](const CommuListData& d) { return d.content == text; }) != nullptr; },
                               10000, QStringLiteral("the new post on the board")));
        const auto row = store().selectOne(QStringLiteral("SELECT idx, member_idx FROM board_posts WHERE content = ?"), {text});
        QVERIFY(row && !row->isEmpty());
        QCOMPARE(row->value(QStringLiteral("member_idx")).toInt(), 1001);
        // The post's number from the database identifies it from here on, for the second member as
        // well.
        const QString post = row->value(QStringLiteral("idx")).toString();
        // Written straight into the database as newer posts by a third member. With six to a page
        // they fill page 1, and the post just written moves to the seventh place, the first on
        // page 2.
        for (int i = 0; i < ListVer2::PAGE_SIZE; ++i)
            QVERIFY(store().exec(QStringLiteral("INSERT INTO board_posts (board_idx, member_idx, content, reg_dt) VALUES (2, 1005, ?, datetime('now', 'localtime'))"),
                                 {QStringLiteral("later post %1").arg(i)}));

        // The learner, after the app started again, on the board's second page.
        restartApp();
        // From here on the signed-in member is number 1002, which the queries below look for.
        logIn(QStringLiteral("learner"), QStringLiteral("learner1234"));
        openCommunity();
        ZEL_UI(ui(), tap(QStringLiteral("community.list.pageNav.page2")));
        ZEL_UI(ui(), waitUntil([this, post] { return cardWhere([post](const CommuListData& d) { return d.boardIdx == post; }) != nullptr; },
                               5000, QStringLiteral("the post on page 2")));
        QCOMPARE(lastValue(QStringLiteral("BoardCommList.aspx"), QStringLiteral("CurPage")), QStringLiteral("2"));
        const auto card = cardWhere([post](const CommuListData& d) { return d.boardIdx == post; });
        ZEL_UI(ui(), tap(cardPath(card, QStringLiteral("likeBtn"))));
        // The card can change before the service has the like, so the wait is on the stored row.
        ZEL_UI(ui(), waitUntil([this, post] {
            return storedCount(QStringLiteral("SELECT COUNT(*) AS n FROM board_refers WHERE post_idx = ? AND member_idx = 1002 AND refer_type = 1"), {post}) == 1;
        }, 5000, QStringLiteral("the like stored")));
        // Nobody else has liked this new post, so its count goes from 0 to 1. The view opened next
        // must show the same like on its button, at frame 2.
        QCOMPARE(card->likeTf()->text(), QStringLiteral("1"));
        openPost(card);
        QCOMPARE(community()->view()->likeBtn()->currentFrame(), 2);
        const QString comment = QStringLiteral("잘 읽었어요");
        ZEL_UI(ui(), type(QStringLiteral("community.view.writeCommentField.commentTf"), comment));
        // Registering a comment replaces the view, so the old one is kept to recognise the new
        // one, as in openPost.
        const auto before = community()->view();
        ZEL_UI(ui(), tap(QStringLiteral("community.view.writeCommentField.registerBtn")));
        ZEL_UI(ui(), waitUntil([this, before] { return community()->view() && community()->view() != before; }, 10000, QStringLiteral("the view anew")));
        QCOMPARE(community()->view()->commentList().size(), 1);
        // Comments share the table with posts and point to their post by parent_idx. The number
        // read here names the comment's row on the screen and finds it again after the delete.
        const auto stored = store().selectOne(QStringLiteral("SELECT idx FROM board_posts WHERE parent_idx = ? AND member_idx = 1002 AND is_deleted = 0"), {post});
        QVERIFY(stored && !stored->isEmpty());
        const QString commentIdx = stored->value(QStringLiteral("idx")).toString();

        // Among the liked posts; from there the post, demo's card and demo's posts.
        openMenuList(QStringLiteral("myLikeListBtn"));
        const auto liked = community()->myList()->rows().first();
        // The learner has just liked this post, and it stands first in the liked list.
        QCOMPARE(liked->bIdx(), post);
        ZEL_UI(ui(), tap(QStringLiteral("community.myList.") + liked->name() + QStringLiteral(".goViewBtn")));
        ZEL_UI(ui(), waitUntil([this] { return community()->view() != nullptr; }, 10000, QStringLiteral("the liked post")));
        ui().advance(300);
        ZEL_UI(ui(), tap(QStringLiteral("community.view.memInfoBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("memInfo.memWriteListBtn"), 5000));
        ZEL_UI(ui(), tap(QStringLiteral("memInfo.memWriteListBtn")));
        ZEL_UI(ui(), waitUntil([this] { return community()->myList() && !community()->myList()->rows().isEmpty(); }, 5000, QStringLiteral("demo's posts")));
        // 1001 is demo, the writer, and not the signed-in learner: the list follows the card it
        // was opened from.
        QCOMPARE(community()->myList()->keepMemIdx(), QStringLiteral("1001"));
        QCOMPARE(community()->myList()->rows().first()->bIdx(), post);

        // The own comments: the comment opens its post, where its menu deletes it.
        openMenuList(QStringLiteral("myCommentListBtn"));
        const auto mine = community()->myList()->rows().first();
        // A row of the own comments carries the number of the post and not of the comment, which
        // is why its button can open the post.
        QCOMPARE(mine->bIdx(), post);
        ZEL_UI(ui(), tap(QStringLiteral("community.myList.") + mine->name() + QStringLiteral(".goViewBtn")));
        ZEL_UI(ui(), waitUntil([this] { return community()->view() && !community()->view()->commentList().isEmpty(); }, 10000,
                               QStringLiteral("the commented post")));
        ui().advance(300);
        // A comment's row is named after its number: for 57 the menu button would be
        // community.view.comment57.rowMenuBtn.
        const QString rowPath = QStringLiteral("community.view.comment") + commentIdx;
        ZEL_UI(ui(), tap(rowPath + QStringLiteral(".rowMenuBtn")));
        ZEL_UI(ui(), tap(rowPath + QStringLiteral(".btn1"))); // delete
        // Deleting keeps the row and sets is_deleted to 1, so the query looks for the marked row
        // and not for a missing one.
        ZEL_UI(ui(), waitUntil([this, commentIdx] {
            return storedCount(QStringLiteral("SELECT COUNT(*) AS n FROM board_posts WHERE idx = ? AND is_deleted = 1"), {commentIdx}) == 1;
        }, 5000, QStringLiteral("the comment deleted")));
        // The open view drops the comment too, without being opened again.
        QVERIFY(community()->view()->commentList().isEmpty());
    }
};

// Supplies main and runs the private slots as cases. The class has Q_OBJECT inside a .cpp file, so
// the moc output has to be included after it.
QTEST_MAIN(tst_CommunityDesktop)
#include "tst_CommunityDesktop.moc"
