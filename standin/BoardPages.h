#pragma once

#include <QString>

namespace standin {

class PageContext;
class PageTable;

// The board pages: lists of a board, a post with its comments, posts, comments and edits, deletes,
// likes and reports, a member's own posts, comments and liked posts, and the followed members.
//
// Who may do what: error reports (board "7") may come from no member; every other write needs the
// session's member, so the guest (who has no session) reads but never writes. Only the writer edits
// a post or a comment; the writer or an administrator deletes it. A member likes or reports a row
// once (a second time answers "3"); nobody likes a row of their own.
class BoardPages {
public:
    static constexpr int MAX_CONTENT = 4000;
    static constexpr int MAX_PAGE_SIZE = 100;
    static constexpr int COMMUNITY_BOARD = 2;

    static void install(PageTable& table, PageContext& context);
    // A stored time "yyyy-MM-dd HH:mm:ss" as the community's rows send it: "2019년 1월 25일 15:13". Notices and
    // card error reports send the stored time itself (their pages show its first ten characters, the date).
    static QString boardDate(const QString& stamp);
};

} // namespace standin
