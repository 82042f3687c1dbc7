/*
 * Checks the base classes under views and mediators: parts found by dotted path, a shell slot
 * holding one view, routes that double as interests, and tolerant reading of notification bodies.
 * Probe views are built from the small symbol set in kSymbols, loaded once before the first test.
 * A notification goes from the hub to ProbeMediator, whose handlers receive it as a NoteReader and
 * write to a Recorder. The hub is shared by the whole process, so the test that registers
 * mediators resets it before and after.
 */
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/control/NoteReader.h"
#include "app/view/kit/AppMediator.h"
#include "app/view/kit/ShellSlot.h"
#include "app/view/kit/SymbolView.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "support/Recorder.h"

#include <QtTest>

using namespace zel;

namespace {

// The lookups depend on this shape: okBtn is a nested two-frame clip whose tf shows on both frames
// and onlyOnTwo just on the second, while bg is a plain rectangle without children. Renaming a
// part here also changes the expected error messages.
const QByteArray kSymbols = R"({"symbols": {
  "ViewBaseProbe": {"children": [
    {"kind": "text", "name": "titleTf", "w": 200, "h": 40, "text": "title"},
    {"kind": "symbol", "name": "okBtn", "symbol": "ViewBaseProbeButton"},
    {"kind": "rect", "name": "bg", "w": 10, "h": 10, "fill": "#FFFFFF"}
  ]},
  "ViewBaseProbeButton": {"base": "clip", "frames": 2, "children": [
    {"kind": "text", "name": "tf", "w": 100, "h": 30, "text": "OK"},
    {"kind": "rect", "name": "onlyOnTwo", "w": 5, "h": 5, "fill": "#000000", "frames": [2, 2]}
  ]}
}})";

class Probe : public SymbolView {
public:
    Probe() : SymbolView(QStringLiteral("ViewBaseProbe")) {}
    using SymbolPartsOf::optionalPart;
    using SymbolPartsOf::part;
};

// A shell view that tells when it goes.
class Told : public korvane7::Section {
public:
    Told(QString what, zeltest::Recorder& rec) : what(std::move(what)), rec(rec) {}
    void dispose() override {
        // One line per dispose call, so the exact log in shellSlotShowsOneAtATime would reveal a
        // view closed twice.
        rec.add(what + ":disposed");
        Section::dispose();
    }
    QString what;
    zeltest::Recorder& rec;
};

class ProbeMediator : public AppMediator {
public:
    // Shows the accepted kinds of handler: a member function, a lambda without arguments and a
    // lambda that takes the reader.
    explicit ProbeMediator(zeltest::Recorder& rec) : AppMediator(QStringLiteral("ProbeMediator")), m_rec(rec) {
        on(QStringLiteral("A"), &ProbeMediator::onA);
        on(QStringLiteral("B"), [this] { m_rec.add(QStringLiteral("B")); });
        on(QStringLiteral("C"), [this](const NoteReader& n) { m_rec.add("C:" + n.text()); });
        // Declares an interest without a handler: D is listed among the interests, yet receiving
        // it logs nothing.
        listen(QStringLiteral("D"));
        // The second route for C replaces the first handler, but C keeps its single place in the
        // interest list.
        on(QStringLiteral("C"), [this](const NoteReader& n) { m_rec.add("C2:" + n.text()); });
    }
    using AppMediator::addSection;

private:
    // The fallback of -1 marks a body that could not be read as a number.
    void onA(const NoteReader& n) { m_rec.add("A:" + QString::number(n.intOr(-1))); }
    zeltest::Recorder& m_rec;
};

} // namespace

// Lets std::any serve as a test data column. The macro has to stand outside any namespace and
// ahead of the first use of the type.
Q_DECLARE_METATYPE(std::any)

