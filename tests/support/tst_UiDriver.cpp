/*
 * Checks the driver against a small scene built anew for every test: a page with a button that
 * counts its clicks and an input field, on a headless stage with a manual clock. The tests act
 * through the driver and then look at the scene itself, at events heard, focus, text and clock
 * time, to see that the action really arrived. For refusals they compare the driver's message,
 * often word for word, so a change of wording in the driver has to be made here too. Native
 * fields, popups and further buttons are added by the tests that need them.
 */
#include "runtime/display/KeyCode.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/services/HeadlessNativeField.h"
#include "runtime/services/NativeTextField.h"
#include "support/ManualClockScope.h"
#include "support/UiDriver.h"

#include <QtTest>

namespace {

// The position is set on the sprite and the rectangle is drawn from its own (0, 0), so the bounds
// on the stage are (x, y, w, h) as long as the parents stay at the origin. The drawing is needed:
// the driver treats an object with empty bounds as hidden.
std::shared_ptr<rt::Sprite> box(const QString& name, double x, double y, double w, double h) {
    auto s = std::make_shared<rt::Sprite>();
    s->setName(name);
    s->setPosition(x, y);
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(0, 0, w, h);
    return s;
}

} // namespace

// The UI driver acts only where a person could: on shown, uncovered, enabled objects.
class tst_UiDriver : public QObject {
    Q_OBJECT

