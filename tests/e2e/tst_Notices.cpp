#include "MyPageFixture.h"

#include "app/consts/FrontView.h"
#include "app/view/shell/Base.h"
#include "app/view/front/Front.h"
#include "app/view/front/FrontMediator.h"
#include "app/view/front/FrontMobile.h"
#include "app/view/mypage/Notice.h"
#include "app/view/mypage/RowNotice.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"

using namespace zel;

namespace {

const QString PANEL = QStringLiteral("mypage.MyPageMobile.");
const QString PAGE = QStringLiteral("mypage.Notice.");

struct NoticeSeed {
    QString title;
    QString content;
    bool isNew = false;
};

} // namespace

// The notices as my page shows them and as the main menu shows them over itself, from the stand-in's
// notice board: rows that open and close in place, the titles' cut, the marks, the service's text
// through the escaped subset of the text field.
class tst_Notices : public QObject {
    Q_OBJECT

    zeltest::MyPageFixture f;

    std::shared_ptr<Notice> page() const { return f.view() ? f.view()->notice() : nullptr; }

    // The notice board holds these notices only, the first the newest; a new one is hours old, an
    // older one days.
    void boardHolds(const QList<NoticeSeed>& notices) {
        standin::Store& store = f.app.service().store();
        QVERIFY(store.exec(QStringLiteral("DELETE FROM board_posts WHERE board_idx = 1")));
        const QDateTime now = f.app.clock().currentDateTime();
        for (qsizetype i = notices.size() - 1; i >= 0; --i) {
            const QDateTime when = now.addSecs(notices[i].isNew ? -3600 * (i + 1) : -86400 * (i + 2));
            QVERIFY(store.exec(QStringLiteral("INSERT INTO board_posts (board_idx, member_idx, title, content, reg_dt) VALUES (1, 1000, ?, ?, ?)"),
                               {notices[i].title, notices[i].content, when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}));
        }
    }
    // My page by taps, then its notices button: the page has come to rest at depth 2.
    void openNotices() {
        QVERIFY(f.toMyPage());
        ZEL_UI(*f.ui, tap(PANEL + QStringLiteral("noticeBtn")));
        QVERIFY(f.settledAt(2));
    }
    std::shared_ptr<FrontMobile> front() const {
        auto mediator = ZelFacade::gi().retrieveMediatorAs<FrontMediator>(FrontMediator::NAME);
        return mediator ? std::dynamic_pointer_cast<FrontMobile>(mediator->front()) : nullptr;
    }
    bool overlayShown() const {
        auto mediator = ZelFacade::gi().retrieveMediator(QStringLiteral("BaseMediator"));
        auto base = mediator ? mediator->viewAs<Base>() : nullptr;
        return base && base->loadingCnt() > 0;
    }
    int icon(int row) const { return page()->rows()[row]->getChildAs<rt::MovieClip>(QStringLiteral("iconMc"))->currentFrame(); }

    const QList<NoticeSeed> three{
        {QStringLiteral("업데이트 안내"), QStringLiteral("첫 줄<br><b>둘째 줄</b>"), true},
        {QStringLiteral("점검 안내"), QStringLiteral("새벽 두 시부터 네 시까지"), false},
        {QStringLiteral("이벤트 안내"), QStringLiteral("매일 50단어"), false},
    };

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    // The button asks the notice board (no member named) under the overlay; the seeded notices are
    // listed newest first with their dates, and the main panel marks a notice of the last day.
    void theNoticesButtonListsTheNoticeBoard() {
        QVERIFY(f.toMyPage());
        zeltest::UiDriver& ui = *f.ui;
        QVERIFY(ui.isShown(PANEL + QStringLiteral("iconNew")));
        ZEL_UI(ui, tap(PANEL + QStringLiteral("noticeBtn")));
        QCOMPARE(f.lastValue(QStringLiteral("BoardCommList.aspx"), QStringLiteral("BoardConfigIdx")), QStringLiteral("1"));
        QCOMPARE(f.lastValue(QStringLiteral("BoardCommList.aspx"), QStringLiteral("PageSize")), QStringLiteral("10"));
        QCOMPARE(f.lastValue(QStringLiteral("BoardCommList.aspx"), QStringLiteral("CurPage")), QStringLiteral("1"));
        bool hasMember = true;
        f.lastValue(QStringLiteral("BoardCommList.aspx"), QStringLiteral("MemIdx"), &hasMember);
        QVERIFY(!hasMember);
        QCOMPARE(f.notes->count(BaseView::MAKE_LOADING), 1);
        QVERIFY(f.settledAt(2));
        QVERIFY(!overlayShown());

        const auto stored = f.app.service().store().select(
            QStringLiteral("SELECT title, reg_dt FROM board_posts WHERE board_idx = 1 ORDER BY idx DESC"));
        QVERIFY(stored && stored->size() >= 5);
        QCOMPARE(page()->rows().size(), stored->size());
        for (int i = 0; i < stored->size(); ++i) {
            const QString row = PAGE + QStringLiteral("notice%1.").arg(i + 1);
            QCOMPARE(ui.text(row + QStringLiteral("titleTf")), RowNotice::shownTitle(stored->at(i).value(QStringLiteral("title")).toString()));
            QCOMPARE(ui.text(row + QStringLiteral("dateTf")), stored->at(i).value(QStringLiteral("reg_dt")).toString().left(10));
        }
        QVERIFY(ui.isShown(PAGE + QStringLiteral("topText")));
    }

