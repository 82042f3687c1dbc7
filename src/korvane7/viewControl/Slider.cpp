/*
 * Moves one property of a display object towards a goal, one step per clock frame. move() reads
 * the starting value and registers the frame callback, step() advances and writes the value, and
 * stop() unregisters. A non-zero m_frame means a motion is under way.
 */
#include "korvane7/viewControl/Slider.h"

#include "korvane7/system/Log.h"
#include "runtime/display/DisplayObject.h"

#include <cmath>

namespace korvane7 {

Slider::Slider(std::shared_ptr<rt::DisplayObject> target, QString prop) : prop(std::move(prop)), m_target(target) {}

Slider::~Slider() { stop(); }

double Slider::read(const rt::DisplayObject& t, const QString& p) {
    if (p == QLatin1String("x")) return t.x();
    if (p == QLatin1String("y")) return t.y();
    if (p == QLatin1String("alpha")) return t.alpha();
    if (p == QLatin1String("scaleX")) return t.scaleX();
    if (p == QLatin1String("scaleY")) return t.scaleY();
    if (p == QLatin1String("rotation")) return t.rotation();
    Log::send(QStringLiteral("Slider: no property ") + p);
    // An unknown name reads as 0 and write() ignores it, so such a motion still runs to completion
    // without changing the target.
    return 0;
}

void Slider::write(rt::DisplayObject& t, const QString& p, double v) {
    if (p == QLatin1String("x")) t.setX(v);
    else if (p == QLatin1String("y")) t.setY(v);
    else if (p == QLatin1String("alpha")) t.setAlpha(v);
    else if (p == QLatin1String("scaleX")) t.setScaleX(v);
    else if (p == QLatin1String("scaleY")) t.setScaleY(v);
    else if (p == QLatin1String("rotation")) t.setRotation(v);
}

void Slider::move(double to) {
    finish = to;
    const auto target = m_target.lock();
    if (!target)
        return;
    // A call during a motion restarts from the property's present value and keeps the running
    // callback, so no second one is added.
    current = read(*target, prop);
    if (m_frame == 0) {
        m_frameClock = rt::Clock::sharedInstance();
        m_frame = m_frameClock.lock()->addFrameCallback([this] { step(); }, this);
    }
}

void Slider::step() {
    // With speed 3, going from 0 to 90 passes 30, 50 and about 63.3; the steps shrink, so `attach`
    // has to end the motion.
    current += (finish - current) / speed;
    const bool arrived = std::fabs(finish - current) < attach;
    if (arrived) {
        current = finish;
        stop();
    }
    const auto target = m_target.lock();
    if (!target) {
        stop();
        return;
    }
    write(*target, prop, current);
    // Dispatched last, after stop() has cleared m_frame, so a listener can call move() and get a
    // new frame callback.
    if (arrived)
        dispatchEvent(rt::Event::COMPLETE);
}

// Calling this again does nothing: the id is 0 and the clock reference is empty by then.
void Slider::stop() {
    if (const auto clock = m_frameClock.lock(); clock && m_frame != 0)
        clock->removeFrameCallback(m_frame);
    m_frame = 0;
    m_frameClock.reset();
}

void Slider::dispose() {
    stop();
    m_target.reset();
}

} // namespace korvane7
