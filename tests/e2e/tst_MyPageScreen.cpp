/*
 * Exercises the my-page screen as a whole: the figures on its main panel, the slide between
 * depths, the list of mastered words by lesson, popups and departures while something is still
 * under way. Most tests sign in and tap their way to a depth, then check the display objects, the
 * notifications sent and the pages asked for. Some send a notification straight to the screen to
 * give it data or a popup that the service would not supply just then. Reply delays are set
 * shortly before the tap they concern and cleared later, and time is then advanced beyond them so
 * that late replies still land inside the test.
 */
#include "MyPageFixture.h"

#include "app/model/ZelCtrl.h"
#include "app/consts/MypageView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/PopupMsg.h"
#include "app/control/ScreenTable.h"
#include "app/model/vo/StudyRequestData.h"
#include "app/model/vo/WordCardData.h"
#include "korvane7/net/DataSubway.h"
#include "support/ScriptedStudyScreen.h"
#include "app/model/MyPageProxy.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/common/character/Cha.h"
#include "app/view/mypage/MasterCardPage.h"
#include "app/view/mypage/MyPageMobile.h"
#include "app/view/mypage/RowMasterCard.h"
#include "app/view/mypage/RowMasterLesson.h"
#include "korvane7/consts/ApplicationBaseType.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "runtime/services/Browser.h"

using namespace zel;

namespace {

const QString PANEL = QStringLiteral("mypage.MyPageMobile.");
const QString MASTER = QStringLiteral("mypage.MasterCardList.");

} // namespace

// My page in the real app against the stand-in, used as a person does: the main panel, the slides
// between depths and the back key, the mastered-word lists, popups, and leaving at awkward moments.
class tst_MyPageScreen : public QObject {
    Q_OBJECT

    zeltest::MyPageFixture f;

