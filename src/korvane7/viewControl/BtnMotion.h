#pragma once

#include "runtime/core/Clock.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Trackable.h"
#include "runtime/display/DisplayObject.h"

#include <memory>

namespace korvane7 {

// The press motion of one button: pressed, it eases towards `targetSize` (40 % of the gap a
// frame); released anywhere, it eases back and snaps to full size within 0.02. Filters can be put
// on the button while it is pressed.
//
// An armed motion lives as long as its button's press listener (it stays on its button when its
// bundle is replaced); removeBtn takes every listener off and lets go of the button.
class BtnMotion : public rt::Trackable {
public:
    static constexpr double DEFAULT_TARGET_SIZE = 0.9;

    static std::shared_ptr<BtnMotion> make() { return std::make_shared<BtnMotion>(); }
    ~BtnMotion() override;

    void addBtn(const std::shared_ptr<rt::DisplayObject>& button);
    void removeBtn();
    void setTargetSize(double scale) { targetSize = scale; }
    void setEnableFilter(bool on) { isEnableFilter = on; }
    void setFilter(rt::DisplayObject::FilterList list) { filters = std::move(list); }

    std::shared_ptr<rt::DisplayObject> btn() const { return m_btn.lock(); }
    bool isStepping() const { return m_frame != 0; }

    double targetSize = DEFAULT_TARGET_SIZE;
    double target = 1;
    bool isEndMotion = false;
    bool isEnableFilter = false;
    rt::DisplayObject::FilterList filters;

private:
    void listenForPress();
    void onPress();
    void onOver();
    void onRelease();
    void step();
    void stopStepping();
    void dropPressedListeners();

    std::weak_ptr<rt::DisplayObject> m_btn;
    std::weak_ptr<rt::EventDispatcher> m_stage;
    rt::ListenerId m_pressId = 0;
    rt::ListenerId m_overId = 0;
    rt::ListenerId m_releaseId = 0;
    rt::TimerId m_frame = 0;
    std::weak_ptr<rt::Clock> m_frameClock; // the clock the frame callback runs on
};

} // namespace korvane7
