// Screen openings of the whole phone app, tap to drawn: from the main menu to the community board,
// my page, the shop, the statistics and the library, and from a lesson's new-word chooser to the
// study screen. The app runs against the in-process stand-in on the manual clock; after the tap the
// clock moves a frame at a time and every frame is rendered, as the window would paint it, until the
// frame that shows the opened screen. What is timed is the work (wall time) from the tap to that
// frame's render; the frames the clock stepped are printed beside it (each one a frame interval of a
// real run). The openings are interleaved, one of each a round. Run a release build:
//   ./bench_screens [rounds]          (default 9; QT_QPA_PLATFORM defaults to offscreen)
#include "app/ZelFacade.h"
#include "app/consts/ZelCMD.h"
#include "korvane7/system/Log.h"
#include "runtime/core/Clock.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "standin/RequestLog.h"
#include "support/PersonJourney.h"
#include "support/PhoneAppRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zeltest;

namespace {

struct Timing {
    double workMs = -1;
    int frames = 0;
};

// Whether an object named `name`, in a row below the object at `path`, is shown ("path.row.name").
bool shownInARow(const UiDriver& ui, const QString& path, const rt::DisplayObjectPtr& root, const QString& name) {
    const auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root);
    if (!container) return false;
    for (const auto& child : container->children()) {
        if (child->name() == name && child->parent() && !child->parent()->name().isEmpty() &&
            ui.isShown(path + QLatin1Char('.') + child->parent()->name() + QLatin1Char('.') + name))
            return true;
        if (shownInARow(ui, path, child, name)) return true;
    }
    return false;
}

// Taps `path`, then steps the clock a frame at a time, rendering each frame, until `drawn` holds
// for the frame rendered (at most ten seconds of app time).
Timing tapToDrawn(PhoneAppRun& run, const QString& path, const std::function<bool()>& drawn) {
    Timing timing;
    QElapsedTimer wall;
    wall.start();
    if (!run.ui->tap(path)) {
        std::fprintf(stderr, "bench_screens: %s\n", qPrintable(run.ui->error()));
        return timing;
    }
    for (int frame = 0; frame < 600; ++frame) {
        const bool shown = drawn();
        (void)run.host->render();
        if (shown) {
            timing.workMs = double(wall.nsecsElapsed()) / 1e6;
            timing.frames = frame;
            return timing;
        }
        run.ui->frames(1);
    }
    std::fprintf(stderr, "bench_screens: nothing drawn after tapping %s\n", qPrintable(path));
    return timing;
}

// Back on the main menu, with what it brings up over itself (the notes box, the guide) closed.
bool backToMenu(PhoneAppRun& run) {
    UiDriver& ui = *run.ui;
    // The shop closes by its own button; the other screens give way to the menu.
    const QString shopClose = QStringLiteral("ShopTop.closeBtnMc");
    if (ui.canTap(shopClose)) {
        if (!ui.tap(shopClose)) return false;
    } else {
        zel::ZelFacade::gi().sendNotification(zel::ZelCMD::START_FRONT);
    }
    const QStringList closers{QStringLiteral("MessageBox.closeBtn"), QStringLiteral("Guide.btnClose")};
    for (int step = 0; step < 5; ++step) {
        if (!ui.waitUntil([&] { return ui.canTap(QStringLiteral("myPageBtn")) || ui.canTap(closers[0]) || ui.canTap(closers[1]); },
                          10000, QStringLiteral("the main menu")))
            return false;
        if (ui.canTap(QStringLiteral("myPageBtn"))) break;
        for (const QString& closer : closers)
            if (ui.canTap(closer) && !ui.tap(closer)) return false;
        ui.advance(500);
    }
    ui.advance(1000); // the menu's own motions come to rest
    return ui.waitForTappable(QStringLiteral("myPageBtn"), 1000);
}

