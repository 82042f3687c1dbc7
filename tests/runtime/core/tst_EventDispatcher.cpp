/*
 * Pins down how an event travels through dispatchers: down to the target and back up, by priority
 * within a node, and with listeners that come, go, throw or lose their owner on the way. Handlers
 * write short tags into a recorder, and comparing the joined string catches a wrong order, a
 * missing call and an extra one alike. Paths are built from small nodes that know their parent
 * through a weak pointer, so the test decides what stays alive. Frame broadcasts go through a
 * table shared by all dispatchers, so a test that registers there must let its dispatcher die
 * unless it means to leave it listening.
 */
#include "runtime/core/EventDispatcher.h"
#include "support/Recorder.h"

#include <QtTest>

using rt::Event;
using rt::EventDispatcher;

namespace {

// A minimal node with a parent, standing in for the display list's containers.
class Node : public EventDispatcher {
public:
    explicit Node(QString name, zeltest::Recorder* rec = nullptr) : name(std::move(name)), rec(rec) {}
    // The dispatch asks for this to build its path. A root, or a node whose parent has died, gives
    // null, and the path ends there.
    std::shared_ptr<EventDispatcher> propagationParent() const override { return parent.lock(); }
    // Writes the phase as a number: 1 on the way down, 2 at the target, 3 on the way up, so "n1:3"
    // is the node n1 while bubbling.
    void onEvent(Event& e) {
        if (rec) rec->add(name + ":" + QString::number(int(e.eventPhase())));
    }
    // Takes no event, which a listener method is allowed to do.
    void onPlain() { if (rec) rec->add(name + ":plain"); }
    // Weak, so a child never keeps its parent alive; in the test of the fixed path only the
    // dispatch can do that.
    std::weak_ptr<Node> parent;
    QString name;
    zeltest::Recorder* rec;
};

// An owner that is not itself a dispatcher. Unlike the node, it uses its recorder unchecked, so
// the pointer must not be null and must outlive every dispatch that reaches it.
class Listener : public rt::Trackable {
public:
    explicit Listener(zeltest::Recorder* rec, QString tag) : rec(rec), tag(std::move(tag)) {}
    void onEvent(Event&) { rec->add(tag); }
    zeltest::Recorder* rec;
    QString tag;
};

class PayloadEvent : public Event {
public:
    PayloadEvent(QString type, int payload) : Event(std::move(type), true), payload(payload) {}
    // Copies with the full type, so the payload goes along when an event is dispatched again;
    // copying as a plain Event would cut it off.
    std::unique_ptr<Event> clone() const override { return std::make_unique<PayloadEvent>(*this); }
    int payload;
};

// Builds a line in which n0 is the root and the last node the deepest: for depth 3, n2 has the
// parent n1 and n1 has n0. The returned vector is the only strong holder, so resetting an entry
// can free that node.
std::vector<std::shared_ptr<Node>> chain(int depth, zeltest::Recorder* rec) {
    std::vector<std::shared_ptr<Node>> nodes;
    for (int i = 0; i < depth; ++i) {
        nodes.push_back(std::make_shared<Node>(QString("n%1").arg(i), rec));
        if (i > 0) nodes[i]->parent = nodes[i - 1];
    }
    return nodes;
}

// Made before any broadcast listener exists, so it is destroyed after the broadcast table would be:
// like a singleton control that still listens when the program exits.
std::shared_ptr<Node> g_heldUntilExit;

} // namespace

class TestEventDispatcher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void phasesRunCaptureTargetBubble_data();
    void phasesRunCaptureTargetBubble();
    void stopPropagationFinishesCurrentNode();
    void stopImmediatePropagationStopsAtOnce();
    void priorityThenInsertionOrder();
    void sameListenerTwiceIsOne();
    void removalDuringDispatchSkipsTheRemoved();
    void additionDuringDispatchWaitsForNextDispatch();
    void pathIsFixedWhenDispatchStarts();
    void deadOwnerNeverRuns();
    void deadListenersArePrunedNotOnlySkipped();
    void ownerDisposingItselfMidDispatchIsSafe();
    void redispatchUsesCloneWithPayload();
    void preventDefaultOnlyWhenCancelable();
    void typedHandlerIgnoresOtherEventClasses();
    void removeListenersOfOwner();
    void broadcastReachesListenersInOrder();
    void failingListenerStopsThereAndOthersRun();
    void dispatcherHeldByStaticLeavesSafelyAtExit();
};

