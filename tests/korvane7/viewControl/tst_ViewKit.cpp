/*
 * Exercises the sliders, button press motions, bubbling events and simple shapes under a manual
 * clock, so motion advances only when a test steps frames. The motion tests put buttons on a
 * headless stage, send presses and releases at stage coordinates, step frames and then read the
 * scale. Much of the checking concerns lifetime: what still moves, and what must stop, once a
 * slider, target, view, motion or bundle has gone away.
 */
#include "korvane7/event/CustomEvent.h"
#include "korvane7/event/MultiEventListener.h"
#include "korvane7/viewComponent/BasicSprite.h"
#include "korvane7/viewComponent/Section.h"
#include "korvane7/viewControl/BtnMotionBundle.h"
#include "korvane7/viewControl/Slider.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/Sprite.h"
#include "support/ManualClockScope.h"

#include <QtTest>

using namespace korvane7;

namespace {
// The drawn square gives the sprite its size, so press points follow from it: a box at x 200 with
// the default size spans 200 to 300, and a press at 250, 50 lands on it.
std::shared_ptr<rt::Sprite> box(double x, double y, double size = 100) {
    auto s = std::make_shared<rt::Sprite>();
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(0, 0, size, size);
    s->graphics().endFill();
    s->setPosition(x, y);
    return s;
}
} // namespace

class tst_ViewKit : public QObject {
    Q_OBJECT

    std::unique_ptr<zeltest::ManualClockScope> m_clock;
    void frames(int n) { m_clock->clock().stepFrames(n); }

private Q_SLOTS:
    // A new clock for each test and data row; frames() dereferences it, so it has to exist before
    // a test body runs.
    void init() { m_clock = std::make_unique<zeltest::ManualClockScope>(); }
    void cleanup() { m_clock.reset(); }

