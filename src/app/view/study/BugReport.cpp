/*
 * Loads the stored reports into a column of rows and sends new ones. init asks for the list, and
 * responseList builds the rows, adds a scroller if there are any and only then connects the
 * buttons. A submitted text is either refused in a popup or sent, and bugSendOk sets the flag that
 * makes the popup's OK leave the page. The constructor and dispose send a matching pair of key
 * notifications, so dispose must run for the shell to get its keys back.
 */
#include "app/view/study/BugReport.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ZelCMD.h"
#include "app/model/NextStep.h"
#include "app/model/SystemProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/model/vo/WordCardData.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/study/CardErrorReport.h"
#include "app/view/study/RowReport.h"
#include "korvane7/data/BadWordsFilter.h"
#include "korvane7/data/StringTool.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"

namespace zel {

namespace {
constexpr SettingTouchScroll::Viewport PHONE_LIST{0, 710, 750, 485};
} // namespace

BugReport::BugReport() : SymbolView(QStringLiteral("BugReport")) {
    m_reportTf = part<rt::TextField>(QStringLiteral("reportTf"));
    m_mentTf = part<rt::TextField>(QStringLiteral("mentTf"));
    m_submitBtn = part(QStringLiteral("submitBtn"));
    m_cancelBtn = part(QStringLiteral("cancelBtn"));
    // The hint takes no mouse input, so it is never the target of a click.
    m_mentTf->setMouseEnabled(false);
    m_rowPanel = std::make_shared<rt::Sprite>();
    m_rowPanel->setName(QStringLiteral("rowPanel"));
    addChild(m_rowPanel);
    // The member types here: the shell stops turning key presses into its key notifications.
    ZelFacade::gi().sendNotification(BaseView::PRESS_REMOVE_EVENT);
}

BugReport::~BugReport() = default;

void BugReport::init() {
    // m_loading is not reset, so the list is requested once per page; a second reply would append
    // the same rows again.
    if (isDisposed() || m_loading) return;
    m_loading = true;
    m_mentTf->setVisible(false);
    SystemProxy::requestOwnReports(*this, LIST_PAGE_SIZE,
                                   [](BugReport& self, const korvane7::JsonReader& list) { self.responseList(list); });
}

void BugReport::responseList(const korvane7::JsonReader& stored) {
    // The reply can arrive after the page is gone.
    if (isDisposed()) return;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        auto row = std::make_shared<RowReport>();
        row->setName(QStringLiteral("report%1").arg(i));
        row->setData(stored[static_cast<int>(i)]);
        row->addEventListener(RowReport::ROW_CHANGE, this, &BugReport::onRowChange);
        m_rowPanel->addChild(row);
        m_rows.append(row);
    }
    layoutRows();
    // With no rows m_scroller stays null, which onRowChange allows for.
    if (!m_rows.isEmpty()) {
        m_rowPanel->setY(0);
        m_scroller = std::make_shared<rt::TouchScroller>();
        m_scroller->setName(QStringLiteral("scroller"));
        SettingTouchScroll::setDefault(*m_scroller, m_rowPanel, *this, PHONE_LIST, {}, false);
        SettingTouchScroll::watchTapVersusDrag(*m_scroller);
    }
    // Only now do the buttons work: a report is sent, or the page left, once the list is there.
    m_submitBtn->addEventListener(rt::MouseEvent::CLICK, this, &BugReport::onButton);
    m_cancelBtn->addEventListener(rt::MouseEvent::CLICK, this, &BugReport::onButton);
    m_armed = true;
    if (m_popup.isOpen()) addChild(m_popup.view()); // a popup already open stays on top
}

// Restacks from the top, since a row that opens or closes moves those below it: heights 60, 140
// and 60 give y 0, 60 and 200.
void BugReport::layoutRows() {
    double y = 0;
    for (const auto& row : m_rows) {
        row->setY(y);
        y += row->rowHeight();
    }
}

void BugReport::onRowChange(rt::Event& event) {
    // A press that turned into a drag of the list must not open a row. Without a scroller every
    // change counts.
    if (m_scroller && !SettingTouchScroll::isTap(*m_scroller)) return;
    for (const auto& row : m_rows) {
        if (row.get() != event.currentTarget()) continue;
        row->chageState();
        layoutRows();
        return;
    }
}

void BugReport::onButton(rt::MouseEvent& event) {
    if (isDisposed()) return;
    if (event.currentTarget() == m_submitBtn.get()) submit();
    else if (event.currentTarget() == m_cancelBtn.get()) leaveSoon();
}

// An empty refusal means the text may go. The field keeps its text until bugSendOk, so nothing
// typed is lost before the service confirms.
void BugReport::submit() {
    const QString text = m_reportTf->text();
    const QString refused = CardErrorReport::refusal(text);
    if (!refused.isEmpty()) return showPopup(refused);
    CardErrorReport::send(text);
}

void BugReport::bugSendOk() {
    if (isDisposed()) return;
    m_reportTf->setText(QString());
    // The success is what the service said, not what the popup's text happens to read.
    m_isSuccess = true;
    showPopup(PopupMsg::BUG_SEND_OK);
}

void BugReport::showPopup(const QString& code) {
    auto popup = std::make_shared<CommonPopup>(PopupMsg::gi().getMsg(code));
    popup->setY(POPUP_Y);
    m_popup.show(popup, this, CommonPopup::EVENT_POPUP_OK, [this] {
        // The flag is read when OK is pressed: after a refusal the page stays, after a saved
        // report it leaves.
        if (m_isSuccess) leaveSoon();
    });
}

// The delay lets the click handler or popup callback return before a listener of the cancel event
// can dispose the page.
void BugReport::leaveSoon() {
    m_leave = rt::TimerHandle::timeout(LEAVE_DELAY_MS, [this] {
        if (!isDisposed()) dispatchEvent(rt::Event::CANCEL, true);
    }, this);
}

void BugReport::dispose() {
    if (isDisposed()) return;
    // Every key is the shell's again.
    ZelFacade::gi().sendNotification(BaseView::PRESS_ADD_EVENT, true);
    // A cancel still waiting is dropped, as the page is already going.
    m_leave.reset();
    m_scroller.reset();
    for (const auto& row : m_rows) {
        row->removeEventListener(RowReport::ROW_CHANGE, this, &BugReport::onRowChange);
        row->dispose();
    }
    m_rows.clear();
    m_popup.close();
    m_submitBtn->removeEventListener(rt::MouseEvent::CLICK, this, &BugReport::onButton);
    m_cancelBtn->removeEventListener(rt::MouseEvent::CLICK, this, &BugReport::onButton);
    SymbolView::dispose();
}

std::shared_ptr<CommonPopup> BugReport::popup() const { return m_popup.viewAs<CommonPopup>(); }

} // namespace zel
