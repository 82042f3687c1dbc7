#pragma once

#include "app/view/kit/ShellSlot.h"
#include "app/view/kit/SymbolView.h"
#include "runtime/core/TimerHandle.h"

#include <QList>
#include <memory>

namespace korvane7 {
class JsonReader;
}
namespace rt {
class Event;
class MouseEvent;
class TextField;
class TouchScroller;
}

namespace zel {

class CommonPopup;
class RowReport;

// The card error report page of the settings panel: a field for a new report on the card that was
// on screen (sent with that card's word index, or 0), and the member's earlier reports on board 4
// with the service's answers, as rows that open. Keys go to the field while the page lives (the
// shell's key handling is off until it is disposed). It leaves by a bubbling "cancel".
class BugReport : public SymbolView {
public:
    static constexpr int LEAVE_DELAY_MS = 10;
    static constexpr int LIST_PAGE_SIZE = 40;
    static constexpr double POPUP_Y = -128; // the page stands 128 below the stage's top

    BugReport();
    ~BugReport() override;

    // Hides the hint and loads the earlier reports; the buttons work once they have come.
    void init();
    // The service saved the report: the field is emptied and the thanks shown; its OK leaves.
    void bugSendOk();
    void dispose() override;

    const QList<std::shared_ptr<RowReport>>& rows() const { return m_rows; }
    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_scroller; }
    std::shared_ptr<CommonPopup> popup() const;
    bool isSuccess() const { return m_isSuccess; }
    bool isArmed() const { return m_armed; }

private:
    void responseList(const korvane7::JsonReader& stored);
    void layoutRows();
    void onRowChange(rt::Event& event);
    void onButton(rt::MouseEvent& event);
    void submit();
    void showPopup(const QString& code);
    void leaveSoon();

    std::shared_ptr<rt::TextField> m_reportTf;
    std::shared_ptr<rt::TextField> m_mentTf;
    std::shared_ptr<rt::DisplayObject> m_submitBtn;
    std::shared_ptr<rt::DisplayObject> m_cancelBtn;
    std::shared_ptr<rt::Sprite> m_rowPanel;
    QList<std::shared_ptr<RowReport>> m_rows;
    std::shared_ptr<rt::TouchScroller> m_scroller;
    ShellSlot m_popup{QStringLiteral("report popup"), this};
    rt::TimerHandle m_leave;
    bool m_isSuccess = false;
    bool m_armed = false;
    bool m_loading = false;
};

} // namespace zel
