#pragma once

#include <memory>

namespace rt {

// Base of every object that owns listeners, timers or pending callbacks.
//
// A callback registered on behalf of a Trackable owner keeps an OwnerRef to it: the callback is
// skipped once the owner is destroyed, and while it runs a shared-owned owner is pinned so that it
// cannot be freed under its own handler (design: a late event never touches freed memory).
class Trackable : public std::enable_shared_from_this<Trackable> {
public:
    Trackable() : m_token(std::make_shared<char>(0)) {}
    // A copy is a new object with a life of its own.
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    std::weak_ptr<const void> lifeToken() const { return m_token; }

    // shared_from_this() cast to the caller's type; empty when the object is not shared-owned.
    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(weak_from_this().lock());
    }
    template <class T>
    std::shared_ptr<const T> sharedAs() const {
        return std::dynamic_pointer_cast<const T>(weak_from_this().lock());
    }

private:
    std::shared_ptr<char> m_token;
};

// A weak reference to the owner of a callback. An OwnerRef without an owner is always alive.
class OwnerRef {
public:
    OwnerRef() = default;
    explicit OwnerRef(const Trackable* owner);

    bool hasOwner() const { return m_owner != nullptr; }
    const void* address() const { return m_owner; }
    // True once the owner has been destroyed (or is being destroyed while shared-owned).
    bool expired() const;
    // Keeps the owner alive for the duration of a call. Returns false when the callback must be
    // skipped because its owner is gone. `hold` receives a strong reference for shared-owned owners.
    bool pin(std::shared_ptr<const void>& hold) const;

private:
    const Trackable* m_owner = nullptr;
    std::weak_ptr<const void> m_token;
};

} // namespace rt
