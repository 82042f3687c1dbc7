#include "runtime/display/SymbolLibrary.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/BlurFilter.h"
#include "runtime/display/ColorMatrixFilter.h"
#include "runtime/display/DropShadowFilter.h"
#include "runtime/display/GlowFilter.h"
#include "runtime/display/ImageCache.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/StageFill.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/SymbolError.h"
#include "runtime/display/TextField.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <thread>
#include <type_traits>

namespace rt {

namespace {

constexpr int MAX_NESTING = 24;
constexpr int MAX_FRAMES = 10000;

// A field's name as the definitions spell it (a literal): looked up without a QString made of it.
struct Key {
    template <qsizetype N>
    Key(const char (&s)[N]) : name(s, N - 1) {}
    explicit Key(const char* s) : name(s) {}
    QLatin1StringView name;
};

// Where a node lies in its file ("symbols.Row.children[2].format"), put into words only for an
// error: a build reads many nodes and fails at none.
struct NodePath {
    std::shared_ptr<const NodePath> parent;
    QLatin1StringView field;
    int index = -1;  // in the field's list
    QString symbol;  // (the top) the symbol's name

    QString text() const {
        if (!parent) return QStringLiteral("symbols.") + symbol;
        QString t = parent->text() + QLatin1Char('.') + field;
        if (index >= 0) t += QStringLiteral("[%1]").arg(index);
        return t;
    }
};

// Reads one JSON object with error messages that name the file and the field.
class Reader {
public:
    Reader(const QJsonObject& o, QString file, QString symbol)
        : m_o(o), m_file(std::move(file)), m_path(std::make_shared<const NodePath>(NodePath{nullptr, {}, -1, std::move(symbol)})) {}

    [[noreturn]] void fail(const QString& field, const QString& what) const {
        throw SymbolError(QStringLiteral("%1: %2%3: %4").arg(m_file, m_path->text(), field.isEmpty() ? QString() : "." + field, what));
    }
    bool has(Key k) const { return m_o.contains(k.name); }
    double number(Key k, double fallback) const {
        const QJsonValue v = m_o.value(k.name);
        if (v.isUndefined()) return fallback;
        if (!v.isDouble()) fail(k.name, QStringLiteral("expected a number"));
        return v.toDouble();
    }
    // A whole number within [lo, hi] (a JSON number past int would be undefined as an int).
    int integer(Key k, int fallback, int lo, int hi) const {
        const double v = number(k, fallback);
        if (!(v >= lo && v <= hi) || v != std::floor(v))
            fail(k.name, QStringLiteral("expected a whole number from %1 to %2").arg(lo).arg(hi));
        return int(v);
    }
    double required(Key k) const {
        if (!m_o.contains(k.name)) fail(k.name, QStringLiteral("missing"));
        return number(k, 0);
    }
    bool boolean(Key k, bool fallback) const {
        const QJsonValue v = m_o.value(k.name);
        if (v.isUndefined()) return fallback;
        if (!v.isBool()) fail(k.name, QStringLiteral("expected true or false"));
        return v.toBool();
    }
    QString string(Key k, const QString& fallback = {}) const {
        const QJsonValue v = m_o.value(k.name);
        if (v.isUndefined()) return fallback;
        if (!v.isString()) fail(k.name, QStringLiteral("expected a text"));
        return v.toString();
    }
    quint32 color(Key k, quint32 fallback) const {
        if (!m_o.contains(k.name)) return fallback;
        const QString s = string(k);
        bool ok = false;
        const uint v = QStringView(s).mid(1).toUInt(&ok, 16);
        if (!s.startsWith('#') || s.size() != 7 || !ok) fail(k.name, QStringLiteral("expected a colour like \"#RRGGBB\""));
        return v;
    }
    QJsonArray array(Key k) const {
        const QJsonValue v = m_o.value(k.name);
        if (v.isUndefined()) return {};
        if (!v.isArray()) fail(k.name, QStringLiteral("expected a list"));
        return v.toArray();
    }
    QJsonObject object(Key k) const {
        const QJsonValue v = m_o.value(k.name);
        if (v.isUndefined()) return {};
        if (!v.isObject()) fail(k.name, QStringLiteral("expected an object"));
        return v.toObject();
    }
    QPointF point(Key k) const {
        const QJsonArray a = array(k);
        if (a.isEmpty()) return {};
        if (a.size() != 2 || !a[0].isDouble() || !a[1].isDouble()) fail(k.name, QStringLiteral("expected [x, y]"));
        return {a[0].toDouble(), a[1].toDouble()};
    }
    // The reader of an object in field `field` (at `index` of its list, when one is given).
    Reader sub(const QJsonObject& o, Key field, int index = -1) const {
        return Reader(o, m_file, std::make_shared<const NodePath>(NodePath{m_path, field.name, index, {}}));
    }
    const QString& file() const { return m_file; }
    QJsonObject raw() const { return m_o; }

private:
    Reader(const QJsonObject& o, QString file, std::shared_ptr<const NodePath> path)
        : m_o(o), m_file(std::move(file)), m_path(std::move(path)) {}