    // Leaves the screen at rest at depth 2. The rows have come by then, as the callers read them
    // without another wait.
    void openMasterList(const QString& id = QStringLiteral("master"), const QString& pw = QStringLiteral("master1234")) {
        QVERIFY(f.toMyPage(id, pw));
        ZEL_UI(*f.ui, tap(PANEL + QStringLiteral("myMasterListBtn")));
        QVERIFY(f.settledAt(2));
    }
    // The main menu is up again (its guide comes back over it: it was only closed).
    bool backOnTheMainMenu() {
        // Returns the result instead of checking it here, so the caller's QVERIFY fails in the
        // test itself and stops it.
        return f.ui->waitUntil([this] { return f.ui->isShown(QStringLiteral("FrontMenu")); }, 5000, QStringLiteral("the main menu"));
    }
    // Rows are named after their lesson, so "1201" is found at "mypage.MasterCardList.lesson1201".
    // Look a row up again after a new list has been sent.
    std::shared_ptr<RowMasterLesson> lesson(const QString& idx) const {
        return f.ui->findAs<RowMasterLesson>(MASTER + QStringLiteral("lesson") + idx);
    }

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    void theMainPanelShowsTheMembersFiguresAndOneAvatar() {
        QVERIFY(f.toMyPage());
        zeltest::UiDriver& ui = *f.ui;
        // The member's data is read again on entry, then the panel is made.
        QCOMPARE(f.pagesAsked().first(), QStringLiteral("MemberInfo.aspx"));
        QCOMPARE(ui.text(PANEL + QStringLiteral("nicknameTf")), QStringLiteral("단어왕"));
        QCOMPARE(ui.text(PANEL + QStringLiteral("emailTf")), QStringLiteral("master@example.com"));
        QCOMPARE(ui.text(PANEL + QStringLiteral("masterTf")), QStringLiteral("총 13단어"));
        // The line is the category, a ">" and the newest lesson's name. The name is taken from
        // ZelCtrl, so the test does not depend on which lesson that is.
        QCOMPARE(ui.text(PANEL + QStringLiteral("lessonNameTf")), QStringLiteral("생활 어휘 1>") + ZelCtrl::gi().lastLessonList.first().name);
        QCOMPARE(ui.text(PANEL + QStringLiteral("lvPointTf")), QStringLiteral("Lv. 9 / P. 8800"));
        QVERIFY(ui.isShown(PANEL + QStringLiteral("iconNew"))); // the stand-in's newest notice is hours old

        // The stone ends 4 pixels before the right-aligned level text.
        const auto panel = f.view()->mainPanel();
        const auto field = ui.findAs<rt::TextField>(PANEL + QStringLiteral("lvPointTf"));
        QCOMPARE(panel->lvStone()->currentFrame(), 9); // level 9: step 2, four stones
        // Right-aligned text begins at the field's right edge less the text's width. With an edge
        // at 700 and a text 150 wide, the stone would have to end at 546.
        QCOMPARE(panel->lvStone()->x() + panel->lvStone()->width(), field->x() + field->width() - field->textWidth() - 4);

        // Refilled on every member-data refresh: one avatar, the latest; the notice mark follows the flag.
        ZelCtrl::gi().isNewNotice = true;
        ZelFacade::gi().sendNotification(ZelCMD::REFRESH_USER_INFO);
        // Sent twice on purpose: a refresh that added an avatar without taking the old one away
        // would leave several on the panel.
        ZelFacade::gi().sendNotification(ZelCMD::REFRESH_USER_INFO);
        QVERIFY(ui.isShown(PANEL + QStringLiteral("iconNew")));
        int avatars = 0;
        // Counts by type among the panel's direct children, so a leftover avatar is found even if
        // cha() no longer refers to it.
        for (int i = 0; i < panel->numChildren(); ++i) avatars += std::dynamic_pointer_cast<Cha>(panel->getChildAt(i)) ? 1 : 0;
        QCOMPARE(avatars, 1);
        // The avatar is made at once but becomes visible later, hence the long limit.
        ZEL_UI(ui, waitUntil([&] { return panel->cha()->visible(); }, 10000, QStringLiteral("the avatar")));
        QCOMPARE(panel->cha()->chaItem(), QStringLiteral("28"));
        // The mark is drawn from this flag at each refresh. Setting the flag alone would change
        // nothing on the panel.
        ZelCtrl::gi().isNewNotice = false;
        ZelFacade::gi().sendNotification(ZelCMD::REFRESH_USER_INFO);
        QVERIFY(!ui.isShown(PANEL + QStringLiteral("iconNew")));

        // Captions, figures and the avatar take no taps: the panel stays, nothing is asked.
        f.app.transport().transport()->clearSent();
        // These taps go to a point on the stage, whatever lies there, since the names are not
        // those of buttons. getBounds() is asked for stage coordinates because the host taps in
        // them.
        for (const char* name : {"head1", "nicknameTf", "masterTf", "lvPointTf"})
            f.host->tap(ui.find(PANEL + QLatin1String(name))->getBounds(&f.host->stage()).center());
        f.host->tap(QPointF(MyPageMobile::CHA_X + 100, MyPageMobile::CHA_Y + 130));
        // Gives a slide or request set off by one of the taps time to show before its absence is
        // checked.
        ui.advance(300);
        QVERIFY(f.pagesAsked().isEmpty());
        QCOMPARE(f.view()->depth(), 1u);
    }

    void theLevelStoneFrame_data() {
        QTest::addColumn<uint>("step");
        QTest::addColumn<uint>("count");
        QTest::addColumn<int>("frame");
        // Without a stone the first frame is used, the same as for step 1 with one stone.
        QTest::newRow("step 0, no stone") << 0u << 0u << 1;
        QTest::newRow("step 1, one stone") << 1u << 1u << 1;
        // The rows from step 1 on fit (step - 1) * 5 + count: step 2 with five stones gives 5 + 5
        // = 10, step 3 with two gives 10 + 2 = 12, and level 9 above, step 2 with four, gives 9.
        QTest::newRow("step 2, five stones") << 2u << 5u << 10;
        QTest::newRow("step 3, two stones") << 3u << 2u << 12;
    }
    void theLevelStoneFrame() {
        QFETCH(uint, step);
        QFETCH(uint, count);
        QFETCH(int, frame);
        QCOMPARE(MyPageMobile::stoneFrame(step, count), frame);
    }

