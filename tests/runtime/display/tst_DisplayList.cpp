/*
 * Checks how a tree of display objects behaves: child order, events, bounds, coordinate mapping,
 * hit tests, masks and removal during a dispatch. Tests build small trees of named boxes and,
 * where events, perspective or the pointer matter, attach them to a headless stage of their own.
 * Outcomes are mostly compared as text: a recorder joins what listeners heard, in order, and a hit
 * is turned into the name of the object found. The test class has no fields, so each test must set
 * up its whole tree, and the names given to boxes are part of the expected results.
 */
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/StageFill.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "support/Recorder.h"
#include "runtime/display/DisplayTestKit.h"

#include <QtTest>

using namespace rt;
using zeltest::box;

namespace {


// Each entry reads "listener:type@target", so a bubbled event shows two different names:
// "view:removed@row" is view hearing of row's removal. The listener holds a raw pointer to its
// object, since a shared one would make the object own itself through its own listener. The
// recorder is held by reference and must outlive every dispatch to the object.
void recordAll(const std::shared_ptr<DisplayObject>& o, zeltest::Recorder& rec, const QStringList& types) {
    for (const auto& type : types) {
        o->addEventListener(type, [&rec, self = o.get(), type](Event& e) {
            const auto* t = dynamic_cast<DisplayObject*>(e.target());
            rec.add(self->name() + ":" + type + "@" + (t ? t->name() : QString("?")));
        });
    }
}

} // namespace

// Qt Test pairs a slot with its table by name: the slot ending in _data runs first and the test
// then runs once per row, so both must be renamed together.
class TestDisplayList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void childOrderOperations();
    void refusesCyclesAndBadIndexes();
    void addedAndStageEventsInOrder();
    void movingAChildBetweenParents();
    void boundsCountTransparentButNotInvisible();
    void settableWidthAndHeight();
    void transformsAndPoints_data();
    void transformsAndPoints();
    void perspectiveRotationShrinksTheFarEdge();
    void perspectiveCentresOnTheStage_data();
    void perspectiveCentresOnTheStage();
    void aStageFillCoversTheStageFromAnywhere();
    void hitTestsHonourStackingAndFlags_data();
    void hitTestsHonourStackingAndFlags();
    void hitTestsFollowChangesBelow();
    void maskHoldingTheObjectIsRefused();
    void bubblingFromDeepRowsReachesTheView();
    void disposeDuringDispatchIsSafe();
    void viewDisposingItselfWhenRemoved_data();
    void viewDisposingItselfWhenRemoved();
};

void TestDisplayList::childOrderOperations() {
    auto root = std::make_shared<Sprite>();
    auto a = box("a", 0, 0, 1, 1), b = box("b", 0, 0, 1, 1), c = box("c", 0, 0, 1, 1);
    root->addChild(a);
    root->addChild(b);
    root->addChildAt(c, 0);
    // Reads the children afresh at each call, from bottom (index 0) to top.
    auto names = [&] {
        QStringList n;
        for (const auto& ch : root->children()) n << ch->name();
        return n.join(",");
    };
    QCOMPARE(names(), QString("c,a,b"));
    // Only the two named children trade places: c goes from 0 to 2, b from 2 to 0, and a stays at
    // 1.
    QVERIFY(root->swapChildren(c.get(), b.get()));
    QCOMPARE(names(), QString("b,a,c"));
    // Unlike a swap, this shifts the ones in between: c goes from 2 to 0, and b and a each move up
    // by one.
    QVERIFY(root->setChildIndex(c.get(), 0));
    QCOMPARE(names(), QString("c,b,a"));
    root->addChild(c); // re-adding puts it on top
    QCOMPARE(names(), QString("b,a,c"));
    QCOMPARE(root->getChildByName("a"), std::static_pointer_cast<DisplayObject>(a));
    QCOMPARE(root->getChildIndex(a.get()), 1);
    QVERIFY(root->contains(a.get()));
    root->removeChildAt(0);
    QCOMPARE(names(), QString("a,c"));
    QVERIFY(b->parent() == nullptr);
    root->removeChildren();
    QCOMPARE(root->numChildren(), 0);
}

