#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/LibraryView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/LessonData.h"
#include "app/model/vo/LibRequestData.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/common/ScrollBar.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/library/CommingSoonBook.h"
#include "app/view/library/LibBookListDesktop.h"
#include "app/view/library/LibLessonDesktop.h"
#include "app/view/library/LibraryDesktop.h"
#include "app/view/library/RowBook.h"
#include "app/view/library/RowLessonDesktop.h"
#include "app/view/library/Tab.h"
#include "app/view/library/TabList.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "support/NoteRecorder.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QJsonObject>
#include <QtTest>

using namespace zel;
using zeltest::UiDriver;

namespace {

korvane7::JsonReader book(int i) {
    return korvane7::JsonReader(QJsonObject{{"BookNm", QStringLiteral("책 %1").arg(i)}, {"BookIdx", QString::number(200 + i)},
                                            {"WordCnt", "120"}, {"BookInfo", "첫 줄^둘째 줄"}});
}
QList<korvane7::JsonReader> books(int n) {
    QList<korvane7::JsonReader> rows;
    for (int i = 0; i < n; ++i) rows.append(book(i));
    return rows;
}
// A lesson of 100 words with the given short-term, long-term and mastered counts.
korvane7::JsonReader lesson(int i, int shortCnt, int longCnt, int masterCnt) {
    return korvane7::JsonReader(QJsonObject{{"LessonNm", QStringLiteral("레슨 %1").arg(i)}, {"LessonIdx", QString::number(300 + i)},
                                            {"WordCnt", "100"}, {"ShortCnt", QString::number(shortCnt)},
                                            {"LongCnt", QString::number(longCnt)}, {"MasterCnt", QString::number(masterCnt)}});
}
QList<korvane7::JsonReader> lessons(int n) {
    QList<korvane7::JsonReader> rows;
    for (int i = 0; i < n; ++i) rows.append(lesson(i, 20, 10, 5));
    return rows;
}

// The library's desktop form alone on the desktop stage; what it sends is recorded.
class LibraryRun {
public:
    LibraryRun() : host(1280, 960), ui(host, run.clock()) {
        rt::SymbolLibrary::instance().loadAll();
        ZelCtrl::gi().setForm(AppForm::desktop());
        ZelFacade::gi(); // the app's hub is the run's before anything registers
        notes = zeltest::NoteRecorder::install({ZelCMD::LIBRARY_LIST, ZelCMD::LIBRARY_RESET_LESSON, ZelCMD::START_FRONT,
                                                BaseView::POPUP_OPEN, ZelCMD::COMMON_REQUEST});
        view = std::make_shared<LibraryDesktop>();
        host.addChild(view);
        view->makeCategory();
    }
    void settle() { run.advance(500); }
    LibBookListDesktop* bookPage() const { return dynamic_cast<LibBookListDesktop*>(view->currentSection().get()); }
    LibLessonDesktop* lessonPage() const { return dynamic_cast<LibLessonDesktop*>(view->currentSection().get()); }
    // The request last sent by LIBRARY_LIST, as "type:code".
    QString lastList() const {
        const auto* request = notes->last(ZelCMD::LIBRARY_LIST).bodyAs<LibRequestData>();
        return request ? request->type + ":" + request->code : QString();
    }
    void toLessons(const QList<korvane7::JsonReader>& rows) {
        view->makeBook(books(3));
        (void)ui.tap(QStringLiteral("book201")); // the tile reports the book's name for the title
        view->makeLesson(rows);
        settle();
    }

    zeltest::RunScope run;
    rt::HeadlessStage host;
    UiDriver ui;
    std::shared_ptr<zeltest::NoteRecorder> notes;
    std::shared_ptr<LibraryDesktop> view;
};

} // namespace

