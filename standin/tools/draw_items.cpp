// Draws the seed's shop item images (standin/seed/items/*.png) from the item list in service.json.
// Every worn image shares one 300 x 400 frame so that layers line up; thumbnails are 100 x 100.
//   zelvarin-standin-draw-items <service.json> <output folder>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int W = 300;
constexpr int H = 400;
const QColor SKIN(255, 222, 196);
const QColor OUTLINE(70, 50, 40);

// A new QImage holds undefined pixels, so it must be filled before use. Full transparency is what
// lets the layers be stacked and what drawnBounds looks for.
QImage canvas(int w = W, int h = H) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void face(QPainter& p) {
    // The head spans x 92 to 208 and y 62 to 178. Hair, hats, glasses and collars below are placed
    // by these numbers, so moving the head means moving them as well.
    p.setPen(QPen(OUTLINE, 3));
    p.setBrush(SKIN);
    p.drawEllipse(QPointF(150, 120), 58, 58);
    p.setBrush(OUTLINE);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(128, 122), 6, 8);
    p.drawEllipse(QPointF(172, 122), 6, 8);
    p.setBrush(QColor(255, 160, 160, 150));
    p.drawEllipse(QPointF(115, 142), 9, 6);
    p.drawEllipse(QPointF(185, 142), 9, 6);
    p.setPen(QPen(OUTLINE, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock. From 200
    // over 140 degrees is the lower part of the ellipse, a smile.
    p.drawArc(QRectF(135, 130, 30, 22), 200 * 16, 140 * 16);
}

// Drawn from back to front: the shirt comes after arms and legs to hide their upper ends, as it
// reaches down to y 303 while the legs start at 290. The shoes go last, over the feet.
void body(QPainter& p, const QColor& shirt, const QColor& legs) {
    p.setPen(QPen(OUTLINE, 3));
    p.setBrush(SKIN);
    p.drawRoundedRect(QRectF(72, 190, 26, 90), 12, 12);  // arms
    p.drawRoundedRect(QRectF(202, 190, 26, 90), 12, 12);
    p.setBrush(legs);
    p.drawRoundedRect(QRectF(112, 290, 32, 90), 10, 10);
    p.drawRoundedRect(QRectF(156, 290, 32, 90), 10, 10);
    p.setBrush(shirt);
    p.drawRoundedRect(QRectF(95, 178, 110, 125), 22, 22);
    p.setBrush(QColor(90, 70, 60));
    p.drawRoundedRect(QRectF(106, 372, 42, 18), 8, 8);    // shoes
    p.drawRoundedRect(QRectF(152, 372, 42, 18), 8, 8);
}

void character(QPainter& p, bool girl) {
    body(p, girl ? QColor(255, 240, 245) : QColor(235, 245, 255), girl ? QColor(120, 110, 170) : QColor(60, 80, 140));
    // After the body and before the hair, so the fringe lies over the forehead.
    face(p);
    p.setPen(QPen(OUTLINE, 3));
    p.setBrush(girl ? QColor(150, 90, 50) : QColor(60, 40, 30));
    QPainterPath hair;
    // Starts and ends at the head's left edge, 150 - 58 = 92, and reaches the right edge at 208.
    // The last curve returns to the start, so the shape is closed.
    hair.moveTo(92, 118);
    hair.cubicTo(90, 50, 210, 50, 208, 118);
    hair.cubicTo(190, 90, 160, 80, 150, 95);
    hair.cubicTo(140, 80, 110, 90, 92, 118);
    p.drawPath(hair);
}

// The layer that belongs behind the character. Its hair is wider than the head, x 84 to 216 for
// the girl and 86 to 214 for the boy, so a rim stays visible once the head is drawn over it. The
// hair colours must match those in character.
void characterBack(QPainter& p, bool girl) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(QPointF(150, 388), 80, 10);                 // shadow
    p.setBrush(girl ? QColor(150, 90, 50) : QColor(60, 40, 30));
    if (girl)
        p.drawRoundedRect(QRectF(84, 80, 132, 170), 50, 50);   // long hair behind the head
    else
        p.drawEllipse(QPointF(150, 112), 64, 62);
}

