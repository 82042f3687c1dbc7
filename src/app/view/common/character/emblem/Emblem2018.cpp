/*
 * Drives an overlay's separate motions from timers: heart beats and head turns start by chance at
 * fixed intervals, and in m_remain3Mode the alpha swings between MIN_ALPHA and 1. Frame scripts
 * stop the clips, so the timers need only start them. The fade is a cycle in which fadeTo starts
 * the frame callback and fadeStep, on arrival, starts the next leg or a pause.
 */
#include "app/view/common/character/emblem/Emblem2018.h"

#include "app/model/ZelCtrl.h"
#include "app/view/common/character/emblem/EmblemPlaces.h"
#include "korvane7/system/Random.h"
#include "runtime/display/MovieClip.h"

#include <cmath>

namespace zel {

namespace {
const QString DO_MOTION = QStringLiteral("doMotion");
const QString BACK_MOTION = QStringLiteral("backMotion");
} // namespace

Emblem2018::Emblem2018(uint stage, bool remain3Mode) : EmblemItem(NAME), m_remain3Mode(remain3Mode) {
    m_head = part<rt::MovieClip>(QStringLiteral("head"));
    m_body = part<rt::DisplayObject>(QStringLiteral("body"));
    m_heartMc = part<rt::MovieClip>(QStringLiteral("heartMc"));
    // Each motion plays once and rests on its last frame.
    m_heartMc->addFrameScript(m_heartMc->totalFrames(), [clip = m_heartMc.get()] { clip->stop(); });
    const int backFrame = m_head->frameOfLabel(BACK_MOTION);
    // Ends the first motion just before the second begins: with the label at frame 20, the head
    // rests on 19.
    m_head->addFrameScript(backFrame - 1, [clip = m_head.get()] { clip->stop(); });
    m_head->addFrameScript(m_head->totalFrames(), [clip = m_head.get()] { clip->stop(); });

    const bool isMobile = ZelCtrl::gi().isMobile;
    if (const auto place = EmblemPlaces::of(EmblemPlaces::Overlay::Y2018, stage, isMobile)) applyPlace(*this, *place);
    // The desktop animates at each stage, a phone only at STAGE_FRONT.
    m_hasMotion = !isMobile || stage == STAGE_FRONT;
    if (m_hasMotion) {
        m_heartMc->gotoAndPlay(1);
        m_heartTimer = rt::TimerHandle::interval(DELAY_HEART, [this] { beatHeart(); }, this);
        turnHead();
        m_neckTimer = rt::TimerHandle::interval(DELAY_NECK, [this] { turnHead(); }, this);
    }
    if (m_remain3Mode) m_fadeTimer = rt::TimerHandle::timeout(FIRST_FADE_MS, [this] { fadeTo(MIN_ALPHA); }, this);
}

Emblem2018::~Emblem2018() = default;

void Emblem2018::beatHeart() {
    if (korvane7::Random::next() < HEART_CHANCE) m_heartMc->gotoAndPlay(1);
}

void Emblem2018::turnHead() {
    if (korvane7::Random::next() >= NECK_CHANCE) return;
    // The flag flips only when a motion starts, so the two motions alternate however many chances
    // are missed.
    m_head->gotoAndPlay(m_isTurned ? BACK_MOTION : DO_MOTION);
    m_isTurned = !m_isTurned;
}

void Emblem2018::fadeTo(double target) {
    m_target = target;
    m_fadeFrame = rt::TimerHandle::frameCallback([this] { fadeStep(); }, this);
}

void Emblem2018::fadeStep() {
    // Each step covers a fixed share of the remaining way, which alone would never arrive, so the
    // last bit is jumped. With a step of 0.1, going from 1 towards 0 gives 0.9, then 0.81.
    if (std::abs(m_target - alpha()) >= FADE_STEP) {
        setAlpha(alpha() + FADE_STEP * (m_target - alpha()));
        return;
    }
    setAlpha(m_target);
    m_fadeFrame.reset();
    if (m_target == MIN_ALPHA)
        fadeTo(1);
    else
        m_fadeTimer = rt::TimerHandle::timeout(FADE_PAUSE_MS, [this] { fadeTo(MIN_ALPHA); }, this);
}

bool Emblem2018::isRunning() const {
    return m_heartTimer.isActive() || m_neckTimer.isActive() || m_fadeTimer.isActive() || m_fadeFrame.isActive();
}

void Emblem2018::dispose() {
    if (isDisposed()) return;
    // The timers go first, as their callbacks use the clips.
    m_heartTimer.reset();
    m_neckTimer.reset();
    m_fadeTimer.reset();
    m_fadeFrame.reset();
    m_head->stop();
    m_heartMc->stop();
    disposeParts();
}

} // namespace zel