    QJsonObject m_o;
    QString m_file;
    std::shared_ptr<const NodePath> m_path;
};

// The paths parsed in this run, by their text: a symbol drawn many times (a row's icons, a level
// stone on every row) parses its paths once. A QPainterPath is shared, not copied, until changed.
QHash<QString, QPainterPath>& parsedPaths() {
    static QHash<QString, QPainterPath> paths;
    return paths;
}

QPainterPath parseNewPath(const Reader& r, const QString& d) {
    QPainterPath path;
    const QStringList tokens = QString(d).replace(',', ' ').split(' ', Qt::SkipEmptyParts);
    int i = 0;
    auto num = [&]() {
        bool ok = false;
        const double v = i < tokens.size() ? tokens[i++].toDouble(&ok) : 0;
        if (!ok) r.fail(QStringLiteral("d"), QStringLiteral("bad number in path"));
        return v;
    };
    while (i < tokens.size()) {
        const QString cmd = tokens[i++];
        if (cmd == "M") { const double x = num(); path.moveTo(x, num()); }
        else if (cmd == "L") { const double x = num(); path.lineTo(x, num()); }
        else if (cmd == "Q") { const double a = num(), b = num(), c = num(); path.quadTo(a, b, c, num()); }
        else if (cmd == "C") { const double a = num(), b = num(), c = num(), e = num(), f = num(); path.cubicTo(a, b, c, e, f, num()); }
        else if (cmd == "Z") path.closeSubpath();
        else r.fail(QStringLiteral("d"), QStringLiteral("unknown path command \"%1\" (M, L, Q, C, Z)").arg(cmd));
    }
    return path;
}

QPainterPath parsePath(const Reader& r, const QString& d) {
    auto& paths = parsedPaths();
    if (auto it = paths.constFind(d); it != paths.constEnd()) return it.value();
    QPainterPath path = parseNewPath(r, d); // (a path that fails is not kept: it fails again)
    paths.insert(d, path);
    return path;
}

// A clip's child whose content is built when the clip first shows it (as it is added to the clip on
// one of its frames), so a clip of many frames costs only the frames shown. It is what it will hold
// (a Sprite or a MovieClip, named and placed); only its content waits.
template <class Base>
class FrameContent final : public Base {
public:
    explicit FrameContent(std::function<void(Base&)> fill) : m_fill(std::move(fill)) {
        m_listener = this->addEventListener(Event::ADDED, [this](Event& e) {
            if (e.target() != this || !m_fill) return;
            this->removeEventListener(m_listener);
            std::exchange(m_fill, nullptr)(*this);
        });
    }

private:
    std::function<void(Base&)> m_fill;
    ListenerId m_listener = 0;
};

// Builds a symbol's tree, or checks it: a checking builder reads a symbol's own definition once with
// every field checked as a build would, standing each nested symbol in as an empty one of its base
// (that symbol is checked once on its own), so the whole library is checked in time that grows with
// its files, not with the trees they make (a clip of 100 frames of stones is one read).
class Builder {
public:
    // name -> how deep its tree nests (for a checking builder)
    using Depths = QHash<QString, int>;

