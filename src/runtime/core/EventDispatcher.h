#pragma once

#include "runtime/core/Event.h"
#include "runtime/core/OwnerRef.h"
#include "runtime/core/Trackable.h"

#include <QHash>
#include <QString>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace rt {

// Identity of a listener given as owner + member function, so that the same pair can be removed
// later and registering it twice keeps one listener.
struct ListenerKey {
    const void* owner = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    bool operator==(const ListenerKey& o) const { return owner == o.owner && method == o.method; }
};

template <class M>
ListenerKey makeListenerKey(const void* owner, M method) {
    static_assert(sizeof(M) <= 2 * sizeof(void*), "unexpected member pointer size");
    ListenerKey key;
    key.owner = owner;
    std::memcpy(key.method.data(), &method, sizeof(M));
    return key;
}

using ListenerId = quint64;

// Event target with listeners per type, priorities and the three phases.
//
// - Listeners run in descending priority, ties in the order they were added.
// - The same owner + member function (or the same ListenerId) for the same type and phase is one
//   listener; adding it again keeps the first registration.
// - The propagation path is fixed when the dispatch starts; every object on it is kept alive until
//   the dispatch ends.
// - A listener added during a dispatch first runs on the next dispatch; a listener removed during a
//   dispatch does not run again, not even later in the same dispatch (its owner may be disposing).
// - A listener whose Trackable owner is gone never runs, does not count for hasEventListener() and is
//   dropped from the lists at the next dispatch of its type or the next listener added for it.
class EventDispatcher : public Trackable {
public:
    using Handler = std::function<void(Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override;

    // Owner + member function taking the event (any Event subclass) or nothing.
    template <class T, class E>
    void addEventListener(const QString& type, T* owner, void (T::*method)(E&), bool useCapture = false,
                          int priority = 0) {
        static_assert(std::is_base_of_v<Event, E>, "a listener takes an rt::Event or a subclass");
        addEntry(type, useCapture, priority, makeListenerKey(owner, method), ownerOf(owner),
                 [owner, method](Event& e) {
                     if (auto* typed = dynamic_cast<E*>(&e)) (owner->*method)(*typed);
                 });
    }
    template <class T>
    void addEventListener(const QString& type, T* owner, void (T::*method)(), bool useCapture = false,
                          int priority = 0) {
        addEntry(type, useCapture, priority, makeListenerKey(owner, method), ownerOf(owner),
                 [owner, method](Event&) { (owner->*method)(); });
    }
    template <class T, class M>
    void removeEventListener(const QString& type, T* owner, M method, bool useCapture = false) {
        removeEntry(type, useCapture, makeListenerKey(owner, method));
    }

    // A free function or lambda, optionally tied to the life of `owner`. Removed by its id.
    ListenerId addEventListener(const QString& type, Handler handler, const Trackable* owner = nullptr,
                                bool useCapture = false, int priority = 0);
    void removeEventListener(ListenerId id);

    // Removes every listener this owner registered on this dispatcher.
    void removeListenersOf(const void* owner);
    void removeAllListeners();

    // Counts only listeners whose owner is alive.
    bool hasEventListener(const QString& type) const;
    // True when this object or an object on its propagation path listens for the type.
    bool willTrigger(const QString& type) const;

    // Dispatches on this object; returns false when a listener called preventDefault().
    // An event already dispatched once is copied (clone()) and the copy is dispatched.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(const QString& type, bool bubbles = false);

    // Next object up the propagation path (the display list's parent); none by default.
    virtual std::shared_ptr<EventDispatcher> propagationParent() const { return nullptr; }
    // The same, not kept alive: for looking up the path without holding it.
    virtual const EventDispatcher* propagationParentInPlace() const { return propagationParent().get(); }

    // Broadcast events (enter frame, exit frame) go to every living dispatcher that listens for them,
    // in the order the listening began. Each gets its own event with itself as the target.
    static bool isBroadcastType(const QString& type);
    static void broadcast(const QString& type);
    // Whether any living dispatcher has a living listener for the broadcast type.
    static bool hasBroadcastListeners(const QString& type);

private:
    struct Entry {
        QString type;
        bool useCapture = false;
        int priority = 0;
        quint64 seq = 0;
        ListenerId id = 0;
        ListenerKey key;
        bool keyed = false;
        OwnerRef owner;
        Handler handler;
        bool removed = false;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    template <class T>
    static OwnerRef ownerOf(T* owner) {
        if constexpr (std::is_base_of_v<Trackable, T>) return OwnerRef(owner);
        else return OwnerRef();
    }

    void addEntry(const QString& type, bool useCapture, int priority, const ListenerKey& key, OwnerRef owner,
                  Handler handler);
    ListenerId insert(EntryPtr entry);
    void removeEntry(const QString& type, bool useCapture, const ListenerKey& key);
    void erase(const EntryPtr& entry);
    // Drops the type's listeners whose owner is gone.
    void pruneDead(const QString& type);
    void invoke(Event& event, bool capturePhase);
    void updateBroadcastMembership(const QString& type);

    bool listenedOnPath(const QString& type) const;
    QHash<QString, std::vector<EntryPtr>> m_listeners;
};

} // namespace rt
