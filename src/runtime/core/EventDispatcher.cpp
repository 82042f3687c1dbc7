/*
 * Keeps listeners per event type and delivers events to them along a propagation path. Additions
 * end in insert(), which keeps each list sorted; removals by key, id or owner end in erase().
 * dispatchEvent() fixes the path and calls invoke() on its nodes, which works from a snapshot so
 * that handlers may change the lists. insert(), erase() and invoke() call
 * updateBroadcastMembership() so that the process-wide table read by broadcast() follows the
 * lists. Entries are shared pointers, so a running snapshot still sees the removed flag.
 */
#include "runtime/core/EventDispatcher.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Guarded.h"
#include "runtime/core/OwnerRef.h"

#include <algorithm>

namespace rt {

namespace {

// Shared by listener ids and broadcast memberships, so the ids on one dispatcher can have gaps.
// Starting at 1 leaves 0 as an id no listener gets.
quint64 g_nextSeq = 1;

// Dispatchers that listen for a broadcast type, in the order they began to.
struct BroadcastMember {
    EventDispatcher* dispatcher;
    // Tested before the raw pointer above is followed, since the table does not keep dispatchers
    // alive.
    std::weak_ptr<const void> life;
    quint64 seq;
};
// Never destroyed: dispatchers held by other statics (singleton controls) leave the table during exit,
// after this translation unit's statics would otherwise be gone.
QHash<QString, std::vector<BroadcastMember>>& broadcastMembers() {
    static auto* members = new QHash<QString, std::vector<BroadcastMember>>();
    return *members;
}

} // namespace

EventDispatcher::~EventDispatcher() {
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
        // A dispatch in progress may hold these entries in its snapshot; the flag makes invoke()
        // skip them.
        for (auto& entry : it.value()) entry->removed = true;
    }
    m_listeners.clear();
    // Only the broadcast types have members (walking the whole table for every object that goes
    // is a cost every closed screen paid for each of its objects).
    auto& members = broadcastMembers();
    // These must be the same types that isBroadcastType() accepts, or a member would stay in the
    // table after its dispatcher is gone.
    for (const QString& type : {Event::ENTER_FRAME, Event::EXIT_FRAME}) {
        auto it = members.find(type);
        if (it == members.end()) continue;
        auto& list = it.value();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [this](const BroadcastMember& m) { return m.dispatcher == this; }),
                   list.end());
    }
}

void EventDispatcher::addEntry(const QString& type, bool useCapture, int priority, const ListenerKey& key,
                               OwnerRef owner, Handler handler) {
    auto& list = m_listeners[type];
    // Only keyed entries are compared, because a std::function has no identity to match. A repeat
    // returns before insert(), so the first registration keeps its priority and place.
    for (const auto& e : list) {
        if (e->keyed && e->useCapture == useCapture && e->key == key) return;
    }
    auto entry = std::make_shared<Entry>();
    entry->type = type;
    entry->useCapture = useCapture;
    entry->priority = priority;
    entry->key = key;
    entry->keyed = true;
    entry->owner = owner;
    entry->handler = std::move(handler);
    insert(std::move(entry));
}

ListenerId EventDispatcher::addEventListener(const QString& type, Handler handler, const Trackable* owner,
                                             bool useCapture, int priority) {
    auto entry = std::make_shared<Entry>();
    entry->type = type;
    entry->useCapture = useCapture;
    entry->priority = priority;
    entry->owner = OwnerRef(owner);
    entry->handler = std::move(handler);
    return insert(std::move(entry));
}

ListenerId EventDispatcher::insert(EntryPtr entry) {
    entry->seq = g_nextSeq++;
    entry->id = entry->seq;
    // Owners that come and go without removing their listeners must not make the list grow.
    pruneDead(entry->type);
    // Looked up after pruneDead(), which may erase this type's key and would leave an earlier
    // reference dangling.
    auto& list = m_listeners[entry->type];
    // Keep the list sorted: higher priority first, then insertion order.
    auto pos = std::upper_bound(list.begin(), list.end(), entry, [](const EntryPtr& a, const EntryPtr& b) {
        // upper_bound places the new entry after those of equal priority: with priorities 5, 0, 0
        // in the list, a new 3 goes second and a new 0 goes last.
        return a->priority > b->priority;
    });
    // Both are copied out because the entry is moved into the list before they are used.
    const ListenerId id = entry->id;
    const QString type = entry->type;
    list.insert(pos, std::move(entry));
    updateBroadcastMembership(type);
    return id;
}

