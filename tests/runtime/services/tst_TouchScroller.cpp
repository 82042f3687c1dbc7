/*
 * Drives a scrolled list on a headless stage and checks where its content ends up after jumps,
 * drags, flicks and wheel turns. Input goes in through the stage as press, move and release, and a
 * glide advances only with the manual clock. Scrolling down makes the content's y negative: 1000
 * px of rows in a 300 px viewport give a range from 0 to -700, and percentages map onto that
 * range.
 */
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/Sprite.h"
#include "runtime/services/TouchScroller.h"
#include "support/ManualClockScope.h"

#include <QtTest>

using rt::TouchScroller;

namespace {
// A list of 10 rows of 100 px in a 400 x 300 viewport at (50, 100): it can move 700 px.
struct ListFixture {
    // Declared first, so the clock is built before the stage and the scroller and outlives them.
    zeltest::ManualClockScope clock;
    rt::HeadlessStage stage;
    std::shared_ptr<TouchScroller> scroller = std::make_shared<TouchScroller>();
    std::shared_ptr<rt::Sprite> content = std::make_shared<rt::Sprite>();

    explicit ListFixture(bool touch = true) {
        // Decides whether a pointer drag counts as touch; without it a drag moves the list only
        // after setMouseDrag(true).
        stage.stage().setMouseIsTouch(touch);
        for (int i = 0; i < 10; ++i) {
            auto row = std::make_shared<rt::Sprite>();
            row->setName(QStringLiteral("row%1").arg(i));
            row->graphics().beginFill(0x336699);
            row->graphics().drawRect(0, 0, 400, 100);
            row->graphics().endFill();
            row->setY(i * 100);
            content->addChild(row);
        }
        scroller->setContent(content);
        scroller->setViewport(50, 100, 400, 300);
        stage.addChild(scroller);
    }
    // A drag by touch with a move every frame; `pauseMs` waits before the release.
    void drag(double fromY, double toY, int steps, int pauseMs = 0) {
        stage.press(QPointF(200, fromY));
        // The moves are evenly spaced, 16 ms apart, and the last lands exactly on toY. The speed
        // at release is therefore the distance divided by the steps, per frame.
        for (int i = 1; i <= steps; ++i) {
            clock->advance(16);
            stage.move(QPointF(200, fromY + (toY - fromY) * i / steps));
        }
        // A long enough pause lets the drag's speed lapse, so the release starts no glide; with 0
        // the finger lifts while still moving.
        clock->advance(pauseMs);
        stage.release(QPointF(200, toY));
    }
    double y() const { return content->y(); }
};
} // namespace

class TestTouchScroller : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void percentJumpsAtOnce_data();
    void percentJumpsAtOnce();
    void goMoverFollowsContentThatGrew();
    void slowDragFollowsTheFingerAndStops();
    void flickGlidesWithEaseOutAndStaysInRange();
    void wheelStepsAndMouseDragOff();
    void viewportClipsTheContent();
    void scrollerGoneMidDragOrGlideIsSafe();
};

void TestTouchScroller::percentJumpsAtOnce_data() {
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("expectedY");
    QTest::newRow("top") << 0.0 << 0.0;
    // Half of the 700 px range.
    QTest::newRow("middle") << 50.0 << -350.0;
    QTest::newRow("end") << 100.0 << -700.0;
    QTest::newRow("past the end") << 130.0 << -700.0;
    QTest::newRow("below zero") << -5.0 << 0.0;
    // NaN compares false with everything, so limiting by < and > alone would let it through to the
    // position.
    QTest::newRow("not a number") << std::nan("") << 0.0;
}

void TestTouchScroller::percentJumpsAtOnce() {
    QFETCH(double, percent);
    QFETCH(double, expectedY);
    ListFixture list;
    list.scroller->setPercentY(percent);
    list.scroller->_kell_goMover();
    QCOMPARE(list.y(), expectedY);
    QVERIFY(!list.scroller->isGliding());
    // Setting up again (position 0 %) returns to the top.
    list.scroller->setPercentY(0);
    QCOMPARE(list.y(), 0.0);
}

void TestTouchScroller::goMoverFollowsContentThatGrew() {
    ListFixture list;
    list.scroller->setPercentY(50);
    auto extra = std::make_shared<rt::Sprite>();
    extra->graphics().beginFill(0);
    // Drawn from 1000 to 1300, so the content is now 1300 px high and its range 1000 px. The 50 %
    // set earlier then means -500 once goMover has measured again.
    extra->graphics().drawRect(0, 1000, 400, 300);
    list.content->addChild(extra);
    list.scroller->_kell_goMover();
    QCOMPARE(list.y(), -500.0);

    // Content shorter than the viewport does not move.
    ListFixture shortList;
    shortList.content->removeChildren(3);
    shortList.scroller->setPercentY(100);
    QCOMPARE(shortList.y(), 0.0);
    // The requested percentage is kept even though there is no distance to apply it to.
    QCOMPARE(shortList.scroller->percentY(), 100.0);
    shortList.drag(350, 150, 5, 200);
    QCOMPARE(shortList.y(), 0.0);
}