    void aMemberWithNoRecentLessonSeesAnEmptyLessonLine() {
        // The demo member has chosen no lesson: the session says so in lessonName and has no list.
        QVERIFY(f.toMyPage(QStringLiteral("demo"), QStringLiteral("demo1234")));
        QVERIFY(ZelCtrl::gi().lastLessonList.isEmpty());
        // Both are checked so that the empty line below means something: the panel writes it from
        // the list and must not fall back on lessonName.
        QVERIFY(!ZelCtrl::gi().lessonName.isEmpty());
        QCOMPARE(f.ui->text(PANEL + QStringLiteral("lessonNameTf")), QString());
        QCOMPARE(f.ui->text(PANEL + QStringLiteral("masterTf")), QStringLiteral("총 0단어"));
    }

    void thePanelsButtonsLeadOn() {
        QVERIFY(f.toMyPage());
        zeltest::UiDriver& ui = *f.ui;
        // My room opens over the screen in the shop; the store page is only for the phone platforms.
        ZEL_UI(ui, tap(PANEL + QStringLiteral("changeChaBtn")));
        // A missing notification or a body of another type becomes an empty string, so the
        // comparison fails with a readable message and nothing invalid is dereferenced.
        QCOMPARE(f.notes->last(BaseView::MAKE_SHOP).bodyAs<QString>() ? *f.notes->last(BaseView::MAKE_SHOP).bodyAs<QString>()
                                                                        : QString(),
                 QStringLiteral("MyRoom"));
        // The shop is not built yet: the shell says so in a popup.
        if (ui.isShown(QStringLiteral("CommonPopup.okBtn"))) ZEL_UI(ui, tap(QStringLiteral("CommonPopup.okBtn")));
        struct Platform {
            uint type;
            QString opened;
        };
        for (const Platform& p : {Platform{korvane7::ApplicationBaseType::ANDROID, MyPageMobile::ANDROID_STORE},
                                  Platform{korvane7::ApplicationBaseType::IOS, MyPageMobile::IOS_STORE},
                                  Platform{korvane7::ApplicationBaseType::DESKTOP, QString()}}) {
            // The platform is read when the button is tapped, so one open panel can be tried with
            // all three values.
            ZelCtrl::gi().applicationBaseType = p.type;
            // The browser's list keeps growing through the loop, so only the difference tells what
            // this tap opened: one page on the phone platforms, none on the desktop.
            const qsizetype before = f.app.run().browser().opened().size();
            ZEL_UI(ui, tap(PANEL + QStringLiteral("directBtn")));
            const auto& opened = f.app.run().browser().opened();
            QCOMPARE(opened.size() - before, p.opened.isEmpty() ? 0 : 1);
            if (!p.opened.isEmpty()) QCOMPARE(opened.last().toString(), p.opened);
        }
        // Logout leads to the login screen.
        ZEL_UI(ui, tap(PANEL + QStringLiteral("logoutBtn")));
        // Logging out starts the login screen exactly once and takes this view away.
        QCOMPARE(f.notes->count(ZelCMD::START_USER), 1);
        ZEL_UI(ui, waitForTappable(QStringLiteral("loginBtn"), 5000));
        QVERIFY(!f.view());
    }

    void backLeadsUpADepthAtATimeThenToTheMainMenu() {
        openMasterList();
        zeltest::UiDriver& ui = *f.ui;
        // Holding the page keeps it alive after the screen has dropped it, so its parent can still
        // be checked.
        const auto page = f.view()->masterList();
        // The pages lie side by side, 750 apart, and the screen moves left for each depth below
        // the first: 0 at depth 1, -750 at depth 2.
        QCOMPARE(f.view()->x(), -750.0);
        // Back from depth 2: the page stays in view while the screen slides and goes at its end.
        ui.key(rt::KeyCode::ESCAPE);
        QVERIFY(f.view()->isSliding());
        QVERIFY(page->parent());
        // Taps are shut off for the whole screen during the slide, since both pages are partly in
        // view.
        QVERIFY(!f.view()->mouseChildren());
        QVERIFY(f.settledAt(1));
        QVERIFY(!page->parent());
        QVERIFY(!f.view()->masterList());
        QCOMPARE(f.view()->x(), 0.0);
        // Opened again, it is a new page.
        ZEL_UI(ui, tap(PANEL + QStringLiteral("myMasterListBtn")));
        QVERIFY(f.settledAt(2));
        // The old page is still held above, so a new one cannot have been given its address and
        // comparing pointers is enough.
        QVERIFY(f.view()->masterList() != page);
        ZEL_UI(ui, tap(MASTER + QStringLiteral("prevBtn")));
        QVERIFY(f.settledAt(1));
        // Back at depth 1 opens the main menu.
        ZEL_UI(ui, tap(PANEL + QStringLiteral("prevBtn")));
        // At depth 1 there is no page to slide back to, so the screen ends at once and the view is
        // gone without any wait.
        QCOMPARE(f.notes->count(ZelCMD::START_FRONT), 1);
        QVERIFY(!f.view());
        QVERIFY(backOnTheMainMenu());
    }

