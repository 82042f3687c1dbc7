/*
 * Checks the building blocks of screens: event routes, a page host with its back stack, listeners
 * removed as a group, and native text fields that arrive late. Small probe classes write what
 * happens to them into a Recorder or a click counter, and the tests compare that with the exact
 * expected sequence. A page's event climbs the display tree to the Screen above it, which picks a
 * route by the event's name. Timed steps move the clock of the run in m_run, which is made anew
 * for each test.
 */
#include "app/view/assistant/StageTfAdapter.h"
#include "app/view/kit/ListenerSet.h"
#include "app/view/kit/NativeFieldSet.h"
#include "app/view/kit/PageHost.h"
#include "app/view/kit/ScreenView.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/services/NativeTextField.h"
#include "support/Recorder.h"
#include "support/RunScope.h"

#include <QtTest>

using namespace zel;

namespace {

// Screen listens for this type and Page dispatches it. The event's own name travels inside the
// CustomEventData, so one listener serves all routes.
const QString kEvent = QStringLiteral("PROBE_EVENT");

// A page that tells when it goes.
class Page : public korvane7::Section {
public:
    // An empty sectionName is kept as it is, because aStepBack needs a page whose name matches
    // nothing on the stack; only the display name gets a substitute.
    Page(QString name, zeltest::Recorder& rec) : rec(rec) {
        sectionName = std::move(name);
        setName(sectionName.isEmpty() ? QStringLiteral("unnamed") : sectionName);
    }
    void dispose() override {
        // Written before the base class tears the section down. Each dispose call adds a line, so
        // an exact log also shows that a page was disposed once and not twice.
        rec.add(name() + ":disposed");
        Section::dispose();
    }
    // A page event as a page deep inside the screen dispatches it.
    void report(const QString& eventName, std::any value = {}) {
        korvane7::CustomEvent event(kEvent, korvane7::CustomEventData(eventName, std::move(value)));
        dispatchEvent(event);
    }
    // Only a reference: the recorder must outlive the page, so the tests declare it first.
    zeltest::Recorder& rec;
};

class Screen : public ScreenView {
public:
    // The routes say this->rec because a plain rec would name the constructor's parameter, which
    // the lambdas do not capture.
    explicit Screen(zeltest::Recorder& rec) : ScreenView(QStringLiteral("probe"), kEvent), rec(rec) {
        route(QStringLiteral("TEXT"), [this](const Event& e) { this->rec.add("text:" + textOf(e)); });
        route(QStringLiteral("BARE"), [this] { this->rec.add(QStringLiteral("bare")); });
        route(QStringLiteral("LEAVE"), [this] {
            dispose();
            // Still whole here: the route holds the screen until it returns.
            this->rec.add("after:" + name());
        });
        route(QStringLiteral("TWICE"), [this] { this->rec.add(QStringLiteral("first")); });
        // Registering a name again replaces its route, so TWICE logs "second" alone.
        route(QStringLiteral("TWICE"), [this] { this->rec.add(QStringLiteral("second")); });
    }
    using ScreenView::pageEvent;
    using ScreenView::stopHearingPages;
    zeltest::Recorder& rec;
};

// A page that counts the clicks it hears.
class Hearer : public rt::Sprite {
public:
    void onClick() { ++clicks; }
    int clicks = 0;
};

} // namespace

