/*
 * Builds the settings screen, sends each tap to its action and takes everything down in dispose().
 * The buttons share onButton(), which offers a tap to SettingChoices first and then compares it
 * with the panel's own buttons. The report page lies to the right inside the panel, and a slider
 * shifts the whole panel left to show it and back on cancel. Delayed work sits in timer handles
 * that dispose() resets.
 */
#include "app/view/common/SettingPanel.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ViewValues.h"
#include "app/consts/ZelCMD.h"
#include "app/control/MenuControl.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/model/module/StudyModeSetting.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/view/common/Guide.h"
#include "app/view/common/SettingChoices.h"
#include "app/view/study/BugReport.h"
#include "korvane7/viewControl/Slider.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"

namespace zel {

namespace {
constexpr double STAGE_WIDTH = 750;

void popup(const QString& code) {
    ZelFacade::gi().sendNotification(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, PopupMsg::gi().getMsg(code)));
}
} // namespace

SettingPanel::SettingPanel() : SymbolView(QStringLiteral("SettingPanel")) {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    // 1. The controls and every button heard (the slider comes with the first report page).
    m_closeBtn = part(QStringLiteral("closeBtn"));
    m_longStudyMc = part(QStringLiteral("longStudyMc"));
    m_settingList = part<rt::MovieClip>(QStringLiteral("settingList"));
    m_appGuideBtn = part(QStringLiteral("settingList.appGuideBtn"));
    m_bugReportMc = part(QStringLiteral("settingList.bugReportMc"));
    m_studyInfoTf = part<rt::TextField>(QStringLiteral("settingList.studyInfoTf"));
    // The prefix lets the choices use bare names: "easyModeBtn" is looked up as
    // "settingList.easyModeBtn". The lambda holds `this`, which owns m_choices.
    m_choices = std::make_unique<SettingChoices>([this](const QString& name) { return part(QStringLiteral("settingList.") + name); });
    // dispose() unhooks exactly the buttons in this list, so a button hooked later must be
    // appended too, as the shortcut is below.
    m_listened += m_choices->buttons();
    m_listened += {m_appGuideBtn, m_bugReportMc, m_closeBtn};
    for (const auto& button : m_listened) button->addEventListener(rt::MouseEvent::CLICK, this, &SettingPanel::onButton);

    // 2. The stored values, shown without saving.
    m_choices->showValues();
    // 3. The long-study shortcut, when long-term cards wait and nothing rules it out.
    m_longStudyOffered = !ctrl.isSL && ctrl.isMasterStudyReady() && !ctrl.isEasyMode;
    if (m_longStudyOffered) {
        m_longStudyMc->setX(0);
        m_longStudyMc->addEventListener(rt::MouseEvent::CLICK, this, &SettingPanel::onButton);
        m_listened.append(m_longStudyMc);
    }
    // 4, 5. The mode marks and the last lesson.
    m_choices->showMode();
    // The empty case comes first because first() needs an element.
    m_studyInfoTf->setText(ctrl.lastLessonList.isEmpty() ? QString()
                                                         : QStringLiteral("> ") + ctrl.lastLessonList.first().getLocation());
    // 6. Easy mode holds new cards on random exercises and deck 8 on the choice test: saved each time.
    if (ctrl.isEasyMode) m_choices->forceEasyMode();
    // 7. The list in its scroller, below the shortcut when it shows.
    m_settingList->setY(0);
    m_scroller = std::make_shared<rt::TouchScroller>();
    m_scroller->setName(QStringLiteral("scroller"));
    // With the shortcut the view starts at 383 and is 951 high; without it, 128 and 1206.
    const double top = m_longStudyOffered ? LIST_TOP_WITH_SHORTCUT : LIST_TOP;
    SettingTouchScroll::setDefault(*m_scroller, m_settingList, *this, {0, top, STAGE_WIDTH, STAGE_HEIGHT - top}, {});
}

// Defined here, where SettingChoices is a complete type; the unique_ptr could not delete it from
// the header's forward declaration.
SettingPanel::~SettingPanel() = default;

