/*
 * Drives the library screen of the running app by taps, a drag, a key and direct notes, and checks
 * what it shows, sends and asks of the service. Most tests open the library through the fixture,
 * go from categories to books to lessons, and read three traces: display objects found by name,
 * notes kept by the recorder, and pages asked of the service. Replies can be held back by a
 * transport delay, to look at the screen while it waits. ZelCtrl carries choices and modes from
 * page to page, so a test sets its flags before the step that reads them.
 */
#include "LibraryScreenFixture.h"

#include "app/consts/ContentsType.h"
#include "app/consts/LibraryView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/model/LibraryProxy.h"
#include "app/model/vo/StudyRequestData.h"
#include "app/view/library/LibBookList.h"
#include "app/view/library/LibCategory.h"
#include "app/view/library/LibLesson.h"
#include "app/view/library/RowBook.h"
#include "app/view/library/RowCate2.h"
#include "app/view/library/RowLesson.h"
#include "app/view/common/CommonPopup.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MovieClip.h"
#include "app/view/shell/Base.h"
#include "runtime/display/SymbolLibrary.h"

#include <QtTest>

using namespace zel;

namespace {

// Cards of the learner (member 1002) in the stand-in's store, word n of the lesson in `deck`.
void giveCards(zeltest::LibraryScreenFixture& f, int lesson, int from, int to, const char* deck) {
    // Both ends of the range are included. The word index is lesson * 100 + n, so lesson 1002 with
    // 1 to 20 gives words 100201 to 100220. A card that already has the same key is replaced,
    // which lets a test move seeded words to another deck.
    for (int n = from; n <= to; ++n)
        QVERIFY(f.app().service().store().exec(
            QStringLiteral("INSERT OR REPLACE INTO member_cards (member_idx, word_idx, lesson_idx, deck, deck_pre, last_dt,"
                           " correct_amt, wrong_amt, combo_info, sub_info, log) VALUES (1002, ?, ?, ?, 'D8', '20260101090000',"
                           " 1, 0, '1i0i0', '100000', '')"),
            {lesson * 100 + n, lesson, QString::fromLatin1(deck)}));
}

// The result points into the note's body and is dereferenced by the tests as it is, so a
// START_STUDY note has to be counted before this is called.
const StudyRequestData* lastStudy(const zeltest::LibraryScreenFixture& f) {
    return f.notes->last(ZelCMD::START_STUDY).bodyAs<StudyRequestData>();
}

// Without PopupData in the note the text is empty. That is why some tests also check that the text
// is not empty: a missing popup and a missing message would otherwise compare equal.
QString lastPopup(const zeltest::LibraryScreenFixture& f) {
    const auto* popup = f.notes->last(BaseView::POPUP_OPEN).bodyAs<PopupData>();
    return popup ? popup->popupMsg : QString();
}

} // namespace

// The lesson library in the real app against the stand-in, tapped through the stage.
class tst_LibraryScreen : public QObject {
    Q_OBJECT

    zeltest::LibraryScreenFixture f;

    // Category 1's books, then the lessons of book 101 ("기초 어휘 1").
    void openLessons(const QString& book = QStringLiteral("book101")) {
        // Both steps wait, since books and lessons come with a reply from the service. A check
        // that fails here returns from this helper alone; the failure is recorded, but the calling
        // test goes on with its next line.
        LIB_TAP(f, QStringLiteral("library.row1Btn"));
        QVERIFY(f.waitUntil([this] { return f.page<LibBookList>() != nullptr; }));
        LIB_TAP(f, QStringLiteral("library.") + book);
        QVERIFY(f.waitUntil([this] { return f.page<LibLesson>() != nullptr; }));
    }
    bool overlayShown() const {
        // A missing BaseMediator or view counts as no overlay, so this can also be asked after
        // parts of the app are gone. The overlay is a count, and it is down when the count is back
        // at zero.
        auto mediator = ZelFacade::gi().retrieveMediator(QStringLiteral("BaseMediator"));
        auto base = mediator ? mediator->viewAs<Base>() : nullptr;
        return base && base->loadingCnt() > 0;
    }

private Q_SLOTS:
    // The symbols are loaded once for the whole run. The fixture is set up and torn down around
    // each test, and around each row of a test with data, also when a check failed.
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    void backLeadsFromLessonsToTheSameBooksToTheCategoriesToTheMainMenu();
    void theSecondRowOpensInPlaceAndIsRememberedOnTheWayBack();
    void aChoiceMakesThePageDeafAndADragChoosesNothing();
    void booksShowTheirColoursCountsAndTheRecentSpot();
    void lessonFiguresAndTheMenusDimming();
    void lessonCountsAsNumbersOrTexts_data();
    void lessonCountsAsNumbersOrTexts();
    void shortTermStudyAsksHowNewWordsComeAndSavesTheChoice();
    void easyModeStartsAtOnce();
    void longTermStudy();
    void aLongTermSelectionWaitsForTheReadinessCheck();
    void resetIsConfirmedAndShowsTheNewFigures();
    void resetRefusals();
    void aGuestHasNoReset();
    void leavingAtAwkwardMoments_data();
    void leavingAtAwkwardMoments();
    void emptyListsShowTheirBackButton();
};

