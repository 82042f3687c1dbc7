#pragma once

#include "runtime/display/DisplayObject.h"

#include <memory>

namespace zel {

// The over look of a clickable tile or row that is no button (it takes its clicks as one piece, so
// no button face inside it hears the pointer): its drawn `mark` shows while the pointer is over the
// target and hides when it leaves. Held by the target itself (so the target outlives it); detach()
// or its end stops it.
class HoverMark {
public:
    HoverMark() = default;
    HoverMark(rt::DisplayObject& target, std::shared_ptr<rt::DisplayObject> mark);
    ~HoverMark();
    HoverMark(const HoverMark&) = delete;
    HoverMark& operator=(const HoverMark&) = delete;

    void detach();

private:
    rt::DisplayObject* m_target = nullptr; // the holder of this mark
    std::shared_ptr<rt::DisplayObject> m_mark;
    rt::ListenerId m_over = 0;
    rt::ListenerId m_out = 0;
};

} // namespace zel