void TestDisplayList::refusesCyclesAndBadIndexes() {
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    outer->addChild(inner);
    // An expected message that never arrives fails the test, so these lines check that the refusal
    // is reported as well as that it happens.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ancestor"));
    QVERIFY(!inner->addChild(outer));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("itself"));
    QVERIFY(!outer->addChild(outer));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("out of range"));
    // outer holds one child at this point, so 5 lies past the end.
    QVERIFY(!outer->addChildAt(std::make_shared<Sprite>(), 5));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("out of range"));
    QVERIFY(!outer->removeChildAt(3));
    // These two refusals are checked by their result alone; the test does not demand a warning for
    // them.
    QVERIFY(!outer->getChildAt(-1));
    QVERIFY(!outer->removeChild(std::make_shared<Sprite>()));
}

void TestDisplayList::addedAndStageEventsInOrder() {
    HeadlessStage host;
    zeltest::Recorder rec;
    auto view = box("view", 0, 0, 10, 10);
    auto row = box("row", 0, 0, 10, 10);
    // Joined before the listeners are attached, so row's own "added" is not in the record.
    view->addChild(row);
    const QStringList types{Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE};
    recordAll(view, rec, types);
    recordAll(row, rec, types);
    host.addChild(view);
    // "added" comes once, for the object attached, while "addedToStage" is delivered to view and
    // then to row. If the stage event bubbled, view would also have recorded an entry ending in
    // "@row".
    QCOMPARE(rec.joined(), QString("view:added@view,view:addedToStage@view,row:addedToStage@row"));
    QVERIFY(row->onStage());
    QCOMPARE(row->stage(), &host.stage());
    rec.clear();
    view->removeChild(row);
    // "removed" bubbles from row to view, which works only if it is sent while row still has its
    // parent. "removedFromStage" follows and is heard by row alone.
    QCOMPARE(rec.joined(), QString("row:removed@row,view:removed@row,row:removedFromStage@row"));
    QVERIFY(!row->onStage());
    rec.clear();
    view->removeFromParent();
    QCOMPARE(rec.joined(), QString("view:removed@view,view:removedFromStage@view"));
}

void TestDisplayList::movingAChildBetweenParents() {
    HeadlessStage host;
    auto left = box("left", 0, 0, 5, 5), right = box("right", 0, 0, 5, 5), item = box("item", 0, 0, 1, 1);
    host.addChild(left);
    host.addChild(right);
    left->addChild(item);
    zeltest::Recorder rec;
    recordAll(item, rec, {Event::REMOVED, Event::ADDED, Event::REMOVED_FROM_STAGE, Event::ADDED_TO_STAGE});
    // Adding to a new parent takes the item out of the old one first. Both parents are on the same
    // stage, yet the item still hears a full leave and return, in this order.
    right->addChild(item);
    QCOMPARE(rec.joined(), QString("item:removed@item,item:removedFromStage@item,item:added@item,item:addedToStage@item"));
    QCOMPARE(left->numChildren(), 0);
    QVERIFY(item->parent() == right.get());
}

void TestDisplayList::boundsCountTransparentButNotInvisible() {
    auto panel = box("panel", 10, 20, 100, 50);
    auto clear = box("clear", 0, 50, 100, 300);
    clear->setAlpha(0); // a fully transparent block still makes the content taller
    panel->addChild(clear);
    auto hidden = box("hidden", 500, 0, 10, 10);
    hidden->setVisible(false);
    panel->addChild(hidden);
    // panel's own 50 plus the clear block, which starts at 50 and is 300 tall, gives 350. Had the
    // hidden box counted, the width would be 510 instead of 100.
    QCOMPARE(panel->height(), 350.0);
    QCOMPARE(panel->width(), 100.0);
    // With no target space the rectangle includes panel's own position, 10,20; measured in panel's
    // space, a child's rectangle starts at the child's position.
    QCOMPARE(panel->getBounds(nullptr), QRectF(10, 20, 100, 350));
    QCOMPARE(clear->getBounds(panel.get()), QRectF(0, 50, 100, 300));
    QCOMPARE(std::make_shared<Sprite>()->width(), 0.0);
}

void TestDisplayList::settableWidthAndHeight() {
    auto bar = box("bar", 0, 0, 301, 20);
    // Setting a size changes the scale, not the drawing: 150.5 / 301 = 0.5, and below 40 / 20 = 2.
    bar->setWidth(150.5);
    QCOMPARE(bar->scaleX(), 0.5);
    QCOMPARE(bar->width(), 150.5);
    bar->setHeight(40);
    QCOMPARE(bar->scaleY(), 2.0);
    auto empty = std::make_shared<Sprite>();
    // The natural width is 0, so no scale could reach 100; the scale has to stay 1 rather than
    // become infinite.
    empty->setWidth(100); // nothing to scale
    QCOMPARE(empty->scaleX(), 1.0);
}

