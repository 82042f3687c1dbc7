#include "runtime/display/Bitmap.h"
#include "runtime/display/BlurFilter.h"
#include "runtime/display/ColorMatrixFilter.h"
#include "runtime/display/DropShadowFilter.h"
#include "runtime/display/GlowFilter.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/Shape.h"
#include "runtime/display/StageWindow.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "support/ManualClockScope.h"
#include "support/Recorder.h"
#include "runtime/display/DisplayTestKit.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QtTest>

using namespace rt;

Q_DECLARE_METATYPE(std::shared_ptr<const rt::BitmapFilter>)

namespace {
std::shared_ptr<Sprite> rect(double x, double y, double w, double h, quint32 color, double radius = 0) {
    return zeltest::box(QString(), x, y, w, h, color, radius);
}


std::shared_ptr<TextField> text(const QString& s, double x, double y, double w, double size, quint32 color, bool bold = false) {
    auto tf = std::make_shared<TextField>();
    TextFormat f;
    f.size = size;
    f.color = color;
    f.bold = bold;
    tf->setDefaultTextFormat(f);
    tf->setPosition(x, y);
    tf->setWidth(w);
    tf->setHeight(size * 1.6 + 4);
    tf->setText(s);
    return tf;
}

// Counts how often it runs (the layer of a filtered object is reused while nothing changed).
class CountingFilter : public BitmapFilter {
public:
    QMarginsF margins(double) const override { return {}; }
    void apply(QImage&, double) const override { ++runs; }
    mutable int runs = 0;
};

// Share of pixels in the area that differ from the colour.
double coverage(const QImage& img, QRect area, QColor background) {
    int differ = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixelColor(x, y) != background) ++differ;
    return double(differ) / (area.width() * area.height());
}
} // namespace

class TestRendering : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sceneScreenshot();
    void alphaVisibilityAndMasks();
    void onlyWhatCanBeSeenIsDrawn();
    void whatACoverHidesIsNotPainted();
    void filtersReachOutsideAndGrey();
    void outOfRangeFilterValuesStayBounded_data();
    void outOfRangeFilterValuesStayBounded();
    void filteredLayersAreReusedUntilSomethingChanges();
    void scaledPicturesKeepTheDirectDrawsPixels_data();
    void scaledPicturesKeepTheDirectDrawsPixels();
    void shapesDrawnAgainKeepTheDirectDrawsPixels_data();
    void shapesDrawnAgainKeepTheDirectDrawsPixels();
    void windowScalesAndForwardsInput();
};

void TestRendering::filteredLayersAreReusedUntilSomethingChanges() {
    HeadlessStage host(200, 200);
    auto panel = rect(20, 20, 100, 100, 0xFF0000);
    auto inner = rect(10, 10, 20, 20, 0x00FF00);
    panel->addChild(inner);
    host.addChild(panel);
    auto other = rect(150, 150, 10, 10, 0x0000FF);
    host.addChild(other);
    auto counter = std::make_shared<CountingFilter>();
    panel->setFilters({counter});
    host.render();
    host.render();
    other->setX(160); // elsewhere in the tree
    host.render();
    QCOMPARE(counter->runs, 1);
    inner->setX(40); // inside the filtered subtree
    host.render();
    QCOMPARE(counter->runs, 2);
    panel->setY(30); // the layer moves
    host.render();
    QCOMPARE(counter->runs, 3);
    QCOMPARE(host.render().pixelColor(65, 45), QColor(0, 255, 0)); // the moved child shows
}

void TestRendering::scaledPicturesKeepTheDirectDrawsPixels_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("alpha");
    QTest::newRow("halved") << 0.5 << 1.0;
    QTest::newRow("odd scale") << 0.37 << 1.0;
    QTest::newRow("enlarged") << 1.3 << 1.0;
    QTest::newRow("half transparent") << 0.5 << 0.6;
}