// Walks down to the lessons and back up by the page's button, the back key and the category page's
// button, to show that each way back goes up one level.
void tst_LibraryScreen::backLeadsFromLessonsToTheSameBooksToTheCategoriesToTheMainMenu() {
    QVERIFY(f.openLibrary());
    QVERIFY(f.isShown(QStringLiteral("library.LibCategory")));
    // The learner's most recent lesson lies under the first category.
    QVERIFY(f.isShown(QStringLiteral("library.row1.spot")));
    QVERIFY(!f.isShown(QStringLiteral("library.row3.spot")));

    LIB_TAP(f, QStringLiteral("library.row1Btn"));
    QVERIFY(f.waitUntil([this] { return f.page<LibBookList>() != nullptr; }));
    // Category 1: its first sub-category, then that sub-category's books; the overlay came down.
    QCOMPARE(f.pagesAsked(), (QStringList{QStringLiteral("SubCategory.aspx"), QStringLiteral("MemberBook.aspx")}));
    QCOMPARE(f.lastValue(QStringLiteral("MemberBook.aspx"), QStringLiteral("SubCategoryIdx")), QStringLiteral("11"));
    QVERIFY(!overlayShown());
    QCOMPARE(ZelCtrl::gi().lastSelectCategory, LibraryView::NAME_CATE_1);

    LIB_TAP(f, QStringLiteral("library.book101"));
    QVERIFY(f.waitUntil([this] { return f.page<LibLesson>() != nullptr; }));
    QCOMPARE(f.library()->bookName, QStringLiteral("기초 어휘 1"));
    QCOMPARE(ZelCtrl::gi().lastSelectBook, QStringLiteral("기초 어휘 1"));
    QCOMPARE(f.lastValue(QStringLiteral("MemberLesson.aspx"), QStringLiteral("BookIdx")), QStringLiteral("101"));
    // Taken once the lessons are there, so that a request made on the way back would show as a
    // higher number.
    const int asked = f.pagesAsked().size();

    LIB_TAP(f, QStringLiteral("library.LibLesson.prevBtn"));
    // Checked at once, with no wait: the page is rebuilt from rows the library kept, so there is
    // no reply to wait for.
    QVERIFY(f.page<LibBookList>());
    QCOMPARE(f.pagesAsked().size(), asked); // the same books again, from the kept rows
    QVERIFY(f.isShown(QStringLiteral("library.book121")));

    // The back key goes the same way.
    f.ui().key(27);
    f.advance(100);
    QVERIFY(f.page<LibCategory>());
    // The trail has shrunk to the category page alone. With no earlier section left, the next
    // press of the back button leaves the library and sends START_FRONT.
    QCOMPARE(f.library()->prevSectionNameGrp(), QStringList{LibCategory::NAME});
    LIB_TAP(f, QStringLiteral("library.LibCategory.prevBtn"));
    QCOMPARE(f.notes->count(ZelCMD::START_FRONT), 1);
}

// Row 2 differs from the other rows: a tap on it unfolds buttons and pushes the rows below down,
// and the page change comes with the tap on one of those buttons.
void tst_LibraryScreen::theSecondRowOpensInPlaceAndIsRememberedOnTheWayBack() {
    QVERIFY(f.openLibrary());
    QVERIFY(!f.isShown(QStringLiteral("library.row2.btn1")));
    QCOMPARE(f.find(QStringLiteral("library.row3"))->y(), LibCategory::ROW3_Y_CLOSED);
    LIB_TAP(f, QStringLiteral("library.row2Btn"));
    QVERIFY(f.isShown(QStringLiteral("library.row2.btn2")));
    QCOMPARE(f.find(QStringLiteral("library.row3"))->y(), 1055.0);
    // A row and its button are separate display objects and have to move together, or taps would
    // land beside the picture. Row 4 keeps its distance of 343 below row 3, so it goes to 1398.
    QCOMPARE(f.find(QStringLiteral("library.row3Btn"))->y(), 1055.0);
    QCOMPARE(f.find(QStringLiteral("library.row4"))->y(), 1055.0 + 343);
    QCOMPARE(ZelCtrl::gi().lastSelectCategory, LibraryView::NAME_CATE_2);
    QVERIFY(f.pagesAsked().isEmpty()); // opening asks nothing

    LIB_TAP(f, QStringLiteral("library.row2.btn2"));
    QVERIFY(f.waitUntil([this] { return f.page<LibBookList>() != nullptr; }));
    // A single request: the button already stands for sub-category 5, while row 1 has to ask
    // SubCategory.aspx first to learn which sub-category to open.
    QCOMPARE(f.pagesAsked(), QStringList{QStringLiteral("MemberBook.aspx")});
    QCOMPARE(f.lastValue(QStringLiteral("MemberBook.aspx"), QStringLiteral("SubCategoryIdx")), QStringLiteral("5"));
    QVERIFY(f.isShown(QStringLiteral("library.book501")));

    LIB_TAP(f, QStringLiteral("library.LibBookList.prevBtn"));
    QVERIFY(f.page<LibCategory>());
    // The row is open again with no tap on it, and the rows below stand at their shifted places.
    QVERIFY(f.page<LibCategory>()->row2()->isOpen());
    QCOMPARE(f.find(QStringLiteral("library.row3"))->y(), 1055.0);
    QCOMPARE(f.find(QStringLiteral("library.row4Btn"))->y(), 1055.0 + 343);
    // Closing it again moves the rows back up.
    LIB_TAP(f, QStringLiteral("library.row2Btn"));
    QCOMPARE(f.find(QStringLiteral("library.row3"))->y(), LibCategory::ROW3_Y_CLOSED);
}

