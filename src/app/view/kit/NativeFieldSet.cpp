/*
 * Keeps a page's native text fields, their listeners and their delayed steps together. start()
 * queues two timers: the first runs the page's maker, which adds fields through make(), and the
 * second runs listen(true), which calls the wiring. stepAway() and giveBack() then switch hearing
 * and visibility. dispose() ends all of it, and the destructor calls it, so no pending timer is
 * left holding a dead pointer to the set.
 */
#include "app/view/kit/NativeFieldSet.h"

#include "app/view/assistant/StageTfAdapter.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Stage.h"
#include "runtime/services/NativeTextField.h"

namespace zel {

NativeFieldSet::NativeFieldSet(rt::DisplayObject& page, Wiring wire, Hearing hearing)
    : m_page(page), m_wire(std::move(wire)), m_hearing(hearing) {}

NativeFieldSet::~NativeFieldSet() { dispose(); }

void NativeFieldSet::start(std::function<void()> make) {
    later(MAKE_FIELDS_MS, std::move(make));
    // At 60 ms the fields made at 50 ms already stand, which OnceFieldsStand needs.
    later(LISTEN_MS, [this] { listen(true); });
}

std::shared_ptr<rt::Stage> NativeFieldSet::stage() const {
    rt::Stage* onStage = m_page.stage();
    return onStage ? onStage->sharedAs<rt::Stage>() : nullptr;
}

std::shared_ptr<rt::NativeTextField> NativeFieldSet::make(const StageTfData& data) {
    const std::shared_ptr<rt::Stage> onStage = stage();
    if (isDisposed() || !onStage) return nullptr;
    auto field = StageTfAdapter::matchTf(data, onStage);
    m_fields.append(field);
    return field;
}

int NativeFieldSet::indexOf(const rt::EventDispatcher* field) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).get() == field) return i;
    return -1;
}

void NativeFieldSet::listen(bool on) {
    if (on == m_listening) return;
    // A refused start leaves m_listening false, so a later giveBack() can try again once there are
    // fields.
    if (on && (isDisposed() || (m_hearing == Hearing::OnceFieldsStand && m_fields.isEmpty()))) return;
    m_listening = on;
    if (on) m_wire(m_listeners);
    else m_listeners.clear();
}

void NativeFieldSet::setVisible(bool visible) {
    for (const auto& field : m_fields) field->setVisible(visible);
}

void NativeFieldSet::stepAway() {
    listen(false);
    setVisible(false);
}

void NativeFieldSet::giveBack() {
    listen(true);
    setVisible(true);
}

void NativeFieldSet::later(int ms, std::function<void()> fn) {
    m_timers.timeout(
        ms,
        [this, fn = std::move(fn)] {
            if (!isDisposed()) fn();
        },
        &m_page);
}

void NativeFieldSet::dispose() {
    if (!markDisposed()) return;
    m_timers.clear();
    // Still works after the set is marked disposed, as only listen(true) is refused then.
    listen(false);
    for (const auto& field : m_fields) field->dispose();
    m_fields.clear();
}

} // namespace zel