void TestDisplayList::transformsAndPoints_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QPointF>("local");
    QTest::addColumn<QPointF>("global");
    QTest::newRow("translate") << 10.0 << 20.0 << 1.0 << 0.0 << QPointF(1, 2) << QPointF(11, 22);
    QTest::newRow("scale") << 0.0 << 0.0 << 2.0 << 0.0 << QPointF(3, 4) << QPointF(6, 8);
    // The y axis points down, so a clockwise quarter turn takes (10, 0) to (0, 10); adding x = 100
    // gives (100, 10).
    QTest::newRow("rotate 90 clockwise") << 100.0 << 0.0 << 1.0 << 90.0 << QPointF(10, 0) << QPointF(100, 10);
    // Scale, then rotation, then position: (20, 0) becomes (10, 0), then (-10, 0), then (40, 50)
    // in the outer sprite, whose own 50,50 makes it (90, 100).
    QTest::newRow("all, nested") << 50.0 << 50.0 << 0.5 << 180.0 << QPointF(20, 0) << QPointF(90, 100);
}

void TestDisplayList::transformsAndPoints() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, scale);
    QFETCH(double, rotation);
    QFETCH(QPointF, local);
    QFETCH(QPointF, global);
    HeadlessStage host;
    auto outer = std::make_shared<Sprite>();
    // The row's name drives the setup: only a tag containing "nested" moves the outer sprite, so
    // renaming that row changes its result.
    outer->setPosition(QString(QTest::currentDataTag()).contains("nested") ? 50 : 0, QString(QTest::currentDataTag()).contains("nested") ? 50 : 0);
    auto inner = std::make_shared<Sprite>();
    inner->setPosition(x, y);
    inner->setScale(scale);
    inner->setRotation(rotation);
    outer->addChild(inner);
    host.addChild(outer);
    const QPointF g = inner->localToGlobal(local);
    QVERIFY2(std::abs(g.x() - global.x()) < 1e-9 && std::abs(g.y() - global.y()) < 1e-9,
             qPrintable(QString("%1,%2").arg(g.x()).arg(g.y())));
    // Starts from the expected global point rather than from g, so the inverse is checked
    // independently of the forward mapping.
    const QPointF back = inner->globalToLocal(global);
    QVERIFY(std::abs(back.x() - local.x()) < 1e-9 && std::abs(back.y() - local.y()) < 1e-9);
}

void TestDisplayList::perspectiveRotationShrinksTheFarEdge() {
    HeadlessStage host;
    auto card = box("card", 275, 567, 200, 200);
    host.addChild(card);
    const QRectF flat = card->getBounds(nullptr);
    card->setRotationY(60);
    const QRectF turned = card->getBounds(nullptr);
    // A turn of 60 degrees halves the width before perspective (cos 60 = 0.5), about 100 of 200;
    // the limit of 140 leaves room for what perspective adds or takes.
    QVERIFY(turned.width() < flat.width() * 0.7);
    QCOMPARE(card->x(), 275.0);
    // The left edge stays in the plane of the stage.
    QVERIFY(std::abs(card->localToGlobal(QPointF(0, 0)).x() - 275) < 1e-6);
    card->setRotationY(90); // edge on: nothing to hit
    QVERIFY(!card->hitTestPoint(375, 667, true));
    card->setRotationY(0);
    // Half a turn brings the card back into the stage's plane, so local y = 100 lands above the
    // top edge, near 567 - 100 = 467.
    card->setRotationX(180); // flipped upside down about its top edge
    QVERIFY(card->localToGlobal(QPointF(0, 100)).y() < 567);
}

// The vanishing point is the middle of whichever stage the object is on: a point turned straight
// away from the viewer there stays where it is.
void TestDisplayList::perspectiveCentresOnTheStage_data() {
    QTest::addColumn<QSizeF>("stage");
    QTest::newRow("phone stage") << QSizeF(750, 1334);
    QTest::newRow("desktop stage") << QSizeF(1280, 960);
}

