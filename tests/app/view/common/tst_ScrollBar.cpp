#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/view/shell/BaseMediator.h"
#include "app/view/common/ScrollBar.h"
#include "app/view/common/ScrollPane.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/display/SymbolLibrary.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QtTest>
#include <cmath>

using namespace zel;

namespace {
constexpr double TRACK = 505; // a drag range of 0 .. 500
const QString THUMB = QStringLiteral("scrollBar.bar");

// A desktop list host: a 1280 x 960 stage with a pane of `rows` rows of `step` pixels.
struct PaneHost {
    explicit PaneHost(rt::ManualClock& clock, int rows, double step = 92, bool wholePixels = false) : ui(host, clock) {
        ScrollPane::Numbers numbers;
        numbers.stepSize = step;
        numbers.wholePixels = wholePixels;
        numbers.barPlace = {1180, 200};
        numbers.trackLength = TRACK;
        numbers.barLook = 2;
        pane = std::make_shared<ScrollPane>(numbers);
        host.addChild(pane);
        pane->setRows(rows);
    }
    // Lets the content's easing finish.
    bool settled() {
        return ui.waitUntil([this] { return std::abs(pane->content()->y() - pane->offsetOf(pane->position())) < 1e-9; },
                            2000, QStringLiteral("the list at its place"));
    }
    double thumbY() const { return pane->bar()->thumb()->y(); }

    rt::HeadlessStage host{1280, 960};
    zeltest::UiDriver ui;
    std::shared_ptr<ScrollPane> pane;
};
} // namespace

class TestScrollBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() {
        m_run = std::make_unique<zeltest::RunScope>();
        ZelCtrl::gi().setForm(zel::AppForm::desktop());
    }
    void cleanup() { m_run.reset(); }

    // The thumb reports its place in its drag range in whole tenths, cut, not rounded; below a tenth
    // is the top, and it cannot pass either end.
    void dragReportsTenths_data() {
        QTest::addColumn<double>("dy");
        QTest::addColumn<double>("thumbY");
        QTest::addColumn<double>("reported");
        QTest::newRow("less than a tenth") << 49.0 << 49.0 << 0.0;
        QTest::newRow("a tenth") << 50.0 << 50.0 << 0.1;
        QTest::newRow("0.55 is cut to 0.5") << 275.0 << 275.0 << 0.5;
        QTest::newRow("just short of the foot") << 499.0 << 499.0 << 0.9;
        QTest::newRow("the foot") << 500.0 << 500.0 << 1.0;
        QTest::newRow("past the foot") << 800.0 << 500.0 << 1.0;
        QTest::newRow("past the top") << -100.0 << 0.0 << 0.0;
    }
    void dragReportsTenths() {
        QFETCH(double, dy);
        QFETCH(double, thumbY);
        QFETCH(double, reported);
        PaneHost h(m_run->clock(), 10);
        QVERIFY(!h.pane->bar()->percentage());
        ZEL_UI(h.ui, drag(THUMB, 0, dy));
        QCOMPARE(h.thumbY(), thumbY);
        QCOMPARE(h.pane->bar()->thumb()->x(), -14.0); // the drag is vertical only
        QVERIFY(h.pane->bar()->percentage());
        QCOMPARE(*h.pane->bar()->percentage(), reported);
    }

    // A host hears the fraction on every move of a drag, and once more at the release.
    void reportsWhileDragging() {
        PaneHost h(m_run->clock(), 10);
        QList<double> heard;
        h.pane->bar()->addEventListener(rt::Event::CHANGE, [&](rt::Event&) { heard << *h.pane->bar()->percentage(); });
        ZEL_UI(h.ui, drag(THUMB, 0, 300, 3));
        QCOMPARE(heard, (QList<double>{0.2, 0.4, 0.6, 0.6}));
        // A second drag works like the first: the press is heard again after a release.
        heard.clear();
        ZEL_UI(h.ui, drag(THUMB, 0, -300, 1));
        QCOMPARE(heard, (QList<double>{0.0, 0.0}));
    }

    // Set from outside, the thumb stands 5 px lower than a drag puts it, and stays on the track.
    void setScrollPlacesTheThumb_data() {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("thumbY");
        QTest::newRow("top") << 0.0 << 5.0;
        QTest::newRow("half") << 0.5 << 257.5;
        QTest::newRow("whole: held at the track's length") << 1.0 << TRACK;
        QTest::newRow("above the top") << -0.5 << 5.0;
    }
    void setScrollPlacesTheThumb() {
        QFETCH(double, fraction);
        QFETCH(double, thumbY);
        ScrollBar bar(0, 0, TRACK);
        bar.setScroll(fraction);
        QCOMPARE(bar.thumb()->y(), thumbY);
    }

    void dragToTheTopAfterASetReachesZero() {
        PaneHost h(m_run->clock(), 10);
        h.pane->bar()->setScroll(0);
        ZEL_UI(h.ui, drag(THUMB, 0, -20));
        QCOMPARE(h.thumbY(), 0.0);
        QCOMPARE(*h.pane->bar()->percentage(), 0.0);
    }

    // The thumb shows its over frame under the pointer and while dragged, its own look otherwise.
    void overLook() {
        PaneHost h(m_run->clock(), 10);
        const auto thumb = h.pane->bar()->thumb();
        QCOMPARE(thumb->currentFrame(), 2);
        const QPointF grip = thumb->getBounds(nullptr).center();
        h.host.move(grip);
        QCOMPARE(thumb->currentFrame(), 4);
        h.host.move({640, 480});
        QCOMPARE(thumb->currentFrame(), 2);
        h.host.press(grip);
        h.host.move(grip + QPointF(60, 100)); // the thumb keeps its column; the pointer leaves it
        QCOMPARE(thumb->currentFrame(), 4);
        h.host.release(grip + QPointF(60, 100));
        QCOMPARE(thumb->currentFrame(), 2);
    }

    void disposedMidDragLeavesNoStageListener() {
        PaneHost h(m_run->clock(), 10);
        int changes = 0;
        h.pane->bar()->addEventListener(rt::Event::CHANGE, [&](rt::Event&) { ++changes; });
        const QPointF grip = h.pane->bar()->thumb()->getBounds(nullptr).center();
        h.host.press(grip);
        h.host.move(grip + QPointF(0, 100));
        QVERIFY(h.host.stage().hasEventListener(rt::MouseEvent::MOUSE_MOVE));
        h.pane->dispose();
        QVERIFY(!h.host.stage().hasEventListener(rt::MouseEvent::MOUSE_MOVE));
        QVERIFY(!h.host.stage().hasEventListener(rt::MouseEvent::MOUSE_UP));
        const int before = changes;
        h.host.move(grip + QPointF(0, 200));
        h.host.release(grip + QPointF(0, 200));
        QCOMPARE(changes, before);
    }

    // The desktop lists' wheel rule: a notch (3) is one step, more is three, 1 or 2 none; toward the
    // user (negative) goes down the list; the position stays within 0 .. the row count; a list of
    // fewer than five rows ignores the wheel.
    void wheelSteps_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("step");
        QTest::addColumn<bool>("wholePixels");
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("contentY");
        QTest::addColumn<double>("thumbY"); // fraction cut to tenths × 505 + 5
        QTest::newRow("four rows ignore it") << 4 << 92.0 << false << QList<int>{-3} << 0 << 0.0 << 0.0;
        QTest::newRow("five rows scroll") << 5 << 92.0 << false << QList<int>{-3} << 1 << -92.0 << 106.0;
        QTest::newRow("away from the user goes up") << 10 << 92.0 << false << QList<int>{-3, -3, 3} << 1 << -92.0 << 55.5;
        QTest::newRow("one or two move nothing") << 10 << 92.0 << false << QList<int>{-1, -2, 2, 1} << 0 << 0.0 << 5.0;
        QTest::newRow("more than a notch is three steps") << 10 << 92.0 << false << QList<int>{-6} << 3 << -276.0 << 156.5;
        QTest::newRow("held at the top") << 10 << 92.0 << false << QList<int>{3, 6} << 0 << 0.0 << 5.0;
        QTest::newRow("five notches of a ranking list") << 10 << 71.0 << false << QList<int>{-3, -3, -3, -3, -3} << 5
                                                        << -355.0 << 257.5;
        QTest::newRow("every row out of view") << 10 << 71.0 << false << QList<int>{-6, -6, -3, -3, -5} << 10 << -710.0
                                               << 505.0;
        QTest::newRow("thirds of a line cut to pixels") << 6 << 119.0 / 3 << true << QList<int>{-3} << 1 << -39.0 << 55.5;
        QTest::newRow("two thirds cut toward zero") << 6 << 119.0 / 3 << true << QList<int>{-3, -3} << 2 << -79.0 << 156.5;
        QTest::newRow("a position over the rows cut to tenths") << 7 << 92.0 << false << QList<int>{-3, -3} << 2 << -184.0
                                                               << 106.0;
    }
    void wheelSteps() {
        QFETCH(int, rows);
        QFETCH(double, step);
        QFETCH(bool, wholePixels);
        QFETCH(QList<int>, deltas);
        QFETCH(int, position);
        QFETCH(double, contentY);
        QFETCH(double, thumbY);
        PaneHost h(m_run->clock(), rows, step, wholePixels);
        for (int delta : deltas) h.pane->scrollEH(delta);
        QCOMPARE(h.pane->position(), position);
        QVERIFY(h.settled());
        QCOMPARE(h.pane->content()->y(), contentY);
        QCOMPARE(h.thumbY(), thumbY); // an ignored wheel leaves it where the bar was built
    }

    // A drag sets the position to the fraction times the rows, cut, and leaves the thumb where it
    // was dropped; a small wheel turn then puts the thumb at the position.
    void smallTurnPutsTheThumbAtThePosition() {
        PaneHost h(m_run->clock(), 10);
        ZEL_UI(h.ui, drag(THUMB, 0, 275));
        QCOMPARE(h.pane->position(), 5);
        QCOMPARE(h.thumbY(), 275.0);
        QVERIFY(h.settled());
        QCOMPARE(h.pane->content()->y(), -460.0);
        h.pane->scrollEH(-1);
        QCOMPARE(h.pane->position(), 5);
        QCOMPARE(h.thumbY(), 0.5 * TRACK + ScrollBar::MIN);
    }

    // The bar works where the wheel does not; an empty list stays at the top.
    void barMovesShortAndEmptyLists_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("position");
        QTest::newRow("four rows") << 4 << 2;
        QTest::newRow("no rows") << 0 << 0;
    }
    void barMovesShortAndEmptyLists() {
        QFETCH(int, rows);
        QFETCH(int, position);
        PaneHost h(m_run->clock(), rows);
        ZEL_UI(h.ui, drag(THUMB, 0, 250));
        QCOMPARE(h.pane->position(), position);
    }

    // A shorter list after a longer one bounds the position by its own rows; a reset brings the
    // list and the thumb back to the top at once.
    void newRowsAndReset() {
        PaneHost h(m_run->clock(), 50);
        h.pane->scrollEH(-6);
        h.pane->scrollEH(-6);
        QCOMPARE(h.pane->position(), 6);
        h.pane->setRows(3);
        QCOMPARE(h.pane->position(), 3);
        h.pane->scrollEH(-3);
        QCOMPARE(h.pane->position(), 3); // three rows: the wheel is off
        h.pane->reset();
        QCOMPARE(h.pane->position(), 0);
        QCOMPARE(h.pane->content()->y(), 0.0);
        QCOMPARE(h.thumbY(), ScrollBar::MIN);
        h.ui.frames(30);
        QCOMPARE(h.pane->content()->y(), 0.0); // no easing left over from before
    }

    // The wheel's sign through the shell: a notch toward the user reaches the open screen as -3 and
    // moves its list down; a notch away brings it back.
    void wheelThroughTheShell() {
        PaneHost h(m_run->clock(), 10);
        auto root = std::make_shared<rt::Sprite>();
        auto shell = std::make_shared<BaseMediator>(root);
        h.host.addChild(root);
        auto forward = std::make_shared<Forwarder>(h.pane);
        ZelFacade::gi().registerMediator(forward);
        h.host.wheel({640, 480}, -1);
        QCOMPARE(forward->deltas, QList<int>{-3});
        QCOMPARE(h.pane->position(), 1);
        h.host.wheel({640, 480}, 1);
        QCOMPARE(forward->deltas, (QList<int>{-3, 3}));
        QCOMPARE(h.pane->position(), 0);
    }

private:
    // The open screen's mediator: hands the wheel to its list.
    class Forwarder : public mvc::Mediator {
    public:
        explicit Forwarder(std::shared_ptr<ScrollPane> pane) : Mediator(QStringLiteral("Forwarder")), m_pane(std::move(pane)) {}
        QStringList listNotificationInterests() const override { return {BaseView::SET_DELTA}; }
        void handleNotification(const mvc::Notification& n) override {
            deltas << std::any_cast<int>(n.getBody());
            m_pane->scrollEH(deltas.last());
        }
        QList<int> deltas;

    private:
        std::shared_ptr<ScrollPane> m_pane;
    };

    std::unique_ptr<zeltest::RunScope> m_run;
};

QTEST_MAIN(TestScrollBar)
#include "tst_ScrollBar.moc"
