#pragma once

#include "runtime/core/Trackable.h"

#include <memory>

namespace rt {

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