void TestEventDispatcher::phasesRunCaptureTargetBubble_data() {
    QTest::addColumn<bool>("bubbles");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bubbling") << true << "n0:1,n1:1,n2:2,n1:3,n0:3";
    // The way down is walked even without bubbling; only the two entries of phase 3 fall away.
    QTest::newRow("not bubbling") << false << "n0:1,n1:1,n2:2";
}

void TestEventDispatcher::phasesRunCaptureTargetBubble() {
    QFETCH(bool, bubbles);
    QFETCH(QString, expected);
    zeltest::Recorder rec;
    auto nodes = chain(3, &rec);
    for (auto& n : nodes) {
        // The target is registered for both directions as well, yet it is expected once, as n2:2.
        n->addEventListener("ping", n.get(), &Node::onEvent, true);
        n->addEventListener("ping", n.get(), &Node::onEvent, false);
    }
    Event e("ping", bubbles);
    nodes[2]->dispatchEvent(e);
    QCOMPARE(rec.joined(), expected);
    // The phase is put back once the dispatch is over, so it tells whether an event is under way.
    QCOMPARE(e.eventPhase(), Event::Phase::None);
}

void TestEventDispatcher::stopPropagationFinishesCurrentNode() {
    zeltest::Recorder rec;
    auto nodes = chain(3, &rec);
    nodes[1]->addEventListener("ping", [&](Event& e) { rec.add("stop"); e.stopPropagation(); });
    // On the same node as the stopping listener, so it still runs; n0 is the next node on the way
    // up and must stay silent.
    nodes[1]->addEventListener("ping", nodes[1].get(), &Node::onEvent);
    nodes[0]->addEventListener("ping", nodes[0].get(), &Node::onEvent);
    Event e("ping", true);
    nodes[2]->dispatchEvent(e);
    QCOMPARE(rec.joined(), QString("stop,n1:3"));
}

void TestEventDispatcher::stopImmediatePropagationStopsAtOnce() {
    zeltest::Recorder rec;
    auto nodes = chain(2, &rec);
    nodes[1]->addEventListener("ping", [&](Event& e) { rec.add("first"); e.stopImmediatePropagation(); });
    // Neither this later listener on the same node nor the parent's may run, which is what sets
    // this apart from plain stopPropagation.
    nodes[1]->addEventListener("ping", nodes[1].get(), &Node::onEvent);
    nodes[0]->addEventListener("ping", nodes[0].get(), &Node::onEvent);
    Event e("ping", true);
    nodes[1]->dispatchEvent(e);
    QCOMPARE(rec.joined(), QString("first"));
}

void TestEventDispatcher::priorityThenInsertionOrder() {
    zeltest::Recorder rec;
    EventDispatcher d;
    d.addEventListener("x", [&](Event&) { rec.add("a0"); });
    // Higher priority runs first and equal priorities keep the order of adding: b5 before d5, then
    // a0 before c0. A negative value comes after the default of 0.
    d.addEventListener("x", [&](Event&) { rec.add("b5"); }, nullptr, false, 5);
    d.addEventListener("x", [&](Event&) { rec.add("c0"); });
    d.addEventListener("x", [&](Event&) { rec.add("d5"); }, nullptr, false, 5);
    d.addEventListener("x", [&](Event&) { rec.add("e-1"); }, nullptr, false, -1);
    d.dispatchEvent("x");
    QCOMPARE(rec.joined(), QString("b5,d5,a0,c0,e-1"));
}