void shirt(QPainter& p, const QColor& base, const QColor& stripe) {
    p.setPen(QPen(OUTLINE, 3));
    p.setBrush(base);
    QPainterPath path;
    path.addRoundedRect(QRectF(93, 176, 114, 110), 22, 22);
    path.addRoundedRect(QRectF(70, 186, 34, 44), 12, 12);
    path.addRoundedRect(QRectF(196, 186, 34, 44), 12, 12);
    // Body and sleeves overlap. Simplifying merges them into one outline; otherwise the overlaps
    // would show inner lines and, under the path's default odd-even fill, holes.
    p.drawPath(path.simplified());
    // The stripes are drawn wider than the shirt, x 60 to 240, and the clip cuts them to its
    // shape. It is switched off afterwards so that it does not affect later drawing with the same
    // painter.
    p.setClipPath(path.simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(stripe);
    for (int y = 190; y < 290; y += 24)
        p.drawRect(QRectF(60, y, 180, 10));
    p.setClipping(false);
}

void dress(QPainter& p) {
    p.setPen(QPen(OUTLINE, 3));
    p.setBrush(QColor(255, 150, 190));
    QPainterPath path;
    // Widens from 90 at the neck to 170 at the hem. The hem at y 330 leaves the lower legs, which
    // end at 380, in view.
    path.moveTo(105, 178);
    path.lineTo(195, 178);
    path.lineTo(235, 330);
    path.lineTo(65, 330);
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(150, 200), 10, 10);
}

void hat(QPainter& p, const QColor& color, bool cap) {
    p.setPen(QPen(OUTLINE, 3));
    p.setBrush(color);
    if (cap) {
        // Half an ellipse, from 0 to 180 degrees, with its flat side at y 95, where the peak is
        // attached.
        p.drawChord(QRectF(90, 40, 120, 110), 0, 180 * 16);
        p.drawRoundedRect(QRectF(150, 88, 90, 16), 8, 8);      // peak
    } else {
        // The brim goes first so that the crown covers its middle; the band is then laid across
        // the crown.
        p.drawEllipse(QRectF(62, 78, 176, 34));                 // brim
        p.drawRoundedRect(QRectF(102, 28, 96, 70), 30, 30);
        p.setBrush(QColor(230, 90, 60));
        p.drawRect(QRectF(102, 74, 96, 12));
    }
}

void cape(QPainter& p) {
    p.setPen(QPen(OUTLINE, 3));
    p.setBrush(QColor(210, 40, 50));
    QPainterPath path;
    // Mirrored about x 150, the middle of the frame, so a change on one side needs its
    // counterpart: 190 pairs with 110, and 255 with 45.
    path.moveTo(110, 175);
    path.lineTo(190, 175);
    path.cubicTo(240, 260, 250, 320, 255, 350);
    path.lineTo(45, 350);
    path.cubicTo(50, 320, 60, 260, 110, 175);
    p.drawPath(path);
}

void sky(QPainter& p) {
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, QColor(120, 190, 250));
    g.setColorAt(1, QColor(210, 240, 255));
    p.fillRect(QRect(0, 0, W, H), g);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // A cloud is three overlapping ellipses. Subtracting (28, -6) moves left and down, so both
    // side puffs sit 6 lower than the middle one.
    for (const QPointF c : {QPointF(70, 80), QPointF(220, 140)}) {
        p.drawEllipse(c, 34, 20);
        p.drawEllipse(c + QPointF(28, 6), 26, 16);
        p.drawEllipse(c - QPointF(28, -6), 24, 14);
    }
    p.setBrush(QColor(130, 200, 110));
    p.drawRect(QRect(0, 330, W, 70));
}

