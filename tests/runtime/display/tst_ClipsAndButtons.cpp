/*
 * Drives movie clips with a manual clock and buttons with a simulated pointer, and checks which
 * frame, children or face they show. A clip moves one frame for each clock frame while it plays,
 * and entering a frame changes its children and runs its script. A button picks its face from the
 * pointer events the stage host sends it, while its hit face decides where it takes the pointer at
 * all. Clip tests therefore need a clock scope before the clip is made to play, and button tests
 * need the button added to the host.
 */
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "support/ManualClockScope.h"
#include "support/Recorder.h"

#include <QtTest>

using namespace rt;

namespace {
// The rectangle is centred on the origin, so a button placed at a point reaches 50 to either side
// and 20 up and down. The tests tell faces apart by name.
std::shared_ptr<Shape> face(const QString& name, quint32 color) {
    auto s = std::make_shared<Shape>();
    s->setName(name);
    s->graphics().beginFill(color);
    s->graphics().drawRect(-50, -20, 100, 40);
    return s;
}

// A five-frame clip: labels on 1 and 3, a child on frames 2-3.
std::shared_ptr<MovieClip> fiveFrames() {
    auto clip = std::make_shared<MovieClip>();
    clip->setTotalFrames(5);
    clip->addFrameLabel("default", 1);
    clip->addFrameLabel("select", 3);
    clip->addTimelineChild(face("base", 0x111111), 1, 5);
    // Both ends of the range count: the child is there on frames 2 and 3 and gone on 4.
    clip->addTimelineChild(face("mark", 0x222222), 2, 3);
    return clip;
}
} // namespace

class TestClipsAndButtons : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gotoByNumberAndLabel_data();
    void gotoByNumberAndLabel();
    void perFrameChildrenComeAndGo();
    void playsOnTheFrameTickAndWraps();
    void playAgainAfterTheClockWasReplaced();
    void frameScriptsRunOnEntry();
    void buttonFacesFollowThePointer();
    void swappedFacesAndHandCursor();
};

void TestClipsAndButtons::gotoByNumberAndLabel_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("label");
    QTest::newRow("number") << "2" << 2 << "default";
    // The current label is the last one at or before the frame, so frame 2 still reports "default"
    // and frame 5 reports "select".
    QTest::newRow("label") << "select" << 3 << "select";
    QTest::newRow("past the end shows the last") << "12" << 5 << "select";
    QTest::newRow("below 1 shows the first") << "0" << 1 << "default";
    QTest::newRow("unknown label changes nothing") << "nope" << 1 << "default";
}

void TestClipsAndButtons::gotoByNumberAndLabel() {
    QFETCH(QString, target);
    QFETCH(int, frame);
    QFETCH(QString, label);
    zeltest::ManualClockScope clock;
    auto clip = fiveFrames();
    bool isNumber = false;
    // The rows carry text, so "12" and "0" become frame numbers here while "select" and "nope"
    // fail to convert and go in as labels.
    const int n = target.toInt(&isNumber);
    if (target == "nope") QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no frame labelled"));
    if (isNumber) clip->gotoAndStop(n);
    else clip->gotoAndStop(target);
    QCOMPARE(clip->currentFrame(), frame);
    QCOMPARE(clip->currentLabel(), label);
    QVERIFY(!clip->isPlaying());
}

void TestClipsAndButtons::perFrameChildrenComeAndGo() {
    zeltest::ManualClockScope clock;
    auto clip = fiveFrames();
    auto extra = face("byCode", 0x333333);
    // Added by code and bound to no frame, so it must survive each change of frame.
    clip->addChild(extra);
    QVERIFY(!clip->getChildByName("mark"));
    clip->gotoAndStop(2);
    // The timeline child goes in at its own depth: base at 0, mark at 1, and the child added by
    // code moves up to 2.
    QCOMPARE(clip->getChildIndex(clip->getChildByName("mark").get()), 1); // below the code's child
    QCOMPARE(clip->numChildren(), 3);
    clip->gotoAndStop(4);
    QVERIFY(!clip->getChildByName("mark"));
    QVERIFY(clip->getChildByName("byCode"));
}

void TestClipsAndButtons::playsOnTheFrameTickAndWraps() {
    zeltest::ManualClockScope clock;
    auto clip = fiveFrames();
    clip->gotoAndPlay(4);
    QVERIFY(clip->isPlaying());
    clock->stepFrames(1);
    QCOMPARE(clip->currentFrame(), 5);
    // Frame 5 is the last, so the next step wraps round to 1.
    clock->stepFrames(1);
    QCOMPARE(clip->currentFrame(), 1);
    clip->stop();
    clock->stepFrames(3);
    QCOMPARE(clip->currentFrame(), 1);
    clip->play();
    clock->stepFrames(2);
    QCOMPARE(clip->currentFrame(), 3);
    std::weak_ptr<MovieClip> watch = clip;
    clip.reset(); // a playing clip that nobody holds is gone; the tick skips it
    QVERIFY(watch.expired());
    // Nothing is left to compare; the frames must simply run without touching the freed clip.
    clock->stepFrames(2);
}

