/*
 * Turns instance-name paths into objects on a headless stage and gives them the presses, moves,
 * wheel turns and keys a person could. For a tap, find() resolves the path, reachable() checks for
 * hiding, disabling, masks and covers and picks the point, and the action hands that point to the
 * host. Text and keys go to a native field where one applies, else to the stage's focus. A refused
 * action leaves its reason in m_error, which a later success does not clear, so the text means
 * something only right after a failure. The manual clock moves only in the methods that step or
 * advance it.
 */
#include "support/UiDriver.h"

#include "runtime/core/ManualClock.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/TextField.h"
#include "runtime/services/HeadlessNativeField.h"
#include "runtime/services/HeadlessNativeFieldHost.h"

#include <QImage>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>
#include <vector>

namespace zeltest {

namespace {

QString className(const rt::DisplayObject& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the free() below rather than delete;
    // on failure it returns null, which free() accepts, and the mangled name is used instead.
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && plain ? plain : mangled);
    std::free(plain);
    // Keeps only what follows the last "::", so rt::Sprite becomes "Sprite".
    return name.section(QStringLiteral("::"), -1);
}

QString pointText(QPointF p) {
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'f', 0).arg(p.y(), 0, 'f', 0);
}

// The walk starts at the parent, so an object is not its own ancestor, and a null object has none.
bool isAncestorOf(const rt::DisplayObject* ancestor, const rt::DisplayObject* object) {
    for (const rt::DisplayObject* o = object ? object->parent() : nullptr; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The objects named `name` below `from` at the nearest depth where any is found.
std::vector<rt::DisplayObjectPtr> nearestNamed(const rt::DisplayObjectContainer& from, const QString& name) {
    // Breadth-first search, one depth at a time. The whole level is scanned before anything is
    // returned, so that two objects of the same name at one depth both come back and find() can
    // call the path ambiguous.
    std::vector<const rt::DisplayObjectContainer*> level{&from};
    while (!level.empty()) {
        std::vector<rt::DisplayObjectPtr> found;
        std::vector<const rt::DisplayObjectContainer*> next;
        for (const auto* container : level)
            for (const rt::DisplayObjectPtr& child : container->children()) {
                if (child->name() == name) found.push_back(child);
                if (const auto* sub = dynamic_cast<const rt::DisplayObjectContainer*>(child.get())) next.push_back(sub);
            }
        if (!found.empty()) return found;
        level = std::move(next);
    }
    return {};
}

} // namespace

UiDriver::UiDriver(rt::HeadlessStage& host, rt::ManualClock& clock) : m_host(host), m_clock(clock) {}

// Returns false so that a caller can write "return fail(...)". It is const because the finding
// methods are, which is why m_error is mutable.
bool UiDriver::fail(const QString& message) const {
    m_error = message;
    return false;
}

// Walks up to the stage and stops there. An object that is not on a stage gets a path that begins
// at its topmost parent, without the leading "stage".
QString UiDriver::pathOf(const rt::DisplayObject* object) {
    QStringList parts;
    for (const rt::DisplayObject* o = object; o; o = o->parent()) {
        if (dynamic_cast<const rt::Stage*>(o)) {
            parts.prepend(QStringLiteral("stage"));
            break;
        }
        // An unnamed level shows its class in angle brackets, such as "<Sprite>"; such a part is
        // for reading only, since find() compares instance names.
        parts.prepend(o->name().isEmpty() ? QLatin1Char('<') + className(*o) + QLatin1Char('>') : o->name());
    }
    return parts.join(QLatin1Char('.'));
}

// Each name is searched below the object the previous one gave, beginning at the stage. For
// "user.loginBtn" the first round yields user, and the second goes down through its levels until
// one holds a loginBtn. Empty parts are skipped, so "user..loginBtn" reads the same.
rt::DisplayObjectPtr UiDriver::find(const QString& path) const {
    const QStringList names = path.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (names.isEmpty()) {
        fail(QStringLiteral("empty path"));
        return nullptr;
    }
    rt::DisplayObjectPtr current = m_host.stagePtr();
    for (const QString& name : names) {
        const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(current.get());
        // An object that cannot have children gives an empty list, so a path that goes on below it
        // fails with the same "no ... below ..." message.
        const auto found = container ? nearestNamed(*container, name) : std::vector<rt::DisplayObjectPtr>{};
        if (found.empty()) {
            fail(QStringLiteral("no \"%1\" below %2 (path \"%3\")").arg(name, pathOf(current.get()), path));
            return nullptr;
        }
        if (found.size() > 1) {
            QStringList where;
            for (const auto& o : found) where << pathOf(o.get());
            fail(QStringLiteral("\"%1\" is ambiguous: %2").arg(name, where.join(QStringLiteral(", "))));
            return nullptr;
        }
        current = found.front();
    }
    return current;
}

// Returns the first reason found, or an empty string when the object counts as shown. Visibility
// and alpha are checked on the object and on its ancestors below the stage, since a hidden parent
// hides its children too.
QString UiDriver::whyHidden(const rt::DisplayObject& object) const {
    if (!object.onStage()) return QStringLiteral("it is not on the stage");
    for (const rt::DisplayObject* o = &object; o && !dynamic_cast<const rt::Stage*>(o); o = o->parent()) {
        const QString who = o == &object ? QStringLiteral("it") : pathOf(o);
        if (!o->visible()) return who + QStringLiteral(" is invisible (visible false)");
        if (o->alpha() <= 0) return who + QStringLiteral(" is transparent (alpha 0)");
    }
    const QRectF bounds = object.getBounds(nullptr);
    if (bounds.isEmpty()) return QStringLiteral("it has nothing drawn");
    const QRectF stageRect(0, 0, m_host.stage().stageWidth(), m_host.stage().stageHeight());
    // One overlapping part is enough: an object partly over the stage's edge passes, and
    // reachable() then aims at the part that is on the stage.
    if (!bounds.intersects(stageRect)) return QStringLiteral("it lies off the stage at ") + pointText(bounds.topLeft());
    return {};
}

bool UiDriver::isShown(const QString& path) const {
    const auto object = find(path);
    if (!object) return false;
    const QString why = whyHidden(*object);
    // Being covered by another object does not matter here; only reachable() asks what lies on
    // top.
    return why.isEmpty() || fail(path + QStringLiteral(" is hidden: ") + why);
}

QString UiDriver::text(const QString& path) const {
    const auto field = findAs<rt::TextField>(path);
    return field ? field->text() : QString();
}

// The checks run from the plainest cause to the hit test, so that the message names the cause and
// not merely its effect. *point is set once the object is known to be shown, even if a later check
// refuses it, so callers use it only when the result is not null.
rt::DisplayObjectPtr UiDriver::reachable(const QString& path, QPointF* point) const {
    const auto object = find(path);
    if (!object) return nullptr;
    if (const QString why = whyHidden(*object); !why.isEmpty()) {
        fail(path + QStringLiteral(" is hidden: ") + why);
        return nullptr;
    }
    const QRectF stageRect(0, 0, m_host.stage().stageWidth(), m_host.stage().stageHeight());
    // Aims at the centre of the part on the stage. On a stage 750 wide, an object from x 700 to
    // 900 is pressed at x 725, not at 800, which no pointer could reach.
    const QPointF p = object->getBounds(nullptr).intersected(stageRect).center();
    *point = p;
    if (const auto* button = dynamic_cast<const rt::SimpleButton*>(object.get()); button && !button->enabled()) {
        fail(path + QStringLiteral(" is disabled (enabled false)"));
        return nullptr;
    }
    // A mask on a container clips what is inside it, so the ancestors' masks are asked too. Only
    // the chosen point counts: an object whose mask leaves out its centre is refused even if an
    // edge of it shows.
    for (const rt::DisplayObject* o = object.get(); o && !dynamic_cast<const rt::Stage*>(o); o = o->parent())
        if (o->mask() && !o->maskAllows(p)) {
            fail(QStringLiteral("%1 is masked out at its centre %2 (mask of %3)").arg(path, pointText(p), pathOf(o)));
            return nullptr;
        }
    // Native fields are held by their own host, so they are asked for separately, before the
    // stage's own hit test.
    if (const auto natives = rt::HeadlessNativeFieldHost::forStage(m_host.stagePtr()))
        if (const rt::HeadlessNativeField* field = natives->fieldAt(p)) {
            const QRectF r = field->state().viewPort;
            fail(QStringLiteral("%1 is covered at %2 by a native text field over (%3, %4, %5 x %6)")
                     .arg(path, pointText(p))
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height()));
            return nullptr;
        }
    // Who takes a press there: the object, something inside it, or an ancestor that takes the
    // pointer for its whole subtree (mouseChildren false). Plain content is taken by its container.
    const auto target = m_host.stage().objectUnderPoint(p);
    const rt::DisplayObject* expected = object.get();
    // A plain drawn object takes no pointer events itself, so its container is expected to. The
    // parent exists here: find() returns only objects below the stage, and whyHidden() has made
    // sure this one is on it.
    if (!dynamic_cast<const rt::InteractiveObject*>(expected)) expected = expected->parent();
    const auto* targetContainer = dynamic_cast<const rt::DisplayObjectContainer*>(target.get());
    const auto* expectedContainer = dynamic_cast<const rt::DisplayObjectContainer*>(expected);
    const bool inside = target.get() == expected || (expectedContainer && expectedContainer->contains(target.get()));
    const bool takenForSubtree = targetContainer && !targetContainer->mouseChildren() && isAncestorOf(target.get(), object.get());
    if (inside || takenForSubtree) return object;

    // From here on the tap has failed and only the message is built. The reasons add up: with
    // mouseEnabled false and nothing behind, it reads "it is disabled (mouseEnabled false);
    // nothing there takes the pointer".
    QString why;
    const auto* interactive = dynamic_cast<const rt::InteractiveObject*>(object.get());
    if (interactive && !interactive->mouseEnabled()) why = QStringLiteral("it is disabled (mouseEnabled false); ");
    for (const rt::DisplayObject* o = object->parent(); o && !dynamic_cast<const rt::Stage*>(o); o = o->parent())
        if (const auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(o); c && !c->mouseChildren() && !c->mouseEnabled())
            why += pathOf(o) + QStringLiteral(" lets no press through (mouseEnabled and mouseChildren false); ");
    // The stage itself as target means that no object on it took the press, so it is reported like
    // an empty place.
    if (!target || dynamic_cast<const rt::Stage*>(target.get()))
        why += QStringLiteral("nothing there takes the pointer");
    else if (isAncestorOf(target.get(), object.get()))
        why += QStringLiteral("the press goes to ") + pathOf(target.get()) + QStringLiteral(" around it");
    else
        why += QStringLiteral("covered by ") + pathOf(target.get());
    fail(QStringLiteral("%1 cannot be tapped at %2: %3").arg(path, pointText(p), why));
    return nullptr;
}