void forest(QPainter& p) {
    p.fillRect(QRect(0, 0, W, H), QColor(200, 235, 200));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        // Trunk and crown share the centre x + 22. The crown reaches down to y 290 and hides the
        // trunk's top at 260; the ground drawn afterwards hides its foot, from 330 to 340.
        const qreal x = 20 + i * 65;
        p.setBrush(QColor(120, 80, 50));
        p.drawRect(QRectF(x + 14, 260, 16, 80));
        p.setBrush(QColor(40 + i * 12, 140, 70));
        p.drawEllipse(QPointF(x + 22, 230), 42, 60);
    }
    p.setBrush(QColor(90, 170, 80));
    p.drawRect(QRect(0, 330, W, 70));
}

void hoodie(QPainter& p) {
    p.setPen(QPen(OUTLINE, 3));
    p.setBrush(QColor(70, 165, 105));
    // Drawn before the body, which covers its lower part from y 176 on, so that it appears to lie
    // behind the neck.
    p.drawEllipse(QRectF(104, 160, 92, 40));                   // the hood behind the neck
    QPainterPath path;
    path.addRoundedRect(QRectF(91, 176, 118, 118), 24, 24);
    path.addRoundedRect(QRectF(68, 186, 36, 80), 14, 14);
    path.addRoundedRect(QRectF(196, 186, 36, 80), 14, 14);
    // Merged into one outline as in shirt; the sleeves here are 80 long instead of 44.
    p.drawPath(path.simplified());
    p.setBrush(QColor(50, 135, 85));
    p.drawRoundedRect(QRectF(112, 242, 76, 36), 12, 12);       // pocket
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(138, 186), QPointF(136, 214));           // strings
    p.drawLine(QPointF(162, 186), QPointF(164, 214));
}

void headband(QPainter& p) {
    p.setPen(QPen(QColor(240, 110, 160), 10, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // From 25 to 155 degrees, over the top of the head and slightly wider than it.
    p.drawArc(QRectF(90, 58, 120, 110), 25 * 16, 130 * 16);
    p.setPen(QPen(OUTLINE, 3));
    p.setBrush(QColor(255, 130, 175));
    // A point close to the band on its right side. The two loops are triangles that meet here, and
    // the circle drawn last covers their tips.
    const QPointF knot(194, 78);
    QPainterPath bow;
    bow.moveTo(knot);
    bow.lineTo(knot + QPointF(-30, -20));
    bow.lineTo(knot + QPointF(-30, 20));
    bow.closeSubpath();
    bow.moveTo(knot);
    bow.lineTo(knot + QPointF(30, -20));
    bow.lineTo(knot + QPointF(30, 20));
    bow.closeSubpath();
    p.drawPath(bow);
    p.drawEllipse(knot, 8, 8);
}

void sunglasses(QPainter& p) {
    p.setPen(QPen(QColor(30, 30, 40), 4, Qt::SolidLine, Qt::RoundCap));
    // Bridge and temples come before the lenses, whose fill hides the ends that reach inside them.
    // The lenses span x 106 to 144 and 156 to 194, over the eyes at 128 and 172, and the bridge
    // fills the gap of 12.
    p.drawLine(QPointF(144, 118), QPointF(156, 118));            // bridge
    p.drawLine(QPointF(108, 116), QPointF(93, 110));             // temples
    p.drawLine(QPointF(192, 116), QPointF(207, 110));
    p.setBrush(QColor(40, 45, 60));
    for (const qreal x : {106.0, 156.0}) p.drawRoundedRect(QRectF(x, 108, 38, 26), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 120));
    for (const qreal x : {112.0, 162.0}) p.drawRoundedRect(QRectF(x, 112, 12, 6), 3, 3);
}

void bowTie(QPainter& p) {
    p.setPen(QPen(OUTLINE, 3));
    p.setBrush(QColor(215, 45, 60));
    // Ten below the chin, which ends at y 178. The middle piece is drawn last, over the point
    // where both wings meet.
    const QPointF knot(150, 188);
    QPainterPath bow;
    bow.moveTo(knot);
    bow.lineTo(knot + QPointF(-28, -16));
    bow.lineTo(knot + QPointF(-28, 16));
    bow.closeSubpath();
    bow.moveTo(knot);
    bow.lineTo(knot + QPointF(28, -16));
    bow.lineTo(knot + QPointF(28, 16));
    bow.closeSubpath();
    p.drawPath(bow);
    p.drawRoundedRect(QRectF(knot.x() - 8, knot.y() - 9, 16, 18), 5, 5);
}

void sunsetSea(QPainter& p) {
    QLinearGradient g(0, 0, 0, 260);
    g.setColorAt(0, QColor(255, 150, 110));
    g.setColorAt(1, QColor(255, 215, 150));
    p.fillRect(QRect(0, 0, W, 260), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 120, 70));
    // The upper half of a circle centred at y 250, so its flat side lies exactly where the sea
    // begins.
    p.drawChord(QRectF(100, 200, 100, 100), 0, 180 * 16);      // the sun on the sea line
    p.setBrush(QColor(70, 140, 200));
    p.drawRect(QRect(0, 250, W, 90));
    p.setBrush(QColor(255, 200, 140, 160));
    // Glints that narrow downwards, 80, 68, 56 and 44 wide. Shifting the left edge by 6 for each
    // 12 lost in width keeps them centred at x 150, below the sun.
    for (int i = 0; i < 4; ++i) p.drawRoundedRect(QRectF(110 + i * 6, 262 + i * 16, 80 - i * 12, 6), 3, 3);
    p.setBrush(QColor(240, 215, 160));
    p.drawRect(QRect(0, 330, W, 70));                           // sand
}