// A smoothed picture drawn scaled is drawn from its kept scaled pixels, which are the pixels a
// direct filtered draw gives, wherever it moves (within a device pixel too) and at each scale.
void TestRendering::scaledPicturesKeepTheDirectDrawsPixels() {
    QFETCH(double, scale);
    QFETCH(double, alpha);
    QImage picture(120, 90, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(200, 30, 40, 180));
        p.drawEllipse(5, 5, 110, 80);
        p.setPen(QPen(Qt::blue, 3));
        for (int x = 0; x < 120; x += 9) p.drawLine(x, 0, 120 - x, 90);
    }
    HeadlessStage host(300, 300);
    auto bitmap = std::make_shared<Bitmap>(picture, true);
    bitmap->setAlpha(alpha);
    bitmap->setScale(scale);
    host.addChild(bitmap);
    for (const QPointF at : {QPointF(10, 20), QPointF(10.3, 20.7), QPointF(40.3, 60.7), QPointF(40, 61)}) {
        bitmap->setPosition(at.x(), at.y());
        QImage direct = Renderer::newImage(QSize(300, 300), Qt::white);
        {
            QPainter p(&direct);
            p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
            p.setOpacity(alpha);
            p.setTransform(QTransform::fromScale(scale, scale) * QTransform::fromTranslate(at.x(), at.y()));
            p.drawImage(QPointF(0, 0), picture);
        }
        QCOMPARE(host.render(), direct);
    }
}

void TestRendering::shapesDrawnAgainKeepTheDirectDrawsPixels_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<bool>("roundMask");
    QTest::newRow("halved") << 0.5 << 1.0 << false;
    QTest::newRow("odd scale") << 0.37 << 1.0 << false;
    QTest::newRow("enlarged") << 1.3 << 1.0 << false;
    QTest::newRow("half transparent") << 0.5 << 0.6 << false;
    QTest::newRow("under a round mask") << 0.5 << 1.0 << true;
}

// Lines and shaped fills drawn again at one scale come from their kept pixels, which are the
// pixels drawing them directly gives, over whatever lies below, wherever they move (within a
// device pixel too), once they are redrawn, and under a shaped mask.
void TestRendering::shapesDrawnAgainKeepTheDirectDrawsPixels() {
    QFETCH(double, scale);
    QFETCH(double, alpha);
    QFETCH(bool, roundMask);
    const auto drawRing = [](Shape& shape, quint32 line) {
        Graphics& g = shape.graphics();
        g.clear();
        g.beginFill(0xFFFFFF, 0.7);
        g.lineStyle(2, 0xE3E7EF);
        g.drawCircle(60, 60, 55);
        g.endFill();
        g.lineStyle(12, line, 0.8);
        g.moveTo(60, 10);
        for (int a = 6; a <= 200; a += 6) g.lineTo(60 + 50 * std::sin(a * M_PI / 180), 60 - 50 * std::cos(a * M_PI / 180));
        g.lineStyle();
        g.beginFill(0x222222);
        g.drawRect(50, 50, 20, 20);
    };
    // The scene with the shape at `at`, drawn in `line`: the shape a new one (drawn directly) or `kept`.
    const auto render = [&](QPointF at, quint32 line, std::shared_ptr<Shape> kept) {
        HeadlessStage host(300, 300);
        host.addChild(rect(0, 0, 300, 300, 0x3366AA));
        host.addChild(rect(20, 40, 200, 30, 0xFFCC00));
        auto shape = kept ? kept : std::make_shared<Shape>();
        if (!kept) drawRing(*shape, line);
        shape->setAlpha(alpha);
        shape->setScale(scale);
        shape->setPosition(at.x(), at.y());
        host.addChild(shape);
        if (roundMask) {
            auto mask = std::make_shared<Shape>();
            mask->graphics().beginFill(0);
            mask->graphics().drawCircle(80, 80, 40);
            host.addChild(mask);
            shape->setMask(mask);
        }
        QImage image = host.render();
        shape->setMask(nullptr);
        return image;
    };
    auto kept = std::make_shared<Shape>();
    drawRing(*kept, 0xEF5350);
    for (const QPointF at : {QPointF(10, 20), QPointF(10, 20), QPointF(10.3, 20.7), QPointF(10.3, 20.7), QPointF(10.3, 20.7),
                             QPointF(40.3, 60.7), QPointF(41.3, 61.7), QPointF(41.3, 61.7)}) {
        QCOMPARE(render(at, 0, kept), render(at, 0xEF5350, nullptr));
    }
    drawRing(*kept, 0x33AA33); // redrawn: the kept pixels go
    const QPointF at(41.3, 61.7);
    QCOMPARE(render(at, 0, kept), render(at, 0x33AA33, nullptr));
    QCOMPARE(render(at, 0, kept), render(at, 0x33AA33, nullptr));
}

