#pragma once

#include "runtime/core/Event.h"

#include <QPointF>
#include <memory>

namespace rt {

class DisplayObject;
class InteractiveObject;

// A pointer event of the stage. Stage coordinates are fixed for the whole dispatch; local
// coordinates are those of the target (the object under the pointer), as the listeners expect.
class MouseEvent : public Event {
public:
    static inline const QString MOUSE_DOWN = QStringLiteral("mouseDown");
    static inline const QString MOUSE_UP = QStringLiteral("mouseUp");
    static inline const QString CLICK = QStringLiteral("click");
    static inline const QString MOUSE_MOVE = QStringLiteral("mouseMove");
    static inline const QString MOUSE_OVER = QStringLiteral("mouseOver");
    static inline const QString MOUSE_OUT = QStringLiteral("mouseOut");
    static inline const QString ROLL_OVER = QStringLiteral("rollOver");
    static inline const QString ROLL_OUT = QStringLiteral("rollOut");
    static inline const QString MOUSE_WHEEL = QStringLiteral("mouseWheel");
    // One wheel notch turns into this delta (positive = away from the user).
    static constexpr int WHEEL_NOTCH = 3;

    explicit MouseEvent(QString type, bool bubbles = true, QPointF stagePos = {}, QPointF localPos = {})
        : Event(std::move(type), bubbles, false), m_stage(stagePos), m_local(localPos) {}

    double stageX() const { return m_stage.x(); }
    double stageY() const { return m_stage.y(); }
    double localX() const { return m_local.x(); }
    double localY() const { return m_local.y(); }
    QPointF stagePos() const { return m_stage; }
    QPointF localPos() const { return m_local; }
    void setLocalPos(QPointF p) { m_local = p; }

    bool buttonDown = false;
    bool shiftKey = false;
    bool ctrlKey = false;
    bool altKey = false;
    // True when the pointer is a touch (the phone form takes the mouse as touch).
    bool isTouch = false;
    int delta = 0;
    // The object the pointer came from (over) or went to (out), if any.
    std::weak_ptr<InteractiveObject> relatedObject;

    std::unique_ptr<Event> clone() const override { return std::make_unique<MouseEvent>(*this); }

private:
    QPointF m_stage;
    QPointF m_local;
};

} // namespace rt