void TestDisplayList::perspectiveCentresOnTheStage() {
    QFETCH(QSizeF, stage);
    HeadlessStage host(stage.width(), stage.height());
    // The card's origin sits exactly on the stage's centre, and the point tested below differs
    // from it only in depth. Were the vanishing point fixed for one stage size, the other row
    // would see the point drift.
    auto card = box("card", stage.width() / 2, stage.height() / 2, 200, 200);
    host.addChild(card);
    card->setRotationX(90); // its local y axis now points away from the viewer
    const QPointF seen = card->localToGlobal(QPointF(0, 150));
    QVERIFY2(std::abs(seen.x() - stage.width() / 2) < 1e-6 && std::abs(seen.y() - stage.height() / 2) < 1e-6,
             qPrintable(QString("%1,%2").arg(seen.x()).arg(seen.y())));
}

// A dim drawn for the phone, moved and scaled onto the desktop stage, still covers all of it and
// takes the pointer everywhere.
void TestDisplayList::aStageFillCoversTheStageFromAnywhere() {
    HeadlessStage host(1280, 960);
    auto piece = std::make_shared<Sprite>();
    // In the piece's own space the stage runs from -370 / 0.72, about -514, to (1280 - 370) /
    // 0.72, about 1264, so the fill has to reach well to the left of its parent's origin.
    piece->setX(370);
    piece->setScale(0.72);
    auto dim = std::make_shared<StageFill>(0x10131C, 0.55);
    piece->addChild(dim);
    host.addChild(piece);
    const QRectF seen = dim->getBounds(nullptr);
    QVERIFY2(std::abs(seen.left()) < 1e-6 && std::abs(seen.top()) < 1e-6 && std::abs(seen.width() - 1280) < 1e-6 &&
                 std::abs(seen.height() - 960) < 1e-6,
             qPrintable(QString("%1,%2 %3x%4").arg(seen.left()).arg(seen.top()).arg(seen.width()).arg(seen.height())));
    QVERIFY(dim->hitTestPoint(5, 5, true));
    QVERIFY(dim->hitTestPoint(1275, 955, true));
    // The pointer finds the piece that holds the fill, not the fill itself.
    QCOMPARE(host.stage().objectUnderPoint({1275, 5}), std::static_pointer_cast<InteractiveObject>(piece));
}

void TestDisplayList::hitTestsHonourStackingAndFlags_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("expected");
    QTest::newRow("top sibling wins") << "" << "top";
    QTest::newRow("deaf top lets hits through") << "top.mouseEnabled=0" << "bottom";
    QTest::newRow("caption deaf, row takes it") << "caption" << "row";
    QTest::newRow("mouseChildren off: the container") << "view.mouseChildren=0" << "view";
    QTest::newRow("whole subtree off") << "view.mouseChildren=0,view.mouseEnabled=0" << "stage";
    QTest::newRow("masked out") << "mask" << "stage";
    QTest::newRow("invisible skipped") << "top.visible=0" << "bottom";
}

void TestDisplayList::hitTestsHonourStackingAndFlags() {
    QFETCH(QString, setup);
    QFETCH(QString, expected);
    HeadlessStage host;
    auto view = box("view", 0, 0, 0, 0);
    // view gets no area of its own, so it can be hit only through its children; otherwise the rows
    // expecting "stage" would prove nothing.
    view->graphics().clear();
    auto bottom = box("bottom", 0, 0, 100, 100);
    auto top = box("top", 50, 50, 100, 100);
    view->addChild(bottom);
    view->addChild(top);
    host.addChild(view);
    // Flags are found by substring, so one row can combine several, separated by commas. The mask
    // case below needs an exact match.
    if (setup.contains("top.mouseEnabled=0")) top->setMouseEnabled(false);
    if (setup.contains("top.visible=0")) top->setVisible(false);
    if (setup.contains("view.mouseChildren=0")) view->setMouseChildren(false);
    if (setup.contains("view.mouseEnabled=0")) view->setMouseEnabled(false);
    if (setup.contains("caption")) {
        // A row with a caption on top that takes no pointer input.
        auto row = box("row", 50, 50, 100, 100);
        auto caption = box("caption", 0, 0, 100, 100);
        caption->setMouseEnabled(false);
        row->addChild(caption);
        view->addChild(row);
    }
    if (setup == "mask") {
        auto m = std::make_shared<Shape>();
        m->graphics().beginFill(0);
        m->graphics().drawRect(0, 0, 60, 60);
        // The mask lives inside view and so shares its coordinates; it covers 0 to 60 and leaves
        // the probe at 75,75 outside.
        view->addChild(m);
        view->setMask(m);
    }
    // This point lies in both boxes: bottom spans 0 to 100 and top 50 to 150.
    const auto hit = host.stage().objectUnderPoint(QPointF(75, 75));
    // The stage is recognised by pointer because it has no name to compare.
    QCOMPARE(hit.get() == &host.stage() ? QString("stage") : hit->name(), expected);
}

