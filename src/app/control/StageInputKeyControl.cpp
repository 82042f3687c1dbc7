/*
 * Listens for keys on the stage of one display object at a time and turns key releases into facade
 * notifications. addKeyEvent() either listens at once or waits for the object to reach a stage, in
 * which case onAddedToStage() takes over. The mode in m_type is read at each key event, so it can
 * change while the listeners stay in place. Raw pointers to the object and the stage are paired
 * with weak references, which tell whether they may still be used.
 */
#include "app/control/StageInputKeyControl.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "korvane7/system/Log.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/Stage.h"

namespace zel {

// Defined only in this source file, so other code cannot create one, while std::make_shared can
// still call the constructor with the one gi() passes.
struct StageInputKeyControl::Token {};

namespace {
std::shared_ptr<StageInputKeyControl>& instanceSlot() {
    static std::shared_ptr<StageInputKeyControl> instance;
    return instance;
}

QString describe(const rt::DisplayObject* object) {
    if (!object) return QStringLiteral("null");
    return object->name().isEmpty() ? QStringLiteral("[object]") : object->name();
}
} // namespace

StageInputKeyControl::StageInputKeyControl(const Token&) {}

StageInputKeyControl& StageInputKeyControl::gi() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_shared<StageInputKeyControl>(Token{});
    return *slot;
}

void StageInputKeyControl::resetInstance() {
    auto& slot = instanceSlot();
    // The listeners come off while the instance still exists; a later gi() makes a fresh one.
    if (slot) slot->removeKeyEvent();
    slot.reset();
}

void StageInputKeyControl::addKeyEvent(const std::shared_ptr<rt::DisplayObject>& displayObject,
                                       bool isFirstStageEvent, const QString& mode) {
    // The mode is set before the null check, so a call with a null object still changes the mode
    // and leaves the current listeners alone.
    m_type = mode.isEmpty() ? PREV_ONLY : mode;
    if (!displayObject) return;
    korvane7::Log::send(QStringLiteral("addKeyEvent"));
    korvane7::Log::send(QStringLiteral(" -displayObject : ") + describe(displayObject.get()));
    korvane7::Log::send(QStringLiteral(" -isFirstStageEvent : ") +
                        (isFirstStageEvent ? QStringLiteral("true") : QStringLiteral("false")));
    korvane7::Log::send(QStringLiteral(" -type : ") + m_type);

    // Only a different object drops the old listeners; a repeated call for the same one keeps
    // them. An expired object locks to null and so counts as different, even if the new one has
    // the same address.
    if (m_displayObject.lock() != displayObject) {
        stopWaiting();
        stopListening();
    }
    m_displayObject = displayObject;
    // With isFirstStageEvent set, an object already on a stage also waits for its next
    // ADDED_TO_STAGE, unless keys are being listened to already.
    if (isFirstStageEvent || !displayObject->onStage()) {
        korvane7::Log::send(QStringLiteral("root1"));
        if (isListening()) return; // already listening: only the mode changes
        // Repeated calls while waiting must not add the listener again.
        if (m_waitingOn != displayObject.get()) {
            stopWaiting();
            m_waitingOn = displayObject.get();
            m_waitingOnRef = displayObject->weak_from_this();
            displayObject->addEventListener(rt::Event::ADDED_TO_STAGE, this, &StageInputKeyControl::onAddedToStage);
        }
        return;
    }
    korvane7::Log::send(QStringLiteral("root2"));
    stopWaiting();
    listenOn(displayObject->stage());
}

void StageInputKeyControl::removeKeyEvent() {
    stopWaiting();
    stopListening();
    m_displayObject.reset();
}

void StageInputKeyControl::onAddedToStage() {
    auto object = m_displayObject.lock();
    // The wait ends with the first event, so later moves of the object to another stage are not
    // followed.
    stopWaiting();
    if (object && object->onStage()) listenOn(object->stage());
}

void StageInputKeyControl::listenOn(rt::Stage* stage) {
    // A stage gone meanwhile may share its address with a new one: that one is not listened to yet.
    if (!stage || (stage == m_stage && !m_stageRef.expired())) return;
    stopListening();
    m_stage = stage;
    m_stageRef = stage->weak_from_this();
    stage->addEventListener(rt::KeyboardEvent::KEY_DOWN, this, &StageInputKeyControl::onKeyDown);
    stage->addEventListener(rt::KeyboardEvent::KEY_UP, this, &StageInputKeyControl::onKeyUp);
}

void StageInputKeyControl::stopWaiting() {
    // The raw pointer is used only while its weak reference is alive; a destroyed object is just
    // forgotten.
    if (m_waitingOn && !m_waitingOnRef.expired())
        m_waitingOn->removeEventListener(rt::Event::ADDED_TO_STAGE, this, &StageInputKeyControl::onAddedToStage);
    m_waitingOn = nullptr;
    m_waitingOnRef.reset();
}

void StageInputKeyControl::stopListening() {
    if (m_stage && !m_stageRef.expired()) {
        m_stage->removeEventListener(rt::KeyboardEvent::KEY_DOWN, this, &StageInputKeyControl::onKeyDown);
        m_stage->removeEventListener(rt::KeyboardEvent::KEY_UP, this, &StageInputKeyControl::onKeyUp);
    }
    m_stage = nullptr;
    m_stageRef.reset();
}

bool StageInputKeyControl::isBackKey(int keyCode) {
    return keyCode == rt::KeyCode::BACK || keyCode == rt::KeyCode::ESCAPE;
}

void StageInputKeyControl::onKeyDown(rt::KeyboardEvent& event) {
    // The default action is held back on the press as well as on the release, but notifications go
    // out on the release only, so a held key does not repeat them.
    if (m_type == ALL_KEY || isBackKey(event.keyCode)) event.preventDefault();
}

void StageInputKeyControl::onKeyUp(rt::KeyboardEvent& event) {
    const int code = event.keyCode;
    if (m_type != ALL_KEY) {
        // Outside ALL_KEY, other keys keep their default action and send nothing.
        if (!isBackKey(code)) return;
        event.preventDefault();
        ZelFacade::gi().sendNotification(BaseView::PRESS_PREV);
        return;
    }
    event.preventDefault();
    if (isBackKey(code)) {
        ZelFacade::gi().sendNotification(BaseView::PRESS_PREV);
    } else if ((code >= 49 && code <= 52) || (code >= 97 && code <= 100)) {
        // The raw code is the body, so receivers must handle both ranges: 50 arrives as 50 and 98
        // as 98, while 53 falls through to PRESS_ETC.
        ZelFacade::gi().sendNotification(BaseView::PRESS_NUMBER, code);
    } else if (code == rt::KeyCode::ENTER) {
        ZelFacade::gi().sendNotification(BaseView::PRESS_ENTER);
    } else {
        ZelFacade::gi().sendNotification(BaseView::PRESS_ETC, code);
    }
}

} // namespace zel