void TestEventDispatcher::sameListenerTwiceIsOne() {
    zeltest::Recorder rec;
    auto node = std::make_shared<Node>("n", &rec);
    node->addEventListener("x", node.get(), &Node::onPlain);
    // The same method for the same phase is already there, so no second entry is made even though
    // the priority differs. One removal is then enough to leave none.
    node->addEventListener("x", node.get(), &Node::onPlain, false, 10);
    node->dispatchEvent("x");
    QCOMPARE(rec.joined(), QString("n:plain"));
    node->removeEventListener("x", node.get(), &Node::onPlain);
    QVERIFY(!node->hasEventListener("x"));
    // Capture and bubble registrations of one method are two listeners.
    node->addEventListener("x", node.get(), &Node::onPlain, true);
    node->addEventListener("x", node.get(), &Node::onPlain, false);
    // Takes away the capture registration only; the direction is part of what identifies a
    // listener.
    node->removeEventListener("x", node.get(), &Node::onPlain, true);
    QVERIFY(node->hasEventListener("x"));
}

void TestEventDispatcher::removalDuringDispatchSkipsTheRemoved() {
    zeltest::Recorder rec;
    EventDispatcher d;
    // Declared first because the handler captures it by reference; the id is filled in before the
    // dispatch starts.
    rt::ListenerId second = 0;
    d.addEventListener("x", [&](Event&) {
        rec.add("first");
        // The removed listener is still ahead in the running dispatch, so the dispatch must check
        // again before each call.
        d.removeEventListener(second);
    });
    second = d.addEventListener("x", [&](Event&) { rec.add("second"); });
    d.addEventListener("x", [&](Event&) { rec.add("third"); });
    d.dispatchEvent("x");
    QCOMPARE(rec.joined(), QString("first,third"));
}

void TestEventDispatcher::additionDuringDispatchWaitsForNextDispatch() {
    zeltest::Recorder rec;
    EventDispatcher d;
    bool added = false;
    d.addEventListener("x", [&](Event&) {
        rec.add("a");
        // Without the flag the second dispatch would add yet another listener. The first dispatch
        // gives "a", the second "a,late".
        if (!added) {
            added = true;
            d.addEventListener("x", [&](Event&) { rec.add("late"); });
        }
    });
    d.dispatchEvent("x");
    d.dispatchEvent("x");
    QCOMPARE(rec.joined(), QString("a,a,late"));
}

void TestEventDispatcher::pathIsFixedWhenDispatchStarts() {
    zeltest::Recorder rec;
    auto nodes = chain(3, &rec);
    // The target leaves its parent during the target phase; the bubble still reaches n1 and n0,
    // which are kept alive by the dispatch even after the test drops them.
    nodes[2]->addEventListener("ping", [&](Event&) {
        nodes[2]->parent.reset();
        nodes[0].reset();
        nodes[1].reset();
    });
    auto root = nodes[0];
    root->addEventListener("ping", root.get(), &Node::onEvent);
    nodes[1]->addEventListener("ping", nodes[1].get(), &Node::onEvent);
    std::weak_ptr<Node> weakRoot = root;
    // From here only the vector holds n0, so the handler's reset lets go of its last holder
    // outside the dispatch.
    root.reset();
    Event e("ping", true);
    nodes[2]->dispatchEvent(e);
    QCOMPARE(rec.joined(), QString("n1:3,n0:3"));
    // The dispatch held the path only while it ran; afterwards the root must be free.
    QVERIFY(weakRoot.expired());
}

void TestEventDispatcher::deadOwnerNeverRuns() {
    zeltest::Recorder rec;
    EventDispatcher d;
    {
        auto listener = std::make_shared<Listener>(&rec, "shared");
        d.addEventListener("x", listener.get(), &Listener::onEvent);
        // Lives on the stack with no shared pointer behind it, so its death must be noticed
        // through the tracking base alone.
        Listener byValue(&rec, "value");
        d.addEventListener("x", &byValue, &Listener::onEvent);
        auto lambdaOwner = std::make_shared<Listener>(&rec, "lambda");
        // The callback does not use its owner; the third argument ties their lives together.
        d.addEventListener("x", [&rec](Event&) { rec.add("lambda"); }, lambdaOwner.get());
        d.dispatchEvent("x");
    }
    // All the owners are gone by now, so each tag must stand only once, from the first dispatch.
    d.dispatchEvent("x");
    QCOMPARE(rec.joined(), QString("shared,value,lambda"));
}

