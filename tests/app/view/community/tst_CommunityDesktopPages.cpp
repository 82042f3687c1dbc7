/*
 * Puts the desktop community's views on a headless stage, drives them with taps, typing, wheel
 * turns and a clock moved by hand, and compares what they show, send and ask. Views get their rows
 * either straight from JSON built here or through pages answered in-process, and an answer has to
 * be registered before the view asks for it. Three records carry the results back: page events go
 * through listen() into m_events and m_values, requests go through answer() into m_asked, and
 * popups are read from the recorded notes. Qt Test runs init() and cleanup() around every test and
 * data row, so the stage and these records start fresh each time.
 */
#include "CommunityPageFixture.h"

#include "app/AppForm.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/CommuListData.h"
#include "app/view/common/PageNavigator.h"
#include "app/view/common/PageNumber.h"
#include "app/view/common/ScrollBar.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/community/CommentVer2.h"
#include "app/view/community/DotMenu.h"
#include "app/view/community/FriendList.h"
#include "app/view/community/FriendRow.h"
#include "app/view/community/HeartGuide.h"
#include "app/view/community/ListVer2.h"
#include "app/view/community/MyList.h"
#include "app/view/community/MyListRow.h"
#include "app/view/community/RowVer2.h"
#include "app/view/community/ViewVer2.h"
#include "app/view/community/WriteCommentField.h"
#include "korvane7/data/BadWordsFilter.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "runtime/services/HttpClient.h"
#include "runtime/services/InProcessHttpTransport.h"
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

// A board row as the service sends it.
QJsonObject boardRow(int idx, const QString& memIdx, const QString& content, const QString& likeCnt = QStringLiteral("10"),
                     bool selfLike = false) {
    // Numbers and flags go in as strings, so a liked row carries SelfLike "1", not true. A memIdx
    // of "1001" makes the post the signed-in member's own, because the fixture signs in as 1001;
    // the tests use "1005" for somebody else's.
    return QJsonObject{{QStringLiteral("BoardIdx"), QString::number(idx)}, {QStringLiteral("Content"), content},
                       {QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("NickNm"), QStringLiteral("Sunny")},
                       {QStringLiteral("LevelNm"), QStringLiteral("☆☆☆LV13")}, {QStringLiteral("LevelStep"), QStringLiteral("3")},
                       {QStringLiteral("RegDt"), QStringLiteral("2026년 1월 5일 08:00")}, {QStringLiteral("ViewCnt"), QStringLiteral("3")},
                       {QStringLiteral("LikeCnt"), likeCnt}, {QStringLiteral("ReplyCnt"), QStringLiteral("2")},
                       {QStringLiteral("SelfLike"), selfLike ? QStringLiteral("1") : QStringLiteral("0")},
                       {QStringLiteral("IsTop"), QStringLiteral("0")}, {QStringLiteral("IsNew"), QStringLiteral("0")},
                       {QStringLiteral("EmblemInfoIdx"), QStringLiteral("")}, {QStringLiteral("BoardStep"), QString::number(idx)}};
}

CommuListData record(const QJsonObject& row) {
    // Wrapping the single row in an array sends it through the same fromRows() parsing that a
    // whole board goes through.
    return CommuListData::fromRows(korvane7::JsonReader(QJsonArray{row})).value(0);
}

// A text that needs `lines` lines in any field: one short line each.
QString shortLines(int lines) {
    QStringList out;
    for (int i = 1; i <= lines; ++i) out << QStringLiteral("line %1").arg(i);
    return out.join(QStringLiteral("(nextline)"));
}

QString longParagraph() {
    // This is one stored line of 528 characters (44 repeated 12 times) without a "(nextline)"
    // token, so only wrapping in the field can take it past a preview's limit.
    return QStringLiteral("A long paragraph with no line break at all, ").repeated(12);
}

} // namespace

// The desktop community's own pages on the 1280 x 960 stage, with the service's pages answered
// in-process: the board's cards (likes counted locally, the own post, previews, the dot menu and a
// delete, the heart guide, paging), the my-lists page (totals, empty texts, a comment's post, the
// wheel, a delete), the post view scrolled as one panel, the comment field and the friends three wide.
class tst_CommunityDesktopPages : public QObject, zeltest::CommunityPageFixture {
    Q_OBJECT

    QStringList m_events;
    // Runs parallel to m_events: the value at an index belongs to the event name at the same
    // index. The type held depends on the event, a QString post index for a like or delete, a
    // CommuListData for opening a post and a QStringList for a new comment, and std::any_cast
    // throws when the wrong one is asked for.
    QList<std::any> m_values;

