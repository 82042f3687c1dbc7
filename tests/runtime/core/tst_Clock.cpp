/*
 * Checks how a clock orders and drops timers, how it runs frames, and what the timer object and
 * movie clip built on it do over time. Most tests put a manual clock in place for one scope and
 * move it with advance, runPending or stepFrames, so times and orders can be compared exactly. The
 * tests that build a real clock let the Qt event loop run and wait for a condition under a time
 * limit. Callbacks write into locals of the test by reference, so those locals must live until the
 * clock has stopped moving.
 */
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/RealClock.h"
#include "runtime/core/Timer.h"
#include "runtime/core/TimerEvent.h"
#include "runtime/display/MovieClip.h"
#include "support/ManualClockScope.h"
#include "support/Recorder.h"

#include <QtTest>

namespace {
// An owner needs nothing beyond being trackable: the clock takes a pointer to it and drops the
// callback when it dies.
class Owner : public rt::Trackable {};
} // namespace

class TestClock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timersFireInDeadlineOrderTiesInCreationOrder();
    void zeroDelayRunsOnNextTurnNotInline();
    void repeatingKeepsRhythmAndCanCancelItself();
    void cancelledTimerNeverFires();
    void deadOwnerDropsTimer();
    void framesAtSixtyPerSecondAfterDueTimers();
    void frameBroadcastReachesEnterFrameListeners();
    void ridingAlongRunsAfterWhatMovesInTheFrame();
    void timerObjectCountsAndCompletes();
    void timerObjectGoneMidScheduleIsSafe();
    void wallClockFollowsManualTime();
    void realClockRunsOnEventLoop();
    void frameNeedFollowsWhatUsesFrames();
    void realClockSleepsWhenNothingIsDue();
    void realClockRunsSlowTimersWithFrames();
    void failingTimerDoesNotStopTheClock();
};

void TestClock::timersFireInDeadlineOrderTiesInCreationOrder() {
    zeltest::ManualClockScope scope;
    zeltest::Recorder rec;
    auto& clock = scope.clock();
    // Set in the order 30, 10, 10, 20, so creation order alone would give a wrong result; it
    // decides only between a10 and b10, which share a deadline.
    clock.setTimeout(30, [&] { rec.add("c30"); });
    clock.setTimeout(10, [&] { rec.add("a10"); });
    clock.setTimeout(10, [&] { rec.add("b10"); });
    clock.setTimeout(20, [&] {
        rec.add("d20");
        // Set while the clock stands at 20 inside one long advance, so the deadline is 20 + 5 = 25
        // and it still runs before c30. Counted from the end of the advance, it would not fire at
        // all.
        clock.setTimeout(5, [&] { rec.add("e25"); });
    });
    // One millisecond short of the earliest deadline, so nothing may run yet.
    clock.advance(9);
    QCOMPARE(rec.joined(), QString());
    clock.advance(100);
    QCOMPARE(rec.joined(), QString("a10,b10,d20,e25,c30"));
    // The clock ends at the time asked for, 9 + 100, not at the last deadline it ran.
    QCOMPARE(clock.now(), qint64(109));
}

void TestClock::zeroDelayRunsOnNextTurnNotInline() {
    zeltest::ManualClockScope scope;
    zeltest::Recorder rec;
    scope->setTimeout(0, [&] { rec.add("zero"); });
    // Recorded between setting and running: a callback called inside setTimeout would come out
    // ahead of it.
    rec.add("after-set");
    scope->runPending();
    QCOMPARE(rec.joined(), QString("after-set,zero"));
}

void TestClock::repeatingKeepsRhythmAndCanCancelItself() {
    zeltest::ManualClockScope scope;
    QList<qint64> at;
    // Declared ahead of the callback, which captures it by reference and reads it only once
    // setInterval has returned and filled it in.
    rt::TimerId id = 0;
    id = scope->setInterval(3000, [&] {
        at.append(scope->now());
        // Clearing from inside the third run must stop the fourth; 20000 ms would otherwise hold
        // six runs, up to 18000.
        if (at.size() == 3) scope->clear(id);
    });
    scope->advance(20000);
    QCOMPARE(at, (QList<qint64>{3000, 6000, 9000}));
    QVERIFY(!scope->isActive(id));
}