    void noPageTakesTapsWhileTheScreenSlides() {
        openMasterList();
        zeltest::UiDriver& ui = *f.ui;
        ui.key(rt::KeyCode::ESCAPE);
        QVERIFY(f.view()->isSliding());
        QVERIFY(!ui.canTap(PANEL + QStringLiteral("noticeBtn")));
        // The back key still works mid-slide: it turns the slide towards the depth above.
        ui.key(rt::KeyCode::ESCAPE);
        // The second press counts from depth 1, where the slide was heading, not from depth 2.
        // That is why it opens the main menu.
        QCOMPARE(f.notes->count(ZelCMD::START_FRONT), 1);
    }

    void backBeforeTheMainPanelArrivesOpensTheMainMenu() {
        QVERIFY(f.toMainMenu(QStringLiteral("master"), QStringLiteral("master1234")));
        // Set after the main menu is reached and before the tap, so only the member data asked for
        // on entry is late.
        f.app.transport().transport()->setDelay(2000);
        ZEL_UI(*f.ui, tap(QStringLiteral("myPageBtn")));
        QVERIFY(f.view());
        // The screen exists before its panel: the panel is made when the member data arrives.
        // Anything that handles a key in this state must allow for a null mainPanel().
        QVERIFY(!f.view()->mainPanel());
        // Drops the notifications sent on the way here, so the count below is that of the key
        // alone.
        f.notes->clear();
        f.ui->key(rt::KeyCode::ESCAPE);
        QCOMPARE(f.notes->count(ZelCMD::START_FRONT), 1);
        // The member data's late reply finds no screen to make.
        f.app.transport().transport()->setDelay(0);
        // Runs past the 2000 ms delay, so the late reply does arrive and must not bring the screen
        // back.
        f.ui->advance(3000);
        QVERIFY(!f.view());
        QVERIFY(backOnTheMainMenu());
    }

    void lessonsWithMasteredWordsAndTheirTotal() {
        openMasterList();
        const auto page = f.view()->masterList();
        // The lesson list comes without the loading overlay.
        QCOMPARE(f.lastValue(QStringLiteral("MyMasterCard.aspx"), QStringLiteral("MemIdx")), QStringLiteral("1090"));
        // Opening the list sends no notification for the overlay, so the member is not held up
        // while it loads.
        QCOMPARE(f.notes->count(BaseView::MAKE_LOADING), 0);
        QCOMPARE(f.ui->text(MASTER + QStringLiteral("totalCntTf")), QStringLiteral("총 13단어"));
        QCOMPARE(page->rows().size(), 3);
        QCOMPARE(f.ui->text(MASTER + QStringLiteral("lesson1201.masterTf")), QStringLiteral("6단어"));
        // The second row sits right below the first, so 134 is the height of a folded row. The
        // fold test below relies on the same figure.
        QCOMPARE(lesson(QStringLiteral("4011"))->y(), 134.0);
        // The background's frame depends on the lesson's category.
        QCOMPARE(lesson(QStringLiteral("1201"))->getChildAs<rt::MovieClip>(QStringLiteral("cateBg"))->currentFrame(), 1);
        QCOMPARE(lesson(QStringLiteral("1311"))->getChildAs<rt::MovieClip>(QStringLiteral("cateBg"))->currentFrame(), 3);
    }