void EventDispatcher::removeEntry(const QString& type, bool useCapture, const ListenerKey& key) {
    auto it = m_listeners.find(type);
    if (it == m_listeners.end()) return;
    for (const auto& e : it.value()) {
        if (e->keyed && e->useCapture == useCapture && e->key == key) {
            // erase() changes this list and may drop its key from the hash, so the loop must not
            // continue.
            erase(e);
            return;
        }
    }
}

void EventDispatcher::removeEventListener(ListenerId id) {
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
        for (const auto& e : it.value()) {
            if (e->id == id) {
                erase(e);
                return;
            }
        }
    }
}

void EventDispatcher::removeListenersOf(const void* owner) {
    // Listeners without an owner have a null address too, so a null argument would match them.
    if (!owner) return;
    // Collected first because erase() changes the containers being walked; the copies also keep
    // the entries alive meanwhile.
    std::vector<EntryPtr> doomed;
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
        for (const auto& e : it.value()) {
            // The key is compared as well because an owner that is not a Trackable leaves the
            // OwnerRef empty and is known only by its key.
            if (e->owner.address() == owner || (e->keyed && e->key.owner == owner)) doomed.push_back(e);
        }
    }
    for (const auto& e : doomed) erase(e);
}

void EventDispatcher::removeAllListeners() {
    std::vector<EntryPtr> doomed;
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
        doomed.insert(doomed.end(), it.value().begin(), it.value().end());
    }
    for (const auto& e : doomed) erase(e);
}

void EventDispatcher::erase(const EntryPtr& entry) {
    entry->removed = true;
    // Copied because the argument may refer to an element of the list, and the entry may be freed
    // once it is taken out below.
    const QString type = entry->type;
    auto it = m_listeners.find(type);
    if (it == m_listeners.end()) return;
    auto& list = it.value();
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
    // listenedOnPath() asks only whether the key exists, so an empty list must not stay behind.
    if (list.empty()) m_listeners.erase(it);
    updateBroadcastMembership(type);
}

// Does not touch the broadcast table; insert() and invoke() update it afterwards.
void EventDispatcher::pruneDead(const QString& type) {
    auto it = m_listeners.find(type);
    if (it == m_listeners.end()) return;
    auto& list = it.value();
    const auto dead = [](const EntryPtr& e) {
        if (!e->owner.expired()) return false;
        e->removed = true;
        return true;
    };
    list.erase(std::remove_if(list.begin(), list.end(), dead), list.end());
    if (list.empty()) m_listeners.erase(it);
}

bool EventDispatcher::hasEventListener(const QString& type) const {
    auto it = m_listeners.constFind(type);
    if (it == m_listeners.constEnd()) return false;
    return std::any_of(it.value().begin(), it.value().end(), [](const EntryPtr& e) { return !e->owner.expired(); });
}

bool EventDispatcher::willTrigger(const QString& type) const {
    if (hasEventListener(type)) return true;
    for (auto p = propagationParent(); p; p = p->propagationParent()) {
        if (p->hasEventListener(type)) return true;
    }
    return false;
}

bool EventDispatcher::dispatchEvent(const QString& type, bool bubbles) {
    Event event(type, bubbles);
    return dispatchEvent(event);
}

bool EventDispatcher::dispatchEvent(Event& event) {
    if (event.m_dispatched) {
        auto copy = event.clone();
        // The recursion ends only if clone() returns an event whose m_dispatched is false. The
        // caller's event keeps the state of its first dispatch, and the copy's outcome shows only
        // in the return value.
        return dispatchEvent(*copy);
    }
    event.resetDispatchState();
    event.m_dispatched = true;
    if (!listenedOnPath(event.type())) {
        // Nothing on the path listens for it (most adds and removals): no listener runs.
        event.m_target = this;
        event.m_targetLife = lifeToken();
        return true;
    }

    // The path is fixed now and kept alive until the dispatch ends.
    std::vector<std::shared_ptr<EventDispatcher>> ancestors;
    // Nearest parent first. For a button in a panel in a window this holds panel, window:
    // capturing walks it backwards (window, panel), then the button is visited, then bubbling
    // walks it forwards (panel, window).
    for (auto p = propagationParent(); p; p = p->propagationParent()) ancestors.push_back(p);
    // Not read again, but held to the end of the function: a listener may release the last other
    // reference while invoke() is still running on this object.
    const std::shared_ptr<EventDispatcher> self = sharedAs<EventDispatcher>();

    event.m_target = this;
    event.m_targetLife = lifeToken();

    auto visit = [&event](EventDispatcher* node, Event::Phase phase) {
        event.m_phase = phase;
        event.m_currentTarget = node;
        event.m_currentLife = node->lifeToken();
        // Only the capturing phase selects useCapture listeners, so those registered on the target
        // itself do not run at the target.
        node->invoke(event, phase == Event::Phase::Capturing);
    };

    // m_stopped is tested between nodes, so the current node's remaining listeners still run;
    // m_stoppedNow ends the loop inside invoke().
    for (auto it = ancestors.rbegin(); it != ancestors.rend() && !event.m_stopped; ++it) {
        visit(it->get(), Event::Phase::Capturing);
    }
    if (!event.m_stopped) visit(this, Event::Phase::AtTarget);
    // An event that does not bubble has still gone through the capturing phase above.
    if (event.m_bubbles) {
        for (auto it = ancestors.begin(); it != ancestors.end() && !event.m_stopped; ++it) {
            visit(it->get(), Event::Phase::Bubbling);
        }
    }
    event.m_phase = Event::Phase::None;
    event.m_currentTarget = nullptr;
    event.m_currentLife.reset();
    return !event.m_defaultPrevented;
}

