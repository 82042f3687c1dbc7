// Display-list timings on this machine: a full busy frame, hit testing a large tree, and one
// bubbling event through a deep chain. Prints medians; run from a Release build. The busy frame's
// picture goes into the folder given as the first argument, or the machine's temporary folder.
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace rt;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
double medianMicros(int runs, int inner, F&& f) {
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < inner; ++i) f(i);
        times.push_back(double(t.nsecsElapsed()) / 1000.0 / inner);
    }
    return median(times);
}

// About 400 objects: 30 rows of cards with shapes, 100 text fields of Korean and English.
void buildBusyScene(Stage& stage) {
    const QStringList words{"apple", "사과", "banana 바나나", "오늘의 단어", "vocabulary", "복습하기", "Let's study!", "정답입니다"};
    int objects = 0, fields = 0;
    for (int row = 0; objects < 400; ++row) {
        auto card = std::make_shared<Sprite>();
        card->setPosition(20 + (row % 2) * 360, 20 + (row / 2) * 88);
        card->graphics().beginFill(row % 3 ? 0xFFFFFF : 0xF2F6FB);
        card->graphics().drawRoundRect(0, 0, 350, 80, 24);
        stage.addChild(card);
        ++objects;
        auto icon = std::make_shared<Shape>();
        icon->setPosition(12, 12);
        icon->graphics().beginFill(0x3D7BF7);
        icon->graphics().drawCircle(28, 28, 28);
        card->addChild(icon);
        auto bar = std::make_shared<Shape>();
        bar->setPosition(80, 64);
        bar->graphics().beginFill(0xFFB300);
        bar->graphics().drawRect(0, 0, 200.0 * (row % 7) / 7 + 20, 6);
        card->addChild(bar);
        objects += 2;
        for (int t = 0; t < 2 && fields < 100; ++t) {
            auto tf = std::make_shared<TextField>();
            TextFormat f;
            f.size = t == 0 ? 28 : 20;
            f.color = t == 0 ? 0x222A35 : 0x6B7785;
            f.bold = t == 0;
            tf->setDefaultTextFormat(f);
            tf->setPosition(80, t == 0 ? 2 : 38);
            tf->setWidth(260);
            tf->setHeight(t == 0 ? 42 : 32);
            tf->setText(words[(row + t) % words.size()]);
            tf->setMouseEnabled(false);
            card->addChild(tf);
            ++fields;
            ++objects;
        }
        for (int d = 0; d < 2 && objects < 400; ++d) {
            auto dot = std::make_shared<Shape>();
            dot->setPosition(300 + d * 18, 20);
            dot->graphics().beginFill(0xE0E4EA);
            dot->graphics().drawCircle(0, 0, 6);
            card->addChild(dot);
            ++objects;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // 1. A full frame of the busy scene into the window-sized image, as the window paints it.
    HeadlessStage host;
    buildBusyScene(host.stage());
    QImage frame(750, 1334, QImage::Format_ARGB32_Premultiplied);
    auto paint = [&](int) {
        QPainter p(&frame);
        p.fillRect(frame.rect(), host.stage().color());
        Renderer::render(p, host.stage(), {});
    };
    for (int i = 0; i < 20; ++i) paint(i); // warm the glyph and layout caches
    const double frameUs = medianMicros(101, 1, paint);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    const QString picture = QDir(folder).filePath(QStringLiteral("bench-display-frame.png"));
    if (!frame.save(picture)) std::fprintf(stderr, "could not write %s\n", qPrintable(picture));

    // 2. Hit testing a tree of 1,110 objects (10 panels x 10 rows x 10 shapes, with the containers).
    HeadlessStage hitHost;
    int count = 0;
    for (int p = 0; p < 10; ++p) {
        auto panel = std::make_shared<Sprite>();
        panel->setPosition(0, p * 130);
        hitHost.addChild(panel);
        ++count;
        for (int r = 0; r < 10; ++r) {
            auto row = std::make_shared<Sprite>();
            row->setPosition(r * 75, 0);
            panel->addChild(row);
            ++count;
            for (int s = 0; s < 10; ++s) {
                auto shape = std::make_shared<Shape>();
                shape->setPosition(0, s * 13);
                shape->graphics().beginFill(0x808080);
                shape->graphics().drawRoundRect(0, 0, 70, 12, 6);
                row->addChild(shape);
                ++count;
            }
        }
    }
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> px(0, 750), py(0, 1334);
    std::vector<QPointF> points;
    for (int i = 0; i < 1000; ++i) points.emplace_back(px(rng), py(rng));
    volatile const void* sink = nullptr;
    const double hitUs = medianMicros(51, 200, [&](int i) { sink = hitHost.stage().objectUnderPoint(points[size_t(i) % points.size()]).get(); });
    const double hitMissUs = medianMicros(51, 200, [&](int) { sink = hitHost.stage().objectUnderPoint(QPointF(749.5, 1333.5)).get(); });
    // Right after every row moved, all cached subtree bounds are rebuilt: the cold cost (the 100
    // moves are timed too).
    std::vector<DisplayObject*> rows;
    for (const auto& panel : hitHost.stage().children()) {
        for (const auto& row : static_cast<Sprite&>(*panel).children()) rows.push_back(row.get());
    }
    const double hitAfterChangeUs = medianMicros(51, 50, [&](int i) {
        for (DisplayObject* row : rows) row->setY(i % 2);
        sink = hitHost.stage().objectUnderPoint(points[size_t(i) % points.size()]).get();
    });

    // 3. One bubbling mouse event from 20 levels deep to a listener at the top.
    HeadlessStage chainHost;
    std::shared_ptr<Sprite> parent = std::make_shared<Sprite>();
    chainHost.addChild(parent);
    auto top = parent;
    for (int i = 1; i < 20; ++i) {
        auto next = std::make_shared<Sprite>();
        parent->addChild(next);
        parent = next;
    }
    int heard = 0;
    top->addEventListener(MouseEvent::CLICK, [&](Event&) { ++heard; });
    const double bubbleUs = medianMicros(51, 2000, [&](int) {
        MouseEvent e(MouseEvent::CLICK, true, QPointF(10, 10));
        parent->dispatchEvent(e);
    });
    (void)sink;

    std::printf("busy frame (%d objects incl. 100 text fields), 750x1334: median %.3f ms (picture: %s)\n", 400,
                frameUs / 1000.0, qPrintable(picture));
    std::printf("hit test, %d-object tree: median %.2f us (random points), %.2f us (miss), %.2f us (first test after every row moved)\n",
                count, hitUs, hitMissUs, hitAfterChangeUs);
    std::printf("bubbling event through 20 levels: median %.3f us (%d heard)\n", bubbleUs, heard);
    return 0;
}