void tst_LibraryScreen::aChoiceMakesThePageDeafAndADragChoosesNothing() {
    QVERIFY(f.openLibrary());
    // The drag starts on a row's button, so a press that moves has to be told from a tap. The page
    // must go on listening afterwards, or the next real tap would be lost.
    QVERIFY2(f.drag(QStringLiteral("library.row3Btn"), -120), qPrintable(f.error));
    QVERIFY(f.pagesAsked().isEmpty());
    QVERIFY(f.page<LibCategory>()->isListening());

    // Row 3 chosen: the page hears nothing more until the books come, whatever is tapped.
    f.app().transport().transport()->setDelay(2000);
    // The delay is set before this tap, so the books are still on their way while the next two
    // taps are made.
    QVERIFY(f.tap(QStringLiteral("library.row3Btn")));
    QVERIFY(!f.page<LibCategory>()->isListening());
    // Taps on what still shows reach nothing.
    (void)f.ui().tap(QStringLiteral("library.row4Btn"));
    (void)f.ui().tap(QStringLiteral("library.LibCategory.prevBtn"));
    f.app().transport().transport()->setDelay(0);
    QVERIFY(f.waitUntil([this] { return f.page<LibBookList>() != nullptr; }));
    // One request, for row 3's sub-category 12, shows that the tap on row 4 started no second one.
    // A working back button would have sent START_FRONT, as the first test shows, so its count has
    // to stay at zero.
    QCOMPARE(f.pagesAsked(), QStringList{QStringLiteral("MemberBook.aspx")});
    QCOMPARE(f.lastValue(QStringLiteral("MemberBook.aspx"), QStringLiteral("SubCategoryIdx")), QStringLiteral("12"));
    QCOMPARE(ZelCtrl::gi().lastSelectCategory, LibraryView::NAME_CATE_3);
    QCOMPARE(f.notes->count(ZelCMD::START_FRONT), 0);
}

void tst_LibraryScreen::booksShowTheirColoursCountsAndTheRecentSpot() {
    QVERIFY(f.openLibrary());
    LIB_TAP(f, QStringLiteral("library.row1Btn"));
    QVERIFY(f.waitUntil([this] { return f.page<LibBookList>() != nullptr; }));
    const auto& rows = f.page<LibBookList>()->rows();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(f.text(QStringLiteral("library.book101.titleTf")), QStringLiteral("기초 어휘 1"));
    QCOMPARE(f.text(QStringLiteral("library.book111.infoTf")), QStringLiteral("(총 40단어)"));
    for (int i = 0; i < rows.size(); ++i) {
        // Frames count from 1, so row i shows frame i + 1 here. The grid has two columns, even
        // indexes at x 30 and odd ones at 374. i / 2 is a whole-number division that gives the
        // line: indexes 0 and 1 lie at y 0, index 2 at 282.
        QCOMPARE(rows[i]->bookMc()->currentFrame(), i + 1);
        QCOMPARE(rows[i]->x(), i % 2 == 0 ? 30.0 : 374.0);
        QCOMPARE(rows[i]->y(), 282.0 * (i / 2));
    }
    // The learner's recent lesson is in "기초 어휘 1".
    QVERIFY(f.isShown(QStringLiteral("library.book101.spot")));
    QVERIFY(!f.isShown(QStringLiteral("library.book121.spot")));

    // Seven books: colours 1 to 6 and 1 again, the seventh alone on the left at y 846.
    LibraryListData::Rows seven;
    // Odd books carry the word count as a number, even ones as a text, and both have to give the
    // same kind of label.
    for (int i = 0; i < 7; ++i)
        seven << korvane7::JsonReader(QJsonObject{{"BookNm", QStringLiteral("책 %1").arg(i)}, {"BookIdx", QString::number(900 + i)},
                                                  {"WordCnt", i % 2 ? QJsonValue(40) : QJsonValue(QStringLiteral("1234"))}});
    ZelFacade::gi().sendNotification(LibraryView::MAKE_BOOK, seven);
    const auto& grid = f.page<LibBookList>()->rows();
    QCOMPARE(grid.size(), 7);
    QCOMPARE(grid[5]->bookMc()->currentFrame(), 6);
    QCOMPARE(grid[6]->bookMc()->currentFrame(), 1);
    QCOMPARE(grid[6]->x(), 30.0);
    QCOMPARE(grid[6]->y(), 846.0);
    QCOMPARE(grid[0]->infoTf()->text(), QStringLiteral("(총 1234단어)"));
    QCOMPARE(grid[1]->infoTf()->text(), QStringLiteral("(총 40단어)"));
}