    void heard(const QString& name, const std::any& value) override {
        m_events << name;
        m_values << value;
    }
    // Picks the recorded requests whose URL path ends in the given page name, ignoring any query,
    // and keeps them in the order they were asked. m_asked is filled by the handlers that answer()
    // registers, so a page without such a handler does not show up here.
    QList<rt::HttpRequest> askedFor(const QString& page) const {
        QList<rt::HttpRequest> out;
        for (const auto& request : m_asked)
            if (QUrl(request.url).fileName() == page) out << request;
        return out;
    }
    // Feeds the rows to the list directly, without a request, so m_asked stays empty until the
    // list itself asks for a page. The listener is attached before setData(), so an event sent
    // during loading would be recorded as well.
    std::shared_ptr<ListVer2> board(const QJsonArray& rows) {
        auto list = std::make_shared<ListVer2>();
        m_host->addChild(list);
        listen(*list);
        list->setData(CommuListData::fromRows(korvane7::JsonReader(rows)));
        return list;
    }
    // Builds the reply as an array of parts under the page's key: first the rows, then the count.
    // With a total of 20 the second part is {"Count":[{"TotCount":"20"}]}; with std::nullopt the
    // array ends after the rows.
    static QJsonObject myListReply(const QString& key, const QJsonArray& rows, std::optional<int> total) {
        QJsonArray parts{QJsonObject{{QStringLiteral("List"), rows}}};
        // This tests whether a total is present, not its value, so a total of 0 still adds a count
        // part saying "0".
        if (total)
            parts.append(QJsonObject{{QStringLiteral("Count"), QJsonArray{QJsonObject{{QStringLiteral("TotCount"), QString::number(*total)}}}}});
        return QJsonObject{{key, parts}};
    }
    // Indexes run upwards from firstIdx, so memberRows(3) gives posts 100, 101 and 102, and tests
    // can name a card by its index. The two-line content stays below the length at which a my-list
    // card is cut.
    static QJsonArray memberRows(int count, int firstIdx = 100) {
        QJsonArray rows;
        for (int i = 0; i < count; ++i)
            rows.append(QJsonObject{{QStringLiteral("BoardIdx"), QString::number(firstIdx + i)}, {QStringLiteral("NickNm"), QStringLiteral("데모학생")},
                                    {QStringLiteral("RegDt"), QStringLiteral("2026년 1월 5일 08:00")}, {QStringLiteral("Content"), shortLines(2)}});
        return rows;
    }

private Q_SLOTS:
    // Runs once before the first test, so the symbols are loaded before any view is built.
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() {
        // POPUP_OPEN has to be among these notes because lastPopup() looks for its message there.
        setUpPages(AppForm::desktop(), {BaseView::POPUP_OPEN, ZelCMD::COMMON_REQUEST});
        // With the heart marked as used, new boards come up without the heart guide, which would
        // otherwise lie over the cards and keep the like buttons from being tapped.
        ZelCtrl::gi().isUseHeart = true;
        // The test object lives for the whole run, so its own records are emptied by hand;
        // setUpPages() already clears m_asked.
        m_events.clear();
        m_values.clear();
    }
    // Qt Test calls this after a failed check too, so a test that stops early does not leave its
    // stage or run scope to the next one.
    void cleanup() { tearDownPages(); }

    void likesCountFromTheLoadedCount_data() {
        QTest::addColumn<bool>("likedWhenLoaded");
        QTest::addColumn<QStringList>("counts");
        QTest::addColumn<QStringList>("events");
        // Both cases load a count of 10. If the member's like is not in it, a like gives 11 and an
        // unlike goes back to 10.
        QTest::newRow("not liked: like, unlike") << false << QStringList{"11", "10"}
                                                 << QStringList{CommunityView::EVENT_LIKE, CommunityView::EVENT_LIKE_OFF};
        // Here the loaded 10 already includes the member's like, so the first tap takes it down to
        // 9 and the second restores 10.
        QTest::newRow("liked: unlike, like") << true << QStringList{"9", "10"}
                                             << QStringList{CommunityView::EVENT_LIKE_OFF, CommunityView::EVENT_LIKE};
    }
    void likesCountFromTheLoadedCount() {
        QFETCH(bool, likedWhenLoaded);
        QFETCH(QStringList, counts);
        QFETCH(QStringList, events);
        const auto list = board({boardRow(7, QStringLiteral("1005"), QStringLiteral("hello"), QStringLiteral("10"), likedWhenLoaded)});
        const auto card = list->rows().first();
        // Frame 2 of the button is the liked state and frame 1 the state without a like.
        QCOMPARE(card->likeBtn()->currentFrame(), likedWhenLoaded ? 2 : 1);
        for (int tap = 0; tap < counts.size(); ++tap) {
            ZEL_UI(*m_ui, tap(QStringLiteral("list.row7.likeBtn")));
            QCOMPARE(card->likeTf()->text(), counts.at(tap));
        }
        QCOMPARE(m_events, events);
        // A like event carries the post's index as a string, not the new count.
        QCOMPARE(std::any_cast<QString>(m_values.first()), QStringLiteral("7"));
        // The post view's like reaches the card without an event.
        card->changeLikeOutside();
        // The two taps have brought the card back to its loaded state with 10 likes, so this
        // change gives the same count as the first tap did: 9 if it was loaded as liked, otherwise
        // 11.
        QCOMPARE(card->likeTf()->text(), likedWhenLoaded ? QStringLiteral("9") : QStringLiteral("11"));
        // The number of events still equals the number of taps, which shows that the outside
        // change sent nothing. An event here would report the same like a second time.
        QCOMPARE(m_events.size(), counts.size());
    }

