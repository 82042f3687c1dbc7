#pragma once

#include "runtime/display/DisplayObjectContainer.h"

#include <QColor>
#include <optional>

namespace rt {

class Sprite;
class StageRepaint;

// Modifier keys held during an input event.
struct InputModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The root of the display list: a fixed logical area (750 x 1334 for the phone) that hosts scale to
// their window. It turns host input into display-list events:
// - pointer: mouseDown / mouseUp / click / mouseMove / mouseOver / mouseOut (bubbling, on the
//   object under the pointer; the stage itself when nothing is), rollOver / rollOut on each object
//   entered or left, mouseWheel. A release is heard on the stage wherever it happens; a click
//   needs the press and the release on the same object. Drags started by Sprite::startDrag.
// - keys: keyDown / keyUp on the focused object (else the stage), bubbling and cancelable; keys
//   not prevented reach a focused input field. keyDown/keyUp return false when prevented.
// - focus: focusIn / focusOut; a click on an input field focuses it, elsewhere clears the focus.
class Stage : public DisplayObjectContainer {
public:
    static constexpr double DEFAULT_WIDTH = 750;
    static constexpr double DEFAULT_HEIGHT = 1334;
    // The root's perspective: field of view and projection centre (stage space).
    static constexpr double FIELD_OF_VIEW = 62.769682;
    static QPointF projectionCenter() { return {375, 667}; }
    static double focalLength();

    enum class ScaleMode { ExactFit, ShowAll, NoBorder, NoScale };

    explicit Stage(double width = DEFAULT_WIDTH, double height = DEFAULT_HEIGHT);
    ~Stage() override;

    double stageWidth() const { return m_width; }
    double stageHeight() const { return m_height; }
    QColor color() const { return m_color; }
    void setColor(QColor c) { m_color = c; invalidate(); }
    ScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(ScaleMode m) { m_scaleMode = m; }
    int frameRate() const;
    // The phone form takes the mouse as touch (events say isTouch).
    bool mouseIsTouch() const { return m_mouseIsTouch; }
    void setMouseIsTouch(bool v) { m_mouseIsTouch = v; }

    // Focus.
    std::shared_ptr<InteractiveObject> focus() const { return m_focus.lock(); }
    void setFocus(std::shared_ptr<InteractiveObject> object);

    // The pointer's last stage position (on a touch screen the last touch point).
    QPointF pointerPosition() const { return m_pointer; }
    bool pointerDown() const { return m_buttonDown; }

    // Host input, in stage coordinates.
    using Modifiers = InputModifiers;
    void handlePointerDown(QPointF p, Modifiers m = {});
    void handlePointerMove(QPointF p, Modifiers m = {});
    void handlePointerUp(QPointF p, Modifiers m = {});
    // `delta` in wheel units (one notch = 3).
    void handleWheel(QPointF p, int delta, Modifiers m = {});
    // `text` is what the key types (empty for keys that type nothing).
    bool handleKeyDown(int keyCode, Modifiers m = {}, const QString& text = {});
    bool handleKeyUp(int keyCode, Modifiers m = {});
    // Input-method composition for the focused field.
    void handleInputMethod(const QString& preedit, const QString& commit, int replaceStart = 0, int replaceLength = 0);

    // The interactive object that takes the pointer at a stage point (the stage when none).
    std::shared_ptr<InteractiveObject> objectUnderPoint(QPointF p) const;
    // Whether the cursor should be a hand at the point.
    bool handCursorAt(QPointF p) const;

    // The window's repaint by parts, told of every change that shows (none when nothing tracks it).
    StageRepaint* repaint() const { return m_repaint; }

    // Called by Sprite::startDrag / stopDrag.
    void beginDrag(std::shared_ptr<Sprite> sprite, bool lockCenter, std::optional<QRectF> bounds);
    void endDrag(const Sprite* sprite);

private:
    void dispatchMouse(const std::shared_ptr<InteractiveObject>& target, const QString& type, QPointF p, Modifiers m,
                       int delta = 0, const std::shared_ptr<InteractiveObject>& related = nullptr, bool bubbles = true);
    void updateOver(const std::shared_ptr<InteractiveObject>& target, QPointF p, Modifiers m);
    void updateDrag(QPointF p);
    void notifyPointerState(const std::shared_ptr<InteractiveObject>& object);
    std::shared_ptr<InteractiveObject> keyTarget() const;

    friend class StageRepaint;

    double m_width;
    double m_height;
    QColor m_color = Qt::white;
    ScaleMode m_scaleMode = ScaleMode::ExactFit;
    bool m_mouseIsTouch = false;
    QPointF m_pointer;
    bool m_buttonDown = false;
    std::weak_ptr<InteractiveObject> m_focus;
    std::weak_ptr<InteractiveObject> m_over;
    std::weak_ptr<InteractiveObject> m_pressed;
    struct Drag {
        std::weak_ptr<Sprite> sprite;
        QPointF offset;
        std::optional<QRectF> bounds;
    };
    std::optional<Drag> m_drag;
    StageRepaint* m_repaint = nullptr;
};

using StagePtr = std::shared_ptr<Stage>;

} // namespace rt