    // What a checking builder fills: one object of each kind, filled again for every node (nothing
    // it fills is kept, so nothing is made, put in a tree or torn down per node).
    struct Blanks {
        std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
        std::shared_ptr<MovieClip> clip = std::make_shared<MovieClip>();
        std::shared_ptr<SimpleButton> button = std::make_shared<SimpleButton>();
        std::shared_ptr<Shape> shape = std::make_shared<Shape>();
        std::shared_ptr<TextField> text = std::make_shared<TextField>();
        std::shared_ptr<Bitmap> bitmap = std::make_shared<Bitmap>();
    };

    explicit Builder(const QHash<QString, SymbolLibrary::Entry>& symbols, Depths* checked = nullptr, Blanks* blanks = nullptr)
        : m_symbols(symbols), m_checked(checked), m_blanks(blanks) {}

    // Checks `className` (and what it nests) once; returns how deep its tree nests.
    int checkedDepth(const QString& className) {
        if (auto it = m_checked->constFind(className); it != m_checked->constEnd()) {
            if (it.value() >= 0) return it.value();
            throw SymbolError(QStringLiteral("%1: symbols.%2: symbols nest too deep (a symbol contains itself?)")
                                  .arg(m_symbols.value(className).file, className));
        }
        m_checked->insert(className, -1); // being checked: meeting it again is a loop
        Builder inner(m_symbols, m_checked, m_blanks);
        try {
            inner.symbol(className, 0);
        } catch (...) {
            m_checked->remove(className);
            throw;
        }
        m_checked->insert(className, inner.m_depth);
        return inner.m_depth;
    }

    DisplayObjectPtr symbol(const QString& className, int depth) {
        auto it = m_symbols.find(className);
        if (it == m_symbols.end()) return nullptr;
        Reader r(it->definition, it->file, className);
        const QString base = r.string("base", "container");
        DisplayObjectPtr made;
        if (base == "container") made = make<Sprite>();
        else if (base == "clip") made = make<MovieClip>();
        else if (base == "button") made = make<SimpleButton>();
        else r.fail("base", "expected \"container\", \"clip\" or \"button\"");
        fill(*made, r, depth);
        return made;
    }

    void fill(DisplayObject& target, const Reader& r, int depth) {
        if (depth > MAX_NESTING) r.fail("", "symbols nest too deep (a symbol contains itself?)");
        m_depth = std::max(m_depth, depth);
        const QPointF reg = r.point("registration");
        if (auto* button = dynamic_cast<SimpleButton*>(&target)) {
            const Reader faces = r.sub(r.object("faces"), "faces");
            auto face = [&](const char* k) -> DisplayObjectPtr {
                if (!faces.has(Key(k))) return nullptr;
                auto holder = make<Sprite>();
                holder->setName(QLatin1StringView(k));
                children(*holder, nullptr, faces, Key(k), reg, depth);
                return holder;
            };
            auto up = face("up");
            if (!up) faces.fail("up", "missing (a button needs at least its up face)");
            auto over = face("over"), down = face("down"), hit = face("hit");
            if (m_blanks) return;
            button->setUpState(up);
            button->setOverState(over ? over : up);
            button->setDownState(down ? down : (over ? over : up));
            button->setHitTestState(hit ? hit : up);
            return;
        }
        auto* container = dynamic_cast<DisplayObjectContainer*>(&target);
        if (!container) return;
        auto* clip = dynamic_cast<MovieClip*>(&target);
        if (clip) {
            clip->setTotalFrames(r.integer("frames", 1, 1, MAX_FRAMES));
            const QJsonObject labels = r.object("labels");
            for (auto it = labels.begin(); it != labels.end(); ++it) {
                if (!it.value().isDouble()) r.fail("labels." + it.key(), "expected a frame number");
                clip->addFrameLabel(it.key(), it.value().toInt());
            }
        } else if (r.has("labels") || (r.has("frames") && !r.raw().value("frames").isArray())) {
            // (a frames list [first, last] on a nested container is its span in the parent clip)
            r.fail(r.has("labels") ? "labels" : "frames", "only a \"clip\" has frames");
        }
        children(*container, clip, r, "children", reg, depth);
        if (clip && r.boolean("playing", false) && !m_blanks) clip->play();
    }

private:
    void children(DisplayObjectContainer& into, MovieClip* clip, const Reader& r, Key field, QPointF reg, int depth) {
        const QJsonArray list = r.array(field);
        // A clip's children are made when their frames are first shown, unless one masks another
        // (a mask is found among the siblings present as the clip is built).
        const bool lazy = clip && !m_blanks && !hasMask(list);
        std::vector<std::pair<DisplayObjectPtr, QString>> masks;
        QStringList present; // (checking) the names a mask may name: children there as the clip is built
        for (int i = 0; i < list.size(); ++i) {
            if (!list[i].isObject()) r.fail(QStringLiteral("%1[%2]").arg(field.name).arg(i), "expected an object");
            const Reader c = r.sub(list[i].toObject(), field, i);
            const QJsonArray span = c.array("frames");
            int first = 1, last = INT_MAX;
            if (!span.isEmpty()) {
                if (!clip) c.fail("frames", "only children of a \"clip\" have frames");
                if (span.size() != 2 || !span[0].isDouble() || !span[1].isDouble() || span[0].toDouble() < 1 ||
                    span[1].toDouble() < span[0].toDouble() || span[1].toDouble() > MAX_FRAMES)
                    c.fail("frames", "expected [first, last] with 1 <= first <= last <= 10000");
                first = span[0].toInt();
                last = span[1].toInt();
            }
            DisplayObjectPtr child = placed(c, reg, depth, lazy);
            if (m_blanks) {
                if (!clip || first == 1) present.append(child->name());
            } else if (clip) {
                clip->addTimelineChild(child, first, last);
            } else {
                into.addChild(child);
            }
            if (c.has("mask")) masks.emplace_back(child, c.string("mask"));
        }
        for (const auto& [child, maskName] : masks) {
            if (m_blanks) {
                if (!present.contains(maskName)) r.fail(field.name, QStringLiteral("mask \"%1\" is not a sibling").arg(maskName));
                continue;
            }
            DisplayObjectPtr m = into.getChildByName(maskName);
            if (!m) r.fail(field.name, QStringLiteral("mask \"%1\" is not a sibling").arg(maskName));
            child->setMask(m);
        }
    }

