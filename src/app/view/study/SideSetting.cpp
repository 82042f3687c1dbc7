/*
 * Shows the stored study settings and passes presses on them to SettingChoices, keeping only the
 * close and long-term buttons for itself. The constructor fills the panel from ZelCtrl before it
 * listens to the buttons, and dispose() takes off the same listeners.
 */
#include "app/view/study/SideSetting.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/SettingChoices.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/TextField.h"

namespace zel {

SideSetting::SideSetting() : SymbolView(QStringLiteral("SideSetting")) {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    m_closeBtn = part(QStringLiteral("closeBtn"));
    m_goLstudyBtn = part<rt::SimpleButton>(QStringLiteral("goLstudyBtn"));
    m_choices = std::make_unique<SettingChoices>([this](const QString& name) { return part(name); });
    // The mode can change while the panel is open, so SettingChoices calls back here to keep the
    // fade of the long-term button in step with it.
    m_choices->modeChanged = [this](bool easy) { fadeLongStudy(easy); };

    // 1. The long-term button: inactive in long-term study or while it is not ready.
    m_longActive = !ctrl.isSL && ctrl.isMasterStudyReady();
    if (!m_longActive) {
        // The up and over looks are both replaced by the drawing held in the hit-test state, so
        // the inactive button looks the same with or without the pointer on it.
        m_goLstudyBtn->setUpState(m_goLstudyBtn->hitTestState());
        m_goLstudyBtn->setOverState(m_goLstudyBtn->hitTestState());
        m_goLstudyBtn->setMouseEnabled(false);
    }
    fadeLongStudy(ctrl.isEasyMode);
    // 2-4. The mode, the last lesson and the options as stored (nothing saved).
    m_choices->showMode();
    part<rt::TextField>(QStringLiteral("studyInfoTf"))
        ->setText(ctrl.lastLessonList.isEmpty() ? QString()
                                                : QStringLiteral(" > ") + ctrl.lastLessonList.first().getLocation());
    m_choices->showValues();
    // 5. Easy mode holds new cards random and deck 8 on choice: both saved.
    if (ctrl.isEasyMode) m_choices->forceEasyMode();

    // The list is kept so that dispose() removes the listeners from exactly the buttons that
    // received them here.
    m_listened = m_choices->buttons();
    m_listened += {m_closeBtn, m_goLstudyBtn};
    for (const auto& button : m_listened) button->addEventListener(rt::MouseEvent::CLICK, this, &SideSetting::onButton);
}

// Defined here, where SettingChoices is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
SideSetting::~SideSetting() = default;

void SideSetting::fadeLongStudy(bool easy) { m_goLstudyBtn->setAlpha(easy ? 0.5 : 1.0); }

void SideSetting::onButton(rt::MouseEvent& event) {
    if (isDisposed()) return;
    const auto* pressed = event.currentTarget();
    // A true result means the button belonged to the settings and has been dealt with.
    if (m_choices->press(pressed)) return;
    if (pressed == m_closeBtn.get()) {
        // m_longActive is fixed when the panel is built, but easy mode is read at the press
        // because it can be switched in this same panel.
        dispose();
    } else if (pressed == m_goLstudyBtn.get() && m_longActive && !ZelCtrl::gi().isEasyMode) {
        ZelFacade::gi().sendNotification(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, LONG_STUDY_TEXT));
    }
}

void SideSetting::dispose() {
    if (isDisposed()) return;
    for (const auto& button : m_listened) button->removeEventListener(rt::MouseEvent::CLICK, this, &SideSetting::onButton);
    m_listened.clear();
    SymbolView::dispose();
}

} // namespace zel
