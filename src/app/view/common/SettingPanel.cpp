#include "app/view/common/SettingPanel.h"

#include "app/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ViewValues.h"
#include "app/consts/ZelCMD.h"
#include "app/control/MenuControl.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/model/module/StudyModeSetting.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/view/common/Guide.h"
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

void SettingPanel::Choice::select(int index) const {
    for (int i = 0; i < marks.size(); ++i) marks[i]->gotoAndStop(i == index ? 2 : 1);
}

void SettingPanel::Choice::setEnabled(bool enabled) const {
    const double alpha = enabled ? 1.0 : ViewValues::DISABLED;
    for (const auto& mark : marks) mark->setAlpha(alpha);
    for (const auto& button : buttons) {
        button->setAlpha(alpha);
        if (auto interactive = std::dynamic_pointer_cast<rt::InteractiveObject>(button)) interactive->setMouseEnabled(enabled);
        if (auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(button)) container->setMouseChildren(enabled);
    }
}

SettingPanel::Choice SettingPanel::choice(const QStringList& buttons, const QStringList& marks) const {
    Choice made;
    for (const QString& name : buttons) made.buttons.append(part(QStringLiteral("settingList.") + name));
    for (const QString& name : marks) made.marks.append(part<rt::MovieClip>(QStringLiteral("settingList.") + name));
    return made;
}

SettingPanel::SettingPanel() : SymbolView(QStringLiteral("SettingPanel")) {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    // 1. The controls and every button heard (the slider comes with the first report page).
    m_closeBtn = part(QStringLiteral("closeBtn"));
    m_longStudyMc = part(QStringLiteral("longStudyMc"));
    m_settingList = part<rt::MovieClip>(QStringLiteral("settingList"));
    m_appGuideBtn = part(QStringLiteral("settingList.appGuideBtn"));
    m_bugReportMc = part(QStringLiteral("settingList.bugReportMc"));
    m_studyInfoTf = part<rt::TextField>(QStringLiteral("settingList.studyInfoTf"));
    m_mode = choice({QStringLiteral("easyModeBtn"), QStringLiteral("normalModeBtn")},
                    {QStringLiteral("easyModeCheck"), QStringLiteral("normalModeCheck")});
    m_newCard = choice({QStringLiteral("aTypeTrueBtn"), QStringLiteral("aTypeFalseBtn")},
                       {QStringLiteral("aTypeCheck1"), QStringLiteral("aTypeCheck2")});
    m_deck8 = choice({QStringLiteral("d8SenBtn"), QStringLiteral("d8ChoiceBtn")}, {QStringLiteral("d8Check1"), QStringLiteral("d8Check2")});
    m_testPopup = choice({QStringLiteral("testPopupBtn1"), QStringLiteral("testPopupBtn2")},
                         {QStringLiteral("testPopupChoice1"), QStringLiteral("testPopupChoice2")});
    m_wave = choice({QStringLiteral("waveGap1"), QStringLiteral("waveGap2"), QStringLiteral("waveGap3")},
                    {QStringLiteral("waveGapChoice1"), QStringLiteral("waveGapChoice2"), QStringLiteral("waveGapChoice3")});
    for (const Choice* c : {&m_mode, &m_newCard, &m_deck8, &m_testPopup, &m_wave}) m_listened += c->buttons;
    m_listened += {m_appGuideBtn, m_bugReportMc, m_closeBtn};
    for (const auto& button : m_listened) button->addEventListener(rt::MouseEvent::CLICK, this, &SettingPanel::onButton);

    // 2. The stored values, shown without saving.
    showValues();
    // 3. The long-study shortcut, when long-term cards wait and nothing rules it out.
    m_longStudyOffered = !ctrl.isSL && ctrl.isMasterStudyReady() && !ctrl.isEasyMode;
    if (m_longStudyOffered) {
        m_longStudyMc->setX(0);
        m_longStudyMc->addEventListener(rt::MouseEvent::CLICK, this, &SettingPanel::onButton);
        m_listened.append(m_longStudyMc);
    }
    // 4, 5. The mode marks and the last lesson.
    showModeMarks();
    m_studyInfoTf->setText(ctrl.lastLessonList.isEmpty() ? QString()
                                                         : QStringLiteral("> ") + ctrl.lastLessonList.first().getLocation());
    // 6. Easy mode holds new cards on random exercises and deck 8 on the choice test: saved each time.
    if (ctrl.isEasyMode) forceEasyMode();
    // 7. The list in its scroller, below the shortcut when it shows.
    m_settingList->setY(0);
    m_scroller = std::make_shared<rt::TouchScroller>();
    m_scroller->setName(QStringLiteral("scroller"));
    const double top = m_longStudyOffered ? LIST_TOP_WITH_SHORTCUT : LIST_TOP;
    SettingTouchScroll::setDefault(*m_scroller, m_settingList, *this, {0, top, STAGE_WIDTH, STAGE_HEIGHT - top}, {});
}

SettingPanel::~SettingPanel() = default;

void SettingPanel::showValues() {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    m_newCard.select(ctrl.isRandomNewWord ? 0 : 1);
    const uint gaps[] = {3, 5, 6};
    int wave = -1;
    for (int i = 0; i < 3; ++i)
        if (ctrl.waveGap == gaps[i]) wave = i;
    m_wave.select(wave);
    m_deck8.select(ctrl.isDeck8WriteMode ? 0 : 1);
    m_testPopup.select(ctrl.isTestChoicePopup ? 0 : 1);
}