void TestRendering::sceneScreenshot() {
    zeltest::ManualClockScope clock;
    SymbolLibrary::instance().loadAll();
    HeadlessStage host;
    host.stage().setColor(QColor(0xEE, 0xF2, 0xF7));
    auto title = text("오늘의 단어 · Today's words", 40, 40, 670, 40, 0x222A35, true);
    host.addChild(title);
    // A masked list: rows past the viewport are cut off.
    auto list = std::make_shared<Sprite>();
    list->setPosition(40, 130);
    for (int i = 0; i < 6; ++i) {
        auto row = rect(0, i * 90, 670, 80, i % 2 ? 0xFFFFFF : 0xF7F9FC, 12);
        row->addChild(text(i % 2 ? QString("사과 %1").arg(i) : QString("apple %1").arg(i), 24, 16, 400, 30, 0x333333));
        list->addChild(row);
    }
    auto viewport = std::make_shared<Shape>();
    viewport->setPosition(40, 130);
    viewport->graphics().beginFill(0);
    viewport->graphics().drawRect(0, 0, 670, 300);
    host.addChild(viewport);
    host.addChild(list);
    list->setMask(viewport);
    // A rotated card (flip about Y) with a drop shadow.
    auto card = rect(0, 0, 300, 200, 0xFFD54F, 20);
    card->addChild(text("flip", 100, 70, 200, 40, 0x5D4037, true));
    card->setPosition(60, 500);
    card->setRotationY(35);
    card->setFilters({std::make_shared<DropShadowFilter>(6, 45, 0x000000, 0.4, 10, 10)});
    host.addChild(card);
    auto tilted = rect(0, 0, 240, 140, 0x81C784, 16);
    tilted->setPosition(470, 520);
    tilted->setRotation(12);
    host.addChild(tilted);
    // Shared primitives: a round button (glowing) and check clips on both frames.
    auto button = SymbolLibrary::instance().createAs<MovieClip>("RoundButton");
    button->setPosition(375, 860);
    button->setFilters({std::make_shared<GlowFilter>(0x3D7BF7, 0.8, 16, 16, 2)});
    host.addChild(button);
    auto off = SymbolLibrary::instance().createAs<MovieClip>("CheckClip");
    off->setPosition(100, 1000);
    auto on = SymbolLibrary::instance().createAs<MovieClip>("CheckClip");
    on->setPosition(170, 1000);
    on->gotoAndStop("on");
    host.addChild(off);
    host.addChild(on);
    // A greyed (disabled) button and an input field being composed.
    auto grey = SymbolLibrary::instance().createAs<MovieClip>("RoundButton");
    grey->setPosition(560, 1000);
    grey->setFilters({std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::greyscale())});
    grey->setAlpha(0.6);
    host.addChild(grey);
    auto input = text("", 40, 1120, 670, 34, 0x222222);
    input->setType(TextField::Type::Input);
    input->setBackground(true);
    input->setBorder(true);
    input->setBorderColor(0xB8C2D0);
    host.addChild(input);
    host.tap(100, 1140);
    host.typeText("Hello ");
    host.commit("안녕");
    host.compose("하");

    const QImage image = host.render();
    QVERIFY(image.save("display-scene.png"));
    QCOMPARE(image.size(), QSize(750, 1334));
    const QColor bg(0xEE, 0xF2, 0xF7);
    QVERIFY(coverage(image, QRect(40, 40, 600, 50), bg) > 0.05);        // the title is drawn
    QCOMPARE(image.pixelColor(300, 470), bg);                           // rows below the viewport are cut
    QVERIFY(image.pixelColor(300, 200) != bg);                          // rows inside it show
    QVERIFY(coverage(image, QRect(255, 805, 240, 110), bg) > 0.9);      // the button
    QVERIFY(coverage(image, QRect(50, 1125, 600, 40), QColor(Qt::white)) > 0.03); // typed text
    QCOMPARE(input->text(), QString("Hello 안녕"));
}