void tst_LibraryScreen::lessonFiguresAndTheMenusDimming() {
    // The cards have to be in the store before the lessons are asked for, since the figures on the
    // page come from the service's counts of them.
    QVERIFY(f.openLibrary(QStringLiteral("learner"), QStringLiteral("learner1234"), [this] {
        giveCards(f, 1002, 1, 20, "M");                                  // mastered
        giveCards(f, 1003, 1, 15, "L2");                                 // all long-term or mastered
        giveCards(f, 1003, 16, 20, "M");
    }));
    openLessons();
    // The seed's lesson 1001: 12 long-term, 8 short-term: progress 70 + 18, mastery 0.
    QCOMPARE(f.text(QStringLiteral("library.lesson1001.perTf")), QStringLiteral("88"));
    QCOMPARE(f.text(QStringLiteral("library.lesson1001.perMasterTf")), QStringLiteral("0"));
    QCOMPARE(f.text(QStringLiteral("library.lesson1001.cntTf")), QStringLiteral("20단어"));
    // The progress bar is 370 wide at 100 percent, so 88 percent gives 325.6. The mastery bar has
    // its own full width, 220, which the fully mastered lesson 1002 shows below.
    QCOMPARE(f.find(QStringLiteral("library.lesson1001.bar"))->width(), 370.0 * 88 / 100);
    QCOMPARE(f.find(QStringLiteral("library.lesson1001.barMaster"))->width(), 0.0);
    QVERIFY(f.isShown(QStringLiteral("library.lesson1001.spot")));
    QCOMPARE(f.text(QStringLiteral("library.lesson1003.perTf")), QStringLiteral("100"));
    // 5 of the 20 words are mastered, which makes 25 percent. Progress is 100 all the same,
    // because long-term and mastered words count in full there.
    QCOMPARE(f.text(QStringLiteral("library.lesson1003.perMasterTf")), QStringLiteral("25"));
    QCOMPARE(f.find(QStringLiteral("library.lesson1002.barMaster"))->width(), 220.0);
    // The icon and the count follow the name.
    const auto name = f.findAs<rt::TextField>(QStringLiteral("library.lesson1002.lessonNameTf"));
    // The field is fitted to its text with 15 to spare and the icon stands 11 after the field, so
    // it begins 26 past the end of the text, however long the name is.
    QCOMPARE(name->width(), name->textWidth() + 15);
    QCOMPARE(f.find(QStringLiteral("library.lesson1002.depthIcon"))->x(), name->x() + name->width() + 11);

    // Before a choice the menu looks and is idle: dimmed, no tap reaches it.
    for (const char* button : {"dStudyBtn", "lStudyBtn", "resetBtn"}) {
        QVERIFY2(!f.canTap(QStringLiteral("library.") + QLatin1String(button)), button);
        QCOMPARE(f.find(QStringLiteral("library.") + QLatin1String(button))->alpha(), 0.5);
    }

    struct Case { const char* row; bool shortActive; bool longActive; };
    // The three lessons are tapped one after the other on the same page, so each step also tests
    // the change from the state before: a fully mastered lesson offers neither study, one with its
    // words long-term or mastered offers the long one, a mixed one offers both.
    for (const Case& c : {Case{"lesson1002", false, false}, Case{"lesson1003", false, true}, Case{"lesson1001", true, true}}) {
        LIB_TAP(f, QStringLiteral("library.") + QLatin1String(c.row));
        QCOMPARE(f.canTap(QStringLiteral("library.dStudyBtn")), c.shortActive);
        QCOMPARE(f.canTap(QStringLiteral("library.lStudyBtn")), c.longActive);
        QCOMPARE(f.find(QStringLiteral("library.dStudyBtn"))->alpha(), c.shortActive ? 1.0 : 0.5);
        // Reset stays open to a fully mastered lesson, where both studies are closed.
        QVERIFY(f.canTap(QStringLiteral("library.resetBtn")));
        int open = 0;
        for (const auto& row : f.page<LibLesson>()->rows()) open += row->isSelected() ? 1 : 0;
        // Exactly one selected row means that the tap also released the row chosen before it.
        QCOMPARE(open, 1);
        QVERIFY(f.isShown(QStringLiteral("library.") + QLatin1String(c.row) + QStringLiteral(".offBg")));
    }
}

