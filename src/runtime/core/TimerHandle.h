#pragma once

#include "runtime/core/Clock.h"

#include <functional>
#include <memory>

namespace rt {

// Owns one timer or frame callback together with the clock it was set on. Timer ids are numbered per
// clock, so a bare id cleared on the run's clock of the moment may hit another clock's timer (tests
// swap clocks between cases; singletons outlive them): the handle always clears on its own clock, and
// does nothing once that clock is gone.
//
// Move-only. Destroying, resetting or assigning over a handle clears what it held; a handle is empty
// (inactive) by default and after a move away.
class TimerHandle {
public:
    TimerHandle() = default;
    ~TimerHandle() { reset(); }

    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;
    TimerHandle(TimerHandle&& other) noexcept;
    TimerHandle& operator=(TimerHandle&& other) noexcept;

    // Set on the run's clock (Clock::sharedInstance()); see Clock for the rules of each.
    static TimerHandle timeout(int ms, std::function<void()> fn, const Trackable* owner = nullptr);
    static TimerHandle interval(int ms, std::function<void()> fn, const Trackable* owner = nullptr);
    static TimerHandle frameCallback(std::function<void()> fn, const Trackable* owner = nullptr);
    // The same on a given clock.
    static TimerHandle timeout(const std::shared_ptr<Clock>& clock, int ms, std::function<void()> fn,
                               const Trackable* owner = nullptr);
    static TimerHandle interval(const std::shared_ptr<Clock>& clock, int ms, std::function<void()> fn,
                                const Trackable* owner = nullptr);
    static TimerHandle frameCallback(const std::shared_ptr<Clock>& clock, std::function<void()> fn,
                                     const Trackable* owner = nullptr);

    // Clears the timer (or frame callback) on its clock and empties the handle.
    void reset();
    // Whether the timer is still pending on its clock (a fired one-shot is not), or the frame
    // callback still registered.
    bool isActive() const;
    explicit operator bool() const { return isActive(); }
    // Active, and on this clock (not on one the run has since replaced).
    bool isActiveOn(const Clock& clock) const;

private:
    enum class Kind { Timer, Frame };
    TimerHandle(const std::shared_ptr<Clock>& clock, TimerId id, Kind kind) : m_clock(clock), m_id(id), m_kind(kind) {}

    std::weak_ptr<Clock> m_clock;
    TimerId m_id = 0;
    Kind m_kind = Kind::Timer;
};

} // namespace rt
