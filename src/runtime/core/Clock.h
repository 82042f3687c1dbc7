#pragma once

#include "runtime/core/OwnerRef.h"
#include "runtime/core/Trackable.h"

#include <QDateTime>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace rt {

using TimerId = quint64;

// The one time source of a run: one-shot and repeating timers and the frame tick (60 frames a second).
//
// All work happens on one thread. Due timers fire in deadline order, ties in creation order; a
// repeating timer keeps its rhythm (each deadline is the previous one plus the interval). A 0 ms
// timer runs on the next turn, never inside the call that set it. A callback whose Trackable owner is
// gone is dropped without running. On each frame the frame callbacks run (in the order they were
// added) and then the enter-frame event is broadcast to every listening dispatcher.
//
// The frame tick is needed while something drives it: a frame callback added as Drives (a playing
// clip, a motion), an enter-frame listener, or a frame asked for with requestFrame() (the display
// changed). The real clock lets the tick rest while nothing needs it and sleeps until the next timer;
// the manual clock runs every frame of the time it is advanced through, needed or not.
//
// The app uses RealClock (driven by the Qt event loop); tests install a ManualClock. Code that keeps a
// timer to clear it later holds it in a TimerHandle (TimerHandle.h), never as a bare id.
class Clock {
public:
    static constexpr int FRAME_RATE = 60;
    static constexpr qint64 FRAME_INTERVAL_US = 1'000'000 / FRAME_RATE; // 16666 µs

    virtual ~Clock() = default;

    // The clock of the run; a RealClock is made on first use when none was installed.
    static Clock& instance();
    static void setInstance(std::shared_ptr<Clock> clock);
    static std::shared_ptr<Clock> sharedInstance();

    // Milliseconds since the clock started (monotonic).
    qint64 now() const { return nowMicros() / 1000; }
    virtual qint64 nowMicros() const { return m_nowUs; }
    // Local wall-clock time.
    virtual QDateTime currentDateTime() const = 0;

    TimerId setTimeout(int ms, std::function<void()> fn, const Trackable* owner = nullptr);
    TimerId setInterval(int ms, std::function<void()> fn, const Trackable* owner = nullptr);
    void clear(TimerId id);
    bool isActive(TimerId id) const;
    int pendingTimerCount() const { return static_cast<int>(m_timers.size()); }

    // Drives: the callback keeps the frame tick going. RidesAlong: it runs on every frame that runs
    // but needs none itself (a window repainting what changed).
    enum class FrameUse { Drives, RidesAlong };
    TimerId addFrameCallback(std::function<void()> fn, const Trackable* owner = nullptr, FrameUse use = FrameUse::Drives);
    void removeFrameCallback(TimerId id);
    bool hasFrameCallback(TimerId id) const { return m_frameCallbacks.count(id) != 0; }
    quint64 frameCount() const { return m_frameCount; }
    // Whether anything needs the next frame (see above).
    bool needsFrames() const;
    // Asks the run's clock for one more frame (the display changed). Makes no clock when none runs.
    static void requestFrame();
    // Something that needs frames began (an enter-frame listener): a resting tick starts again.
    static void frameNeedChanged();

protected:
    Clock() = default;
    // Runs every timer and frame due up to `untilUs`, in time order, moving the clock along.
    // With catchUp false at most one frame runs (a late real clock skips frames instead of racing).
    void runUntil(qint64 untilUs, bool catchUp);
    qint64 nextDeadlineUs() const;
    // The earliest timer deadline; max() when no timer is pending.
    qint64 nextTimerUs() const;
    // The earliest deadline before `beforeUs` of a timer whose interval is under `slowUs`; max()
    // when there is none.
    qint64 nextQuickTimerUs(qint64 beforeUs, qint64 slowUs) const;
    qint64 nextFrameUs() const { return m_nextFrameUs; }
    qint64 turnMicros() const { return m_nowUs; }
    // Called when the earliest deadline may have moved (the real clock re-arms its Qt timer).
    virtual void scheduleChanged() {}

private:
    struct Timer {
        TimerId id;
        qint64 intervalUs;
        bool repeat;
        std::function<void()> fn;
        OwnerRef owner;
    };
    struct FrameCallback {
        std::function<void()> fn;
        OwnerRef owner;
        FrameUse use;
    };
    TimerId addTimer(int ms, bool repeat, std::function<void()> fn, const Trackable* owner);
    void fireTimer(std::map<std::pair<qint64, TimerId>, TimerId>::iterator it);
    void stepFrame();

    qint64 m_nowUs = 0;
    qint64 m_nextFrameUs = FRAME_INTERVAL_US;
    quint64 m_frameCount = 0;
    bool m_frameRequested = false;
    TimerId m_nextId = 1;
    std::map<TimerId, Timer> m_timers;
    std::map<std::pair<qint64, TimerId>, TimerId> m_queue; // (deadline, creation order) -> id
    std::map<TimerId, qint64> m_deadlineOf; // id -> deadline
    std::map<TimerId, FrameCallback> m_frameCallbacks;
};

} // namespace rt
