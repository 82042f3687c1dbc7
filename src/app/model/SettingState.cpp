/*
 * Packs nine settings of ZelCtrl into a string, one character each, and unpacks them again, with
 * the day of a declined study kept apart as a number. Writer and reader agree by position alone,
 * so a change to the order in one needs the same change in the other.
 */
#include "app/model/SettingState.h"

#include "app/model/ZelCtrl.h"
#include "korvane7/data/JsonReader.h"
#include "runtime/core/Clock.h"

namespace zel {

namespace {
QChar flag(bool on) {
    return on ? QLatin1Char('1') : QLatin1Char('0');
}
} // namespace

QString SettingState::write() {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    QString state;
    state.append(flag(ctrl.isDeck8WriteMode));
    state.append(flag(ctrl.isNeverTodayLStudyPopup));
    state.append(flag(!ctrl.isTestChoicePopup));
    state.append(flag(ctrl.isDoReviewTouch));
    state.append(flag(ctrl.isBlockGuidePopup));
    // One position holds one digit: a gap of 12 is written as 2, and 10 as 0, which read() turns
    // into 3.
    state.append(QString::number(ctrl.waveGap % 10));
    state.append(flag(ctrl.isForeverOffEventPopup));
    state.append(flag(ctrl.isRandomNewWord));
    state.append(flag(ctrl.isUseHeart));
    return state;
}

QString SettingState::writeValues() {
    return QString::number(ZelCtrl::gi().dateIsNeverTodayLStudy);
}

void SettingState::read(const QString& state, const QString& valueGrp) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    const QChar zero = QLatin1Char('0');
    const QChar one = QLatin1Char('1');
    auto given = [&state](int position) { return state.size() > position; };
    // For the first two flags anything but '0' means on, while positions 3, 4 and 6 to 8 need
    // exactly '1'.
    if (given(0)) ctrl.isDeck8WriteMode = state.at(0) != zero;
    if (given(1)) ctrl.isNeverTodayLStudyPopup = state.at(1) != zero;
    if (given(2)) ctrl.isTestChoicePopup = state.at(2) != one;
    if (given(3)) ctrl.isDoReviewTouch = state.at(3) == one;
    if (given(4)) ctrl.isBlockGuidePopup = state.at(4) == one;
    if (given(5)) {
        const QChar gap = state.at(5);
        ctrl.waveGap = gap >= zero && gap <= QLatin1Char('9') ? static_cast<uint>(gap.unicode() - '0') : 0;
    }
    if (given(6)) ctrl.isForeverOffEventPopup = state.at(6) == one;
    if (given(7)) ctrl.isRandomNewWord = state.at(7) == one;
    if (given(8)) ctrl.isUseHeart = state.at(8) == one;
    // Stands outside the length checks, so a 0 already in ZelCtrl becomes 3 even when the string
    // is too short to hold a gap.
    if (ctrl.waveGap == 0) ctrl.waveGap = 3;

    ctrl.dateIsNeverTodayLStudy = korvane7::JsonReader(QJsonValue(valueGrp.section(QLatin1Char(','), 0, 0))).asUInt();
    const int today = rt::Clock::instance().currentDateTime().date().day();
    if (ctrl.isNeverTodayLStudyPopup && static_cast<int>(ctrl.dateIsNeverTodayLStudy) != today)
        ctrl.isNeverTodayLStudyPopup = false;
}

} // namespace zel