class TestScreenKit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init and cleanup around each test function and each data row, so no row
    // inherits time or pending timers from the one before.
    void init() { m_run = std::make_unique<zeltest::RunScope>(); }
    void cleanup() { m_run.reset(); }

    void pageEventsGoByTheirRoutes_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("text") << "TEXT" << QVariant(QStringLiteral("b7")) << QStringList{"text:b7"};
        // The body is an int, not text: the route still runs, but textOf yields an empty string.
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
        // The table carries QVariant while page events carry std::any, so the value is unpacked
        // here. An invalid QVariant leaves the body empty, as for an event sent without a value.
        std::any body;
        if (value.typeId() == QMetaType::QString) body = value.toString();
        else if (value.isValid()) body = value.toInt();
        // Sent two levels below the screen, so it is heard only if it bubbles through the outer
        // page.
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
        // The page stays a child of the screen, so the silence that follows comes from the removed
        // listener and not from a broken parent chain.
        screen->stopHearingPages();
        page->report(QStringLiteral("BARE"));
        QVERIFY(rec.log().isEmpty());

        auto other = std::make_shared<Screen>(rec);
        other->addChild(page);
        other->dispose();
        // A repeated dispose must do no harm.
        other->dispose();
        QVERIFY(other->isDisposed());
        QCOMPARE(page->parent(), nullptr);
        page->report(QStringLiteral("BARE"));
        // The page has no parent by now, so its own event could not arrive anyway. Calling
        // pageEvent directly skips the bubbling and tests the disposed screen itself.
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
        // No "page:disposed" appears: the screen takes its children off without disposing them.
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
        // The popup is named as the cover, so the new page goes in beneath it: second at index 0,
        // popup still at 1.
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
        // The popup has dropped to index 0 because second was removed, and third lands above it.
        QCOMPARE(layer->getChildIndex(third.get()), 1);
        pages.clear();
        // The popup is not in the log: the host disposes the pages it showed and leaves other
        // children of the layer alone.
        QCOMPARE(rec.log(), (QStringList{"first:disposed", "second:disposed", "third:disposed"}));
        QVERIFY(!pages.current());
    }

    // The back stack, newest first: a step back skips the name of the page shown.
    void aStepBack_data() {
        QTest::addColumn<QStringList>("pushed"); // oldest first; the first one resets the stack
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QStringList>("left");
        // With a then b pushed, the newest is b. The page shown has an empty name, so nothing is
        // skipped: b is returned and a remains.
        QTest::newRow("front is another page") << QStringList{"a", "b"} << "" << "b" << QStringList{"a"};
        // Here b is the page on show, so it is dropped and a is returned, leaving the stack empty.
        QTest::newRow("front is the page shown") << QStringList{"a", "b"} << "b" << "a" << QStringList{};
        // The one name is skipped and nothing lies behind it, so the result is an empty string.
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

    // Every listener of the set comes off at once (and again at the set's end); a dispatcher gone
    // meanwhile is skipped.
    void listenersComeOffTogether() {
        Hearer page;
        auto button = std::make_shared<rt::Sprite>();
        auto gone = std::make_shared<rt::Sprite>();
        {
            ListenerSet listeners;
            listeners.on(button, rt::MouseEvent::CLICK, &page, &Hearer::onClick);
            listeners.on(gone, rt::MouseEvent::CLICK, &page, &Hearer::onClick);
            // A null dispatcher is accepted and must not upset the set, neither now nor when it is
            // cleared.
            listeners.on(std::shared_ptr<rt::Sprite>(), rt::MouseEvent::CLICK, &page, &Hearer::onClick);
            button->dispatchEvent(rt::MouseEvent::CLICK);
            QCOMPARE(page.clicks, 1);
            // Releases the sprite before clear(), which must then cope with a dispatcher that no
            // longer exists.
            gone.reset();
            listeners.clear();
            QVERIFY(listeners.isEmpty());
            button->dispatchEvent(rt::MouseEvent::CLICK);
            QCOMPARE(page.clicks, 1);
            // A cleared set can be used again. This listener is never removed by hand, so the
            // unchanged count after the block shows that the destructor does it.
            listeners.on(button, rt::MouseEvent::CLICK, &page, &Hearer::onClick);
        }
        button->dispatchEvent(rt::MouseEvent::CLICK);
        QCOMPARE(page.clicks, 1);
    }

    // The fields come 50 ms after the page, the hearing at 60 ms; a report hides them and makes the
    // page deaf until they are given back; dispose takes them away. A page off the stage gets no
    // field and, unless it hears without fields, no hearing either.
    void nativeFieldsComeLateAndStepAway_data() {
        QTest::addColumn<bool>("onStage");
        QTest::addColumn<bool>("withoutFields");
        QTest::addColumn<bool>("hears");
        QTest::newRow("on stage") << true << false << true;
        QTest::newRow("off stage") << false << false << false;
        QTest::newRow("off stage, hears without fields") << false << true << true;
    }
    void nativeFieldsComeLateAndStepAway() {
        QFETCH(bool, onStage);
        QFETCH(bool, withoutFields);
        QFETCH(bool, hears);
        auto stage = std::make_shared<rt::Stage>();
        auto page = std::make_shared<Hearer>();
        auto button = std::make_shared<rt::Sprite>();
        if (onStage) stage->addChild(page);
        // The set gets a function that adds the listeners, not the listeners themselves, because
        // hearing starts later. It captures button and page by reference, so both are declared
        // before the set.
        NativeFieldSet fields(
            *page, [&](ListenerSet& listeners) { listeners.on(button, rt::MouseEvent::CLICK, page.get(), &Hearer::onClick); },
            withoutFields ? NativeFieldSet::Hearing::WithoutFields : NativeFieldSet::Hearing::OnceFieldsStand);
        // Fields are made inside this callback, which runs only once the delay is over and the
        // page is on a stage.
        fields.start([&] { fields.make(StageTfAdapter::setStageTf(QStringLiteral("UserLogin")).at(0)); });
        // Stops one millisecond short, so the next advance(1) lands exactly on the moment the
        // fields are due.
        m_run->advance(NativeFieldSet::MAKE_FIELDS_MS - 1);
        QVERIFY(fields.isEmpty());
        m_run->advance(1);
        QCOMPARE(fields.fields().size(), onStage ? 1 : 0);
        QVERIFY(!fields.isListening());
        // Covers just the 10 ms between the fields (50) and the hearing (60).
        m_run->advance(NativeFieldSet::LISTEN_MS - NativeFieldSet::MAKE_FIELDS_MS);
        QCOMPARE(fields.isListening(), hears);
        button->dispatchEvent(rt::MouseEvent::CLICK);
        QCOMPARE(page->clicks, hears ? 1 : 0);
        // The off-stage rows have no field, so fields.at(0) below would have nothing to return.
        if (!onStage) return;

        const auto field = fields.at(0);
        QCOMPARE(fields.indexOf(field.get()), 0);
        QCOMPARE(fields.indexOf(button.get()), -1);
        QVERIFY(field->visible());
        fields.stepAway();
        QVERIFY(!field->visible());
        button->dispatchEvent(rt::MouseEvent::CLICK);
        QCOMPARE(page->clicks, 1);
        fields.giveBack();
        QVERIFY(field->visible());
        button->dispatchEvent(rt::MouseEvent::CLICK);
        // Exactly one more click: giving back must not leave the listener attached twice.
        QCOMPARE(page->clicks, 2);

        int late = 0;
        // Still pending when the set is disposed. The clock then runs its full delay, so a count
        // of 0 means the call was cancelled, not merely late.
        fields.later(NativeFieldSet::AFTER_RETURN_MS, [&late] { ++late; });
        fields.dispose();
        m_run->advance(NativeFieldSet::AFTER_RETURN_MS);
        QCOMPARE(late, 0);
        // The local pointer keeps the field alive after the set has let go of it, so its state can
        // still be read.
        QVERIFY(field->isDisposed());
        QVERIFY(fields.isEmpty());
        // Giving back after dispose must not bring the listeners to life again.
        fields.giveBack();
        button->dispatchEvent(rt::MouseEvent::CLICK);
        QCOMPARE(page->clicks, 2);
    }

private:
    std::unique_ptr<zeltest::RunScope> m_run;
};

QTEST_GUILESS_MAIN(TestScreenKit)
#include "tst_ScreenKit.moc"
