#include "runtime/display/GlowFilter.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/StageRepaint.h"
#include "runtime/display/TextField.h"
#include "support/ManualClockScope.h"
#include "runtime/display/DisplayTestKit.h"

#include <QPainter>
#include <climits>
#include <cmath>
#include <QtTest>
#include <functional>

using namespace rt;
using zeltest::box;

namespace {

// A window's screen stand-in: an image painted only by the regions the repaint gives, compared
// after every change with the whole stage rendered afresh.
struct Screen {
    static constexpr double SCALE = 0.5;
    HeadlessStage host{200, 200};
    StageRepaint repaint{host.stagePtr()};
    QImage pixels = Renderer::newImage(QSize(100, 100), Qt::black);
    QTransform base = QTransform::fromScale(SCALE, SCALE);
    QRegion last;

    void paintChanges() {
        last = repaint.takeDirty(base, pixels.rect());
        QPainter painter(&pixels);
        repaint.paint(painter, last, base);
    }
    QImage whole() const { return Renderer::renderStage(*host.stagePtr(), pixels.size()); }
    // Share of the screen's pixels the last region held.
    double lastShare() const {
        qint64 sum = 0;
        for (const QRect& r : last) sum += qint64(r.width()) * r.height();
        return double(sum) / (pixels.width() * pixels.height());
    }
};

// The scene every case changes: a ground, loose boxes, a list under a viewport mask, a glowing
// group, a two-frame clip, a button, a text and a ring (a line drawn from its kept pixels once seen).
struct Scene {
    Screen screen;
    std::shared_ptr<Sprite> a = box("a", 10, 10, 20, 20, 0xCC3333);
    std::shared_ptr<Sprite> b = box("b", 20, 20, 20, 20, 0x33CC33);
    std::shared_ptr<Sprite> list = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> row = box("row", 0, 30, 60, 16, 0x3333CC);
    std::shared_ptr<Sprite> viewport = box("viewport", 120, 10, 70, 40, 0);
    std::shared_ptr<Sprite> glowing = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> glowed = box("glowed", 0, 0, 20, 20, 0x888800);
    std::shared_ptr<MovieClip> clip = std::make_shared<MovieClip>();
    std::shared_ptr<Sprite> up = box("up", 0, 0, 30, 20, 0x006666);
    std::shared_ptr<Sprite> over = box("over", 0, 0, 30, 20, 0x660066);
    std::shared_ptr<SimpleButton> button = std::make_shared<SimpleButton>(up, over, over, up);
    std::shared_ptr<TextField> text = std::make_shared<TextField>();
    std::shared_ptr<Shape> ring = std::make_shared<Shape>();