// A yes may be wrong, since listeners of both phases and those with a dead owner count. A no is
// certain, which is what the early return in dispatchEvent() needs.
bool EventDispatcher::listenedOnPath(const QString& type) const {
    for (const EventDispatcher* node = this; node; node = node->propagationParentInPlace())
        if (node->m_listeners.contains(type)) return true;
    return false;
}

void EventDispatcher::invoke(Event& event, bool capturePhase) {
    auto it = m_listeners.find(event.type());
    if (it == m_listeners.end()) return;
    // Handlers may add or remove listeners, which would invalidate iterators into the live list.
    std::vector<EntryPtr> snapshot;
    snapshot.reserve(it.value().size());
    for (const auto& e : it.value()) {
        if (e->useCapture == capturePhase) snapshot.push_back(e);
    }
    bool sawDead = false;
    for (const auto& entry : snapshot) {
        if (event.m_stoppedNow) break;
        if (entry->removed) continue;
        // Declared inside the loop, so each owner is released as soon as its own listener has
        // returned.
        std::shared_ptr<const void> hold;
        if (!entry->owner.pin(hold)) {
            sawDead = true;
            continue;
        }
        const Handler handler = entry->handler; // the entry may be removed while it runs
        // An exception is logged here, and the listeners after it still run.
        runGuarded("event listener", [&] { handler(event); });
    }
    if (sawDead) {
        const QString type = event.type();
        pruneDead(type);
        updateBroadcastMembership(type);
    }
}

bool EventDispatcher::isBroadcastType(const QString& type) {
    return type == Event::ENTER_FRAME || type == Event::EXIT_FRAME;
}

void EventDispatcher::updateBroadcastMembership(const QString& type) {
    // Other types never enter the table, so broadcasting one of them reaches nobody.
    if (!isBroadcastType(type)) return;
    auto& list = broadcastMembers()[type];
    auto found = std::find_if(list.begin(), list.end(), [this](const BroadcastMember& m) { return m.dispatcher == this; });
    const bool listening = hasEventListener(type);
    if (listening && found == list.end()) {
        // A dispatcher that stops and listens again joins at the end with a new number.
        list.push_back({this, lifeToken(), g_nextSeq++});
        if (type == Event::ENTER_FRAME) Clock::frameNeedChanged(); // a resting frame tick starts again
    } else if (!listening && found != list.end()) {
        list.erase(found);
    }
}

bool EventDispatcher::hasBroadcastListeners(const QString& type) {
    const auto& members = broadcastMembers();
    const auto found = members.constFind(type);
    if (found == members.constEnd()) return false;
    return std::any_of(found->begin(), found->end(), [&type](const BroadcastMember& m) {
        return !m.life.expired() && m.dispatcher->hasEventListener(type);
    });
}

void EventDispatcher::broadcast(const QString& type) {
    const auto snapshot = broadcastMembers().value(type);
    for (const auto& member : snapshot) {
        // Comes first because the dispatcher pointer may already dangle.
        if (member.life.expired()) continue;
        // Still a member (it may have stopped listening or been destroyed during this broadcast)?
        const auto& now = broadcastMembers()[type];
        // The number is compared as well as the address. If a member with number 7 stops and
        // rejoins as 12 during this broadcast, its snapshot entry no longer matches and it waits
        // for the next one. A new dispatcher at a reused address is told apart the same way.
        const bool still = std::any_of(now.begin(), now.end(), [&](const BroadcastMember& m) {
            return m.dispatcher == member.dispatcher && m.seq == member.seq;
        });
        if (!still) continue;
        std::shared_ptr<const void> hold;
        // Fails for a shared-owned dispatcher whose last holder is gone, even if its token has not
        // expired yet.
        if (!OwnerRef(member.dispatcher).pin(hold)) continue;
        Event event(type);
        member.dispatcher->dispatchEvent(event);
    }
}

} // namespace rt