void starryNight(QPainter& p) {
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, QColor(25, 30, 80));
    g.setColorAt(1, QColor(70, 60, 140));
    p.fillRect(QRect(0, 0, W, H), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 170));
    p.drawEllipse(QPointF(235, 70), 30, 30);                    // the moon, cut by the sky
    // Covers part of the moon with a colour close to the sky at this height and leaves a crescent.
    // It does not follow the gradient, so a new sky colour needs a new value here.
    p.setBrush(QColor(35, 38, 95));
    p.drawEllipse(QPointF(250, 60), 26, 26);
    p.setBrush(QColor(255, 250, 220));
    const QPointF stars[] = {{40, 40}, {90, 110}, {150, 50}, {60, 200}, {200, 170}, {270, 230}, {120, 240}, {20, 290}};
    for (const QPointF& star : stars) p.drawEllipse(star, 3, 3);
    p.setBrush(QColor(40, 70, 60));
    // Both hills reach beyond the frame, whose edges cut them off, so only their rounded tops
    // show.
    p.drawEllipse(QRectF(-60, 310, 240, 140));                  // hills
    p.setBrush(QColor(30, 55, 50));
    p.drawEllipse(QRectF(120, 320, 260, 140));
}

// Gives an empty function for an item without a drawing, so test the result before calling it.
// Only 28 and 29 look at kind; the others draw the same picture for both layers.
std::function<void(QPainter&)> painterFor(int idx, char kind) {
    switch (idx) {
    // Two lambdas have two different types, so one is wrapped in std::function to give both
    // branches of the choice a common type.
    case 28: return kind == 'C' ? [](QPainter& p) { characterBack(p, false); } : std::function<void(QPainter&)>([](QPainter& p) { character(p, false); });
    case 29: return kind == 'C' ? [](QPainter& p) { characterBack(p, true); } : std::function<void(QPainter&)>([](QPainter& p) { character(p, true); });
    case 101: return [](QPainter& p) { shirt(p, QColor(255, 255, 255), QColor(70, 120, 220)); };
    case 102: return [](QPainter& p) { dress(p); };
    case 103: return [](QPainter& p) { hat(p, QColor(255, 210, 60), false); };
    case 104: return [](QPainter& p) { hat(p, QColor(60, 110, 220), true); };
    case 105: return [](QPainter& p) { cape(p); };
    case 201: return [](QPainter& p) { sky(p); };
    case 202: return [](QPainter& p) { forest(p); };
    case 106: return [](QPainter& p) { hoodie(p); };
    case 107: return [](QPainter& p) { headband(p); };
    case 108: return [](QPainter& p) { sunglasses(p); };
    case 109: return [](QPainter& p) { bowTie(p); };
    case 203: return [](QPainter& p) { sunsetSea(p); };
    case 204: return [](QPainter& p) { starryNight(p); };
    default: return {};
    }
}

