#include "runtime/core/ManualClock.h"
#include "runtime/core/TimerHandle.h"
#include "support/ManualClockScope.h"

#include <QtTest>
#include <vector>

namespace {
enum class Kind { Timeout, Interval, Frame };

rt::TimerHandle make(Kind kind, const std::shared_ptr<rt::Clock>& clock, int& fired) {
    switch (kind) {
    case Kind::Timeout: return rt::TimerHandle::timeout(clock, 10, [&fired] { ++fired; });
    case Kind::Interval: return rt::TimerHandle::interval(clock, 10, [&fired] { ++fired; });
    case Kind::Frame: return rt::TimerHandle::frameCallback(clock, [&fired] { ++fired; });
    }
    return {};
}
} // namespace
Q_DECLARE_METATYPE(Kind)

// A kept timer is cleared by its handle, on the clock it was set on and on no other.
class tst_TimerHandle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kinds_data() {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("timeout") << Kind::Timeout;
        QTest::newRow("interval") << Kind::Interval;
        QTest::newRow("frame callback") << Kind::Frame;
    }

    void clearsWhenResetDestroyedOrAssignedOver_data() { kinds_data(); }
    void clearsWhenResetDestroyedOrAssignedOver() {
        QFETCH(Kind, kind);
        auto clock = std::make_shared<rt::ManualClock>();
        int resetFired = 0, destroyedFired = 0, replacedFired = 0, movedFired = 0;
        rt::TimerHandle reset = make(kind, clock, resetFired);
        QVERIFY(reset.isActive());
        reset.reset();
        QVERIFY(!reset.isActive());
        { rt::TimerHandle destroyed = make(kind, clock, destroyedFired); }
        rt::TimerHandle replaced = make(kind, clock, replacedFired);
        replaced = make(kind, clock, movedFired);
        // A move hands the timer over: the moved-from handle is empty and clears nothing.
        rt::TimerHandle moved = std::move(replaced);
        QVERIFY(!replaced.isActive());
        replaced.reset();
        QVERIFY(moved.isActive());

        clock->advance(100);
        QCOMPARE(resetFired, 0);
        QCOMPARE(destroyedFired, 0);
        QCOMPARE(replacedFired, 0);
        QVERIFY(movedFired >= 1);
        QCOMPARE(clock->pendingTimerCount(), kind == Kind::Interval ? 1 : 0);
        moved = {};
        QCOMPARE(clock->pendingTimerCount(), 0);
    }

    // Timer ids are numbered per clock: the second clock's first timer has the same id as the first
    // clock's. Clearing the handle of the first must leave the second clock's timer alone.
    void neverClearsOnAnotherClock_data() { kinds_data(); }
    void neverClearsOnAnotherClock() {
        QFETCH(Kind, kind);
        int oldFired = 0, newFired = 0;
        rt::TimerHandle old;
        {
            zeltest::ManualClockScope first;
            old = make(kind, rt::Clock::sharedInstance(), oldFired);
        }
        zeltest::ManualClockScope second;
        rt::TimerHandle current = make(kind, rt::Clock::sharedInstance(), newFired);
        QVERIFY(!old.isActive()); // its clock is gone
        old.reset();
        QVERIFY(current.isActive());
        second->advance(100);
        QVERIFY(newFired >= 1);
        QCOMPARE(oldFired, 0);
    }

    void setsOnTheRunsClockAndOutlivesIt() {
        int fired = 0;
        rt::TimerHandle handle;
        {
            zeltest::ManualClockScope scope;
            handle = rt::TimerHandle::timeout(5, [&] { ++fired; });
            scope->advance(4);
            QVERIFY(handle.isActive());
            scope->advance(1);
            QCOMPARE(fired, 1);
            QVERIFY(!handle.isActive()); // a fired one-shot is done
        }
        handle.reset(); // the clock is gone: nothing to clear, nothing touched
        QVERIFY(!handle);
    }

    void handlesMayBeKeptInContainers() {
        zeltest::ManualClockScope scope;
        int fired = 0;
        std::vector<rt::TimerHandle> kept;
        for (int i = 0; i < 20; ++i) kept.push_back(rt::TimerHandle::timeout(10 + i, [&] { ++fired; }));
        scope->advance(14); // five fired; growing the vector moved every handle without clearing
        QCOMPARE(fired, 5);
        kept.clear();
        scope->advance(100);
        QCOMPARE(fired, 5);
        QCOMPARE(scope->pendingTimerCount(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_TimerHandle)
#include "tst_TimerHandle.moc"