void TestClock::cancelledTimerNeverFires() {
    zeltest::ManualClockScope scope;
    bool fired = false;
    rt::TimerId later = scope->setTimeout(50, [&] { fired = true; });
    scope->setTimeout(10, [&] { scope->clear(later); });
    scope->advance(100);
    QVERIFY(!fired);
    scope->clear(later); // clearing twice is harmless
    // An id this test was never handed; clearing it must be ignored just like the second clear
    // above.
    scope->clear(987654);
    QCOMPARE(scope->pendingTimerCount(), 0);
}

void TestClock::deadOwnerDropsTimer() {
    zeltest::ManualClockScope scope;
    int fired = 0;
    {
        auto owner = std::make_shared<Owner>();
        // One owner is held by a shared pointer and the other lives on the stack, so a timer must
        // notice the death of both kinds.
        scope->setInterval(10, [&] { ++fired; }, owner.get());
        scope->addFrameCallback([&] { ++fired; }, owner.get());
        Owner local;
        scope->setTimeout(5, [&] { ++fired; }, &local);
    }
    // Both owners are gone before time moves. The interval alone would have fired 100 times in
    // this second; the pending count then shows that the timers were dropped, not merely skipped.
    scope->advance(1000);
    QCOMPARE(fired, 0);
    QCOMPARE(scope->pendingTimerCount(), 0);
}

void TestClock::framesAtSixtyPerSecondAfterDueTimers() {
    zeltest::ManualClockScope scope;
    zeltest::Recorder rec;
    scope->addFrameCallback([&] { rec.add("f" + QString::number(scope->nowMicros())); });
    scope->setTimeout(16, [&] { rec.add("t16"); });
    // A frame takes 16666 whole microseconds, so frames fall at 16666 and 33332 while the third,
    // at 49998, lies past 34 ms. The timer at 16000 is due before the first frame and runs ahead
    // of it.
    scope->advance(34);
    QCOMPARE(rec.joined(), QString("t16,f16666,f33332"));
    QCOMPARE(scope->frameCount(), quint64(2));
    rec.clear();
    scope->stepFrames(2);
    QCOMPARE(rec.joined(), QString("f49998,f66664"));
    scope->advance(1000);
    // From 66664 another second reaches 1066664 microseconds; 64 x 16666 = 1066624 still fits and
    // a 65th frame does not.
    QCOMPARE(scope->frameCount(), quint64(64));
}

void TestClock::frameBroadcastReachesEnterFrameListeners() {
    zeltest::ManualClockScope scope;
    int frames = 0;
    auto d = std::make_shared<rt::EventDispatcher>();
    d->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event& e) {
        QCOMPARE(e.target(), d.get());
        ++frames;
    });
    scope->stepFrames(3);
    // Drops the last holder, which must also end its part in the frame broadcast: the next three
    // frames leave the count at 3.
    d.reset();
    scope->stepFrames(3);
    QCOMPARE(frames, 3);
}

// The window's repaint rides along: though added first, it runs after the motions and the enter-frame
// listeners of its frame, so each frame paints what moved in it (not one frame late).
void TestClock::ridingAlongRunsAfterWhatMovesInTheFrame() {
    zeltest::ManualClockScope scope;
    zeltest::Recorder rec;
    scope->addFrameCallback([&] { rec.add("paint"); }, nullptr, rt::Clock::FrameUse::RidesAlong);
    scope->addFrameCallback([&] { rec.add("motion"); });
    auto d = std::make_shared<rt::EventDispatcher>();
    d->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) { rec.add("enterFrame"); });
    scope->stepFrames(2);
    QCOMPARE(rec.joined(), QString("motion,enterFrame,paint,motion,enterFrame,paint"));
}