    static bool hasMask(const QJsonArray& list) {
        for (const QJsonValue& v : list) {
            if (v.toObject().contains(QLatin1String("mask"))) return true;
        }
        return false;
    }

    // `later`: a container or a clip symbol gets its content when first shown (a clip's child).
    DisplayObjectPtr placed(const Reader& c, QPointF reg, int depth, bool later = false) {
        DisplayObjectPtr child = build(c, depth, later);
        child->setPosition(child->x() - reg.x(), child->y() - reg.y());
        return child;
    }

    // The content of a frame's child, built when the clip shows it. The library checked it at load;
    // should the library have been cleared since (tests), what cannot be built is left out with a
    // warning.
    template <class Base>
    DisplayObjectPtr filledLater(std::function<void(Builder&, Base&)> fill) {
        return std::make_shared<FrameContent<Base>>([symbols = &m_symbols, fill = std::move(fill)](Base& target) {
            try {
                Builder builder(*symbols);
                fill(builder, target);
            } catch (const SymbolError& e) {
                qWarning() << "SymbolLibrary:" << e.what();
            }
        });
    }

    // A nested symbol built when first shown; a button (faces, not content) is built now.
    DisplayObjectPtr symbolLater(const Reader& c, const QString& name, int depth) {
        auto it = m_symbols.constFind(name);
        if (it == m_symbols.constEnd()) return nullptr;
        const QString base = it->definition.value(QLatin1String("base")).toString(QStringLiteral("container"));
        const auto fillAs = [name, depth](Builder& b, DisplayObject& target) {
            auto found = b.m_symbols.constFind(name);
            if (found == b.m_symbols.constEnd()) throw SymbolError(QStringLiteral("no symbol named \"%1\"").arg(name));
            b.fill(target, Reader(found->definition, found->file, name), depth);
        };
        if (base == QLatin1String("clip")) {
            const int frame = c.has("frame") ? c.integer("frame", 1, 1, MAX_FRAMES) : 0;
            return filledLater<MovieClip>([fillAs, frame](Builder& b, MovieClip& clip) {
                fillAs(b, clip);
                if (frame) clip.gotoAndStop(frame);
            });
        }
        if (base == QLatin1String("container")) return filledLater<Sprite>([fillAs](Builder& b, Sprite& sprite) { fillAs(b, sprite); });
        return symbol(name, depth);
    }