void SettingPanel::onButton(rt::MouseEvent& event) {
    if (isDisposed()) return;
    const auto* pressed = event.currentTarget();
    const auto is = [pressed](const std::shared_ptr<rt::DisplayObject>& button) { return pressed == button.get(); };
    if (m_choices->press(pressed)) {
        return;
    } else if (is(m_appGuideBtn)) {
        openGuide();
    } else if (is(m_bugReportMc)) {
        onReport();
    } else if (is(m_longStudyMc)) {
        m_longStudy = rt::TimerHandle::timeout(LONG_STUDY_DELAY_MS, [this] { onLongStudy(); }, this);
    } else if (is(m_closeBtn)) {
        dispatchEvent(rt::Event::CLOSE, true);
    }
}

void SettingPanel::openGuide() {
    m_guide = std::make_shared<Guide>();
    m_guide->setFirstGuide();
    addChild(m_guide);
}

void SettingPanel::onLongStudy() {
    if (isDisposed()) return;
    const auto self = sharedAs<SettingPanel>(); // the study start may tear screens down inside the call
    // Set before goStudy(), so the study start already finds the flag on.
    ZelCtrl::gi().isSL = true;
    MenuControl::gi().goStudy();
    dispatchEvent(rt::Event::CLOSE, true);
}

void SettingPanel::onReport() {
    if (ZelCtrl::gi().isBlockWrite) {
        popup(PopupMsg::STOP_BLOCK_WRITE);
        return;
    }
    // Without this a second tap would retire the page on show and open another.
    if (m_reportInView) return;
    // An earlier page stays in the panel, out of view, under its own name.
    if (m_bugReport) {
        // A retired page is no longer heard, so its cancel cannot slide the panel.
        m_bugReport->removeEventListener(rt::Event::CANCEL, this, &SettingPanel::onReportCancel);
        m_oldReports.append(m_bugReport);
        // The size is read after the append, so the first retired page becomes "BugReport1" and
        // the next "BugReport2".
        m_bugReport->setName(QStringLiteral("BugReport%1").arg(m_oldReports.size()));
    }
    m_bugReport = std::make_shared<BugReport>();
    m_bugReport->setPosition(REPORT_X, REPORT_Y);
    m_bugReport->addEventListener(rt::Event::CANCEL, this, &SettingPanel::onReportCancel);
    addChild(m_bugReport);
    m_reportInView = true;
    // The slider moves the panel itself, so it is made once the panel is shared-owned.
    if (!m_slider) m_slider = std::make_shared<korvane7::Slider>(sharedAs<rt::DisplayObject>(), QStringLiteral("x"));
    // The page sits at x 750 in the panel, so with a width of 750 the panel moves to -750 and the
    // page lands at 0. A width of 0 or less falls back to STAGE_WIDTH.
    const double width = ZelCtrl::gi().appWid > 0 ? ZelCtrl::gi().appWid : STAGE_WIDTH;
    m_slider->move(-width);
    // The timer holds the page weakly, so waiting does not keep it alive, and a page gone by then
    // is skipped.
    std::weak_ptr<BugReport> page = m_bugReport;
    m_reportInit = rt::TimerHandle::timeout(REPORT_INIT_DELAY_MS, [page] {
        if (auto alive = page.lock()) alive->init();
    }, this);
}

void SettingPanel::onReportCancel(rt::Event& event) {
    if (event.currentTarget() != m_bugReport.get()) return;
    // The cancelled page stays a child of the panel until dispose(); clearing the flag lets the
    // next report tap build a new one.
    m_reportInView = false;
    if (m_slider) m_slider->move(0);
}

void SettingPanel::bugSendOk() {
    // A confirmation that comes after the page was cancelled is dropped.
    if (m_bugReport && m_reportInView) m_bugReport->bugSendOk();
}

void SettingPanel::dispose() {
    if (isDisposed()) return;
    for (const auto& button : m_listened) button->removeEventListener(rt::MouseEvent::CLICK, this, &SettingPanel::onButton);
    m_listened.clear();
    // Both timers go before the objects their callbacks use.
    m_reportInit.reset();
    m_longStudy.reset();
    if (m_guide) m_guide->dispose();
    m_guide.reset();
    if (m_slider) m_slider->dispose();
    if (m_bugReport) {
        // Unhooked before the page is disposed, so a cancel sent during its teardown cannot reach
        // the slider disposed above.
        m_bugReport->removeEventListener(rt::Event::CANCEL, this, &SettingPanel::onReportCancel);
        m_bugReport->dispose();
    }
    m_bugReport.reset();
    for (const auto& old : m_oldReports) old->dispose();
    m_oldReports.clear();
    m_scroller.reset();
    SymbolView::dispose();
}

} // namespace zel