    void sliderFrameCounts_data() {
        QTest::addColumn<QString>("prop");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<int>("lastFrame");
        QTest::newRow("300 px slide") << "x" << 0.0 << 300.0 << 22;
        QTest::newRow("300 px back") << "y" << 300.0 << 0.0 << 22;
        QTest::newRow("fade out") << "alpha" << 1.0 << 0.0 << 8;
        // A move to the value already held still completes, on frame 1 and not inside move(). A
        // COMPLETE sent from move() would store frame 0, which the loop reads as "not yet
        // completed".
        QTest::newRow("to the present value") << "x" << 40.0 << 40.0 << 1;
    }
    void sliderFrameCounts() {
        QFETCH(QString, prop);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(int, lastFrame);
        auto target = box(0, 0);
        Slider::write(*target, prop, from);
        auto slider = std::make_shared<Slider>(target, prop);
        int completedOn = 0;
        int frame = 0;
        slider->addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { completedOn = frame; });
        slider->move(to);
        // frame goes up before the clock steps, so the listener stores the number of the running
        // frame, counted from 1. The cap of 40 lies above the longest expected run of 22 and turns
        // a slider that never ends into a failed compare instead of a hang.
        while (frame < 40 && completedOn == 0) {
            ++frame;
            frames(1);
        }
        QCOMPARE(completedOn, lastFrame);
        // QCOMPARE allows doubles a small relative error, but none when the expected value is 0,
        // so "fade out" and "300 px back" must land on exactly 0.
        QCOMPARE(Slider::read(*target, prop), to);
        QVERIFY(!slider->isMoving());
    }

    void disposingOneSliderLeavesTheOther() {
        auto a = box(0, 0);
        auto b = box(0, 0);
        auto sa = std::make_shared<Slider>(a, "x");
        auto sb = std::make_shared<Slider>(b, "x");
        QStringList done;
        sa->addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { done << "a"; });
        sb->addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { done << "b"; });
        sa->move(300);
        sb->move(300);
        frames(3);
        // Three frames into a 22-frame slide, so a stands somewhere between 0 and 300. After
        // dispose() it must stay there and send no COMPLETE, while the 30 further frames are more
        // than b needs to arrive.
        const double where = a->x();
        sa->dispose();
        frames(30);
        QCOMPARE(done, QStringList{"b"});
        QCOMPARE(a->x(), where);
        QCOMPARE(b->x(), 300.0);
    }

    void sliderEndsQuietlyWhenItsTargetIsGone() {
        auto target = box(0, 0);
        auto slider = std::make_shared<Slider>(target, "x");
        bool completed = false;
        slider->addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { completed = true; });
        slider->move(300);
        frames(2);
        // This drops the last owner of the sprite, because the slider does not keep its target
        // alive. The slider has to notice on a later frame and stop without sending COMPLETE.
        target.reset();
        frames(30);
        QVERIFY(!completed);
        QVERIFY(!slider->isMoving());
        // A slider dropped mid-motion leaves nothing behind on the frame tick.
        auto other = box(0, 0);
        auto dropped = std::make_shared<Slider>(other, "x");
        dropped->move(100);
        dropped.reset();
        frames(3);
        QCOMPARE(other->x(), 0.0);
    }

    void pressMotion() {
        rt::HeadlessStage host;
        auto button = box(100, 100);
        host.addChild(button);
        BtnMotionBundle bundle;
        BtnMotionBundle::Buttons buttons{button};
        bundle.addBtns(buttons);
        // addBtns empties the list it is handed, so a caller that still needs the buttons must
        // keep its own pointers.
        QVERIFY(buttons.isEmpty());
        host.press({150, 150});
        frames(1);
        // The first frame covers 0.04 of the 0.1 between full size and the pressed scale of 0.9.
        // Later steps close in on 0.9, hence the tolerance in the check after 20 more frames.
        QCOMPARE(button->scaleX(), 0.96);
        frames(20);
        QVERIFY(qAbs(button->scaleX() - 0.9) < 1e-3);
        host.release({600, 900}); // anywhere on the stage
        int n = 0;
        // The loop ends early only when the scale is exactly 1.0, so the count of 4 also proves
        // that the way back finishes on the full value and does not just approach it.
        while (button->scaleX() != 1.0 && n < 30) {
            frames(1);
            ++n;
        }
        QCOMPARE(n, 4);
        QCOMPARE(button->scaleY(), 1.0);
        QVERIFY(!bundle.bundle().first()->isStepping());
        // Armed again for the next press.
        host.press({150, 150});
        frames(1);
        QVERIFY(button->scaleX() < 1.0);
        host.release({150, 150});
        frames(10);
        QCOMPARE(button->scaleX(), 1.0);
    }

    void pressAndReleaseWithinOneFrame() {
        rt::HeadlessStage host;
        auto button = box(0, 0);
        host.addChild(button);
        BtnMotionBundle bundle;
        bundle.addBtns({button});
        // Press and release both arrive before any frame has run, so the release must cancel the
        // shrink that has not started; otherwise the next frame would leave the button below full
        // size.
        host.tap(50, 50);
        frames(1);
        QCOMPARE(button->scaleX(), 1.0);
        QVERIFY(!bundle.bundle().first()->isStepping());
    }

    void removeDuringMotionAndOffStage() {
        rt::HeadlessStage host;
        auto view = std::make_shared<Section>();
        auto a = box(0, 0);
        auto b = box(200, 0);
        view->addChild(a);
        view->addChild(b);
        host.addChild(view);
        BtnMotionBundle bundle;
        bundle.addBtns({a, b});
        host.press({50, 50});
        frames(2);
        const double pressed = a->scaleX();
        view->dispose(); // the view leaves the stage mid-motion
        QVERIFY(!view->parent());
        // Removal has to work although the buttons have no stage now. The bundle ends empty and a
        // stays at the scale it reached after two frames, with nothing easing it back to 1.0.
        bundle.removeBtns();
        QVERIFY(bundle.bundle().isEmpty());
        frames(5);
        QCOMPARE(a->scaleX(), pressed); // keeps the scale it had
        // Back on the stage, b could be pressed again; its unchanged scale shows that its press
        // listener went as well, not only the running motion of a.
        host.addChild(view);
        host.press({250, 50});
        frames(2);
        QCOMPARE(b->scaleX(), 1.0); // no motion any more
        host.release({250, 50});
        BtnMotionBundle never;
        never.removeBtns();
    }

    void motionHeldOnlyByItsButtonCanBeRemoved() {
        rt::HeadlessStage host;
        auto button = box(0, 0);
        host.addChild(button);
        // A raw pointer, valid only as long as the button's press listener owns the motion. Treat
        // it as dangling once removeBtn() has returned.
        BtnMotion* motion = nullptr;
        {
            auto made = BtnMotion::make();
            made->addBtn(button);
            motion = made.get(); // from here on the button's press listener alone holds it
        }
        motion->removeBtn(); // lets go of that listener without touching a freed motion
        host.press({50, 50});
        frames(2);
        QCOMPARE(button->scaleX(), 1.0);
        host.release({50, 50});
    }

    void motionOwnedInPlace() {
        rt::HeadlessStage host;
        auto button = box(0, 0);
        host.addChild(button);
        {
            BtnMotion motion; // not shared-owned
            motion.addBtn(button);
            host.press({50, 50});
            frames(1);
            QCOMPARE(button->scaleX(), 0.96);
            host.release({50, 50});
            frames(10);
            QCOMPARE(button->scaleX(), 1.0);
            // A second press leaves the motion in mid-shrink when the block ends, so its
            // destructor has to detach the listeners and the frame callback by itself. The button
            // then keeps the reduced scale through later frames, releases and presses.
            host.press({50, 50});
            frames(1);
        }
        // Gone mid-press: its listeners and frame callback went with it.
        const double scale = button->scaleX();
        frames(3);
        host.release({50, 50});
        host.press({50, 50});
        frames(2);
        QCOMPARE(button->scaleX(), scale);
    }

    void replacedBundleLeavesItsMotionsOnTheirButtons() {
        rt::HeadlessStage host;
        auto a = box(0, 0);
        auto b = box(200, 0);
        host.addChild(a);
        host.addChild(b);
        BtnMotionBundle bundle;
        bundle.addBtns({a});
        // The second call replaces the bundle's list, so removeBtns() reaches only b. The motion
        // of a lives on through its button's listener and still answers a press.
        bundle.addBtns({b});
        bundle.removeBtns();
        host.press({50, 50});
        frames(1);
        QVERIFY(a->scaleX() < 1.0);
        host.release({50, 50});
        frames(10);
    }

    void customEventBubblesFromADeepRow() {
        auto screen = std::make_shared<Section>();
        auto list = std::make_shared<rt::Sprite>();
        auto row = std::make_shared<rt::Sprite>();
        screen->addChild(list);
        list->addChild(row);
        QString seen;
        int index = -1;
        screen->addEventListener("StudyView_CUSTOM_EVENT", [&](rt::Event& e) {
            // The cast holds because only CustomEvent objects are dispatched under this type here.
            // eventData() and dataAs<int>() can be dereferenced since the event below carries data
            // with an int, 3; an event built from a name alone has no data, as the bare one shows.
            auto& custom = static_cast<CustomEvent&>(e);
            seen = custom.eventData()->eventName;
            index = *custom.eventData()->dataAs<int>();
        });
        CustomEvent event("StudyView_CUSTOM_EVENT", CustomEventData("EVENT_SELECT_ROW", 3));
        // Dispatched two levels below the listener: the event climbs from row through list to
        // screen.
        row->dispatchEvent(event);
        QCOMPARE(seen, QStringLiteral("EVENT_SELECT_ROW"));
        QCOMPARE(index, 3);
        CustomEvent bare("EVENT_KEEP_ROW");
        QVERIFY(!bare.eventData());
        QVERIFY(bare.bubbles());
    }

    void multiListenerSubscribesLastFirst() {
        rt::EventDispatcher source;
        QStringList heard;
        MultiEventListener::add(source, [&](rt::Event& e) { heard << e.type(); }, {"complete", "ioError"});
        source.dispatchEvent("ioError");
        source.dispatchEvent("complete");
        source.dispatchEvent("other");
        // The list follows the order of dispatch, not that of the names given to add(), and the
        // unlisted "other" never reaches the callback.
        QCOMPARE(heard, (QStringList{"ioError", "complete"}));
    }

    void shapesAndSections() {
        auto rect = std::make_shared<BasicSprite>(BasicSprite::RECT, 0xFF5300, 0, 0, 100, 300);
        QCOMPARE(rect->height(), 300.0);
        // The last argument is the radius, so 20 gives a width of 40, wherever the centre lies.
        auto circle = std::make_shared<BasicSprite>(BasicSprite::CIRCLE, 0xFF5300, 10, 10, 20);
        QCOMPARE(circle->width(), 40.0);
        auto none = std::make_shared<BasicSprite>(BasicSprite::NONE);
        QCOMPARE(none->width(), 0.0);
        auto section = std::make_shared<Section>();
        section->addChild(rect);
        // Disposing a child also takes it out of its parent, which is why the section counts 0
        // children afterwards.
        rect->dispose();
        QCOMPARE(section->numChildren(), 0);
        QCOMPARE(section->sectionName, QString());
        section->dispose(); // no container: nothing happens
    }
};

QTEST_MAIN(tst_ViewKit)
#include "tst_ViewKit.moc"
