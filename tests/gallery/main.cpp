// The screen gallery: drives the app headless against the in-process stand-in to each named state
// of GalleryStates.cpp, in the state's form, writes one PNG per state (750 x 1334 for the phone,
// 1280 x 960 for the desktop) and a contact sheet of each form into the output folder, lists every
// shown text field whose text does not fit its box, and fails when a state cannot be reached.
// Usage: zel_gallery [--out <folder>] [--shard K/N] [state ...] (default: every state, into
// <build>/gallery). A shard takes every N-th state from the K-th on, so the test suite runs the
// gallery as N tests side by side; its contact sheets are contact-sheet-K.png and
// desktop-contact-sheet-K.png.

#include "app/view/shop/ShopDesktopWindow.h"
#include "gallery/GalleryApp.h"
#include "gallery/GalleryStates.h"
#include "korvane7/system/Log.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/FontRegistry.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/PasswordMask.h"
#include "runtime/display/SymbolError.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "runtime/services/HeadlessNativeField.h"
#include "runtime/services/HeadlessNativeFieldHost.h"

#include <QDir>
#include <QElapsedTimer>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <cmath>

namespace {

using zeltest::GalleryApp;
using zeltest::UiDriver;

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

bool shown(const rt::DisplayObject& object) {
    if (!object.onStage()) return false;
    for (const rt::DisplayObject* o = &object; o; o = o->parent())
        if (!o->visible() || o->alpha() <= 0) return false;
    return true;
}

// Every shown text field whose text needs more room than its box gives (inside the 2 px gutter).
void collectClipped(const rt::DisplayObject& object, QStringList& found) {
    if (const auto* field = dynamic_cast<const rt::TextField*>(&object)) {
        if (!field->text().isEmpty() && shown(*field)) {
            // A line's height holds leading below the glyphs: a line may overrun the box by a fifth of
            // itself before any glyph is cut.
            constexpr double gutter = 2, slack = 0.5;
            const double boxW = field->width() / std::max(1e-9, std::abs(field->scaleX()));
            const double boxH = field->height() / std::max(1e-9, std::abs(field->scaleY()));
            const double lineH = field->textHeight() / field->numLines();
            const bool wide = !field->wordWrap() && field->textWidth() > boxW - 2 * gutter + slack;
            const bool tall = field->textHeight() > boxH - 2 * gutter + std::max(slack, 0.2 * lineH);
            if (wide || tall)
                found << QStringLiteral("%1 \"%2\": text %3 x %4, box %5 x %6")
                             .arg(UiDriver::pathOf(field), field->text().left(40))
                             .arg(std::ceil(field->textWidth() + 2 * gutter))
                             .arg(std::ceil(field->textHeight() + 2 * gutter))
                             .arg(boxW)
                             .arg(boxH);
        }
    }
    if (const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&object))
        for (const auto& child : container->children()) collectClipped(*child, found);
}

