#include "app/view/shell/MenuDim.h"

#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/StageFill.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <optional>

namespace zel {

namespace {
bool seeThrough(const QColor& colour) { return colour.alpha() > 0 && colour.alpha() < 255; }

// The colour of a drawn piece at a point of its own space (a drawing tells it only when painted).
QColor colourAt(const rt::Graphics& drawing, QPointF local) {
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::transparent);
    QPainter painter(&pixel);
    painter.translate(-local);
    drawing.paint(painter);
    painter.end();
    return pixel.pixelColor(0, 0);
}

// The colour of `object` itself when it is a see-through fill over the whole stage: a dim.
std::optional<QColor> dimColour(const rt::DisplayObject& object, const QRectF& stage) {
    if (const auto* fill = dynamic_cast<const rt::StageFill*>(&object)) {
        if (seeThrough(fill->color())) return fill->color();
    } else if (const auto* shape = dynamic_cast<const rt::Shape*>(&object)) {
        if (!shape->graphics().empty() && object.getBounds(nullptr).contains(stage)) {
            const QColor colour = colourAt(shape->graphics(), object.globalToLocal(stage.center()));
            if (seeThrough(colour)) return colour;
        }
    }
    return std::nullopt;
}

bool seen(const rt::DisplayObject& object) { return object.visible() && object.alpha() > 0; }

// The colour of the first dim on show in the tree, `left` aside (a piece on its way out).
std::optional<QColor> dimOnShow(const rt::DisplayObject& object, const QRectF& stage, const rt::DisplayObject* left = nullptr) {
    if (&object == left || !seen(object)) return std::nullopt;
    if (auto colour = dimColour(object, stage)) return colour;
    if (const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children())
            if (auto found = dimOnShow(*child, stage, left)) return found;
    }
    return std::nullopt;
}

// Every dim in the tree, on show or not.
void allDims(const rt::DisplayObject& object, const QRectF& stage, std::vector<const rt::DisplayObject*>& found) {
    if (dimColour(object, stage)) found.push_back(&object);
    if (const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&object))
        for (const auto& child : container->children()) allDims(*child, stage, found);
}

// Whether `object` and every parent up to the stage are on show.
bool onShow(const rt::DisplayObject& object) {
    if (!object.stage()) return false;
    for (const rt::DisplayObject* at = &object; at; at = at->parent())
        if (!seen(*at)) return false;
    return true;
}

QRectF stageArea(const rt::DisplayObject& object) {
    const rt::Stage* stage = object.stage();
    return stage ? QRectF(0, 0, stage->stageWidth(), stage->stageHeight()) : QRectF();
}
} // namespace

MenuDim::MenuDim(const std::shared_ptr<rt::Sprite>& screens, const std::shared_ptr<rt::Sprite>& menus, Menus open)
    : m_screens(screens), m_menus(menus), m_open(std::move(open)) {
    m_cover = std::make_shared<rt::Shape>();
    m_cover->setName(QStringLiteral("menuDim"));
    for (const auto& layer : {screens, menus}) {
        const bool isScreens = layer == screens;
        m_listeners.push_back(layer->addEventListener(rt::Event::ADDED, [this, isScreens](rt::Event& e) {
            changed(e, isScreens, false);
        }, this));
        m_listeners.push_back(layer->addEventListener(rt::Event::REMOVED, [this, isScreens](rt::Event& e) {
            changed(e, isScreens, true);
        }, this));
    }
}

MenuDim::~MenuDim() {
    for (const auto& layer : {m_screens.lock(), m_menus.lock()}) {
        if (!layer) continue;
        for (rt::ListenerId id : m_listeners) layer->removeEventListener(id);
    }
    if (auto menus = m_menus.lock(); menus && m_cover->parent()) menus->removeChild(m_cover.get());
}

void MenuDim::changed(rt::Event& event, bool inScreens, bool leaving) {
    const auto* piece = dynamic_cast<const rt::DisplayObject*>(event.target());
    if (!piece || piece == m_cover.get()) return;
    if (inScreens) {
        if (!leaving) watchDims(*piece);
        // Only a piece that brings the first dim or takes one away changes anything.
        if (isOn() != leaving || !dimOnShow(*piece, stageArea(*piece))) return;
    } else {
        // A menu coming or going changes what the cover covers; what happens inside one does not.
        const auto menus = m_menus.lock();
        if (!menus || piece->parent() != menus.get() || !isOn()) return;
    }
    check(leaving ? piece : nullptr);
}

bool MenuDim::isOn() const { return m_cover->parent() != nullptr; }

void MenuDim::watchDims(const rt::DisplayObject& piece) {
    std::vector<const rt::DisplayObject*> dims;
    allDims(piece, stageArea(piece), dims);
    for (const rt::DisplayObject* dim : dims) {
        auto shared = dim->sharedAs<const rt::DisplayObject>();
        if (!shared) continue;
        const bool known = std::any_of(m_watched.begin(), m_watched.end(),
                                       [dim](const Watched& w) { return w.dim.lock().get() == dim; });
        if (!known) m_watched.push_back({shared, onShow(*dim)});
    }
    // Riding along: a dim hidden or shown changes the display, which runs a frame by itself.
    // The watch goes with this object (its owner) or with the clock it was set on.
    const auto clock = rt::Clock::sharedInstance();
    if (m_watched.empty() || (m_watch && m_watchClock.lock() == clock && clock->hasFrameCallback(m_watch))) return;
    m_watch = clock->addFrameCallback([this] { lookAtWatched(); }, this, rt::Clock::FrameUse::RidesAlong);
    m_watchClock = clock;
}

void MenuDim::lookAtWatched() {
    bool changedShow = false;
    std::erase_if(m_watched, [&changedShow](Watched& watched) {
        const auto dim = watched.dim.lock();
        if (!dim || !dim->stage()) return true; // gone: a return is heard as it joins again
        const bool shown = onShow(*dim);
        changedShow = changedShow || shown != watched.shown;
        watched.shown = shown;
        return false;
    });
    if (m_watched.empty()) {
        if (const auto clock = m_watchClock.lock()) clock->removeFrameCallback(m_watch);
        m_watch = 0;
    }
    if (changedShow) check();
}

void MenuDim::check(const rt::DisplayObject* leaving) {
    auto screens = m_screens.lock();
    auto menus = m_menus.lock();
    if (!screens || !menus) return;
    const std::optional<QColor> dim = screens->stage() ? dimOnShow(*screens, stageArea(*screens), leaving) : std::nullopt;
    std::vector<const rt::DisplayObject*> open = m_open ? m_open() : std::vector<const rt::DisplayObject*>{};
    m_cover->graphics().clear();
    if (dim) {
        m_cover->graphics().beginFill(dim->rgb() & 0xFFFFFFu, dim->alphaF());
        for (const rt::DisplayObject* menu : open)
            if (menu && menu != leaving && menu->visible() && menu->parent()) {
                const QRectF area = menu->getBounds(menus.get());
                m_cover->graphics().drawRect(area.x(), area.y(), area.width(), area.height());
            }
        m_cover->graphics().endFill();
    }
    const bool wanted = dim && !m_cover->graphics().empty();
    if (wanted && m_cover->parent() != menus.get()) menus->addChild(m_cover);
    else if (wanted) menus->setChildIndex(m_cover.get(), menus->numChildren() - 1);
    else if (m_cover->parent()) menus->removeChild(m_cover.get());
}

} // namespace zel
