/*
 * Taps the arrows and number buttons of a PageNavigator on a headless stage and checks the
 * selected page, the five numbers shown and which of them are dimmed. A tap changes the page at
 * once, but the request event reaches the parent list only after a quiet wait, so the timing tests
 * step a manual clock. Each test builds its own Pager on the clock of a RunScope that init()
 * renews.
 */
#include "app/model/ZelCtrl.h"
#include "app/view/common/PageNavigator.h"
#include "app/view/common/PageNumber.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QtTest>

using namespace zel;

namespace {
const QString NEXT = QStringLiteral("PageNavigator.nextPageBtn");
const QString PREV = QStringLiteral("PageNavigator.prevPageBtn");

// A board list's pager on a desktop stage, counting the page requests that reach the list.
struct Pager {
    explicit Pager(rt::ManualClock& clock) : ui(host, clock) {
        list->setName(QStringLiteral("list"));
        list->setPosition(500, 850);
        host.addChild(list);
        list->addChild(pager);
        // Listening on the list shows that the event gets as far as the parent. The page is read
        // when the event arrives, so the entry is the selection at that moment.
        list->addEventListener(PageNavigator::EVENT_PAGE_REQUEST, [this](rt::Event&) { requested << pager->getPage(); });
    }
    // "next", "prev" or "pageN" (the N-th button), tapped as a person would.
    bool click(const QString& what, int times = 1) {
        // Number buttons are named by position, not by the page they show: in the window 6 to 10,
        // "page5" taps page 10.
        const QString path = what == QLatin1String("next")   ? NEXT
                             : what == QLatin1String("prev") ? PREV
                                                             : QStringLiteral("PageNavigator.") + what;
        // Stops at the first tap that fails, so the caller can report ui.error() for that tap.
        for (int i = 0; i < times; ++i)
            if (!ui.tap(path)) return false;
        return true;
    }
    QList<uint> shownNumbers() const {
        QList<uint> numbers;
        for (const auto& page : pager->pageList()) numbers << page->getIdx();
        return numbers;
    }
    // A list, not a single number, so that two buttons lit at once, or none, fails the comparison.
    QList<uint> onNumbers() const {
        QList<uint> on;
        for (const auto& page : pager->pageList())
            if (page->isOn()) on << page->getIdx();
        return on;
    }
    QList<uint> dimmedNumbers() const {
        QList<uint> dimmed;
        for (const auto& page : pager->pageList())
            if (page->alpha() < 1) dimmed << page->getIdx();
        return dimmed;
    }

    // Declared before ui, because members are built in this order and ui is constructed from host.
    rt::HeadlessStage host{1280, 960};
    zeltest::UiDriver ui;
    rt::SpritePtr list = std::make_shared<rt::Sprite>();
    std::shared_ptr<PageNavigator> pager = std::make_shared<PageNavigator>();
    QList<uint> requested;
};
} // namespace

