// The study steps' busiest moments on this machine: the wave-ready screen built (with its deck
// contents panel), a deck of 200 cards opened in the panel (rows built, sorted, the scroller set up),
// a frame of that list rendered, and a frame while it scrolls. Prints medians in milliseconds.
// Run a release build: ./bench_study_steps [runs]

#include "app/consts/DeckType.h"
#include "app/model/ZelCtrl.h"
#include "app/view/study/DeckInfo.h"
#include "app/view/study/WaveReady.h"
#include "korvane7/system/Log.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/services/TouchScroller.h"
#include "support/ManualClockScope.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zel;

namespace {

double medianMs(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void fillDeck(const QString& code, int cards) {
    const DeckPtr deck = ZelCtrl::gi().getDeck(code);
    deck->clear();
    for (int i = 0; i < cards; ++i) {
        auto card = WordCardData::create();
        card->wIdx = uint(100000 + i);
        card->eng = QStringLiteral("vocabulary%1").arg(i);
        card->kor = QStringLiteral("어휘, 낱말 %1").arg(i);
        card->diction = QStringLiteral("[vəˈkæbjəleri]");
        card->speech = QStringLiteral("n");
        card->lastTest = 20260101090000.0 + (i * 7919) % 1000;
        deck->append(card);
    }
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 15;
    korvane7::Log::setTraceSink([](const QString&) {});
    rt::SymbolLibrary::instance().loadAll();
    zeltest::ManualClockScope clock;
    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.isMobile = true;
    ctrl.resetStudy();
    ctrl.studyType = ZelCtrl::STUDY_TYPE_DEFAULT;
    fillDeck(DeckType::DECKN, 20);

    std::vector<double> build, open, frame, scroll;
    QElapsedTimer t;
    for (int r = 0; r < runs; ++r) {
        rt::HeadlessStage host;
        fillDeck(DeckType::DECK1, 200);
        t.start();
        auto ready = std::make_shared<WaveReady>();
        host.addChild(ready);
        build.push_back(t.nsecsElapsed() / 1e6);

        const auto panel = ready->deckInfo();
        host.tap(QPointF(375, 1270)); // the handle
        clock.clock().stepFrames(40); // the slide up
        t.start();
        host.tap(QPointF(67, 222)); // deck D1
        open.push_back(t.nsecsElapsed() / 1e6);

        t.start();
        (void)host.render();
        frame.push_back(t.nsecsElapsed() / 1e6);

        // A drag up the list, then the frames of its glide, each rendered.
        host.drag(QPointF(375, 900), QPointF(375, 500), 8);
        for (int f = 0; f < 20; ++f) {
            t.start();
            clock.clock().stepFrames(1);
            (void)host.render();
            scroll.push_back(t.nsecsElapsed() / 1e6);
        }
        if (panel->rows().size() != 200) std::printf("the deck opened with %d rows\n", int(panel->rows().size()));
        ready->dispose();
    }
    std::printf("milliseconds, median of %d runs\n", runs);
    std::printf("%-44s %8.2f\n", "wave-ready screen built (with the panel)", medianMs(build));
    std::printf("%-44s %8.2f\n", "a deck of 200 cards opened in the panel", medianMs(open));
    std::printf("%-44s %8.2f\n", "a frame of the open list rendered", medianMs(frame));
    std::printf("%-44s %8.2f\n", "a frame while the list glides, rendered", medianMs(scroll));
    return 0;
}
