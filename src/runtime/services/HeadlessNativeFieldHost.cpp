/*
 * Tracks the living fields and which one has the focus. The caller of createPeer owns the field
 * and the host keeps a bare pointer, so a dying field calls forget and a dying host clears the
 * fields' back pointers. Focus changes go through setFocused, which tells the old field first and
 * the new one second.
 */
#include "runtime/services/HeadlessNativeFieldHost.h"

#include "runtime/services/HeadlessNativeField.h"

#include <algorithm>

namespace rt {

std::shared_ptr<HeadlessNativeFieldHost> HeadlessNativeFieldHost::forStage(const std::shared_ptr<Stage>& stage) {
    return std::dynamic_pointer_cast<HeadlessNativeFieldHost>(NativeFieldHost::of(stage));
}

HeadlessNativeFieldHost::~HeadlessNativeFieldHost() {
    for (HeadlessNativeField* field : m_fields) field->m_host = nullptr;
}

std::unique_ptr<NativeFieldPeer> HeadlessNativeFieldHost::createPeer(NativeFieldPeer::Events events) {
    auto field = std::make_unique<HeadlessNativeField>(*this, std::move(events));
    m_fields.push_back(field.get());
    return field;
}

HeadlessNativeField* HeadlessNativeFieldHost::fieldAt(QPointF stagePoint) const {
    for (HeadlessNativeField* field : m_fields)
        if (field->state().visible && field->state().viewPort.contains(stagePoint)) return field;
    return nullptr;
}

void HeadlessNativeFieldHost::setFocused(HeadlessNativeField* field) {
    if (field == m_focused) return;
    HeadlessNativeField* previous = m_focused;
    // Stored before the handlers run, so that hasFocus already answers for the new state and a
    // nested setFocused starts from it.
    m_focused = field;
    if (previous) previous->focusChanged(false);
    // A focus-out handler may have moved the focus again or disposed this field.
    if (field && m_focused == field) field->focusChanged(true);
}

void HeadlessNativeFieldHost::forget(HeadlessNativeField* field) {
    std::erase(m_fields, field);
    // No focus-out event is raised here, as the field is being destroyed.
    if (m_focused == field) m_focused = nullptr;
}

} // namespace rt