    void stroke(Graphics& g, const Reader& c) {
        const QJsonObject s = c.object("stroke");
        if (s.isEmpty()) return;
        const Reader sr = c.sub(s, "stroke");
        g.lineStyle(sr.number("width", 1), sr.color("color", 0), sr.number("alpha", 1));
    }

    DisplayObjectPtr build(const Reader& c, int depth, bool later = false) {
        const QString kind = c.string("kind");
        DisplayObjectPtr o;
        auto shape = [&]() {
            auto s = make<Shape>();
            stroke(s->graphics(), c);
            if (c.has("fill") || kind != "line") s->graphics().beginFill(c.color("fill", 0x000000), c.number("fillAlpha", c.has("fill") ? 1 : 0));
            return s;
        };
        if (kind == "stageFill") {
            o = std::make_shared<StageFill>(c.color("fill", 0x000000), c.number("fillAlpha", c.has("fill") ? 1 : 0));
        } else if (kind == "rect") {
            auto s = shape();
            s->graphics().drawRect(0, 0, c.required("w"), c.required("h"));
            o = s;
        } else if (kind == "roundRect") {
            auto s = shape();
            const double r = c.number("radius", 10);
            s->graphics().drawRoundRect(0, 0, c.required("w"), c.required("h"), r * 2, r * 2);
            o = s;
        } else if (kind == "circle") {
            auto s = shape();
            s->graphics().drawCircle(0, 0, c.required("r"));
            o = s;
        } else if (kind == "ellipse") {
            auto s = shape();
            s->graphics().drawEllipse(0, 0, c.required("w"), c.required("h"));
            o = s;
        } else if (kind == "line") {
            auto s = make<Shape>();
            if (!c.has("stroke")) c.fail("stroke", "missing (a line needs a stroke)");
            stroke(s->graphics(), c);
            const QPointF to = c.point("to");
            s->graphics().moveTo(0, 0);
            s->graphics().lineTo(to.x(), to.y());
            o = s;
        } else if (kind == "path") {
            auto s = shape();
            s->graphics().drawPath(parsePath(c, c.string("d")));
            o = s;
        } else if (kind == "image") {
            const QString src = c.string("src");
            const QImage image = ImageCache::instance().load(src);
            if (image.isNull()) c.fail("src", QStringLiteral("no image at \"%1\"").arg(src));
            const bool smoothing = c.boolean("smoothing", true);
            o = m_blanks ? m_blanks->bitmap : std::make_shared<Bitmap>(image, smoothing);
        } else if (kind == "text") {
            o = text(c);
        } else if (kind == "symbol") {
            const QString name = c.string("symbol");
            o = m_blanks ? standIn(c, name, depth + 1) : later ? symbolLater(c, name, depth + 1) : symbol(name, depth + 1);
            if (!o) c.fail("symbol", QStringLiteral("no symbol named \"%1\"").arg(name));
            if (c.has("frame")) {
                auto* clip = dynamic_cast<MovieClip*>(o.get());
                if (!clip) c.fail("frame", "only a clip symbol has frames");
                clip->gotoAndStop(c.integer("frame", 1, 1, MAX_FRAMES));
            }
        } else if (kind == "container" && later) {
            o = filledLater<Sprite>([c, depth](Builder& b, Sprite& sprite) { b.fill(sprite, c, depth + 1); });
        } else if (kind == "container") {
            auto s = make<Sprite>();
            fill(*s, c, depth + 1);
            o = s;
        } else {
            c.fail("kind", "expected rect, roundRect, circle, ellipse, line, path, image, text, symbol or container");
        }
        o->setName(c.string("name"));
        o->setPosition(c.number("x", 0), c.number("y", 0));
        o->setScaleX(c.number("scaleX", c.number("scale", 1)));
        o->setScaleY(c.number("scaleY", c.number("scale", 1)));
        o->setRotation(c.number("rotation", 0));
        o->setAlpha(c.number("alpha", 1));
        o->setVisible(c.boolean("visible", true));
        if (auto* io = dynamic_cast<InteractiveObject*>(o.get())) io->setMouseEnabled(c.boolean("mouseEnabled", io->mouseEnabled()));
        if (auto* ct = dynamic_cast<DisplayObjectContainer*>(o.get())) ct->setMouseChildren(c.boolean("mouseChildren", true));
        if (auto* sp = dynamic_cast<Sprite*>(o.get())) sp->setButtonMode(c.boolean("buttonMode", false));
        filters(*o, c);
        return o;
    }

