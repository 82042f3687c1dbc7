#pragma once

#include "runtime/display/InteractiveObject.h"

namespace rt {

// A button of four faces: up (idle), over (pointer over it), down (pressed) and hit (the area that
// takes the pointer; never drawn). Code may swap any face at any time. The faces are not children:
// the button draws the face of its state. It shows the hand cursor unless told otherwise.
class SimpleButton : public InteractiveObject {
public:
    enum class State { Up, Over, Down };

    SimpleButton(DisplayObjectPtr up = nullptr, DisplayObjectPtr over = nullptr, DisplayObjectPtr down = nullptr,
                 DisplayObjectPtr hit = nullptr);
    ~SimpleButton() override;

    const DisplayObjectPtr& upState() const { return m_up; }
    const DisplayObjectPtr& overState() const { return m_over; }
    const DisplayObjectPtr& downState() const { return m_down; }
    const DisplayObjectPtr& hitTestState() const { return m_hit; }
    void setUpState(DisplayObjectPtr face);
    void setOverState(DisplayObjectPtr face);
    void setDownState(DisplayObjectPtr face);
    void setHitTestState(DisplayObjectPtr face);

    bool enabled() const { return m_enabled; }
    // A disabled button shows its up face and does not change with the pointer.
    void setEnabled(bool v);
    bool useHandCursor() const { return m_useHandCursor; }
    void setUseHandCursor(bool v) { m_useHandCursor = v; }
    bool showsHandCursor() const override { return m_useHandCursor && m_enabled; }

    State state() const { return m_state; }
    // The face drawn now (null when that face is not set).
    const DisplayObjectPtr& currentFace() const;

    void pointerStateChanged(bool over, bool pressed) override;

    Hit hitPointer(QPointF global, const QTransform& concat) const override;
    bool hitShapeAt(QPointF global, const QTransform& concat) const override;
    void addBoundsTo(BoundsAcc& acc, const QTransform& concat, const QTransform& stageToTarget) const override;

private:
    // Faces are off the display list: their changes reach the window through their use count.
    static void useFace(const DisplayObjectPtr& face, int uses);
    void setFace(DisplayObjectPtr& slot, DisplayObjectPtr face);

    DisplayObjectPtr m_up, m_over, m_down, m_hit;
    State m_state = State::Up;
    bool m_enabled = true;
    bool m_useHandCursor = true;
};

using SimpleButtonPtr = std::shared_ptr<SimpleButton>;

} // namespace rt
