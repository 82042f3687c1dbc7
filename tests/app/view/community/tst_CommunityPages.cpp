/*
 * Types and taps its way through the write page, the member card and the friends list on a stage,
 * then checks what each page tells the rest of the program. Results come out four ways: page
 * events gathered by heard(), popup and loading notes in m_notes, requests in m_asked, and the
 * shared ZelCtrl and CommunityValue singletons. Those singletons are also inputs, so a test sets
 * them before it builds or fills the page that reads them. Replies are served in-process and
 * arrive only as the driver's clock is advanced, which lets a test look at the state before and
 * after a reply.
 */
#include "CommunityPageFixture.h"

#include "app/AppForm.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/CommunityValue.h"
#include "app/view/community/FriendList.h"
#include "app/view/community/FriendRow.h"
#include "app/view/community/MemInfo.h"
#include "app/view/community/WritePage.h"
#include "korvane7/data/BadWordsFilter.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "runtime/services/HttpClient.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "runtime/services/TouchScroller.h"
#include "support/NoteRecorder.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QtTest>

using namespace zel;

namespace {

// One event a page sent. The payload type depends on the event: a new post carries a QString, a
// comment a QStringList, and std::any_cast throws when a test asks for the other one.
struct PageEvent {
    QString name;
    std::any value;
};

// A member record in the service's field names, with every value a string. Only the id varies, so
// tests can rely on the rest: the card draws three stones from it and the phone's friend row shows
// rank 4.
QJsonObject card(const QString& memIdx) {
    return QJsonObject{{QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("NickNm"), QStringLiteral("Sunny")},
                       {QStringLiteral("LevelNm"), QStringLiteral("☆☆☆LV13")}, {QStringLiteral("LevelStep"), QStringLiteral("3")},
                       {QStringLiteral("Ranking"), QStringLiteral("4")}, {QStringLiteral("BirthDt"), QStringLiteral("20110203")},
                       {QStringLiteral("EmblemInfoIdx"), QStringLiteral("1:29")}};
}

} // namespace

// The write page (blank and bad-word checks, encoding, the three modes, re-arming after a refusal),
// the member card (follow and unfollow with the local list, the own card, both modes) and the friends
// list, on a phone stage with the service's pages answered in-process.
class tst_CommunityPages : public QObject, zeltest::CommunityPageFixture {
    Q_OBJECT

    QList<PageEvent> m_events;

    // Events are kept in order of arrival, so a test can check the first, the last and how many
    // there were.
    void heard(const QString& name, const std::any& value) override { m_events.append({name, value}); }
    // Hides the fixture's function of the same name and picks the request by index. The index must
    // exist, so check the size of m_asked first.
    QString askedValue(int at, const QString& name) const { return CommunityPageFixture::askedValue(m_asked.at(at), name); }

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    // Runs before each data row as well as each plain test. QtTest uses one object for them all,
    // so the events of the previous case have to be cleared here.
    void init() {
        setUpPages(AppForm::phone(), {BaseView::POPUP_OPEN, BaseView::MAKE_LOADING, BaseView::REMOVE_LOADING});
        ZelCtrl& ctrl = ZelCtrl::gi();
        // The write page draws its level from these: two stones for a new post, or one symbol at
        // frame 2 for an edit.
        ctrl.levelNo = 2;
        ctrl.levelStoneCnt = 2;
        ctrl.levelStoneStep = 1;
        m_events.clear();
        // The reply to a follow or unfollow. Its RetMsg is what the member card shows as a popup
        // once the reply is in, hence the "done" expected below.
        answer(QStringLiteral("InterestMemberSave.aspx"), [](const rt::HttpRequest&) {
            return QJsonObject{{QStringLiteral("Table"), QJsonArray{QJsonObject{{QStringLiteral("RetCode"), QStringLiteral("1")},
                                                                                 {QStringLiteral("RetMsg"), QStringLiteral("done")}}}}};
        });
    }
    // QtTest calls this after a failed case too, where a failed check has returned early and
    // skipped the page's own dispose().
    void cleanup() { tearDownPages(); }