// Columns w, s, l and m become WordCnt, ShortCnt, LongCnt and MasterCnt. The expected progress
// gives a word 70 percent once it is in a deck and the other 30 once it is long-term or mastered.
// With 5, 5 and 2 of 20 that is 42 + 10.5 = 52.5, shown as 52, since fractions are dropped.
// Mastery is the mastered share alone, 2 of 20 or 10.
void tst_LibraryScreen::lessonCountsAsNumbersOrTexts_data() {
    QTest::addColumn<QJsonValue>("w");
    QTest::addColumn<QJsonValue>("s");
    QTest::addColumn<QJsonValue>("l");
    QTest::addColumn<QJsonValue>("m");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<QString>("mastery");
    QTest::addColumn<bool>("shortActive");
    QTest::addColumn<bool>("longActive");
    QTest::newRow("untouched") << QJsonValue(20) << QJsonValue(0) << QJsonValue(0) << QJsonValue(0) << "0" << "0" << true << true;
    QTest::newRow("under way, texts") << QJsonValue("20") << QJsonValue("5") << QJsonValue("5") << QJsonValue("2") << "52" << "10" << true << true;
    QTest::newRow("mixed forms") << QJsonValue(20) << QJsonValue("1") << QJsonValue(14) << QJsonValue("5") << "98" << "25" << true << true;
    // Short-term study closes when long-term and mastered words make up the lesson, 15 + 5 = 20;
    // long-term study stays open until the mastered ones alone do.
    QTest::newRow("all long-term or mastered") << QJsonValue("20") << QJsonValue(0) << QJsonValue(15) << QJsonValue(5) << "100" << "25" << false << true;
    QTest::newRow("all mastered") << QJsonValue(20) << QJsonValue(0) << QJsonValue(0) << QJsonValue(20) << "100" << "100" << false << false;
    // 29 of 50 is 58 percent on paper, but in floating point 29 / 50 * 100 falls just short of 58,
    // and dropping the fraction leaves 57. The next row holds the same kind of case for short-term
    // words, 46 where paper gives 47.
    QTest::newRow("29 of 50 mastered") << QJsonValue(50) << QJsonValue(0) << QJsonValue(0) << QJsonValue(29) << "57" << "57" << true << true;
    QTest::newRow("47 of 70 short-term") << QJsonValue(70) << QJsonValue(47) << QJsonValue(0) << QJsonValue(0) << "46" << "0" << true << true;
    // With no words there is nothing to divide by, so the figures are 0 even with a short-term
    // count of 3. Zero of zero also must not count as finished, so both buttons stay open.
    QTest::newRow("no words") << QJsonValue(0) << QJsonValue(3) << QJsonValue(0) << QJsonValue(0) << "0" << "0" << true << true;
    // An empty text, a missing field and a text that is no number are each read as 0. The null
    // value for l makes the test leave LongCnt out of the row.
    QTest::newRow("empty and missing counts") << QJsonValue("") << QJsonValue("") << QJsonValue() << QJsonValue("x") << "0" << "0" << true << true;
}

// Rows as the service may send them: counts as numbers or numeric texts, none at all.
void tst_LibraryScreen::lessonCountsAsNumbersOrTexts() {
    QFETCH(QJsonValue, w);
    QFETCH(QJsonValue, s);
    QFETCH(QJsonValue, l);
    QFETCH(QJsonValue, m);
    QFETCH(QString, progress);
    QFETCH(QString, mastery);
    QFETCH(bool, shortActive);
    QFETCH(bool, longActive);
    QVERIFY(f.openLibrary());
    QJsonObject row{{"LessonNm", "L"}, {"LessonIdx", "77"}, {"WordCnt", w}, {"ShortCnt", s}, {"MasterCnt", m}};
    if (!l.isNull()) row.insert(QStringLiteral("LongCnt"), l);
    // Sent while the category page is up, with no book chosen: the note alone is enough to build
    // the lesson page.
    ZelFacade::gi().sendNotification(LibraryView::MAKE_LESSON, LibraryListData::Rows{korvane7::JsonReader(row)});
    QCOMPARE(f.text(QStringLiteral("library.lesson77.perTf")), progress);
    QCOMPARE(f.text(QStringLiteral("library.lesson77.perMasterTf")), mastery);
    // The bar follows the whole number that is shown, not the fraction behind it: 52 gives 192.4,
    // where 52.5 would give 194.25.
    QCOMPARE(f.find(QStringLiteral("library.lesson77.bar"))->width(), 370 * progress.toDouble() / 100);
    // The menu is idle until a lesson is chosen, so the row has to be tapped before the buttons
    // tell anything about its counts.
    LIB_TAP(f, QStringLiteral("library.lesson77"));
    QCOMPARE(f.canTap(QStringLiteral("library.dStudyBtn")), shortActive);
    QCOMPARE(f.canTap(QStringLiteral("library.lStudyBtn")), longActive);
}

