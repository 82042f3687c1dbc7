#pragma once

#include "runtime/core/TimerHandle.h"

#include <functional>
#include <vector>

namespace zel {

// The timers a view keeps to clear together when it goes: each one an rt::TimerHandle on the run's
// clock of the moment it was set, so clearing never touches another clock's timers. Fired ones are
// dropped as new ones come.
class TimerSet {
public:
    // On the run's clock; `owner` skips the call once it is gone.
    void timeout(int ms, std::function<void()> fn, const rt::Trackable* owner = nullptr);
    // Clears every pending timer of the set.
    void clear() { m_timers.clear(); }
    bool hasPending() const;

private:
    std::vector<rt::TimerHandle> m_timers;
};

} // namespace zel
