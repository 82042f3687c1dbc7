/*
 * Keeps timer handles so that they can be dropped together.
 */
#include "app/view/kit/TimerSet.h"

#include <algorithm>

namespace zel {

void TimerSet::timeout(int ms, std::function<void()> fn, const rt::Trackable* owner) {
    std::erase_if(m_timers, [](const rt::TimerHandle& timer) { return !timer.isActive(); });
    m_timers.push_back(rt::TimerHandle::timeout(ms, std::move(fn), owner));
}

bool TimerSet::hasPending() const {
    // Fired handles stay in the list until the next timeout(), so its size proves nothing.
    return std::any_of(m_timers.begin(), m_timers.end(), [](const rt::TimerHandle& timer) { return timer.isActive(); });
}

} // namespace zel