bool UiDriver::canTap(const QString& path) const {
    QPointF p;
    return reachable(path, &p) != nullptr;
}

// Press and release come at the same point with no clock frame between them.
bool UiDriver::tap(const QString& path) {
    QPointF p;
    if (!reachable(path, &p)) return false;
    m_host.press(p);
    m_host.release(p);
    return true;
}

// Each step lets a frame pass and then moves. Positions are computed from the starting point, so
// rounding does not build up: from x 375 with dx -200 in 4 steps the pointer goes to 325, 275, 225
// and 175. A step count below 1 counts as 1, which also avoids dividing by zero.
bool UiDriver::drag(const QString& path, double dx, double dy, int steps) {
    QPointF p;
    if (!reachable(path, &p)) return false;
    steps = std::max(1, steps);
    m_host.press(p);
    for (int i = 1; i <= steps; ++i) {
        m_clock.stepFrames(1);
        m_host.move(p + QPointF(dx, dy) * (double(i) / steps));
    }
    m_host.release(p + QPointF(dx, dy));
    return true;
}

// Looks at the centre of the object's full bounds. Null can mean that the object is missing, off
// the stage or has no native field over it, and only the first of these sets error().
rt::HeadlessNativeField* UiDriver::nativeFieldAt(const QString& path) const {
    const auto object = find(path);
    if (!object || !object->onStage()) return nullptr;
    const auto natives = rt::HeadlessNativeFieldHost::forStage(m_host.stagePtr());
    return natives ? natives->fieldAt(object->getBounds(nullptr).center()) : nullptr;
}

