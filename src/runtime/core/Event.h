#pragma once

#include <QString>
#include <memory>

namespace rt {

class EventDispatcher;

// An event travelling through the display list: capture from the root down, the target, then (for
// bubbling events) back up to the root. Subclasses that carry data override clone(), which is used
// when an event that was already dispatched is dispatched again.
class Event {
public:
    enum class Phase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

    // Names used across the runtime.
    static inline const QString ADDED = QStringLiteral("added");
    static inline const QString REMOVED = QStringLiteral("removed");
    static inline const QString ADDED_TO_STAGE = QStringLiteral("addedToStage");
    static inline const QString REMOVED_FROM_STAGE = QStringLiteral("removedFromStage");
    static inline const QString ENTER_FRAME = QStringLiteral("enterFrame");
    static inline const QString EXIT_FRAME = QStringLiteral("exitFrame");
    static inline const QString COMPLETE = QStringLiteral("complete");
    static inline const QString CHANGE = QStringLiteral("change");
    static inline const QString CANCEL = QStringLiteral("cancel");
    static inline const QString RESIZE = QStringLiteral("resize");
    static inline const QString ACTIVATE = QStringLiteral("activate");
    static inline const QString DEACTIVATE = QStringLiteral("deactivate");
    static inline const QString OPEN = QStringLiteral("open");
    static inline const QString CLOSE = QStringLiteral("close");
    static inline const QString SELECT = QStringLiteral("select");
    static inline const QString SCROLL = QStringLiteral("scroll");

    explicit Event(QString type, bool bubbles = false, bool cancelable = false);
    Event(const Event& other);
    Event& operator=(const Event&) = delete;
    virtual ~Event() = default;

    const QString& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }
    Phase eventPhase() const { return m_phase; }

    // The object the event was dispatched on, and the one whose listeners run now. Valid while the
    // dispatch runs (the path is kept alive); afterwards only while those objects live.
    EventDispatcher* target() const;
    EventDispatcher* currentTarget() const;
    template <class T>
    T* targetAs() const { return dynamic_cast<T*>(target()); }
    template <class T>
    T* currentTargetAs() const { return dynamic_cast<T*>(currentTarget()); }

    void stopPropagation() { m_stopped = true; }
    void stopImmediatePropagation() { m_stopped = m_stoppedNow = true; }
    void preventDefault() { if (m_cancelable) m_defaultPrevented = true; }
    bool isDefaultPrevented() const { return m_defaultPrevented; }
    bool isPropagationStopped() const { return m_stopped; }

    // A fresh copy for a second dispatch: same type, flags and payload, no dispatch state.
    virtual std::unique_ptr<Event> clone() const;

private:
    friend class EventDispatcher;
    void resetDispatchState();

    QString m_type;
    bool m_bubbles;
    bool m_cancelable;
    Phase m_phase = Phase::None;
    bool m_stopped = false;
    bool m_stoppedNow = false;
    bool m_defaultPrevented = false;
    bool m_dispatched = false;
    EventDispatcher* m_target = nullptr;
    EventDispatcher* m_currentTarget = nullptr;
    std::weak_ptr<const void> m_targetLife;
    std::weak_ptr<const void> m_currentLife;
};

} // namespace rt