class TestPageNavigator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() {
        m_run = std::make_unique<zeltest::RunScope>();
        // Set before a test builds its Pager, so the navigator is created under the desktop form.
        ZelCtrl::gi().setForm(zel::AppForm::desktop());
    }
    void cleanup() { m_run.reset(); }

    // Where clicks lead: the page, the window of five, the button on, the dimmed buttons.
    void clicks_data() {
        QTest::addColumn<int>("pageSize"); // 0: no total given (the board list)
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("thenButton");
        QTest::addColumn<uint>("page");
        QTest::addColumn<uint>("firstShown");
        QTest::addColumn<QList<uint>>("dimmed");
        // Five steps from page 1 lead to page 6. Windows start at 1, 6, 11 and so on, so page 6
        // opens a new one while page 5 still belongs to the first.
        QTest::newRow("next into the second window") << 0 << 0 << "next" << 5 << "" << 6u << 6u << QList<uint>{};
        QTest::newRow("previous from page 6") << 0 << 0 << "next" << 5 << "prev" << 5u << 1u << QList<uint>{};
        QTest::newRow("previous at page 1") << 0 << 0 << "prev" << 2 << "" << 1u << 1u << QList<uint>{};
        QTest::newRow("a page button") << 0 << 0 << "page4" << 1 << "" << 4u << 1u << QList<uint>{};
        QTest::newRow("a page button, then next") << 0 << 0 << "page5" << 1 << "next" << 6u << 6u << QList<uint>{};
        QTest::newRow("the board stops at page 50") << 0 << 0 << "next" << 60 << "" << 50u << 46u << QList<uint>{};
        // 20 posts fill two pages of 9 and leave 2 for a third, so next stops at 3 although it is
        // tapped five times.
        QTest::newRow("20 posts at 9 a page end at page 3")
            << 9 << 20 << "next" << 5 << "" << 3u << 1u << QList<uint>{4, 5};
        // 27 / 9 is exactly 3, so no empty fourth page may appear.
        QTest::newRow("an exact total") << 9 << 27 << "next" << 5 << "" << 3u << 1u << QList<uint>{4, 5};
        // Sixty steps from page 1 reach 61, past the 50 that limits a pager whose total was never
        // set.
        QTest::newRow("a total of 0 never stops next") << 9 << 0 << "next" << 60 << "" << 61u << 61u << QList<uint>{};
    }
    void clicks() {
        QFETCH(int, pageSize);
        QFETCH(int, total);
        QFETCH(QString, button);
        QFETCH(int, times);
        QFETCH(QString, thenButton);
        QFETCH(uint, page);
        QFETCH(uint, firstShown);
        QFETCH(QList<uint>, dimmed);
        Pager p(m_run->clock());
        // Rows with page size 0 skip the call, which leaves the pager at its own limit.
        if (pageSize > 0) p.pager->setTotal(pageSize, total);
        QVERIFY2(p.click(button, times), qPrintable(p.ui.error()));
        if (!thenButton.isEmpty()) QVERIFY2(p.click(thenButton), qPrintable(p.ui.error()));
        QCOMPARE(p.pager->getPage(), page);
        QCOMPARE(p.shownNumbers().first(), firstShown);
        // The window keeps five numbers even when the last page falls inside it; the surplus ones
        // are dimmed, not removed.
        QCOMPARE(p.shownNumbers().last(), firstShown + 4);
        QCOMPARE(p.onNumbers(), QList<uint>{page});
        QCOMPARE(p.dimmedNumbers(), dimmed);
        // The number can serve as the button's name only because the dimmed rows all show the
        // first window, where position and page agree.
        for (uint n : dimmed) QVERIFY(!p.ui.canTap(QStringLiteral("PageNavigator.page%1").arg(n)));
    }

    // Five quick clicks ask once, 400 ms after the last, for the page chosen last.
    void aBurstOfClicksAsksOnce() {
        Pager p(m_run->clock());
        for (int i = 0; i < 5; ++i) {
            QVERIFY(p.click(QStringLiteral("next")));
            p.ui.advance(100);
        }
        // 100 ms have already passed since the last click, so this stops 1 ms short of the full
        // wait. The loop itself ran longer than one wait, so a timer not restarted by each click
        // would have fired by now.
        p.ui.advance(PageNavigator::GET_DATA_TIME - 100 - 1);
        QVERIFY(p.requested.isEmpty());
        p.ui.advance(1);
        QCOMPARE(p.requested, QList<uint>{6});
        // The wait must not repeat: a long idle time adds no second request.
        p.ui.advance(2000);
        QCOMPARE(p.requested, QList<uint>{6});
    }

    // A total given later renumbers the window without changing the selection.
    void aLaterTotalKeepsTheSelection() {
        Pager p(m_run->clock());
        QVERIFY(p.click(QStringLiteral("next"), 6)); // page 7, window 6 .. 10
        // 70 / 9 rounds up to 8, so 9 and 10 are dimmed in the current window.
        p.pager->setTotal(9, 70);                    // 8 pages
        QCOMPARE(p.pager->getPage(), 7u);
        QCOMPARE(p.onNumbers(), QList<uint>{7});
        QCOMPARE(p.dimmedNumbers(), (QList<uint>{9, 10}));
        QVERIFY(p.click(QStringLiteral("next")));
        // The first tap reaches page 8, the new end, and this one must leave it there.
        QVERIFY(p.click(QStringLiteral("next")));
        QCOMPARE(p.pager->getPage(), 8u);
        // A larger total brings the dimmed buttons back.
        p.pager->setTotal(9, 200);
        // 200 / 9 rounds up to 23 pages, which covers the whole window 6 to 10.
        QCOMPARE(p.dimmedNumbers(), QList<uint>{});
        QVERIFY(p.ui.canTap(QStringLiteral("PageNavigator.page5")));
    }

    void disposedWithinTheWaitAsksNothing() {
        Pager p(m_run->clock());
        QVERIFY(p.click(QStringLiteral("page2")));
        // Half of the 400 ms wait has passed, so the request is still pending when dispose() has
        // to cancel it.
        p.ui.advance(200);
        p.pager->dispose();
        p.ui.advance(1000);
        QVERIFY(p.requested.isEmpty());
        QVERIFY(!p.pager->parent());
    }

    // A page size of 0 would divide by zero: it counts as one post a page.
    void aPageSizeOfZero() {
        Pager p(m_run->clock());
        p.pager->setTotal(0, 3);
        // Three posts at one a page make three pages.
        QCOMPARE(p.pager->nextMax(), 3u);
    }

private:
    std::unique_ptr<zeltest::RunScope> m_run;
};

QTEST_MAIN(TestPageNavigator)
#include "tst_PageNavigator.moc"