void TestTouchScroller::slowDragFollowsTheFingerAndStops() {
    ListFixture list;
    // The finger moves 140 px up and the content follows by the same amount, which is 140 / 700 =
    // 20 %.
    list.drag(350, 210, 10, 200);
    QCOMPARE(list.y(), -140.0);
    QCOMPARE(list.scroller->percentY(), 20.0);
    QVERIFY(!list.scroller->isGliding());
    // Going 250 px down from -140 would reach 110, so the content is held at the top.
    list.drag(150, 400, 10, 200); // past the top: held at 0
    QCOMPARE(list.y(), 0.0);
    // Moves after the release do nothing.
    list.stage.move(QPointF(200, 100));
    QCOMPARE(list.y(), 0.0);
}

void TestTouchScroller::flickGlidesWithEaseOutAndStaysInRange() {
    ListFixture list;
    list.drag(380, 200, 3); // 60 px a frame, released while moving
    const double released = list.y();
    QVERIFY(list.scroller->isGliding());
    QList<double> steps;
    double last = released;
    while (list.scroller->isGliding()) {
        list.clock->stepFrames(1);
        // Positive while the content moves up, so each entry is the distance covered in that
        // frame.
        steps << last - list.y();
        last = list.y();
        // Ends the test if a glide doesn't finish, instead of looping without end.
        QVERIFY(steps.size() < 100);
    }
    QVERIFY(list.y() < released - 100); // carried on well past the finger
    QVERIFY(list.y() >= -700);
    // Compares an early frame with the middle one; at constant speed they would be equal.
    QVERIFY(steps.at(1) > 4 * steps.at(steps.size() / 2)); // fast at first, slowing down
    QVERIFY(steps.last() < 1);
    QVERIFY(steps.size() >= 25 && steps.size() <= 35);   // about half a second at 60 frames

    // A flick towards the end stops at the end; a press stops a glide.
    list.drag(390, 100, 2);
    list.clock->advance(100);
    list.stage.press(QPointF(200, 300));
    QVERIFY(!list.scroller->isGliding());
    list.stage.release(QPointF(200, 300));
    // Released at 145 px a frame, with 1000 ms to run out: the position must be exactly the limit,
    // with no overshoot left.
    list.drag(390, 100, 2);
    list.clock->advance(1000);
    QCOMPARE(list.y(), -700.0);
    QCOMPARE(list.scroller->percentY(), 100.0);
}

void TestTouchScroller::wheelStepsAndMouseDragOff() {
    ListFixture desktop(false);
    desktop.stage.wheel(QPointF(200, 200), -1); // one notch towards the user
    QCOMPARE(desktop.y(), -45.0);
    // Two notches back would be 90 px and end at 45, so this also tests the limit at the top.
    desktop.stage.wheel(QPointF(200, 200), 2);
    QCOMPARE(desktop.y(), 0.0);
    desktop.stage.wheel(QPointF(600, 600), -1); // outside the list
    QCOMPARE(desktop.y(), 0.0);
    desktop.drag(350, 150, 5, 200); // the mouse does not drag here
    QCOMPARE(desktop.y(), 0.0);
    desktop.scroller->setMouseDrag(true);
    desktop.drag(350, 250, 5, 200);
    QCOMPARE(desktop.y(), -100.0);
}

void TestTouchScroller::viewportClipsTheContent() {
    ListFixture list;
    QCOMPARE(list.stage.stage().objectUnderPoint(QPointF(200, 150))->name(), QString("row0"));
    // Row 3 lies at stage y 400..500, below the viewport (100..400): not hit.
    auto below = list.stage.stage().objectUnderPoint(QPointF(200, 450));
    QVERIFY(!below || below->name() != "row3");
    list.scroller->setPercentY(100);
    // With the content at -700, a point 50 px into the viewport is at 750 in the content, which is
    // row 7.
    QCOMPARE(list.stage.stage().objectUnderPoint(QPointF(200, 150))->name(), QString("row7"));
    // Fields for the screens' tap rule.
    list.scroller->isScrolled = true;
    list.scroller->downYperc = 42;
    list.drag(300, 200, 4, 200);
    QVERIFY(list.scroller->isScrolled);
    QCOMPARE(list.scroller->downYperc, 42.0);
    QCOMPARE(TouchScroller::BLOCK_CNT, 10.0);
}

void TestTouchScroller::scrollerGoneMidDragOrGlideIsSafe() {
    ListFixture list;
    list.drag(380, 200, 3);
    QVERIFY(list.scroller->isGliding());
    // Taking the scroller off the stage and dropping the fixture's pointer gives up both holds
    // made here. The clock then runs on past the time the glide would have taken.
    list.stage.stage().removeChild(list.scroller);
    list.scroller.reset();
    list.clock->advance(1000);

    ListFixture dragging;
    dragging.stage.press(QPointF(200, 300));
    dragging.stage.move(QPointF(200, 250));
    dragging.stage.stage().removeChild(dragging.scroller);
    dragging.scroller.reset();
    // The same in mid-drag: the finger is still down, and its next move and release must not reach
    // the scroller that has gone.
    dragging.stage.move(QPointF(200, 200));
    dragging.stage.release(QPointF(200, 200));
    dragging.clock->advance(1000);
}

QTEST_MAIN(TestTouchScroller)
#include "tst_TouchScroller.moc"