bool UiDriver::type(const QString& path, const QString& text) {
    const auto object = find(path);
    if (!object) return false;
    // The native field has to be tried first: reachable() refuses an object that a native field
    // covers, so the drawn-field way below would fail for it.
    if (rt::HeadlessNativeField* field = nativeFieldAt(path)) {
        if (!field->state().editable) return fail(path + QStringLiteral(": the native field over it is read-only"));
        field->tapIn();
        field->type(text);
        return true;
    }
    const auto field = std::dynamic_pointer_cast<rt::TextField>(object);
    if (!field || field->type() != rt::TextField::Type::Input)
        return fail(path + QStringLiteral(" is neither an input field nor under a native field"));
    QPointF p;
    if (!reachable(path, &p)) return false;
    m_host.press(p);
    m_host.release(p);
    // typeText() goes to whatever has the stage's focus, so without this check the letters could
    // land in another field and the call would still report success.
    if (m_host.stage().focus() != field)
        return fail(path + QStringLiteral(" did not take the focus when tapped"));
    m_host.typeText(text);
    return true;
}

rt::HeadlessNativeField* UiDriver::focusedNativeField() const {
    const auto natives = rt::HeadlessNativeFieldHost::forStage(m_host.stagePtr());
    return natives ? natives->focused() : nullptr;
}