    void aRowOpensAndClosesInPlaceAndMovesTheOthers() {
        boardHolds(three);
        openNotices();
        zeltest::UiDriver& ui = *f.ui;
        const auto rows = page()->rows();
        QCOMPARE(rows.size(), 3);
        const double closed = rows[0]->height();
        QCOMPARE(rows[1]->y(), closed);
        ZEL_UI(ui, tap(PAGE + QStringLiteral("notice1.clickBtn")));
        QVERIFY(rows[0]->isOpen());
        const auto content = ui.findAs<rt::TextField>(PAGE + QStringLiteral("notice1.contentsTf"));
        QCOMPARE(content->text(), QStringLiteral("첫 줄\r둘째 줄"));
        QCOMPARE(content->width(), RowNotice::CONTENT_WIDTH);
        QCOMPARE(content->y(), closed + RowNotice::CONTENT_GAP);
        // The rows below move down by the open text and its panel, and back when it closes.
        QCOMPARE(rows[1]->y(), rows[0]->height());
        QVERIFY(rows[1]->y() > closed + content->height());
        // A tap on the panel under the text closes it, as the row's own button does.
        ZEL_UI(ui, tap(PAGE + QStringLiteral("notice1.contentPanel")));
        QVERIFY(!rows[0]->isOpen());
        QCOMPARE(rows[1]->y(), closed);
        QCOMPARE(content->text(), QString());
        // Several rows may be open at once.
        ZEL_UI(ui, tap(PAGE + QStringLiteral("notice1.clickBtn")));
        ZEL_UI(ui, tap(PAGE + QStringLiteral("notice3.clickBtn")));
        QVERIFY(rows[0]->isOpen() && rows[2]->isOpen());
        QVERIFY(!rows[1]->isOpen());
    }

    // The service's text goes through the escaped subset: line breaks, bold and colour take effect,
    // entities become their characters, other markup never does anything; a title is plain text.
    void markupInTitlesAndTextsIsShownSafely() {
        struct Case {
            QString title;
            QString content;
            QString shown;
        };
        const QList<Case> cases{
            {QStringLiteral("표기: <b> & \"따옴표\""), QStringLiteral("<b>굵게</b> <font color=\"#4A7BF7\">파랗게</font>"), QStringLiteral("굵게 파랗게")},
            {QStringLiteral("<script>"), QStringLiteral("<script>alert(1)</script> 1 &lt; 2 &amp; 3"), QStringLiteral("alert(1) 1 < 2 & 3")},
            {QStringLiteral("그림"), QStringLiteral("<img src=\"http://example.com/x.png\">사진<a href=\"http://example.com\">링크</a>"),
             QStringLiteral("사진링크")},
            {QStringLiteral("비교"), QStringLiteral("1 < 2 & 3"), QStringLiteral("1 < 2 & 3")},
        };
        QList<NoticeSeed> seeds;
        for (const Case& c : cases) seeds.append({c.title, c.content, false});
        boardHolds(seeds);
        openNotices();
        for (int i = 0; i < cases.size(); ++i) {
            const QString row = PAGE + QStringLiteral("notice%1.").arg(i + 1);
            ZEL_UI(*f.ui, tap(row + QStringLiteral("clickBtn")));
            QCOMPARE(f.ui->text(row + QStringLiteral("titleTf")), cases[i].title);
            QCOMPARE(f.ui->text(row + QStringLiteral("contentsTf")), cases[i].shown);
        }
        const auto first = f.ui->findAs<rt::TextField>(PAGE + QStringLiteral("notice1.contentsTf"));
        QCOMPARE(first->getTextFormat(0).bold, std::optional<bool>(true));
        QCOMPARE(first->getTextFormat(int(cases[0].shown.indexOf(QStringLiteral("파")))).color, std::optional<quint32>(0x4A7BF7u));
    }

