/*
 * Runs SettingTouchScroll on real TouchScroller objects. setDefault gives a scroller its content,
 * places it on a parent by the phone or desktop viewport and returns it to the top. After
 * watchTapVersusDrag, isTap tells whether the finger stayed close enough to its press to count as
 * a tap. The form of the app lives in the shared ZelCtrl, so init() sets up a new RunScope and the
 * mobile flag before each test.
 */
#include "app/model/ZelCtrl.h"
#include "app/model/module/SettingTouchScroll.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/Shape.h"
#include "runtime/services/TouchScroller.h"
#include "support/RunScope.h"

#include <QtTest>

using zel::SettingTouchScroll;

namespace {
// A list of `rows` rows 100 high and 750 wide.
std::shared_ptr<rt::Sprite> list(int rows) {
    // Ten rows make a content 1000 high; in the 500 high phone viewport that leaves 500 to scroll.
    auto content = std::make_shared<rt::Sprite>();
    for (int i = 0; i < rows; ++i) {
        auto row = std::make_shared<rt::Shape>();
        row->graphics().beginFill(i % 2 ? 0xEEEEEE : 0xDDDDDD);
        row->graphics().drawRect(0, 0, 750, 100);
        row->graphics().endFill();
        row->setY(i * 100);
        content->addChild(row);
    }
    return content;
}

// The values are x, y, width and height. The two viewports differ in all four, so a test that gets
// the wrong one fails on any of them.
const SettingTouchScroll::Viewport PHONE{0, 200, 750, 500};
const SettingTouchScroll::Viewport DESKTOP{100, 50, 600, 300};
} // namespace

class TestSettingTouchScroll : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_run = std::make_unique<zeltest::RunScope>();
        zel::ZelCtrl::gi().isMobile = true;
    }
    void cleanup() { m_run.reset(); }

    void appliesTheSetUp_data() {
        QTest::addColumn<bool>("plainTouch");
        QTest::newRow("plain touch") << true;
        QTest::newRow("sticky touch") << false;
    }
    void appliesTheSetUp() {
        QFETCH(bool, plainTouch);
        auto parent = std::make_shared<rt::Sprite>();
        // A child that is there beforehand, so that the check on the last child below shows the
        // scroller going on top of it.
        parent->addChild(std::make_shared<rt::Sprite>());
        auto scroller = std::make_shared<rt::TouchScroller>();
        SettingTouchScroll::setDefault(*scroller, list(10), *parent, PHONE, DESKTOP, plainTouch);
        // The flag is turned round: plain touch means that sticky touch is off.
        QCOMPARE(scroller->stickyTouch(), !plainTouch);
        QCOMPARE(scroller->wheelStep(), 15.0);
        QCOMPARE(parent->getChildAt(parent->numChildren() - 1), std::static_pointer_cast<rt::DisplayObject>(scroller));
        QCOMPARE(scroller->x(), 0.0);
        QCOMPARE(scroller->y(), 200.0);
        QCOMPARE(scroller->viewportSize(), QSizeF(750, 500));
        QCOMPARE(scroller->percentY(), 0.0);
    }

    void desktopFormTakesTheDesktopViewport() {
        // The form has to be set before setDefault, which chooses between the two viewports.
        zel::ZelCtrl::gi().setForm(zel::AppForm::desktop());
        auto parent = std::make_shared<rt::Sprite>();
        auto scroller = std::make_shared<rt::TouchScroller>();
        SettingTouchScroll::setDefault(*scroller, list(10), *parent, PHONE, DESKTOP);
        QCOMPARE(scroller->x(), 100.0);
        QCOMPARE(scroller->y(), 50.0);
        QCOMPARE(scroller->viewportSize(), QSizeF(600, 300));
    }

    // The jump shows the end at once; a second set-up returns to the top.
    void jumpAndSetUpAgain() {
        auto parent = std::make_shared<rt::Sprite>();
        auto content = list(10);
        auto scroller = std::make_shared<rt::TouchScroller>();
        SettingTouchScroll::setDefault(*scroller, content, *parent, PHONE, DESKTOP);
        scroller->setPercentY(100);
        // Carries out the pending jump; afterwards nothing may still be gliding.
        scroller->_kell_goMover();
        QVERIFY(!scroller->isGliding());
        // The full way down is the viewport height less the content height: 500 - 1000 = -500.
        QCOMPARE(content->y(), -500.0);
        SettingTouchScroll::setDefault(*scroller, content, *parent, PHONE, DESKTOP);
        QCOMPARE(scroller->percentY(), 0.0);
        QCOMPARE(content->y(), 0.0);
        // Setting up the same scroller on the same parent again must not leave it there twice.
        QCOMPARE(parent->numChildren(), 1);
    }

    // A move of exactly the tolerance is still a tap; farther is a drag, and the content follows.
    void tapVersusDrag_data() {
        QTest::addColumn<double>("dy");
        QTest::addColumn<bool>("tap");
        QTest::newRow("no move") << 0.0 << true;
        QTest::newRow("exactly the tolerance down") << rt::TouchScroller::BLOCK_CNT << true;
        QTest::newRow("exactly the tolerance up") << -rt::TouchScroller::BLOCK_CNT << true;
        // Half a unit past the tolerance is enough to make a drag, so the limit itself is the last
        // distance that is a tap.
        QTest::newRow("just past it") << rt::TouchScroller::BLOCK_CNT + 0.5 << false;
        QTest::newRow("a real drag up") << -150.0 << false;
    }
    void tapVersusDrag() {
        QFETCH(double, dy);
        QFETCH(bool, tap);
        rt::HeadlessStage host;
        host.stage().setMouseIsTouch(true); // the phone form: the content follows the finger
        auto parent = std::make_shared<rt::Sprite>();
        host.addChild(parent);
        auto content = list(10);
        auto scroller = std::make_shared<rt::TouchScroller>();
        SettingTouchScroll::setDefault(*scroller, content, *parent, PHONE, DESKTOP);
        SettingTouchScroll::watchTapVersusDrag(*scroller);
        // Inside the phone viewport, which runs from y 200 to 700; the longest drag, 150 up, ends
        // at 300 and stays inside.
        const QPointF at(375, 450);
        host.press(at);
        // A press counts as a tap until a move goes too far.
        QVERIFY(SettingTouchScroll::isTap(*scroller));
        // The finger gets there in two moves, so -150 goes through -75 first and the distance has
        // to be taken from the press, not from the last move.
        host.move(at + QPointF(0, dy / 2));
        host.move(at + QPointF(0, dy));
        host.release(at + QPointF(0, dy));
        QCOMPARE(SettingTouchScroll::isTap(*scroller), tap);
        // Checked for upward moves only, since the content starts at its top. It follows even
        // within the tolerance, where the press is still a tap.
        if (dy < 0) QCOMPARE(content->y(), dy); // the row under the finger moved with it
        // The next press starts clean.
        host.press(at);
        // After a drag this shows that the new press has cleared the old verdict.
        QVERIFY(SettingTouchScroll::isTap(*scroller));
        host.release(at);
    }

private:
    std::unique_ptr<zeltest::RunScope> m_run;
};

QTEST_MAIN(TestSettingTouchScroll)
#include "tst_SettingTouchScroll.moc"