// Owners that die without removing their listeners: they stop counting at once and leave the lists
// (with whatever their handlers hold) at the next dispatch or the next listener added.
void TestEventDispatcher::deadListenersArePrunedNotOnlySkipped() {
    zeltest::Recorder rec;
    auto target = std::make_shared<Node>("target");
    const auto held = std::make_shared<int>(0); // every handler holds it until it is dropped
    {
        std::vector<std::shared_ptr<Listener>> owners;
        for (int i = 0; i < 1000; ++i) {
            owners.push_back(std::make_shared<Listener>(&rec, "keyed"));
            // Each owner gets a listener known by its method and one known only by its callback,
            // so both kinds must be swept.
            target->addEventListener("x", owners.back().get(), &Listener::onEvent);
            target->addEventListener("x", [held](Event&) { ++*held; }, owners.back().get());
        }
        QVERIFY(target->hasEventListener("x"));
        // One thousand handlers plus the local itself make 1001.
        QCOMPARE(held.use_count(), 1001L);
    }
    QVERIFY(!target->hasEventListener("x"));
    QVERIFY(!target->willTrigger("x"));
    // Nothing may run here, but the dispatch still clears the list and so frees the copies the
    // handlers held.
    target->dispatchEvent("x");
    QCOMPARE(*held, 0);
    QCOMPARE(rec.joined(), QString());
    QCOMPARE(held.use_count(), 1L);

    // Never dispatched: each new listener sweeps the dead ones, so the list does not grow.
    for (int i = 0; i < 1000; ++i) {
        const auto owner = std::make_shared<Listener>(&rec, "passing");
        // The owner dies at the end of each pass, so the next addition finds it dead and drops its
        // handler.
        target->addEventListener("y", [held](Event&) {}, owner.get());
    }
    // The local and the last handler added: no later addition came to sweep that one out, though
    // it no longer counts as a listener.
    QCOMPARE(held.use_count(), 2L);
    QVERIFY(!target->hasEventListener("y"));

    // A dispatcher whose enter-frame listeners all died leaves the broadcast after one more frame.
    {
        const auto owner = std::make_shared<Listener>(&rec, "frame");
        target->addEventListener(Event::ENTER_FRAME, [held](Event&) { ++*held; }, owner.get());
    }
    EventDispatcher::broadcast(Event::ENTER_FRAME);
    // The handler must not have run in the very broadcast that removes it.
    QCOMPARE(*held, 0);
    QVERIFY(!target->hasEventListener(Event::ENTER_FRAME));
    QCOMPARE(held.use_count(), 2L); // the "y" survivor only
}

void TestEventDispatcher::ownerDisposingItselfMidDispatchIsSafe() {
    zeltest::Recorder rec;
    auto node = std::make_shared<Node>("n", &rec);
    std::weak_ptr<Node> weak = node;
    node->addEventListener("x", [&](Event&) {
        node.reset(); // the last outside holder lets go while the handler runs
        rec.add(weak.expired() ? "freed" : "alive");
    }, node.get());
    // Despite its name this raw pointer holds nothing, so only the dispatch can keep the node
    // alive after the handler resets the shared one.
    auto keep = node.get();
    keep->dispatchEvent("x");
    QCOMPARE(rec.joined(), QString("alive"));
    QVERIFY(weak.expired());
}

void TestEventDispatcher::redispatchUsesCloneWithPayload() {
    EventDispatcher a, b;
    int seen = 0;
    EventDispatcher* seenTarget = nullptr;
    b.addEventListener("p", [&](Event& e) {
        // The cast holds only if the event passed on is still a PayloadEvent, which is what clone
        // provides.
        seen = static_cast<PayloadEvent&>(e).payload;
        seenTarget = e.target();
    });
    // The event is already under way in a, so b must send a copy. That is why b's handler sees b
    // as the target while the original keeps a.
    a.addEventListener("p", [&](Event& e) { b.dispatchEvent(e); });
    PayloadEvent e("p", 42);
    a.dispatchEvent(e);
    QCOMPARE(seen, 42);
    QCOMPARE(seenTarget, &b);
    QCOMPARE(e.target(), &a);
}