    // A new notice keeps its mark open or closed; an older one shows closed and open marks.
    // Titles past 23 characters are cut to 22 and "...".
    void marksAndTitles() {
        const QString t23 = QStringLiteral("가나다라마바사아자차카타파하가나다라마바사아자");
        boardHolds({{t23, QStringLiteral("새 공지"), true}, {t23 + QStringLiteral("차"), QStringLiteral("지난 공지"), false}});
        openNotices();
        QCOMPARE(f.ui->text(PAGE + QStringLiteral("notice1.titleTf")), t23);
        QCOMPARE(f.ui->text(PAGE + QStringLiteral("notice2.titleTf")), t23.left(22) + QStringLiteral("..."));
        QCOMPARE(icon(0), 1);
        QCOMPARE(icon(1), 2);
        ZEL_UI(*f.ui, tap(PAGE + QStringLiteral("notice1.clickBtn")));
        ZEL_UI(*f.ui, tap(PAGE + QStringLiteral("notice2.clickBtn")));
        QCOMPARE(icon(0), 1);
        QCOMPARE(icon(1), 3);
        ZEL_UI(*f.ui, tap(PAGE + QStringLiteral("notice2.clickBtn")));
        QCOMPARE(icon(1), 2);
    }

    void aDragOfTheListTogglesNothing() {
        boardHolds(three);
        openNotices();
        ZEL_UI(*f.ui, drag(PAGE + QStringLiteral("notice1.clickBtn"), 0, -80));
        f.ui->advance(300);
        for (const auto& row : page()->rows()) QVERIFY(!row->isOpen());
    }

    // No notices: an empty page whose back still leads to the main panel; opened again, the page is
    // a new one.
    void anEmptyBoardGivesAnEmptyPage() {
        boardHolds({});
        openNotices();
        const std::weak_ptr<Notice> first = page();
        QVERIFY(page()->rows().isEmpty());
        ZEL_UI(*f.ui, tap(PAGE + QStringLiteral("prevBtn")));
        QVERIFY(f.settledAt(1));
        QVERIFY(!page());
        QVERIFY(first.expired() || !first.lock()->stage());
        ZEL_UI(*f.ui, tap(PANEL + QStringLiteral("noticeBtn")));
        QVERIFY(f.settledAt(2));
        QVERIFY(page() && page() != first.lock());
        f.ui->key(rt::KeyCode::ESCAPE);
        QVERIFY(f.settledAt(1));
    }

    // Leaving my page while the notices are on their way: the late reply makes no page, the overlay
    // goes with the screen.
    void leavingWhileTheNoticesLoad() {
        QVERIFY(f.toMyPage());
        f.app.transport().transport()->setDelay(1000);
        ZEL_UI(*f.ui, tap(PANEL + QStringLiteral("noticeBtn")));
        ZelFacade::gi().sendNotification(ZelCMD::START_FRONT);
        f.app.transport().transport()->setDelay(0);
        f.ui->advance(3000);
        QVERIFY(!f.view());
        QVERIFY(!f.ui->find(QStringLiteral("Notice")));
        QVERIFY(!overlayShown());
        ZEL_UI(*f.ui, waitUntil([&] { return f.ui->isShown(QStringLiteral("FrontMenu")); }, 5000, QStringLiteral("the main menu")));
    }

    // Over the main menu (its event popup's view button asks for them) the first notice is open at
    // once and the title is hidden; back removes the overlay and the menu takes taps again.
    void overTheMainMenuTheFirstNoticeIsOpen() {
        boardHolds(three);
        QVERIFY(f.toMainMenu(QStringLiteral("demo"), QStringLiteral("demo1234")));
        f.app.transport().transport()->clearSent();
        korvane7::CustomEvent ask(FrontView::FRONT_CUSTOM_EVENT, korvane7::CustomEventData(FrontView::EVENT_LOAD_NOTICE));
        front()->dispatchEvent(ask);
        ZEL_UI(*f.ui, waitForTappable(QStringLiteral("front.Notice.prevBtn"), 5000));
        QCOMPARE(f.lastValue(QStringLiteral("BoardCommList.aspx"), QStringLiteral("BoardConfigIdx")), QStringLiteral("1"));
        const auto notice = front()->notice();
        QVERIFY(notice->isOverlay());
        QVERIFY(!f.ui->isShown(QStringLiteral("front.Notice.topText")));
        QVERIFY(notice->rows()[0]->isOpen());
        QVERIFY(!notice->rows()[1]->isOpen());
        QCOMPARE(f.ui->text(QStringLiteral("front.Notice.notice1.contentsTf")), QStringLiteral("첫 줄\r둘째 줄"));
        QVERIFY(!f.ui->canTap(QStringLiteral("myPageBtn")));
        ZEL_UI(*f.ui, tap(QStringLiteral("front.Notice.prevBtn")));
        QVERIFY(!front()->notice());
        ZEL_UI(*f.ui, waitForTappable(QStringLiteral("myPageBtn"), 1000));

        // An empty board opens nothing over the menu.
        boardHolds({});
        front()->dispatchEvent(ask);
        ZEL_UI(*f.ui, waitForTappable(QStringLiteral("front.Notice.prevBtn"), 5000));
        QVERIFY(front()->notice()->rows().isEmpty());
    }
};

QTEST_MAIN(tst_Notices)
#include "tst_Notices.moc"
