#pragma once

#include "app/view/kit/SymbolView.h"
#include "runtime/core/TimerHandle.h"

#include <QList>
#include <memory>

namespace korvane7 {
class Slider;
}
namespace rt {
class Event;
class MouseEvent;
class MovieClip;
class TextField;
class TouchScroller;
}

namespace zel {

class BugReport;
class Guide;
class SettingChoices;

// The full-screen settings panel of the phone form: the study mode, how new cards and deck-8 cards
// are asked, the timed tests' ready panel and the wave size, each saved to the service at every
// tap (always the whole settings string); the app guide; the card error report page, which slides
// in from the right; and, when long-term cards are due, a shortcut into study. ZelCtrl holds every
// value. The panel dispatches a bubbling "close" when it is to go; the shell disposes it.
class SettingPanel : public SymbolView {
public:
    static constexpr int LONG_STUDY_DELAY_MS = 10;
    static constexpr int REPORT_INIT_DELAY_MS = 1000;
    static constexpr double REPORT_X = 750;
    static constexpr double REPORT_Y = 128;
    static constexpr double LIST_TOP = 128;
    static constexpr double LIST_TOP_WITH_SHORTCUT = 383;
    static constexpr double STAGE_HEIGHT = 1334;

    SettingPanel();
    ~SettingPanel() override;

    // The service saved a card error report: the open report page says so.
    void bugSendOk();
    void dispose() override;

    bool isLongStudyOffered() const { return m_longStudyOffered; }
    bool isReportInView() const { return m_reportInView; }
    const std::shared_ptr<BugReport>& bugReport() const { return m_bugReport; }
    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_scroller; }

private:
    void onButton(rt::MouseEvent& event);
    void onLongStudy();
    void onReport();
    void onReportCancel(rt::Event& event);
    void openGuide();

    std::shared_ptr<rt::DisplayObject> m_closeBtn;
    std::shared_ptr<rt::DisplayObject> m_longStudyMc;
    std::shared_ptr<rt::MovieClip> m_settingList;
    std::shared_ptr<rt::DisplayObject> m_appGuideBtn;
    std::shared_ptr<rt::DisplayObject> m_bugReportMc;
    std::shared_ptr<rt::TextField> m_studyInfoTf;
    std::unique_ptr<SettingChoices> m_choices;
    QList<std::shared_ptr<rt::DisplayObject>> m_listened;

    std::shared_ptr<korvane7::Slider> m_slider;
    std::shared_ptr<rt::TouchScroller> m_scroller;
    std::shared_ptr<Guide> m_guide;
    std::shared_ptr<BugReport> m_bugReport;
    QList<std::shared_ptr<BugReport>> m_oldReports;
    rt::TimerHandle m_reportInit;
    rt::TimerHandle m_longStudy;
    bool m_longStudyOffered = false;
    bool m_reportInView = false;
};

} // namespace zel