void TestClipsAndButtons::playAgainAfterTheClockWasReplaced() {
    // A clip that kept playing past its clock (a test's manual clock, a host restarted) must
    // take the frames of the clock that runs now when it plays again.
    std::shared_ptr<MovieClip> clip;
    {
        zeltest::ManualClockScope first;
        clip = fiveFrames();
        clip->play();
    }
    zeltest::ManualClockScope second;
    // The clip was never stopped, so play must not return early just because it still counts as
    // playing. Two frames of the second clock take it from 1 to 3.
    clip->play();
    second->stepFrames(2);
    QCOMPARE(clip->currentFrame(), 3);
}

void TestClipsAndButtons::frameScriptsRunOnEntry() {
    zeltest::ManualClockScope clock;
    auto clip = fiveFrames();
    zeltest::Recorder rec;
    // A raw pointer, because a shared one inside a script that the clip itself stores would keep
    // the clip alive for good.
    MovieClip* raw = clip.get();
    clip->addFrameScript(3, [&] { rec.add("3"); });
    // "on reaching frame 5 the clip goes back to 1 and stops"
    clip->addFrameScript(5, [&, raw] { rec.add("5"); raw->gotoAndStop(1); });
    clip->addFrameScript(1, [&] { rec.add("1"); });
    clip->play();
    // Four steps reach frame 5, whose script jumps to 1 and stops there; the remaining two steps
    // change nothing. Script 1 runs on that jump, not when playing starts on frame 1.
    clock->stepFrames(6);
    QCOMPARE(rec.joined(), QString("3,5,1"));
    QCOMPARE(clip->currentFrame(), 1);
    QVERIFY(!clip->isPlaying());
    clip->gotoAndStop(3);
    clip->gotoAndStop(3); // no change, no second run
    QCOMPARE(rec.joined(), QString("3,5,1,3"));
}

void TestClipsAndButtons::buttonFacesFollowThePointer() {
    HeadlessStage host;
    auto button = std::make_shared<SimpleButton>(face("up", 0x1), face("over", 0x2), face("down", 0x3), face("hit", 0x4));
    button->setPosition(375, 600);
    host.addChild(button);
    zeltest::Recorder rec;
    for (const auto& type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK}) {
        // The type is captured by value since the loop variable is gone by the time the handler
        // runs.
        button->addEventListener(type, [&rec, type](Event&) { rec.add(type); });
    }
    QCOMPARE(button->currentFace()->name(), QString("up"));
    host.move(QPointF(375, 600));
    QCOMPARE(button->currentFace()->name(), QString("over"));
    host.press(QPointF(375, 600));
    QCOMPARE(button->currentFace()->name(), QString("down"));
    host.move(QPointF(10, 10)); // dragged off while pressed
    QCOMPARE(button->currentFace()->name(), QString("up"));
    host.release(QPointF(10, 10));
    QCOMPARE(rec.joined(), QString("mouseDown")); // released elsewhere: no click
    // Still within the button, which covers 325 to 425 by 580 to 620. The pointer stays there
    // after the tap, so the face ends as "over".
    host.tap(QPointF(400, 610));
    QCOMPARE(rec.joined(), QString("mouseDown,mouseDown,mouseUp,click"));
    QCOMPARE(button->currentFace()->name(), QString("over"));
    QCOMPARE(button->width(), 100.0); // bounds are those of the face shown
}

void TestClipsAndButtons::swappedFacesAndHandCursor() {
    HeadlessStage host;
    auto up = face("up", 0x1), down = face("down", 0x3), hit = face("hit", 0x4);
    auto button = std::make_shared<SimpleButton>(up, face("over", 0x2), down, hit);
    button->setPosition(100, 100);
    host.addChild(button);
    QVERIFY(host.stage().handCursorAt(QPointF(100, 100)));
    QVERIFY(!host.stage().handCursorAt(QPointF(300, 300)));
    // "the idle face is replaced by the pressed face", later restored from the hit face
    button->setUpState(down);
    // One object now serves as both the idle and the pressed face. No pointer has moved on this
    // host, so the idle face is the one shown.
    QCOMPARE(button->currentFace(), std::static_pointer_cast<DisplayObject>(down));
    button->setUpState(hit);
    QCOMPARE(button->upState(), std::static_pointer_cast<DisplayObject>(hit));
    button->setUseHandCursor(false);
    QVERIFY(!host.stage().handCursorAt(QPointF(100, 100)));
    // No hit face: the button takes no pointer.
    button->setHitTestState(nullptr);
    // The idle face is still drawn at this point, but without a hit face the pointer falls through
    // to the stage.
    QCOMPARE(host.stage().objectUnderPoint(QPointF(100, 100)).get(), static_cast<InteractiveObject*>(&host.stage()));
}

QTEST_MAIN(TestClipsAndButtons)
#include "tst_ClipsAndButtons.moc"
