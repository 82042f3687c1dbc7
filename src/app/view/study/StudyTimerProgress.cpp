/*
 * Runs the ring once per number: setType() picks the variant and plays from frame 2, and the
 * script on frame 1 halts the clip when it loops round.
 */
#include "app/view/study/StudyTimerProgress.h"

#include "app/view/kit/SymbolClipView.h"

namespace zel {

StudyTimerProgress::StudyTimerProgress() : SymbolClipView(QStringLiteral("StudyTimerProgress")) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(SECOND_HALF_FRAME, [this] { onSecondHalf(); });
    gotoAndStop(1);
}

void StudyTimerProgress::setType(int n) {
    m_cTime = n;
    part<rt::MovieClip>(QStringLiteral("to50"))->gotoAndStop(n);
    gotoAndPlay(2);
}

void StudyTimerProgress::onSecondHalf() {
    // The number is kept in m_cTime until this frame, where the second-half parts get their
    // variant if present.
    if (auto to100 = optionalPart<rt::MovieClip>(QStringLiteral("to100"))) to100->gotoAndStop(m_cTime);
    if (auto hold = optionalPart<rt::MovieClip>(QStringLiteral("holdHalf"))) hold->gotoAndStop(m_cTime);
}

} // namespace zel