    void theTotalAddsTheLessonsCounts() {
        QVERIFY(f.toMyPage());
        ZEL_UI(*f.ui, tap(PANEL + QStringLiteral("myMasterListBtn")));
        QVERIFY(f.settledAt(2));
        // Counts as the service sends them, as texts.
        const QList<korvane7::JsonReader> two{
            korvane7::JsonReader(QJsonObject{{"LessonNm", "A"}, {"MasterCnt", "3"}, {"CategoryIdx", "2"}, {"LessonIdx", "1"}}),
            korvane7::JsonReader(QJsonObject{{"LessonNm", "B"}, {"MasterCnt", "4"}, {"CategoryIdx", "99"}, {"LessonIdx", "2"}})};
        // Replaces the list on show without a request. The total is then added up from the rows: 3
        // + 4 = 7, from counts that are texts and must be turned into numbers.
        ZelFacade::gi().sendNotification(MypageView::MASTER_CARD_LIST, two);
        QCOMPARE(f.ui->text(MASTER + QStringLiteral("totalCntTf")), QStringLiteral("총 7단어"));
        // Category 99 has no frame of its own and falls back to the first.
        QCOMPARE(lesson(QStringLiteral("2"))->getChildAs<rt::MovieClip>(QStringLiteral("cateBg"))->currentFrame(), 1);
    }

    void anEmptyListShowsNoRowsAndTheDrawnText() {
        openMasterList(QStringLiteral("demo"), QStringLiteral("demo1234"));
        QVERIFY(f.view()->masterList()->rows().isEmpty());
        // With no rows the field keeps the text drawn in the symbol. The main panel differs: it
        // writes a count of 0 for the same member.
        QCOMPARE(f.ui->text(MASTER + QStringLiteral("totalCntTf")), QStringLiteral("아직 마스터한 단어가 없어요"));
    }

    void aLessonAsksForItsWordsOnceThenFoldsAndUnfolds() {
        openMasterList();
        zeltest::UiDriver& ui = *f.ui;
        const auto first = lesson(QStringLiteral("1201"));
        const auto next = lesson(QStringLiteral("4011"));
        f.app.transport().transport()->clearSent();
        // Half a second of delay keeps the first request open while the next two taps are made.
        f.app.transport().transport()->setDelay(500);
        ZEL_UI(ui, tap(MASTER + QStringLiteral("lesson1201.clickAreaBtn")));
        // Set at the tap itself, which is what lets the row turn further taps away until the words
        // arrive.
        QVERIFY(first->isWaitData);
        // While the words are on their way, a second tap and a tap on another lesson ask nothing more.
        f.host->tap(first->getBounds(&f.host->stage()).center());
        f.host->tap(next->getBounds(&f.host->stage()).center());
        f.app.transport().transport()->setDelay(0);
        ZEL_UI(ui, waitUntil([&] { return !first->isWaitData; }, 3000, QStringLiteral("the words")));
        // Compares the whole list, so one request went out for three taps.
        QCOMPARE(f.pagesAsked(), QStringList{QStringLiteral("MyMasterCard.aspx")});
        QCOMPARE(f.lastValue(QStringLiteral("MyMasterCard.aspx"), QStringLiteral("LessonIdx")), QStringLiteral("1201"));
        // The other row was not merely delayed: its tap was dropped, and it has to be tapped again
        // to ask for its words.
        QVERIFY(!next->hasAsked());

        // Six words unfold under the lesson, in lesson order; the lessons below move down 10 ms later.
        QCOMPARE(first->words().size(), 6);
        QVERIFY(first->isUnfolded());
        QCOMPARE(ui.text(MASTER + QStringLiteral("lesson1201.word1.engTf")).isEmpty(), false);
        QCOMPARE(first->words().first()->y(), RowMasterLesson::WORDS_Y);
        // The line above a word separates it from the one before, so the first word has none and
        // the second does.
        QVERIFY(!first->words()[0]->getChildByName(QStringLiteral("topLine")));
        QVERIFY(first->words()[1]->getChildByName(QStringLiteral("topLine")));
        const QString speech = ui.text(MASTER + QStringLiteral("lesson1201.word1.speechTf"));
        QCOMPARE(speech, speech.toUpper());
        // The rows below are moved by a timer, not while the words are laid out. Without this step
        // next would still be at its old place.
        ui.advance(20);
        QCOMPARE(next->y(), first->height());
        // A lower bound that does not depend on the exact height of a word: the lesson must have
        // grown by more than 500 beyond its folded 134.
        QVERIFY(next->y() > 134 + 5 * 100);

        // Second tap folds, third unfolds: no request.
        ZEL_UI(ui, tap(MASTER + QStringLiteral("lesson1201.clickAreaBtn")));
        QVERIFY(!first->isUnfolded());
        ui.advance(20);
        QCOMPARE(next->y(), 134.0);
        ZEL_UI(ui, tap(MASTER + QStringLiteral("lesson1201.clickAreaBtn")));
        QVERIFY(first->isUnfolded());
        ui.advance(20);
        QCOMPARE(next->y(), first->height());
        // The count is still 1 after folding and unfolding: the words are kept in the row and only
        // shown or hidden.
        QCOMPARE(f.pagesAsked().size(), 1);
    }