    Scene() {
        screen.host.addChild(box("ground", 0, 0, 200, 200, 0xEEEEEE));
        for (const auto& o : {a, b}) screen.host.addChild(o);
        list->setPosition(120, 10);
        list->addChild(box("first", 0, 0, 60, 16, 0x999999));
        list->addChild(row);
        screen.host.addChild(list);
        screen.host.addChild(viewport);
        list->setMask(viewport);
        glowing->setPosition(30, 120);
        glowing->addChild(glowed);
        glowing->setFilters({std::make_shared<GlowFilter>(0xFF0000, 1, 8, 8, 2)});
        screen.host.addChild(glowing);
        clip->addTimelineChild(box("one", 0, 0, 20, 20, 0x000066), 1, 1);
        clip->addTimelineChild(box("two", 10, 0, 20, 20, 0x660000), 2, 2);
        clip->setPosition(100, 150);
        screen.host.addChild(clip);
        button->setPosition(150, 150);
        screen.host.addChild(button);
        text->setPosition(10, 60);
        text->setWidth(100);
        text->setHeight(20);
        text->setText(QStringLiteral("first"));
        screen.host.addChild(text);
        ring->graphics().lineStyle(6, 0xEF5350, 0.9);
        ring->graphics().drawCircle(0, 0, 14);
        ring->setPosition(160, 100);
        screen.host.addChild(ring);
        screen.paintChanges(); // the first paint is whole
    }
};

using Change = std::function<void(Scene&)>;

struct Case {
    const char* name;
    Change change;
    double largestShare; // of the screen the region may take
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all{
        {"moved", [](Scene& s) { s.a->setPosition(60, 70); }, 0.2},
        {"moved twice in a frame", [](Scene& s) { s.a->setX(50); s.a->setX(90); }, 0.2},
        {"hidden", [](Scene& s) { s.b->setVisible(false); }, 0.1},
        {"made transparent and back half", [](Scene& s) { s.b->setAlpha(0); s.b->setAlpha(0.5); }, 0.1},
        {"removed and let go", [](Scene& s) { s.screen.host.stage().removeChild(s.b.get()); s.b.reset(); }, 0.1},
        {"added", [](Scene& s) { s.screen.host.addChild(box("new", 150, 90, 30, 30, 0x123456)); }, 0.1},
        {"raised above a sibling", [](Scene& s) { s.screen.host.stage().setChildIndex(s.a.get(), s.screen.host.stage().numChildren() - 1); }, 0.1},
        {"moved into another parent", [](Scene& s) { s.glowing->addChild(s.a); }, 0.2},
        {"scrolled under the mask", [](Scene& s) { s.list->setY(-20); }, 0.2},
        {"mask moved", [](Scene& s) { s.viewport->setY(30); }, 0.2},
        {"mask redrawn", [](Scene& s) { s.viewport->graphics().clear(); s.viewport->graphics().beginFill(0); s.viewport->graphics().drawRect(0, 0, 30, 60); }, 0.2},
        {"unmasked (the mask shows)", [](Scene& s) { s.list->setMask(nullptr); }, 0.2},
        {"row in the list moved below the viewport", [](Scene& s) { s.row->setY(120); }, 0.2},
        {"inside a filter", [](Scene& s) { s.glowed->setX(10); }, 0.25},
        {"filter taken off", [](Scene& s) { s.glowing->setFilters({}); }, 0.25},
        {"clip's next frame", [](Scene& s) { s.clip->nextFrame(); }, 0.1},
        {"button pressed", [](Scene& s) { s.button->pointerStateChanged(true, true); }, 0.1},
        {"button face redrawn", [](Scene& s) { s.up->graphics().beginFill(0xFFFF00); s.up->graphics().drawRect(0, 0, 10, 10); }, 1.0},
        {"ring moved by a fraction of a pixel", [](Scene& s) { s.ring->setX(160.3); }, 0.1},
        {"ring redrawn", [](Scene& s) { s.ring->graphics().clear(); s.ring->graphics().lineStyle(4, 0x33AA33); s.ring->graphics().drawCircle(0, 0, 10); }, 0.1},
        {"moved under the ring", [](Scene& s) { s.a->setPosition(150, 95); }, 0.2},
        {"text changed", [](Scene& s) { s.text->setText(QStringLiteral("second, longer")); }, 0.15},
        {"moved into a text's box past its letters", [](Scene& s) { s.a->setPosition(80, 62); }, 0.2},
        {"moved over a text's letters", [](Scene& s) { s.a->setPosition(14, 62); }, 0.2},
        {"moved off the stage and a hidden parent's child", [](Scene& s) { s.a->setX(400); s.list->setVisible(false); s.row->setX(5); }, 0.2},
        {"stage colour", [](Scene& s) { s.screen.host.stage().setColor(Qt::darkGray); }, 1.0},
    };
    return all;
}

} // namespace

class TestPaintByParts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachChangeRepaintsWhereItWasAndIs_data();
    void eachChangeRepaintsWhereItWasAndIs();
    void nothingChangedNothingPainted();
    void playingClipRepaintsItsFramesOnly();
    void swappedFramesRepaintWhereTheyDiffer();
    void twoTakenOffForOneRepaintBoth();
};

void TestPaintByParts::eachChangeRepaintsWhereItWasAndIs_data() {
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < cases().size(); ++i) QTest::newRow(cases()[i].name) << int(i);
}

// After each change the screen painted by parts is the stage rendered whole, and the region stays
// near what changed; a second change on the next frame starts from the areas the first left.
void TestPaintByParts::eachChangeRepaintsWhereItWasAndIs() {
    QFETCH(int, index);
    const Case& c = cases()[size_t(index)];
    Scene scene;
    QCOMPARE(scene.screen.pixels, scene.screen.whole());
    c.change(scene);
    scene.screen.paintChanges();
    QVERIFY(!scene.screen.last.isEmpty() || c.largestShare == 0);
    QVERIFY2(scene.screen.lastShare() <= c.largestShare, qPrintable(QString::number(scene.screen.lastShare())));
    QCOMPARE(scene.screen.pixels, scene.screen.whole());
    c.change(scene); // again from where the first change left it (most change nothing the second time)
    scene.a->setPosition(15, 170);
    scene.screen.paintChanges();
    QCOMPARE(scene.screen.pixels, scene.screen.whole());
}

