#pragma once

#include "app/view/common/character/emblem/EmblemItem.h"
#include "runtime/core/TimerHandle.h"

namespace rt {
class MovieClip;
}

namespace zel {

// The 2018 overlay: a dog's head over a "2018" badge with a heart. Where it moves (the phone's main
// menu, every desktop stage) the heart beats now and again and the head turns to one side and
// back. In fading mode it dims to half and comes back, over and over. The chances come from the
// library's random source.
class Emblem2018 : public EmblemItem {
public:
    static inline const QString NAME = QStringLiteral("Emblem2018");
    static constexpr int DELAY_HEART = 5000;
    static constexpr int DELAY_NECK = 9000;
    static constexpr double HEART_CHANCE = 0.7;
    static constexpr double NECK_CHANCE = 0.9;
    static constexpr double MIN_ALPHA = 0.5;
    static constexpr int FIRST_FADE_MS = 3000;
    static constexpr int FADE_PAUSE_MS = 2000;
    static constexpr double FADE_STEP = 0.1;

    Emblem2018(uint stage, bool remain3Mode = false);
    ~Emblem2018() override;

    void dispose() override;

    bool hasMotion() const { return m_hasMotion; }
    bool remain3Mode() const { return m_remain3Mode; }
    bool isHeadTurned() const { return m_isTurned; }
    // Whether any of the heart, head and fade timers or the fade's frame handler is still set.
    bool isRunning() const;
    const std::shared_ptr<rt::MovieClip>& head() const { return m_head; }
    const std::shared_ptr<rt::MovieClip>& heartMc() const { return m_heartMc; }

private:
    void beatHeart();
    void turnHead();
    void fadeTo(double target);
    void fadeStep();

    std::shared_ptr<rt::MovieClip> m_head;
    std::shared_ptr<rt::DisplayObject> m_body;
    std::shared_ptr<rt::MovieClip> m_heartMc;
    bool m_hasMotion = false;
    bool m_remain3Mode = false;
    bool m_isTurned = false;
    double m_target = 1;
    rt::TimerHandle m_heartTimer;
    rt::TimerHandle m_neckTimer;
    rt::TimerHandle m_fadeTimer;
    rt::TimerHandle m_fadeFrame;
};

} // namespace zel
