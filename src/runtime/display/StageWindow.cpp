/*
 * Shows a stage in a Qt widget and feeds Qt's input back to it. stageToWindow() is the one mapping
 * for both directions: painting uses it as the base, and pointer positions go through its inverse.
 * The frame tick compares the display's revision with the last one painted and, if it moved,
 * paints the dirty region at once; paints the system asks for take the same pending changes
 * through paintEvent. Focus is looked at again on ticks and presses to switch the input method. An
 * event filter keeps the overlay's mask in step with its child widgets.
 */
#include "runtime/display/StageWindow.h"

#include "runtime/core/Clock.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>
#include <cstdio>

namespace rt {

namespace {
Stage::Modifiers modifiersOf(Qt::KeyboardModifiers m) {
    Stage::Modifiers out;
    out.shift = m.testFlag(Qt::ShiftModifier);
    out.ctrl = m.testFlag(Qt::ControlModifier);
    out.alt = m.testFlag(Qt::AltModifier);
    return out;
}
} // namespace

// m_repaint is made from the member, as the parameter has been moved from by then; this relies on
// m_stage being declared before m_repaint.
StageWindow::StageWindow(StagePtr stage, Form form, QWidget* parent)
    : QWidget(parent), m_stage(std::move(stage)), m_repaint(m_stage), m_form(form), m_overlay(new QWidget(this)) {
    // Qt no longer clears the background first, so each paint has to fill its whole region, the
    // bars beside the stage included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves with no button held arrive too; the hand cursor depends on them.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_stage->setMouseIsTouch(form == Form::Phone);
    if (form == Form::Phone) m_stage->setScaleMode(Stage::ScaleMode::ExactFit);
    m_overlay->setAttribute(Qt::WA_NoSystemBackground);
    m_overlay->installEventFilter(this);
    resize(int(m_stage->stageWidth() / 2), int(m_stage->stageHeight() / 2));
    // Repaints on the frames that run; a change in the display asks for one (DisplayObject::invalidate).
    Clock::instance().addFrameCallback([this] { frameTick(); }, &m_life, Clock::FrameUse::RidesAlong);
}

StageWindow::~StageWindow() = default;

void StageWindow::prepareBeforeApplication() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

// For an 800x600 stage in a 400x400 window, ShowAll takes the smaller ratio, 0.5, and shifts the
// 300 high picture down by 50; NoBorder takes 0.667 and shifts the 533 wide picture left by about
// 67, cutting both sides. The scale stands left of the shift because QTransform applies the left
// factor first. The stage's width and height must not be zero.
QTransform StageWindow::stageToWindow() const {
    const double sw = m_stage->stageWidth(), sh = m_stage->stageHeight();
    const double w = width(), h = height();
    switch (m_stage->scaleMode()) {
    case Stage::ScaleMode::ExactFit: return QTransform::fromScale(w / sw, h / sh);
    case Stage::ScaleMode::NoScale: return {};
    case Stage::ScaleMode::ShowAll:
    case Stage::ScaleMode::NoBorder: {
        const double s = m_stage->scaleMode() == Stage::ScaleMode::ShowAll ? std::min(w / sw, h / sh) : std::max(w / sw, h / sh);
        return QTransform::fromScale(s, s) * QTransform::fromTranslate((w - sw * s) / 2, (h - sh * s) / 2);
    }
    }
    return {};
}

QPointF StageWindow::windowToStage(QPointF p) const {
    // A window with no width or height can have no inverse; inverted() then gives the identity.
    return stageToWindow().inverted().map(p);
}

void StageWindow::frameTick() {
    if (DisplayObject::revision() != m_paintedRevision) {
        m_paintedRevision = DisplayObject::revision();
        const QRegion dirty = m_repaint.takeDirty(stageToWindow(), rect());
        // Painted in this frame's turn: a posted request would wait for another pass of the loop.
        if (!dirty.isEmpty()) repaint(dirty);
    }
    // Runs even when nothing was repainted, since focus may have changed without any input event
    // here.
    updateInputMethodState();
}

void StageWindow::paintEvent(QPaintEvent* event) {
    // The start-up measuring script times the first drawn screens by this line.
    static const bool tracePaints = qEnvironmentVariableIsSet("ZEL_TRACE_PAINTS");
    if (tracePaints) std::fprintf(stderr, "stage painted\n");
    // Changes since the last frame tick (a paint the system asked for) are painted now where the
    // region allows, and the rest of their region on the next paint: this paint moves every
    // object's shown area to where it is now.
    m_paintedRevision = DisplayObject::revision();
    const QTransform base = stageToWindow();
    // takeDirty() uses up the noted changes, so what lies outside this event's region must be
    // asked for again or it would stay stale. With changes across x 0 to 100 and an event covering
    // 0 to 40, the rest from 40 on goes to update().
    const QRegion pending = m_repaint.takeDirty(base, rect()) - event->region();
    if (!pending.isEmpty()) update(pending);
    QPainter painter(this);
    m_repaint.paint(painter, event->region(), base);
}

void StageWindow::resizeEvent(QResizeEvent*) {
    // The layer is sized before the signal goes out, so a listener that places widgets finds it at
    // its new size.
    m_overlay->setGeometry(rect());
    Q_EMIT stageTransformChanged(stageToWindow());
    m_repaint.repaintAll();
    update();
}

void StageWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    m_stage->handlePointerDown(windowToStage(e->position()), modifiersOf(e->modifiers()));
    updateInputMethodState();
}

