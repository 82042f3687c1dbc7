/*
 * Drives a headless stage with moves, presses, drags, wheel turns, taps and typed text, then
 * checks what the display objects hear and where they end up. Each test builds its own stage and
 * objects, so the tests share no state and can run in any order. Where event order matters,
 * listeners append short entries to a recorder, and its comma-joined log is compared as one
 * string, so a missing, extra or reordered event fails the test.
 */
#include "runtime/display/FocusEvent.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "support/Recorder.h"
#include "runtime/display/DisplayTestKit.h"

#include <QtTest>

using namespace rt;
using zeltest::box;

namespace {

// An event on its own target is logged as "rowA.mouseOver"; one that bubbled up names its origin
// too, as in "list.mouseOver<rowA". The listeners hold a reference to the recorder and a bare
// pointer to the object, so both must outlive any dispatch.
void listen(DisplayObject& o, zeltest::Recorder& rec, const QStringList& types) {
    for (const auto& type : types) {
        o.addEventListener(type, [&rec, self = &o, type](Event& e) {
            if (e.currentTarget() != self) return;
            rec.add(self->name() + "." + type + (e.target() == self ? "" : "<" + e.targetAs<DisplayObject>()->name()));
        });
    }
}
} // namespace

// Qt Test runs the private slots as tests. A failed QCOMPARE or QVERIFY returns from the slot at
// once, so the steps after it do not run.
class TestPointerInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void overOutAndRollEvents();
    void dragStaysWithinBounds();
    void dragEndsWhenItsSpriteLeavesTheStage();
    void wheelNotchesAndTouch();
    void nonFinitePointsAreIgnored();
    void removedObjectsLeaveFocusAndHover();
    void pointerPositionInLocalSpace();
};

void TestPointerInput::overOutAndRollEvents() {
    HeadlessStage host;
    auto list = box("list", 0, 0, 400, 200);
    auto rowA = box("rowA", 0, 0, 400, 100);
    auto rowB = box("rowB", 0, 100, 400, 100);
    list->addChild(rowA);
    list->addChild(rowB);
    host.addChild(list);
    zeltest::Recorder rec;
    const QStringList types{MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT};
    listen(*list, rec, types);
    listen(*rowA, rec, types);
    listen(*rowB, rec, types);
    host.move(QPointF(50, 50));
    // mouseOver bubbles, so the list logs it with rowA as its origin. rollOver reaches each newly
    // entered object as its own target, parent before child.
    QCOMPARE(rec.joined(), QString("rowA.mouseOver,list.mouseOver<rowA,list.rollOver,rowA.rollOver"));
    rec.clear();
    host.move(QPointF(50, 150)); // within the list: it hears the row change but does not roll out
    QCOMPARE(rec.joined(), QString("rowA.mouseOut,list.mouseOut<rowA,rowA.rollOut,rowB.mouseOver,list.mouseOver<rowB,rowB.rollOver"));
    rec.clear();
    host.move(QPointF(600, 600));
    // Leaving runs the other way: rowB rolls out before the list that contains it.
    QCOMPARE(rec.joined(), QString("rowB.mouseOut,list.mouseOut<rowB,rowB.rollOut,list.rollOut"));
}

void TestPointerInput::dragStaysWithinBounds() {
    HeadlessStage host;
    auto strip = box("strip", 100, 500, 300, 50);
    host.addChild(strip);
    Sprite* raw = strip.get();
    // The bounds let x run from -300 to 300 and, with zero height, pin y to 500. The bare pointer
    // avoids a cycle: a shared one would have the strip's own listener keep the strip alive.
    strip->addEventListener(MouseEvent::MOUSE_DOWN, [raw](Event&) { raw->startDrag(false, QRectF(-300, 500, 600, 0)); });
    // Listens on the stage because the first drag is released at y 700, below the strip, which
    // would not hear it.
    host.stage().addEventListener(MouseEvent::MOUSE_UP, [raw](Event&) { raw->stopDrag(); });
    host.drag(QPointF(150, 520), QPointF(250, 700));
    QCOMPARE(strip->x(), 200.0); // followed the pointer by 100
    QCOMPARE(strip->y(), 500.0); // vertical movement not allowed
    // The strip now starts at x 200, so this press grabs it 50 from its left edge. Unbounded, the
    // release would put it at 1950.
    host.drag(QPointF(250, 520), QPointF(2000, 520));
    QCOMPARE(strip->x(), 300.0); // clamped at the bound
    // A drag still running would put the strip at -50, which is inside the bounds and so would
    // show.
    host.move(QPointF(0, 0)); // the drag ended with the release
    QCOMPARE(strip->x(), 300.0);
}