void TestRendering::alphaVisibilityAndMasks() {
    HeadlessStage host(100, 100);
    auto a = rect(0, 0, 50, 50, 0xFF0000);
    auto hidden = rect(50, 0, 50, 50, 0x00FF00);
    hidden->setVisible(false);
    auto clear = rect(0, 50, 50, 50, 0x0000FF);
    clear->setAlpha(0);
    auto half = rect(50, 50, 50, 50, 0x000000);
    half->setAlpha(0.5);
    for (const auto& o : {a, hidden, clear, half}) host.addChild(o);
    const QImage img = host.render();
    QCOMPARE(img.pixelColor(25, 25), QColor(255, 0, 0));
    QCOMPARE(img.pixelColor(75, 25), QColor(Qt::white));
    QCOMPARE(img.pixelColor(25, 75), QColor(Qt::white));
    QVERIFY(std::abs(img.pixelColor(75, 75).red() - 128) <= 2);
    // A round mask cuts the corners of the square.
    auto m = std::make_shared<Shape>();
    m->graphics().beginFill(0);
    m->graphics().drawCircle(25, 25, 25);
    host.addChild(m);
    a->setMask(m);
    const QImage masked = host.render();
    QCOMPARE(masked.pixelColor(2, 2), QColor(Qt::white));
    QCOMPARE(masked.pixelColor(25, 25), QColor(255, 0, 0));
    m->setVisible(false); // a mask is never drawn, so hiding it changes nothing
    QCOMPARE(host.render().pixelColor(2, 2), QColor(Qt::white));
    QCOMPARE(host.render().pixelColor(25, 25), QColor(255, 0, 0));
    // One object alone, cropped to its bounds.
    QCOMPARE(Renderer::renderObject(*half, 2).size(), QSize(100, 100));
}

// Content wholly outside the picture or a mask is skipped, texts there are not even laid out, while
// whatever shows at all, if only an edge, is drawn whole.
void TestRendering::onlyWhatCanBeSeenIsDrawn() {
    HeadlessStage host(100, 100);
    auto below = text("off the stage", 0, 140, 90, 12, 0x000000);
    auto viewport = rect(0, 0, 100, 40, 0x000000);
    auto list = std::make_shared<Sprite>();
    auto inView = text("in view", 0, 0, 90, 12, 0x000000);
    auto scrolledAway = text("scrolled away", 0, 60, 90, 12, 0x000000);
    list->addChild(inView);
    list->addChild(scrolledAway);
    list->addChild(rect(0, 38, 100, 20, 0x0000FF)); // half in the viewport
    auto edge = rect(98, 90, 30, 30, 0xFF0000);      // two pixels on the stage
    for (const auto& o : std::initializer_list<DisplayObjectPtr>{below, viewport, list, edge}) host.addChild(o);
    list->setMask(viewport);
    const quint64 before = TextField::layoutCount();
    const QImage img = host.render();
    QCOMPARE(TextField::layoutCount() - before, quint64(1)); // only the field in view
    QCOMPARE(img.pixelColor(50, 39), QColor(0, 0, 255));
    QCOMPARE(img.pixelColor(50, 41), QColor(Qt::white));
    QCOMPARE(img.pixelColor(99, 95), QColor(255, 0, 0));
    list->setY(-60); // scrolled: the other field comes into view
    host.render();
    QCOMPARE(TextField::layoutCount() - before, quint64(2));
}

