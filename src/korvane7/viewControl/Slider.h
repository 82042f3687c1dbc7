#pragma once

#include "runtime/core/Clock.h"
#include "runtime/core/EventDispatcher.h"

#include <QString>
#include <memory>

namespace rt {
class DisplayObject;
}

namespace korvane7 {

// Eases one numeric property ("x", "y", "alpha", "scaleX", "scaleY", "rotation") of a display
// object: each frame covers 1/speed of the remaining distance and, within `attach` of the goal,
// the property is set to the goal and "complete" is dispatched. The target is held weakly: a
// target that has gone ends the motion quietly.
class Slider : public rt::EventDispatcher {
public:
    explicit Slider(std::shared_ptr<rt::DisplayObject> target = {}, QString prop = {});
    ~Slider() override;

    void move(double to);
    void dispose();
    bool isMoving() const { return m_frame != 0; }

    double speed = 3;
    double attach = 0.05;
    double finish = 0;
    double current = 0;
    QString prop;

    static double read(const rt::DisplayObject& target, const QString& prop);
    static void write(rt::DisplayObject& target, const QString& prop, double value);

private:
    void step();
    void stop();

    std::weak_ptr<rt::DisplayObject> m_target;
    rt::TimerId m_frame = 0;
    std::weak_ptr<rt::Clock> m_frameClock; // the clock the frame callback runs on
};

} // namespace korvane7