    // The popup column also tells the two kinds of row apart: PLZ_INPUT marks the text as blank,
    // anything else as real text that is refused.
    void blankAndBadTextsAreNotSent_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("popup");
        QTest::newRow("spaces, commas and dashes") << " , -  " << WritePage::PLZ_INPUT;
        // value(0) gives an empty string if the word list is empty. The row then fails on the
        // check of the field's text instead of reading out of range.
        QTest::newRow("a bad word") << korvane7::BadWordsFilter::badWords().value(0) << PopupMsg::gi().getMsg(PopupMsg::BAD_WORD);
    }
    void blankAndBadTextsAreNotSent() {
        QFETCH(QString, typed);
        QFETCH(QString, popup);
        auto page = std::make_shared<WritePage>();
        m_host->addChild(page);
        listen(*page);
        page->init();
        ZEL_UI(*m_ui, type(QStringLiteral("writePage.textTf"), typed));
        // For " , -  " this is true, so the field must end up empty with the hint visible. For the
        // bad word it is false and the text must survive.
        const bool blank = popup == WritePage::PLZ_INPUT;
        // The page looks for blank text on a timer, so the clock has to move one interval before
        // the field and the hint are compared.
        m_ui->advance(WritePage::CHECK_MS);
        // A blank text is cleared by the check and the hint shows; a real one stays.
        QCOMPARE(page->textTf()->text().isEmpty(), blank);
        QCOMPARE(page->prompt()->visible(), blank);
        ZEL_UI(*m_ui, tap(QStringLiteral("writePage.submitBtn")));
        QCOMPARE(lastPopup(), blank ? WritePage::PLZ_INPUT : popup);
        // A refusal leaves no event behind and keeps send armed, so the user can correct the text
        // and tap again without reopening the page.
        QVERIFY(m_events.isEmpty());
        QCOMPARE(page->textTf()->text(), blank ? QString() : typed);
        QVERIFY(page->isSubmitArmed());
        page->dispose();
    }

    // Follows one post from typing to sending. A sent post disarms the button until addEvents() is
    // called, and the text is not cleared by sending.
    void aPostIsSentEncodedOnceAndReArmedAfterARefusal() {
        auto page = std::make_shared<WritePage>();
        m_host->addChild(page);
        listen(*page);
        page->init();
        // Two stones because init() set levelStoneCnt to 2. The single level symbol belongs to the
        // edit mode and stays hidden here.
        QVERIFY(page->stones().size() == 2);
        QVERIFY(!page->lvStone()->visible());
        ZEL_UI(*m_ui, type(QStringLiteral("writePage.textTf"), QStringLiteral("hello,world <b>x</b>")));
        // Enter puts a line break into the field between the two typed parts. In the event it must
        // appear as "(nextline)", while the comma and the markup go out as typed.
        m_ui->key(13, QStringLiteral("\r"));
        ZEL_UI(*m_ui, type(QStringLiteral("writePage.textTf"), QStringLiteral("line two")));
        ZEL_UI(*m_ui, tap(QStringLiteral("writePage.submitBtn")));
        ZEL_UI(*m_ui, tap(QStringLiteral("writePage.submitBtn"))); // a second tap sends nothing
        QCOMPARE(m_events.size(), 1);
        QCOMPARE(m_events.first().name, CommunityView::EVENT_INSERT_WRITE);
        QCOMPARE(std::any_cast<QString>(m_events.first().value), QStringLiteral("hello,world <b>x</b>(nextline)line two"));
        // The screen re-arms send after a refused save; the text is still there.
        page->addEvents();
        // This tap gives a second event without any new typing, which shows that re-arming alone
        // is enough.
        ZEL_UI(*m_ui, tap(QStringLiteral("writePage.submitBtn")));
        QCOMPARE(m_events.size(), 2);
        ZEL_UI(*m_ui, tap(QStringLiteral("writePage.cancelBtn")));
        QCOMPARE(m_events.last().name, CommunityView::EVENT_GO_PREV);
        page->dispose();
    }

    // Comment mode is not passed to the page. It is taken from CommunityValue, so both the flag
    // and the id of the post must be set before init().
    void aCommentGoesOnThePostShownAndClosesThePage() {
        CommunityValue::gi().rowData.boardIdx = QStringLiteral("77");
        CommunityValue::gi().isWriteOfComment = true;
        auto page = std::make_shared<WritePage>();
        m_host->addChild(page);
        listen(*page);
        page->init();
        QVERIFY(page->isCommentMode());
        ZEL_UI(*m_ui, type(QStringLiteral("writePage.textTf"), QStringLiteral("nice")));
        ZEL_UI(*m_ui, tap(QStringLiteral("writePage.submitBtn")));
        QCOMPARE(m_events.size(), 1);
        QCOMPARE(m_events.first().name, CommunityView::EVENT_INSERT_COMMENT);
        // The id of the post comes first, then the text: the comment "nice" on post 77.
        QCOMPARE(std::any_cast<QStringList>(m_events.first().value), (QStringList{"77", "nice"}));
        QVERIFY(page->isDisposed());
        // The flag is shared state. If it stayed set after the page closed, the next write page
        // would open for a comment again.
        QVERIFY(!CommunityValue::gi().isWriteOfComment);
    }

    // An edit is started by updateReady() in place of init(). The stored "one(nextline)two" is
    // shown as two lines and has to come back in exactly the stored form.
    void anEditShowsTheStoredTextAndSendsItBackEncoded() {
        auto page = std::make_shared<WritePage>();
        m_host->addChild(page);
        listen(*page);
        CommuListData record;
        record.setData(korvane7::JsonReader(QJsonObject{{QStringLiteral("BoardIdx"), QStringLiteral("5")},
                                                        {QStringLiteral("Content"), QStringLiteral("one(nextline)two")}}));
        page->updateReady(record);
        QVERIFY(page->isUpdateMode());
        // The field hands line breaks back as carriage returns, so they are turned into newlines
        // before comparing.
        QCOMPARE(page->textTf()->text().replace(QLatin1Char('\r'), QLatin1Char('\n')), QStringLiteral("one\ntwo"));
        // One level symbol: step 1 with two stones is frame 2.
        QVERIFY(page->lvStone()->visible());
        QCOMPARE(page->lvStone()->currentFrame(), 2);
        // The edit shows its level with the single symbol alone, so no separate stones may be
        // built beside it.
        QVERIFY(page->stones().isEmpty());
        ZEL_UI(*m_ui, tap(QStringLiteral("writePage.submitBtn")));
        QCOMPARE(m_events.first().name, CommunityView::EVENT_UPDATE_WRITE);
        QCOMPARE(std::any_cast<QString>(m_events.first().value), QStringLiteral("one(nextline)two"));
        page->dispose();
    }

    void followAndUnfollowEditTheLocalListBeforeTheReply_data() {
        QTest::addColumn<QString>("opened");  // the local list when the card opens ("-" unset)
        QTest::addColumn<QString>("atTap");   // the local list when the button is tapped
        QTest::addColumn<bool>("follow");
        QTest::addColumn<QString>("after");
        // The id is joined to the list with a comma even when the list is unset, so empty text
        // plus 123 becomes ",123".
        QTest::newRow("unset, follow") << "-" << "-" << true << ",123";
        QTest::newRow("follow") << "5,7" << "5,7" << true << "5,7,123";
        QTest::newRow("unfollow") << "5,123,7" << "5,123,7" << false << "5,7";
        // The card opens with 123 in the list, which is gone by the time of the tap. Removing it
        // again must leave "5,7" untouched.
        QTest::newRow("unfollow of one edited out meanwhile") << "5,123,7" << "5,7" << false << "5,7";
    }
    void followAndUnfollowEditTheLocalListBeforeTheReply() {
        QFETCH(QString, opened);
        QFETCH(QString, atTap);
        QFETCH(bool, follow);
        QFETCH(QString, after);
        // Turns the table's "-" into a null string and passes other text through.
        const auto local = [](const QString& text) { return text == QStringLiteral("-") ? QString() : text; };
        ZelCtrl::gi().friendList = local(opened);
        auto info = std::make_shared<MemInfo>();
        m_host->addChild(info);
        info->setData(korvane7::JsonReader(card(QStringLiteral("123"))));
        // The card works out whether the member is followed from friendList as setData() runs, so
        // the list has to be in place before it.
        QCOMPARE(info->isFollowed(), !follow);
        // Changes the list behind the open card. The card keeps the button it opened with, but the
        // tap must edit the list as it is now, not a copy from opening time.
        ZelCtrl::gi().friendList = local(atTap);
        // Holds the reply back for 1000 ms, so the checks right after the tap see only the local
        // edit. The later advance of 1500 ms lets the reply in.
        m_run->http()->delayNext(1000);
        ZEL_UI(*m_ui, tap(follow ? QStringLiteral("memInfo.addFriendBtn") : QStringLiteral("memInfo.removeFriendBtn")));
        QCOMPARE(ZelCtrl::gi().friendList, after); // at once
        QCOMPARE(info->isFollowed(), follow);
        QCOMPARE(m_notes->count(BaseView::MAKE_LOADING), 1);
        // The card closed before the reply: the overlay still goes and the message shows.
        ZEL_UI(*m_ui, tap(QStringLiteral("memInfo.closeBtn")));
        m_ui->advance(1500);
        QCOMPARE(m_notes->count(BaseView::REMOVE_LOADING), 1);
        QCOMPARE(lastPopup(), QStringLiteral("done"));
        QCOMPARE(m_asked.size(), 1);
        // Follow and unfollow go to the same address and differ in IsUse. InterestMemIdxGrp is the
        // member on the card, MemIdx the user who taps.
        QCOMPARE(askedValue(0, QStringLiteral("IsUse")), follow ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(askedValue(0, QStringLiteral("InterestMemIdxGrp")), QStringLiteral("123"));
        QCOMPARE(askedValue(0, QStringLiteral("MemIdx")), QStringLiteral("1001"));
    }

    void theOwnCardAndTheTwoModes() {
        auto own = std::make_shared<MemInfo>();
        m_host->addChild(own);
        // 1001 is the user's own id, so the follow button is dimmed and dead and the unfollow
        // button is not shown.
        own->setData(korvane7::JsonReader(card(QStringLiteral("1001"))));
        QCOMPARE(m_ui->find(QStringLiteral("memInfo.addFriendBtn"))->alpha(), 0.6);
        QVERIFY(!m_ui->canTap(QStringLiteral("memInfo.addFriendBtn")));
        QVERIFY(!m_ui->isShown(QStringLiteral("memInfo.removeFriendBtn")));
        QCOMPARE(own->stones().size(), 3);
        // Community mode: the member's posts, after the lock.
        listen(*own);
        ZEL_UI(*m_ui, tap(QStringLiteral("memInfo.memWriteListBtn")));
        QCOMPARE(m_events.size(), 1);
        QCOMPARE(m_events.first().name, CommunityView::EVENT_SHOW_MEM_WRITE);
        QCOMPARE(std::any_cast<QString>(m_events.first().value), QStringLiteral("1001"));
        ZelCtrl& ctrl = ZelCtrl::gi();
        // Nothing studied today against a limit of 20, on a weekday, with a total of 1000 well
        // over the newcomer limit of 100. With these values the same tap that just sent an event
        // is held back.
        ctrl.studyAmtToday = QStringLiteral("0");
        ctrl.totalAmt = 1000;
        ctrl.limitNewbie = 100;
        ctrl.limitCommunityWrite = 20;
        ctrl.isWeekend = false;
        // Popups are counted from here, so the check below sees just the one raised by the next
        // tap.
        const int popups = m_notes->count(BaseView::POPUP_OPEN);
        ZEL_UI(*m_ui, tap(QStringLiteral("memInfo.memWriteListBtn")));
        // Only the lock's popup; the card stays.
        QCOMPARE(m_events.size(), 1);
        QCOMPARE(m_notes->count(BaseView::POPUP_OPEN), popups + 1);
        QVERIFY(m_ui->canTap(QStringLiteral("memInfo.closeBtn")));
        own->dispose();
        // Shell mode: not ready yet.
        auto shell = std::make_shared<MemInfo>(false);
        m_host->addChild(shell);
        listen(*shell);
        // The lock values from above are still in force, so the NOT_READY popup also shows that
        // this mode answers with its own message rather than the lock's.
        shell->setData(korvane7::JsonReader(card(QStringLiteral("1005"))));
        ZEL_UI(*m_ui, tap(QStringLiteral("memInfo.memWriteListBtn")));
        QCOMPARE(lastPopup(), MemInfo::NOT_READY);
        QCOMPARE(m_events.size(), 1);
        shell->dispose();
    }

    // The position the board list saved: the friends list opens at that share of its own range.
    void theFriendsListOpensAtTheSavedPosition() {
        QJsonArray rows;
        // Ids 1100 to 1111. Twelve rows are taller than the window, so the list has a range to
        // scroll through.
        for (int i = 0; i < 12; ++i) rows.append(card(QString::number(1100 + i)));
        m_run->http()->route(QStringLiteral("/Api/InterestMemberList.aspx"), [rows](const rt::HttpRequest&) {
            return json(QJsonObject{{QStringLiteral("Table"), rows}});
        });
        // The flag and the percentage belong together and must be set before the list is
        // requested, as the position is applied when the rows arrive.
        ZelCtrl::gi().isScrollYperSave = true;
        ZelCtrl::gi().scrollYper = 50;
        auto page = std::make_shared<FriendList>();
        m_host->addChild(page);
        page->requestList();
        m_ui->advance(100);
        QCOMPARE(page->rows().size(), 12);
        QCOMPARE(page->scroller()->percentY(), 50.0);
        // Half of the range lies above the window: the first rows are out of reach, a middle one is not.
        QVERIFY(!m_ui->canTap(QStringLiteral("friendList.friend1100.memInfoBtn")));
        QVERIFY(m_ui->canTap(QStringLiteral("friendList.friend1106.memInfoBtn")));
        page->dispose();
    }

    void theFriendsListReplacesTheLocalList_data() {
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("desktop");
        // The higher id comes first on purpose: a list sorted by id would give "1004,1007" and
        // fail.
        const QJsonArray two{card(QStringLiteral("1007")), card(QStringLiteral("1004"))};
        QTest::newRow("nobody") << QJsonArray{} << "" << false;
        QTest::newRow("two, in reply order") << two << "1007,1004" << false;
        QTest::newRow("two, desktop form") << two << "1007,1004" << true;
    }
    void theFriendsListReplacesTheLocalList() {
        QFETCH(QJsonArray, rows);
        QFETCH(QString, list);
        QFETCH(bool, desktop);
        // init() chose the phone form. The switch has to come before the page is built, because
        // the rows are laid out by it.
        ZelCtrl::gi().isMobile = !desktop;
        m_run->http()->route(QStringLiteral("/Api/InterestMemberList.aspx"), [rows](const rt::HttpRequest&) {
            return json(QJsonObject{{QStringLiteral("Table"), rows}});
        });
        // None of these ids is in either reply, so one left over from a merge would show in the
        // comparison.
        ZelCtrl::gi().friendList = QStringLiteral("9,8,123");
        auto page = std::make_shared<FriendList>();
        m_host->addChild(page);
        page->requestList();
        m_ui->advance(100);
        // The reply is the whole truth about friends: two rows give "1007,1004", and an empty
        // reply empties the list instead of leaving the old one.
        QCOMPARE(ZelCtrl::gi().friendList, list);
        QCOMPARE(page->rows().size(), rows.size());
        QCOMPARE(page->zeroFriend()->visible(), rows.isEmpty());
        if (!rows.isEmpty()) {
            QCOMPARE(page->rows().at(0)->memIdx(), QStringLiteral("1007"));
            // The phone stacks the rows; the desktop stands them three to a line, without rank and birth date.
            if (desktop) QCOMPARE(page->rows().at(1)->x(), page->rows().at(0)->x() + 299);
            else QCOMPARE(page->rows().at(1)->y(), page->rows().at(0)->rowHeight() + FriendList::ROW_GAP);
            QCOMPARE(page->rows().at(0)->rankTf()->text(), desktop ? QString() : QStringLiteral("4"));
            listen(*page);
            ZEL_UI(*m_ui, tap(QStringLiteral("friendList.friend1004.memInfoBtn")));
            QCOMPARE(m_events.last().name, CommunityView::EVENT_SHOW_MEM);
            QCOMPARE(std::any_cast<QString>(m_events.last().value), QStringLiteral("1004"));
        }
        // Gone before a second reply: the list is still replaced.
        page->requestList();
        page->dispose();
        // Set after the page is gone, so only the pending second reply can turn "x" back into the
        // expected list.
        ZelCtrl::gi().friendList = QStringLiteral("x");
        m_ui->advance(100);
        QCOMPARE(ZelCtrl::gi().friendList, list);
    }
};

// The moc file is included after this because the Q_OBJECT class is declared in a source file, not
// in a header.
QTEST_MAIN(tst_CommunityPages)
#include "tst_CommunityPages.moc"
