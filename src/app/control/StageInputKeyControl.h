#pragma once

#include "runtime/core/EventDispatcher.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/KeyboardEvent.h"

#include <QString>
#include <memory>

namespace rt {
class Stage;
}

namespace zel {

// Turns the stage's keys into notifications of BaseView, heard through the one display object the
// shell hands over. PREV_ONLY: only the back key and Escape count (PRESS_PREV on release). ALL_KEY
// (during a study): every key is caught and its release becomes PRESS_PREV, PRESS_NUMBER, PRESS_ENTER
// or PRESS_ETC. Key presses themselves only keep the platform's default action away.
class StageInputKeyControl : public rt::EventDispatcher {
    struct Token;

public:
    static inline const QString PREV_ONLY = QStringLiteral("PREV_ONLY");
    static inline const QString ALL_KEY = QStringLiteral("ALL_KEY");

    explicit StageInputKeyControl(const Token&);

    static StageInputKeyControl& gi();
    // Drops the instance (tests); the next gi() makes a fresh one.
    static void resetInstance();

    // Key handling on for the stage of `displayObject` in `mode` (empty = PREV_ONLY). When the object
    // is not on a stage yet, or `isFirstStageEvent` is set, it waits for the object to reach one.
    // Calling it again while on only changes the mode: there is one key-down and one key-up listener.
    void addKeyEvent(const std::shared_ptr<rt::DisplayObject>& displayObject, bool isFirstStageEvent = false,
                     const QString& mode = {});
    // Key handling off: stops waiting, removes the stage listeners, forgets the object.
    void removeKeyEvent();

    const QString& type() const { return m_type; }
    std::shared_ptr<rt::DisplayObject> displayObject() const { return m_displayObject.lock(); }
    bool isListening() const { return m_stage != nullptr && !m_stageRef.expired(); }
    bool isWaiting() const { return m_waitingOn != nullptr; }

private:
    void onAddedToStage();
    void listenOn(rt::Stage* stage);
    void stopWaiting();
    void stopListening();
    void onKeyDown(rt::KeyboardEvent& event);
    void onKeyUp(rt::KeyboardEvent& event);
    static bool isBackKey(int keyCode);

    QString m_type = PREV_ONLY;
    std::weak_ptr<rt::DisplayObject> m_displayObject;
    // The object waited on and the stage listened to, kept weakly: the listeners are removed
    // through them only while they still live.
    std::weak_ptr<rt::Trackable> m_waitingOnRef;
    rt::DisplayObject* m_waitingOn = nullptr;
    std::weak_ptr<rt::Trackable> m_stageRef;
    rt::Stage* m_stage = nullptr;
};

} // namespace zel
