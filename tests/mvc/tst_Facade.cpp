/*
 * Tests how the Facade routes notifications to commands and mediators, and how it registers,
 * replaces and removes them and the proxies. Helper classes write a short entry to one shared
 * recorder when they are built in, called or removed, and a test compares the joined entries with
 * an expected string, so the order of calls is checked along with the calls themselves. The Facade
 * is a single shared instance, which is why it is reset around each test.
 */
#include "mvc/Facade.h"
#include "support/Recorder.h"

#include <QtTest>

using mvc::Facade;
using mvc::Notification;

namespace {

// Commands are constructed by the facade, which leaves no way to hand them a recorder, so they
// reach it through this pointer. init() sets it before a test registers anything.
zeltest::Recorder* g_rec = nullptr;
int g_commandsBuilt = 0;

class CountingCommand : public mvc::SimpleCommand {
public:
    CountingCommand() { ++g_commandsBuilt; }
    void execute(const Notification& n) override {
        // A missing body, or one that is not an int, is recorded as -1; sendNotification("inner",
        // 2) gives "cmd:inner:2".
        g_rec->add("cmd:" + n.getName() + ":" + QString::number(n.bodyOr<int>(-1)));
    }
};

// Sends a second notification from inside the first.
class ChainCommand : public mvc::SimpleCommand {
public:
    void execute(const Notification&) override {
        g_rec->add("chain-start");
        sendNotification("inner", 2);
        g_rec->add("chain-end");
    }
};

class RecordingMediator : public mvc::Mediator {
public:
    RecordingMediator(QString name, QStringList interests) : Mediator(std::move(name)), m_interests(std::move(interests)) {}
    QStringList listNotificationInterests() const override { return m_interests; }
    void handleNotification(const Notification& n) override {
        // Recorded before onNote runs, so whatever the hook triggers shows up after this entry.
        g_rec->add(getMediatorName() + ":" + n.getName());
        if (onNote) onNote(n);
    }
    void onRegister() override { g_rec->add(getMediatorName() + ":registered"); }
    void onRemove() override { g_rec->add(getMediatorName() + ":removed"); }
    // Lets a test change the facade in the middle of a delivery; left empty, the mediator only
    // records.
    std::function<void(const Notification&)> onNote;

private:
    QStringList m_interests;
};

class NamedProxy : public mvc::Proxy {
public:
    using Proxy::Proxy;
    void onRegister() override { g_rec->add(getProxyName() + ":registered"); }
    void onRemove() override { g_rec->add(getProxyName() + ":removed"); }
};

class LoggingFacade : public Facade {
public:
    void sendNotification(const QString& name, std::any body, const QString& type) override {
        // Logged before passing on, so the entry precedes those of the handlers this send reaches.
        g_rec->add("log:" + name);
        Facade::sendNotification(name, std::move(body), type);
    }
};

} // namespace

class TestFacade : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // Reset comes before clear, since removing leftover mediators and proxies calls
        // onRemove(), which writes to the recorder.
        Facade::reset();
        rec.clear();
        g_rec = &rec;
        g_commandsBuilt = 0;
    }
    // Also releases mediators whose onNote captured locals of the finished test by reference; they
    // must not receive another notification.
    void cleanup() { Facade::reset(); }

    void commandBuiltNewForEveryNotification();
    void deliveryIsSynchronousAndReentrant();
    void mediatorRegisteredDuringDeliveryDoesNotSeeIt();
    void mediatorRemovedDuringDeliveryIsSkipped();
    void proxiesByNameAndReplacement();
    void mediatorInterestsAndRemoval();
    void secondMediatorOfOneNameReplacesTheFirst();
    void subclassFacadeSeesEverySendFromNotifiers();
    void resetRemovesEverything();
    void bodyAccessIsTypeSafe();

private:
    zeltest::Recorder rec;
};

