// Frame pacing of the real window on the real clock: a card slide (a card moved on each frame for
// 26 frames, as a study card leaves) and a list glide (a flick on a long list that glides to rest),
// each played several times in a shown window over a busy list. A recorder notes each paint of the
// window; the gaps between paints during the motions are what a person sees.
// Prints the median and the 90th percentile gap of each motion. Run a release build:
//   ./bench_frames [runs]          (QT_QPA_PLATFORM defaults to offscreen; any display works)
#include "runtime/core/Clock.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/StageWindow.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace rt;

namespace {

// Notes the time of every paint of the window.
class PaintRecorder : public QObject {
public:
    PaintRecorder() { m_time.start(); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && m_on) m_paints.push_back(double(m_time.nsecsElapsed()) / 1e6);
        return false;
    }
    void begin() {
        m_paints.clear();
        m_on = true;
    }
    std::vector<double> end() {
        m_on = false;
        std::vector<double> gaps;
        for (size_t i = 1; i < m_paints.size(); ++i) gaps.push_back(m_paints[i] - m_paints[i - 1]);
        return gaps;
    }

private:
    QElapsedTimer m_time;
    bool m_on = false;
    std::vector<double> m_paints;
};

std::shared_ptr<Sprite> listRows(int rows) {
    auto list = std::make_shared<Sprite>();
    for (int r = 0; r < rows; ++r) {
        auto row = std::make_shared<Sprite>();
        row->setY(r * 110);
        row->graphics().beginFill(r % 2 ? 0xFFFFFF : 0xF2F6FB);
        row->graphics().drawRoundRect(20, 5, 710, 100, 24);
        auto tf = std::make_shared<TextField>();
        TextFormat f;
        f.size = 28;
        tf->setDefaultTextFormat(f);
        tf->setPosition(60, 30);
        tf->setWidth(600);
        tf->setHeight(44);
        tf->setText(QStringLiteral("오늘의 단어 %1 — vocabulary").arg(r));
        row->addChild(tf);
        list->addChild(row);
    }
    return list;
}

void waitIdle(int ms) { QTest::qWait(ms); }

struct Gaps {
    double median = 0;
    double p90 = 0;
    size_t count = 0;
};

Gaps summarize(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 9 / 10)], v.size()};
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    StageWindow::prepareBeforeApplication(); // as the app does
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;

    auto stage = std::make_shared<Stage>();
    stage->setMouseIsTouch(true);
    StageWindow window(stage, StageWindow::Form::Phone);
    PaintRecorder recorder;
    window.installEventFilter(&recorder);
    window.resize(375, 667);
    window.show();

    auto scroller = std::make_shared<TouchScroller>();
    scroller->setViewport(0, 0, 750, 1334);
    scroller->setEasing(TouchScroller::Easing::StrongEaseOut);
    scroller->setGlideTime(6);
    scroller->setTouchDrag(true);
    scroller->setMouseDrag(true);
    scroller->setContent(listRows(60));
    stage->addChild(scroller);

    auto card = std::make_shared<Sprite>();
    card->graphics().beginFill(0x3D7BF7);
    card->graphics().drawRoundRect(0, 0, 560, 760, 40);
    card->setPosition(95, 280);
    stage->addChild(card);
    waitIdle(300);

    std::vector<double> slide, glide;
    for (int r = 0; r < runs; ++r) {
        // The card slide: one step a frame on the clock, 26 frames.
        recorder.begin();
        int frame = 0;
        TimerId id = 0;
        bool done = false;
        id = Clock::instance().addFrameCallback([&] {
            card->setX(95 + 30.0 * ++frame);
            if (frame >= 26) {
                Clock::instance().removeFrameCallback(id);
                done = true;
            }
        });
        QElapsedTimer guard;
        guard.start();
        while (!done && guard.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        waitIdle(60);
        const auto s = recorder.end();
        slide.insert(slide.end(), s.begin(), s.end());
        card->setX(95);
        waitIdle(100);

        // The list glide: a flick upwards, then the glide to rest.
        const double top = r % 2 ? 1100 : 1200;
        stage->handlePointerDown(QPointF(375, top));
        for (int m = 1; m <= 6; ++m) {
            QTest::qWait(16);
            stage->handlePointerMove(QPointF(375, top - 70.0 * m));
        }
        recorder.begin();
        stage->handlePointerUp(QPointF(375, top - 70.0 * 6));
        guard.restart();
        while (scroller->isGliding() && guard.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        waitIdle(60);
        const auto g = recorder.end();
        glide.insert(glide.end(), g.begin(), g.end());
        scroller->setPercentY(0);
        waitIdle(100);
    }
    const Gaps s = summarize(slide), g = summarize(glide);
    std::printf("card slide: median frame gap %.1f ms, 90th percentile %.1f ms (%zu gaps over %d runs)\n", s.median, s.p90, s.count, runs);
    std::printf("list glide: median frame gap %.1f ms, 90th percentile %.1f ms (%zu gaps over %d runs)\n", g.median, g.p90, g.count, runs);
    return 0;
}