void TestRendering::whatACoverHidesIsNotPainted() {
    // How the cover stands -> whether the field beneath it is painted.
    const QList<std::pair<std::function<void(Sprite&)>, bool>> cases{
        {[](Sprite&) {}, false},
        {[](Sprite& cover) { cover.setVisible(false); }, true},
        {[](Sprite& cover) { cover.setAlpha(0.5); }, true},
        {[](Sprite& cover) { cover.setCoversStage(false); }, true},
    };
    for (const auto& [stand, painted] : cases) {
        HeadlessStage host(100, 100);
        host.addChild(text("beneath", 0, 0, 90, 12, 0x000000));
        auto cover = std::make_shared<Sprite>();
        cover->addChild(rect(0, 0, 100, 100, 0x00FF00));
        host.addChild(cover);
        cover->setCoversStage(true);
        stand(*cover);
        const quint64 before = TextField::layoutCount();
        const QImage img = host.render();
        QCOMPARE(TextField::layoutCount() - before, quint64(painted ? 1 : 0));
        if (!painted) QCOMPARE(img.pixelColor(50, 50), QColor(0, 255, 0));
    }
}

void TestRendering::filtersReachOutsideAndGrey() {
    HeadlessStage host(200, 200);
    auto box = rect(50, 50, 100, 100, 0xFF0000);
    host.addChild(box);
    QCOMPARE(host.render().pixelColor(45, 100), QColor(Qt::white));
    box->setFilters({std::make_shared<GlowFilter>(0x0000FF, 1, 12, 12, 2)});
    const QImage glow = host.render();
    QVERIFY(glow.pixelColor(45, 100).blue() > glow.pixelColor(45, 100).red()); // blue halo outside
    QCOMPARE(glow.pixelColor(100, 100), QColor(255, 0, 0));
    box->setFilters({std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::greyscale())});
    const QColor grey = host.render().pixelColor(100, 100);
    QVERIFY(grey.red() == grey.green() && grey.green() == grey.blue());
}

void TestRendering::outOfRangeFilterValuesStayBounded_data() {
    // Filter values come from symbol files and code; nonsense must neither hang the frame (a
    // huge quality is a pass count) nor reach int conversions as NaN or infinity.
    QTest::addColumn<std::shared_ptr<const BitmapFilter>>("filter");
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    QTest::newRow("blur NaN") << std::shared_ptr<const BitmapFilter>(std::make_shared<BlurFilter>(nan, nan));
    QTest::newRow("blur infinite") << std::shared_ptr<const BitmapFilter>(std::make_shared<BlurFilter>(inf, 1e300));
    QTest::newRow("blur huge quality") << std::shared_ptr<const BitmapFilter>(std::make_shared<BlurFilter>(4, 4, 1000000000));
    QTest::newRow("glow NaN") << std::shared_ptr<const BitmapFilter>(std::make_shared<GlowFilter>(0xFF, nan, nan, nan, nan, 2));
    QTest::newRow("shadow NaN") << std::shared_ptr<const BitmapFilter>(std::make_shared<DropShadowFilter>(nan, inf, 0, nan, nan, 1e300));
    ColorMatrixFilter::Matrix m = ColorMatrixFilter::identity();
    m[0] = nan;
    m[4] = inf;
    QTest::newRow("matrix NaN") << std::shared_ptr<const BitmapFilter>(std::make_shared<ColorMatrixFilter>(m));
}