void SettingPanel::showModeMarks() {
    m_mode.select(ZelCtrl::gi().isEasyMode ? 0 : 1);
}

void SettingPanel::save() {
    ZelFacade::gi().sendNotification(ZelCMD::COMMON_REQUEST, CommonRequestData(CommonRequestData::SETTING_STATE));
}

void SettingPanel::forceEasyMode() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    m_deck8.setEnabled(false);
    ctrl.isRandomNewWord = true;
    m_newCard.select(0);
    save();
    ctrl.isDeck8WriteMode = false;
    m_deck8.select(1);
    save();
    m_newCard.setEnabled(false);
}

void SettingPanel::askMaster() {
    popup(PopupMsg::ASK_MASTER);
}

void SettingPanel::onButton(rt::MouseEvent& event) {
    if (isDisposed()) return;
    ZelCtrl& ctrl = ZelCtrl::gi();
    const auto* pressed = event.currentTarget();
    const auto is = [pressed](const std::shared_ptr<rt::DisplayObject>& button) { return pressed == button.get(); };
    if (is(m_mode.buttons[0])) {
        if (ctrl.isVaskMember) return askMaster();
        ctrl.isEasyMode = true;
        showModeMarks();
        StudyModeSetting::saveRequestStudyMode(StudyModeSetting::EASY);
        m_newCard.setEnabled(false);
        ctrl.isRandomNewWord = true;
        m_newCard.select(0);
        save();
        m_deck8.setEnabled(false);
        ctrl.isDeck8WriteMode = false;
        m_deck8.select(1);
        save();
    } else if (is(m_mode.buttons[1])) {
        if (ctrl.isVaskMember) return askMaster();
        ctrl.isEasyMode = false;
        showModeMarks();
        StudyModeSetting::saveRequestStudyMode(StudyModeSetting::NORMAL);
        m_newCard.setEnabled(true);
        m_deck8.setEnabled(true);
        ctrl.isDeck8WriteMode = true;
        m_deck8.select(0);
        save();
    } else if (is(m_newCard.buttons[0]) || is(m_newCard.buttons[1])) {
        ctrl.isRandomNewWord = is(m_newCard.buttons[0]);
        showValues();
        save();
    } else if (is(m_deck8.buttons[0]) || is(m_deck8.buttons[1])) {
        ctrl.isDeck8WriteMode = is(m_deck8.buttons[0]);
        showValues();
        save();
    } else if (is(m_testPopup.buttons[0]) || is(m_testPopup.buttons[1])) {
        ctrl.isTestChoicePopup = is(m_testPopup.buttons[0]);
        showValues();
        save();
    } else if (is(m_wave.buttons[0]) || is(m_wave.buttons[1]) || is(m_wave.buttons[2])) {
        const uint gaps[] = {3, 5, 6};
        for (int i = 0; i < 3; ++i)
            if (is(m_wave.buttons[i])) m_wave.select(i), ctrl.waveGap = gaps[i];
        save();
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
    ZelCtrl::gi().isSL = true;
    MenuControl::gi().goStudy();
    dispatchEvent(rt::Event::CLOSE, true);
}

void SettingPanel::onReport() {
    if (ZelCtrl::gi().isBlockWrite) {
        popup(PopupMsg::STOP_BLOCK_WRITE);
        return;
    }
    if (m_reportInView) return;
    // An earlier page stays in the panel, out of view, under its own name.
    if (m_bugReport) {
        m_bugReport->removeEventListener(rt::Event::CANCEL, this, &SettingPanel::onReportCancel);
        m_oldReports.append(m_bugReport);
        m_bugReport->setName(QStringLiteral("BugReport%1").arg(m_oldReports.size()));
    }
    m_bugReport = std::make_shared<BugReport>();
    m_bugReport->setPosition(REPORT_X, REPORT_Y);
    m_bugReport->addEventListener(rt::Event::CANCEL, this, &SettingPanel::onReportCancel);
    addChild(m_bugReport);
    m_reportInView = true;
    // The slider moves the panel itself, so it is made once the panel is shared-owned.
    if (!m_slider) m_slider = std::make_shared<korvane7::Slider>(sharedAs<rt::DisplayObject>(), QStringLiteral("x"));
    const double width = ZelCtrl::gi().appWid > 0 ? ZelCtrl::gi().appWid : STAGE_WIDTH;
    m_slider->move(-width);
    std::weak_ptr<BugReport> page = m_bugReport;
    m_reportInit = rt::TimerHandle::timeout(REPORT_INIT_DELAY_MS, [page] {
        if (auto alive = page.lock()) alive->init();
    }, this);
}

void SettingPanel::onReportCancel(rt::Event& event) {
    if (event.currentTarget() != m_bugReport.get()) return;
    m_reportInView = false;
    if (m_slider) m_slider->move(0);
}

void SettingPanel::bugSendOk() {
    if (m_bugReport && m_reportInView) m_bugReport->bugSendOk();
}

void SettingPanel::dispose() {
    if (isDisposed()) return;
    for (const auto& button : m_listened) button->removeEventListener(rt::MouseEvent::CLICK, this, &SettingPanel::onButton);
    m_listened.clear();
    m_reportInit.reset();
    m_longStudy.reset();
    if (m_guide) m_guide->dispose();
    m_guide.reset();
    if (m_slider) m_slider->dispose();
    if (m_bugReport) {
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