    void filters(DisplayObject& o, const Reader& c) {
        const QJsonArray list = c.array("filters");
        DisplayObject::FilterList made;
        for (int i = 0; i < list.size(); ++i) {
            if (!list[i].isObject()) c.fail(QStringLiteral("filters[%1]").arg(i), "expected an object");
            const Reader f = c.sub(list[i].toObject(), "filters", i);
            const QString type = f.string("type");
            const double blur = f.number("blur", 6);
            if (type == "glow") {
                made.push_back(std::make_shared<GlowFilter>(f.color("color", 0xFFFFFF), f.number("alpha", 1), blur, blur,
                                                            f.number("strength", 2), 1, f.boolean("inner", false)));
            } else if (type == "dropShadow") {
                made.push_back(std::make_shared<DropShadowFilter>(f.number("distance", 4), f.number("angle", 90),
                                                                  f.color("color", 0x000000), f.number("alpha", 0.3), blur, blur,
                                                                  f.number("strength", 1)));
            } else if (type == "blur") {
                made.push_back(std::make_shared<BlurFilter>(blur, blur, 1));
            } else if (type == "grey") {
                made.push_back(std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::greyscale()));
            } else {
                f.fail("type", "expected glow, dropShadow, blur or grey");
            }
        }
        if (!made.empty()) o.setFilters(std::move(made));
    }

    DisplayObjectPtr text(const Reader& c) {
        auto tf = make<TextField>();
        const Reader f = c.sub(c.object("format"), "format");
        TextFormat fmt;
        if (f.has("font")) fmt.font = f.string("font");
        if (f.has("size")) fmt.size = f.number("size", 12);
        if (f.has("color")) fmt.color = f.color("color", 0);
        if (f.has("bold")) fmt.bold = f.boolean("bold", false);
        if (f.has("italic")) fmt.italic = f.boolean("italic", false);
        if (f.has("letterSpacing")) fmt.letterSpacing = f.number("letterSpacing", 0);
        if (f.has("leading")) fmt.leading = f.number("leading", 0);
        if (f.has("align")) {
            const QString a = f.string("align");
            if (a == "left") fmt.align = TextFormat::Align::Left;
            else if (a == "center") fmt.align = TextFormat::Align::Center;
            else if (a == "right") fmt.align = TextFormat::Align::Right;
            else f.fail("align", "expected left, center or right");
        }
        tf->setDefaultTextFormat(fmt);
        tf->setWidth(c.required("w"));
        tf->setHeight(c.required("h"));
        tf->setMultiline(c.boolean("multiline", false));
        tf->setWordWrap(c.boolean("wordWrap", false));
        tf->setSelectable(c.boolean("selectable", false));
        tf->setDisplayAsPassword(c.boolean("password", false));
        tf->setMaxChars(c.integer("maxChars", 0, 0, 1 << 20));
        tf->setRestrict(c.string("restrict"));
        if (c.has("background")) {
            tf->setBackground(true);
            tf->setBackgroundColor(c.color("background", 0xFFFFFF));
        }
        if (c.has("border")) {
            tf->setBorder(true);
            tf->setBorderColor(c.color("border", 0x000000));
        }
        if (c.boolean("input", false)) tf->setType(TextField::Type::Input);
        const QString autoSize = c.string("autoSize", "none");
        if (autoSize != "none" && autoSize != "left" && autoSize != "center" && autoSize != "right")
            c.fail("autoSize", "expected none, left, center or right");
        const QString content = c.string("text");
        if (m_blanks) return tf; // (the text is laid out only in a tree that is kept)
        if (autoSize == "left") tf->setAutoSize(TextField::AutoSize::Left);
        else if (autoSize == "center") tf->setAutoSize(TextField::AutoSize::Center);
        else if (autoSize == "right") tf->setAutoSize(TextField::AutoSize::Right);
        tf->setText(content);
        return tf;
    }