void StageWindow::mouseMoveEvent(QMouseEvent* e) {
    const QPointF p = windowToStage(e->position());
    m_stage->handlePointerMove(p, modifiersOf(e->modifiers()));
    // Asked after the move is handled, so the cursor fits whatever the handlers changed.
    setCursor(m_stage->handCursorAt(p) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void StageWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    m_stage->handlePointerUp(windowToStage(e->position()), modifiersOf(e->modifiers()));
}

void StageWindow::wheelEvent(QWheelEvent* e) {
    // Qt counts 120 to a notch. Three steps of 50 give 150: one notch is sent and 30 is kept.
    // Division rounds toward zero, so scrolling back works alike, -150 giving -1 and keeping -30.
    m_wheelEighths += e->angleDelta().y();
    const int notches = m_wheelEighths / 120;
    if (notches == 0) return;
    m_wheelEighths -= notches * 120;
    m_stage->handleWheel(windowToStage(e->position()), notches * MouseEvent::WHEEL_NOTCH, modifiersOf(e->modifiers()));
}

void StageWindow::keyPressEvent(QKeyEvent* e) {
    const int code = KeyCode::fromQt(*e);
    const bool proceed = m_stage->handleKeyDown(code, modifiersOf(e->modifiers()), e->text());
    // Only a BACK key that the stage lets proceed is left unaccepted, for Qt to pass on; other
    // keys end here.
    e->setAccepted(!proceed || code != KeyCode::BACK);
}

void StageWindow::keyReleaseEvent(QKeyEvent* e) {
    m_stage->handleKeyUp(KeyCode::fromQt(*e), modifiersOf(e->modifiers()));
}

void StageWindow::inputMethodEvent(QInputMethodEvent* e) {
    m_stage->handleInputMethod(e->preeditString(), e->commitString(), e->replacementStart(), e->replacementLength());
    e->accept();
}

QVariant StageWindow::inputMethodQuery(Qt::InputMethodQuery query) const {
    auto field = std::dynamic_pointer_cast<TextField>(m_stage->focus());
    if (!field || field->type() != TextField::Type::Input) return QWidget::inputMethodQuery(query);
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle:
        // Field to stage first, then stage to window; the result is rounded outward to whole
        // pixels.
        return (field->concatenatedTransform() * stageToWindow()).mapRect(field->caretRect()).toAlignedRect();
    case Qt::ImCursorPosition: return field->caretIndex();
    case Qt::ImSurroundingText: return field->text();
    // The anchor is the selection's end away from the caret: for a selection from 3 to 8 with the
    // caret at 3 it is 8, with the caret at 8 it is 3. With nothing selected both equal the caret.
    case Qt::ImAnchorPosition: return field->selectionBeginIndex() == field->caretIndex() ? field->selectionEndIndex() : field->selectionBeginIndex();
    case Qt::ImHints: return int(field->displayAsPassword() ? Qt::ImhHiddenText : Qt::ImhNone);
    default: return QWidget::inputMethodQuery(query);
    }
}

void StageWindow::updateInputMethodState() {
    auto field = std::dynamic_pointer_cast<TextField>(m_stage->focus());
    const bool editing = field && field->type() == TextField::Type::Input;
    // The attribute is touched only when editing starts or stops, while the caret rectangle below
    // is refreshed on every call, as the caret may move at any time.
    if (testAttribute(Qt::WA_InputMethodEnabled) != editing) {
        setAttribute(Qt::WA_InputMethodEnabled, editing);
        if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    }
    if (editing && hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

bool StageWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (watched == m_overlay) {
            // Each child is watched itself, because its moves, resizes, shows and hides are sent
            // to it and not to the layer.
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) child->installEventFilter(this);
        }
        updateOverlayMask();
        break;
    case QEvent::ChildRemoved:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // The layer's own move, resize, show or hide leaves its children's geometry within it
        // unchanged, so the mask still holds.
        if (watched != m_overlay || event->type() == QEvent::ChildRemoved) updateOverlayMask();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void StageWindow::updateOverlayMask() {
    // The layer takes the pointer only where a native widget is shown; elsewhere it reaches the stage.
    QRegion region;
    for (QObject* o : m_overlay->children()) {
        // isHidden() and not isVisible(): a child counts as shown even while the window around it
        // is not yet on screen.
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden()) region += w->geometry();
    }
    if (region.isEmpty()) region = QRegion(-1, -1, 1, 1); // an empty mask would mean "no mask"
    m_overlay->setMask(region);
}

} // namespace rt