void tst_LibraryScreen::shortTermStudyAsksHowNewWordsComeAndSavesTheChoice() {
    QVERIFY(f.openLibrary());
    openLessons();
    // Starts from false, so that the change to true further down can come from the chooser's
    // button alone.
    ZelCtrl::gi().isRandomNewWord = false;
    LIB_TAP(f, QStringLiteral("library.lesson1002"));
    LIB_TAP(f, QStringLiteral("library.dStudyBtn"));
    QVERIFY(f.isShown(QStringLiteral("library.SelectNewType")));
    // Closing starts nothing and keeps the setting.
    LIB_TAP(f, QStringLiteral("library.SelectNewType.closeBtn"));
    QVERIFY(!f.find(QStringLiteral("library.SelectNewType")));
    QCOMPARE(f.notes->count(ZelCMD::START_STUDY), 0);
    QCOMPARE(f.notes->count(ZelCMD::COMMON_REQUEST), 0);
    QVERIFY(!ZelCtrl::gi().isRandomNewWord);

    // The lesson is not tapped again: closing the chooser left it selected.
    LIB_TAP(f, QStringLiteral("library.dStudyBtn"));
    LIB_TAP(f, QStringLiteral("library.SelectNewType.aBtn"));
    QVERIFY(ZelCtrl::gi().isRandomNewWord);
    // The settings were saved before the study started.
    QCOMPARE(f.notes->names.indexOf(ZelCMD::COMMON_REQUEST) < f.notes->names.indexOf(ZelCMD::START_STUDY), true);
    QVERIFY(f.pagesAsked().contains(QStringLiteral("MemberSettingSave.aspx")));
    // Positions count from 0, so this is the eighth character of the saved state, and it carries
    // the choice just made.
    QCOMPARE(f.lastValue(QStringLiteral("MemberSettingSave.aspx"), QStringLiteral("SettigState")).mid(7, 1), QStringLiteral("1"));
    QCOMPARE(f.notes->count(ZelCMD::START_STUDY), 1);
    QCOMPARE(lastStudy(f)->type, StudyRequestData::DEFAULT_STUDY);
    QCOMPARE(lastStudy(f)->lessonCode, QStringLiteral("1002"));
    QCOMPARE(ZelCtrl::gi().lastSelectLesson, QStringLiteral("Lesson 2 음식"));
    QVERIFY(!ZelCtrl::gi().isSL);
    // The study took over: the library is gone from the stage, its kept lesson cleared.
    QVERIFY(f.waitUntil([this] { return !f.library(); }));
    QVERIFY(!f.find(QStringLiteral("library")));
}

// Easy mode skips the chooser, so the study starts with the tap itself, no settings are saved and
// the new-word setting keeps the value it had.
void tst_LibraryScreen::easyModeStartsAtOnce() {
    QVERIFY(f.openLibrary());
    openLessons();
    ZelCtrl::gi().isEasyMode = true;
    ZelCtrl::gi().isRandomNewWord = true;
    LIB_TAP(f, QStringLiteral("library.lesson1003"));
    LIB_TAP(f, QStringLiteral("library.dStudyBtn"));
    QCOMPARE(f.notes->count(ZelCMD::COMMON_REQUEST), 0);
    QCOMPARE(f.notes->count(ZelCMD::START_STUDY), 1);
    QCOMPARE(lastStudy(f)->lessonCode, QStringLiteral("1003"));
    QVERIFY(ZelCtrl::gi().isRandomNewWord);
}

void tst_LibraryScreen::longTermStudy() {
    QVERIFY(f.openLibrary());
    openLessons();
    // No word of lesson 1002 is in a long-term deck: told so, nothing starts.
    LIB_TAP(f, QStringLiteral("library.lesson1002"));
    LIB_TAP(f, QStringLiteral("library.lStudyBtn"));
    QCOMPARE(lastPopup(f), PopupMsg::gi().getMsg(PopupMsg::EMPTY_L_STUDY));
    // Guards the comparison above it, which would also hold if popup and message were both empty.
    QVERIFY(!lastPopup(f).isEmpty());
    QCOMPARE(f.notes->count(ZelCMD::START_STUDY), 0);
    LIB_TAP(f, QStringLiteral("CommonPopup.okBtn"));

    LIB_TAP(f, QStringLiteral("library.lesson1001"));
    LIB_TAP(f, QStringLiteral("library.lStudyBtn"));
    QCOMPARE(f.notes->count(ZelCMD::START_STUDY), 1);
    // The request asks for a long-term study under lesson code 0 instead of 1001, while
    // lastSelectLesson still gets the name of the chosen lesson. isSL tells this study from the
    // short-term one, which leaves it false.
    QCOMPARE(lastStudy(f)->type, StudyRequestData::MASTER_STUDY);
    QCOMPARE(lastStudy(f)->lessonCode, QStringLiteral("0"));
    QVERIFY(ZelCtrl::gi().isSL);
    QCOMPARE(ZelCtrl::gi().lastSelectLesson, QStringLiteral("Lesson 1 가족과 사람"));
}

// The desktop form's long-term button selects a lesson with isSL set: the service is asked whether
// long-term cards are due before the lesson starts.
void tst_LibraryScreen::aLongTermSelectionWaitsForTheReadinessCheck() {
    QVERIFY(f.openLibrary());
    openLessons();
    // Opening the library and the lessons may already have raised overlays, so the count is
    // compared with this starting point.
    const int overlays = f.notes->count(BaseView::MAKE_LOADING);
    ZelCtrl::gi().isSL = true;
    korvane7::CustomEvent select(LibraryView::LIB_CUSTOM_EVENT,
                                 korvane7::CustomEventData(LibraryView::EVENT_SELECT_LESSON, QStringLiteral("1001")));
    // The event is sent to the page itself, since this path begins with a selection and not with
    // the menu's own button. isSL has to be set before it, because the selection is handled at
    // once.
    f.page<LibLesson>()->dispatchEvent(select);
    QCOMPARE(f.notes->count(BaseView::MAKE_LOADING), overlays + 1);
    // The lesson is kept while the service is asked, so that the study can start with it when the
    // reply comes.
    QCOMPARE(f.library()->keepLessonIdx, QStringLiteral("1001"));
    QVERIFY(f.waitUntil([this] { return f.notes->count(ZelCMD::START_STUDY) == 1; }));
    QVERIFY(f.pagesAsked().contains(QStringLiteral("MemberLessonItem.aspx")));
    // Started this way the study is a default one with the lesson's own code, unlike the long-term
    // button of the library's menu, which sends MASTER_STUDY and 0.
    QCOMPARE(lastStudy(f)->type, StudyRequestData::DEFAULT_STUDY);
    QCOMPARE(lastStudy(f)->lessonCode, QStringLiteral("1001"));
    // At least as many removals as overlays raised since the starting point. Removals are counted
    // from the beginning of the test, so the two numbers need not be equal.
    QCOMPARE(f.notes->count(BaseView::MAKE_LOADING) - overlays <= f.notes->count(BaseView::REMOVE_LOADING), true);
}