    // An empty object of the nested symbol's base, once that symbol is checked and fits the nesting.
    DisplayObjectPtr standIn(const Reader& c, const QString& name, int depth) {
        auto it = m_symbols.constFind(name);
        if (it == m_symbols.constEnd()) return nullptr;
        const int reached = depth + checkedDepth(name);
        if (reached > MAX_NESTING) c.fail("symbol", "symbols nest too deep (a symbol contains itself?)");
        m_depth = std::max(m_depth, reached);
        const QString base = it->definition.value(QLatin1String("base")).toString(QStringLiteral("container"));
        if (base == QLatin1String("clip")) return m_blanks->clip;
        if (base == QLatin1String("button")) return m_blanks->button;
        return m_blanks->sprite;
    }

    // A new object of the kind, or (checking) the blank one, emptied of what the last node drew.
    template <class T>
    std::shared_ptr<T> make() {
        if (!m_blanks) return std::make_shared<T>();
        if constexpr (std::is_same_v<T, Sprite>) return m_blanks->sprite;
        else if constexpr (std::is_same_v<T, MovieClip>) return m_blanks->clip;
        else if constexpr (std::is_same_v<T, SimpleButton>) return m_blanks->button;
        else if constexpr (std::is_same_v<T, TextField>) return m_blanks->text;
        else {
            static_assert(std::is_same_v<T, Shape>);
            m_blanks->shape->graphics().clear();
            return m_blanks->shape;
        }
    }

    const QHash<QString, SymbolLibrary::Entry>& m_symbols;
    Depths* m_checked;
    Blanks* m_blanks; // set while checking
    int m_depth = 0; // the deepest nesting met (a checking builder)
};

// The symbols of the library checked so far -> how deep their trees nest (the library is one per run).
QHash<QString, int>& checkedDepths() {
    static QHash<QString, int> depths;
    return depths;
}

} // namespace

SymbolLibrary& SymbolLibrary::instance() {
    static SymbolLibrary library;
    return library;
}

void SymbolLibrary::clear() {
    m_symbols.clear();
    m_unchecked.clear();
    checkedDepths().clear();
    parsedPaths().clear();
    m_loadedAll = false;
}

namespace {

// One compiled-in file read and parsed: its symbols, or why it cannot be taken.
struct ParsedFile {
    QString path;
    QJsonObject symbols;
    QString error;
};

QJsonObject parseSymbols(const QByteArray& json, const QString& fileName) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw SymbolError(QStringLiteral("%1: not JSON (%2 at byte %3)").arg(fileName, error.errorString()).arg(error.offset));
    if (!doc.isObject() || !doc.object().value(QStringLiteral("symbols")).isObject())
        throw SymbolError(QStringLiteral("%1: symbols: missing (the file holds {\"symbols\": {...}})").arg(fileName));
    return doc.object().value(QStringLiteral("symbols")).toObject();
}

ParsedFile readSymbolFile(const QString& path) {
    ParsedFile parsed{path, {}, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        parsed.error = QStringLiteral("%1: cannot be read").arg(path);
        return parsed;
    }
    try {
        parsed.symbols = parseSymbols(file.readAll(), path);
    } catch (const SymbolError& e) {
        parsed.error = QString::fromUtf8(e.what());
    }
    return parsed;
}

// Every ":/symbols/*.json" in name order, read and parsed by a few threads at once (a parse touches
// nothing shared; the documents are handed over whole).
std::vector<ParsedFile> readCompiledInFiles() {
    const QDir dir(QStringLiteral(":/symbols"));
    QStringList paths;
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    std::vector<ParsedFile> files(paths.size());
    const int workers = int(std::clamp<qsizetype>(std::thread::hardware_concurrency(), 1, 4));
    std::vector<std::future<void>> running;
    for (int w = 1; w < workers; ++w)
        running.push_back(std::async(std::launch::async, [&files, &paths, w, workers] {
            for (qsizetype i = w; i < paths.size(); i += workers) files[i] = readSymbolFile(paths[i]);
        }));
    for (qsizetype i = 0; i < paths.size(); i += workers) files[i] = readSymbolFile(paths[i]);
    for (auto& worker : running) worker.get();
    return files;
}

// The read begun by startLoadingAll(), until loadAll() takes it.
std::future<std::vector<ParsedFile>>& pendingRead() {
    static std::future<std::vector<ParsedFile>> read;
    return read;
}

} // namespace

