/*
 * Walks the symbol definitions held as JSON in the application's resources and checks two reading
 * rules on their text items. symbols() parses the files into named definitions, and forEachList()
 * hands each list of sibling items in a definition to a test's callback. The contrast test
 * rebuilds the colour behind a text by blending the earlier siblings under its centre, then
 * compares the two colours by relative luminance. The font test only looks up field names in the
 * same lists. Both gather their misses first and fail once with the whole list, so one run shows
 * everything to correct.
 */
#include "runtime/display/SymbolLibrary.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>
#include <QtTest>
#include <cmath>
#include <functional>

// The drawn symbols of both forms read well: every text stands out from the shape drawn under it (4.5:1, or 3:1 for
// bold text of 24 px and more and any text of 36 px and more), and every pronunciation field draws in
// the face that has the IPA marks. Read from the symbol files as the app loads them.
namespace {

// Channels run from 0 to 1. The default is white, which is the ground a text gets when no shape
// lies under it.
struct Rgb {
    double r = 1, g = 1, b = 1;
};

// Drops the first character and reads the rest as hex: "#FF8000" gives 1, about 0.5 and 0. Digits
// above the low six are masked off, and a string that does not parse gives black.
Rgb rgbOf(const QString& hex) {
    const uint v = hex.mid(1).toUInt(nullptr, 16);
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// Undoes the sRGB curve on each channel before weighting, so mid grey 0.5 comes to about 0.21, not
// 0.5. Black gives 0 and white 1.
double luminance(const Rgb& c) {
    const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// The order of the arguments does not matter. The result runs from 1 for equal colours to 21 for
// black on white (1.05 / 0.05).
double contrast(const Rgb& a, const Rgb& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Plain alpha blending onto an opaque ground: black at alpha 0.5 over white gives 0.5 in each
// channel.
Rgb over(const Rgb& top, double alpha, const Rgb& under) {
    return {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha), top.b * alpha + under.b * (1 - alpha)};
}

// The fallback also stands in for a value that is present but not a JSON number, such as a number
// in quotes.
double num(const QJsonObject& o, const char* key, double fallback = 0) { return o.value(QLatin1String(key)).toDouble(fallback); }

// The box a filled shape covers, or an empty one for anything else.
QRectF shapeBox(const QJsonObject& c) {
    const QString kind = c.value(QStringLiteral("kind")).toString();
    // An empty box contains no point, so an outline without a fill never counts as ground.
    if (!c.contains(QStringLiteral("fill"))) return {};
    // x and y are the top left corner here. An ellipse is taken as its whole box, corners
    // included.
    if (kind == QLatin1String("rect") || kind == QLatin1String("roundRect") || kind == QLatin1String("ellipse"))
        return {num(c, "x"), num(c, "y"), num(c, "w"), num(c, "h")};
    // A circle is placed by its centre: x 50, y 40, r 10 covers 40 to 60 across and 30 to 50 down.
    if (kind == QLatin1String("circle")) {
        const double r = num(c, "r");
        return {num(c, "x") - r, num(c, "y") - r, 2 * r, 2 * r};
    }
    return {};
}

// Frames are a first and last pair, both inclusive: 1-5 and 5-9 meet, 1-4 and 5-9 do not. An item
// without a full pair is taken to be there on all frames.
bool sharesFrames(const QJsonObject& a, const QJsonObject& b) {
    const QJsonArray fa = a.value(QStringLiteral("frames")).toArray(), fb = b.value(QStringLiteral("frames")).toArray();
    if (fa.size() < 2 || fb.size() < 2) return true;
    return fa.at(0).toInt() <= fb.at(1).toInt() && fb.at(0).toInt() <= fa.at(1).toInt();
}

// Every list of children (and of a button's seen faces) in a symbol, with where it stands.
void forEachList(const QJsonValue& value, const QString& where, const std::function<void(const QJsonArray&, const QString&)>& visit) {
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) forEachList(item, where, visit);
        return;
    }
    if (!value.isObject()) return;
    const QJsonObject o = value.toObject();
    // The owner of a list hands it over, and the array branch above only goes into its items, so
    // no list is visited twice.
    if (o.value(QStringLiteral("children")).isArray()) visit(o.value(QStringLiteral("children")).toArray(), where);
    const QJsonObject faces = o.value(QStringLiteral("faces")).toObject();
    for (auto it = faces.begin(); it != faces.end(); ++it)
        if (it.key() != QLatin1String("hit")) visit(it.value().toArray(), where + QLatin1Char('/') + it.key());
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key() != QLatin1String("faces")) forEachList(it.value(), where, visit);
}

// Every symbol of every file, of either form: (file and class name, definition).
QList<QPair<QString, QJsonObject>> symbols() {
    QList<QPair<QString, QJsonObject>> out;
    const QDir dir(QStringLiteral(":/symbols"));
    for (const QString& file : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(file));
        // A file that cannot be opened, or whose JSON does not parse, adds nothing and raises no
        // error here.
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QJsonObject all = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("symbols")).toObject();
        for (auto it = all.begin(); it != all.end(); ++it) out.append({file + QLatin1Char(':') + it.key(), it.value().toObject()});
    }
    return out;
}


} // namespace

