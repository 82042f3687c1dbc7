/*
 * Checks the community board on its three levels: a single row's preview and marks, the list that
 * keeps and deletes rows, and the post view with its likes, comments and menus. Records are built
 * by record() and handed straight to the views, so no list has to be requested. A test then taps
 * by name through m_ui and reads the outcome from the view, from its events and from the notes in
 * m_notes. Whether a post counts as the user's own depends on ZelCtrl's memIdx, and which marks a
 * row shows depends on CommunityValue's isMainBoard, so both are set before a view gets its data.
 */
#include "app/AppForm.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/CommunityValue.h"
#include "app/view/common/LevelStone.h"
#include "app/view/community/CommentVer2.h"
#include "app/view/community/CommunityMobileRow.h"
#include "app/view/community/HeartMotion.h"
#include "app/view/community/ListVer2Mobile.h"
#include "app/view/community/ViewVer2.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"
#include "support/NoteRecorder.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QJsonObject>
#include <QtTest>

using namespace zel;

namespace {

// Builds a post or a comment by parsing JSON, the way a view's data is normally filled. By default
// it is written by 1005, someone other than the user 1001, and has 5 likes, none of them the
// user's. Comments pass {} for the like fields, which gives null strings, and use step for their
// place in the thread.
CommuListData record(const QString& idx, const QString& content, const QString& writer = QStringLiteral("1005"),
                     const QString& likes = QStringLiteral("5"), const QString& selfLike = QStringLiteral("0"), int step = 0) {
    CommuListData data;
    data.setData(korvane7::JsonReader(QJsonObject{
        {QStringLiteral("BoardIdx"), idx}, {QStringLiteral("Content"), content}, {QStringLiteral("MemIdx"), writer},
        {QStringLiteral("NickNm"), QStringLiteral("Sunny")}, {QStringLiteral("LevelNm"), QStringLiteral("☆☆LV7")},
        {QStringLiteral("LevelStep"), QStringLiteral("2")}, {QStringLiteral("LikeCnt"), likes}, {QStringLiteral("ViewCnt"), QStringLiteral("9")},
        {QStringLiteral("ReplyCnt"), QStringLiteral("2")}, {QStringLiteral("SelfLike"), selfLike}, {QStringLiteral("IsTop"), QStringLiteral("-1")},
        {QStringLiteral("IsNew"), QStringLiteral("0")}, {QStringLiteral("BoardStep"), QString::number(step)},
        {QStringLiteral("RegDt"), QStringLiteral("2026년 1월 5일 09:00")}}));
    return data;
}

// Short enough for one drawn line, so four of them just fill the preview and a fifth is too many.
const QString LINE = QStringLiteral("짧은 줄");
const QString PARAGRAPH = QStringLiteral(
    "A paragraph long enough to fill more than four lines of the preview field on its own, written on and on "
    "without a single line break, so that the preview must cut it off where the drawn field ends and show the "
    "marker after the empty lines that follow it in the record's line list.");

} // namespace

// The board row's preview and marks, the list's kept row and delete, and the post view's counts,
// hearts, comment order and comment delete, on a phone stage.
class tst_CommunityViews : public QObject {
    Q_OBJECT

    std::unique_ptr<zeltest::RunScope> m_run;
    // The driver is built on this stage and on the run's clock, so it must never outlive either of
    // them.
    std::unique_ptr<rt::HeadlessStage> m_host;
    std::unique_ptr<zeltest::UiDriver> m_ui;
    std::shared_ptr<zeltest::NoteRecorder> m_notes;

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    // The order matters: the run comes first because the driver needs its clock, and the stage
    // comes before the driver that works on it.
    void init() {
        m_run = std::make_unique<zeltest::RunScope>();
        ZelCtrl::gi().isMobile = true;
        // Records written by 1001 are therefore the user's own, and those by 1005, 1006 and 1007
        // are other people's.
        ZelCtrl::gi().memIdx = 1001;
        m_host = std::make_unique<rt::HeadlessStage>();
        // The phone views are operated by touch, so the driver's mouse input has to arrive as
        // touch.
        m_host->stage().setMouseIsTouch(true);
        m_ui = std::make_unique<zeltest::UiDriver>(*m_host, m_run->clock());
        ZelFacade::gi(); // the app's facade is the run's before anything registers
        m_notes = zeltest::NoteRecorder::install({BaseView::POPUP_OPEN, BaseView::MAKE_LOADING, BaseView::REMOVE_LOADING});
    }
    // Takes things down in the reverse of the order in init(), so nothing is left holding a stage
    // or a clock that is already gone.
    void cleanup() {
        m_notes.reset();
        m_ui.reset();
        m_host.reset();
        m_run.reset();
    }