void SymbolLibrary::startLoadingAll() {
    if (!pendingRead().valid()) pendingRead() = std::async(std::launch::async, readCompiledInFiles);
}

void SymbolLibrary::loadAll() {
    if (m_loadedAll) return;
    m_loadedAll = true;
    const std::vector<ParsedFile> files = pendingRead().valid() ? pendingRead().get() : readCompiledInFiles();
    try {
        for (const ParsedFile& file : files) {
            if (!file.error.isEmpty()) throw SymbolError(file.error);
            // These files are checked whole by a test that builds every symbol on every frame: here
            // each symbol is checked when it is first built, so a start pays only for what it shows.
            for (const QString& name : add(file.symbols, file.path)) m_unchecked.insert(name);
        }
    } catch (...) {
        m_loadedAll = false;
        throw;
    }
}

void SymbolLibrary::loadFiles(const QStringList& paths) {
    m_inSet = true;
    m_waiting.clear();
    try {
        for (const QString& path : paths) loadFile(path);
    } catch (...) {
        m_inSet = false;
        m_waiting.clear();
        throw;
    }
    m_inSet = false;
    // Every file is in: what is still missing is missing for good.
    const QStringList waiting = std::exchange(m_waiting, {});
    for (const QString& name : waiting) check(name);
}

void SymbolLibrary::loadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw SymbolError(QStringLiteral("%1: cannot be read").arg(path));
    loadJson(file.readAll(), path);
}

void SymbolLibrary::loadJson(const QByteArray& json, const QString& fileName) {
    for (const QString& name : add(parseSymbols(json, fileName), fileName)) check(name);
}

QStringList SymbolLibrary::add(const QJsonObject& symbols, const QString& fileName) {
    QStringList added;
    for (auto it = symbols.begin(); it != symbols.end(); ++it) {
        if (!it.value().isObject()) throw SymbolError(QStringLiteral("%1: symbols.%2: expected an object").arg(fileName, it.key()));
        if (m_symbols.contains(it.key()) && m_symbols.value(it.key()).file != fileName)
            throw SymbolError(QStringLiteral("%1: symbols.%2: already defined in %3").arg(fileName, it.key(), m_symbols.value(it.key()).file));
        if (m_symbols.contains(it.key())) checkedDepths().clear(); // read again: what nests it is checked again too
        m_symbols.insert(it.key(), Entry{it.value().toObject(), fileName});
        m_unchecked.remove(it.key());
        added.append(it.key());
    }
    return added;
}

void SymbolLibrary::check(const QString& className) {
    try {
        // One set of blanks for every check of the run (never torn down, as they serve to the end).
        static auto* blanks = new Builder::Blanks();
        Builder(m_symbols, &checkedDepths(), blanks).checkedDepth(className);
    } catch (const SymbolError& e) {
        const QString message = QString::fromStdString(e.what());
        // Within a set, a nested symbol may still come with a later file: check again at the end.
        if (m_inSet && message.contains(QLatin1String("no symbol named"))) {
            m_waiting.append(className);
            return;
        }
        m_symbols.remove(className);
        throw;
    }
}

DisplayObjectPtr SymbolLibrary::create(const QString& className) {
    if (!m_symbols.contains(className)) {
        qWarning() << "SymbolLibrary: no symbol named" << className;
        return nullptr;
    }
    try {
        if (m_unchecked.remove(className)) check(className);
        return Builder(m_symbols).symbol(className, 0);
    } catch (const SymbolError& e) {
        qWarning() << "SymbolLibrary:" << e.what();
        return nullptr;
    }
}

bool SymbolLibrary::populate(DisplayObjectContainer& target, const QString& className) {
    auto it = m_symbols.find(className);
    if (it == m_symbols.end()) {
        qWarning() << "SymbolLibrary: no symbol named" << className;
        return false;
    }
    try {
        if (m_unchecked.remove(className)) {
            check(className);
            it = m_symbols.find(className);
        }
        Builder(m_symbols).fill(target, Reader(it->definition, it->file, className), 0);
        return true;
    } catch (const SymbolError& e) {
        qWarning() << "SymbolLibrary:" << e.what();
        return false;
    }
}

} // namespace rt
