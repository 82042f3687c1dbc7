/*
 * Shows notes as rows under a receive and a send tab, or one note in a reader laid over them.
 * setMsgList() is the way back to the rows: the tabs, OK and both delete actions pass m_list
 * through it again, which rebuilds the rows and drops the reader. openNote() goes the other way
 * and keeps the note's index in m_current, where -1 means none is open. Read and delete marks are
 * set in m_list at once, without waiting for an answer to the request sent through SystemProxy.
 * dispose() reports whether unread notes remain.
 */
#include "app/view/common/MessageBox.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/model/SystemProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/view/common/MessageRow.h"
#include "app/view/common/MessageView.h"
#include "korvane7/system/Log.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"

#include <QStringList>

namespace zel {

namespace {

// Gives null, after a log line, when no proxy is registered, so each caller tests the result
// before using it.
std::shared_ptr<SystemProxy> systemProxy() {
    auto proxy = ZelFacade::gi().retrieveProxyAs<SystemProxy>(SystemProxy::NAME);
    if (!proxy) korvane7::Log::send(QStringLiteral("notes box: no session proxy for the request"));
    return proxy;
}

bool isUnreadReceived(const MessageData& note) { return !note.isSendMsg && !note.isRead; }
} // namespace

const MessageBoxLayout& MessageBox::phoneLayout() {
    static const MessageBoxLayout phone{{108, 411, 532, 447}, 120, MessageRow::PHONE_FONT_SIZE, MessageView::PHONE_FONT_SIZE};
    return phone;
}

const MessageBoxLayout& MessageBox::desktopLayout() {
    static const MessageBoxLayout desktop{{827, 240, 367, 310}, 88, MessageRow::DESKTOP_FONT_SIZE,
                                          MessageView::DESKTOP_FONT_SIZE};
    return desktop;
}

MessageBox::MessageBox(const MessageBoxLayout& layout) : SymbolView(QStringLiteral("MessageBox")), m_layout(layout) {
    m_tabReceive = part<rt::MovieClip>(QStringLiteral("tabReceive"));
    m_tabSend = part<rt::MovieClip>(QStringLiteral("tabSend"));
    m_cntMc = part(QStringLiteral("cntMc"));
    m_cntTf = part<rt::TextField>(QStringLiteral("cntMc.tf"));
    m_emptyTf = part<rt::TextField>(QStringLiteral("emptyTf"));
    m_deleteReadBtn = part(QStringLiteral("deleteReadBtn"));
    m_closeBtn = part(QStringLiteral("closeBtn"));
    m_replyBtn = part(QStringLiteral("replyBtn"));
    m_okBtn = part(QStringLiteral("okBtn"));
    m_deleteBtn = part(QStringLiteral("deleteBtn"));
    m_sendBtn = part(QStringLiteral("sendBtn"));
    m_cancelBtn = part(QStringLiteral("cancelBtn"));

    // The box starts in its list state: these belong to an open note, to a reply or to an unread
    // count, and none of them exists yet.
    for (const auto& hidden : {m_cancelBtn, m_sendBtn, m_cntMc, m_replyBtn, m_okBtn, m_deleteBtn}) hidden->setVisible(false);
    m_emptyTf->setVisible(false);
    m_rowPanel = std::make_shared<rt::Sprite>();
    m_rowPanel->setName(QStringLiteral("rowPanel"));
    addChild(m_rowPanel);
    selectTab(true);
    m_buttons = {std::static_pointer_cast<rt::DisplayObject>(m_tabReceive), std::static_pointer_cast<rt::DisplayObject>(m_tabSend),
                 m_deleteReadBtn, m_closeBtn, m_replyBtn, m_okBtn, m_deleteBtn, m_sendBtn, m_cancelBtn};
    // One handler serves all the buttons and tells them apart by pointer. The list is kept so that
    // dispose() can take the same listeners off.
    for (const auto& button : m_buttons) button->addEventListener(rt::MouseEvent::CLICK, this, &MessageBox::onButton);

    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.isNotesBoxSeen = true;
    if (ctrl.isNewMessage) {
        // The box opened for new notes shows the latest unread one at once, this one time.
        ctrl.isNewMessage = false;
        m_openUnreadOnce = true;
    }
}

MessageBox::~MessageBox() = default;

QString MessageBox::tabType() const {
    return m_isReceiveTab ? MessageData::TRANS_TYPE_RECEIVE : MessageData::TRANS_TYPE_SEND;
}

int MessageBox::unreadCount() const {
    int count = 0;
    for (const MessageData& note : m_list)
        if (isUnreadReceived(note)) ++count;
    return count;
}

void MessageBox::selectTab(bool receive) {
    m_isReceiveTab = receive;
    m_tabReceive->gotoAndStop(receive ? 2 : 1);
    m_tabSend->gotoAndStop(receive ? 1 : 2);
}

void MessageBox::clearRows() {
    for (const auto& row : m_rows) {
        row->removeEventListener(rt::MouseEvent::CLICK, this, &MessageBox::onRowClick);
        row->dispose();
    }
    m_rows.clear();
}

void MessageBox::closeReader() {
    if (m_reader) m_reader->dispose();
    m_reader.reset();
    m_current = -1;
}

void MessageBox::setMsgList(const QList<MessageData>& list) {
    if (isDisposed()) return;
    m_sendBtn->setVisible(false);
    m_cancelBtn->setVisible(false);
    m_cntMc->setVisible(false);
    m_isReplyMode = false;

    clearRows();
    // m_current is an index into the old list, so it is reset before that list is replaced.
    closeReader();
    m_deleteReadBtn->setVisible(true);
    m_deleteBtn->setVisible(false);
    m_replyBtn->setVisible(false);
    m_okBtn->setVisible(false);
    // The box's own handlers pass m_list itself, which makes this a self-assignment and leaves the
    // list as it is.
    m_list = list;
    m_hasList = true;
    m_rowPanel->setVisible(true);

    for (const MessageData& note : m_list) {
        // On the receive tab a sent note has isSendMsg true, equal to m_isReceiveTab, and is
        // skipped; on the send tab both are false for a received note, which is skipped likewise.
        if (note.isDelete || note.isSendMsg == m_isReceiveTab) continue;
        auto row = std::make_shared<MessageRow>(m_layout.rowFontSize);
        row->setData(note);
        row->setName(QStringLiteral("row%1").arg(m_rows.size()));
        // The row count before the append is this row's place, so skipped notes leave no gap: with
        // a pitch of 120 the third row shown sits at 240.
        row->setY(m_layout.rowPitch * static_cast<double>(m_rows.size()));
        row->addEventListener(rt::MouseEvent::CLICK, this, &MessageBox::onRowClick);
        m_rowPanel->addChild(row);
        m_rows.append(row);
    }
    m_emptyTf->setVisible(m_rows.isEmpty());
    if (!m_rows.isEmpty()) {
        const bool firstScroller = !m_scroller;
        // The scroller is made for the first list that has rows and then reused. It is set up
        // again for each such list, but the tap watch is added only once, when it is new.
        if (firstScroller) {
            m_scroller = std::make_shared<rt::TouchScroller>();
            m_scroller->setName(QStringLiteral("scroller"));
        }
        SettingTouchScroll::setDefault(*m_scroller, m_rowPanel, *this, m_layout.window, m_layout.window);
        if (firstScroller) SettingTouchScroll::watchTapVersusDrag(*m_scroller);
    }

    // Counted over the whole list and not just the tab on show, so the number is the same under
    // both tabs.
    const int unread = unreadCount();
    m_cntMc->setVisible(unread > 0);
    if (unread > 0) m_cntTf->setText(QString::number(unread));

    // The flag is spent only when the receive tab is on and something is unread; until then it
    // waits for a later list. This step comes last because openNote() has to override the list
    // state set above.
    if (m_isReceiveTab && m_openUnreadOnce && unread > 0) {
        m_openUnreadOnce = false;
        // Searching from the end opens the unread note that stands last in the list.
        for (int i = static_cast<int>(m_list.size()) - 1; i >= 0; --i) {
            if (!m_list[i].isDelete && isUnreadReceived(m_list[i])) {
                openNote(i);
                break;
            }
        }
    }
}

void MessageBox::onRowClick(rt::MouseEvent& event) {
    // A click that ends a drag of the rows is not a tap, so scrolling does not open a note.
    if (m_scroller && !SettingTouchScroll::isTap(*m_scroller)) return;
    for (const auto& row : m_rows) {
        if (row.get() != event.currentTarget()) continue;
        // The row's note is found in the list by its id: the list is what the buttons change.
        for (int i = 0; i < m_list.size(); ++i) {
            // The direction is compared along with the id, so a sent and a received note with the
            // same id are not taken for each other.
            if (m_list[i].idx == row->data().idx && m_list[i].isSendMsg == row->data().isSendMsg) {
                openNote(i);
                return;
            }
        }
    }
}

void MessageBox::openNote(int index) {
    // An index of -1 stops here, so calling this with m_current while no note is open does
    // nothing.
    if (index < 0 || index >= m_list.size() || isDisposed()) return;
    m_current = index;
    const MessageData& note = m_list[index];
    const bool answerable = !note.isSendMsg && note.isAnswerAble;
    m_replyBtn->setVisible(answerable);
    m_okBtn->setVisible(true);
    // OK stands at the right beside the reply button when the note can be answered, and alone in
    // the centre when it cannot.
    m_okBtn->setX(answerable ? BUTTON_RIGHT_X : BUTTON_ROW_CENTRE);
    m_replyBtn->setX(BUTTON_LEFT_X);
    m_sendBtn->setVisible(false);
    m_cancelBtn->setVisible(false);
    m_deleteBtn->setVisible(true);
    m_deleteReadBtn->setVisible(false);
    m_isReplyMode = false;
    m_emptyTf->setVisible(false);

    if (m_reader) m_reader->dispose();
    m_reader = std::make_shared<MessageView>(note, m_layout.noteFontSize);
    addChild(m_reader);
    // Added after the reader so that the button lies above it.
    addChild(m_deleteBtn);
    // The rows are only hidden; setMsgList() shows the panel again when it rebuilds them.
    m_rowPanel->setVisible(false);
}

void MessageBox::onButton(rt::MouseEvent& event) {
    const auto* pressed = event.currentTarget();
    if (pressed == m_tabReceive.get() || pressed == m_tabSend.get()) {
        selectTab(pressed == m_tabReceive.get());
        // Draws the same list under the new tab's filter, which also closes an open note and
        // leaves reply mode.
        setMsgList(m_list);
    } else if (pressed == m_closeBtn.get()) {
        dispose();
    } else if (pressed == m_okBtn.get()) {
        onOk();
    } else if (pressed == m_deleteBtn.get()) {
        onDelete();
    } else if (pressed == m_deleteReadBtn.get()) {
        onDeleteRead();
    } else if (pressed == m_replyBtn.get()) {
        onReply();
    } else if (pressed == m_cancelBtn.get()) {
        // Opening the same note again puts a new reader in place of the one in reply mode and
        // brings the reading buttons back.
        openNote(m_current);
    } else if (pressed == m_sendBtn.get()) {
        onSend();
    }
}

void MessageBox::onOk() {
    if (m_current < 0) return;
    MessageData& note = m_list[m_current];
    // The service is asked only for the first reading, so OK on a note already read just goes back
    // to the list.
    if (!note.isRead) {
        if (auto proxy = systemProxy()) proxy->requestReadMessage(note.idx);
        note.isRead = true;
    }
    setMsgList(m_list);
}

void MessageBox::onDelete() {
    if (m_current < 0) return;
    MessageData& note = m_list[m_current];
    note.isDelete = true;
    // unreadCount() does not look at isDelete, so a note deleted unread has to be marked read or
    // it would still be counted.
    note.isRead = true;
    // A copy, so the id passed on does not depend on the list entry while the request runs.
    const QString idx = note.idx;
    if (auto proxy = systemProxy()) proxy->requestDeleteMessage(tabType(), idx);
    setMsgList(m_list);
}

void MessageBox::onDeleteRead() {
    QStringList ids;
    for (int i = static_cast<int>(m_list.size()) - 1; i >= 0; --i) {
        MessageData& note = m_list[i];
        // Only read notes of the tab on show are taken; unread ones and those of the other tab
        // stay.
        if (!note.isRead || note.isSendMsg == m_isReceiveTab) continue;
        // A note deleted earlier in this box has gone from the service already: asking again for it
        // would have the service refuse the whole group.
        if (!note.isDelete) ids.append(note.idx);
        note.isDelete = true;
    }
    // With nothing new to delete, no request goes out and the rows stay as drawn.
    if (ids.isEmpty()) return;
    // The ids are joined in the order of the backward walk: read notes 3, 5 and 8 go out as
    // "8,5,3".
    if (auto proxy = systemProxy()) proxy->requestDeleteMessage(tabType(), ids.join(QLatin1Char(',')));
    setMsgList(m_list);
}

void MessageBox::onReply() {
    if (!m_reader) return;
    m_reader->replyMode();
    m_replyBtn->setVisible(false);
    m_okBtn->setVisible(false);
    m_sendBtn->setVisible(true);
    m_cancelBtn->setVisible(true);
    m_isReplyMode = true;
    if (auto field = m_reader->msgTf(); field && stage()) stage()->setFocus(field);
}

void MessageBox::onSend() {
    if (!m_isReplyMode || !m_reader || m_isSending) return;
    const MessageData note = m_reader->getData();
    // The prompt text still standing in the reply means that it was not filled in. Returning
    // before m_isSending is set leaves the send button working for the next try.
    if (note.reMsg == MessageView::PLZ_INPUT_MSG) {
        ZelFacade::gi().sendNotification(BaseView::POPUP_OPEN,
                                         PopupData(PopupData::NONE, PopupMsg::gi().getMsg(PopupMsg::PLZ_INPUT_MEMO)));
        return;
    }
    // One reply per tap of a filled editor: the box waits for the reloaded list that replaces it.
    m_isSending = true;
    if (auto proxy = systemProxy()) proxy->requestReplyMessage(note);
}

void MessageBox::dispose() {
    // Tells the rest of the app whether a received note is still unread; a box closed before its
    // first list reports false.
    bool unread = false;
    for (const MessageData& note : m_list) unread = unread || isUnreadReceived(note);
    ZelFacade::gi().sendNotification(BaseView::CHANGE_MSG_NEW, m_hasList && unread);
    if (isDisposed()) return;
    for (const auto& button : m_buttons) button->removeEventListener(rt::MouseEvent::CLICK, this, &MessageBox::onButton);
    m_buttons.clear();
    clearRows();
    closeReader();
    m_scroller.reset();
    SymbolView::dispose();
}

} // namespace zel