    // The fitted column says whether the whole text is shown. Such a row shrinks or grows with its
    // text, while a cut one keeps the drawn size and ends in the MORE marker.
    void rowPreview_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("fitted");
        const QString four = QStringList(4, LINE).join(QStringLiteral("(nextline)"));
        QTest::newRow("one line") << LINE << LINE << true;
        // The boundary case: four lines joined by three breaks still fit, so no marker is added.
        QTest::newRow("exactly four lines") << four << QStringList(4, LINE).join(QLatin1Char('\n')) << true;
        // One line more than the preview holds: the fifth is dropped and MORE follows the fourth
        // directly.
        QTest::newRow("five lines") << four + QStringLiteral("(nextline)다섯째")
                                    << QStringList(4, LINE).join(QLatin1Char('\n')) + CommunityMobileRow::MORE << false;
        // Without a break the paragraph is a single record line although it is drawn over several.
        // The three missing lines are filled up as empty ones, giving three breaks before the
        // marker.
        QTest::newRow("one long paragraph") << PARAGRAPH << PARAGRAPH + QStringLiteral("\n\n\n") + CommunityMobileRow::MORE << false;
        // Records may hold a second spelling of the line break, and it must be shown as a break
        // just like "(nextline)".
        QTest::newRow("older marker") << QStringLiteral("a") + QStringLiteral("nnxxeettline") + QStringLiteral("b") << QStringLiteral("a\nb") << true;
        // Content is shown letter for letter. If the field took it as markup, the tags would
        // vanish from the text read back.
        QTest::newRow("markup as text") << QStringLiteral("<b>굵게</b> & <img src=x>") << QStringLiteral("<b>굵게</b> & <img src=x>") << true;
    }
    void rowPreview() {
        QFETCH(QString, content);
        QFETCH(QString, shown);
        QFETCH(bool, fitted);
        CommunityValue::gi().isMainBoard = true;
        auto row = std::make_shared<CommunityMobileRow>();
        const CommuListData data = record(QStringLiteral("1"), content);
        row->setData(data);
        // A field hands its line breaks back as carriage returns.
        const auto shownText = [](const CommunityMobileRow& r) { return r.contentTf()->text().replace(QLatin1Char('\r'), QLatin1Char('\n')); };
        QCOMPARE(shownText(*row), shown);
        const double countY = row->viewInfoIconMc()->y();
        if (fitted) {
            // The count line hangs on the measured text: it sits COUNT_GAP below the field, and
            // the background ends 63 below that. The row height is the background's height, which
            // the list uses to place the next row.
            QCOMPARE(countY, row->contentTf()->y() + row->contentTf()->height() + CommunityMobileRow::COUNT_GAP);
            QCOMPARE(row->bg()->height(), countY + 63);
            QCOMPARE(row->getRowHeight(), row->bg()->height());
        } else {
            QCOMPARE(row->getRowHeight(), 506.0); // the drawn size
        }
        // Built again from the same record, the same preview.
        auto again = std::make_shared<CommunityMobileRow>();
        again->setData(data);
        QCOMPARE(shownText(*again), shown);
    }

    // Rows are built after each change of isMainBoard, because the marks are chosen while
    // setData() runs.
    void rowMarksOnTheBoardAndTheMemberLists() {
        CommunityValue::gi().isMainBoard = true;
        ZelCtrl::gi().adminList = QStringLiteral("1000");
        auto own = std::make_shared<CommunityMobileRow>();
        own->setData(record(QStringLiteral("1"), LINE, QStringLiteral("1001")));
        // The user's own post shows the like button at frame 2, the same frame a post already
        // liked by the user gets in the post view.
        QCOMPARE(own->likeBtn()->currentFrame(), 2);
        QVERIFY(own->likeBtn()->visible() && own->menuBtn()->visible());
        QVERIFY(!own->newIcon()->visible());
        // Both come from the record's level fields: the "LV7" at the end of the name is shown as
        // "Lv.7", and two stones stand beside it.
        QCOMPARE(own->lvTf()->text(), QStringLiteral("Lv.7"));
        QCOMPARE(own->stones().size(), 2);
        // The second stone starts 27 to the right of the first, 34 less 7.
        QCOMPARE(own->stones().at(1)->x() - own->stones().at(0)->x(), 34.0 - 7);
        CommuListData admin = record(QStringLiteral("2"), LINE, QStringLiteral("1000"));
        admin.isNew = true;
        auto adminRow = std::make_shared<CommunityMobileRow>();
        adminRow->setData(admin);
        QVERIFY(adminRow->newIcon()->visible());
        QCOMPARE(adminRow->newIcon()->currentFrame(), 1);
        // A copy that differs from the admin's record in topIdx alone, so the missing new mark can
        // only come from the pin.
        CommuListData pinned = admin;
        pinned.topIdx = 1;
        auto pinnedRow = std::make_shared<CommunityMobileRow>();
        pinnedRow->setData(pinned);
        QVERIFY(!pinnedRow->newIcon()->visible());

        CommunityValue::gi().isMainBoard = false;
        CommuListData etc;
        // The member lists have their own parser, and this record carries just three fields. The
        // row must cope with the absent counts and hide the like button, the menu and the view
        // icon.
        etc.setDataEtcBoard(korvane7::JsonReader(QJsonObject{{QStringLiteral("BoardIdx"), QStringLiteral("3")},
                                                             {QStringLiteral("Content"), LINE}, {QStringLiteral("MemIdx"), QStringLiteral("1005")}}));
        auto member = std::make_shared<CommunityMobileRow>();
        member->setData(etc);
        QVERIFY(!member->likeBtn()->visible());
        QVERIFY(!member->menuBtn()->visible());
        QVERIFY(!member->viewInfoIconMc()->visible());
    }

    // Opening a row's menu makes it the kept row, and deleteLastView() removes that one. Without a
    // kept row the call does nothing.
    void aDeleteRemovesTheKeptRowOnce() {
        CommunityValue::gi().isMainBoard = true;
        auto list = std::make_shared<ListVer2Mobile>();
        m_host->addChild(list);
        // Two tall rows around a short one, so a wrong row deleted or a wrong position afterwards
        // gives a different height.
        list->setData({record(QStringLiteral("1"), PARAGRAPH), record(QStringLiteral("2"), LINE), record(QStringLiteral("3"), PARAGRAPH)});
        // The third row's preview is remembered because the rows below a deleted one must keep
        // their text as it was cut the first time.
        const QString before = list->rows().at(2)->contentTf()->text();
        list->deleteLastView(); // nothing kept yet
        QCOMPARE(list->rows().size(), 3);
        ZEL_UI(*m_ui, tap(QStringLiteral("list.row2.menuBtn")));
        QCOMPARE(CommunityValue::gi().rowData.boardIdx, QStringLiteral("2"));
        list->deleteLastView();
        QCOMPARE(list->rows().size(), 2);
        // The rows and the kept data are two lists that have to shrink together, or later indexes
        // would point at different posts.
        QCOMPARE(list->keepDataList().size(), 2);
        QCOMPARE(list->rows().at(1)->data().boardIdx, QStringLiteral("3"));
        QCOMPARE(list->rows().at(1)->contentTf()->text(), before);
        // The former third row closes the gap and now stands directly under the first.
        QCOMPARE(list->rows().at(1)->y(), list->rows().at(0)->getRowHeight() + ListVer2Mobile::ROW_GAP);
        // The kept row was used up by the delete before, so a repeated call must not take another
        // one.
        list->deleteLastView();
        QCOMPARE(list->rows().size(), 2);
        // The last rows gone: nothing shown, nothing set up again.
        list->setData({});
        QVERIFY(list->rows().isEmpty());
        list->dispose();
    }

    void postViewCountsHeartsAndComments() {
        auto view = std::make_shared<ViewVer2>();
        m_host->addChild(view);
        QStringList events;
        view->addEventListener(CommunityView::COMMU_CUSTOM_EVENT, [&events](rt::Event& e) {
            // Events of another class, or without data, are passed over instead of being
            // dereferenced.
            const auto* custom = dynamic_cast<korvane7::CustomEvent*>(&e);
            if (custom && custom->eventData()) events << custom->eventData()->eventName;
        });
        // Comments arrive out of order and show by their step.
        view->setCommentData({record(QStringLiteral("10"), LINE), record(QStringLiteral("13"), QStringLiteral("셋"), QStringLiteral("1001"), {}, {}, 3),
                              record(QStringLiteral("11"), QStringLiteral("하나"), QStringLiteral("1006"), {}, {}, 1),
                              record(QStringLiteral("12"), QStringLiteral("둘"), QStringLiteral("1007"), {}, {}, 2)});
        // The record says 9 views and the view shows 10, counting the one now taking place.
        QCOMPARE(m_ui->text(QStringLiteral("view.viewTf")), QStringLiteral("10"));
        // Three is the number of comments handed in. The ReplyCnt of 2 in the record is not what
        // is shown.
        QCOMPARE(m_ui->text(QStringLiteral("view.replyTf")), QStringLiteral("3"));
        QStringList order;
        for (const auto& row : view->commentList()) order << row->data().boardIdx;
        QCOMPARE(order, (QStringList{"11", "12", "13"}));
        // Each comment overlaps the one above: the second starts 10 before the first one's
        // background ends.
        QCOMPARE(view->commentList().at(1)->y(), view->commentList().at(0)->y() + view->commentList().at(0)->bgHeight() - 10);
        // Showing a post also makes it the current one in CommunityValue, where the write page
        // looks for the id when a comment is added.
        QCOMPARE(CommunityValue::gi().rowData.boardIdx, QStringLiteral("10"));
        // Like, unlike, like: local counts and a heart for each like.
        ZEL_UI(*m_ui, tap(QStringLiteral("view.likeBtn")));
        QCOMPARE(m_ui->text(QStringLiteral("view.likeTf")), QStringLiteral("6"));
        ZEL_UI(*m_ui, tap(QStringLiteral("view.likeBtn")));
        QCOMPARE(m_ui->text(QStringLiteral("view.likeTf")), QStringLiteral("5"));
        ZEL_UI(*m_ui, tap(QStringLiteral("view.likeBtn")));
        // Three taps but two hearts, since taking the like back adds none. The count went from 5
        // to 6, 5 and 6 again.
        QCOMPARE(view->hearts().size(), 2);
        QCOMPARE(events, (QStringList{CommunityView::EVENT_LIKE, CommunityView::EVENT_LIKE_OFF, CommunityView::EVENT_LIKE}));
        // Deleting the own comment: one delete, the count follows; a second time nothing.
        CommuListData own = view->commentDataList().at(0);
        view->removeCommentMobile(own);
        QCOMPARE(m_ui->text(QStringLiteral("view.replyTf")), QStringLiteral("2"));
        QCOMPARE(view->commentList().size(), 2);
        QCOMPARE(m_notes->count(BaseView::MAKE_LOADING), 1);
        // The comment is no longer in the view, so there is nothing to delete and no second
        // loading overlay may appear.
        view->removeCommentMobile(own);
        QCOMPARE(m_notes->count(BaseView::MAKE_LOADING), 1);
        // Back once only.
        ZEL_UI(*m_ui, tap(QStringLiteral("view.prevBtn")));
        view->dispose();
        // The button sends the event, and dispose() must not send it again.
        QCOMPARE(events.count(CommunityView::EVENT_GO_PREV), 1);
    }

    // The desktop form's small menus of the post and of a comment: what each button sends.
    void desktopMenusOfThePostAndAComment_data() {
        QTest::addColumn<QString>("menuOf"); // "view" for the post, else the comment row's name
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sent"); // the page event, or none
        QTest::addColumn<int>("commentsLeft");
        // Own entries have edit, delete and close, those of others just report and close. The same
        // btn1 therefore deletes in one menu and closes in the other.
        QTest::newRow("own post, edit") << "view" << "btn0" << CommunityView::EVENT_GO_UPDATE << 2;
        QTest::newRow("own post, delete") << "view" << "btn1" << CommunityView::EVENT_DELETE << 2;
        QTest::newRow("own post, close") << "view" << "btn2" << "" << 2;
        QTest::newRow("another's comment, report") << "comment11" << "btn0" << CommunityView::EVENT_REPORT << 2;
        QTest::newRow("another's comment, close") << "comment11" << "btn1" << "" << 2;
        QTest::newRow("own comment, edit") << "comment12" << "btn0" << CommunityView::EVENT_GO_UPDATE << 2;
        // No page event here: the view deletes a comment itself, which leaves one of the two.
        QTest::newRow("own comment, delete") << "comment12" << "btn1" << "" << 1;
    }
    void desktopMenusOfThePostAndAComment() {
        QFETCH(QString, menuOf);
        QFETCH(QString, button);
        QFETCH(QString, sent);
        QFETCH(int, commentsLeft);
        // init() prepared the phone form, so this must come before the view is built.
        ZelCtrl::gi().setForm(AppForm::desktop());
        // The desktop view on its own stage.
        m_ui.reset();
        // Assigning here destroys the old stage, which is why the driver was dropped first. The
        // new driver keeps the run's clock, so time goes on from where it was.
        m_host = std::make_unique<rt::HeadlessStage>(1280, 960);
        m_ui = std::make_unique<zeltest::UiDriver>(*m_host, m_run->clock());
        auto view = std::make_shared<ViewVer2>();
        m_host->addChild(view);
        QStringList events;
        QString value;
        int removeKeep = 0;
        view->addEventListener(CommunityView::COMMU_CUSTOM_EVENT, [&events, &value](rt::Event& e) {
            const auto* custom = dynamic_cast<korvane7::CustomEvent*>(&e);
            if (!custom || !custom->eventData()) return;
            events << custom->eventData()->eventName;
            // Some events carry an id and others the whole record. dataAs gives null for the type
            // that does not match, so value ends up as the id in both cases.
            if (const auto* text = custom->eventData()->dataAs<QString>()) value = *text;
            if (const auto* record = custom->eventData()->dataAs<CommuListData>()) value = record->boardIdx;
        });
        view->addEventListener(CommunityView::EVENT_REMOVE_KEEP, [&removeKeep](rt::Event&) { ++removeKeep; });
        view->setCommentData({record(QStringLiteral("10"), LINE, QStringLiteral("1001")),
                              record(QStringLiteral("11"), QStringLiteral("하나"), QStringLiteral("1006"), {}, {}, 1),
                              record(QStringLiteral("12"), QStringLiteral("둘"), QStringLiteral("1001"), {}, {}, 2)});
        // A comment row is reached through the post view, so "comment11" becomes "view.comment11".
        const QString owner = menuOf == QStringLiteral("view") ? QStringLiteral("view") : QStringLiteral("view.") + menuOf;
        ZEL_UI(*m_ui, tap(owner + QStringLiteral(".rowMenuBtn")));
        QVERIFY(m_ui->isShown(owner + QStringLiteral(".dotMenu.btn1")));
        // The third button exists for own entries alone, so it is missing in the menu of comment
        // 11, written by 1006.
        QCOMPARE(m_ui->isShown(owner + QStringLiteral(".dotMenu.btn2")), menuOf != QStringLiteral("comment11"));
        ZEL_UI(*m_ui, tap(owner + QStringLiteral(".dotMenu.") + button));
        QCOMPARE(events, sent.isEmpty() ? QStringList{} : QStringList{sent});
        // mid(7) cuts off the word "comment", so "comment12" gives the id "12". For the post's
        // menu the id is 10.
        if (!sent.isEmpty()) QCOMPARE(value, menuOf == QStringLiteral("view") ? QStringLiteral("10") : menuOf.mid(7));
        // Deleting the post sends a second event besides EVENT_DELETE, telling the list to drop
        // its kept row. The delete of a comment must not do that.
        QCOMPARE(removeKeep, sent == CommunityView::EVENT_DELETE ? 1 : 0);
        QCOMPARE(view->commentList().size(), commentsLeft);
        QCOMPARE(m_notes->count(BaseView::MAKE_LOADING), commentsLeft == 1 ? 1 : 0); // the comment's own delete
        // Every button takes the menu away, close included, so it can no longer be found on the
        // stage.
        QVERIFY(m_ui->find(owner + QStringLiteral(".dotMenu")) == nullptr);
        view->dispose();
    }

    void likedWhenLoadedAndOwnPosts() {
        auto liked = std::make_shared<ViewVer2>();
        m_host->addChild(liked);
        // SelfLike "1" means the 5 likes already include the user's. The first tap therefore takes
        // one away, to 4, and the second restores it.
        liked->setCommentData({record(QStringLiteral("10"), LINE, QStringLiteral("1005"), QStringLiteral("5"), QStringLiteral("1"))});
        QCOMPARE(liked->likeBtn()->currentFrame(), 2);
        ZEL_UI(*m_ui, tap(QStringLiteral("view.likeBtn")));
        QCOMPARE(m_ui->text(QStringLiteral("view.likeTf")), QStringLiteral("4"));
        ZEL_UI(*m_ui, tap(QStringLiteral("view.likeBtn")));
        QCOMPARE(m_ui->text(QStringLiteral("view.likeTf")), QStringLiteral("5"));
        QCOMPARE(m_ui->text(QStringLiteral("view.replyTf")), QStringLiteral("0"));
        liked->dispose();
        // The liked view is disposed before this one is added, as both are addressed by the name
        // "view".
        auto own = std::make_shared<ViewVer2>();
        m_host->addChild(own);
        own->setCommentData({record(QStringLiteral("20"), LINE, QStringLiteral("1001"))});
        ZEL_UI(*m_ui, tap(QStringLiteral("view.likeBtn")));
        // Liking one's own post is refused with a popup: the count stays at 5, no heart rises and
        // the button keeps its frame.
        QCOMPARE(own->likeBtn()->currentFrame(), 2);
        QCOMPARE(m_ui->text(QStringLiteral("view.likeTf")), QStringLiteral("5"));
        QVERIFY(own->hearts().isEmpty());
        const auto* popup = m_notes->last(BaseView::POPUP_OPEN).bodyAs<PopupData>();
        // The body is null when the note carries something else, and this check returns before the
        // pointer is used.
        QVERIFY(popup);
        QCOMPARE(popup->popupMsg, PopupMsg::NO_SELF_LIKE);
        own->dispose();
    }

    void aLongPostLeavesTheCommentsNoNegativeRoom() {
        auto view = std::make_shared<ViewVer2>();
        m_host->addChild(view);
        // Sixty lines make the post taller than the stage. The comments get the height that
        // remains under it, which must stop at zero instead of turning negative.
        view->setCommentData({record(QStringLiteral("10"), QStringList(60, LINE).join(QStringLiteral("(nextline)"))),
                              record(QStringLiteral("11"), LINE, QStringLiteral("1006"), {}, {}, 1)});
        QVERIFY(view->scroller()->viewportSize().height() >= 0);
        view->dispose();
    }
};

QTEST_MAIN(tst_CommunityViews)
#include "tst_CommunityViews.moc"
