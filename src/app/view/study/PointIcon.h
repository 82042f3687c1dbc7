#pragma once

#include "runtime/core/TimerHandle.h"
#include "app/view/kit/SymbolView.h"

namespace zel {

// The point that pops up where it was earned: numberMc shows the value; a value of 0 is invisible.
// It leaves by itself 800 ms after it was made.
class PointIcon : public SymbolView {
public:
    static constexpr int LIFE_MS = 800;
    // How far the drawing (its outline and shadow with it) reaches from its place: it hangs up and
    // to the left of it.
    static constexpr int REACH_LEFT = 68, REACH_RIGHT = 20, REACH_UP = 46, REACH_DOWN = 4;

    explicit PointIcon(int value = 1, int x = 0, int y = 0);
    void dispose() override;
    int value() const { return m_value; }

private:
    int m_value;
    rt::TimerHandle m_leave;
};

} // namespace zel