void TestRendering::outOfRangeFilterValuesStayBounded() {
    QFETCH(std::shared_ptr<const BitmapFilter>, filter);
    HeadlessStage host(200, 200);
    auto box = rect(50, 50, 100, 100, 0xFF0000);
    box->setFilters({filter});
    host.addChild(box);
    QVERIFY(!host.render().isNull());
    QVERIFY(!Renderer::renderObject(*box, 1.0).isNull());
    QVERIFY(Renderer::renderObject(*box, std::numeric_limits<double>::quiet_NaN()).isNull()); // refused, not UB
    QVERIFY(host.render(std::numeric_limits<double>::infinity()).isNull());
    // Turned nearly edge-on, a huge object's far side passes the eye: its bounds give no image.
    box->setFilters({});
    box->graphics().drawRect(-2000, -2000, 4000, 4000);
    box->setRotationY(89.99);
    QVERIFY(Renderer::renderObject(*box, 1.0).isNull());
    QVERIFY(!host.render().isNull());
}

void TestRendering::windowScalesAndForwardsInput() {
    zeltest::ManualClockScope clock;
    auto stage = std::make_shared<Stage>();
    StageWindow window(stage, StageWindow::Form::Phone);
    window.resize(375, 1334);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.stageToWindow().map(QPointF(750, 1334)), QPointF(375, 1334)); // exact fit
    auto target = rect(100, 100, 200, 200, 0x3366FF);
    stage->addChild(target);
    zeltest::Recorder rec;
    target->addEventListener(MouseEvent::CLICK, [&](Event& e) {
        auto& me = static_cast<MouseEvent&>(e);
        rec.add(QString("%1,%2 touch %3").arg(me.stageX()).arg(me.stageY()).arg(me.isTouch));
    });
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, 200));
    QCOMPARE(rec.joined(), QString("200,200 touch 1"));
    // Wheel notches are 120 units; a touchpad's small steps add up to them.
    rec.clear();
    target->addEventListener(MouseEvent::MOUSE_WHEEL, [&](Event& e) { rec.add(QString::number(static_cast<MouseEvent&>(e).delta)); });
    for (int step : {40, 40, 40, -240}) {
        QWheelEvent wheel(QPointF(100, 200), window.mapToGlobal(QPointF(100, 200)), {}, QPoint(0, step), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window, &wheel);
    }
    QCOMPARE(rec.joined(), QString("3,-6"));
    // Native widgets sit in the overlay; the layer takes the pointer only where they are.
    auto* edit = new QLineEdit(window.overlayLayer());
    edit->setGeometry(window.stageToWindow().mapRect(QRectF(0, 1000, 750, 100)).toRect());
    edit->show();
    QVERIFY(window.overlayLayer()->mask().contains(QPoint(10, 1050)));
    QVERIFY(!window.overlayLayer()->mask().contains(QPoint(100, 200)));
    const QImage shot = window.grab().toImage();
    QCOMPARE(shot.pixelColor(100, 200), QColor(0x33, 0x66, 0xFF));

    // Keys arrive with their codes; the input method composes into the focused field.
    rec.clear();
    stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) { rec.add(QString::number(static_cast<KeyboardEvent&>(e).keyCode)); });
    QTest::keyClick(&window, Qt::Key_1, Qt::KeypadModifier);
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(rec.joined(), QString("97,27"));
    auto field = text("", 0, 400, 750, 30, 0);
    field->setType(TextField::Type::Input);
    stage->addChild(field);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, 410));
    QCOMPARE(stage->focus().get(), static_cast<InteractiveObject*>(field.get()));
    clock->stepFrames(1); // the window turns the input method on for the field
    QVERIFY(window.testAttribute(Qt::WA_InputMethodEnabled));
    QInputMethodEvent composing("하", {});
    QCoreApplication::sendEvent(&window, &composing);
    QCOMPARE(field->preeditText(), QString("하"));
    QInputMethodEvent done;
    done.setCommitString("한");
    QCoreApplication::sendEvent(&window, &done);
    QCOMPARE(field->text(), QString("한"));
    // The caret rectangle the input method is given lies on the field (window space: y 400).
    QVERIFY(static_cast<QWidget&>(window).inputMethodQuery(Qt::ImCursorRectangle).toRect().top() >= 399);
}

QTEST_MAIN(TestRendering)
#include "tst_Rendering.moc"
