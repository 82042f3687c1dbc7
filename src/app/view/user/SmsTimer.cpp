/*
 * Counts a code's time down on a repeating clock and writes what is left into the symbol's text. A
 * stop by hand also counts as time over, until the next start.
 */
#include "app/view/user/SmsTimer.h"

#include "runtime/display/TextField.h"

namespace zel {

SmsTimer::SmsTimer() : SymbolView(QStringLiteral("SmsTimer")) {
    m_smsTf = part<rt::TextField>(QStringLiteral("smsTf"));
}

void SmsTimer::startTimer() {
    m_clock.reset();
    m_minutes = MINUTES;
    m_seconds = 0;
    m_isOverTime = false;
    m_clock = rt::TimerHandle::interval(TICK_MS, [this] { tick(); }, this);
}

void SmsTimer::stopTimer() {
    m_clock.reset();
    m_isOverTime = true;
}

void SmsTimer::tick() {
    if (m_seconds > 0) {
        --m_seconds;
    } else if (m_minutes > 0) {
        // Borrows a minute: the first tick after 3:00 shows 03:00 less one second, 02:59.
        m_seconds = 59;
        --m_minutes;
    } else {
        stopTimer();
    }
    m_smsTf->setText(QStringLiteral("0%1:%2").arg(m_minutes).arg(m_seconds, 2, 10, QLatin1Char('0')));
}

QString SmsTimer::shown() const { return m_smsTf->text(); }

void SmsTimer::dispose() {
    if (isDisposed()) return;
    m_clock.reset();
    SymbolView::dispose();
}

} // namespace zel
