#pragma once

#include "mvc/Facade.h"
#include "mvc/Mediator.h"
#include "mvc/Proxy.h"
#include "mvc/SimpleCommand.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace korvane7 {
class Section;
}
namespace mvc {
class Notifier;
}

namespace zel {

// One registration by name with the maker of what is registered. A row may name a part that is not
// built yet (no maker): nothing is registered for it, but the teardown still removes the name.
template <class Made>
struct Registration {
    QString name;
    std::function<std::shared_ptr<Made>()> make;
};
using CommandRegistration = Registration<mvc::SimpleCommand>;
using ProxyRegistration = Registration<mvc::Proxy>;
using MediatorRegistration = Registration<mvc::Mediator>;

template <class C>
CommandRegistration command(const QString& name) {
    return {name, [] { return std::make_shared<C>(); }};
}
// A command name whose command is not built yet.
inline CommandRegistration command(const QString& name) {
    return {name, {}};
}
template <class P>
ProxyRegistration proxy() {
    return {P::NAME, [] { return std::make_shared<P>(); }};
}
inline ProxyRegistration proxy(const QString& name) {
    return {name, {}};
}
template <class M>
MediatorRegistration mediator() {
    return {M::NAME, [] { return std::make_shared<M>(); }};
}
inline MediatorRegistration mediator(const QString& name) {
    return {name, {}};
}

// The view component a screen shows in each form. An empty desktop maker: the phone form stands in
// on the desktop stage (scaled to its height, centred) until the screen has its desktop form.
struct ScreenViews {
    using Maker = std::function<std::shared_ptr<korvane7::Section>()>;
    Maker phone;
    Maker desktop;
};

template <class V>
ScreenViews::Maker viewMaker() {
    return [] { return std::make_shared<V>(); };
}
template <class Phone>
ScreenViews views() {
    return {viewMaker<Phone>(), {}};
}
template <class Phone, class Desktop>
ScreenViews views() {
    return {viewMaker<Phone>(), viewMaker<Desktop>()};
}

// One screen: everything its start command registers and its teardown removes.
struct ScreenRow {
    // Runs with the hub the notifications go through and the code of the screen being built.
    using Step = std::function<void(const mvc::Notifier& hub, unsigned comingCode)>;

    unsigned code = 0;                     // ContentsType: the REMOVE_MVC body that spares this screen
    CommandRegistration start;             // its start notification (ZelCMD::START_X) and command
    QList<CommandRegistration> commands;   // registered by the start, removed by the teardown
    QList<MediatorRegistration> mediators; // made by the start before the proxies (a mediator puts its view up)
    QList<ProxyRegistration> proxies;
    ScreenViews view;                      // what its mediator shows, by form
    QString disposeNotification;           // sent at teardown, before the mediators go

    // Extra teardown steps where a screen needs them (empty for most).
    Step beforeTeardown; // first, before its commands go
    Step afterTeardown;  // last, after its mediators went
    Step whenSpared;     // instead of the teardown, when this screen is the one being built
};

// The run-long registrations of InitCommand: the commands before and after the screens' start
// commands, the proxies, in their order. The shut-down (REMOVE_MVC with NONE) removes all of them.
struct RunRegistrations {
    QList<CommandRegistration> leadingCommands;
    QList<CommandRegistration> trailingCommands;
    QList<ProxyRegistration> proxies;
};

// The one table of screens. A new screen is one row in ScreenTable.cpp: InitCommand registers its
// start command, the start command calls build(), RemoveMvcCommand tears it down by the same row.
class ScreenTable {
public:
    // Every screen, in teardown order.
    static const QList<ScreenRow>& rows();
    // The row of a screen code, or null.
    static const ScreenRow* row(unsigned code);
    static const RunRegistrations& run();

    // The names of every command the run registers or a screen start brings, in shut-down order
    // (run leading, screen starts, run trailing), and of the run's proxies.
    static QStringList runCommandNames();
    static QStringList runProxyNames();

    // What a start command registers for its screen: the commands, then the mediators, then the
    // proxies of its row. A part without a maker is skipped (logged once per start).
    static void build(unsigned code, mvc::Facade& facade);
    // Registers the run's leading commands, the screens' start commands, the trailing commands
    // and the run's proxies.
    static void registerRun(mvc::Facade& facade);

    // The view component of a screen in the run's form (ZelCtrl::form()): the one place that reads
    // the form for screens. Null for a screen without a view; a phone form standing in on the
    // desktop comes scaled and centred.
    static std::shared_ptr<korvane7::Section> makeView(unsigned code);
    template <class V>
    static std::shared_ptr<V> makeViewAs(unsigned code) {
        return std::dynamic_pointer_cast<V>(makeView(code));
    }

    // Puts another maker on a mediator of a row (tests and headless runs: a scripted screen).
    static void replaceMediator(unsigned code, const QString& name, std::function<std::shared_ptr<mvc::Mediator>()> make);
    // The row itself, for a test that swaps other parts of it (null for an unknown code).
    static ScreenRow* rowForTests(unsigned code);
    // Back to the compiled-in rows (the run scope of the tests calls this).
    static void resetForTests();

private:
    static QList<ScreenRow>& mutableRows();
};

} // namespace zel
