#include "korvane7/viewControl/BtnMotion.h"

#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"

namespace korvane7 {

BtnMotion::~BtnMotion() { removeBtn(); }

void BtnMotion::addBtn(const std::shared_ptr<rt::DisplayObject>& button) {
    removeBtn();
    m_btn = button;
    listenForPress();
}

void BtnMotion::listenForPress() {
    const auto button = m_btn.lock();
    if (!button || m_pressId != 0)
        return;
    // The press listener holds the motion: it lasts as long as the button listens. A motion owned
    // in place (not through make) is not held: its listener ends with it.
    if (auto self = sharedAs<BtnMotion>())
        m_pressId = button->addEventListener(
            rt::MouseEvent::MOUSE_DOWN, [self](rt::Event&) { self->onPress(); }, nullptr);
    else
        m_pressId = button->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { onPress(); }, this);
}

void BtnMotion::onPress() {
    const auto button = m_btn.lock();
    if (!button)
        return;
    target = targetSize;
    if (isEnableFilter)
        button->setFilters(filters);
    button->removeEventListener(m_pressId);
    m_pressId = 0;
    // While it moves, the frame tick holds the motion too (its bundle may be replaced meanwhile).
    if (m_frame == 0) {
        m_frameClock = rt::Clock::sharedInstance();
        const auto clock = m_frameClock.lock();
        if (auto self = sharedAs<BtnMotion>())
            m_frame = clock->addFrameCallback([self] { self->step(); });
        else
            m_frame = clock->addFrameCallback([this] { step(); }, this);
    }
    m_overId = button->addEventListener(rt::MouseEvent::MOUSE_OVER, [this](rt::Event&) { onOver(); }, this);
    if (rt::Stage* stage = button->stage()) {
        auto stageShared = stage->sharedAs<rt::EventDispatcher>();
        m_stage = stageShared;
        m_releaseId = stage->addEventListener(rt::MouseEvent::MOUSE_UP, [this](rt::Event&) { onRelease(); }, this);
    }
    isEndMotion = false;
}

void BtnMotion::onOver() { target = targetSize; }

void BtnMotion::onRelease() {
    target = 1;
    if (isEnableFilter) {
        if (const auto button = m_btn.lock())
            button->setFilters({});
    }
    dropPressedListeners();
    isEndMotion = true;
}

void BtnMotion::step() {
    const auto button = m_btn.lock();
    if (!button) {
        stopStepping();
        return;
    }
    button->setScaleX(button->scaleX() + 0.4 * (target - button->scaleX()));
    button->setScaleY(button->scaleY() + 0.4 * (target - button->scaleY()));
    if (isEndMotion && target - button->scaleX() < 0.02) {
        button->setScaleX(target);
        button->setScaleY(target);
        stopStepping();
        isEndMotion = false;
        listenForPress();
    }
}

void BtnMotion::stopStepping() {
    if (const auto clock = m_frameClock.lock(); clock && m_frame != 0)
        clock->removeFrameCallback(m_frame);
    m_frame = 0;
    m_frameClock.reset();
}

void BtnMotion::dropPressedListeners() {
    if (const auto button = m_btn.lock(); button && m_overId != 0)
        button->removeEventListener(m_overId);
    if (const auto stage = m_stage.lock(); stage && m_releaseId != 0)
        stage->removeEventListener(m_releaseId);
    m_overId = m_releaseId = 0;
    m_stage.reset();
}

void BtnMotion::removeBtn() {
    // The press listener may be the last hold on this motion: keep it alive to the end of the call.
    const auto self = sharedAs<BtnMotion>();
    stopStepping();
    dropPressedListeners();
    if (const auto button = m_btn.lock(); button && m_pressId != 0)
        button->removeEventListener(m_pressId);
    m_pressId = 0;
    isEndMotion = false;
    m_btn.reset();
}

} // namespace korvane7
