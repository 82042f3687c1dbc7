#include "runtime/core/OwnerRef.h"

namespace rt {

namespace {
// True when the weak reference was never bound to a control block (the object is not shared-owned).
template <class T>
bool neverShared(const std::weak_ptr<T>& w) {
    const std::weak_ptr<T> empty;
    return !w.owner_before(empty) && !empty.owner_before(w);
}
} // namespace

OwnerRef::OwnerRef(const Trackable* owner) : m_owner(owner) {
    if (owner) m_token = owner->lifeToken();
}

bool OwnerRef::expired() const {
    if (!m_owner) return false;
    if (m_token.expired()) return true;
    const auto self = m_owner->weak_from_this();
    // Shared-owned and its last holder is gone: the destructor is running.
    return !neverShared(self) && self.expired();
}

bool OwnerRef::pin(std::shared_ptr<const void>& hold) const {
    if (!m_owner) return true;
    if (m_token.expired()) return false;
    const auto self = m_owner->weak_from_this();
    if (neverShared(self)) return true; // owned by value: alive as long as its token is
    hold = self.lock();
    return hold != nullptr;
}

} // namespace rt