void tst_LibraryScreen::resetIsConfirmedAndShowsTheNewFigures() {
    QVERIFY(f.openLibrary());
    openLessons();
    LIB_TAP(f, QStringLiteral("library.lesson1001"));
    LIB_TAP(f, QStringLiteral("library.resetBtn"));
    QVERIFY(f.isShown(QStringLiteral("library.resetPopup")));
    // Carets in the message stand for line breaks, and the text field gives its breaks back as
    // carriage returns, so the expected text goes through both changes.
    QCOMPARE(f.text(QStringLiteral("library.resetPopup.tf")), CommonPopup::caretsToBreaks(PopupMsg::gi().getMsg(PopupMsg::RESET_MSG)).replace(QLatin1Char('\n'), QLatin1Char('\r')));
    // Nothing below the question takes taps.
    QVERIFY(!f.canTap(QStringLiteral("library.dStudyBtn")));
    LIB_TAP(f, QStringLiteral("library.resetPopup.cancelBtn"));
    QVERIFY(!f.find(QStringLiteral("library.resetPopup")));
    QVERIFY(!f.pagesAsked().contains(QStringLiteral("MemberLessonReset.aspx")));

    const int overlays = f.notes->count(BaseView::MAKE_LOADING);
    LIB_TAP(f, QStringLiteral("library.resetBtn"));
    // Set before the confirming tap, so that the reply is still out when the overlays are counted.
    f.app().transport().transport()->setDelay(500);
    LIB_TAP(f, QStringLiteral("library.resetPopup.okBtn"));
    QCOMPARE(f.notes->count(BaseView::MAKE_LOADING), overlays); // no overlay while the reset waits
    f.app().transport().transport()->setDelay(0);
    QVERIFY(f.waitUntil([this] { return f.notes->count(BaseView::POPUP_OPEN) > 0; }));
    QCOMPARE(f.lastValue(QStringLiteral("MemberLessonReset.aspx"), QStringLiteral("LessonIdx")), QStringLiteral("1001"));
    QCOMPARE(f.lastValue(QStringLiteral("MemberLessonReset.aspx"), QStringLiteral("MemIdx")), QStringLiteral("1002"));
    QCOMPARE(lastPopup(f), PopupMsg::gi().getMsg(PopupMsg::RESET_OK));
    // The lessons come again with the lesson's figures at zero.
    QVERIFY(f.waitUntil([this] { return f.text(QStringLiteral("library.lesson1001.perTf")) == QStringLiteral("0"); }));
    // The zero on the page is a displayed figure; the store shows that the learner's cards for the
    // lesson are really gone.
    const auto cards = f.app().service().store().selectOne(
        QStringLiteral("SELECT COUNT(*) AS n FROM member_cards WHERE member_idx = 1002 AND lesson_idx = 1001"));
    QCOMPARE(cards->value(QStringLiteral("n")).toInt(), 0);
}

void tst_LibraryScreen::resetRefusals() {
    // A member managed by an institution cannot reset: told so, nothing asked.
    QVERIFY(f.openLibrary());
    openLessons();
    ZelCtrl::gi().isVaskMember = true;
    LIB_TAP(f, QStringLiteral("library.lesson1001"));
    LIB_TAP(f, QStringLiteral("library.resetBtn"));
    QVERIFY(!f.find(QStringLiteral("library.resetPopup")));
    QCOMPARE(lastPopup(f), PopupMsg::gi().getMsg(PopupMsg::ASK_MASTER));
    QVERIFY(!f.pagesAsked().contains(QStringLiteral("MemberLessonReset.aspx")));
    LIB_TAP(f, QStringLiteral("CommonPopup.okBtn"));

    // A reset the service refuses is reported with the service's message, not as done.
    ZelCtrl::gi().isVaskMember = false;
    ZelCtrl::gi().memIdx = 1001; // not the session's member: the stand-in refuses
    // Taken before the refused reset, so that the reload it causes can be counted as exactly one
    // more list.
    const qsizetype listsAsked = f.pagesAsked().count(QStringLiteral("MemberLesson.aspx"));
    LIB_TAP(f, QStringLiteral("library.resetBtn"));
    LIB_TAP(f, QStringLiteral("library.resetPopup.okBtn"));
    // Two popups by then: ASK_MASTER from the first half and the service's refusal. Waiting for
    // the request alone would be too early, as its reply comes later.
    QVERIFY(f.waitUntil([this] { return f.pagesAsked().contains(QStringLiteral("MemberLessonReset.aspx")) && f.notes->count(BaseView::POPUP_OPEN) == 2; }));
    QVERIFY(lastPopup(f) != PopupMsg::gi().getMsg(PopupMsg::RESET_OK));
    QVERIFY(!lastPopup(f).isEmpty());
    // The lessons are asked for again, so that no form keeps figures the service did not reset.
    QCOMPARE(f.pagesAsked().count(QStringLiteral("MemberLesson.aspx")), listsAsked + 1);
}