    void aLessonWithoutWordsUnfoldsNothing() {
        // The list is opened before the rows are deleted. The other way round, lesson 1201 would
        // have no mastered words and so no row to tap.
        openMasterList();
        const auto first = lesson(QStringLiteral("1201"));
        // The member's words of that lesson are gone from the store meanwhile.
        QVERIFY(f.app.service().store().exec(QStringLiteral("DELETE FROM member_cards WHERE member_idx = 1090 AND lesson_idx = 1201")));
        ZEL_UI(*f.ui, tap(MASTER + QStringLiteral("lesson1201.clickAreaBtn")));
        ZEL_UI(*f.ui, waitUntil([&] { return !first->isWaitData; }, 3000, QStringLiteral("the reply")));
        QVERIFY(first->words().isEmpty());
        // Measured after the empty reply, so the comparison shows that a further tap adds no
        // height.
        const double folded = first->height();
        ZEL_UI(*f.ui, tap(MASTER + QStringLiteral("lesson1201.clickAreaBtn")));
        QVERIFY(!first->isUnfolded());
        QCOMPARE(first->height(), folded);
    }

    void aDragOfTheListNeitherAsksNorFolds() {
        openMasterList();
        f.app.transport().transport()->clearSent();
        // Press and release both belong to a button that would ask for words if tapped. The
        // movement between them makes it a scroll, and the row must then ignore it.
        ZEL_UI(*f.ui, drag(MASTER + QStringLiteral("lesson1201.clickAreaBtn"), 0, -60));
        f.ui->advance(300);
        QVERIFY(!lesson(QStringLiteral("1201"))->hasAsked());
        QVERIFY(f.pagesAsked().isEmpty());
    }

    void wordsWithNoListOpenAreDropped() {
        QVERIFY(f.toMyPage());
        const QList<korvane7::JsonReader> words{korvane7::JsonReader(QJsonObject{{"Eng", "apple"}})};
        // Words are meant for an open list. Here there is none, so the notification must be
        // ignored: it neither opens a page nor fails on the missing list.
        ZelFacade::gi().sendNotification(MypageView::MASTER_CARD_VIEW, words);
        QCOMPARE(f.view()->depth(), 1u);
        // A wheel turn does nothing on the phone.
        ZelFacade::gi().sendNotification(BaseView::SET_DELTA, -3);
        QCOMPARE(f.view()->x(), 0.0);
    }

