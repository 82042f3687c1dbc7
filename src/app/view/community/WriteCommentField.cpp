/*
 * Turns a click in the field under a post into a community page event. Two handlers hear the
 * clicks and each tests the platform itself: onTap() works on mobile and sends no text,
 * onRegister() works elsewhere and sends the typed text with the board index, so setBoardIdx() has
 * to come before the first send. A timer started in the constructor keeps text and prompt in step,
 * and dispose() stops it before the base class is torn down.
 */
#include "app/view/community/WriteCommentField.h"

#include "app/model/module/PostTextRules.h"
#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/model/module/ReplaceCode.h"
#include "app/model/vo/CommunityValue.h"
#include "korvane7/data/BadWordsFilter.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

#include <QStringList>
#include <any>

namespace zel {

WriteCommentField::WriteCommentField()
    : SymbolView(ZelCtrl::gi().isMobile ? QStringLiteral("WriteCommentField") : QStringLiteral("WriteCommentFieldDesktop")) {
    setName(QStringLiteral("writeCommentField"));
    m_registerBtn = part(QStringLiteral("registerBtn"));
    m_prompt = part(QStringLiteral("prompt"));
    m_commentTf = part<rt::TextField>(QStringLiteral("commentTf"));
    // With its mouse input off, the prompt does not take the clicks made over it.
    if (auto interactive = std::dynamic_pointer_cast<rt::InteractiveObject>(m_prompt)) interactive->setMouseEnabled(false);
    if (ZelCtrl::gi().isMobile) m_commentTf->setVisible(false);
    addEventListener(rt::MouseEvent::CLICK, this, &WriteCommentField::onTap);
    m_registerBtn->addEventListener(rt::MouseEvent::CLICK, this, &WriteCommentField::onRegister);
    m_listening = true;
    m_iv = rt::TimerHandle::interval(CHECK_MS, [this] { check(); }, this);
}

WriteCommentField::~WriteCommentField() = default;

// Stores y as well as moving there: on mobile check() puts an empty field back at the stored
// position, so a bare setY() would be undone at the next tick.
void WriteCommentField::setPosY(double y) {
    m_keepPositionY = y;
    setY(y);
}

void WriteCommentField::onTap() {
    if (isDisposed() || !ZelCtrl::gi().isMobile) return;
    QString eventName = CommunityView::EVENT_GUEST_BLOCK;
    if (!ZelCtrl::gi().isGuest) {
        // Raised before the event goes out, because WritePage reads the flag in its constructor
        // and would otherwise open for a new post.
        CommunityValue::gi().isWriteOfComment = true;
        eventName = CommunityView::EVENT_GO_COMMENT2;
    }
    korvane7::CustomEvent event(CommunityView::COMMU_CUSTOM_EVENT, korvane7::CustomEventData(eventName));
    dispatchEvent(event);
}

void WriteCommentField::onRegister() {
    if (isDisposed() || ZelCtrl::gi().isMobile) return;
    const auto send = [this](const QString& name, std::any value = {}) {
        korvane7::CustomEvent event(CommunityView::COMMU_CUSTOM_EVENT, korvane7::CustomEventData(name, std::move(value)));
        dispatchEvent(event);
    };
    if (ZelCtrl::gi().isGuest) {
        send(CommunityView::EVENT_GUEST_BLOCK);
        return;
    }
    if (ZelCtrl::gi().isBlockWrite) {
        send(CommunityView::EVENT_WRITE_BLOCK);
        return;
    }
    const PostTextRules::Verdict verdict = PostTextRules::check(m_commentTf->text());
    if (verdict == PostTextRules::Verdict::Blank) return;
    if (verdict == PostTextRules::Verdict::BadWord) {
        ZelFacade::gi().sendNotification(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, PopupMsg::gi().getMsg(PopupMsg::BAD_WORD)));
        return;
    }
    // The encoded copy is taken before the field is emptied, and the field is emptied before the
    // event leaves, so a second click finds no text to send again.
    const QString sendable = PostTextRules::sendable(m_commentTf->text());
    m_commentTf->setText(QStringLiteral(""));
    send(CommunityView::EVENT_INSERT_COMMENT, QStringList{m_boardIdx, sendable});
}

void WriteCommentField::check() {
    if (isDisposed()) return;
    // The emptiness test spares an already empty field a rewrite at every tick. A text such as "-
    // -" is cleared here and gets its prompt back in the same tick.
    if (PostTextRules::isBlank(m_commentTf->text()) && !m_commentTf->text().isEmpty())
        m_commentTf->setText(QStringLiteral(""));
    const bool empty = m_commentTf->text().isEmpty();
    m_prompt->setVisible(empty);
    if (empty && ZelCtrl::gi().isMobile) setY(m_keepPositionY);
}

void WriteCommentField::dispose() {
    m_iv.reset();
    // The flag makes a repeated dispose() skip the listeners.
    if (m_listening) {
        removeEventListener(rt::MouseEvent::CLICK, this, &WriteCommentField::onTap);
        m_registerBtn->removeEventListener(rt::MouseEvent::CLICK, this, &WriteCommentField::onRegister);
    }
    m_listening = false;
    SymbolView::dispose();
}

} // namespace zel