void TestFacade::commandBuiltNewForEveryNotification() {
    auto& f = Facade::instance();
    f.registerCommand<CountingCommand>("go");
    f.sendNotification("go", 1);
    f.sendNotification("go", 2);
    f.sendNotification("other", 3);
    // Counted in the constructor: two sends of "go" build two commands, and "other" has no
    // command, so it builds none. The send after removeCommand() leaves the count at 2.
    QCOMPARE(g_commandsBuilt, 2);
    QCOMPARE(rec.joined(), QString("cmd:go:1,cmd:go:2"));
    f.removeCommand("go");
    QVERIFY(!f.hasCommand("go"));
    f.sendNotification("go");
    QCOMPARE(g_commandsBuilt, 2);
}

void TestFacade::deliveryIsSynchronousAndReentrant() {
    auto& f = Facade::instance();
    f.registerCommand<ChainCommand>("outer");
    f.registerCommand<CountingCommand>("inner");
    f.registerMediator(std::make_shared<RecordingMediator>("M", QStringList{"outer", "inner"}));
    rec.clear();
    f.sendNotification("outer");
    rec.add("returned");
    // Commands run before mediators, and a nested send is delivered in full before it returns:
    // "inner" reaches its command and M while the outer command is still between its two entries.
    // Only then does M hear "outer".
    QCOMPARE(rec.joined(), QString("chain-start,cmd:inner:2,M:inner,chain-end,M:outer,returned"));
}

void TestFacade::mediatorRegisteredDuringDeliveryDoesNotSeeIt() {
    auto& f = Facade::instance();
    auto starter = std::make_shared<RecordingMediator>("Starter", QStringList{"start"});
    starter->onNote = [&](const Notification&) {
        // Late also asks for "start", but the delivery under way does not take it in. "next" is
        // sent after the registration, so that one reaches it.
        f.registerMediator(std::make_shared<RecordingMediator>("Late", QStringList{"start", "next"}));
        f.sendNotification("next");
    };
    f.registerMediator(starter);
    rec.clear();
    f.sendNotification("start");
    QCOMPARE(rec.joined(), QString("Starter:start,Late:registered,Late:next"));
}

void TestFacade::mediatorRemovedDuringDeliveryIsSkipped() {
    auto& f = Facade::instance();
    auto first = std::make_shared<RecordingMediator>("First", QStringList{"tear"});
    first->onNote = [&](const Notification&) { f.removeMediator("Second"); };
    // First has to be registered ahead of Second: mediators are served in that order, so Second is
    // gone before its turn and records its removal but no "tear".
    f.registerMediator(first);
    f.registerMediator(std::make_shared<RecordingMediator>("Second", QStringList{"tear"}));
    rec.clear();
    f.sendNotification("tear");
    QCOMPARE(rec.joined(), QString("First:tear,Second:removed"));
}

void TestFacade::proxiesByNameAndReplacement() {
    auto& f = Facade::instance();
    auto a = std::make_shared<NamedProxy>("P", 1);
    f.registerProxy(a);
    QCOMPARE(f.retrieveProxy("P"), a);
    QCOMPARE(f.retrieveProxyAs<NamedProxy>("P"), a);
    QVERIFY(!f.retrieveProxy("missing"));
    auto b = std::make_shared<NamedProxy>("P", 2);
    f.registerProxy(b); // a second proxy of one name replaces the first
    QCOMPARE(f.retrieveProxy("P"), b);
    QCOMPARE(f.removeProxy("P"), b);
    QVERIFY(!f.hasProxy("P"));
    QVERIFY(!f.removeProxy("P"));
    // Registering b first removes a, which gives the second entry. Both are named P, so only the
    // pointer compares above tell them apart; removing a name that is not held returns null and
    // records nothing.
    QCOMPARE(rec.joined(), QString("P:registered,P:removed,P:registered,P:removed"));
}

void TestFacade::mediatorInterestsAndRemoval() {
    auto& f = Facade::instance();
    f.registerMediator(std::make_shared<RecordingMediator>("A", QStringList{"x", "y"}));
    f.registerMediator(std::make_shared<RecordingMediator>("B", QStringList{"y"}));
    rec.clear();
    f.sendNotification("x");
    f.sendNotification("y");
    f.sendNotification("z");
    f.removeMediator("A");
    f.sendNotification("y");
    // "y" reaches A before B, in order of registration, and only B once A has been removed. Nobody
    // asked for "z", so it leaves no entry.
    QCOMPARE(rec.joined(), QString("A:x,A:y,B:y,A:removed,B:y"));
    QCOMPARE(f.mediatorNames(), QStringList{"B"});
}

