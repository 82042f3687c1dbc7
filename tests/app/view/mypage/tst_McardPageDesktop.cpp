/*
 * Exercises the desktop lesson list on a headless stage, under a clock that the tests advance
 * themselves. ListRun builds the page, starts listening for its requests and only then hands it
 * the lessons. The tests tap rows by path, play the server by passing word lists to setView, and
 * compare row positions, request order and scroll state. Time has to be advanced after each fold,
 * unfold or scroll before the geometry is read, because the layout follows later than the call.
 */
#include "app/AppForm.h"
#include "app/consts/MypageView.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/ScrollBar.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/mypage/McardPageDesktop.h"
#include "app/view/mypage/RowMLessonDesktop.h"
#include "app/view/mypage/RowMasterCardDesktop.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QJsonObject>
#include <QtTest>
#include <algorithm>
#include <cmath>

using namespace zel;

namespace {

using Rows = McardPageDesktop::Rows;

// Each count becomes one lesson, and every value is text, as the numbers are turned into strings.
// LessonIdx starts at 101, so lessons({2, 3}) gives lessons 101 and 102; the row paths and the
// expected requests rely on that numbering.
Rows lessons(const QList<int>& counts) {
    Rows rows;
    for (int i = 0; i < counts.size(); ++i)
        rows << korvane7::JsonReader(QJsonObject{{"LessonNm", QStringLiteral("레슨 %1").arg(i + 1)},
                                                 {"MasterCnt", QString::number(counts[i])},
                                                 {"CategoryIdx", QString::number(i % 3 + 1)},
                                                 {"LessonIdx", QString::number(101 + i)}});
    return rows;
}

// An n of 0 gives an empty list, which serves as the reply for a lesson without words.
Rows words(int n) {
    Rows rows;
    for (int i = 0; i < n; ++i)
        rows << korvane7::JsonReader(QJsonObject{{"Eng", QStringLiteral("word%1").arg(i + 1)}, {"Kor", QStringLiteral("뜻%1").arg(i + 1)},
                                                 {"Diction", "[w]"}, {"Speech", "n"}});
    return rows;
}

// The list on a desktop stage, the lessons' word requests (the bubbling event it sends) recorded.
struct ListRun {
    // The desktop form is chosen before the page is constructed, and the listener is added before
    // setList, so no request can go by unrecorded.
    explicit ListRun(const Rows& rows) {
        ZelCtrl::gi().setForm(AppForm::desktop());
        page = std::make_shared<McardPageDesktop>();
        host.addChild(page);
        page->addEventListener(MypageView::EVENT, [this](rt::Event& e) {
            const auto* custom = dynamic_cast<korvane7::CustomEvent*>(&e);
            // Other events sent under the same type are passed over. The request carries its
            // lesson index as a QString, so tapping the first row records "101".
            if (custom && custom->eventData()->eventName == MypageView::MASTER_CARD_VIEW)
                asked << *custom->eventData()->dataAs<QString>();
        });
        page->setList(rows);
    }
    // Row 0 is "lesson101.bg": the path follows the LessonIdx given out by lessons(), not the
    // row's place in the list.
    QString rowPath(int i) const { return QStringLiteral("lesson%1.bg").arg(101 + i); }
    // An index with no row yields a null pointer, since value() falls back to a default.
    std::shared_ptr<RowMLessonDesktop> row(int i) const { return page->rowBundle().value(i); }
    // Taps the row and, when it asked, answers with `n` words; the 10 ms relayout passes.
    bool open(int i, int n) {
        // A failed tap returns before any reply is given, so callers wrap this in QVERIFY and stop
        // there.
        if (!ui.tap(rowPath(i))) return false;
        page->setView(words(n));
        ui.advance(20);
        return true;
    }
    bool settled() {
        // The position changes at once while the content glides after it, so rest means that the
        // content's y has reached the pane's own offset for the current position. The small
        // tolerance absorbs floating-point error.
        return ui.waitUntil([this] { return std::abs(page->pane()->content()->y() - page->pane()->offsetOf(page->pane()->position())) < 1e-6; },
                            2000, QStringLiteral("the rows at rest"));
    }

    // Declaration order matters: the driver is initialised from the stage and from the run's
    // clock, so both have to stand above it.
    zeltest::RunScope run;
    rt::HeadlessStage host{1280, 960};
    zeltest::UiDriver ui{host, run.clock()};
    std::shared_ptr<McardPageDesktop> page;
    // Lesson indices in the order they were requested; a repeated request would show up as a
    // second entry.
    QStringList asked;
};

} // namespace