void TestDisplayList::hitTestsFollowChangesBelow() {
    HeadlessStage host;
    auto list = box("list", 0, 0, 0, 0);
    auto row = box("row", 0, 0, 100, 50);
    auto icon = box("icon", 10, 10, 20, 20);
    row->addChild(icon);
    list->addChild(row);
    host.addChild(list);
    // A point over nothing yields the stage, whose name is empty, so an empty string below means
    // that no box was hit.
    auto nameAt = [&](double x, double y) { return host.stage().objectUnderPoint(QPointF(x, y))->name(); };
    QCOMPARE(nameAt(20, 20), QString("icon"));
    QCOMPARE(nameAt(500, 500), QString());
    icon->setPosition(480, 480); // far outside what the row covered a moment ago
    QCOMPARE(nameAt(490, 490), QString("icon"));
    icon->graphics().clear();
    icon->graphics().beginFill(0);
    // At 480,480 the new drawing reaches 880, so 800,800 is hit only if the redraw widened the
    // area known to the parents too.
    icon->graphics().drawRect(0, 0, 400, 400);
    QCOMPARE(nameAt(800, 800), QString("icon"));
    row->setVisible(false);
    QCOMPARE(nameAt(490, 490), QString());
    // A container that only moves keeps what it covers in its own space; its parents follow it.
    row->setVisible(true);
    row->setPosition(1000, 0);
    QCOMPARE(nameAt(1490, 490), QString("icon"));
    QCOMPARE(nameAt(490, 490), QString());
    // The icon's point at 1490 is halved along x only: 745, with y still 490.
    list->setScaleX(0.5);
    QCOMPARE(nameAt(745, 490), QString("icon"));
    row->setRotation(90); // the icon now lies left of the row's place
    // The quarter turn sends the icon's 490,490 to x = 1000 - 490 = 510 and y = 490 in the list,
    // and the list's scale halves x to 255.
    QCOMPARE(nameAt(500 - 490 / 2.0, 490), QString("icon"));
}

void TestDisplayList::maskHoldingTheObjectIsRefused() {
    // A container as the mask of its own child would own itself through the child (never freed)
    // and a shape hit test on the child would recurse without end.
    auto panel = box("panel", 0, 0, 100, 100);
    auto row = box("row", 0, 0, 50, 50);
    panel->addChild(row);
    std::weak_ptr<Sprite> watch = panel;
    row->setMask(panel);
    QVERIFY(!row->mask());
    QVERIFY(!panel->isMask());
    QVERIFY(row->hitTestPoint(10, 10, true));
    auto viewport = box("viewport", 0, 0, 20, 20); // a child as its container's mask stays allowed
    panel->addChild(viewport);
    panel->setMask(viewport);
    QCOMPARE(panel->mask(), DisplayObjectPtr(viewport));
    panel->setMask(nullptr);
    // row is still alive here, so had it kept panel as its mask, panel would survive this reset
    // and the check below would fail.
    panel.reset();
    QVERIFY(watch.expired());
}

void TestDisplayList::bubblingFromDeepRowsReachesTheView() {
    HeadlessStage host;
    auto view = box("view", 0, 0, 750, 1334);
    std::shared_ptr<Sprite> parent = view;
    for (int i = 0; i < 8; ++i) {
        auto level = box(QString("level%1").arg(i), 0, 10, 700, 50);
        parent->addChild(level);
        parent = level;
    }
    host.addChild(view);
    zeltest::Recorder rec;
    view->addEventListener(MouseEvent::CLICK, [&](Event& e) {
        auto& me = static_cast<MouseEvent&>(e);
        rec.add(QString("%1 %2,%3 local %4,%5").arg(e.targetAs<DisplayObject>()->name()).arg(me.stageX()).arg(me.stageY())
                    .arg(me.localX()).arg(me.localY()));
    });
    // Eight levels, each 10 lower than its parent, put level7's top at 80, so stage y = 85 is
    // local y = 5.
    host.tap(100, 85);
    QCOMPARE(rec.joined(), QString("level7 100,85 local 100,5"));
    // The release is heard on the stage even far from the press.
    rec.clear();
    host.stage().addEventListener(MouseEvent::MOUSE_UP, [&](Event& e) { rec.add("up@" + e.targetAs<DisplayObject>()->name()); });
    host.press(QPointF(100, 85));
    // The levels end at x = 700, so at 740 only view lies under the pointer; the target is what is
    // under the release, not what was pressed.
    host.release(QPointF(740, 1300));
    QCOMPARE(rec.joined(), QString("up@view"));
}