    // stage > user > loginPage > {loginBtn (counts clicks), idTf (input field)}
    void buildScene() {
        m_clock = std::make_unique<zeltest::ManualClockScope>();
        m_host = std::make_unique<rt::HeadlessStage>();
        // The driver keeps references to the host and the clock, so both must exist before it and
        // outlive it.
        m_ui = std::make_unique<zeltest::UiDriver>(*m_host, m_clock->clock());
        m_user = std::make_shared<rt::Sprite>();
        m_user->setName(QStringLiteral("user"));
        m_page = std::make_shared<rt::Sprite>();
        m_page->setName(QStringLiteral("loginPage"));
        // Its centre is (275 + 200 / 2, 900 + 80 / 2) = (375, 940), the point that the tests below
        // expect in events and messages.
        m_btn = box(QStringLiteral("loginBtn"), 275, 900, 200, 80);
        m_btn->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event&) { ++m_clicks; });
        m_field = std::make_shared<rt::TextField>();
        m_field->setName(QStringLiteral("idTf"));
        // Only an Input field can be typed into; the driver refuses other types.
        m_field->setType(rt::TextField::Type::Input);
        m_field->setPosition(100, 400);
        m_field->setWidth(550);
        m_field->setHeight(60);
        m_page->addChild(m_btn);
        m_page->addChild(m_field);
        m_user->addChild(m_page);
        m_host->addChild(m_user);
        // Qt Test uses one object for all the tests, so the count has to go back to zero with each
        // new scene.
        m_clicks = 0;
    }

    // Declared first so that it is also destroyed last, after the host and the driver that use its
    // clock.
    std::unique_ptr<zeltest::ManualClockScope> m_clock;
    std::unique_ptr<rt::HeadlessStage> m_host;
    std::unique_ptr<zeltest::UiDriver> m_ui;
    std::shared_ptr<rt::Sprite> m_user, m_page, m_btn;
    std::shared_ptr<rt::TextField> m_field;
    int m_clicks = 0;

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row, so a row that hides
    // or removes the button does not affect the next.
    void init() { buildScene(); }
    // Takes the scene down in the order of use: the driver first, as it refers to the host and the
    // clock, then the objects, the host, and the clock last.
    void cleanup() {
        m_ui.reset();
        m_user.reset();
        m_page.reset();
        m_btn.reset();
        m_field.reset();
        m_host.reset();
        m_clock.reset();
    }

    void findsByNamePathAtAnyDepth() {
        QCOMPARE(m_ui->find("user.loginPage.loginBtn"), std::static_pointer_cast<rt::DisplayObject>(m_btn));
        // loginPage is left out of the path: a name may be found at any depth below the one before
        // it.
        QCOMPARE(m_ui->find("user.loginBtn"), std::static_pointer_cast<rt::DisplayObject>(m_btn));
        QCOMPARE(zeltest::UiDriver::pathOf(m_btn.get()), QStringLiteral("stage.user.loginPage.loginBtn"));
        QVERIFY(!m_ui->find("user.signUpPage.loginBtn"));
        // The message names the part that failed and the object it was looked for under, not just
        // the whole path.
        QCOMPARE(m_ui->error(), QStringLiteral("no \"signUpPage\" below stage.user (path \"user.signUpPage.loginBtn\")"));
        // The second button sits beside the first in loginPage, so both are found at the same
        // nearest depth and neither wins. At a lesser depth it would simply have been found first.
        m_page->addChild(box(QStringLiteral("loginBtn"), 0, 0, 10, 10));
        QVERIFY(!m_ui->find("loginBtn"));
        QVERIFY2(m_ui->error().contains("ambiguous"), qPrintable(m_ui->error()));
    }

    void tapPressesAndReleasesAtTheCentre() {
        QPointF down;
        m_btn->addEventListener(rt::MouseEvent::MOUSE_DOWN, [&down](rt::Event& e) {
            auto& m = static_cast<rt::MouseEvent&>(e);
            down = QPointF(m.stageX(), m.stageY());
        });
        // The listener above records where the press lands, while m_clicks shows that press and
        // release together made one click.
        QVERIFY2(m_ui->tap("loginBtn"), qPrintable(m_ui->error()));
        QCOMPARE(m_clicks, 1);
        QCOMPARE(down, QPointF(375, 940));
    }

    // A container that takes the pointer for its whole subtree is where a tap on a part lands.
    void aTapOnAPartGoesToTheContainerThatTakesThePointer() {
        int pageClicks = 0;
        m_page->addEventListener(rt::MouseEvent::CLICK, [&pageClicks](rt::Event&) { ++pageClicks; });
        // The hit test now gives the page instead of the button. The driver accepts that, because
        // an ancestor with mouseChildren false takes the pointer for everything inside it, and the
        // click is counted on the page alone.
        m_page->setMouseChildren(false);
        QVERIFY2(m_ui->tap("loginBtn"), qPrintable(m_ui->error()));
        QCOMPARE(pageClicks, 1);
        QCOMPARE(m_clicks, 0);
    }

    // Each row breaks one condition and expects the exact message, which shows that the right
    // check refused the tap and not merely that some check did.
    void aTapThatNoPersonCouldMakeFails_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        QTest::newRow("invisible") << "invisible" << "loginBtn is hidden: it is invisible (visible false)";
        QTest::newRow("parent invisible") << "parent invisible"
                                          << "loginBtn is hidden: stage.user.loginPage is invisible (visible false)";
        QTest::newRow("transparent") << "transparent" << "loginBtn is hidden: it is transparent (alpha 0)";
        QTest::newRow("removed") << "removed" << "no \"loginBtn\" below stage (path \"loginBtn\")";
        // Only x is moved, to 900, beyond the right edge; y stays at 900, hence (900, 900).
        QTest::newRow("off the stage") << "off stage" << "loginBtn is hidden: it lies off the stage at (900, 900)";
        // The reason has two parts: the button's own switch, and what the hit test found instead.
        // The page and user draw nothing there, so no other object is named.
        QTest::newRow("disabled") << "disabled"
                                  << "loginBtn cannot be tapped at (375, 940): it is disabled (mouseEnabled false); "
                                     "nothing there takes the pointer";
        QTest::newRow("covered by a popup") << "covered"
                                            << "loginBtn cannot be tapped at (375, 940): covered by stage.popup";
        QTest::newRow("masked out") << "masked" << "loginBtn is masked out at its centre (375, 940) (mask of stage.user.loginPage.loginBtn)";
    }
    void aTapThatNoPersonCouldMakeFails() {
        QFETCH(QString, how);
        QFETCH(QString, message);
        if (how == "invisible") m_btn->setVisible(false);
        if (how == "parent invisible") m_page->setVisible(false);
        if (how == "transparent") m_btn->setAlpha(0);
        if (how == "removed") m_btn->removeFromParent();
        if (how == "off stage") m_btn->setX(900);
        if (how == "disabled") m_btn->setMouseEnabled(false);
        // Added to the host after user, so it lies on top, and it is large enough to cover the
        // button's centre.
        if (how == "covered") m_host->addChild(box(QStringLiteral("popup"), 0, 0, 750, 1334));
        if (how == "masked") {
            // The mask shows only y 900 to 920 of a button that reaches from 900 to 980. A strip
            // stays visible, but the centre at 940 does not, and the centre is what a tap aims at.
            auto mask = box(QStringLiteral("mask"), 275, 900, 200, 20);
            m_page->addChild(mask);
            m_btn->setMask(mask);
        }
        QVERIFY(!m_ui->tap("loginBtn"));
        QCOMPARE(m_ui->error(), message);
        // A refused tap must not press at all, so the count stays at zero in every row.
        QCOMPARE(m_clicks, 0);
    }

    void aDisabledButtonCannotBeTapped() {
        auto button = std::make_shared<rt::SimpleButton>();
        button->setName(QStringLiteral("okBtn"));
        button->setUpState(box(QString(), 0, 0, 100, 100));
        // This is the button's own enabled flag, not mouseEnabled as in the row above. The driver
        // checks it before the hit test, so the message gives no point.
        button->setEnabled(false);
        m_page->addChild(button);
        QVERIFY(!m_ui->tap("okBtn"));
        QCOMPARE(m_ui->error(), QStringLiteral("okBtn is disabled (enabled false)"));
    }

    void aNativeFieldCoversWhatLiesUnderIt() {
        auto native = std::make_shared<rt::NativeTextField>();
        // Covers y 880 to 1000 across the width, and so the button's centre at 940. The field is
        // attached to the stage and not added as a child, so the driver has to ask for it apart
        // from the display list.
        native->setViewPort(QRectF(0, 880, 750, 120));
        native->setStage(m_host->stagePtr());
        QVERIFY(!m_ui->tap("loginBtn"));
        QVERIFY2(m_ui->error().contains("covered at (375, 940) by a native text field"), qPrintable(m_ui->error()));
        // An invisible native field no longer stands in the way, so the same tap goes through.
        native->setVisible(false);
        QVERIFY2(m_ui->tap("loginBtn"), qPrintable(m_ui->error()));
        native->dispose();
    }

    void dragMovesAFrameAStep() {
        QList<double> xs;
        m_host->stage().addEventListener(rt::MouseEvent::MOUSE_MOVE, [&xs](rt::Event& e) {
            xs.append(static_cast<rt::MouseEvent&>(e).stageX());
        });
        const qint64 start = m_clock->clock().now();
        QVERIFY2(m_ui->drag("loginBtn", -200, 0, 4), qPrintable(m_ui->error()));
        // The press is at x 375 and each of the 4 steps moves -200 / 4 = -50. The exact list also
        // shows that neither the press nor the release adds a move of its own.
        QCOMPARE(xs, (QList<double>{325, 275, 225, 175}));
        // One frame for each step: 4 frames of at least 16 ms make 64 ms or more.
        QVERIFY(m_clock->clock().now() - start >= 4 * 16);
        m_btn->setVisible(false);
        QVERIFY(!m_ui->drag("loginBtn", 10, 0));
    }

    void typesIntoADrawnInputField() {
        QVERIFY2(m_ui->type("idTf", QStringLiteral("learner1")), qPrintable(m_ui->error()));
        QCOMPARE(m_ui->text("idTf"), QStringLiteral("learner1"));
        // The field keeps the focus after typing, so that further keys would go to it.
        QCOMPARE(m_host->stage().focus(), std::static_pointer_cast<rt::InteractiveObject>(m_field));
        // A Dynamic field shows text but takes none. No native field lies over it either, so both
        // ways of typing are closed.
        m_field->setType(rt::TextField::Type::Dynamic);
        QVERIFY(!m_ui->type("idTf", QStringLiteral("x")));
        QCOMPARE(m_ui->error(), QStringLiteral("idTf is neither an input field nor under a native field"));
    }

    // The box a native field lies over is where a person types into that field.
    void typesIntoTheNativeFieldOverADrawnBox() {
        auto native = std::make_shared<rt::NativeTextField>();
        // The same rectangle as idTf, so the centre of the drawn field, (375, 430), falls inside
        // the native one.
        native->setViewPort(QRectF(100, 400, 550, 60));
        native->setStage(m_host->stagePtr());
        int enters = 0;
        native->addEventListener(rt::KeyboardEvent::KEY_DOWN, [&enters](rt::Event& e) {
            if (static_cast<rt::KeyboardEvent&>(e).keyCode == rt::KeyCode::ENTER) ++enters;
        });
        QVERIFY2(m_ui->type("idTf", QStringLiteral("abc")), qPrintable(m_ui->error()));
        // The letters are in the native field, although the path named the drawn one beneath it.
        QCOMPARE(native->text(), QStringLiteral("abc"));
        QVERIFY(native->hasFocus());
        // No path is given here: key() finds the native field because type() left the focus in it.
        QVERIFY(m_ui->key(rt::KeyCode::ENTER));
        QCOMPARE(enters, 1);
        native->setEditable(false);
        QVERIFY(!m_ui->type("idTf", QStringLiteral("d")));
        QCOMPARE(m_ui->error(), QStringLiteral("idTf: the native field over it is read-only"));
        native->dispose();
    }

    // --- the desktop form's mouse and keyboard

    // A button's over face shows while the pointer rests on it and goes when it leaves; a pointer
    // cannot rest on what a person cannot reach.
    void hoverShowsTheOverLookUntilThePointerLeaves() {
        auto button = std::make_shared<rt::SimpleButton>(box(QString(), 0, 0, 100, 60), nullptr);
        auto over = box(QString(), 0, 0, 100, 60);
        // box() has already drawn its usual colour, so that is cleared and the same rectangle
        // filled with another. The two faces differ in colour only, which is what the picture
        // comparison has to notice.
        over->graphics().clear();
        over->graphics().beginFill(0xFF8800);
        over->graphics().drawRect(0, 0, 100, 60);
        button->setOverState(over);
        button->setHitTestState(box(QString(), 0, 0, 100, 60));
        button->setName(QStringLiteral("menuBtn"));
        button->setPosition(50, 50);
        m_page->addChild(button);
        QVERIFY2(m_ui->showsOverLook("menuBtn"), qPrintable(m_ui->error()));
        // showsOverLook() leaves the pointer on the button, so it is still in its over state here.
        QCOMPARE(button->state(), rt::SimpleButton::State::Over);
        m_ui->leave();
        QCOMPARE(button->state(), rt::SimpleButton::State::Up);
        // A plain sprite has no over face, so its two pictures are equal and the driver says so.
        QVERIFY(!m_ui->showsOverLook("loginBtn"));
        QCOMPARE(m_ui->error(), QStringLiteral("loginBtn looks the same under the pointer as away from it"));
        m_host->addChild(box(QStringLiteral("popup"), 0, 0, 750, 1334));
        QVERIFY(!m_ui->hover("menuBtn"));
        QVERIFY2(m_ui->error().contains("covered by stage.popup"), qPrintable(m_ui->error()));
    }

    // Each notch is 3 wheel units, positive away from the user, over the object's centre.
    void theWheelTurnsOverTheObject_data() {
        QTest::addColumn<int>("notches");
        QTest::addColumn<int>("delta");
        // The sign follows the notches and each counts 3: 1 gives 3, and -2 gives -6.
        QTest::newRow("one notch away") << 1 << 3;
        QTest::newRow("two notches towards") << -2 << -6;
    }
    void theWheelTurnsOverTheObject() {
        QFETCH(int, notches);
        QFETCH(int, delta);
        QList<int> deltas;
        QPointF at;
        m_btn->addEventListener(rt::MouseEvent::MOUSE_WHEEL, [&](rt::Event& e) {
            const auto& wheel = static_cast<rt::MouseEvent&>(e);
            deltas.append(wheel.delta);
            at = QPointF(wheel.stageX(), wheel.stageY());
        });
        QVERIFY2(m_ui->wheel("loginBtn", notches), qPrintable(m_ui->error()));
        // The list holds one value: two notches arrive as a single event of -6, not as two of -3.
        QCOMPARE(deltas, QList<int>{delta});
        QCOMPARE(at, QPointF(375, 940));
        m_btn->setVisible(false);
        QVERIFY(!m_ui->wheel("loginBtn", 1));
    }

    // A drag in its parts: the dragged object follows while the button is held, and stops at the
    // release.
    void aDragHeldAcrossFramesUntilReleased() {
        auto thumb = box(QStringLiteral("thumb"), 700, 100, 20, 60);
        // The drag is held to a rectangle of no width, from (700, 0) to (700, 500), so the thumb
        // moves up and down only.
        thumb->addEventListener(rt::MouseEvent::MOUSE_DOWN, [thumb](rt::Event&) { thumb->startDrag(false, QRectF(700, 0, 0, 500)); });
        m_host->stage().addEventListener(rt::MouseEvent::MOUSE_UP, [thumb](rt::Event&) { thumb->stopDrag(); });
        m_page->addChild(thumb);
        QVERIFY2(m_ui->press("thumb"), qPrintable(m_ui->error()));
        // The press was at the thumb's centre, (710, 130). Four steps of 50 take the pointer to y
        // 330, and the thumb follows by the same 200, from 100 to 300.
        m_ui->moveBy(0, 200, 4);
        QCOMPARE(thumb->y(), 300.0);
        QVERIFY(m_host->stage().pointerDown());
        m_ui->release();
        QVERIFY(!m_host->stage().pointerDown());
        // The pointer moves another 100 with the button up. Were the drag still on, the thumb
        // would be at 400.
        m_ui->moveBy(0, 100, 1);
        QCOMPARE(thumb->y(), 300.0);
    }

    // Physical letters: capitals with Shift, to the stage when nothing has the focus, typed into a
    // focused native field otherwise.
    void keysGoWhereAKeyboardSendsThem() {
        QStringList heard;
        m_host->stage().addEventListener(rt::KeyboardEvent::KEY_DOWN, [&heard](rt::Event& e) {
            const auto& key = static_cast<rt::KeyboardEvent&>(e);
            heard << QStringLiteral("%1%2").arg(key.keyCode).arg(key.shiftKey ? QStringLiteral("+shift") : QString());
        });
        m_ui->keys(QStringLiteral("Ap\n"));
        // Key codes stand for keys, not letters: A is 65 with Shift, a small p is 80 without it,
        // and "\n" is Enter, 13.
        QCOMPARE(heard, (QStringList{"65+shift", "80", "13"}));
        QVERIFY(m_ui->key(rt::KeyCode::A, {}, rt::Stage::Modifiers{.shift = true}));
        QCOMPARE(heard.last(), QStringLiteral("65+shift"));

        auto native = std::make_shared<rt::NativeTextField>();
        native->setViewPort(QRectF(100, 400, 550, 60));
        native->setStage(m_host->stagePtr());
        // Typing an empty text only taps into the native field, which gives it the focus and
        // leaves it empty for the keys below.
        QVERIFY2(m_ui->type("idTf", QString()), qPrintable(m_ui->error()));
        heard.clear();
        m_ui->keys(QStringLiteral("Kim"));
        QCOMPARE(native->text(), QStringLiteral("Kim"));
        // The stage's listener heard these keys before; now the focused native field takes them
        // and none reaches the stage.
        QVERIFY(heard.isEmpty());
        native->dispose();
    }

    void waitsOnTheManualClockUpToItsBound() {
        bool ready = false;
        m_clock->clock().setTimeout(500, [&ready] { ready = true; });
        const qint64 start = m_clock->clock().now();
        QVERIFY(m_ui->waitUntil([&ready] { return ready; }, 1000));
        // The clock moves by whole frames, so the wait may end a little after the timer's 500 ms;
        // the margin of 20 leaves room for that, while a wait that ran on to its 1000 ms bound
        // would fail here.
        QVERIFY(m_clock->clock().now() - start >= 500 && m_clock->clock().now() - start < 520);
        // The third argument becomes the subject of the message, which otherwise speaks of "the
        // condition".
        QVERIFY(!m_ui->waitUntil([] { return false; }, 200, QStringLiteral("the login screen")));
        QCOMPARE(m_ui->error(), QStringLiteral("the login screen did not happen within 200 ms"));
    }

    void waitsUntilACoveringPopupIsGone() {
        auto popup = box(QStringLiteral("popup"), 0, 0, 750, 1334);
        m_host->addChild(popup);
        m_clock->clock().setTimeout(300, [popup] { popup->removeFromParent(); });
        QVERIFY2(m_ui->waitForTappable("loginBtn", 1000), qPrintable(m_ui->error()));
        // The tap needs no further wait: waitForTappable() makes the same checks as tap().
        QVERIFY(m_ui->tap("loginBtn"));
        // The timer has already fired, so this time nothing removes the popup and the wait runs to
        // its bound.
        m_host->addChild(popup);
        QVERIFY(!m_ui->waitForTappable("loginBtn", 100));
        // The last refusal is kept behind the time waited, so the message still names what covers
        // the button.
        QCOMPARE(m_ui->error(), QStringLiteral("after 100 ms: loginBtn cannot be tapped at (375, 940): covered by stage.popup"));
    }
};

QTEST_MAIN(tst_UiDriver)
#include "tst_UiDriver.moc"