    void popupsCloseOnOkAndAnAcceptedWithdrawalLogsOut_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("toLogin");
        QTest::newRow("my-info form's code") << QStringLiteral("14") << false;
        QTest::newRow("empty code") << QString() << false;
        // This code is acted on by the password page. When that page is not open, OK only closes
        // the popup.
        QTest::newRow("password changed, no password page") << QStringLiteral("PwChange18") << false;
        QTest::newRow("withdrawal refused") << QStringLiteral("MemberOut19") << false;
        // The only code here that changes screens: OK leads to the login. The refused withdrawal
        // differs only in its last digit, so codes must be compared whole.
        QTest::newRow("withdrawal accepted") << QStringLiteral("MemberOut18") << true;
    }
    void popupsCloseOnOkAndAnAcceptedWithdrawalLogsOut() {
        QFETCH(QString, code);
        QFETCH(bool, toLogin);
        openMasterList();
        // The body is a pair, the code first and the text second. The code decides what OK does
        // and is not shown.
        ZelFacade::gi().sendNotification(MypageView::POPUP, QStringList{code, QStringLiteral("알림 내용")});
        zeltest::UiDriver& ui = *f.ui;
        // Over the page in view, which it covers.
        QVERIFY(!ui.canTap(MASTER + QStringLiteral("prevBtn")));
        QCOMPARE(ui.text(QStringLiteral("myPagePopup.tf")), QStringLiteral("알림 내용"));
        ZEL_UI(ui, tap(QStringLiteral("myPagePopup.okBtn")));
        // After an accepted withdrawal the view itself may already be gone, so it is checked
        // before its popup is.
        QVERIFY(!f.view() || !f.view()->popup());
        if (toLogin) {
            ZEL_UI(ui, waitForTappable(QStringLiteral("loginBtn"), 5000));
            QVERIFY(!f.view());
        } else {
            QCOMPARE(f.view()->depth(), 2u);
            // Being tappable again shows that the popup no longer covers the page, which a null
            // popup() alone would not prove.
            ZEL_UI(ui, waitForTappable(MASTER + QStringLiteral("prevBtn"), 1000));
        }
    }

    void backWithAPopupOpenAnswersIt() {
        openMasterList();
        ZelFacade::gi().sendNotification(MypageView::POPUP, QStringList{QStringLiteral("MemberOut19"), QStringLiteral("x")});
        // One press is used up by the popup. It closes that and leaves the depth alone, so a
        // second would be needed to go back.
        f.ui->key(rt::KeyCode::ESCAPE);
        QVERIFY(!f.view()->popup());
        QCOMPARE(f.view()->depth(), 2u);
    }

    // Words brought to the mastered deck by a long-term study are listed on my page: the learner's
    // words 1 to 4 of lesson 1001 wait in L3, the study answers them right.
    void wordsMasteredByStudyAreListed() {
        QVERIFY(f.toMainMenu(QStringLiteral("learner"), QStringLiteral("learner1234")));
        // Counted back from the app's own clock, not the system's, because the study judges by
        // that clock which words are due. Thirty days ago is long enough for these cards.
        const QString due = f.app.clock().currentDateTime().addDays(-30).toString(QStringLiteral("yyyyMMddHHmmss"));
        QVERIFY(f.app.service().store().exec(QStringLiteral("UPDATE member_cards SET deck = 'L3', deck_pre = 'L2', last_dt = ? WHERE member_idx = 1002"
                                                             " AND word_idx IN (100101, 100102, 100103, 100104)"),
                                             {due}));
        // The callback answers each word right, and a right answer in L3 is what moves a card on
        // to the mastered deck, M.
        auto screen = zeltest::ScriptedStudyScreen::make([](const WordCardData&, int) { return zeltest::ScriptedStudyScreen::Answer::Right; });
        screen->continueAfterAimPopup = true;
        // Must come before START_STUDY, which creates the mediator. The lambda returns the same
        // object the test holds, so its progress can be followed here.
        ScreenTable::replaceMediator(ContentsType::STUDY, QStringLiteral("StudyMediator"), [screen] { return screen; });
        ZelFacade::gi().sendNotification(ZelCMD::START_STUDY, StudyRequestData().setMasterStudy());
        ZEL_UI(*f.ui, waitUntil([&] { return !screen->ended.isEmpty(); }, 120000, QStringLiteral("the study's end")));
        ZelFacade::gi().sendNotification(ZelCMD::START_FRONT);
        // Results are uploaded in the background and outlive the study screen. Reading the store
        // before the last upload has ended could find fewer than four cards moved.
        ZEL_UI(*f.ui, waitUntil([] { return korvane7::DataSubway::activeCount() == 0; }, 60000, QStringLiteral("the uploads")));
        const auto mastered = f.app.service().store().selectOne(
            QStringLiteral("SELECT COUNT(*) AS n FROM member_cards WHERE member_idx = 1002 AND deck = 'M'"));
        // COUNT(*) yields a row even when nothing matches, so the result can be read without a
        // check for null.
        QCOMPARE(mastered->value(QStringLiteral("n")).toInt(), 4);

        // On to my page by taps: the total and the lesson with its four words.
        ZEL_UI(*f.ui, waitUntil([this] { return f.ui->isShown(QStringLiteral("FrontMenu")); }, 5000, QStringLiteral("the main menu")));
        // The guide may lie over the menu and would catch the tap meant for the button below it.
        if (f.ui->isShown(QStringLiteral("Guide.btnClose"))) ZEL_UI(*f.ui, tap(QStringLiteral("Guide.btnClose")));
        ZEL_UI(*f.ui, waitForTappable(QStringLiteral("myPageBtn"), 5000));
        ZEL_UI(*f.ui, tap(QStringLiteral("myPageBtn")));
        ZEL_UI(*f.ui, waitForTappable(PANEL + QStringLiteral("myMasterListBtn"), 10000));
        QCOMPARE(f.ui->text(PANEL + QStringLiteral("masterTf")), QStringLiteral("총 4단어"));
        ZEL_UI(*f.ui, tap(PANEL + QStringLiteral("myMasterListBtn")));
        QVERIFY(f.settledAt(2));
        QCOMPARE(f.ui->text(MASTER + QStringLiteral("lesson1001.masterTf")), QStringLiteral("4단어"));
        ZEL_UI(*f.ui, tap(MASTER + QStringLiteral("lesson1001.clickAreaBtn")));
        ZEL_UI(*f.ui, waitUntil([&] { return lesson(QStringLiteral("1001"))->words().size() == 4; }, 3000, QStringLiteral("the words")));
        // Words are named from 1 in lesson order, so word1 is 100101. Its text is read from the
        // store, which keeps the test independent of the word list.
        QCOMPARE(f.ui->text(MASTER + QStringLiteral("lesson1001.word1.engTf")),
                 f.app.service().store().selectOne(QStringLiteral("SELECT eng FROM words WHERE idx = 100101"))->value(QStringLiteral("eng")).toString());
    }

    void leavingAtAwkwardMomentsLeavesNothingBehind_data() {
        QTest::addColumn<int>("moment");
        QTest::newRow("mid-slide") << 0;
        QTest::newRow("words on their way") << 1;
        QTest::newRow("popup open") << 2;
        QTest::newRow("fold timer pending") << 3;
    }
    void leavingAtAwkwardMomentsLeavesNothingBehind() {
        QFETCH(int, moment);
        openMasterList();
        zeltest::UiDriver& ui = *f.ui;
        // A weak pointer, so the test does not itself keep alive the page whose release it checks
        // at the end.
        std::weak_ptr<MasterCardPage> page = f.view()->masterList();
        if (moment == 0) {
            ui.key(rt::KeyCode::ESCAPE);
            QVERIFY(f.view()->isSliding());
        } else if (moment == 1) {
            // Not cleared until the screen has been left, so the reply with the words arrives when
            // the list is gone.
            f.app.transport().transport()->setDelay(1000);
            ZEL_UI(ui, tap(MASTER + QStringLiteral("lesson1201.clickAreaBtn")));
        } else if (moment == 2) {
            // OK on this code would lead to the login. The popup is left unanswered, so leaving
            // must remove it without acting on it.
            ZelFacade::gi().sendNotification(MypageView::POPUP, QStringList{QStringLiteral("MemberOut18"), QStringLiteral("x")});
        } else {
            ZEL_UI(ui, tap(MASTER + QStringLiteral("lesson1201.clickAreaBtn")));
            ZEL_UI(ui, waitUntil([&] { return !lesson(QStringLiteral("1201"))->isWaitData; }, 3000, QStringLiteral("the words")));
            // This tap folds the words and starts the timer that moves the rows below. No time is
            // advanced before the screen is left, so the timer is still pending.
            ZEL_UI(ui, tap(MASTER + QStringLiteral("lesson1201.clickAreaBtn")));
        }
        ZelFacade::gi().sendNotification(ZelCMD::START_FRONT);
        f.app.transport().transport()->setDelay(0);
        // Covers the slide, the timer and the 1000 ms delay, so whatever was pending has had its
        // chance to touch the closed screen.
        ui.advance(3000);
        QVERIFY(!f.view());
        // Either outcome will do: the page has been destroyed, or something still holds it but it
        // is off the stage.
        QVERIFY(page.expired() || !page.lock()->stage());
        QVERIFY(!ui.find(QStringLiteral("mypage")));
        // The popup is looked for by itself because it has a path of its own, outside "mypage".
        QVERIFY(!ui.find(QStringLiteral("myPagePopup")));
        QVERIFY(backOnTheMainMenu());
    }
};

QTEST_MAIN(tst_MyPageScreen)
#include "tst_MyPageScreen.moc"