    void ownPostShowsLikedAndRefusesTheHeart() {
        // The post belongs to member 1001, who is signed in. The tap must end in the popup alone,
        // with the count still at 4 and no page event sent.
        const auto list = board({boardRow(8, QStringLiteral("1001"), QStringLiteral("mine"), QStringLiteral("4"), true)});
        QCOMPARE(list->rows().first()->likeBtn()->currentFrame(), 2);
        ZEL_UI(*m_ui, tap(QStringLiteral("list.row8.likeBtn")));
        QCOMPARE(lastPopup(), PopupMsg::NO_SELF_LIKE);
        QCOMPARE(list->rows().first()->likeTf()->text(), QStringLiteral("4"));
        QVERIFY(m_events.isEmpty());
    }

    // Four lines show whole; more show the first four stored lines and "...더보기"; a stored line that
    // wraps is cut so that the preview keeps to the card's four lines.
    void boardPreviewsKeepToFourLines_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("cut");
        QTest::newRow("four lines") << shortLines(4) << false;
        QTest::newRow("five lines") << shortLines(5) << true;
        QTest::newRow("one long paragraph") << longParagraph() << true;
    }
    void boardPreviewsKeepToFourLines() {
        QFETCH(QString, content);
        QFETCH(bool, cut);
        const auto list = board({boardRow(9, QStringLiteral("1005"), content)});
        const auto field = list->rows().first()->contentTf();
        // numLines() counts lines as laid out, wrapped ones included, so this also holds the long
        // paragraph to the limit although it is stored as a single line.
        QVERIFY(field->numLines() <= RowVer2::PREVIEW_LINES);
        QCOMPARE(field->text().endsWith(RowVer2::MORE), cut);
        // The exact text is compared for the five-line case alone, since where the long paragraph
        // is cut depends on how it wraps. Stored breaks come out as "\r", and the marker follows
        // the fourth line directly.
        if (content == shortLines(5)) QCOMPARE(field->text(), QStringLiteral("line 1\rline 2\rline 3\rline 4") + RowVer2::MORE);
    }

    // The own post's menu offers edit and delete; a delete sends its request and then drops the card
    // at once, the rest closing up and keeping their previews.
    void deleteFromTheDotMenuClosesUpTheGrid() {
        QJsonArray rows;
        // Posts 20 to 25: number 21 is the member's own, so its menu can delete, and number 24 has
        // six lines, so its preview is cut and can be checked again after it moves.
        for (int i = 0; i < 6; ++i)
            rows.append(boardRow(20 + i, i == 1 ? QStringLiteral("1001") : QStringLiteral("1005"), i == 4 ? shortLines(6) : QStringLiteral("hi")));
        const auto list = board(rows);
        // The test does the page's part here: when the removal is announced, it tells the list to
        // drop the card. The pointer is captured by reference because a copy kept in the list's
        // own listener would make the list own itself.
        list->addEventListener(CommunityView::EVENT_REMOVE_KEEP, [&list](rt::Event&) { list->deleteLastView(); });
        ZEL_UI(*m_ui, tap(QStringLiteral("list.row21.rowMenuBtn")));
        QCOMPARE(list->rows().at(1)->menu()->kind(), DotMenu::FOR_ME);
        ZEL_UI(*m_ui, tap(QStringLiteral("list.row21.btn1"))); // delete
        QCOMPARE(m_events, QStringList{CommunityView::EVENT_DELETE});
        QCOMPARE(std::any_cast<QString>(m_values.first()), QStringLiteral("21"));
        // The cards on the stage and the data kept behind them must shrink together, from six to
        // five.
        QCOMPARE(list->rows().size(), 5);
        QCOMPARE(list->keepDataList().size(), 5);
        // The third post moved into the second place; the long one still shows its four lines.
        QCOMPARE(list->rows().at(1)->data().boardIdx, QStringLiteral("22"));
        // Index 1 is the second place on the first line, one GAP_X to the right of the start and
        // at the same height.
        QCOMPARE(QPointF(list->rows().at(1)->x(), list->rows().at(1)->y()), QPointF(ListVer2::INIT_START_X + ListVer2::GAP_X, ListVer2::INIT_START_Y));
        // Post 24 stood at index 4 and is now at index 3, after 20, 22 and 23. Its preview must
        // still end in the marker after the move.
        QVERIFY(list->rows().at(3)->contentTf()->text().endsWith(RowVer2::MORE));
        // Another's post offers the report.
        ZEL_UI(*m_ui, tap(QStringLiteral("list.row20.rowMenuBtn")));
        QCOMPARE(list->rows().at(0)->menu()->kind(), DotMenu::FOR_YOU);
        ZEL_UI(*m_ui, tap(QStringLiteral("list.row20.btn0")));
        QCOMPARE(m_events.last(), CommunityView::EVENT_REPORT);
    }

    // The guide lies over each new board until the first heart ever; a click takes it away from that
    // list only.
    void heartGuideUntilTheFirstLike() {
        ZelCtrl::gi().isUseHeart = false;
        auto first = board({boardRow(30, QStringLiteral("1005"), QStringLiteral("a"))});
        QVERIFY(m_ui->isShown(QStringLiteral("list.heartGuide")));
        // The guide covers the card, so the like button below it cannot be reached until the guide
        // is gone.
        QVERIFY(!m_ui->canTap(QStringLiteral("list.row30.likeBtn")));
        ZEL_UI(*m_ui, tap(QStringLiteral("list.heartGuide")));
        QVERIFY(!first->heartGuide());
        // Clicking the guide away does not count as using the heart. The shared flag stays false,
        // which is why the second board below gets a guide again.
        QVERIFY(!ZelCtrl::gi().isUseHeart);
        first->dispose();
        auto second = board({boardRow(31, QStringLiteral("1005"), QStringLiteral("b"))});
        QVERIFY(second->heartGuide());
    }

    // A page asked for by the navigator: one request 400 ms after the last click, for page 2 with 6
    // rows of board 2; a page past the board's end shows an empty grid.
    void theNavigatorAsksForItsPage() {
        answer(QStringLiteral("BoardCommList.aspx"), [](const rt::HttpRequest&) {
            return QJsonObject{{QStringLiteral("BoardCommList"), QJsonArray{QJsonObject{{QStringLiteral("List"), QJsonArray{}}}}}};
        });
        const auto list = board({boardRow(40, QStringLiteral("1005"), QStringLiteral("a"))});
        ZEL_UI(*m_ui, tap(QStringLiteral("list.pageNav.page2")));
        // The clock stops one millisecond short of the navigator's delay, where nothing may have
        // been asked yet; the single millisecond after it must release the request.
        m_ui->advance(PageNavigator::GET_DATA_TIME - 1);
        QVERIFY(m_asked.isEmpty());
        m_ui->advance(1);
        const auto asked = askedFor(QStringLiteral("BoardCommList.aspx"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(askedValue(asked.first(), QStringLiteral("CurPage")), QStringLiteral("2"));
        QCOMPARE(askedValue(asked.first(), QStringLiteral("PageSize")), QStringLiteral("6"));
        QCOMPARE(askedValue(asked.first(), QStringLiteral("BoardConfigIdx")), QStringLiteral("2"));
        QCOMPARE(askedValue(asked.first(), QStringLiteral("IsSelf")), QStringLiteral("0"));
        QCOMPARE(askedValue(asked.first(), QStringLiteral("MemIdx")), QStringLiteral("1001"));
        m_ui->advance(10);
        // The reply holds an empty list, so card 40 from the first page must be gone rather than
        // left standing.
        QVERIFY(list->rows().isEmpty());
    }

    // The member lists' totals, kinds and empty texts.
    void myListsPageByTheirTotal_data() {
        QTest::addColumn<unsigned>("kind");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("isReply");
        QTest::addColumn<int>("rows");
        // The value -1 becomes std::nullopt in the test, which keeps a missing count apart from a
        // count of 0.
        QTest::addColumn<int>("total"); // -1: the answer has no count part
        QTest::addColumn<uint>("lastPage");
        QTest::addColumn<QString>("emptyText");
        // Twenty posts at nine a page fill two pages and leave two for a third, so the last page
        // is 3.
        QTest::newRow("posts, 20 in all") << MyList::TYPE_MY_LIST << "BoardCommRelList.aspx" << "0" << 9 << 20 << 3u << QString();
        QTest::newRow("comments, none") << MyList::TYPE_MY_COMMENT_LIST << "BoardCommRelList.aspx" << "1" << 0 << 0 << 0u
                                        << MyList::EMPTY_COMMENTS;
        // Without a count part the last page is 1, while an answered total of 0 makes it 0.
        QTest::newRow("likes, no count part") << MyList::TYPE_MY_LIKE_LIST << "BoardCommLikeList.aspx" << "0" << 2 << -1 << 1u << QString();
        QTest::newRow("another's posts, none") << MyList::TYPE_MY_LIST << "BoardCommRelList.aspx" << "0" << 0 << 0 << 0u << MyList::EMPTY_POSTS;
    }
    void myListsPageByTheirTotal() {
        QFETCH(unsigned, kind);
        QFETCH(QString, page);
        QFETCH(QString, isReply);
        QFETCH(int, rows);
        QFETCH(int, total);
        QFETCH(uint, lastPage);
        QFETCH(QString, emptyText);
        // The likes reply has its rows under a key of its own; posts and comments share one key
        // and differ in the IsReply value they ask with.
        const QString key = kind == MyList::TYPE_MY_LIKE_LIST ? QStringLiteral("BoardCommLikeList") : QStringLiteral("BoardCommRelList");
        // The handler refers to this function's local variables, so it must not be asked again
        // once the test has returned.
        answer(page, [&](const rt::HttpRequest&) {
            return myListReply(key, memberRows(rows), total < 0 ? std::nullopt : std::optional<int>(total));
        });
        auto list = std::make_shared<MyList>();
        m_host->addChild(list);
        // Only the posts list is told whose it is, here member 1009. The comment and like lists
        // ask for the signed-in member, so the MemIdx check below expects 1001 for them.
        if (kind == MyList::TYPE_MY_LIST) list->requestMyList(1, QStringLiteral("1009"));
        else if (kind == MyList::TYPE_MY_COMMENT_LIST) list->requestMyCommentList();
        else list->requestMyLikeList();
        m_ui->advance(10);
        const auto asked = askedFor(page);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(askedValue(asked.first(), QStringLiteral("IsReply")), isReply);
        QCOMPARE(askedValue(asked.first(), QStringLiteral("PageSize")), QStringLiteral("9"));
        QCOMPARE(askedValue(asked.first(), QStringLiteral("MemIdx")), kind == MyList::TYPE_MY_LIST ? QStringLiteral("1009") : QStringLiteral("1001"));
        QCOMPARE(list->pageNav()->nextMax(), lastPage);
        QCOMPARE(list->rows().size(), rows);
        QCOMPARE(m_ui->isShown(QStringLiteral("myList.zeroText")), !emptyText.isEmpty());
        // The constant has "\n" where the field gives back "\r", so the breaks are converted
        // before comparing.
        if (!emptyText.isEmpty()) QCOMPARE(list->zeroText()->text(), QString(emptyText).replace(QLatin1Char('\n'), QLatin1Char('\r')));
        // Three cards a line, lines 280 apart.
        if (rows == 9) {
            // Cards stand 299 apart from x 352, so the third is at 352 + 2 * 299 = 950. The fourth
            // starts the next line at x 352 and y 147 + 280 = 427.
            QCOMPARE(QPointF(list->rows().at(2)->x(), list->rows().at(2)->y()), QPointF(950, 147));
            QCOMPARE(QPointF(list->rows().at(3)->x(), list->rows().at(3)->y()), QPointF(352, 427));
        }
    }

    // Page 3 of 20 asked through the navigator: two cards on the first line; buttons 4 and 5 dimmed.
    void theLastPageOfTwentyHoldsTwo() {
        answer(QStringLiteral("BoardCommRelList.aspx"), [this](const rt::HttpRequest& r) {
            // The handler looks at the page asked for: page 3 gets the two posts left after 9 + 9,
            // other pages get nine. The total stays 20 in both replies.
            const bool third = askedValue(r, QStringLiteral("CurPage")) == QStringLiteral("3");
            return myListReply(QStringLiteral("BoardCommRelList"), memberRows(third ? 2 : 9), 20);
        });
        auto list = std::make_shared<MyList>();
        m_host->addChild(list);
        list->requestMyList(1, QStringLiteral("1001"));
        m_ui->advance(10);
        // pageList() counts from 0, so index 3 is the button of page 4, which lies past the last
        // page, 3. Such a button is half transparent and takes no tap.
        QCOMPARE(list->pageNav()->pageList().at(3)->alpha(), 0.5);
        QVERIFY(!m_ui->canTap(QStringLiteral("myList.pageNav.page4")));
        ZEL_UI(*m_ui, tap(QStringLiteral("myList.pageNav.page3")));
        // The wait covers the navigator's delay and then ten milliseconds for the reply to reach
        // the list.
        m_ui->advance(PageNavigator::GET_DATA_TIME + 10);
        QCOMPARE(list->rows().size(), 2);
        QCOMPARE(QPointF(list->rows().at(1)->x(), list->rows().at(1)->y()), QPointF(651, 147));
        QVERIFY(!m_ui->isShown(QStringLiteral("myList.zeroText")));
    }

    // A comment's card opens its post; four stored lines or more are cut to four and "...".
    void commentCardsOpenTheirPost_data() {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<bool>("cut");
        const auto row = [](const QString& idx, const QString& parent, int lines) {
            QJsonObject r{{QStringLiteral("BoardIdx"), idx}, {QStringLiteral("NickNm"), QStringLiteral("데모학생")},
                          {QStringLiteral("RegDt"), QStringLiteral("2026년 1월 5일 08:00")}, {QStringLiteral("Content"), shortLines(lines)}};
            // A null parent leaves the key out altogether, while an empty one sends it as "". The
            // two cases are different inputs, and both must lead to the row's own index.
            if (!parent.isNull()) r.insert(QStringLiteral("BoardIdx_P"), parent);
            return r;
        };
        QTest::newRow("a comment of post 77, three lines") << row(QStringLiteral("300"), QStringLiteral("77"), 3) << "77" << false;
        // A my-list card already cuts at four stored lines, whereas a board card shows four lines
        // whole.
        QTest::newRow("a post, four lines") << row(QStringLiteral("301"), QString(), 4) << "301" << true;
        QTest::newRow("an empty post index") << row(QStringLiteral("302"), QStringLiteral(""), 1) << "302" << false;
    }
    void commentCardsOpenTheirPost() {
        QFETCH(QJsonObject, row);
        QFETCH(QString, opens);
        QFETCH(bool, cut);
        auto card = std::make_shared<MyListRow>();
        m_host->addChild(card);
        listen(*card);
        card->setData(korvane7::JsonReader(row));
        QCOMPARE(card->contentTf()->text().endsWith(MyListRow::MORE), cut);
        QVERIFY(card->contentTf()->numLines() <= MyListRow::PREVIEW_LINES);
        // The card stands on the stage without a list around it, so the path to its button starts
        // with the card's own name.
        ZEL_UI(*m_ui, tap(card->name() + QStringLiteral(".goViewBtn")));
        QCOMPARE(m_events, QStringList{CommunityView::EVENT_GO_VIEW});
        // The event carries a whole record, and its boardIdx names the post to open: 77 for
        // comment 300, but 301 for a row that has no parent.
        QCOMPARE(std::any_cast<CommuListData>(m_values.first()).boardIdx, opens);
    }

    // The wheel moves the grid at most three steps of 95 px; turns of 1 or 2 do nothing.
    void myListWheelHasThreeSteps_data() {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("bar");
        // A turn of 3 moves one step and a turn of 6 moves three. So -6 followed by 3 ends at 3 -
        // 1 = 2, and a second -6 finds the grid already at its last step.
        QTest::newRow("one notch down") << QList<int>{-3} << 1 << 0.3;
        QTest::newRow("small turns") << QList<int>{-1, -2, 2} << 0 << 0.0;
        QTest::newRow("fast, past the end") << QList<int>{-6, -6} << 3 << 1.0;
        QTest::newRow("down and back up") << QList<int>{-6, 3} << 2 << 0.6;
    }
    void myListWheelHasThreeSteps() {
        QFETCH(QList<int>, deltas);
        QFETCH(int, position);
        QFETCH(double, bar);
        answer(QStringLiteral("BoardCommRelList.aspx"),
               [](const rt::HttpRequest&) { return myListReply(QStringLiteral("BoardCommRelList"), memberRows(9), 30); });
        auto list = std::make_shared<MyList>();
        m_host->addChild(list);
        list->requestMyCommentList();
        m_ui->advance(10);
        for (int delta : deltas) list->scrollEH(delta);
        // The clock runs on for two seconds so that the content and the thumb have come to rest
        // before their places are compared.
        m_ui->advance(2000);
        QCOMPARE(list->pane()->position(), position);
        // All MAX_SEEK steps together move the content up by one LINE_HEIGHT, so each step is an
        // equal share of it.
        QCOMPARE(list->pane()->content()->y(), -position * MyList::LINE_HEIGHT / MyList::MAX_SEEK);
        // The thumb lies 5 px below its share of the bar and is held between 5 and BAR_LENGTH. At
        // position 0 it stands at 5; at the last step BAR_LENGTH + 5 is brought back to
        // BAR_LENGTH.
        QCOMPARE(list->pane()->bar()->thumb()->y(), std::clamp(bar * MyList::BAR_LENGTH + 5, 5.0, MyList::BAR_LENGTH));
    }

    // A post opened from the list and deleted in its view: its card goes at once.
    void deletingTheOpenedPostDropsItsCard() {
        answer(QStringLiteral("BoardCommRelList.aspx"),
               [](const rt::HttpRequest&) { return myListReply(QStringLiteral("BoardCommRelList"), memberRows(3), 3); });
        auto list = std::make_shared<MyList>();
        m_host->addChild(list);
        listen(*list);
        list->requestMyList(1, QStringLiteral("1001"));
        m_ui->advance(10);
        // deleteLastView() takes no index and relies on the card opened last, so this tap has to
        // come first. It opens 101, the middle one of 100, 101 and 102.
        ZEL_UI(*m_ui, tap(QStringLiteral("myList.row101.goViewBtn")));
        list->deleteLastView();
        QCOMPARE(list->rows().size(), 2);
        QCOMPARE(list->rows().at(1)->bIdx(), QStringLiteral("102"));
        QCOMPARE(QPointF(list->rows().at(1)->x(), list->rows().at(1)->y()), QPointF(651, 147));
    }

    // The post, its comment field and its comments scroll as one panel by 25 px lines: each comment
    // adds the lines it covers, then one more.
    void thePostViewScrollsAsOnePanel() {
        // The first record is the post itself and the rest are its comments, so four records make
        // three entries in commentList().
        CommuListData::List rows{record(boardRow(50, QStringLiteral("1005"), QStringLiteral("the post")))};
        for (int i = 0; i < 3; ++i) rows << record(boardRow(51 + i, QStringLiteral("1006"), i == 1 ? shortLines(3) : QStringLiteral("a comment")));
        auto view = std::make_shared<ViewVer2>();
        m_host->addChild(view);
        view->setCommentData(rows);
        QCOMPARE(view->commentList().size(), 3);
        const auto field = view->writeCommentField();
        // The field is a child of the moving panel, not of the view, and therefore scrolls along
        // with the post.
        QCOMPARE(field->parent(), view->panel().get());
        QCOMPARE(view->commentList().first()->x(), 477.0);
        QCOMPARE(view->commentList().first()->y(), field->y() + field->height() + 20);
        // Recomputes the scroll range from the comments' heights: each is rounded up to whole
        // lines and counts as at least one, and the starting 1 is the extra line. A comment 60 px
        // high would add 3 lines of 25 px.
        int lines = 1;
        for (const auto& comment : view->commentList()) lines += std::max(1, int(std::ceil(comment->bgHeight() / ViewVer2::LINE_HEIGHT)));
        QCOMPARE(view->pane()->maximum(), lines);
        // One line for the turn of 3 and three for the turn of 6 make position 4, which puts the
        // panel 4 * 25 = 100 px up.
        view->scrollEH(-3);
        view->scrollEH(-6);
        m_ui->advance(2000);
        QCOMPARE(view->pane()->position(), 4);
        QCOMPARE(view->panel()->y(), -4 * ViewVer2::LINE_HEIGHT);
        // Twenty big turns ask for far more than the comments need, so the position must stop at
        // the maximum.
        for (int i = 0; i < 20; ++i) view->scrollEH(-6);
        m_ui->advance(2000);
        QCOMPARE(view->pane()->position(), lines);
        // The comment field stays in reach of the pointer at the top.
        for (int i = 0; i < 20; ++i) view->scrollEH(6);
        m_ui->advance(2000);
        QVERIFY(m_ui->canTap(QStringLiteral("view.writeCommentField.registerBtn")));
    }

    // The desktop form's comment field takes the text itself and its register button sends it.
    void theDesktopCommentFieldSendsItsOwnText_data() {
        QTest::addColumn<QString>("member"); // "guest", "banned" or "member"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("event"); // the page event sent, or none
        QTest::addColumn<QString>("popup");
        QTest::newRow("a comment, markup kept") << "member" << "good luck <3" << CommunityView::EVENT_INSERT_COMMENT << "";
        // Spaces, commas and dashes alone count as blank. Nothing is sent and no popup opens.
        QTest::newRow("blank") << "member" << " , - " << "" << "";
        // The word is taken from the filter's own list, so the case follows that list when it
        // changes.
        QTest::newRow("a bad word") << "member" << korvane7::BadWordsFilter::badWords().value(0) << ""
                                    << PopupMsg::gi().getMsg(PopupMsg::BAD_WORD);
        QTest::newRow("a guest") << "guest" << "hi" << CommunityView::EVENT_GUEST_BLOCK << "";
        QTest::newRow("a banned member") << "banned" << "hi" << CommunityView::EVENT_WRITE_BLOCK << "";
    }
    void theDesktopCommentFieldSendsItsOwnText() {
        QFETCH(QString, member);
        QFETCH(QString, typed);
        QFETCH(QString, event);
        QFETCH(QString, popup);
        ZelCtrl& ctrl = ZelCtrl::gi();
        // Both flags are set in every row, so a row does not depend on what the one before it left
        // in the shared ZelCtrl.
        ctrl.isGuest = member == QStringLiteral("guest");
        ctrl.isBlockWrite = member == QStringLiteral("banned");
        auto field = std::make_shared<WriteCommentField>();
        m_host->addChild(field);
        field->setBoardIdx(QStringLiteral("42"));
        listen(*field);
        ZEL_UI(*m_ui, type(QStringLiteral("writeCommentField.commentTf"), typed));
        ZEL_UI(*m_ui, tap(QStringLiteral("writeCommentField.registerBtn")));
        QCOMPARE(m_events.size(), event.isEmpty() ? 0 : 1);
        if (!event.isEmpty()) QCOMPARE(m_events.first(), event);
        if (event == CommunityView::EVENT_INSERT_COMMENT) {
            // The value holds the post index set above and then the text, with "<3" unchanged. The
            // extra parentheses keep the macro from splitting its arguments at the comma inside
            // the braces.
            QCOMPARE(std::any_cast<QStringList>(m_values.first()), (QStringList{"42", "good luck <3"}));
            QVERIFY(field->commentTf()->text().isEmpty());
        }
        // lastPopup() returns an empty string when there is no popup data, which matches the empty
        // popup column of the rows that expect none.
        QCOMPARE(lastPopup(), popup);
        field->dispose();
    }

    // Followed members three to a line; the wheel runs to the row count plus two.
    void friendsStandThreeWide() {
        answer(QStringLiteral("InterestMemberList.aspx"), [](const rt::HttpRequest&) {
            QJsonArray table;
            for (int i = 0; i < 4; ++i)
                table.append(QJsonObject{{QStringLiteral("MemIdx"), QString::number(1004 + i)}, {QStringLiteral("NickNm"), QStringLiteral("친구")},
                                         {QStringLiteral("LevelNm"), QStringLiteral("☆LV3")}, {QStringLiteral("LevelStep"), QStringLiteral("1")},
                                         {QStringLiteral("EmblemInfoIdx"), QStringLiteral("")}});
            return QJsonObject{{QStringLiteral("Table"), table}};
        });
        auto friends = std::make_shared<FriendList>();
        m_host->addChild(friends);
        friends->requestList();
        m_ui->advance(10);
        QCOMPARE(friends->rows().size(), 4);
        QCOMPARE(QPointF(friends->rows().at(2)->x(), friends->rows().at(2)->y()), QPointF(950, 147));
        QCOMPARE(QPointF(friends->rows().at(3)->x(), friends->rows().at(3)->y()), QPointF(352, 427));
        // The desktop form has no scroller here; the list moves through its pane and the wheel.
        QVERIFY(!friends->scroller());
        for (int i = 0; i < 5; ++i) friends->scrollEH(-6);
        // Four friends plus two give a last position of 6, and five turns of three steps would go
        // to 15. The position is read without moving the clock, so it has to change at once with
        // the wheel.
        QCOMPARE(friends->pane()->position(), 6);
        ZEL_UI(*m_ui, tap(QStringLiteral("friendList.friend1004.memInfoBtn")));
    }
};

// QTEST_MAIN supplies main() and runs the private slots. The .moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_CommunityDesktopPages)
#include "tst_CommunityDesktopPages.moc"