// The smallest rectangle holding every pixel that is not transparent.
QRect drawnBounds(const QImage& image) {
    // Starts as a null rectangle, which a union ignores, so the first pixel found sets the bounds
    // and the corner (0, 0) is not pulled in.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) bounds |= QRect(x, y, 1, 1);
    // A fully transparent image gives its whole area, so the caller never divides by a width or
    // height of zero.
    return bounds.isEmpty() ? image.rect() : bounds;
}

// An empty path means the item has no such image and counts as success. Of any other path just the
// file name is used, so "/a/b/x.png" is written as x.png directly in the output folder, in PNG
// format whatever the name ends in.
bool save(const QImage& image, const QDir& out, const QString& serverPath) {
    if (serverPath.isEmpty())
        return true;
    const QString file = out.filePath(QFileInfo(serverPath).fileName());
    if (!image.save(file, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(QFileInfo(serverPath).fileName()));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <service.json> <output folder>\n", argv[0]);
        return 2;
    }
    QFile seed(QString::fromLocal8Bit(argv[1]));
    if (!seed.open(QIODevice::ReadOnly))
        return 1;
    const QJsonArray items = QJsonDocument::fromJson(seed.readAll()).object().value(QStringLiteral("emblems")).toArray();
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // The folder is not created here; if it is missing, the exit code is 1 whatever happens to the
    // items.
    bool ok = out.exists();
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        const int idx = item.value(QStringLiteral("idx")).toInt();
        const auto drawWorn = painterFor(idx, 'B');
        // Items without a drawing are skipped and do not count as failures. Past this point the
        // 'C' call below needs no test, since painterFor knows the number for both kinds or for
        // neither.
        if (!drawWorn)
            continue;
        // The braces around each painter end it before its image is read again, for the thumbnail
        // and for saving.
        QImage worn = canvas();
        { QPainter p(&worn); p.setRenderHint(QPainter::Antialiasing); drawWorn(p); }
        QImage back = canvas();
        { QPainter p(&back); p.setRenderHint(QPainter::Antialiasing); painterFor(idx, 'C')(p); }
        QImage thumb = canvas(100, 100);
        {
            QPainter p(&thumb);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(245, 245, 250));
            p.drawRoundedRect(QRectF(0, 0, 100, 100), 16, 16);
            const int cate = item.value(QStringLiteral("cate")).toInt();
            if (cate == 2) {
                // A costume part fills its thumbnail: the drawn part of the frame, fitted with a margin.
                const QRectF part = QRectF(drawnBounds(worn)).marginsAdded(QMarginsF(12, 12, 12, 12));
                // The smaller ratio makes the part fit both ways without distortion, inside 84 of
                // the 100 pixels. A part of 168 x 120 gives min(0.5, 0.7) = 0.5, so it is drawn as
                // 84 x 60 with its corner at (8, 20), which centres it.
                const double scale = std::min(84.0 / part.width(), 84.0 / part.height());
                const QSizeF size = part.size() * scale;
                p.drawImage(QRectF(QPointF(50 - size.width() / 2, 50 - size.height() / 2), size), worn, part);
            } else {
                // The whole frame at a quarter of its size: 300 x 400 becomes 75 x 100, and (100 -
                // 75) / 2 = 12.5 centres it.
                const QRectF frame(12.5, 0, 75, 100);
                // Must precede the worn image, or the back layer would cover it.
                if (cate == 1)
                    p.drawImage(frame, back);
                p.drawImage(frame, worn);
            }
        }
        // The earlier result stands last, so items after a failed one are still written while the
        // failure is kept. Within one item the first failed save skips the rest.
        ok = save(thumb, out, item.value(QStringLiteral("img")).toString()) &&
             save(worn, out, item.value(QStringLiteral("img2")).toString()) &&
             save(back, out, item.value(QStringLiteral("img3")).toString()) && ok;
    }
    return ok ? 0 : 1;
}