class TestViewBases : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this once before all other tests; without it no Probe could find its symbol.
    void initTestCase() { rt::SymbolLibrary::instance().loadJson(kSymbols, QStringLiteral("probe.json")); }

    // Parts by instance name, also inside a child; the view is named after its symbol.
    void partsByName() {
        Probe view;
        QCOMPARE(view.name(), QStringLiteral("ViewBaseProbe"));
        QCOMPARE(view.part<rt::TextField>("titleTf")->text(), QStringLiteral("title"));
        QCOMPARE(view.part<rt::TextField>("okBtn.tf")->text(), QStringLiteral("OK"));
        QVERIFY(view.part<rt::MovieClip>("okBtn"));
        QVERIFY(!view.optionalPart("okBtn.onlyOnTwo")); // only on frame 2 of the button
    }

    // A part the code asks for and the symbol lacks fails at once, naming symbol and part.
    void missingOrWrongPartsFailLoudly_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("asText");
        QTest::addColumn<QString>("message");
        // No type is named in this row, so the message falls back to DisplayObject as the kind
        // expected.
        QTest::newRow("missing") << "cancelBtn" << false
                                 << R"(symbol "ViewBaseProbe": no part "cancelBtn" (a DisplayObject expected))";
        QTest::newRow("missing inside") << "okBtn.caption" << true
                                        << R"(symbol "ViewBaseProbe": no part "okBtn.caption" (a TextField expected))";
        // bg exists but cannot hold children, so the path counts as missing and not as a part of
        // the wrong kind.
        QTest::newRow("through a shape") << "bg.tf" << true
                                         << R"(symbol "ViewBaseProbe": no part "bg.tf" (a TextField expected))";
        QTest::newRow("another kind") << "okBtn" << true
                                      << R"(symbol "ViewBaseProbe": part "okBtn" is a MovieClip, not a TextField)";
    }
    void missingOrWrongPartsFailLoudly() {
        QFETCH(QString, path);
        QFETCH(bool, asText);
        QFETCH(QString, message);
        Probe view;
        try {
            if (asText) view.part<rt::TextField>(path);
            else view.part(path);
            QFAIL("no error");
        } catch (const ViewPartError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), message);
        }
        // The optional lookup below is checked only for the text rows. Of their messages, just the
        // one for another kind contains "not a", and that decides whether an exception or an empty
        // result is expected.
        if (!asText) return;
        // optionalPart forgives a missing part, never one of another kind.
        if (message.contains("not a")) QVERIFY_THROWS_EXCEPTION(ViewPartError, view.optionalPart<rt::TextField>(path));
        else QVERIFY(!view.optionalPart<rt::TextField>(path));
    }

    void anUnknownSymbolFails() {
        try {
            // The constructor itself must throw, so a view without its symbol never comes into
            // being.
            SymbolView view(QStringLiteral("NoSuchSymbolAnywhere"));
            QFAIL("no error");
        } catch (const ViewPartError& e) {
            QVERIFY(QString::fromUtf8(e.what()).contains("NoSuchSymbolAnywhere"));
        }
    }

    void disposeLeavesAndCanRepeat() {
        auto parent = std::make_shared<rt::Sprite>();
        auto view = std::make_shared<Probe>();
        parent->addChild(view);
        // The local pointer keeps the view alive once its parent lets go, so its state can be
        // checked and dispose called again.
        view->dispose();
        QVERIFY(view->isDisposed());
        QVERIFY(!view->parent());
        QCOMPARE(view->numChildren(), 0);
        view->dispose();
        QVERIFY(view->isDisposed());
    }

    // One view at a time: a new one replaces the old, the close event of the one shown closes it
    // once, and a late close event of a replaced view closes nothing.
    void shellSlotShowsOneAtATime() {
        zeltest::Recorder rec;
        auto owner = std::make_shared<rt::Sprite>();
        ShellSlot slot(QStringLiteral("probe"), owner.get());
        auto first = std::make_shared<Told>("first", rec);
        auto second = std::make_shared<Told>("second", rec);
        int closed = 0;
        QVERIFY(slot.show(first, owner.get(), rt::Event::COMPLETE, [&closed] { ++closed; }));
        QCOMPARE(first->parent(), owner.get());
        QVERIFY(slot.show(second, owner.get(), rt::Event::COMPLETE, [&closed] { ++closed; }));
        // The first view has already been replaced, so its late event must leave the second one
        // open.
        first->dispatchEvent(rt::Event::COMPLETE);
        QCOMPARE(slot.view(), std::static_pointer_cast<korvane7::Section>(second));
        second->dispatchEvent(rt::Event::COMPLETE);
        second->dispatchEvent(rt::Event::COMPLETE);
        QVERIFY(!slot.isOpen());
        // Only closing by the event of the view on show runs the callback. Replacing the first
        // view did not count, nor did the repeated event from the second.
        QCOMPARE(closed, 1);
        QCOMPARE(rec.log(), QStringList({"first:disposed", "second:disposed"}));
        QVERIFY(!slot.show(nullptr, owner.get())); // nothing made: logged, nothing shown
        // Closing an empty slot must be harmless.
        slot.close();
        QCOMPARE(owner->numChildren(), 0);
    }

    // One call names a notification and its handler; the interests are exactly the routes.
    void routesAreTheInterests() {
        mvc::Facade::reset();
        zeltest::Recorder rec;
        auto mediator = std::make_shared<ProbeMediator>(rec);
        // Interests come in the order of their first registration, and C appears once despite its
        // two routes.
        QCOMPARE(mediator->listNotificationInterests(), QStringList({"A", "B", "C", "D"}));
        ZelFacade::gi().registerMediator(mediator);
        ZelFacade& hub = ZelFacade::gi();
        // Unsigned and 64-bit bodies read as plain ints, giving 7 and 8, while the text "9" is not
        // parsed and gives the fallback.
        hub.sendNotification("A", 7u);
        hub.sendNotification("A", qint64(8));
        hub.sendNotification("A", QString("9")); // a text is no number
        hub.sendNotification("B", 1);
        hub.sendNotification("C", 12);
        hub.sendNotification("D");
        // Neither D nor E leaves a trace: D has no handler, and E is not among the interests.
        hub.sendNotification("E");
        QCOMPARE(rec.log(), QStringList({"A:7", "A:8", "A:-1", "B", "C2:12"}));

        // Its view goes into the shell's screen layer as a Section, and is its view component.
        std::shared_ptr<korvane7::Section> added;
        // Plays the shell's part by catching the section that addSection sends out. It writes to a
        // local variable through a reference, so the hub is reset before that variable goes away.
        struct Shell : AppMediator {
            explicit Shell(std::shared_ptr<korvane7::Section>& added) : AppMediator(QStringLiteral("Shell")) {
                on(BaseView::ADD_SECTION, [&added](const NoteReader& n) {
                    added = n.recordOr<std::shared_ptr<korvane7::Section>>(nullptr);
                });
            }
        };
        hub.registerMediator(std::make_shared<Shell>(added));
        auto view = mediator->addSection(std::make_shared<Probe>());
        // The body is read as a pointer to Section, so addSection must send the view under that
        // base type; a pointer to Probe would not match and added would stay null.
        QCOMPARE(added, std::static_pointer_cast<korvane7::Section>(view));
        QCOMPARE(mediator->viewAs<Probe>(), view);
        mvc::Facade::reset();
    }

    void bodiesReadTolerantly_data() {
        QTest::addColumn<std::any>("body");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<uint>("asUInt");
        QTest::addColumn<QString>("asText");
        QTest::addColumn<double>("asReal");
        QTest::newRow("int") << std::any(5) << 5 << 5u << "5" << 5.0;
        QTest::newRow("uint") << std::any(6u) << 6 << 6u << "6" << 6.0;
        QTest::newRow("qint64") << std::any(qint64(7)) << 7 << 7u << "7" << 7.0;
        // A negative number has no unsigned form, so uintOr gives the fallback and does not wrap
        // to a huge value.
        QTest::newRow("negative") << std::any(-3) << -3 << 99u << "-3" << -3.0;
        // 2^40 is too large for either 32-bit type and is held at that type's maximum, whereas
        // text and real keep the full value.
        QTest::newRow("huge") << std::any(qint64(1) << 40) << INT_MAX << UINT_MAX << "1099511627776" << 1099511627776.0;
        QTest::newRow("text") << std::any(QString("abc")) << 99 << 99u << "abc" << 99.0;
        // A fraction is not cut down to an integer, nor turned into text: only realOr accepts it.
        QTest::newRow("double") << std::any(0.25) << 99 << 99u << "fallback" << 0.25;
        QTest::newRow("none") << std::any() << 99 << 99u << "fallback" << 99.0;
    }
    void bodiesReadTolerantly() {
        QFETCH(std::any, body);
        QFETCH(int, asInt);
        QFETCH(uint, asUInt);
        QFETCH(QString, asText);
        QFETCH(double, asReal);
        const mvc::Notification note("N", body);
        const NoteReader reader(note);
        QCOMPARE(reader.intOr(99), asInt);
        QCOMPARE(reader.uintOr(99), asUInt);
        QCOMPARE(reader.text("fallback"), asText);
        QCOMPARE(reader.realOr(99), asReal);
    }

    void recordsByTheirType() {
        const mvc::Notification note("N", QStringList{"a", "b"});
        const NoteReader reader(note);
        QCOMPARE(reader.record<QStringList>()->size(), 2);
        // A body of another type gives an empty result with no conversion, and recordOr then hands
        // back its default.
        QVERIFY(!reader.record<QString>());
        QCOMPARE(reader.recordOr<QString>("none"), QString("none"));
        QCOMPARE(reader.boolOr(true), true);
    }
};

QTEST_GUILESS_MAIN(TestViewBases)
#include "tst_ViewBases.moc"
