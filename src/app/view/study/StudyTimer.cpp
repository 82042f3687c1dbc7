/*
 * Shows the seconds left as a number and restarts the ring with each new one; the caller sets the
 * pace.
 */
#include "app/view/study/StudyTimer.h"

namespace zel {
StudyTimer::StudyTimer() : SymbolView(QStringLiteral("StudyTimer")) {
    m_numMc = part<rt::MovieClip>(QStringLiteral("numMc"));
    // The drawn ring stands in for the class that runs it, in the same place.
    auto drawn = part<rt::MovieClip>(QStringLiteral("progressMc"));
    m_progressMc = std::make_shared<StudyTimerProgress>();
    m_progressMc->setName(QStringLiteral("progressMc"));
    m_progressMc->setX(drawn->x());
    m_progressMc->setY(drawn->y());
    m_progressMc->setMouseEnabled(false);
    m_progressMc->setMouseChildren(false);
    // The index is read while the drawn ring is still a child, so the new one takes its depth
    // before the old one goes.
    addChildAt(m_progressMc, getChildIndex(drawn.get()));
    removeChild(drawn);
    m_progressMc->stop();
}

void StudyTimer::setNumber(int n) {
    // Zero changes only the number clip: the ring is not restarted, and currentTime() keeps the
    // last value, 1 after a count of 2, 1, 0. Other values must stay below 20, the time-up frame.
    if (n == 0) {
        m_numMc->gotoAndStop(TIME_UP_FRAME);
        return;
    }
    m_numMc->setVisible(true);
    m_progressMc->setType(n);
    m_numMc->gotoAndStop(n);
    m_currentTime = n;
}

void StudyTimer::stop() { m_progressMc->stop(); }

} // namespace zel