void TestEventDispatcher::preventDefaultOnlyWhenCancelable() {
    EventDispatcher d;
    d.addEventListener("x", [](Event& e) { e.preventDefault(); });
    Event plain("x");
    // The result is false only when the default was prevented, and an event that is not cancelable
    // ignores the request.
    QVERIFY(d.dispatchEvent(plain));
    Event cancelable("x", false, true);
    QVERIFY(!d.dispatchEvent(cancelable));
}

void TestEventDispatcher::typedHandlerIgnoresOtherEventClasses() {
    struct Typed : rt::Trackable {
        int got = -1;
        void on(PayloadEvent& e) { got = e.payload; }
    } typed;
    EventDispatcher d;
    d.addEventListener("p", &typed, &decltype(typed)::on);
    // A plain Event of the same type name: the name matches but the class does not, so the handler
    // is passed over and the value stays at -1.
    d.dispatchEvent("p");
    QCOMPARE(typed.got, -1);
    PayloadEvent e("p", 7);
    d.dispatchEvent(e);
    QCOMPARE(typed.got, 7);
}

void TestEventDispatcher::removeListenersOfOwner() {
    zeltest::Recorder rec;
    EventDispatcher d;
    auto a = std::make_shared<Listener>(&rec, "a");
    auto b = std::make_shared<Listener>(&rec, "b");
    d.addEventListener("x", a.get(), &Listener::onEvent);
    d.addEventListener("y", [&](Event&) { rec.add("a-lambda"); }, a.get());
    d.addEventListener("x", b.get(), &Listener::onEvent);
    // The owner is still alive, so this is removal by request and not by death. It must cover both
    // event types and the callback registered in its name.
    d.removeListenersOf(a.get());
    d.dispatchEvent("x");
    d.dispatchEvent("y");
    QCOMPARE(rec.joined(), QString("b"));
}

void TestEventDispatcher::broadcastReachesListenersInOrder() {
    zeltest::Recorder rec;
    auto first = std::make_shared<Node>("first", &rec);
    auto second = std::make_shared<Node>("second", &rec);
    auto third = std::make_shared<Node>("third", &rec);
    first->addEventListener(Event::ENTER_FRAME, first.get(), &Node::onPlain);
    second->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        rec.add("second");
        // The third dispatcher comes later in the running broadcast, which must not touch it once
        // it is destroyed.
        third.reset(); // destroyed during the broadcast: must not be reached
    });
    third->addEventListener(Event::ENTER_FRAME, third.get(), &Node::onPlain);
    EventDispatcher::broadcast(Event::ENTER_FRAME);
    // After this only the second dispatcher is left, so the second broadcast adds one entry.
    first->removeEventListener(Event::ENTER_FRAME, first.get(), &Node::onPlain);
    EventDispatcher::broadcast(Event::ENTER_FRAME);
    QCOMPARE(rec.joined(), QString("first:plain,second,second"));
}

void TestEventDispatcher::failingListenerStopsThereAndOthersRun() {
    zeltest::Recorder rec;
    auto nodes = chain(2, &rec);
    nodes[1]->addEventListener("ping", [](Event&) { throw std::runtime_error("broken row"); });
    // Stands behind the throwing listener on the same node and must still run, as must the
    // parent's while bubbling.
    nodes[1]->addEventListener("ping", nodes[1].get(), &Node::onEvent);
    nodes[0]->addEventListener("ping", nodes[0].get(), &Node::onEvent);
    QTest::ignoreMessage(QtWarningMsg, "event listener: a callback failed: broken row");
    Event e("ping", true);
    // A failure does not count as preventing the default, so the result stays true.
    QVERIFY(nodes[1]->dispatchEvent(e));
    QCOMPARE(rec.joined(), QString("n1:2,n0:3"));
}

void TestEventDispatcher::dispatcherHeldByStaticLeavesSafelyAtExit() {
    // Checked when the process ends (the sanitizer flags a freed broadcast table); here only set up.
    g_heldUntilExit = std::make_shared<Node>("held");
    g_heldUntilExit->addEventListener(Event::ENTER_FRAME, g_heldUntilExit.get(), &Node::onPlain);
    QVERIFY(g_heldUntilExit->hasEventListener(Event::ENTER_FRAME));
}

QTEST_GUILESS_MAIN(TestEventDispatcher)
#include "tst_EventDispatcher.moc"