void TestPointerInput::dragEndsWhenItsSpriteLeavesTheStage() {
    // A card dragged inside a panel, the panel closed mid-drag: stopDrag on the card (now off the
    // stage) must still end the drag, and the card must not jump when the panel comes back.
    HeadlessStage host;
    auto panel = box("panel", 0, 0, 750, 1334);
    auto card = box("card", 100, 100, 50, 50);
    panel->addChild(card);
    host.addChild(panel);
    host.move(QPointF(110, 110));
    host.press(QPointF(110, 110));
    // Grabbed 10 from the card's left edge, so the pointer at 120 puts it at 110.
    card->startDrag();
    host.move(QPointF(120, 110));
    QCOMPARE(card->x(), 110.0);
    host.stage().removeChild(panel);
    card->stopDrag();
    host.move(QPointF(300, 300));
    host.addChild(panel);
    // If the drag had survived, the card would now jump to 390.
    host.move(QPointF(400, 400));
    QCOMPARE(card->x(), 110.0);
    host.release(QPointF(400, 400));
}

void TestPointerInput::wheelNotchesAndTouch() {
    HeadlessStage host;
    auto panel = box("panel", 0, 0, 750, 1334);
    host.addChild(panel);
    zeltest::Recorder rec;
    // One notch is reported as a delta of 3, with its sign kept, so -2 notches give -6.
    panel->addEventListener(MouseEvent::MOUSE_WHEEL, [&](Event& e) { rec.add(QString::number(static_cast<MouseEvent&>(e).delta)); });
    panel->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) { rec.add(static_cast<MouseEvent&>(e).isTouch ? "touch" : "mouse"); });
    host.wheel(QPointF(10, 10), 1);
    host.wheel(QPointF(10, 10), -2);
    host.tap(10, 10);
    host.stage().setMouseIsTouch(true); // the phone form
    // Added after the mouse tap, so the log can only show an out caused by the touch tap.
    panel->addEventListener(MouseEvent::MOUSE_OUT, [&](Event&) { rec.add("out"); });
    host.tap(10, 10);
    QCOMPARE(rec.joined(), QString("3,-6,mouse,touch,out")); // a lifted finger is over nothing
}

void TestPointerInput::nonFinitePointsAreIgnored() {
    // A NaN point (a host dividing by a zero window size) must not move, press or place a caret:
    // in a text field it would reach the layout's int conversions.
    HeadlessStage host;
    auto tf = std::make_shared<TextField>();
    tf->setType(TextField::Type::Input);
    tf->setText("abc");
    host.addChild(tf);
    // A valid tap first sets the focus and the last pointer position, which the bad points below
    // must leave as they are.
    host.tap(QPointF(50, 10));
    QVERIFY(host.stage().focus() == tf);
    zeltest::Recorder rec;
    // Attached after the valid tap, so the log must stay empty.
    listen(*tf, rec, {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_UP, MouseEvent::MOUSE_WHEEL});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QPointF bad(nan, 10);
    host.press(bad);
    host.move(QPointF(std::numeric_limits<double>::infinity(), 10));
    host.release(bad);
    host.wheel(bad, 1);
    QCOMPARE(rec.joined(), QString());
    QCOMPARE(host.stage().pointerPosition(), QPointF(50, 10));
    QVERIFY(host.stage().focus() == tf);
}

void TestPointerInput::removedObjectsLeaveFocusAndHover() {
    HeadlessStage host;
    auto form = box("form", 0, 0, 750, 400);
    auto field = std::make_shared<TextField>();
    field->setName("field");
    field->setType(TextField::Type::Input);
    field->setWidth(400);
    field->setHeight(60);
    form->addChild(field);
    host.addChild(form);
    zeltest::Recorder rec;
    field->addEventListener(FocusEvent::FOCUS_OUT, [&](Event&) { rec.add("focusOut"); });
    form->addEventListener(MouseEvent::MOUSE_OUT, [&](Event&) { rec.add("mouseOut"); });
    host.tap(20, 20);
    QCOMPARE(host.stage().focus().get(), static_cast<InteractiveObject*>(field.get()));
    // The parent is removed, not the field itself: focus must go when an ancestor leaves the
    // stage. The local pointers keep both objects alive, so their listeners can still report.
    form->removeFromParent();
    QVERIFY(!host.stage().focus());
    host.move(QPointF(30, 30));
    host.typeText("x");
    QCOMPARE(field->text(), QString());
    // The field hears that it lost focus, but the form gets no mouseOut, although the pointer was
    // over it when it was removed.
    QCOMPARE(rec.joined(), QString("focusOut"));
}

void TestPointerInput::pointerPositionInLocalSpace() {
    HeadlessStage host;
    auto holder = box("holder", 100, 200, 10, 10);
    holder->setScale(2);
    host.addChild(holder);
    host.move(QPointF(140, 260));
    // (140 - 100) / 2 = 20, and likewise (260 - 200) / 2 = 30. The holder covers only 100 to 120
    // across, so the local position is valid with the pointer outside it.
    QCOMPARE(holder->mouseX(), 20.0);
    QCOMPARE(holder->mouseY(), 30.0);
    QCOMPARE(host.stage().pointerPosition(), QPointF(140, 260));
}

QTEST_MAIN(TestPointerInput)
#include "tst_PointerInput.moc"