// The desktop list of mastered words, clicked as a person does: the total, a lesson's words asked
// for once and folded and unfolded after, one lesson waiting at a time, the wheel's reach and the bar.
class tst_McardPageDesktop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }

    void theTotalCountsEveryLesson_data() {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QString>("total");
        // 5 + 12 + 3 = 20, the sum of the MasterCnt values and not the number of lessons.
        QTest::newRow("three lessons") << QList<int>{5, 12, 3} << QStringLiteral("총 20단어");
        QTest::newRow("no lesson keeps the drawn text") << QList<int>{} << QStringLiteral("아직 마스터한 단어가 없어요");
    }
    void theTotalCountsEveryLesson() {
        QFETCH(QList<int>, counts);
        QFETCH(QString, total);
        ListRun r(lessons(counts));
        QCOMPARE(r.ui.text(QStringLiteral("totalCntTf")), total);
        QCOMPARE(r.page->rowBundle().size(), counts.size());
        for (int i = 0; i < counts.size(); ++i) {
            // Folded rows are stacked by their own height, so the third stands two heights below
            // FIRST_ROW_Y. With no lessons the loop body never runs, and row(0) is not touched.
            QCOMPARE(QPointF(r.row(i)->x(), r.row(i)->y()), QPointF(McardPageDesktop::ROW_X, McardPageDesktop::FIRST_ROW_Y + i * r.row(0)->height()));
            QCOMPARE(r.ui.text(QStringLiteral("lesson%1.masterTf").arg(101 + i)), QString::number(counts[i]) + QStringLiteral("단어"));
        }
        // Nothing to scroll: the wheel leaves the list.
        r.page->scrollEH(-3);
        QCOMPARE(r.page->pane()->position(), 0);
    }

    void aLessonAsksOnceThenFoldsAndUnfolds() {
        ListRun r(lessons({2, 3}));
        // Taken before the first tap, because unfolding changes the height and the later fold has
        // to return to exactly this value.
        const double folded = r.row(0)->height();
        QVERIFY(r.open(0, 3));
        QCOMPARE(r.asked, QStringList{QStringLiteral("101")});
        // Numbered from 1 in the answer's order, one under the other from below the row's head.
        const auto& lines = r.row(0)->viewBundle();
        QCOMPARE(lines.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(r.ui.text(QStringLiteral("lesson101.word%1.idxTf").arg(i + 1)), QString::number(i + 1));
            QCOMPARE(r.ui.text(QStringLiteral("lesson101.word%1.engTf").arg(i + 1)), QStringLiteral("word%1").arg(i + 1));
            // Word positions are relative to their lesson row: the third line lies two line
            // heights below WORDS_Y, wherever the lesson itself stands.
            QCOMPARE(lines[i]->y(), RowMLessonDesktop::WORDS_Y + i * lines[0]->height());
            QVERIFY(r.ui.isShown(QStringLiteral("lesson101.word%1").arg(i + 1)));
        }
        // The meaning stands right after the word.
        QCOMPARE(lines[0]->korTf()->x(), lines[0]->engTf()->x() + lines[0]->engTf()->width());
        // Frame 2 is the unfolded mark; a lesson whose reply is empty shows it too.
        QCOMPARE(r.ui.findAs<rt::MovieClip>(QStringLiteral("lesson101.stateMc"))->currentFrame(), 2);
        // The next lesson is placed by the grown height of the one above, so it moves down by the
        // space the words take.
        QCOMPARE(r.row(1)->y(), r.row(0)->y() + r.row(0)->height());
        // Counts the words now unfolded, not those received: it falls back to 0 on folding
        // although the row keeps its words.
        QCOMPARE(r.page->subLen(), 3);
        // Second click folds, third unfolds; no new request.
        ZEL_UI(r.ui, tap(r.rowPath(0)));
        // The rows are laid out again by a timer, so heights and positions would still be the old
        // ones without this step.
        r.ui.advance(20);
        QVERIFY(!r.row(0)->isUnfolded());
        QCOMPARE(r.row(0)->height(), folded);
        QCOMPARE(r.row(1)->y(), r.row(0)->y() + folded);
        QCOMPARE(r.page->subLen(), 0);
        ZEL_UI(r.ui, tap(r.rowPath(0)));
        r.ui.advance(20);
        QVERIFY(r.row(0)->isUnfolded());
        // Still the single request from the first tap: the second unfolding shows the words
        // already held.
        QCOMPARE(r.asked.size(), 1);
    }

    void aLessonWithoutWordsShowsOnlyItsMark() {
        ListRun r(lessons({1, 1}));
        // The reply has no words, yet it still counts as an answer: the row takes its unfolded
        // mark and the lesson below stays directly under it.
        QVERIFY(r.open(0, 0));
        QCOMPARE(r.ui.findAs<rt::MovieClip>(QStringLiteral("lesson101.stateMc"))->currentFrame(), 2);
        QVERIFY(r.row(0)->viewBundle().isEmpty());
        QCOMPARE(r.row(1)->y(), r.row(0)->y() + r.row(0)->height());
    }

    // A word reply does not name its lesson: while one lesson waits, another does not ask.
    void oneLessonWaitsAtATime() {
        ListRun r(lessons({1, 2, 3}));
        // No reply follows this tap, so lesson 101 is still waiting when lesson 103 is tapped and
        // the second tap sends nothing.
        ZEL_UI(r.ui, tap(r.rowPath(0)));
        ZEL_UI(r.ui, tap(r.rowPath(2)));
        QCOMPARE(r.asked, QStringList{QStringLiteral("101")});
        // The four words go to row 0, the one waiting, although row 2 was tapped last.
        r.page->setView(words(4));
        r.ui.advance(20);
        QCOMPARE(r.row(0)->depthLength(), 4);
        // The refused tap must not count as a request, or lesson 103 could never ask for its words
        // afterwards.
        QVERIFY(!r.row(2)->taps().hasAsked());
        QVERIFY(r.open(2, 2));
        QCOMPARE(r.asked, (QStringList{QStringLiteral("101"), QStringLiteral("103")}));
        QCOMPARE(r.row(2)->depthLength(), 2);
        QCOMPARE(r.row(0)->depthLength(), 4);
    }

    // The wheel: one step a notch, three for a larger turn, as far as the rows and unfolded words.
    void theWheelReachesTheRowsAndTheUnfoldedWords_data() {
        QTest::addColumn<int>("lessonCount");
        QTest::addColumn<int>("unfolded");
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<int>("position");
        // Twelve unfolded words make sixteen lines in all, yet nothing moves: whether the wheel
        // works depends on the number of lessons alone.
        QTest::newRow("four lessons never move") << 4 << 12 << QList<int>{-3, -6, -3} << 0;
        QTest::newRow("a notch is one step") << 6 << 0 << QList<int>{-3, -3} << 2;
        QTest::newRow("small turns do nothing") << 6 << 0 << QList<int>{-1, -2, 2} << 0;
        // Three large turns would make 9 steps, but six folded lessons stop the list at 6.
        QTest::newRow("held at the rows") << 6 << 0 << QList<int>{-6, -6, -6} << 6;
        // Four large turns would make 12 steps; the limit is 6 lessons + 5 words = 11.
        QTest::newRow("and the words unfolded") << 6 << 5 << QList<int>{-6, -6, -6, -6} << 11;
        // Goes 3 down, 1 up to 2, then a large turn up that is held at 0 instead of reaching -1.
        QTest::newRow("back up to the top") << 6 << 0 << QList<int>{-6, 3, 6} << 0;
    }
    void theWheelReachesTheRowsAndTheUnfoldedWords() {
        QFETCH(int, lessonCount);
        QFETCH(int, unfolded);
        QFETCH(QList<int>, deltas);
        QFETCH(int, position);
        QList<int> counts;
        for (int i = 0; i < lessonCount; ++i) counts << 1;
        ListRun r(lessons(counts));
        // Unfolded before the wheel turns, so that the words already count towards the limit.
        if (unfolded) QVERIFY(r.open(0, unfolded));
        for (int delta : deltas) r.page->scrollEH(delta);
        QCOMPARE(r.page->pane()->position(), position);
        QVERIFY(r.settled());
        QCOMPARE(r.page->pane()->content()->y(), -position * McardPageDesktop::LINE_HEIGHT);
        if (lessonCount < McardPageDesktop::WHEEL_MIN_ROWS) return; // nor is the bar set
        const int maximum = lessonCount + unfolded;
        // The bar works in tenths: position 2 of 6 is 0.333 and becomes 0.3, while 11 of 11 stays
        // 1.
        const double fraction = std::round(double(position) / maximum * 10) / 10;
        QCOMPARE(r.page->pane()->bar()->thumb()->y(),
                 std::clamp(fraction * McardPageDesktop::BAR_TRACK + ScrollBar::MIN, ScrollBar::MIN, McardPageDesktop::BAR_TRACK));
    }

    void theBarTakesTheListToItsEnd() {
        ListRun r(lessons({1, 1, 1, 1, 1, 1}));
        QVERIFY(r.open(0, 4));
        // The drag runs 40 past the track, so the thumb is held at its end and the list goes to 6
        // lessons + 4 words = 10.
        ZEL_UI(r.ui, drag(QStringLiteral("scrollBar.bar"), 0, McardPageDesktop::BAR_TRACK + 40));
        QCOMPARE(r.page->pane()->position(), 10);
        QVERIFY(r.settled());
        QCOMPARE(r.page->pane()->content()->y(), -10 * McardPageDesktop::LINE_HEIGHT);
    }

    void closingLeavesNothingForALateReply() {
        ListRun r(lessons({1, 2}));
        // Leaves a request unanswered, so that the reply below comes in after the page has closed.
        ZEL_UI(r.ui, tap(r.rowPath(0)));
        ZEL_UI(r.ui, tap(QStringLiteral("closeBtn")));
        QVERIFY(!r.page->stage());
        QVERIFY(r.page->rowBundle().isEmpty());
        // ListRun still holds the page, so it can be called after leaving the stage. With its rows
        // gone, the reply, the wheel and any timer run by the advance must find nothing to work
        // on; getting to the end is the check.
        r.page->setView(words(3));
        r.page->scrollEH(-3);
        r.ui.advance(50);
    }
};

QTEST_MAIN(tst_McardPageDesktop)
#include "tst_McardPageDesktop.moc"
