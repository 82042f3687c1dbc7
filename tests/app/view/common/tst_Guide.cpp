/*
 * Drives a sixteen-page Guide with simulated taps, drags and clock steps, and checks its dots,
 * arrows, strip position and closing. QtTest runs init() before each test and data row, so the
 * guide starts on page 0 under a new opener sprite, which records the names of the custom events
 * that reach it. The page number changes at once while the strip slides, so tests compare page()
 * straight away but run settle() before they compare the strip's resting x.
 */
#include "app/consts/FrontView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/view/common/Guide.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/Shape.h"
#include "SharedViewFixture.h"

using namespace zel;
using zeltest::SharedViewFixture;

class TestGuide : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        f = std::make_unique<SharedViewFixture>(QStringList{ZelCMD::COMMON_REQUEST});
        opener = std::make_shared<rt::Sprite>();
        f->host.addChild(opener);
        guide = std::make_shared<Guide>();
        guide->setFirstGuide();
        opener->addChild(guide);
        // Events of another type, or without data, are skipped here, so goneEvents holds names
        // only.
        opener->addEventListener(FrontView::FRONT_CUSTOM_EVENT, [this](rt::Event& e) {
            if (auto* custom = dynamic_cast<korvane7::CustomEvent*>(&e); custom && custom->eventData())
                goneEvents << custom->eventData()->eventName;
        });
    }
    // One test object serves all the tests, so goneEvents must be emptied or one row's names would
    // show up in the next. The fixture goes last, after the references to the sprites on its
    // stage.
    void cleanup() {
        guide.reset();
        opener.reset();
        goneEvents.clear();
        f.reset();
    }

    // Sixteen dots, 37 apart, centred on the stage at y 60; only the current page's is shown.
    void dots() {
        QCOMPARE(guide->dots().size(), 16);
        for (int i = 0; i < 16; ++i) {
            // The row is 16 * 17 + 15 * 20 = 572 wide, so it starts at 375 - 286 = 89. Adding half
            // a dot puts dot 0 at 97.5 and dot 15 at 97.5 + 555 = 652.5, both 277.5 from the
            // centre.
            QCOMPARE(guide->dots()[i]->x(), 375 - (16 * 17 + 15 * 20) / 2.0 + 8.5 + 37 * i);
            QCOMPARE(guide->dots()[i]->y(), 60.0);
            QCOMPARE(guide->dots()[i]->getBounds(guide->dots()[i].get()).width(), 17.0);
        }
        QCOMPARE(visibleDots(), QList<int>{0});
    }

    // The arrows turn at the press; the strip slides there once the pointer is up.
    void arrows() {
        QVERIFY(!arrow("leftBtn")->visible());
        QVERIFY(arrow("rightBtn")->visible());
        // There is no settle() between these taps, so page() has to count every one without
        // waiting for the slide to end.
        for (int page = 1; page <= 15; ++page) {
            ZEL_UI(f->ui, tap("Guide.rightBtn"));
            QCOMPARE(guide->page(), page);
            QCOMPARE(visibleDots(), QList<int>{page});
        }
        QVERIFY(!arrow("rightBtn")->visible());
        QVERIFY(arrow("leftBtn")->visible());
        settle();
        QCOMPARE(guide->stepMc()->x(), -15 * 750.0);
        for (int page = 14; page >= 0; --page) ZEL_UI(f->ui, tap("Guide.leftBtn"));
        QCOMPARE(guide->page(), 0);
        QVERIFY(!arrow("leftBtn")->visible());
        QVERIFY(arrow("rightBtn")->visible());
        settle();
        QCOMPARE(guide->stepMc()->x(), 0.0);
    }

    // Under 100 px the strip slides back; at 100 it turns the page (never past either end).
    void swipe_data() {
        QTest::addColumn<int>("startPage");
        QTest::addColumn<double>("dx");
        QTest::addColumn<int>("page");
        QTest::newRow("99 to the left") << 3 << -99.0 << 3;
        QTest::newRow("100 to the left") << 3 << -100.0 << 4;
        QTest::newRow("99 to the right") << 3 << 99.0 << 3;
        QTest::newRow("100 to the right") << 3 << 100.0 << 2;
        QTest::newRow("right on the first page") << 0 << 300.0 << 0;
        QTest::newRow("left on the last page") << 15 << -300.0 << 15;
    }
    void swipe() {
        QFETCH(int, startPage);
        QFETCH(double, dx);
        QFETCH(int, page);
        for (int i = 0; i < startPage; ++i) ZEL_UI(f->ui, tap("Guide.rightBtn"));
        // The drag must start from a resting strip, or the x compared below would still include
        // part of the last slide.
        settle();
        const QPointF from(375, 500);
        f->host.press(from);
        // Two moves show that the offset is measured from the press and not added up per move:
        // from page 3 with dx -100 the strip must stand at -2250 - 100 = -2350, not at -2400.
        f->host.move(from + QPointF(dx / 2, 0));
        f->host.move(from + QPointF(dx, 0));
        QCOMPARE(guide->stepMc()->x(), -startPage * 750.0 + dx); // the strip follows the finger
        f->ui.frames(1);
        // A drag to the left uncovers the next page, one to the right the previous. Page 0 gives
        // -1 and page 15 gives 16 here, which the range check below skips.
        const int neighbour = startPage + (dx < 0 ? 1 : -1);
        if (neighbour >= 0 && neighbour < 16) QVERIFY(pageShown(neighbour)); // coming into view
        f->host.release(from + QPointF(dx, 0));
        QCOMPARE(guide->page(), page);
        QCOMPARE(visibleDots(), QList<int>{page});
        settle();
        QCOMPARE(guide->stepMc()->x(), -page * 750.0);
        for (int i = 0; i < 16; ++i) QCOMPARE(pageShown(i), i == page); // only the page in view is drawn
    }

    // Not armed until it is on the stage.
    void armedOnTheStage() {
        auto later = std::make_shared<Guide>();
        later->setFirstGuide();
        // The guide from init() has to leave first, so that the tap path can only mean the later
        // one.
        opener->removeChild(guide);
        opener->addChild(later);
        ZEL_UI(f->ui, tap("Guide.rightBtn"));
        QCOMPARE(later->page(), 1);
    }

    void close_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("forGood");
        QTest::newRow("close") << "btnClose" << false;
        QTest::newRow("close for good") << "btnCloseNever" << true;
    }
    void close() {
        QFETCH(QString, button);
        QFETCH(bool, forGood);
        // The pointer stays down until after the guide has gone, so nothing checked before that
        // can depend on the release.
        f->host.press(f->ui.find("Guide." + button)->getBounds(nullptr).center()); // it acts on the press
        QCOMPARE(ZelCtrl::gi().isBlockGuidePopup, forGood);
        QCOMPARE(f->notes->count(ZelCMD::COMMON_REQUEST), forGood ? 1 : 0);
        if (forGood) {
            const auto request = std::any_cast<CommonRequestData>(f->notes->last(ZelCMD::COMMON_REQUEST).getBody());
            QCOMPARE(request.type, CommonRequestData::SETTING_STATE);
            QCOMPARE(request.attribute1.mid(4, 1), QString("1")); // the guide flag of the settings string
        }
        // The guide is still attached after 9 ms and leaves its parent on the tenth.
        f->advance(9);
        QVERIFY(guide->parent());
        f->advance(1);
        QVERIFY(!guide->parent());
        QCOMPARE(goneEvents, QStringList{FrontView::EVENT_POPUP_OFF});
        // Neither a late release nor an explicit dispose() may announce the closing a second time.
        f->host.release(QPointF(375, 1224));
        guide->dispose();
        QCOMPARE(goneEvents.size(), 1);
        QCOMPARE(opener->numChildren(), 0);
    }

private:
    std::shared_ptr<rt::DisplayObject> arrow(const char* name) { return guide->getChildByName(name); }
    void settle() { f->ui.frames(120); }
    // Pages are named from page0, so the index must lie in 0 to 15.
    bool pageShown(int page) const { return guide->stepMc()->getChildByName(QString("page%1").arg(page))->visible(); }
    QList<int> visibleDots() const {
        QList<int> shown;
        for (int i = 0; i < guide->dots().size(); ++i)
            if (guide->dots()[i]->visible()) shown << i;
        return shown;
    }

    std::unique_ptr<SharedViewFixture> f;
    std::shared_ptr<rt::Sprite> opener;
    std::shared_ptr<Guide> guide;
    QStringList goneEvents;
};

// The Q_OBJECT class is defined in a .cpp, so its moc output is included below it.
QTEST_MAIN(TestGuide)
#include "tst_Guide.moc"
