#pragma once

#include "runtime/services/NativeLineEdit.h"

#include <QPointer>

namespace rt {

class QtNativeFieldHost;

// One native field of a QtNativeFieldHost: applies the field's state to its line edit.
class QtNativeField final : public NativeFieldPeer {
public:
    QtNativeField(QtNativeFieldHost& host, Events events);
    ~QtNativeField() override;

    void update(const NativeFieldState& state) override;
    void focus() override;
    bool hasFocus() const override;

    NativeLineEdit* edit() const { return m_edit; }

private:
    friend class QtNativeFieldHost;
    void layout();

    QtNativeFieldHost* m_host; // cleared by the host when it goes first
    QPointer<NativeLineEdit> m_edit;
    NativeFieldState m_state;
};

} // namespace rt
