#pragma once

#include "app/model/module/SettingTouchScroll.h"
#include "app/model/vo/MessageData.h"
#include "app/view/kit/SymbolView.h"

#include <QList>
#include <memory>

namespace rt {
class MouseEvent;
class MovieClip;
class TextField;
class TouchScroller;
}

namespace zel {

class MessageRow;
class MessageView;

// Where a form of the notes box lays out its list and how large it writes: the list's window, the
// rows' pitch and text size, and the text size of the note read.
struct MessageBoxLayout {
    SettingTouchScroll::Viewport window;
    double rowPitch;
    int rowFontSize;
    int noteFontSize;
};

// The member's notes: received and sent notes on two tabs, an unread badge, one note read at a
// time, marking it read, deleting it or every read note of the tab, and a reply to an answerable
// received note (replies always go to member 1000). The shell builds it with the list and holds
// it; closing it tells the main menu whether unread received notes remain (CHANGE_MSG_NEW).
class MessageBox : public SymbolView {
public:
    static constexpr double BUTTON_ROW_CENTRE = 375;
    static constexpr double BUTTON_LEFT_X = 255;
    static constexpr double BUTTON_RIGHT_X = 495;

    static const MessageBoxLayout& phoneLayout();
    // For the desktop's own art of the box; the phone's art standing in on the desktop keeps the
    // phone's layout, scaled with it.
    static const MessageBoxLayout& desktopLayout();

    explicit MessageBox(const MessageBoxLayout& layout = phoneLayout());
    ~MessageBox() override;

    void setMsgList(const QList<MessageData>& list);
    void dispose() override;

    bool isReceiveTab() const { return m_isReceiveTab; }
    bool isReplyMode() const { return m_isReplyMode; }
    const QList<MessageData>& list() const { return m_list; }
    const QList<std::shared_ptr<MessageRow>>& rows() const { return m_rows; }
    const std::shared_ptr<MessageView>& reader() const { return m_reader; }
    // Unread received notes of the list (both tabs), the badge's number.
    int unreadCount() const;

private:
    void onButton(rt::MouseEvent& event);
    void onRowClick(rt::MouseEvent& event);
    void selectTab(bool receive);
    void openNote(int index);
    void closeReader();
    void onOk();
    void onDelete();
    void onDeleteRead();
    void onReply();
    void onSend();
    void clearRows();
    QString tabType() const;

    const MessageBoxLayout& m_layout;
    std::shared_ptr<rt::MovieClip> m_tabReceive;
    std::shared_ptr<rt::MovieClip> m_tabSend;
    std::shared_ptr<rt::DisplayObject> m_cntMc;
    std::shared_ptr<rt::TextField> m_cntTf;
    std::shared_ptr<rt::TextField> m_emptyTf;
    std::shared_ptr<rt::DisplayObject> m_deleteReadBtn;
    std::shared_ptr<rt::DisplayObject> m_closeBtn;
    std::shared_ptr<rt::DisplayObject> m_replyBtn;
    std::shared_ptr<rt::DisplayObject> m_okBtn;
    std::shared_ptr<rt::DisplayObject> m_deleteBtn;
    std::shared_ptr<rt::DisplayObject> m_sendBtn;
    std::shared_ptr<rt::DisplayObject> m_cancelBtn;
    QList<std::shared_ptr<rt::DisplayObject>> m_buttons;

    QList<MessageData> m_list;
    bool m_hasList = false;
    QList<std::shared_ptr<MessageRow>> m_rows;
    std::shared_ptr<rt::Sprite> m_rowPanel;
    std::shared_ptr<rt::TouchScroller> m_scroller;
    std::shared_ptr<MessageView> m_reader;
    int m_current = -1;
    bool m_isReceiveTab = true;
    bool m_isReplyMode = false;
    bool m_openUnreadOnce = false;
    bool m_isSending = false;
};

} // namespace zel
