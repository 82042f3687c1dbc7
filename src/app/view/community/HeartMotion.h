#pragma once

#include "app/view/kit/SymbolView.h"
#include "runtime/core/TimerHandle.h"

namespace zel {

// The heart that fades over the post view when a post is liked: its opacity falls by 0.03 of full on
// every frame and then stays at nothing until its parent removes it. The member's first heart ever
// is recorded with the service once (the ninth flag of the settings string).
class HeartMotion : public SymbolView {
public:
    static constexpr double FADE_STEP = 0.03;

    HeartMotion();
    ~HeartMotion() override;

    void start();
    bool isFading() const { return m_frame.isActive(); }
    void dispose() override;

private:
    void step();

    rt::TimerHandle m_frame;
};

} // namespace zel
