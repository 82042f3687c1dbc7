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

} // namespace rt