class TestLibraryDesktop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first category asks for its sub-categories, the others for a sub-category's books; the
    // page answers one click only.
    void categoriesAsk_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("stored");
        QTest::newRow("level") << "row1Btn" << LibRequestData::REQUEST_SUB_CATE + ":1" << LibraryView::NAME_CATE_1;
        QTest::newRow("school") << "row2Btn" << LibRequestData::REQUEST_BOOK + ":4" << LibraryView::NAME_CATE_2;
        QTest::newRow("exam") << "row3Btn" << LibRequestData::REQUEST_BOOK + ":12" << LibraryView::NAME_CATE_3;
        QTest::newRow("etc") << "row4Btn" << LibRequestData::REQUEST_BOOK + ":16" << LibraryView::NAME_CATE_4;
    }
    void categoriesAsk() {
        QFETCH(QString, button);
        QFETCH(QString, asked);
        QFETCH(QString, stored);
        LibraryRun f;
        ZEL_UI(f.ui, tap(button));
        QCOMPARE(f.lastList(), asked);
        QCOMPARE(ZelCtrl::gi().lastSelectCategory, stored);
        ZEL_UI(f.ui, tap("row1Btn"));
        QCOMPARE(f.notes->count(ZelCMD::LIBRARY_LIST), 1);
    }

    // One marker at most: the recent lesson's category, none without one.
    void categoryMarker_data() {
        QTest::addColumn<QString>("recent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no recent lesson") << QString() << "";
        QTest::newRow("exam") << LibraryView::NAME_CATE_3 << "spot3";
    }
    void categoryMarker() {
        QFETCH(QString, recent);
        QFETCH(QString, shown);
        LibraryRun f;
        if (!recent.isEmpty()) {
            LessonData last;
            last.category = recent;
            ZelCtrl::gi().lastLessonList = {last};
            f.view->makeCategory();
        }
        QStringList spots;
        for (const char* spot : {"spot1", "spot2", "spot3", "spot4"})
            if (f.ui.isShown(QString::fromLatin1(spot))) spots << QString::fromLatin1(spot);
        QCOMPARE(spots.join(','), shown);
    }

    // Tiles three a row, 234 apart, with fillers up to six; the seventh book takes colour 1 again.
    void bookGridAndFillers_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("fillers");
        QTest::newRow("empty") << 0 << 0;
        QTest::newRow("two") << 2 << 4;
        QTest::newRow("six") << 6 << 0;
        QTest::newRow("seven") << 7 << 0;
    }
    void bookGridAndFillers() {
        QFETCH(int, count);
        QFETCH(int, fillers);
        LibraryRun f;
        f.view->makeBook(books(count));
        const auto& tiles = f.bookPage()->bookList();
        QCOMPARE(tiles.size(), count + fillers);
        for (int i = 0; i < tiles.size(); ++i) {
            QCOMPARE(QPointF(tiles.at(i)->x(), tiles.at(i)->y()), QPointF(480 + 234 * (i % 3), 218 + 230 * (i / 3)));
            QCOMPARE(bool(std::dynamic_pointer_cast<CommingSoonBook>(tiles.at(i))), i >= count);
        }
        if (count == 7) QCOMPARE(std::dynamic_pointer_cast<RowBook>(tiles.at(6))->bookMc()->currentFrame(), 1);
    }

    // The wheel over six tiles: a third of 119 a step, cut to whole pixels, at most six steps.
    void bookWheel() {
        LibraryRun f;
        f.view->makeBook(books(6));
        ScrollPane& pane = *f.bookPage()->pane();
        const auto turn = [&](int delta) {
            f.view->changeScroll(delta);
            f.run.advance(1000);
        };
        turn(-3);
        QCOMPARE(pane.content()->y(), -39.0);
        turn(-3);
        QCOMPARE(pane.content()->y(), -79.0);
        turn(2);
        turn(-1);
        QCOMPARE(pane.position(), 2);
        turn(-6);
        QCOMPARE(pane.position(), 5);
        turn(-6);
        QCOMPARE(pane.position(), 6);
        QCOMPARE(pane.content()->y(), -238.0);
    }

    // Middle-school codes show their tabs: the focused one takes no clicks, another asks for its books.
    void middleSchoolTabs() {
        LibraryRun f;
        ZEL_UI(f.ui, tap("row2Btn"));
        f.view->makeBook(books(2));
        QCOMPARE(f.ui.findAs<rt::MovieClip>("bookTitle")->currentFrame(), 2);
        QVERIFY(f.bookPage()->tabList());
        QVERIFY(!f.ui.canTap("tab1"));
        QCOMPARE(f.ui.findAs<rt::MovieClip>("tab1.bg")->currentFrame(), 1);
        ZEL_UI(f.ui, tap("tab2"));
        QCOMPARE(f.lastList(), LibRequestData::REQUEST_BOOK + ":5");
        f.view->makeBook(books(1));
        QCOMPARE(f.ui.text("tab2.title"), QStringLiteral("중등2"));
        QVERIFY(!f.ui.canTap("tab2"));
        // Back from a book list reached through tabs leads to the categories.
        f.view->prevReturnBack();
        QCOMPARE(f.view->currentSection()->sectionName, QStringLiteral("LibCategory"));
    }

    void levelCategoryHasNoTabs() {
        LibraryRun f;
        ZEL_UI(f.ui, tap("row1Btn"));
        f.view->makeBook(books(2));
        QCOMPARE(f.ui.findAs<rt::MovieClip>("bookTitle")->currentFrame(), 1);
        QVERIFY(!f.bookPage()->tabList());
    }

    // Back: lessons → the same books again without a request; books → categories; categories → menu.
    void backRule() {
        LibraryRun f;
        ZEL_UI(f.ui, tap("row3Btn"));
        f.view->makeBook(books(4));
        ZEL_UI(f.ui, tap("book201"));
        QCOMPARE(f.lastList(), LibRequestData::REQUEST_LESSON + ":201");
        f.view->makeLesson(lessons(3));
        QCOMPARE(f.ui.text("titleTf"), QStringLiteral("책 1"));
        const int asked = f.notes->count(ZelCMD::LIBRARY_LIST);
        ZEL_UI(f.ui, tap("prevBtn"));
        QVERIFY(f.bookPage());
        QCOMPARE(f.bookPage()->bookList().size(), 6);
        QCOMPARE(f.notes->count(ZelCMD::LIBRARY_LIST), asked);
        f.view->changeScroll(-3);
        f.run.advance(1000);
        QCOMPARE(f.bookPage()->pane()->position(), 1);
        ZEL_UI(f.ui, tap("prevBtn"));
        QCOMPARE(f.view->currentSection()->sectionName, QStringLiteral("LibCategory"));
        f.view->changeScroll(-3); // dropped on the categories
        f.view->prevReturnBack();
        QCOMPARE(f.notes->count(ZelCMD::START_FRONT), 1);
    }

    // Before a pick the start and reset buttons are dimmed and deaf; a finished lesson dims default
    // study, a mastered one long study; another pick undims them.
    void pickAndDimming() {
        LibraryRun f;
        f.toLessons({lesson(0, 0, 0, 100), lesson(1, 0, 100, 0), lesson(2, 30, 0, 0)});
        f.notes->clear();
        for (const char* button : {"dStudyBtn", "lStudyBtn", "resetBtn"}) QVERIFY(!f.ui.canTap(QString::fromLatin1(button)));
        ZEL_UI(f.ui, tap("lesson300"));
        QVERIFY(!f.ui.canTap("dStudyBtn"));
        QVERIFY(!f.ui.canTap("lStudyBtn"));
        QCOMPARE(f.ui.find("dStudyBtn")->alpha(), 0.5);
        ZEL_UI(f.ui, tap("lesson301"));
        QVERIFY(!f.ui.canTap("dStudyBtn"));
        QVERIFY(f.ui.canTap("lStudyBtn"));
        ZEL_UI(f.ui, tap("lesson302"));
        QVERIFY(f.ui.canTap("dStudyBtn"));
        QVERIFY(f.lessonPage()->rows().at(2)->isSelected());
        QVERIFY(!f.lessonPage()->rows().at(1)->isSelected());
    }

    // Default study: at once in easy mode; otherwise through the chooser, whose close starts nothing.
    void defaultStudyAndChooser() {
        LibraryRun f;
        f.toLessons(lessons(3));
        ZEL_UI(f.ui, tap("lesson301"));
        ZEL_UI(f.ui, tap("dStudyBtn"));
        QVERIFY(f.lessonPage()->chooser());
        ZEL_UI(f.ui, tap("SelectNewType.closeBtn"));
        QVERIFY(!f.lessonPage()->chooser());
        QVERIFY(f.lessonPage()->selectedRow());
        QCOMPARE(f.notes->count(ZelCMD::LIBRARY_LIST), 1); // the book's lessons only
        ZEL_UI(f.ui, tap("dStudyBtn"));
        ZEL_UI(f.ui, tap("SelectNewType.aBtn"));
        QCOMPARE(f.lastList(), LibRequestData::SELECT_LESSON + ":301");
        QCOMPARE(ZelCtrl::gi().lastSelectLesson, QStringLiteral("레슨 1"));
        QVERIFY(!ZelCtrl::gi().isSL);

        LibraryRun easy;
        ZelCtrl::gi().isEasyMode = true;
        easy.toLessons(lessons(2));
        ZEL_UI(easy.ui, tap("lesson300"));
        ZEL_UI(easy.ui, tap("dStudyBtn"));
        QVERIFY(!easy.lessonPage()->chooser());
        QCOMPARE(easy.lastList(), LibRequestData::SELECT_LESSON + ":300");
    }

    // Long study without long-term cards says so and sends nothing.
    void longStudyWithoutLongTermCards() {
        LibraryRun f;
        f.toLessons({lesson(0, 10, 0, 0)});
        ZEL_UI(f.ui, tap("lesson300"));
        f.notes->clear();
        ZEL_UI(f.ui, tap("lStudyBtn"));
        QCOMPARE(f.notes->names, QStringList{BaseView::POPUP_OPEN});
        QVERIFY(!ZelCtrl::gi().isSL);
    }

    // Four rows ignore the wheel, five take it, 92 a step.
    void lessonWheel_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("seek");
        QTest::newRow("four") << 4 << 0;
        QTest::newRow("five") << 5 << 1;
    }
    void lessonWheel() {
        QFETCH(int, rows);
        QFETCH(int, seek);
        LibraryRun f;
        f.toLessons(lessons(rows));
        QCOMPARE(QPointF(f.lessonPage()->rows().last()->x(), f.lessonPage()->rows().last()->y()), QPointF(416, 216 + 97 * (rows - 1)));
        f.view->changeScroll(-3);
        f.run.advance(1000);
        QCOMPARE(f.lessonPage()->pane()->position(), seek);
        QCOMPARE(f.lessonPage()->pane()->content()->y(), -92.0 * seek);
    }

    // A row's progress and mastery figures stand in one column with their signs clear of the row's
    // right edge, whatever the figures; the latest lesson's marker sits beside the word count.
    void lessonRowFiguresStandInOneColumn() {
        LibraryRun f;
        LessonData latest;
        latest.name = QStringLiteral("레슨 0");
        latest.idx = QStringLiteral("300");
        ZelCtrl::gi().lastLessonList = {latest};
        f.toLessons({lesson(0, 100, 100, 100), lesson(1, 0, 0, 0)});
        for (const QString row : {QStringLiteral("lesson300"), QStringLiteral("lesson301")}) {
            auto at = [&](const char* part) { return f.ui.find(row + QLatin1Char('.') + QLatin1String(part))->getBounds(nullptr); };
            const QRectF face = at("bg");
            QCOMPARE(at("perTf").right(), at("perMasterTf").right());
            QCOMPARE(at("perSignTf").left(), at("perMasterSignTf").left());
            QVERIFY(at("perSignTf").left() >= at("perTf").right());
            QVERIFY2(at("perSignTf").right() <= face.right() - 16, qPrintable(row));
            QVERIFY(at("perTf").left() >= at("bar").left() + RowLessonDesktop::BAR_FULL);
            QVERIFY(at("perMasterTf").left() >= at("barMaster").left() + RowLessonDesktop::BAR_MASTER_FULL);
        }
        QVERIFY(f.ui.isShown(QStringLiteral("lesson300.spot")));
        const QRectF spot = f.ui.find(QStringLiteral("lesson300.spot"))->getBounds(nullptr);
        for (const char* text : {"lessonNameTf", "cntTf", "headTf2", "perMasterTf"})
            QVERIFY2(!spot.intersects(f.ui.find(QStringLiteral("lesson300.") + QLatin1String(text))->getBounds(nullptr)), text);
    }

    // The reset is asked once more; cancel sends nothing; confirmed, the row is cleared at once and
    // keeps no old figures, so a new pick starts from the cleared lesson.
    void resetConfirmation() {
        LibraryRun f;
        f.toLessons({lesson(0, 0, 50, 50), lesson(1, 10, 10, 10)});
        ZEL_UI(f.ui, tap("lesson300"));
        ZEL_UI(f.ui, tap("resetBtn"));
        QVERIFY(f.view->popup());
        ZEL_UI(f.ui, tap("resetPopup.cancelBtn"));
        QCOMPARE(f.notes->count(ZelCMD::LIBRARY_RESET_LESSON), 0);
        QCOMPARE(f.ui.text("lesson300.perTf"), QStringLiteral("100"));
        ZEL_UI(f.ui, tap("resetBtn"));
        ZEL_UI(f.ui, tap("resetPopup.okBtn"));
        QCOMPARE(f.notes->count(ZelCMD::LIBRARY_RESET_LESSON), 1);
        QCOMPARE(*f.notes->last(ZelCMD::LIBRARY_RESET_LESSON).bodyAs<QString>(), QStringLiteral("300"));
        const auto row = f.lessonPage()->rows().first();
        QCOMPARE(f.ui.text("lesson300.perTf"), QStringLiteral("0"));
        QCOMPARE(f.ui.text("lesson300.perMasterTf"), QStringLiteral("0"));
        QCOMPARE(f.ui.find("lesson300.bar")->width(), 0.0);
        QVERIFY(!row->isSelected());
        QCOMPARE(row->dPer(), 0);
        QVERIFY(!row->isPossibleLstudy());
        ZEL_UI(f.ui, tap("lesson300"));
        QVERIFY(f.ui.canTap("dStudyBtn"));
        f.notes->clear();
        ZEL_UI(f.ui, tap("lStudyBtn"));
        QCOMPARE(f.notes->names, QStringList{BaseView::POPUP_OPEN});
    }

    // An institution's member has no reset button.
    void institutionMemberCannotReset() {
        LibraryRun f;
        ZelCtrl::gi().isVaskMember = true;
        f.toLessons(lessons(2));
        QVERIFY(!f.ui.isShown("resetBtn"));
    }
};

QTEST_MAIN(TestLibraryDesktop)
#include "tst_LibraryDesktop.moc"
