// What a timed test's countdown ring costs while it runs: the badge in a shown window on the real
// clock, given a new second every second (5, 4, ... 1, then 5 again), as the timed tests do. Counts
// the CPU time of the whole process as a share of one core and its wake-ups a second (the times any
// of its threads, the thread pool's included, went to sleep and so woke again; a thread the
// scheduler set aside while it ran did not wake, and is counted apart), first with the window idle,
// then with the ring running, and how much of the window the running ring's paints cover. The ring
// is measured from one frame to a later one on the clock's own frames: a timer of the bench would
// wake the process on its own, and a window begun between two frames would hold one frame more or
// less than its length. Run a release build:
//   ./bench_ring [seconds]          (default 10 each; QT_QPA_PLATFORM defaults to offscreen)
#include "app/view/study/StudyTimer.h"
#include "korvane7/system/Log.h"
#include "runtime/core/Clock.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/StageWindow.h"
#include "runtime/display/SymbolLibrary.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

struct Usage {
    double cpuSeconds = 0;
    qint64 sleeps = 0;      // voluntary context switches
    qint64 setAside = 0;    // involuntary ones
    double wallSeconds = 0;
};

Usage now() {
    Usage u;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task) + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            const qint64 n = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            if (line.startsWith("voluntary_ctxt_switches")) u.sleeps += n;
            else if (line.startsWith("nonvoluntary_ctxt_switches")) u.setAside += n;
        }
    }
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    timespec wall{};
    clock_gettime(CLOCK_MONOTONIC, &wall);
    u.cpuSeconds = double(cpu.tv_sec) + cpu.tv_nsec / 1e9;
    u.wallSeconds = double(wall.tv_sec) + wall.tv_nsec / 1e9;
    return u;
}

void report(const char* what, const Usage& from, const Usage& to) {
    const double s = to.wallSeconds - from.wallSeconds;
    std::printf("%-14s %6.2f %% of a core, %7.1f wake-ups a second (%lld in %.1f s; set aside %lld times)\n", what,
                100 * (to.cpuSeconds - from.cpuSeconds) / s, double(to.sleeps - from.sleeps) / s,
                static_cast<long long>(to.sleeps - from.sleeps), s, static_cast<long long>(to.setAside - from.setAside));
}

// Counts the window's paints and the pixels they cover.
class PaintCounter : public QObject {
public:
    qint64 paints = 0;
    qint64 pixels = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) pixels += qint64(r.width()) * r.height();
        }
        return QObject::eventFilter(watched, event);
    }
};

// The event loop as the app runs it, for the time given.
void runFor(int seconds) {
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

// The event loop as the app runs it while frames run, from a frame to the one `seconds` later.
void runFrames(int seconds, Usage& from, Usage& to) {
    QEventLoop loop;
    int frames = -1;
    auto& clock = rt::Clock::instance();
    const auto counting = clock.addFrameCallback(
        [&] {
            if (frames < 0) from = now();
            if (++frames == seconds * rt::Clock::FRAME_RATE) {
                to = now();
                loop.quit();
            }
        },
        nullptr, rt::Clock::FrameUse::RidesAlong);
    loop.exec();
    clock.removeFrameCallback(counting);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    rt::StageWindow::prepareBeforeApplication(); // as the app does
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(2, atoi(argv[1])) : 10;
    korvane7::Log::setTraceSink([](const QString&) {});
    rt::SymbolLibrary::instance().loadAll();
    rt::Clock::instance();

    auto stage = std::make_shared<rt::Stage>();
    rt::StageWindow window(stage, rt::StageWindow::Form::Phone);
    window.resize(375, 667);
    auto ground = std::make_shared<rt::Shape>();
    ground->graphics().beginFill(0xF4F6FA);
    ground->graphics().drawRect(0, 0, 750, 1334);
    stage->addChild(ground);
    auto ring = std::make_shared<zel::StudyTimer>();
    ring->setPosition(560, 190);
    stage->addChild(ring);
    window.show();
    QTest::qWait(500);

    const Usage idle0 = now();
    runFor(seconds);
    const Usage idle1 = now();

    int left = 5;
    ring->setNumber(left);
    const auto tick = rt::Clock::instance().setInterval(1000, [&] {
        left = left > 1 ? left - 1 : 5;
        ring->setNumber(left);
    });
    QTest::qWait(200);
    PaintCounter counter;
    window.installEventFilter(&counter);
    Usage ring0, ring1;
    runFrames(seconds, ring0, ring1);
    window.removeEventFilter(&counter);
    rt::Clock::instance().clear(tick);

    report("window idle:", idle0, idle1);
    report("ring running:", ring0, ring1);
    const double windowPixels = double(window.width()) * window.height();
    std::printf("ring's paints:  %6.1f a second, each %.1f %% of the window\n", double(counter.paints) / seconds,
                counter.paints ? 100.0 * double(counter.pixels) / double(counter.paints) / windowPixels : 0.0);
    return 0;
}
