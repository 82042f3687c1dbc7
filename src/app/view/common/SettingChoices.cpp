/*
 * Ties rows of option buttons to values in ZelCtrl. A row keeps its buttons and its marks in the
 * same order, so the index of the pressed button also picks the mark to light. press() finds the
 * row, writes the value, lights the mark and saves; the mode row goes through chooseMode(), which
 * also sets values tied to the mode. showValues() and showMode() work the other way, from ZelCtrl
 * to the marks, and save nothing.
 */
#include "app/view/common/SettingChoices.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ViewValues.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/StudyModeSetting.h"
#include "app/model/vo/CommonRequestData.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/MovieClip.h"

namespace zel {

namespace {
// The order matches the three wave buttons: press() reads this table by button index, and
// showValues() searches it for the stored gap.
constexpr uint WAVE_GAPS[] = {3, 5, 6};
} // namespace

void SettingChoices::Choice::select(int index) const {
    for (int i = 0; i < marks.size(); ++i) marks[i]->gotoAndStop(i == index ? 2 : 1);
}

void SettingChoices::Choice::setEnabled(bool enabled) const {
    const double alpha = enabled ? 1.0 : ViewValues::DISABLED;
    for (const auto& mark : marks) mark->setAlpha(alpha);
    for (const auto& button : buttons) {
        button->setAlpha(alpha);
        // A container's children take the mouse on their own, so switching off the button alone
        // would still let a click on a child through. The casts pass over parts that have no such
        // switch.
        if (auto interactive = std::dynamic_pointer_cast<rt::InteractiveObject>(button)) interactive->setMouseEnabled(enabled);
        if (auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(button)) container->setMouseChildren(enabled);
    }
}

// Compares addresses only and never reads through `pressed`. The -1 lets press() go on to the next
// row.
int SettingChoices::Choice::indexOf(const rt::EventDispatcher* pressed) const {
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i].get() == pressed) return i;
    return -1;
}

SettingChoices::Choice SettingChoices::choice(const QStringList& buttons, const QStringList& marks) const {
    Choice made;
    for (const QString& name : buttons) made.buttons.append(m_part(name));
    for (const QString& name : marks) {
        auto mark = std::dynamic_pointer_cast<rt::MovieClip>(m_part(name));
        if (mark) made.marks.append(mark);
    }
    return made;
}

SettingChoices::SettingChoices(const PartOf& part) : m_part(part) {
    // In the two-option rows the first name stands for true, so index 0 means easy mode, random
    // new cards, deck 8 writing or the ready panel on. Swapping two names would turn the stored
    // value round.
    m_mode = choice({QStringLiteral("easyModeBtn"), QStringLiteral("normalModeBtn")},
                    {QStringLiteral("easyModeCheck"), QStringLiteral("normalModeCheck")});
    m_newCard = choice({QStringLiteral("aTypeTrueBtn"), QStringLiteral("aTypeFalseBtn")},
                       {QStringLiteral("aTypeCheck1"), QStringLiteral("aTypeCheck2")});
    m_deck8 = choice({QStringLiteral("d8SenBtn"), QStringLiteral("d8ChoiceBtn")}, {QStringLiteral("d8Check1"), QStringLiteral("d8Check2")});
    m_testPopup = choice({QStringLiteral("testPopupBtn1"), QStringLiteral("testPopupBtn2")},
                         {QStringLiteral("testPopupChoice1"), QStringLiteral("testPopupChoice2")});
    m_wave = choice({QStringLiteral("waveGap1"), QStringLiteral("waveGap2"), QStringLiteral("waveGap3")},
                    {QStringLiteral("waveGapChoice1"), QStringLiteral("waveGapChoice2"), QStringLiteral("waveGapChoice3")});
}

QList<std::shared_ptr<rt::DisplayObject>> SettingChoices::buttons() const {
    QList<std::shared_ptr<rt::DisplayObject>> all;
    for (const Choice* c : {&m_mode, &m_newCard, &m_deck8, &m_testPopup, &m_wave}) all += c->buttons;
    return all;
}

void SettingChoices::save() {
    // The request is given only its kind, so callers put the new value into ZelCtrl before they
    // save.
    ZelFacade::gi().sendNotification(ZelCMD::COMMON_REQUEST, CommonRequestData(CommonRequestData::SETTING_STATE));
}

void SettingChoices::showValues() {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    m_newCard.select(ctrl.isRandomNewWord ? 0 : 1);
    // A stored gap of 5 gives index 1. A gap that is not in the table leaves -1, and no wave mark
    // is lit.
    int wave = -1;
    for (int i = 0; i < 3; ++i)
        if (ctrl.waveGap == WAVE_GAPS[i]) wave = i;
    m_wave.select(wave);
    m_deck8.select(ctrl.isDeck8WriteMode ? 0 : 1);
    m_testPopup.select(ctrl.isTestChoicePopup ? 0 : 1);
}

void SettingChoices::showMode() { m_mode.select(ZelCtrl::gi().isEasyMode ? 0 : 1); }

void SettingChoices::forceEasyMode() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    m_deck8.setEnabled(false);
    m_newCard.setEnabled(false);
    ctrl.isRandomNewWord = true;
    m_newCard.select(0);
    // Two requests go out, this one before deck 8's value is set. The mode itself and its marks
    // are left to the caller.
    save();
    ctrl.isDeck8WriteMode = false;
    m_deck8.select(1);
    save();
}

void SettingChoices::chooseMode(bool easy) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    if (ctrl.isVaskMember) {
        ZelFacade::gi().sendNotification(BaseView::POPUP_OPEN,
                                         PopupData(PopupData::NONE, PopupMsg::gi().getMsg(PopupMsg::ASK_MASTER)));
        // Returns before the mode, the marks or the listener are touched, so a refused click
        // changes nothing here.
        return;
    }
    // The flag is set before modeChanged runs, so a handler that reads ZelCtrl finds the new mode.
    ctrl.isEasyMode = easy;
    if (modeChanged) modeChanged(easy);
    showMode();
    StudyModeSetting::saveRequestStudyMode(easy ? StudyModeSetting::EASY : StudyModeSetting::NORMAL);
    if (easy) {
        forceEasyMode();
    } else {
        m_newCard.setEnabled(true);
        m_deck8.setEnabled(true);
        // Normal mode puts deck 8 on writing, even when normal was already chosen. New cards keep
        // their present value and are only unlocked.
        ctrl.isDeck8WriteMode = true;
        m_deck8.select(0);
        save();
    }
}

bool SettingChoices::press(const rt::EventDispatcher* pressed) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    if (const int at = m_mode.indexOf(pressed); at >= 0) {
        chooseMode(at == 0);
    } else if (const int at = m_newCard.indexOf(pressed); at >= 0) {
        ctrl.isRandomNewWord = at == 0;
        m_newCard.select(at);
        save();
    } else if (const int at = m_deck8.indexOf(pressed); at >= 0) {
        ctrl.isDeck8WriteMode = at == 0;
        m_deck8.select(at);
        save();
    } else if (const int at = m_testPopup.indexOf(pressed); at >= 0) {
        ctrl.isTestChoicePopup = at == 0;
        m_testPopup.select(at);
        save();
    } else if (const int at = m_wave.indexOf(pressed); at >= 0) {
        ctrl.waveGap = WAVE_GAPS[at];
        m_wave.select(at);
        save();
    } else {
        return false;
    }
    return true;
}

} // namespace zel
