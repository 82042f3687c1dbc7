#pragma once

#include "runtime/services/NativeFieldPeer.h"

#include <memory>

namespace rt {

class HeadlessNativeFieldHost;

// The model of one native field without a window. Tests act as the user through it: focus it,
// type into it (restrict and maxChars apply, as on a phone) and press keys.
class HeadlessNativeField final : public NativeFieldPeer {
public:
    HeadlessNativeField(HeadlessNativeFieldHost& host, Events events) : m_host(&host), m_events(std::move(events)) {}
    ~HeadlessNativeField() override;

    void update(const NativeFieldState& state) override { m_state = state; }
    void focus() override;
    bool hasFocus() const override;

    const NativeFieldState& state() const { return m_state; }
    // The user taps into the field / away from it.
    void tapIn() { focus(); }
    void blur();
    // Typed at the end of the text; ignored while the field is hidden or not editable.
    void type(const QString& text);
    // Key down and up; Backspace (8) removes the last character first.
    void pressKey(int keyCode);

private:
    friend class HeadlessNativeFieldHost;
    void focusChanged(bool focused);

    HeadlessNativeFieldHost* m_host; // the host outlives its fields' use: it is held by the stage registry
    Events m_events;
    // A handler may dispose the field (and so this model) while a key is on its way.
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
    NativeFieldState m_state;
};

} // namespace rt
