/*
 * Gives the community board its message names, its row-menu captions and its page lengths. The
 * names fall into two groups: the first carry the class name in front, like those of the root
 * shell, and the later ones are bare texts. The captions do double duty, as the words in the menu
 * and as the key that tells which action was picked.
 */
#pragma once

#include <QString>

namespace zel {

// Names of the community board.
// Senders and listeners agree only through these texts, so each is an interface.
class CommunityView {
public:
    // Only static members are used, so no object can be made.
    CommunityView() = delete;

    // This prefix belongs to the names down to POPUP only; joining it to an EVENT_ name gives a
    // text that no constant here holds.
    static inline const QString BASE = QStringLiteral("CommunityView_");

    // BaseView has a DISPOSE as well; the class name in front is what keeps the two texts
    // different.
    static inline const QString DISPOSE = QStringLiteral("CommunityView_DISPOSE");
    static inline const QString MAKE_COMM_LIST = QStringLiteral("CommunityView_MAKE_COMM_LIST");
    static inline const QString ADD_COMM_LIST = QStringLiteral("CommunityView_ADD_COMM_LIST");
    static inline const QString MAKE_COMMENT_LIST = QStringLiteral("CommunityView_MAKE_COMMENT_LIST");
    static inline const QString INSERT_OK = QStringLiteral("CommunityView_INSERT_OK");
    static inline const QString INSERT_FAIL = QStringLiteral("CommunityView_INSERT_FAIL");
    static inline const QString INSERT_REPLY_FAIL = QStringLiteral("CommunityView_INSERT_REPLY_FAIL");
    static inline const QString DELETE_FAIL = QStringLiteral("CommunityView_DELETE_FAIL");
    static inline const QString UPDATE_LIKE = QStringLiteral("CommunityView_UPDATE_LIKE");
    static inline const QString POPUP = QStringLiteral("CommunityView_POPUP");
    // From here on the texts have no class name in front. A constant elsewhere with the same bare
    // text would be equal to it, so a new name has to be unique beyond this class.
    static inline const QString COMMU_CUSTOM_EVENT = QStringLiteral("COMMU_CUSTOM_EVENT");
    // EVENT_LIKE_OFF, EVENT_LIKE_A and EVENT_LIKE_CHANGE all begin with this text, so a match has
    // to compare the whole name and not its start.
    static inline const QString EVENT_LIKE = QStringLiteral("EVENT_LIKE");
    static inline const QString EVENT_LIKE_OFF = QStringLiteral("EVENT_LIKE_OFF");
    static inline const QString EVENT_DELETE = QStringLiteral("EVENT_DELETE");
    static inline const QString EVENT_REPORT = QStringLiteral("EVENT_REPORT");
    static inline const QString EVENT_DELETE_REPLY = QStringLiteral("EVENT_DELETE_REPLY");
    static inline const QString EVENT_GO_UPDATE = QStringLiteral("EVENT_GO_UPDATE");
    static inline const QString EVENT_GO_VIEW = QStringLiteral("EVENT_GO_VIEW");
    static inline const QString EVENT_GO_COMMENT = QStringLiteral("EVENT_GO_COMMENT");
    static inline const QString EVENT_INSERT_COMMENT = QStringLiteral("EVENT_INSERT_COMMENT");
    static inline const QString EVENT_UPDATE_COMMENT = QStringLiteral("EVENT_UPDATE_COMMENT");
    static inline const QString EVENT_INSERT_WRITE = QStringLiteral("EVENT_INSERT_WRITE");
    static inline const QString EVENT_UPDATE_WRITE = QStringLiteral("EVENT_UPDATE_WRITE");
    static inline const QString EVENT_SHOW_MEM = QStringLiteral("EVENT_SHOW_MEM");
    static inline const QString EVENT_SHOW_MEM_WRITE = QStringLiteral("EVENT_SHOW_MEM_WRITE");
    static inline const QString EVENT_GUEST_BLOCK = QStringLiteral("EVENT_GUEST_BLOCK");
    static inline const QString EVENT_WRITE_BLOCK = QStringLiteral("EVENT_WRITE_BLOCK");
    static inline const QString EVENT_GO_WRITE = QStringLiteral("EVENT_GO_WRITE");
    // Differs from EVENT_GO_COMMENT only by the final digit; the two are separate names.
    static inline const QString EVENT_GO_COMMENT2 = QStringLiteral("EVENT_GO_COMMENT2");
    static inline const QString EVENT_GO_PREV = QStringLiteral("EVENT_GO_PREV");
    static inline const QString EVENT_GO_MY_LIST = QStringLiteral("EVENT_GO_MY_LIST");
    static inline const QString EVENT_REFRESH = QStringLiteral("EVENT_REFRESH");
    static inline const QString EVENT_NEXT_LIST = QStringLiteral("EVENT_NEXT_LIST");
    static inline const QString EVENT_LIST = QStringLiteral("EVENT_LIST");
    static inline const QString EVENT_MY_LIST = QStringLiteral("EVENT_MY_LIST");
    static inline const QString EVENT_MY_COMMENT_LIST = QStringLiteral("EVENT_MY_COMMENT_LIST");
    static inline const QString EVENT_MY_LIKE_LIST = QStringLiteral("EVENT_MY_LIKE_LIST");
    static inline const QString EVENT_MY_F_LIST = QStringLiteral("EVENT_MY_F_LIST");
    static inline const QString EVENT_LIKE_A = QStringLiteral("EVENT_LIKE_A");
    static inline const QString EVENT_CANCEL_WRITE = QStringLiteral("EVENT_CANCEL_WRITE");
    static inline const QString EVENT_REPORT_REPLY = QStringLiteral("EVENT_REPORT_REPLY");
    static inline const QString EVENT_ROW_MENU = QStringLiteral("EVENT_ROW_MENU");
    static inline const QString EVENT_KEEP_ROW = QStringLiteral("EVENT_KEEP_ROW");
    static inline const QString EVENT_KEEP_MYROW = QStringLiteral("EVENT_KEEP_MYROW");
    static inline const QString EVENT_REMOVE_COMMENT = QStringLiteral("EVENT_REMOVE_COMMENT");
    static inline const QString EVENT_REMOVE_KEEP = QStringLiteral("EVENT_REMOVE_KEEP");
    static inline const QString EVENT_LIKE_CHANGE = QStringLiteral("EVENT_LIKE_CHANGE");
    static inline const QString EVENT_DOT_MENU_OK = QStringLiteral("EVENT_DOT_MENU_OK");

    // Row-menu captions; the chosen caption itself tells which action was picked.
    static inline const QString M_UPDATE = QStringLiteral("글 수정");
    static inline const QString M_DELETE = QStringLiteral("글 삭제");
    static inline const QString M_REPORT = QStringLiteral("이 게시글 신고하기");
    // This caption ends with the whole of M_UPDATE, as M_DELETE_REPLY does with M_DELETE. Test
    // captions for equality: a contains or endsWith test for the post action would also match the
    // reply action.
    static inline const QString M_UPDATE_REPLY = QStringLiteral("댓글 수정");
    static inline const QString M_DELETE_REPLY = QStringLiteral("댓글 삭제");
    static inline const QString M_REPORT_REPLY = QStringLiteral("이 댓글 신고하기");
    // Rewording or translating a caption changes the key too, so code that compares the choice
    // must use these constants and not a copy of the text.
    static inline const QString M_CANCEL = QStringLiteral("취소");

    // Board rows per page.
    static constexpr int LIST_LEN_MOBILE = 50;
    // The same 100 rows fill 2 pages at the mobile length and 17 at this one, the last holding 4,
    // so a page number means nothing without the length it was counted with.
    static constexpr int LIST_LEN_DESKTOP = 6;
};

} // namespace zel
