/*
 * Fills the member's figures from ZelCtrl and runs the study clock. The constructor parses the
 * stored time, shows it, starts the timer and fills the figures; from then on tick() advances the
 * clock and writes it back to ZelCtrl, so a panel built later goes on from there. setInfo() works
 * in both directions: without text it shows ZelCtrl's points, with text it first stores the new
 * ones there.
 */
#include "app/view/study/RightInfo.h"

#include "app/model/ZelCtrl.h"
#include "korvane7/system/Log.h"
#include "korvane7/viewComponent/TfAsister.h"
#include "runtime/display/TextField.h"

#include <QStringList>

namespace zel {

namespace {
// Pads to at least two digits: 7 gives "07", while 100 hours stay "100".
QString twoDigits(int value) { return value < 10 ? QStringLiteral("0") + QString::number(value) : QString::number(value); }
} // namespace

RightInfo::RightInfo() : SymbolView(QStringLiteral("RightInfo")) {
    m_nickTf = part<rt::TextField>(QStringLiteral("nickTf"));
    m_levelTf = part<rt::TextField>(QStringLiteral("levelTf"));
    m_timeTf = part<rt::TextField>(QStringLiteral("timeTf"));
    m_totalPointTf = part<rt::TextField>(QStringLiteral("totalPointTf"));
    m_todayPointTf = part<rt::TextField>(QStringLiteral("todayPointTf"));
    m_todayStudyTf = part<rt::TextField>(QStringLiteral("todayStudyTf"));
    m_lvStone = part<rt::MovieClip>(QStringLiteral("lvStone"));
    korvane7::TfAsister::sizeAndLetterSpacing(*m_nickTf, 18, -0.5);

    const ZelCtrl& ctrl = ZelCtrl::gi();
    // "hh:mm:ss"; a part that is missing or not a number counts as 0.
    const QStringList parts = ctrl.todayStudyTime.split(QLatin1Char(':'));
    m_hour = parts.value(0).toInt();
    m_minute = parts.value(1).toInt();
    m_second = parts.value(2).toInt();
    showTime(); // the box is never empty; ZelCtrl's time is written at the ticks only
    startTimer();
    m_nickTf->setText(ctrl.memId);
    setInfo(true);
}

// Each step spans five frames, and the count moves on within them: step 3 starts at 3 * 5 - 4 =
// 11, and a count of 4 adds 3, giving frame 14.
int RightInfo::stoneFrame(uint step, uint count) {
    int frame = step > 1 ? int(step) * 5 - 4 : 1;
    if (count > 1) frame += int(count) - 1;
    return frame;
}

void RightInfo::setInfo(bool firstFill, const QString& text) {
    if (isDisposed()) return;
    ZelCtrl& ctrl = ZelCtrl::gi();
    m_lvStone->gotoAndStop(stoneFrame(ctrl.levelStoneStep, ctrl.levelStoneCnt));
    m_levelTf->setText(QString::number(ctrl.levelNo));
    if (text.isEmpty()) {
        // After the first fill the smaller figure is shown: a point of 120 against a total of
        // "150" shows 120, a point of 200 shows "150". The first fill shows ctrl.point whatever
        // the total is.
        const bool own = firstFill || ctrl.point < ctrl.pointTotal.toDouble();
        m_totalPointTf->setText(own ? QString::number(ctrl.point, 'f', 0) : ctrl.pointTotal);
        m_todayPointTf->setText(ctrl.pointToday);
    } else {
        // "1500_30" gives a total of 1500 and 30 for today; without an underscore today's points
        // become empty.
        const QStringList parts = text.split(QLatin1Char('_'));
        ctrl.pointTotal = parts.value(0);
        ctrl.pointToday = parts.value(1);
        m_totalPointTf->setText(ctrl.pointTotal);
        m_todayPointTf->setText(ctrl.pointToday);
    }
    m_todayStudyTf->setText(ctrl.studyAmtToday);
    korvane7::Log::send(QStringLiteral("RightInfo : %1 / %2 / %3").arg(ctrl.pointTotal, ctrl.pointToday, ctrl.studyAmtToday));
}

void RightInfo::startTimer() {
    // A second call while running changes nothing, so the clock never has two timers adding
    // seconds.
    if (m_isRun || isDisposed()) return;
    m_isRun = true;
    m_timer = rt::TimerHandle::interval(TICK_MS, [this] { tick(); }, this);
}

void RightInfo::stopTimer() {
    m_isRun = false;
    m_timer.reset();
}

void RightInfo::tick() {
    if (!m_isRun) return;
    // The carry runs from seconds to minutes to hours: 00:59:59 becomes 01:00:00.
    if (++m_second >= 60) {
        m_second = 0;
        if (++m_minute >= 60) {
            m_minute = 0;
            ++m_hour;
        }
    }
    showTime();
    // Written from the field, so the stored time has the format the constructor splits.
    ZelCtrl::gi().todayStudyTime = m_timeTf->text();
}

void RightInfo::showTime() {
    const QString time = twoDigits(m_hour) + QLatin1Char(':') + twoDigits(m_minute) + QLatin1Char(':') + twoDigits(m_second);
    m_timeTf->setText(time);
}

void RightInfo::dispose() {
    if (isDisposed()) return;
    stopTimer();
    SymbolView::dispose();
}

} // namespace zel