bool UiDriver::key(int keyCode, const QString& text, rt::Stage::Modifiers modifiers) {
    // A focused native field takes the key before the stage does. It gets only the key code: text
    // and modifiers are used on the stage's way alone, and the result here is true.
    if (rt::HeadlessNativeField* focused = focusedNativeField()) {
        focused->pressKey(keyCode);
        return true;
    }
    return m_host.key(keyCode, modifiers, text);
}

void UiDriver::keys(const QString& typed) {
    rt::HeadlessNativeField* focused = focusedNativeField();
    if (!focused) {
        m_host.typeText(typed);
        return;
    }
    // The focused field is looked up again after each character, so after Return the rest goes
    // into the next native field; typing ends when no native field has the focus any more.
    for (const QChar c : typed) {
        if (c == QLatin1Char('\n')) focused->pressKey(rt::KeyCode::ENTER);
        else focused->type(QString(c));
        // A key handler may move the focus (Return to the next field).
        if (!(focused = focusedNativeField())) return;
    }
}

bool UiDriver::hover(const QString& path) {
    QPointF p;
    if (!reachable(path, &p)) return false;
    m_host.move(p);
    return true;
}

void UiDriver::leave() {
    // Left of and above the stage: no object lies there.
    m_host.move(QPointF(-1, -1));
}

bool UiDriver::showsOverLook(const QString& path) {
    const auto object = find(path);
    if (!object) return false;
    // The place is measured once, before the pointer moves, so that both pictures are cut from the
    // same rectangle even if the over look changes the object's bounds. A frame passes after each
    // move before rendering. Other changes inside the rectangle count as a difference too.
    const QRect place = object->getBounds(nullptr).toAlignedRect();
    leave();
    m_clock.stepFrames(1);
    const QImage resting = m_host.render().copy(place);
    if (!hover(path)) return false;
    m_clock.stepFrames(1);
    return m_host.render().copy(place) != resting || fail(path + QStringLiteral(" looks the same under the pointer as away from it"));
}

bool UiDriver::wheel(const QString& path, int notches) {
    const auto object = find(path);
    if (!object) return false;
    // Only hiding is checked, not what lies on top: the wheel turns at that point for whatever the
    // stage finds there.
    if (const QString why = whyHidden(*object); !why.isEmpty()) return fail(path + QStringLiteral(" is hidden: ") + why);
    const QRectF stageRect(0, 0, m_host.stage().stageWidth(), m_host.stage().stageHeight());
    const QPointF p = object->getBounds(nullptr).intersected(stageRect).center();
    m_host.move(p);
    m_host.wheel(p, notches);
    return true;
}

bool UiDriver::press(const QString& path) {
    QPointF p;
    if (!reachable(path, &p)) return false;
    // The move comes first, as a mouse arrives before it presses. The button stays down until
    // release() is called.
    m_host.move(p);
    m_host.press(p);
    return true;
}

void UiDriver::moveBy(double dx, double dy, int steps) {
    // Read once before the loop: the pointer moves with each step, and reading it inside would add
    // the offsets on top of each other.
    const QPointF from = m_host.stage().pointerPosition();
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        m_clock.stepFrames(1);
        m_host.move(from + QPointF(dx, dy) * (double(i) / steps));
    }
}

void UiDriver::release() { m_host.release(m_host.stage().pointerPosition()); }

void UiDriver::advance(qint64 ms) { m_clock.advance(ms); }

void UiDriver::frames(int n) { m_clock.stepFrames(n); }

// The condition is checked before the bound, so one that comes true on the last frame still
// counts, and a bound of 0 checks it once. Time moves by whole frames, so the wait can overrun
// boundMs by part of a frame.
bool UiDriver::waitUntil(const std::function<bool()>& condition, qint64 boundMs, const QString& what) {
    const qint64 start = m_clock.now();
    while (!condition()) {
        if (m_clock.now() - start >= boundMs)
            return fail(QStringLiteral("%1 did not happen within %2 ms")
                            .arg(what.isEmpty() ? QStringLiteral("the condition") : what)
                            .arg(boundMs));
        m_clock.stepFrames(1);
    }
    return true;
}

bool UiDriver::waitForTappable(const QString& path, qint64 boundMs) {
    const qint64 start = m_clock.now();
    while (!canTap(path)) {
        if (m_clock.now() - start >= boundMs) {
            // canTap() has just written why the last try failed; putting the time in front keeps
            // that reason, which the general message of waitUntil() would replace.
            m_error = QStringLiteral("after %1 ms: ").arg(boundMs) + m_error;
            return false;
        }
        m_clock.stepFrames(1);
    }
    return true;
}

} // namespace zeltest