void TestDisplayList::disposeDuringDispatchIsSafe() {
    HeadlessStage host;
    auto popup = box("popup", 0, 0, 100, 100);
    auto ok = box("ok", 10, 10, 20, 20);
    popup->addChild(ok);
    host.addChild(popup);
    zeltest::Recorder rec;
    std::weak_ptr<Sprite> watch = popup;
    // The owner disposes the popup from the button's handler; the path was fixed when the dispatch
    // started, so the bubbling still reaches the stage, and nothing is freed under it.
    ok->addEventListener(MouseEvent::CLICK, [&](Event&) {
        rec.add("ok");
        // From here ok has no parent. A dispatch that looked up parents as it went would stop at
        // ok and never reach the stage.
        popup->removeChildren();
        popup->removeFromParent();
        popup.reset();
        ok.reset();
    });
    host.stage().addEventListener(MouseEvent::CLICK, [&](Event&) { rec.add("stage"); });
    host.tap(15, 15);
    QCOMPARE(rec.joined(), QString("ok,stage"));
    // Whatever kept the popup alive during the dispatch must let go once it ends.
    QVERIFY(watch.expired());
    // With the popup gone the same tap lands on the bare stage, adding one "stage" and no "ok".
    host.tap(15, 15);
    QCOMPARE(rec.joined(), QString("ok,stage,stage"));
}

void TestDisplayList::viewDisposingItselfWhenRemoved_data() {
    // A view that disposes itself (removes itself from its parent) when it hears that it was
    // removed: the inner removal must not tell it again, which recursed until the stack ran out.
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("closeLayer"); // the view's layer leaves the stage, else the view itself
    QTest::newRow("removed") << QString(Event::REMOVED) << false;
    QTest::newRow("removedFromStage") << QString(Event::REMOVED_FROM_STAGE) << false;
    // Here view leaves the stage while still a child of its layer, so its handler performs a real
    // removal in the middle of the layer's.
    QTest::newRow("removedFromStage, layer closed") << QString(Event::REMOVED_FROM_STAGE) << true;
}

void TestDisplayList::viewDisposingItselfWhenRemoved() {
    QFETCH(QString, event);
    QFETCH(bool, closeLayer);
    HeadlessStage host;
    auto layer = box("layer", 0, 0, 100, 100);
    auto view = box("view", 0, 0, 50, 50);
    auto row = box("row", 0, 0, 10, 10);
    view->addChild(row);
    layer->addChild(view);
    host.addChild(layer);
    zeltest::Recorder rec;
    // A shared pointer captured in view's own listener would keep view alive for good and fail the
    // last check.
    Sprite* raw = view.get();
    view->addEventListener(event, [&rec, raw, event](Event& e) {
        // Removal events of objects inside view can bubble up to it; only its own may trigger the
        // disposal.
        if (e.target() != raw) return;
        rec.add("view");
        raw->removeFromParent();
    });
    row->addEventListener(Event::REMOVED_FROM_STAGE, [&rec](Event&) { rec.add("row"); });
    std::weak_ptr<Sprite> watch = view;
    // Leaves the layer as view's only owner, so the removal below could free view while its
    // listeners are still running.
    view.reset();
    if (closeLayer) host.stage().removeChild(layer);
    else layer->removeChild(raw);
    // Each name appears once: view is not told again by its inner removal, and row still hears
    // that it left the stage.
    QCOMPARE(rec.joined(), QString("view,row"));
    // When the layer was closed, only view's own handler can have emptied it.
    QCOMPARE(layer->numChildren(), 0);
    QVERIFY(watch.expired());
}

// The class with Q_OBJECT is declared in this source file, so moc's output has to be included
// here, after the declaration, or its meta-object code would be missing at link time.
QTEST_MAIN(TestDisplayList)
#include "tst_DisplayList.moc"
