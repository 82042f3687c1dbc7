#include "app/view/community/WriteCommentField.h"

#include "app/ZelCtrl.h"
#include "app/consts/CommunityView.h"
#include "app/model/vo/CommunityValue.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

namespace zel {

WriteCommentField::WriteCommentField() : SymbolView(QStringLiteral("WriteCommentField")) {
    setName(QStringLiteral("writeCommentField"));
    m_registerBtn = part(QStringLiteral("registerBtn"));
    m_prompt = part(QStringLiteral("prompt"));
    m_commentTf = part<rt::TextField>(QStringLiteral("commentTf"));
    if (auto interactive = std::dynamic_pointer_cast<rt::InteractiveObject>(m_prompt)) interactive->setMouseEnabled(false);
    if (ZelCtrl::gi().isMobile) m_commentTf->setVisible(false);
    addEventListener(rt::MouseEvent::CLICK, this, &WriteCommentField::onTap);
    m_listening = true;
    m_iv = rt::TimerHandle::interval(CHECK_MS, [this] { check(); }, this);
}

WriteCommentField::~WriteCommentField() = default;

void WriteCommentField::setPosY(double y) {
    m_keepPositionY = y;
    setY(y);
}

void WriteCommentField::onTap() {
    if (isDisposed() || !ZelCtrl::gi().isMobile) return;
    QString eventName = CommunityView::EVENT_GUEST_BLOCK;
    if (!ZelCtrl::gi().isGuest) {
        CommunityValue::gi().isWriteOfComment = true;
        eventName = CommunityView::EVENT_GO_COMMENT2;
    }
    korvane7::CustomEvent event(CommunityView::COMMU_CUSTOM_EVENT, korvane7::CustomEventData(eventName));
    dispatchEvent(event);
}

void WriteCommentField::check() {
    if (isDisposed()) return;
    if (korvane7::StringTool::getOnlySpelling(m_commentTf->text()).isEmpty() && !m_commentTf->text().isEmpty())
        m_commentTf->setText(QStringLiteral(""));
    const bool empty = m_commentTf->text().isEmpty();
    m_prompt->setVisible(empty);
    if (empty && ZelCtrl::gi().isMobile) setY(m_keepPositionY);
}

void WriteCommentField::dispose() {
    m_iv.reset();
    if (m_listening) removeEventListener(rt::MouseEvent::CLICK, this, &WriteCommentField::onTap);
    m_listening = false;
    SymbolView::dispose();
}

} // namespace zel