void tst_LibraryScreen::aGuestHasNoReset() {
    QVERIFY(f.openLibrary());
    // Set before the lessons are opened, so that the lesson page is built for a guest.
    ZelCtrl::gi().isGuest = true;
    openLessons();
    QVERIFY(!f.isShown(QStringLiteral("library.resetBtn")));
    QVERIFY(f.isShown(QStringLiteral("library.dStudyBtn")));
    QVERIFY(f.isShown(QStringLiteral("library.lStudyBtn")));
    // For a member, choosing a lesson wakes the reset button; for a guest the choice must not
    // bring it back.
    LIB_TAP(f, QStringLiteral("library.lesson1001"));
    QVERIFY(!f.canTap(QStringLiteral("library.resetBtn")));
}

void tst_LibraryScreen::leavingAtAwkwardMoments_data() {
    QTest::addColumn<QString>("moment");
    QTest::newRow("waiting for the books") << QStringLiteral("books");
    QTest::newRow("the reset question open") << QStringLiteral("question");
    QTest::newRow("waiting for the reset") << QStringLiteral("reset");
    QTest::newRow("the chooser open") << QStringLiteral("chooser");
}

// Takes the library down in the middle of something, then lets late replies come in. Nothing of
// the library may return to the stage and no overlay may stay up.
void tst_LibraryScreen::leavingAtAwkwardMoments() {
    QFETCH(QString, moment);
    QVERIFY(f.openLibrary());
    if (moment == QStringLiteral("books")) {
        // Holds back the reply, so that the teardown comes while the request is open. The "reset"
        // row does the same before its confirming tap.
        f.app().transport().transport()->setDelay(1000);
        LIB_TAP(f, QStringLiteral("library.row1Btn"));
    } else {
        openLessons();
        LIB_TAP(f, QStringLiteral("library.lesson1001"));
        if (moment == QStringLiteral("chooser")) {
            LIB_TAP(f, QStringLiteral("library.dStudyBtn"));
        } else {
            // The "question" row stops here with the question open; "reset" goes one step further
            // and confirms it.
            LIB_TAP(f, QStringLiteral("library.resetBtn"));
            if (moment == QStringLiteral("reset")) {
                f.app().transport().transport()->setDelay(1000);
                LIB_TAP(f, QStringLiteral("library.resetPopup.okBtn"));
            }
        }
    }
    // Another screen starts (as the main menu's start does, tearing this one down).
    ZelFacade::gi().sendNotification(ZelCMD::REMOVE_MVC, ContentsType::FRONT);
    QVERIFY(!f.library());
    QVERIFY(!f.find(QStringLiteral("library")));
    f.app().transport().transport()->setDelay(0);
    // Longer than the 1000 of the held replies, so they arrive in this stretch, when the library
    // is already gone.
    f.advance(3000);
    QVERIFY(!f.find(QStringLiteral("library")));
    QVERIFY(!f.find(QStringLiteral("LibBookList")));
    QVERIFY(!overlayShown());
    // A reset that was already sent is still carried through and reported, even though the screen
    // that asked for it has left.
    if (moment == QStringLiteral("reset")) QCOMPARE(lastPopup(f), PopupMsg::gi().getMsg(PopupMsg::RESET_OK));
}

void tst_LibraryScreen::emptyListsShowTheirBackButton() {
    QVERIFY(f.openLibrary());
    // Empty lists are sent as notes, so the pages have to cope with no rows at all: no scroller
    // for the books, no row to choose among the lessons, and a way back from both.
    ZelFacade::gi().sendNotification(LibraryView::MAKE_BOOK, LibraryListData::Rows{});
    QVERIFY(f.page<LibBookList>());
    QVERIFY(!f.find(QStringLiteral("library.LibBookList.scroller")));
    ZelFacade::gi().sendNotification(LibraryView::MAKE_LESSON, LibraryListData::Rows{});
    QVERIFY(f.page<LibLesson>());
    QVERIFY(f.page<LibLesson>()->rows().isEmpty());
    QVERIFY(!f.canTap(QStringLiteral("library.dStudyBtn"))); // nothing chosen: the menu takes no tap
    QCOMPARE(f.notes->count(ZelCMD::START_STUDY), 0);
    LIB_TAP(f, QStringLiteral("library.LibLesson.prevBtn"));
    QVERIFY(f.page<LibBookList>());
    LIB_TAP(f, QStringLiteral("library.LibBookList.prevBtn"));
    QVERIFY(f.page<LibCategory>());
}

// The test class is declared in this source file, so its moc output has to be included after it,
// or the signal and slot data would be missing when linking.
QTEST_MAIN(tst_LibraryScreen)
#include "tst_LibraryScreen.moc"
