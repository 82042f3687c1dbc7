#include "app/view/kit/PageHost.h"
#include "app/view/kit/ScreenView.h"
#include "korvane7/event/CustomEvent.h"
#include "support/Recorder.h"
#include "support/RunScope.h"

#include <QtTest>

using namespace zel;

namespace {

const QString kEvent = QStringLiteral("PROBE_EVENT");

// A page that tells when it goes.
class Page : public korvane7::Section {
public:
    Page(QString name, zeltest::Recorder& rec) : rec(rec) {
        sectionName = std::move(name);
        setName(sectionName.isEmpty() ? QStringLiteral("unnamed") : sectionName);
    }
    void dispose() override {
        rec.add(name() + ":disposed");
        Section::dispose();
    }
    // A page event as a page deep inside the screen dispatches it.
    void report(const QString& eventName, std::any value = {}) {
        korvane7::CustomEvent event(kEvent, korvane7::CustomEventData(eventName, std::move(value)));
        dispatchEvent(event);
    }
    zeltest::Recorder& rec;
};

class Screen : public ScreenView {
public:
    explicit Screen(zeltest::Recorder& rec) : ScreenView(QStringLiteral("probe"), kEvent), rec(rec) {
        route(QStringLiteral("TEXT"), [this](const Event& e) { this->rec.add("text:" + textOf(e)); });
        route(QStringLiteral("BARE"), [this] { this->rec.add(QStringLiteral("bare")); });
        route(QStringLiteral("LEAVE"), [this] {
            dispose();
            // Still whole here: the route holds the screen until it returns.
            this->rec.add("after:" + name());
        });
        route(QStringLiteral("TWICE"), [this] { this->rec.add(QStringLiteral("first")); });
        route(QStringLiteral("TWICE"), [this] { this->rec.add(QStringLiteral("second")); });
    }
    using ScreenView::pageEvent;
    using ScreenView::stopHearingPages;
    zeltest::Recorder& rec;
};

} // namespace

class TestScreenKit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_run = std::make_unique<zeltest::RunScope>(); }
    void cleanup() { m_run.reset(); }

    void pageEventsGoByTheirRoutes_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("text") << "TEXT" << QVariant(QStringLiteral("b7")) << QStringList{"text:b7"};
        QTest::newRow("no text") << "TEXT" << QVariant(3) << QStringList{"text:"};
        QTest::newRow("bare") << "BARE" << QVariant() << QStringList{"bare"};
        QTest::newRow("later route wins") << "TWICE" << QVariant() << QStringList{"second"};
        QTest::newRow("no route") << "UNKNOWN" << QVariant() << QStringList{};
    }
    void pageEventsGoByTheirRoutes() {
        QFETCH(QString, event);
        QFETCH(QVariant, value);
        QFETCH(QStringList, heard);
        zeltest::Recorder rec;
        auto screen = std::make_shared<Screen>(rec);
        auto page = std::make_shared<Page>(QStringLiteral("page"), rec);
        auto inner = std::make_shared<Page>(QStringLiteral("inner"), rec);
        screen->addChild(page);
        page->addChild(inner);
        std::any body;
        if (value.typeId() == QMetaType::QString) body = value.toString();
        else if (value.isValid()) body = value.toInt();
        inner->report(event, body);
        QCOMPARE(rec.log(), heard);
        // The same event handed in by the form goes the same way.
        rec.clear();
        screen->pageEvent(event, body);
        QCOMPARE(rec.log(), heard);
    }

    // Disposing once takes the listener and the children; afterwards, and after the listener is
    // stopped, a page's event does nothing.
    void aDisposedOrDeafScreenHearsNothing() {
        zeltest::Recorder rec;
        auto screen = std::make_shared<Screen>(rec);
        auto page = std::make_shared<Page>(QStringLiteral("page"), rec);
        screen->addChild(page);
        screen->stopHearingPages();
        page->report(QStringLiteral("BARE"));
        QVERIFY(rec.log().isEmpty());

        auto other = std::make_shared<Screen>(rec);
        other->addChild(page);
        other->dispose();
        other->dispose();
        QVERIFY(other->isDisposed());
        QCOMPARE(page->parent(), nullptr);
        page->report(QStringLiteral("BARE"));
        other->pageEvent(QStringLiteral("BARE"));
        QVERIFY(rec.log().isEmpty());
    }

    // A route that tears the screen down runs to its end on a whole screen.
    void aRouteMayDisposeItsScreen() {
        zeltest::Recorder rec;
        auto screen = std::make_shared<Screen>(rec);
        auto page = std::make_shared<Page>(QStringLiteral("page"), rec);
        screen->addChild(page);
        page->report(QStringLiteral("LEAVE"));
        QCOMPARE(rec.log(), QStringList{"after:probe"});
        QCOMPARE(page->parent(), nullptr);
        QVERIFY(screen->isDisposed());
    }

    void onePageAtATimeUnderAnOpenPopup() {
        zeltest::Recorder rec;
        auto layer = std::make_shared<rt::Sprite>();
        PageHost pages(*layer);
        auto popup = std::make_shared<Page>(QStringLiteral("popup"), rec);
        auto first = std::make_shared<Page>(QStringLiteral("first"), rec);
        auto second = std::make_shared<Page>(QStringLiteral("second"), rec);
        pages.show(first);
        layer->addChild(popup);
        pages.show(second, popup.get());
        QCOMPARE(rec.log(), QStringList{"first:disposed"});
        QCOMPARE(layer->numChildren(), 2);
        QCOMPARE(layer->getChildIndex(second.get()), 0);
        QCOMPARE(layer->getChildIndex(popup.get()), 1);
        QCOMPARE(pages.currentName(), QStringLiteral("second"));
        // A popup elsewhere is no cover: the page goes on top.
        auto elsewhere = std::make_shared<Page>(QStringLiteral("elsewhere"), rec);
        auto third = std::make_shared<Page>(QStringLiteral("third"), rec);
        pages.show(third, elsewhere.get());
        QCOMPARE(layer->getChildIndex(third.get()), 1);
        pages.clear();
        QCOMPARE(rec.log(), (QStringList{"first:disposed", "second:disposed", "third:disposed"}));
        QVERIFY(!pages.current());
    }

    // The back stack, newest first: a step back skips the name of the page shown.
    void aStepBack_data() {
        QTest::addColumn<QStringList>("pushed"); // oldest first; the first one resets the stack
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("front is another page") << QStringList{"a", "b"} << "" << "b" << QStringList{"a"};
        QTest::newRow("front is the page shown") << QStringList{"a", "b"} << "b" << "a" << QStringList{};
        QTest::newRow("only the page shown") << QStringList{"a"} << "a" << "" << QStringList{};
        QTest::newRow("nothing pushed") << QStringList{} << "a" << "" << QStringList{};
    }
    void aStepBack() {
        QFETCH(QStringList, pushed);
        QFETCH(QString, shown);
        QFETCH(QString, back);
        QFETCH(QStringList, left);
        zeltest::Recorder rec;
        auto layer = std::make_shared<rt::Sprite>();
        PageHost pages(*layer);
        pages.show(std::make_shared<Page>(shown, rec));
        for (qsizetype i = 0; i < pushed.size(); ++i) {
            if (i == 0) pages.resetTo(pushed[i]);
            else pages.push(pushed[i]);
        }
        QCOMPARE(pages.back(), back);
        QCOMPARE(pages.names(), left);
    }

private:
    std::unique_ptr<zeltest::RunScope> m_run;
};

QTEST_GUILESS_MAIN(TestScreenKit)
#include "tst_ScreenKit.moc"