void TestPaintByParts::nothingChangedNothingPainted() {
    Scene scene;
    QVERIFY(scene.screen.repaint.takeDirty(scene.screen.base, scene.screen.pixels.rect()).isEmpty());
    // A change under a hidden parent shows nowhere.
    scene.list->setVisible(false);
    scene.screen.paintChanges();
    scene.row->setX(30);
    QVERIFY(scene.screen.repaint.takeDirty(scene.screen.base, scene.screen.pixels.rect()).isEmpty());
}

// A clip playing on the clock repaints the area of its frames each frame, nothing else.
void TestPaintByParts::playingClipRepaintsItsFramesOnly() {
    zeltest::ManualClockScope clock;
    Scene scene;
    scene.clip->play();
    for (int frame = 0; frame < 4; ++frame) {
        clock->stepFrames(1);
        scene.screen.paintChanges();
        QVERIFY(!scene.screen.last.isEmpty());
        const QRectF bothFrames(100, 150, 30, 20);
        QVERIFY(bothFrames.adjusted(-8, -8, 8, 8).contains(QTransform::fromScale(2, 2).mapRect(QRectF(scene.screen.last.boundingRect()))));
        QCOMPARE(scene.screen.pixels, scene.screen.whole());
    }
}

namespace {
// The line still to run of a count-down ring at `step` of 20, on one grid of 18 degrees.
std::shared_ptr<Shape> ringLeft(int step, double width, quint32 rgb) {
    auto arc = std::make_shared<Shape>();
    arc->graphics().lineStyle(width, rgb);
    for (int j = step; j <= 20; ++j) {
        const double a = qDegreesToRadians(18.0 * j);
        if (j == step) arc->graphics().moveTo(40 * std::sin(a), -40 * std::cos(a));
        else arc->graphics().lineTo(40 * std::sin(a), -40 * std::cos(a));
    }
    return arc;
}
} // namespace

// A clip whose frames each put a like shape in the place of the last (a count-down ring) repaints
// only where their pixels differ, from the first time round; a frame whose shape sits elsewhere
// repaints its whole area, and a transparent box above them is blended over the same pixels.
void TestPaintByParts::swappedFramesRepaintWhereTheyDiffer() {
    zeltest::ManualClockScope clock;
    Screen screen;
    screen.host.addChild(box("ground", 0, 0, 200, 200, 0xFFFFFF));
    auto clip = std::make_shared<MovieClip>();
    auto under = std::make_shared<Shape>();
    under->graphics().lineStyle(10, 0xEF5350);
    under->graphics().drawCircle(0, 0, 40);
    clip->addTimelineChild(under, 1, INT_MAX);
    for (int step = 1; step <= 19; ++step) clip->addTimelineChild(ringLeft(step, 12, 0xE3E7EF), step, step);
    auto moved = ringLeft(1, 12, 0xE3E7EF);
    moved->setX(3);
    clip->addTimelineChild(moved, 20, 20);
    clip->setPosition(100, 100);
    screen.host.addChild(clip);
    auto above = box("above", 90, 50, 20, 100, 0x3355AA);
    above->setAlpha(0.5);
    screen.host.addChild(above);
    screen.paintChanges();
    for (int round = 0; round < 3; ++round) {
        for (int frame = 2; frame <= 20; ++frame) {
            clip->gotoAndStop(frame);
            screen.paintChanges();
            QCOMPARE(screen.pixels, screen.whole());
            const double share = screen.lastShare();
            if (frame == 20) QVERIFY2(share > 0.15, qPrintable(QString::number(share)));
            else QVERIFY2(share < 0.03, qPrintable(QStringLiteral("frame %1: %2").arg(frame).arg(share)));
        }
        clip->gotoAndStop(1);
        screen.paintChanges();
        QCOMPARE(screen.pixels, screen.whole());
    }
}

// Two like shapes taken off together and one put in their place: the one it stands for repaints
// where they differ, the other where it was.
void TestPaintByParts::twoTakenOffForOneRepaintBoth() {
    Screen screen;
    screen.host.addChild(box("ground", 0, 0, 200, 200, 0xFFFFFF));
    auto group = std::make_shared<Sprite>();
    auto ring = [] {
        auto r = std::make_shared<Shape>();
        r->graphics().lineStyle(8, 0xEF5350, 0.6);
        r->graphics().drawCircle(100, 100, 30);
        return r;
    };
    auto first = ring(), second = ring(), instead = ring();
    group->addChild(first);
    group->addChild(second);
    screen.host.addChild(group);
    screen.paintChanges();
    group->removeChild(first.get());
    group->removeChild(second.get());
    group->addChildAt(instead, 0);
    screen.paintChanges();
    QCOMPARE(screen.pixels, screen.whole());
}

QTEST_MAIN(TestPaintByParts)
#include "tst_PaintByParts.moc"
