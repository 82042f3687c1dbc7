#pragma once

#include "runtime/services/NativeFieldHost.h"

#include <vector>

namespace rt {

class HeadlessNativeField;

// Native fields as a model (tests, tools): at most one of them has the focus.
class HeadlessNativeFieldHost final : public NativeFieldHost {
public:
    ~HeadlessNativeFieldHost() override;

    // The model of the stage's fields (made on first use), or null when a window hosts them.
    static std::shared_ptr<HeadlessNativeFieldHost> forStage(const std::shared_ptr<Stage>& stage);

    std::unique_ptr<NativeFieldPeer> createPeer(NativeFieldPeer::Events events) override;

    // The living fields, oldest first.
    const std::vector<HeadlessNativeField*>& fields() const { return m_fields; }
    HeadlessNativeField* focused() const { return m_focused; }
    // The first visible field whose viewport contains the stage point, or null.
    HeadlessNativeField* fieldAt(QPointF stagePoint) const;

private:
    friend class HeadlessNativeField;
    void setFocused(HeadlessNativeField* field);
    void forget(HeadlessNativeField* field);

    std::vector<HeadlessNativeField*> m_fields; // not owned: each field removes itself when it goes
    HeadlessNativeField* m_focused = nullptr;
};

} // namespace rt