void TestClock::timerObjectCountsAndCompletes() {
    zeltest::ManualClockScope scope;
    zeltest::Recorder rec;
    auto timer = std::make_shared<rt::Timer>(100, 3);
    // The count is raised before the event is sent, so the first handler reads 1. Completion comes
    // after the third tick's own event.
    timer->addEventListener(rt::TimerEvent::TIMER, [&](rt::Event&) { rec.add(QString::number(timer->currentCount())); });
    timer->addEventListener(rt::TimerEvent::TIMER_COMPLETE, [&](rt::Event&) { rec.add("done"); });
    timer->start();
    scope->advance(1000);
    QCOMPARE(rec.joined(), QString("1,2,3,done"));
    QVERIFY(!timer->running());
    timer->reset();
    QCOMPARE(timer->currentCount(), 0);
}

void TestClock::timerObjectGoneMidScheduleIsSafe() {
    zeltest::ManualClockScope scope;
    int ticks = 0;
    auto timer = std::make_shared<rt::Timer>(10);
    timer->addEventListener(rt::TimerEvent::TIMER, [&](rt::Event&) {
        // The handler captures the shared pointer by reference, so this lets go of the last holder
        // in the test while the timer is still sending. No tick may follow, though 100 ms would
        // hold ten.
        if (++ticks == 2) timer.reset(); // dropped from its own tick
    });
    timer->start();
    scope->advance(100);
    QCOMPARE(ticks, 2);
    QCOMPARE(scope->pendingTimerCount(), 0);
}

void TestClock::wallClockFollowsManualTime() {
    // Starts one second before the year ends, so 1500 ms carries through the day, month and year
    // and leaves 500 ms.
    zeltest::ManualClockScope scope(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    scope->advance(1500);
    QCOMPARE(scope->currentDateTime(), QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0, 500)));
}

