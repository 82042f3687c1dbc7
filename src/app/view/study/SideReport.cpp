/*
 * Takes the text of an error report, has CardErrorReport check it and sends it. The constructor
 * and dispose() form a pair: the first switches the shell's keys off and stops the test template,
 * the second undoes both. A sent report and the cancel button both end in dispose(), while a
 * refused text leaves the panel open.
 */
#include "app/view/study/SideReport.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/StudyView.h"
#include "app/view/study/CardErrorReport.h"
#include "korvane7/data/StringTool.h"
#include "runtime/display/FocusEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

namespace zel {

SideReport::SideReport() : SymbolView(QStringLiteral("SideReport")) {
    m_mentTf = part<rt::TextField>(QStringLiteral("mentTf"));
    m_submitBtn = part(QStringLiteral("submitBtn"));
    m_cancelBtn = part(QStringLiteral("cancelBtn"));
    m_mentTf->addEventListener(rt::FocusEvent::FOCUS_IN, this, &SideReport::onFocus);
    m_submitBtn->addEventListener(rt::MouseEvent::CLICK, this, &SideReport::onButton);
    m_cancelBtn->addEventListener(rt::MouseEvent::CLICK, this, &SideReport::onButton);
    ZelFacade& facade = ZelFacade::gi();
    facade.sendNotification(BaseView::PRESS_REMOVE_EVENT);
    facade.sendNotification(StudyView::STOP_TEST_TEMPLATE);
}

// Only the untouched prompt is cleared. The field's text is reduced by getOnlySpelling() before it
// is compared with INIT_TEXT, so a report already begun survives when the field gets the focus
// again.
void SideReport::onFocus(rt::Event&) {
    if (korvane7::StringTool::getOnlySpelling(m_mentTf->text()) == INIT_TEXT) m_mentTf->setText(QString());
}

void SideReport::onButton(rt::MouseEvent& event) {
    if (isDisposed()) return;
    if (event.currentTarget() == m_submitBtn.get()) submit();
    else if (event.currentTarget() == m_cancelBtn.get()) dispose();
}

void SideReport::submit() {
    const QString text = m_mentTf->text();
    // An empty result means the text is accepted. Otherwise it is the key of the message to show,
    // and the return keeps the panel and the typed text for another try.
    const QString refused = CardErrorReport::refusal(text, INIT_TEXT);
    if (!refused.isEmpty()) {
        ZelFacade::gi().sendNotification(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, PopupMsg::gi().getMsg(refused)));
        return;
    }
    CardErrorReport::send(text);
    dispose();
}

void SideReport::dispose() {
    // The guard makes the two notifications below go out once for each panel, matching the one
    // pair sent by the constructor.
    if (isDisposed()) return;
    m_mentTf->removeEventListener(rt::FocusEvent::FOCUS_IN, this, &SideReport::onFocus);
    m_submitBtn->removeEventListener(rt::MouseEvent::CLICK, this, &SideReport::onButton);
    m_cancelBtn->removeEventListener(rt::MouseEvent::CLICK, this, &SideReport::onButton);
    ZelFacade& facade = ZelFacade::gi();
    facade.sendNotification(BaseView::PRESS_ADD_EVENT, true);
    facade.sendNotification(StudyView::START_TEST_TEMPLATE);
    SymbolView::dispose();
}

} // namespace zel