class tst_SymbolLegibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        rt::SymbolLibrary::instance().loadAll(); // the files load as the app loads them
        // With no symbols both tests would pass without checking anything. A failure in this slot
        // keeps Qt Test from running them.
        QVERIFY(!symbols().isEmpty());
    }

    void everyTextStandsOutFromTheShapeUnderIt() {
        QStringList faint;
        for (const auto& [where, symbol] : symbols()) {
            forEachList(symbol, where, [&faint](const QJsonArray& kids, const QString& at) {
                QStringList masks;
                for (const QJsonValue& k : kids) masks << k.toObject().value(QStringLiteral("mask")).toString();
                for (qsizetype i = 0; i < kids.size(); ++i) {
                    const QJsonObject text = kids.at(i).toObject();
                    if (text.value(QStringLiteral("kind")).toString() != QLatin1String("text") ||
                        !text.value(QStringLiteral("visible")).toBool(true))
                        continue;
                    if (text.value(QStringLiteral("text")).toString().trimmed().isEmpty() && !text.contains(QStringLiteral("name")))
                        continue;
                    const QJsonObject format = text.value(QStringLiteral("format")).toObject();
                    const Rgb colour = rgbOf(format.value(QStringLiteral("color")).toString(QStringLiteral("#000000")));
                    // One point stands for the whole text, so a shape that only touches its edge
                    // is not counted.
                    const QPointF centre(num(text, "x") + num(text, "w") / 2, num(text, "y") + num(text, "h") / 2);
                    // The ground: the filled shapes under the text's centre, bottom first; a symbol or a
                    // picture between them and the text hides what lies under it.
                    Rgb ground;
                    // `any` tells that a shape was found under the text, `known` that the ground's
                    // colour can be worked out. With neither shape nor picture the ground stays
                    // white and known.
                    bool known = true, any = false;
                    // Later items are drawn on top, so only those before the text can lie under
                    // it.
                    for (qsizetype j = 0; j < i; ++j) {
                        const QJsonObject c = kids.at(j).toObject();
                        const QString kind = c.value(QStringLiteral("kind")).toString();
                        if (!c.value(QStringLiteral("visible")).toBool(true) || !sharesFrames(c, text)) continue;
                        if (kind == QLatin1String("symbol") || kind == QLatin1String("image") || kind == QLatin1String("container")) {
                            known = false;
                            continue;
                        }
                        if (masks.contains(c.value(QStringLiteral("name")).toString()) || !shapeBox(c).contains(centre)) continue;
                        // The first shape is blended onto white and each later one onto the
                        // result. A black shape at alpha 0.5 gives grey 0.5, on which white text
                        // reaches about 3.98 and fails at size 12.
                        ground = over(rgbOf(c.value(QStringLiteral("fill")).toString()), num(c, "fillAlpha", 1), any ? ground : Rgb{});
                        any = known = true;
                    }
                    // Light text on no shape of its own stands on a ground another symbol draws.
                    if (!known || (!any && luminance(colour) > 0.4)) continue;
                    const QString font = format.value(QStringLiteral("font")).toString();
                    // The match is case-sensitive, so "Semibold" needs its own test beside "Bold".
                    const bool bold = format.value(QStringLiteral("bold")).toBool() || font.contains(QLatin1String("Bold")) ||
                                      font.contains(QLatin1String("Semibold"));
                    const double size = num(format, "size", 12);
                    // Size 24 needs 3 when bold but 4.5 when regular; regular text gets 3 from
                    // size 36.
                    const double needed = (bold && size >= 24) || size >= 36 ? 3.0 : 4.5;
                    const double ratio = contrast(colour, ground);
                    if (ratio < needed)
                        faint << QStringLiteral("%1 %2 \"%3\" %4 (%5 needed)")
                                     .arg(at, text.value(QStringLiteral("name")).toString(),
                                          text.value(QStringLiteral("text")).toString().left(12))
                                     .arg(ratio, 0, 'f', 2)
                                     .arg(needed);
                }
            });
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1Char('\n'))));
    }

    void everyPronunciationDrawsInThePhoneticFace() {
        QStringList others;
        for (const auto& [where, symbol] : symbols())
            forEachList(symbol, where, [&others](const QJsonArray& kids, const QString& at) {
                for (const QJsonValue& k : kids) {
                    const QJsonObject c = k.toObject();
                    const QString name = c.value(QStringLiteral("name")).toString();
                    if (c.value(QStringLiteral("kind")).toString() != QLatin1String("text") ||
                        (name != QLatin1String("dictionTf") && name != QLatin1String("dicTf")))
                        continue;
                    // A field with no format or no font gives an empty name here and is reported
                    // like one with a wrong face.
                    const QString font = c.value(QStringLiteral("format")).toObject().value(QStringLiteral("font")).toString();
                    if (font != QLatin1String("Phonetic")) others << at + QLatin1Char(' ') + name + QStringLiteral(": ") + font;
                }
            });
        QVERIFY2(others.isEmpty(), qPrintable(others.join(QLatin1Char('\n'))));
    }
};

// Supplies main(), which creates the application object and runs the slots. The moc file is
// included after it because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(tst_SymbolLegibility)
#include "tst_SymbolLegibility.moc"