void TestClock::realClockRunsOnEventLoop() {
    auto clock = std::make_shared<rt::RealClock>();
    bool fired = false;
    int frames = 0;
    clock->addFrameCallback([&] { ++frames; });
    clock->setTimeout(30, [&] { fired = true; });
    // The waiting macro keeps the event loop turning, which the real clock needs to wake up; 5000
    // ms is only the upper limit.
    QTRY_VERIFY_WITH_TIMEOUT(fired, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(frames > 0, 5000);
}

// What keeps the frame tick going; the manual clock runs its frames whether needed or not.
void TestClock::frameNeedFollowsWhatUsesFrames() {
    zeltest::ManualClockScope scope;
    auto& clock = scope.clock();
    // Uses up a frame that may already have been asked for, so the checks start from no need.
    clock.stepFrames(1);
    QVERIFY(!clock.needsFrames());

    const rt::TimerId rides = clock.addFrameCallback([] {}, nullptr, rt::Clock::FrameUse::RidesAlong);
    QVERIFY(!clock.needsFrames());
    const rt::TimerId drives = clock.addFrameCallback([] {});
    QVERIFY(clock.needsFrames());
    clock.removeFrameCallback(drives);
    QVERIFY(!clock.needsFrames());
    clock.removeFrameCallback(rides);

    {
        auto owner = std::make_shared<rt::Trackable>();
        auto listener = std::make_shared<rt::EventDispatcher>();
        // The owner is separate from the dispatcher, so the need must end with the owner even
        // though the dispatcher lives on.
        listener->addEventListener(rt::Event::ENTER_FRAME, [](rt::Event&) {}, owner.get());
        QVERIFY(clock.needsFrames());
        owner.reset(); // its listener no longer counts
        QVERIFY(!clock.needsFrames());
    }

    auto clip = std::make_shared<rt::MovieClip>();
    clip->setTotalFrames(3);
    // Takes the frame that building the clip may ask for, so the need checked next comes from
    // playing.
    clock.stepFrames(1);
    clip->play();
    QVERIFY(clock.needsFrames());
    clip->stop();
    clock.stepFrames(1); // what the clip changed is painted on this frame
    QVERIFY(!clock.needsFrames());

    clip->setX(5); // a change of the display asks for one frame
    QVERIFY(clock.needsFrames());
    clock.stepFrames(1);
    QVERIFY(!clock.needsFrames());

    // Four single steps have left the clock exactly on a frame, so one second holds 60 more: 60 x
    // 16666 = 999960 microseconds.
    const quint64 before = clock.frameCount();
    clock.advance(1000);
    QCOMPARE(clock.frameCount() - before, quint64(60));
}

// The real clock arms its Qt timer for the next deadline rounded up, so a timer costs one wake-up,
// and with nothing due it does not wake at all.
void TestClock::realClockSleepsWhenNothingIsDue() {
    auto clock = std::make_shared<rt::RealClock>();
    // A wait of -1 means that no wake-up is armed.
    QCOMPARE(clock->armedWaitMs(), -1);
    bool fired = false;
    clock->setTimeout(20, [&] { fired = true; });
    // A little time may pass between setting and reading, so 19 is accepted as well as 20.
    QVERIFY(clock->armedWaitMs() >= 19 && clock->armedWaitMs() <= 20);
    QTRY_VERIFY_WITH_TIMEOUT(fired, 5000);
    QCOMPARE(clock->wakeCount(), quint64(1));
    QCOMPARE(clock->armedWaitMs(), -1);

    int frames = 0;
    const rt::TimerId frame = clock->addFrameCallback([&] { ++frames; });
    // A frame of 16666 microseconds rounds up to 17 ms, the longest wait there can be.
    QVERIFY(clock->armedWaitMs() >= 0 && clock->armedWaitMs() <= 17);
    QTRY_VERIFY_WITH_TIMEOUT(frames >= 2, 5000);
    clock->removeFrameCallback(frame);
    const quint64 wakes = clock->wakeCount();
    QTRY_COMPARE_WITH_TIMEOUT(clock->armedWaitMs(), -1, 5000);
    // One wake-up may already be armed when the callback is removed, so a single extra one is
    // allowed.
    QVERIFY(clock->wakeCount() <= wakes + 1);
}

// While frames run, a slow timer (a count-down's second) falls due with a frame: the clock wakes once
// a frame, never once more for the timer; a quick timer is not held back.
void TestClock::realClockRunsSlowTimersWithFrames() {
    auto clock = std::make_shared<rt::RealClock>();
    int frames = 0, ticks = 0;
    const rt::TimerId frame = clock->addFrameCallback([&] { ++frames; });
    QTRY_VERIFY_WITH_TIMEOUT(frames >= 1, 5000);
    // The timer starts between two frames (8 ms after one), so its seconds fall between frames too.
    rt::TimerId tick = 0;
    quint64 wakes = 0;
    int framesBefore = 0;
    clock->setTimeout(8, [&] {
        tick = clock->setInterval(100, [&] { ++ticks; });
        // Both counts are taken in the callback that starts the interval, so wake-ups and frames
        // are compared over the same stretch.
        wakes = clock->wakeCount();
        framesBefore = frames;
    });
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 4, 5000);
    QCOMPARE(clock->wakeCount() - wakes, quint64(frames - framesBefore));
    bool quick = false;
    clock->setTimeout(0, [&] { quick = true; });
    // The next frame may be up to 17 ms away, but a timer due now must not wait for it.
    QCOMPARE(clock->armedWaitMs(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(quick, 5000);
    clock->clear(tick);
    clock->removeFrameCallback(frame);
}

void TestClock::failingTimerDoesNotStopTheClock() {
    zeltest::ManualClockScope scope;
    zeltest::Recorder rec;
    scope->setTimeout(10, [] { throw std::runtime_error("late reply"); });
    scope->setTimeout(20, [&] { rec.add("next"); });
    // Must be announced before time moves, since the warning is written during advance; the test
    // also fails if it never comes.
    QTest::ignoreMessage(QtWarningMsg, "timer: a callback failed: late reply");
    scope->advance(30);
    QCOMPARE(rec.joined(), QString("next"));
}

QTEST_GUILESS_MAIN(TestClock)
#include "tst_Clock.moc"
