#pragma once

#include "runtime/core/ManualClock.h"

#include <memory>

namespace zeltest {

// Installs a fresh ManualClock as the run's clock for the life of the scope and puts the previous
// clock back afterwards. Tests move time with clock().advance(ms) or clock().stepFrames(n).
class ManualClockScope {
public:
    explicit ManualClockScope(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0)))
        : m_previous(rt::Clock::sharedInstance()), m_clock(std::make_shared<rt::ManualClock>(start)) {
        rt::Clock::setInstance(m_clock);
    }
    ~ManualClockScope() { rt::Clock::setInstance(m_previous); }
    ManualClockScope(const ManualClockScope&) = delete;
    ManualClockScope& operator=(const ManualClockScope&) = delete;

    rt::ManualClock& clock() { return *m_clock; }
    rt::ManualClock* operator->() { return m_clock.get(); }

private:
    std::shared_ptr<rt::Clock> m_previous;
    std::shared_ptr<rt::ManualClock> m_clock;
};

} // namespace zeltest