// One rule for proxies and mediators: the newer object of a name is the one held; the older one is
// removed properly first. The object already held, registered again, stays as it is.
void TestFacade::secondMediatorOfOneNameReplacesTheFirst() {
    auto& f = Facade::instance();
    auto first = std::make_shared<RecordingMediator>("A", QStringList{"x"});
    auto second = std::make_shared<RecordingMediator>("A", QStringList{"y"});
    f.registerMediator(first);
    f.registerMediator(second);
    f.registerMediator(second);
    QCOMPARE(f.retrieveMediator("A"), second);
    QCOMPARE(f.mediatorNames(), QStringList{"A"});
    f.sendNotification("x");
    f.sendNotification("y");
    // Nothing hears "x", because the interests of first went with it. Registering second twice
    // adds no entry and no double delivery: "y" is heard once.
    QCOMPARE(rec.joined(), QString("A:registered,A:removed,A:registered,A:y"));

    // Replaced during a delivery: the old one hears no more of it, the new one waits for the next.
    rec.clear();
    auto third = std::make_shared<RecordingMediator>("A", QStringList{"y"});
    auto before = std::make_shared<RecordingMediator>("B", QStringList{"y"});
    before->onNote = [&](const Notification&) { f.registerMediator(third); };
    f.removeMediator("A");
    f.registerMediator(before);
    // B is registered ahead of A so that it hears "y" first and swaps second for third before A's
    // turn. In the first delivery neither of them hears it. In the second, B registers third
    // again, which changes nothing, and third records "A:y".
    f.registerMediator(second);
    rec.clear();
    f.sendNotification("y");
    f.sendNotification("y");
    QCOMPARE(rec.joined(), QString("B:y,A:removed,A:registered,B:y,A:y"));

    auto proxy = std::make_shared<NamedProxy>("P");
    f.registerProxy(proxy);
    f.registerProxy(proxy);
    QCOMPARE(f.retrieveProxy("P"), proxy);
    QCOMPARE(f.proxyNames(), QStringList{"P"});
}

void TestFacade::subclassFacadeSeesEverySendFromNotifiers() {
    // Has to precede instance(), so that f refers to the logging facade. "log:inner" then shows
    // that a command's own sendNotification() goes through the installed instance too.
    Facade::setInstance(std::make_shared<LoggingFacade>());
    auto& f = Facade::instance();
    f.registerCommand<ChainCommand>("outer");
    f.sendNotification("outer");
    QCOMPARE(rec.joined(), QString("log:outer,chain-start,log:inner,chain-end"));
}

void TestFacade::resetRemovesEverything() {
    auto& f = Facade::instance();
    f.registerCommand<CountingCommand>("c");
    f.registerProxy(std::make_shared<NamedProxy>("P"));
    f.registerMediator(std::make_shared<RecordingMediator>("M", QStringList{"c"}));
    rec.clear();
    Facade::reset();
    // Mediators are removed before proxies, each with its onRemove() call; the command leaves no
    // entry.
    QCOMPARE(rec.joined(), QString("M:removed,P:removed"));
    // Fetched again because f was bound before the reset and should not be used after it.
    auto& fresh = Facade::instance();
    QVERIFY(!fresh.hasCommand("c") && !fresh.hasProxy("P") && !fresh.hasMediator("M"));
}

void TestFacade::bodyAccessIsTypeSafe() {
    Notification n("n", QString("text"));
    // The type asked for must match the stored one: a QString body read as int gives null, and
    // bodyOr falls back to its argument, 5.
    QVERIFY(n.bodyAs<int>() == nullptr);
    QCOMPARE(*n.bodyAs<QString>(), QString("text"));
    QCOMPARE(n.bodyOr<int>(5), 5);
    Notification empty("e");
    QVERIFY(!empty.hasBody());
}

QTEST_GUILESS_MAIN(TestFacade)
#include "tst_Facade.moc"