struct Opening {
    const char* name;
    // From the main menu to the place of the tap; false when the way there failed.
    std::function<bool(PhoneAppRun&)> prepare;
    std::function<QString(PhoneAppRun&)> tapPath;
    std::function<bool(PhoneAppRun&)> drawn;
};

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    korvane7::Log::setTraceSink([](const QString&) {});
    standin::RequestLog::setSink([](const QString&) {});

    PhoneAppRun run;
    if (!run.setUp()) {
        std::fprintf(stderr, "bench_screens: the stand-in did not open\n");
        return 1;
    }
    // Today's study done, so the menu opens the shop and the community to the member.
    if (!run.app.service().store().exec(QStringLiteral("INSERT INTO member_days (member_idx, day, study_amt) VALUES (1001, ?, 30)"),
                                         {rt::Clock::instance().currentDateTime().date().toString(Qt::ISODate)})) {
        std::fprintf(stderr, "bench_screens: the study day could not be stored\n");
        return 1;
    }
    run.host->stage().setMouseIsTouch(true);
    run.start();
    if (!journey::logIn(*run.ui, QStringLiteral("demo"), QStringLiteral("demo1234"))) {
        std::fprintf(stderr, "bench_screens: login: %s\n", qPrintable(run.ui->error()));
        return 1;
    }
    run.ui->advance(1000);

    const auto fromMenu = [](PhoneAppRun&) { return true; };
    const auto fixed = [](const char* path) { return [path](PhoneAppRun&) { return QString::fromLatin1(path); }; };
    const auto shown = [](const char* path) { return [path](PhoneAppRun& r) { return r.ui->canTap(QString::fromLatin1(path)); }; };
    const QString chooser = QStringLiteral("library.SelectNewType.bBtn");
    const std::vector<Opening> openings{
        {"main menu -> community", fromMenu, fixed("communityBtn"),
         [](PhoneAppRun& r) {
             const QString list = QStringLiteral("community.list");
             return shownInARow(*r.ui, list, r.ui->find(list), QStringLiteral("viewBtn"));
         }},
        {"main menu -> my page", fromMenu, fixed("myPageBtn"), shown("mypage.MyPageMobile.myMasterListBtn")},
        {"main menu -> shop", fromMenu, fixed("shopBtn"), shown("ItemShop.tabCenter")},
        {"main menu -> statistics", fromMenu, fixed("studyInfoBtn"), shown("StudyInfoPage.rankingBtn")},
        {"main menu -> library", fromMenu, fixed("libraryBtn"), shown("library.LibCategory.prevBtn")},
        {"chooser -> study screen",
         [&chooser](PhoneAppRun& r) {
             UiDriver& ui = *r.ui;
             if (!journey::openLibrary(ui) || !journey::openLesson(ui) || !ui.tap(QStringLiteral("library.dStudyBtn")))
                 return false;
             ui.advance(500);
             return ui.canTap(chooser) || ui.canTap(QStringLiteral("library.dStudyBtn"));
         },
         [&chooser](PhoneAppRun& r) { return r.ui->canTap(chooser) ? chooser : QStringLiteral("library.dStudyBtn"); },
         [](PhoneAppRun& r) { return r.ui->isShown(QStringLiteral("study.top")); }},
    };

    std::vector<std::vector<double>> work(openings.size());
    std::vector<std::vector<double>> frames(openings.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < openings.size(); ++i) {
            const Opening& o = openings[i];
            if (!o.prepare(run)) {
                std::fprintf(stderr, "bench_screens: on the way to %s: %s\n", o.name, qPrintable(run.ui->error()));
                return 1;
            }
            const Timing t = tapToDrawn(run, o.tapPath(run), [&run, &o] { return o.drawn(run); });
            if (t.workMs < 0) return 1;
            work[i].push_back(t.workMs);
            frames[i].push_back(t.frames);
            run.ui->advance(2000); // what the screen fetches after its first frame comes in
            if (!backToMenu(run)) {
                std::fprintf(stderr, "bench_screens: back from %s: %s\n", o.name, qPrintable(run.ui->error()));
                return 1;
            }
        }
    }
    std::printf("tap to drawn, median of %d rounds: work in ms (frames the clock stepped to it), and the run's first\n", rounds);
    for (size_t i = 0; i < openings.size(); ++i)
        std::printf("%-28s %8.2f ms (%.0f frames), first %.2f ms\n", openings[i].name, median(work[i]), median(frames[i]), work[i].front());
    run.tearDown();
    return 0;
}