// The native fields lie over the stage in a window, not in the display list: the picture shows each
// visible one where the window would, with its text (dots when masked) in its font and colour.
void drawNativeFields(QImage& picture, const rt::HeadlessStage& host) {
    const auto natives = rt::HeadlessNativeFieldHost::forStage(host.stagePtr());
    if (!natives) return;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const rt::HeadlessNativeField* field : natives->fields()) {
        const rt::NativeFieldState& state = field->state();
        if (!state.visible) continue;
        const rt::FontRegistry::Face face = rt::FontRegistry::instance().resolve(state.fontFamily);
        QFont font(face.family);
        font.setFamilies(QStringList{face.family} + rt::FontRegistry::instance().fallbacks());
        font.setWeight(QFont::Weight(face.weight));
        font.setPixelSize(std::max(1, state.fontSize));
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(state.color));
        const QString text = state.displayAsPassword ? QString(state.text.size(), QChar(rt::PASSWORD_MASK)) : state.text;
        painter.drawText(state.viewPort, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

// The desktop shop's own window lies at the screen's top-left, over the app's window: the picture
// shows it there, framed, as it draws itself; then it closes with its shop.
void drawShopWindow(QImage& picture) {
    zel::ShopDesktopWindow* window = zel::ShopDesktopWindow::current();
    if (!window) return;
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, window->grab());
    painter.setPen(QColor(0x5A, 0x60, 0x70));
    painter.drawRect(QRect(QPoint(0, 0), window->size()).adjusted(0, 0, -1, -1));
    painter.end();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// zlib's fastest level: the same pixels in files a fifth larger, written in half the time (the
// default level's compression was a sixth of a state's time).
constexpr int PNG_QUALITY = 80;

using Shots = QList<QPair<QString, QImage>>;

// Small pictures in rows of four, each with its state's name under it; a thumbnail is 188 px wide
// for the phone and 320 px for the desktop, in its form's aspect.
QImage contactSheet(const Shots& shots, const zel::AppForm& form) {
    constexpr int columns = 4, label = 30, gap = 24;
    const int thumbW = form.isMobile() ? 188 : 320;
    const int thumbH = int(std::lround(thumbW * form.stageHeight / form.stageWidth));
    const int rows = std::max(1, int((shots.size() + columns - 1) / columns));
    QImage sheet(gap + columns * (thumbW + gap), gap + rows * (thumbH + label + gap), QImage::Format_ARGB32);
    sheet.fill(QColor(0x2B, 0x2F, 0x3A));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font(QStringLiteral("Noto Sans CJK KR"));
    font.setPixelSize(13);
    painter.setFont(font);
    for (int i = 0; i < shots.size(); ++i) {
        const int x = gap + (i % columns) * (thumbW + gap);
        const int y = gap + (i / columns) * (thumbH + label + gap);
        painter.drawImage(QRect(x, y, thumbW, thumbH), shots[i].second);
        painter.setPen(Qt::white);
        painter.drawText(QRect(x - gap / 2, y + thumbH + 4, thumbW + gap, label - 4), Qt::AlignHCenter | Qt::AlignTop,
                         painter.fontMetrics().elidedText(shots[i].first, Qt::ElideMiddle, thumbW + gap));
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ZEL_SOUND_BACKEND")) qputenv("ZEL_SOUND_BACKEND", "silent");
    QApplication application(argc, argv); // the desktop shop opens a native window of its own

    QString folder = QStringLiteral(ZEL_GALLERY_DIR);
    QStringList only;
    int shard = 0, shards = 1; // shard counted from 0
    const QStringList args = application.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--out") && i + 1 < args.size()) folder = args[++i];
        else if (args[i] == QLatin1String("--shard") && i + 1 < args.size()) {
            const QStringList parts = args[++i].split(QLatin1Char('/'));
            bool kOk = false, nOk = false;
            const int k = parts.value(0).toInt(&kOk), n = parts.value(1).toInt(&nOk);
            if (parts.size() != 2 || !kOk || !nOk || n < 1 || k < 1 || k > n) {
                out() << "a shard is K/N with 1 <= K <= N, not \"" << args[i] << "\"" << Qt::endl;
                return 2;
            }
            shard = k - 1;
            shards = n;
        } else only << args[i];
    }
    QStringList known;
    for (const auto& state : zeltest::galleryStates()) {
        // One picture file per name: a second state of a name would overwrite the first one's.
        if (known.contains(state.name)) {
            out() << "two states are named \"" << state.name << "\"" << Qt::endl;
            return 2;
        }
        known << state.name;
    }
    for (const QString& name : only)
        if (!known.contains(name)) {
            out() << "unknown state \"" << name << "\"; the states are: " << known.join(QStringLiteral(", ")) << Qt::endl;
            return 2;
        }
    if (!QDir().mkpath(folder)) {
        out() << "cannot make the folder " << folder << Qt::endl;
        return 2;
    }
    korvane7::Log::setTraceSink([](const QString&) {}); // the app's trace would drown the listing
    try {
        rt::SymbolLibrary::instance().loadAll();
    } catch (const rt::SymbolError& e) {
        out() << "the symbols do not load: " << e.what() << Qt::endl;
        return 1;
    }

    int failures = 0;
    QStringList clipped;
    Shots phoneShots, desktopShots;
    const auto& states = zeltest::galleryStates();
    for (qsizetype index = 0; index < states.size(); ++index) {
        const auto& state = states[index];
        if (index % shards != shard) continue;
        if (!only.isEmpty() && !only.contains(state.name)) continue;
        QElapsedTimer took;
        took.start();
        GalleryApp app(state.form);
        if (!app.ready() || !state.drive(app)) {
            out() << "FAIL " << state.name << ": " << app.error() << Qt::endl;
            ++failures;
            continue;
        }
        QImage picture = app.host().render();
        drawNativeFields(picture, app.host());
        drawShopWindow(picture);
        const QString file = QDir(folder).filePath(state.name + QStringLiteral(".png"));
        const QSize stageSize(int(state.form.stageWidth), int(state.form.stageHeight));
        if (picture.size() != stageSize || !picture.save(file, "PNG", PNG_QUALITY)) {
            out() << "FAIL " << state.name << ": cannot write " << file << Qt::endl;
            ++failures;
            continue;
        }
        QStringList here;
        collectClipped(app.host().stage(), here);
        for (const QString& line : here) clipped << state.name + QStringLiteral(": ") + line;
        (state.form.isMobile() ? phoneShots : desktopShots).append({state.name, picture});
        out() << "ok   " << state.name << " -> " << file << " (" << took.elapsed() << " ms)" << Qt::endl;
    }
    const QString sheetSuffix = shards > 1 ? QStringLiteral("-%1.png").arg(shard + 1) : QStringLiteral(".png");
    if (!phoneShots.isEmpty())
        contactSheet(phoneShots, zel::AppForm::phone())
            .save(QDir(folder).filePath(QStringLiteral("contact-sheet") + sheetSuffix), "PNG", PNG_QUALITY);
    if (!desktopShots.isEmpty())
        contactSheet(desktopShots, zel::AppForm::desktop())
            .save(QDir(folder).filePath(QStringLiteral("desktop-contact-sheet") + sheetSuffix), "PNG", PNG_QUALITY);
    out() << (clipped.isEmpty() ? QStringLiteral("no clipped text") : QStringLiteral("clipped text:")) << Qt::endl;
    for (const QString& line : clipped) out() << "  " << line << Qt::endl;
    out() << phoneShots.size() + desktopShots.size() << " pictures in " << folder << (failures ? QStringLiteral(", %1 states not reached").arg(failures) : QString())
          << Qt::endl;
    return failures ? 1 : 0;
}
