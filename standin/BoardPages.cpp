/*
 * Answers the board and follow pages: writing, listing, deleting, liking and reporting posts and
 * comments, and keeping the members that a member follows. BoardPages::install ties page names to
 * handlers, which read the request's variables, query the store of the shared PageContext and
 * answer JSON. Posts and comments are rows of one table, told apart by parent_idx, and deleting
 * just marks a row, so the reading queries filter on is_deleted. The lists of BoardCommList.aspx
 * join the writers in SQL and are written straight as JSON text; the other lists and the member
 * cards build JSON objects and look writers up through Writers.
 */
#include "BoardPages.h"

#include "JsonText.h"
#include "Levels.h"
#include "PageCommon.h"
#include "PageContext.h"
#include "PageTable.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <functional>

namespace standin {

namespace {

using namespace page;

// The top-level keys of the replies, which the pages' readers look up by name. LIST_KEY also
// starts the cache key in boardPage, and the three follow pages share TABLE_KEY.
const QString SAVE_KEY = QStringLiteral("BoardCommSave");
const QString LIST_KEY = QStringLiteral("BoardCommList");
const QString DUMP_KEY = QStringLiteral("BoardCommDump");
const QString REFER_KEY = QStringLiteral("BoardReferSave");
const QString REL_KEY = QStringLiteral("BoardCommRelList");
const QString LIKE_LIST_KEY = QStringLiteral("BoardCommLikeList");
const QString TABLE_KEY = QStringLiteral("Table");

// NO_ROW covers more than a missing row: a deleted one, one of the wrong board, and a comment
// aimed at another comment get the same text.
const QString NO_ROW = QStringLiteral("글을 찾을 수 없습니다.");
const QString NOT_WRITER = QStringLiteral("본인이 쓴 글만 고칠 수 있습니다.");
const QString NOT_DELETER = QStringLiteral("본인이 쓴 글만 지울 수 있습니다.");
const QString OWN_LIKE = QStringLiteral("자신의 글에는 좋아요를 할 수 없습니다.");
const QString NO_MEMBER = QStringLiteral("회원을 찾을 수 없습니다.");

// These values are both the request's "ReferTypeCd" and the stored refer_type. Several SQL texts
// in here write the like as a plain 1, so the number cannot change in this place alone.
constexpr int REFER_LIKE = 1;
constexpr int REFER_REPORT = 2;
constexpr int NEW_HOURS = 24; // a post this young carries the new mark
// Rows of this board are left out of boardPage and postWithComments, and boardDelete answers for
// them as if they did not exist.
constexpr int ERROR_LOG_BOARD = 7;
// boardPage lists this board only together with "IsSelf" "1".
constexpr int REPORT_BOARD = 4;

// OK and REFUSED are result codes and also the yes and no of flags: "IsUse", "IsSelf" and
// "IsReply" in requests, "IsNew" and "SelfLike" in rows. Changing one changes both uses.
const QString OK = QStringLiteral("1");
const QString REFUSED = QStringLiteral("0");
// Answers a like, report or follow that is already stored; nothing is written then.
const QString ALREADY = QStringLiteral("3");
// A store error, kept apart from REFUSED so that a caller can tell a failed query from a request
// that breaks a rule.
const QString FAILED = QStringLiteral("9");

// What rows say of their writers: nickname, level and worn items, read once per member and request.
class Writers {
public:
    // Keeps a reference, so the store must outlive this object. The handlers create one as a local
    // for a single request, which also keeps nicknames and points from going stale between
    // requests.
    explicit Writers(Store& store) : m_store(store) {}

    struct Writer {
        QString nick;
        QString birth;
        qint64 point = 0;
        Levels::Level level;
        QString emblems; // "cate:idx" of the worn items, joined by ","
    };

    // Returns nullopt for a store error only. An unknown or withdrawn member gives an empty member
    // row, not a failure, and so a Writer with 0 points; a caller that must tell the two apart
    // calls isActiveMember first.
    std::optional<Writer> of(qint64 memIdx) {
        if (const auto it = m_known.constFind(memIdx); it != m_known.cend())
            return *it;
        const auto member = m_store.selectOne(
            QStringLiteral("SELECT nick, birth, point FROM members WHERE idx = ? AND is_out = 0"), {memIdx});
        // Ordered by item, the same order that wornItems restores by sorting, so both ways of
        // listing worn items give equal text.
        const auto worn = m_store.select(
            QStringLiteral("SELECT item_idx, cate_idx FROM member_emblems WHERE member_idx = ? AND is_equip = 1 ORDER BY item_idx"),
            {memIdx});
        // Returns before the insert below, so a failed read is not remembered and the next call
        // for this member tries again.
        if (!member || !worn)
            return std::nullopt;
        Writer writer;
        writer.nick = text(*member, "nick");
        writer.birth = text(*member, "birth");
        writer.point = member->value(QStringLiteral("point")).toLongLong();
        writer.level = Levels::forPoints(writer.point);
        // An item 12 of category 3 becomes "3:12"; with an item 5 of category 1 worn as well, the
        // text is "1:5,3:12".
        QStringList pairs;
        for (const auto& item : *worn)
            pairs << text(item, "cate_idx") + QLatin1Char(':') + text(item, "item_idx");
        writer.emblems = pairs.join(QLatin1Char(','));
        m_known.insert(memIdx, writer);
        return writer;
    }

private:
    Store& m_store;
    // Holds the successful lookups by member index, so a page of twenty posts by one member costs
    // one pair of queries instead of twenty.
    QHash<qint64, Writer> m_known;
};

// The administrators are a comma-separated list of member indexes in one code row. A missing row
// or a store error makes nobody an administrator, so a failed read ends in a refusal.
bool isAdministrator(Store& store, qint64 memIdx) {
    const auto row = store.selectOne(
        QStringLiteral("SELECT remark FROM code_rows WHERE grp = 'C30' AND code_nm = 'ADMIN_LIST'"));
    if (!row || row->isEmpty())
        return false;
    // Splitting first compares whole entries: with "3,15" stored, member 5 is not found inside
    // "15". Entries are not trimmed, so a space after a comma would keep that entry from matching.
    const QStringList admins = text(*row, "remark").split(QLatin1Char(','), Qt::SkipEmptyParts);
    return admins.contains(QString::number(memIdx));
}

// The stamp from which a post is new: stored stamps are local "yyyy-MM-dd HH:mm:ss" texts, which
// sort as their times do, so each row is told by a comparison, with no date conversion.
QString newSince(const PageContext& context) {
    // With 24 hours this is 86400 seconds back: at "2024-05-02 10:00:00" the result is "2024-05-01
    // 10:00:00".
    return context.now().addSecs(-NEW_HOURS * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Text comparison orders times correctly only between stamps of one shape, hence the length check;
// an empty or shorter stamp is not new. A post exactly as old as the limit is not new either,
// since the comparison is strict.
bool isNewPost(const QString& stamp, const QString& since) {
    return stamp.size() == since.size() && stamp > since;
}

// The counts and own like of the stored rows and what they say of their writers (nickname, points,
// worn items), read with the rows in one statement.
const QString ROW_COLUMNS = QStringLiteral(
    "p.*, w.nick AS writer_nick, w.point AS writer_point,"
    " (SELECT group_concat(e.item_idx || ':' || e.cate_idx) FROM member_emblems e WHERE e.member_idx = p.member_idx AND e.is_equip = 1) AS writer_items,"
    " (SELECT COUNT(*) FROM board_refers r WHERE r.post_idx = p.idx AND r.refer_type = 1) AS like_cnt,"
    " (SELECT COUNT(*) FROM board_posts c WHERE c.parent_idx = p.idx AND c.is_deleted = 0) AS reply_cnt,"
    " (SELECT COUNT(*) FROM board_refers r WHERE r.post_idx = p.idx AND r.refer_type = 1 AND r.member_idx = ?) AS self_like"
    " FROM board_posts p LEFT JOIN members w ON w.idx = p.member_idx AND w.is_out = 0");

// "cate:idx" of the worn items in item order, from the "idx:cate" pairs of the row.
QString wornItems(const QString& pairs) {
    // group_concat promises no order here, so the pairs are sorted again. The number goes first as
    // the sort key: "12:3,5:1" becomes (12, "3:12") and (5, "1:5"), and the result is "1:5,3:12".
    // Sorted as text, item 12 would come before item 5.
    QList<std::pair<qint64, QString>> items;
    for (const QString& pair : pairs.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The row has the item before the colon and the category after it; the output swaps them.
        const qsizetype colon = pair.indexOf(QLatin1Char(':'));
        items.append({pair.left(colon).toLongLong(), pair.mid(colon + 1) + QLatin1Char(':') + pair.left(colon)});
    }
    std::sort(items.begin(), items.end());
    QStringList out;
    for (const auto& item : items)
        out << item.second;
    return out.join(QLatin1Char(','));
}

// One row of "BoardCommList.aspx" (a post, a comment or a notice), written as the list's next
// object with its keys in the order a QJsonObject keeps them.
void writeBoardRow(JsonText& out, const Store::Row& row, int step, const QString& newFrom) {
    // The LEFT JOIN leaves the writer columns null for a withdrawn member or for author 0. Null
    // reads as 0 points, so such a row still gets a level and is listed.
    const qint64 point = row.value(QStringLiteral("writer_point")).toLongLong();
    const Levels::Level level = Levels::forPoints(point);
    // A post has parent_idx 0 and a comment has the index of its post. There is no deeper level,
    // because boardWrite refuses comments on comments, so "BoardDepth" is 0 or 1.
    const bool isComment = row.value(QStringLiteral("parent_idx")).toLongLong() != 0;
    const QString stamp = text(row, "reg_dt");
    const QString idx = text(row, "idx");
    const QString writer = text(row, "member_idx");
    // The fields are emitted in the order written here, which is alphabetical as in a QJsonObject.
    // A new field belongs at its sorted place, not at the end.
    out.beginObject()
        .field(u"AvatarIdx", u"")
        .field(u"BoardDepth", isComment ? u"1" : u"0")
        .field(u"BoardIdx", idx)
        .field(u"BoardNum", idx)
        .field(u"BoardStep", QString::number(step))
        .field(u"Content", text(row, "content"))
        .field(u"EmblemIdx", u"")
        .field(u"EmblemInfoIdx", wornItems(text(row, "writer_items")))
        .field(u"IsNew", isNewPost(stamp, newFrom) ? OK : REFUSED)
        .field(u"IsTop", text(row, "is_top"))
        .field(u"LevelNm", level.name())
        .field(u"LevelStep", QString::number(level.step))
        .field(u"LikeCnt", text(row, "like_cnt"))
        .field(u"MemIdx", writer)
        .field(u"MemberNm", u"") // a member's real name is nobody else's business
        .field(u"NickNm", text(row, "writer_nick"))
        .field(u"OfficeNm", u"")
        .field(u"Point", QString::number(point))
        .field(u"RegDt", row.value(QStringLiteral("board_idx")).toInt() == BoardPages::COMMUNITY_BOARD
                             ? BoardPages::boardDate(stamp)
                             : stamp)
        .field(u"RegIdx", writer)
        .field(u"ReplyCnt", text(row, "reply_cnt"))
        .field(u"SelfLike", row.value(QStringLiteral("self_like")).toInt() > 0 ? OK : REFUSED)
        .field(u"Title", text(row, "title"))
        .field(u"ViewCnt", text(row, "view_cnt"))
        .endObject();
}

// {"BoardCommList": [{"List": [rows]}]}, the rows written by `rows`.
ServiceReply boardListReply(const std::function<void(JsonText&)>& rows) {
    // The rows go straight into the text, without a QJsonObject for every row. The callback runs
    // before this function returns, so the callers' lambdas may capture their locals by reference.
    JsonText out;
    out.beginObject().key(LIST_KEY).beginArray().beginObject().key(u"List").beginArray();
    rows(out);
    // Closes in reverse what was opened above: the rows, the object with "List", the outer array
    // and the whole object. A callback must therefore leave each object it begins ended.
    out.endArray().endObject().endArray().endObject();
    return ServiceReply::jsonText(out.take());
}

// The same {"List": [...]} wrapper as boardListReply writes, for replies that are built from JSON
// objects.
QJsonObject listOf(const QJsonArray& rows) {
    return QJsonObject{{QStringLiteral("List"), rows}};
}

// The acting member when the request carries the member's session; the guest and readers without
// one read as nobody (no own likes).
qint64 readerOf(PageContext& context, const ServiceRequest& request) {
    // 0 stands for no member. Likes are stored under the index that context.owner gave, so a
    // reader of 0 just gets "SelfLike" "0".
    return context.owner(request).value_or(0);
}

// "BoardCommList.aspx", first form: one page of a board, newest first. "IsSelf" "1" lists the
// member's own posts and needs the member's session.
ServiceReply boardPage(PageContext& context, const ServiceRequest& request) {
    // A missing, malformed or out-of-range number leaves the optional empty and is refused below.
    // The limits also bound the LIMIT and OFFSET computed from them.
    const auto board = request.integer(QStringLiteral("BoardConfigIdx"), 1, 1000);
    const auto page = request.integer(QStringLiteral("CurPage"), 1, 100000);
    const auto size = request.integer(QStringLiteral("PageSize"), 1, BoardPages::MAX_PAGE_SIZE);
    const bool ownOnly = request.var(QStringLiteral("IsSelf")).trimmed() == OK;
    if (!board || !page || !size || *board == ERROR_LOG_BOARD)
        return ServiceReply::refusedRows(LIST_KEY, BAD_REQUEST);
    // Card error reports are each member's own exchange with the service: listed to their writer only.
    if (*board == REPORT_BOARD && !ownOnly)
        return ServiceReply::refusedRows(LIST_KEY, BAD_REQUEST);
    const qint64 reader = readerOf(context, request);
    // Without this check the own-posts filter would run with member 0 and select the posts that
    // boardWrite stored without an author.
    if (ownOnly && reader == 0)
        return ServiceReply::refusedRows(LIST_KEY, NOT_LOGGED_IN);
    // The values follow the order of the question marks: the one inside ROW_COLUMNS (the reader,
    // for self_like) comes first, then the board, the optional writer, and last LIMIT and OFFSET.
    QVariantList args{reader, *board};
    QString filter;
    if (ownOnly) {
        filter = QStringLiteral(" AND p.member_idx = ?");
        args << reader;
    }
    // Page 3 with 20 rows a page gives LIMIT 20 OFFSET 40; pages count from 1.
    args << *size << (*page - 1) * *size;
    // The page shows the time only as each row's new mark, by the second.
    const QString newFrom = newSince(context);
    // The key names everything the rows are built from. The reader belongs in it because
    // "SelfLike" differs between members, and newFrom because it changes every second, so a kept
    // page is found again only by a request within the same second.
    const QString cacheKey = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                                 .arg(LIST_KEY).arg(*board).arg(*page).arg(*size).arg(ownOnly).arg(reader).arg(newFrom);
    if (const ServiceReply* kept = context.readCache().find(cacheKey))
        return *kept;
    // ROW_COLUMNS already ends with its FROM and JOIN, so the text added here starts at WHERE. A
    // new condition with a question mark needs its value at the same place in args.
    const auto found = context.store().select(
        QStringLiteral("SELECT ") + ROW_COLUMNS +
            QStringLiteral(" WHERE p.board_idx = ? AND p.parent_idx = 0 AND p.is_deleted = 0") + filter +
            QStringLiteral(" ORDER BY p.idx DESC LIMIT ? OFFSET ?"),
        args);
    // Leaves before the reply is kept, so a store error is not served again from the cache.
    if (!found)
        return ServiceReply::refusedRows(LIST_KEY, STORE_FAILED);
    // Posts of a page all carry step 0; steps above 0 number the comments under a single post.
    ServiceReply reply = boardListReply([&](JsonText& out) {
        for (const auto& row : *found)
            writeBoardRow(out, row, 0, newFrom);
    });
    context.readCache().keep(cacheKey, reply);
    return reply;
}

// "BoardCommList.aspx", second form (notices and the community only): the post first, then its comments in writing order (their
// "BoardStep" from 1). The stored view count is sent, then raised by one.
ServiceReply postWithComments(PageContext& context, const ServiceRequest& request) {
    // "BoardIdx" must name a post. The index of a comment finds nothing, because the query asks
    // for parent_idx 0.
    const auto boardIdx = request.integer(QStringLiteral("BoardIdx"), 1, MAX_IDX);
    if (!boardIdx)
        return ServiceReply::refusedRows(LIST_KEY, BAD_REQUEST);
    const qint64 reader = readerOf(context, request);
    Store& store = context.store();
    const auto post = store.select(
        QStringLiteral("SELECT ") + ROW_COLUMNS +
            QStringLiteral(" WHERE p.idx = ? AND p.parent_idx = 0 AND p.is_deleted = 0 AND p.board_idx IN (1, 2)"),
        {reader, *boardIdx});
    // Both queries run before either is checked; for an unknown post the comments are read and
    // then dropped. The arguments start with the reader here too, for self_like.
    const auto comments = store.select(
        QStringLiteral("SELECT ") + ROW_COLUMNS +
            QStringLiteral(" WHERE p.parent_idx = ? AND p.is_deleted = 0 ORDER BY p.idx"),
        {reader, *boardIdx});
    if (!post || !comments)
        return ServiceReply::refusedRows(LIST_KEY, STORE_FAILED);
    // An unknown or deleted post is not an error: the reply has its usual shape with an empty
    // "List".
    if (post->isEmpty())
        return ServiceReply::rows(LIST_KEY, QJsonArray{listOf({})});
    const QString newFrom = newSince(context);
    ServiceReply reply = boardListReply([&](JsonText& out) {
        writeBoardRow(out, post->first(), 0, newFrom);
        // The post took step 0, so the increment before use numbers the comments 1, 2, 3 in the
        // order of their indexes.
        int step = 0;
        for (const auto& comment : *comments)
            writeBoardRow(out, comment, ++step, newFrom);
    });
    // Runs after the reply has been written, so this reader gets the count without the present
    // view. If the update fails the finished reply is discarded and the request is refused.
    if (!store.exec(QStringLiteral("UPDATE board_posts SET view_cnt = view_cnt + 1 WHERE idx = ?"), {*boardIdx}))
        return ServiceReply::refusedRows(LIST_KEY, STORE_FAILED);
    return reply;
}

ServiceReply boardList(PageContext& context, const ServiceRequest& request) {
    // The mere presence of "BoardIdx" chooses the form: a malformed value is refused by
    // postWithComments and does not fall back to a board page.
    if (request.has(QStringLiteral("BoardIdx")))
        return postWithComments(context, request);
    return boardPage(context, request);
}

// A stored post or comment that is not deleted, or an empty row; nullopt on a store error.
std::optional<Store::Row> liveRow(Store& store, qint64 idx) {
    // Takes all columns because the callers check different ones: board_idx for the board,
    // parent_idx for the depth, member_idx for the writer.
    return store.selectOne(QStringLiteral("SELECT * FROM board_posts WHERE idx = ? AND is_deleted = 0"), {idx});
}

// Shortens the many exits of boardWrite; the message stays empty when a post, comment or edit is
// stored.
ServiceReply saveResult(const QString& code, const QString& message = QString()) {
    return ServiceReply::result(SAVE_KEY, code, message);
}

// "I": a new post (board "7" takes reports from anyone). "R": a comment on a post of the community.
// "U": the writer's edit of a post or a comment.
ServiceReply boardWrite(PageContext& context, const ServiceRequest& request) {
    const QString saveType = request.var(QStringLiteral("SaveType")).trimmed();
    const auto boardConfig = request.integer(QStringLiteral("BoardConfigIdx"), 1, 1000);
    // Taken untrimmed on purpose of storage: the trimmed copy below only tests for blank text, and
    // the content is stored as it was sent. The length limit counts QString's UTF-16 units,
    // including outer spaces.
    const QString content = request.var(QStringLiteral("Content"));
    if (!boardConfig || content.trimmed().isEmpty() || content.size() > BoardPages::MAX_CONTENT)
        return saveResult(REFUSED, BAD_REQUEST);
    Store& store = context.store();
    // The board's own row decides whether a post needs a session, so that right is changed in the
    // data and not in the code.
    const auto board = store.selectOne(QStringLiteral("SELECT anonymous_write FROM boards WHERE idx = ?"), {*boardConfig});
    if (!board)
        return saveResult(FAILED, STORE_FAILED);
    if (board->isEmpty())
        return saveResult(REFUSED, QStringLiteral("없는 게시판입니다."));
    const bool anonymous = board->value(QStringLiteral("anonymous_write")).toInt() != 0;
    if (saveType == QStringLiteral("I")) {
        qint64 author = 0; // 0: no member (an error report sent before login or after logout)
        if (anonymous) {
            // A session is still used when there is one, so that a report can be traced to its
            // member; the lack of one is no reason to refuse.
            author = context.sessions().memberOf(request).value_or(0); // anyone may report
        } else {
            const auto owner = context.owner(request);
            if (!owner)
                return saveResult(REFUSED, NOT_LOGGED_IN);
            author = *owner;
        }
        // parent_idx is left to the column's default. The lists recognise a post by parent_idx 0,
        // so that default has to be 0.
        if (!store.exec(QStringLiteral("INSERT INTO board_posts (board_idx, member_idx, content, reg_dt) VALUES (?, ?, ?, ?)"),
                        {*boardConfig, author, content, context.stamp()}))
            return saveResult(FAILED, STORE_FAILED);
        return saveResult(OK);
    }
    // Checked after "I" has returned; from here on a member's session, an existing row and the
    // community board are required.
    if (saveType != QStringLiteral("R") && saveType != QStringLiteral("U"))
        return saveResult(REFUSED, BAD_REQUEST);
    const auto owner = context.owner(request);
    if (!owner)
        return saveResult(REFUSED, NOT_LOGGED_IN);
    const auto boardIdx = request.integer(QStringLiteral("BoardIdx"), 1, MAX_IDX);
    // Comments and edits exist on the community board alone, so a post of another board cannot be
    // changed through this page.
    if (!boardIdx || *boardConfig != BoardPages::COMMUNITY_BOARD)
        return saveResult(REFUSED, BAD_REQUEST);
    const auto target = liveRow(store, *boardIdx);
    if (!target)
        return saveResult(FAILED, STORE_FAILED);
    // Compares the stored board with the requested one, which is known to be the community by now.
    // Without this a request could name the community and still reach a row of another board
    // through its index.
    if (target->isEmpty() || target->value(QStringLiteral("board_idx")).toLongLong() != *boardConfig)
        return saveResult(REFUSED, NO_ROW);
    if (saveType == QStringLiteral("R")) {
        if (target->value(QStringLiteral("parent_idx")).toLongLong() != 0)
            return saveResult(REFUSED, NO_ROW); // comments are made on posts only
        // The comment gets the board of its post, which relatedList needs, as it filters comments
        // by board_idx as well.
        if (!store.exec(QStringLiteral("INSERT INTO board_posts (board_idx, member_idx, parent_idx, content, reg_dt) VALUES (?, ?, ?, ?, ?)"),
                        {*boardConfig, *owner, *boardIdx, content, context.stamp()}))
            return saveResult(FAILED, STORE_FAILED);
        return saveResult(OK);
    }
    // Editing is for the writer alone; unlike boardDelete, this makes no exception for
    // administrators.
    if (target->value(QStringLiteral("member_idx")).toLongLong() != *owner)
        return saveResult(REFUSED, NOT_WRITER);
    // Leaves reg_dt and the index as they were, so an edit neither moves a post up the list nor
    // makes it new again.
    if (!store.exec(QStringLiteral("UPDATE board_posts SET content = ? WHERE idx = ?"), {content, *boardIdx}))
        return saveResult(FAILED, STORE_FAILED);
    return saveResult(OK);
}

// Deletes a post (its comments go with it) or a comment: the writer's own, or any by an administrator.
ServiceReply boardDelete(PageContext& context, const ServiceRequest& request) {
    // The checks run from session to number to row to right, and the first that fails decides the
    // answer; nothing is written before they have all passed.
    const auto owner = context.owner(request);
    if (!owner)
        return ServiceReply::result(DUMP_KEY, REFUSED, NOT_LOGGED_IN);
    const auto boardIdx = request.integer(QStringLiteral("BoardIdx"), 1, MAX_IDX);
    if (!boardIdx)
        return ServiceReply::result(DUMP_KEY, REFUSED, BAD_REQUEST);
    Store& store = context.store();
    const auto target = liveRow(store, *boardIdx);
    if (!target)
        return ServiceReply::result(DUMP_KEY, FAILED, STORE_FAILED);
    if (target->isEmpty() || target->value(QStringLiteral("board_idx")).toLongLong() == ERROR_LOG_BOARD)
        return ServiceReply::result(DUMP_KEY, REFUSED, NO_ROW);
    // The administrator list is read only when the member is not the writer, so deleting one's own
    // row costs no extra query.
    if (target->value(QStringLiteral("member_idx")).toLongLong() != *owner && !isAdministrator(store, *owner))
        return ServiceReply::result(DUMP_KEY, REFUSED, NOT_DELETER);
    // Marks the row and the comments under it in one statement. One level is enough because
    // comments have no comments; for a comment the second condition matches nothing. Rows in
    // board_refers stay, and the lists leave them out through is_deleted.
    if (!store.exec(QStringLiteral("UPDATE board_posts SET is_deleted = 1 WHERE idx = ? OR parent_idx = ?"), {*boardIdx, *boardIdx}))
        return ServiceReply::result(DUMP_KEY, FAILED, STORE_FAILED);
    return ServiceReply::result(DUMP_KEY, OK, QStringLiteral("삭제되었습니다."));
}

// "ReferTypeCd" "1": a like ("IsUse" "1") or its taking back ("0"); "2": a report. One like and one
// report per member and row; a repeated one answers "3".
ServiceReply boardRefer(PageContext& context, const ServiceRequest& request) {
    const auto owner = context.owner(request);
    if (!owner)
        return ServiceReply::result(REFER_KEY, REFUSED, NOT_LOGGED_IN);
    const auto boardIdx = request.integer(QStringLiteral("BoardIdx"), 1, MAX_IDX);
    const auto kind = request.integer(QStringLiteral("ReferTypeCd"), REFER_LIKE, REFER_REPORT);
    const QString isUse = request.var(QStringLiteral("IsUse")).trimmed();
    // "IsUse" matters for a like only; a report is accepted with any value, as it cannot be taken
    // back here.
    if (!boardIdx || !kind || (*kind == REFER_LIKE && isUse != OK && isUse != REFUSED))
        return ServiceReply::result(REFER_KEY, REFUSED, BAD_REQUEST);
    Store& store = context.store();
    const auto target = liveRow(store, *boardIdx);
    if (!target)
        return ServiceReply::result(REFER_KEY, FAILED, STORE_FAILED);
    // Posts and comments of the community are both accepted, since parent_idx is not looked at.
    if (target->isEmpty() || target->value(QStringLiteral("board_idx")).toLongLong() != BoardPages::COMMUNITY_BOARD)
        return ServiceReply::result(REFER_KEY, REFUSED, NO_ROW);
    // Stands before the branch that takes a like back, so both directions are refused on one's own
    // row. Reporting one's own row is not refused.
    if (*kind == REFER_LIKE && target->value(QStringLiteral("member_idx")).toLongLong() == *owner)
        return ServiceReply::result(REFER_KEY, REFUSED, OWN_LIKE);
    if (*kind == REFER_LIKE && isUse == REFUSED) {
        // Taking back a like that was never given deletes nothing and still answers "1", so
        // repeating the request does no harm.
        if (!store.exec(QStringLiteral("DELETE FROM board_refers WHERE post_idx = ? AND member_idx = ? AND refer_type = 1"),
                        {*boardIdx, *owner}))
            return ServiceReply::result(REFER_KEY, FAILED, STORE_FAILED);
        return ServiceReply::result(REFER_KEY, OK);
    }
    // Looked up before the insert so that a repeat gets "3" with its own message. The kind is part
    // of the search: a member may both like and report the same row.
    const auto before = store.selectOne(
        QStringLiteral("SELECT post_idx FROM board_refers WHERE post_idx = ? AND member_idx = ? AND refer_type = ?"),
        {*boardIdx, *owner, *kind});
    if (!before)
        return ServiceReply::result(REFER_KEY, FAILED, STORE_FAILED);
    if (!before->isEmpty())
        return ServiceReply::result(REFER_KEY, ALREADY, *kind == REFER_LIKE ? QStringLiteral("이미 좋아요를 했습니다.")
                                                                                 : QStringLiteral("이미 신고한 글입니다."));
    if (!store.exec(QStringLiteral("INSERT INTO board_refers (post_idx, member_idx, refer_type, reg_dt) VALUES (?, ?, ?, ?)"),
                    {*boardIdx, *owner, *kind, context.stamp()}))
        return ServiceReply::result(REFER_KEY, FAILED, STORE_FAILED);
    return ServiceReply::result(REFER_KEY, OK);
}

// Rows of a member's posts, comments or liked posts: {"List": [...]}, then {"Count": [{"TotCount"}]}.
ServiceReply memberRows(PageContext& context, const QString& key, const QString& from, const QVariantList& filterArgs,
                        qint64 size, qint64 page, bool comments) {
    Store& store = context.store();
    // The total and the page use the same `from` text and filter values, so the count fits the
    // rows. Callers must name the board_posts rows p in that text, and its question marks must
    // match filterArgs in order.
    const auto count = store.selectOne(QStringLiteral("SELECT COUNT(*) AS n ") + from, filterArgs);
    QVariantList args = filterArgs;
    // With size 10 and page 2 this appends 10 and 10: LIMIT 10 OFFSET 10. A page past the end
    // gives an empty "List" with the total still right.
    args << size << (page - 1) * size;
    const auto found = store.select(QStringLiteral("SELECT p.* ") + from + QStringLiteral(" ORDER BY p.idx DESC LIMIT ? OFFSET ?"), args);
    if (!count || !found)
        return ServiceReply::refusedRows(key, STORE_FAILED);
    // One Writers for the whole page, so rows by the same member share one lookup.
    Writers writers(store);
    QJsonArray rows;
    for (const auto& row : *found) {
        // A store error while reading a writer does not fail the list: the row goes out with a
        // default Writer, without nickname or worn items.
        const Writers::Writer writer = writers.of(row.value(QStringLiteral("member_idx")).toLongLong()).value_or(Writers::Writer{});
        QJsonObject out{{QStringLiteral("BoardIdx"), text(row, "idx")},
                        {QStringLiteral("Content"), text(row, "content")},
                        {QStringLiteral("EmblemInfoIdx"), writer.emblems},
                        {QStringLiteral("LevelName"), writer.level.name()},
                        {QStringLiteral("NickNm"), writer.nick},
                        {QStringLiteral("MemIdx"), text(row, "member_idx")},
                        {QStringLiteral("LevelStep"), QString::number(writer.level.step)},
                        {QStringLiteral("RegDt"), BoardPages::boardDate(text(row, "reg_dt"))}};
        // The index of the post a comment belongs to, which a reader needs to open it. Posts have
        // no parent, so the key is absent for them.
        if (comments)
            out.insert(QStringLiteral("BoardIdx_P"), text(row, "parent_idx"));
        rows.append(out);
    }
    // The total is a second element of the outer array, beside the object with "List", not a field
    // within it.
    return ServiceReply::rows(key, QJsonArray{listOf(rows),
                                              QJsonObject{{QStringLiteral("Count"),
                                                           QJsonArray{QJsonObject{{QStringLiteral("TotCount"), text(*count, "n")}}}}}});
}

// A member's posts ("IsReply" "0", anyone's may be listed) or the member's own comments ("1").
ServiceReply relatedList(PageContext& context, const ServiceRequest& request) {
    const auto memIdx = request.integer(QStringLiteral("MemIdx"), 1, MAX_IDX);
    const auto page = request.integer(QStringLiteral("CurPage"), 1, 100000);
    const auto size = request.integer(QStringLiteral("PageSize"), 1, BoardPages::MAX_PAGE_SIZE);
    const QString isReply = request.var(QStringLiteral("IsReply")).trimmed();
    // "IsReply" has no default; a request without a plain "0" or "1" is refused.
    if (!memIdx || !page || !size || (isReply != OK && isReply != REFUSED))
        return ServiceReply::refusedRows(REL_KEY, BAD_REQUEST);
    const bool comments = isReply == OK;
    if (comments && !context.owner(request))
        return ServiceReply::refusedRows(REL_KEY, NOT_LOGGED_IN);
    // The comment form joins the parent to drop comments whose post is deleted. The question marks
    // are the same two in both texts, member and board, so one argument list serves either.
    const QString from = comments
        ? QStringLiteral("FROM board_posts p JOIN board_posts parent ON parent.idx = p.parent_idx AND parent.is_deleted = 0"
                         " WHERE p.member_idx = ? AND p.board_idx = ? AND p.parent_idx <> 0 AND p.is_deleted = 0")
        : QStringLiteral("FROM board_posts p WHERE p.member_idx = ? AND p.board_idx = ? AND p.parent_idx = 0 AND p.is_deleted = 0");
    return memberRows(context, REL_KEY, from, {*memIdx, BoardPages::COMMUNITY_BOARD}, *size, *page, comments);
}

// The posts the member liked, newest post first.
ServiceReply likedList(PageContext& context, const ServiceRequest& request) {
    const auto owner = context.owner(request);
    if (!owner)
        return ServiceReply::refusedRows(LIKE_LIST_KEY, NOT_LOGGED_IN);
    const auto page = request.integer(QStringLiteral("CurPage"), 1, 100000);
    const auto size = request.integer(QStringLiteral("PageSize"), 1, BoardPages::MAX_PAGE_SIZE);
    if (!page || !size)
        return ServiceReply::refusedRows(LIKE_LIST_KEY, BAD_REQUEST);
    // The join yields a post once, as boardRefer keeps one like per member and row. Sorting is by
    // the post's index in memberRows, so the time of the like plays no part, and likes on comments
    // are left out by parent_idx 0.
    return memberRows(context, LIKE_LIST_KEY,
                      QStringLiteral("FROM board_posts p JOIN board_refers r ON r.post_idx = p.idx AND r.refer_type = 1"
                                     " WHERE r.member_idx = ? AND p.board_idx = ? AND p.parent_idx = 0 AND p.is_deleted = 0"),
                      {*owner, BoardPages::COMMUNITY_BOARD}, *size, *page, false);
}

// The followed members, kept as their indexes joined by "," (the member data's "InterestMemIdx").
QList<qint64> followedOf(const QString& joined) {
    // Keeps the first place of each index and drops what is not a positive number: "12, 7,x,12,0"
    // gives 12 and 7. Empty text gives an empty list.
    QList<qint64> ids;
    for (const QString& part : joined.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (ok && id > 0 && !ids.contains(id))
            ids.append(id);
    }
    return ids;
}

// A member's place among the active members by points (1 the most).
std::optional<qint64> rankOf(Store& store, qint64 point) {
    // Counts the members with strictly more points, so equal points share a place: among 50, 40,
    // 40 and 10 the places are 1, 2, 2 and 4.
    const auto row = store.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM members WHERE is_out = 0 AND point > ?"), {point});
    if (!row)
        return std::nullopt;
    return row->value(QStringLiteral("n")).toLongLong() + 1;
}

// Returns nullopt for a store error only. The index must have passed isActiveMember before,
// because Writers gives a blank writer, not a failure, for an unknown or withdrawn member.
std::optional<QJsonObject> memberCard(Store& store, Writers& writers, qint64 memIdx) {
    const auto writer = writers.of(memIdx);
    if (!writer)
        return std::nullopt;
    const auto rank = rankOf(store, writer->point);
    if (!rank)
        return std::nullopt;
    return QJsonObject{{QStringLiteral("MemIdx"), QString::number(memIdx)},
                       {QStringLiteral("NickNm"), writer->nick},
                       {QStringLiteral("LevelNm"), writer->level.name()},
                       {QStringLiteral("LevelStep"), QString::number(writer->level.step)},
                       {QStringLiteral("Ranking"), QString::number(*rank)},
                       {QStringLiteral("BirthDt"), writer->birth},
                       {QStringLiteral("EmblemInfoIdx"), writer->emblems}};
}

// False has two meanings, no such active member or a store error, and `failed` tells them apart.
// It is set on every call, so the caller may reuse the variable.
bool isActiveMember(Store& store, qint64 memIdx, bool* failed) {
    const auto row = store.selectOne(QStringLiteral("SELECT idx FROM members WHERE idx = ? AND is_out = 0"), {memIdx});
    *failed = !row;
    return row && !row->isEmpty();
}

// {"Table": [card, ...]}: every member the acting member follows, in the order followed.
ServiceReply followedList(PageContext& context, const ServiceRequest& request) {
    const auto owner = context.owner(request);
    if (!owner)
        return ServiceReply::refusedRows(TABLE_KEY, NOT_LOGGED_IN);
    Store& store = context.store();
    const auto me = store.selectOne(QStringLiteral("SELECT interest FROM members WHERE idx = ?"), {*owner});
    if (!me)
        return ServiceReply::refusedRows(TABLE_KEY, STORE_FAILED);
    Writers writers(store);
    QJsonArray rows;
    // Runs several queries per followed member, and a store error in one of them refuses the whole
    // list, so a short list is not mistaken for a complete one.
    for (const qint64 id : followedOf(text(*me, "interest"))) {
        bool failed = false;
        if (!isActiveMember(store, id, &failed)) {
            if (failed)
                return ServiceReply::refusedRows(TABLE_KEY, STORE_FAILED);
            // Skipped for this reply only; the index stays in the stored list.
            continue; // a member who has left
        }
        const auto card = memberCard(store, writers, id);
        if (!card)
            return ServiceReply::refusedRows(TABLE_KEY, STORE_FAILED);
        rows.append(*card);
    }
    return ServiceReply::rows(TABLE_KEY, rows);
}

// Follows ("IsUse" "1") or unfollows ("0") one member: {"Table": [{"RetCode", "RetMsg"}]}.
ServiceReply followSave(PageContext& context, const ServiceRequest& request) {
    const auto owner = context.owner(request);
    if (!owner)
        return ServiceReply::result(TABLE_KEY, REFUSED, NOT_LOGGED_IN);
    const auto other = request.integer(QStringLiteral("InterestMemIdxGrp"), 1, MAX_IDX);
    const QString isUse = request.var(QStringLiteral("IsUse")).trimmed();
    // Despite the "Grp" in the variable's name, a single index is read; a joined list is not a
    // number and is refused.
    if (!other || (isUse != OK && isUse != REFUSED))
        return ServiceReply::result(TABLE_KEY, REFUSED, BAD_REQUEST);
    if (*other == *owner)
        return ServiceReply::result(TABLE_KEY, REFUSED, QStringLiteral("자기 자신은 친구로 추가할 수 없습니다."));
    Store& store = context.store();
    bool failed = false;
    // Checked for following only. Unfollowing has to work for a member who has since left, whose
    // index is still in the stored list.
    if (isUse == OK && !isActiveMember(store, *other, &failed))
        return ServiceReply::result(TABLE_KEY, failed ? FAILED : REFUSED, failed ? STORE_FAILED : NO_MEMBER);
    const auto me = store.selectOne(QStringLiteral("SELECT interest FROM members WHERE idx = ?"), {*owner});
    if (!me)
        return ServiceReply::result(TABLE_KEY, FAILED, STORE_FAILED);
    // The list is read, changed in memory and written back as a whole. Parsing also cleans it, so
    // the next save drops repeated or malformed entries.
    QList<qint64> followed = followedOf(text(*me, "interest"));
    QString message;
    if (isUse == OK) {
        // Returns before the update, so the member keeps the place it already has in the order.
        if (followed.contains(*other))
            return ServiceReply::result(TABLE_KEY, ALREADY, QStringLiteral("이미 친구로 추가한 회원입니다."));
        followed.append(*other);
        message = QStringLiteral("친구로 추가했습니다.");
    } else {
        // Removing a member who is not followed changes nothing and still answers "1".
        followed.removeAll(*other);
        message = QStringLiteral("친구를 끊었습니다.");
    }
    // With "12,7" stored, following 30 writes "12,7,30", and unfollowing 12 after that writes
    // "7,30". Removing the last one writes an empty text.
    QStringList joined;
    for (const qint64 id : followed)
        joined << QString::number(id);
    if (!store.exec(QStringLiteral("UPDATE members SET interest = ? WHERE idx = ?"), {joined.join(QLatin1Char(',')), *owner}))
        return ServiceReply::result(TABLE_KEY, FAILED, STORE_FAILED);
    return ServiceReply::result(TABLE_KEY, OK, message);
}

// {"Table": [card]} of the member named by "MemIdx"; no row for an unknown or withdrawn member.
ServiceReply memberInfo(PageContext& context, const ServiceRequest& request) {
    const auto memIdx = request.integer(QStringLiteral("MemIdx"), 1, MAX_IDX);
    if (!memIdx)
        return ServiceReply::refusedRows(TABLE_KEY, BAD_REQUEST);
    Store& store = context.store();
    bool failed = false;
    // An unknown member is an empty "Table", a store error a refusal; this check is also what
    // memberCard relies on.
    if (!isActiveMember(store, *memIdx, &failed))
        return failed ? ServiceReply::refusedRows(TABLE_KEY, STORE_FAILED) : ServiceReply::rows(TABLE_KEY, {});
    Writers writers(store);
    const auto card = memberCard(store, writers, *memIdx);
    if (!card)
        return ServiceReply::refusedRows(TABLE_KEY, STORE_FAILED);
    return ServiceReply::rows(TABLE_KEY, QJsonArray{*card});
}

} // namespace

// Turns "2024-05-03 09:07:30" into "2024년 5월 3일 09:07": month and day lose their leading zero, the
// time keeps it, and the seconds are dropped. Text of any other shape, or naming no real date or
// time, is returned unchanged.
QString BoardPages::boardDate(const QString& stamp) {
    // Read by hand, character by character: QDateTime would consult the time zone for every row, and
    // a pattern match costs about as much. Only "yyyy-MM-dd HH:mm:ss" (ASCII digits) is read.
    static constexpr char SHAPE[] = "dddd-dd-dd dd:dd:dd";
    // The array's size includes the closing zero byte, so one is taken off: 19 characters.
    constexpr qsizetype LENGTH = sizeof(SHAPE) - 1;
    if (stamp.size() != LENGTH)
        return stamp;
    // A 'd' in SHAPE stands for one ASCII digit, any other character for itself. This has to pass
    // before number() below, which subtracts u'0' without checking.
    for (qsizetype i = 0; i < LENGTH; ++i) {
        const char16_t c = stamp.at(i).unicode();
        if (SHAPE[i] == 'd' ? (c < u'0' || c > u'9') : c != char16_t(SHAPE[i]))
            return stamp;
    }
    // Reads a run of digits at a fixed place: number(5, 2) on "2024-05-03 09:07:30" goes 0, then
    // 5.
    const auto number = [&stamp](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i)
            value = value * 10 + (stamp.at(i).unicode() - u'0');
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    // The shape alone would let "2024-02-30" or an hour of 25 through; these are returned as they
    // are.
    if (!QDate(year, month, day).isValid() || !QTime(number(11, 2), number(14, 2), number(17, 2)).isValid())
        return stamp;
    QString out;
    // The longest result, such as "2024년 12월 31일 23:59", has 19 characters, so the text does not
    // grow while it is put together.
    out.reserve(24);
    out += QString::number(year);
    out += QStringView(u"년 ");
    out += QString::number(month);
    out += QStringView(u"월 ");
    out += QString::number(day);
    out += QStringView(u"일 ");
    // Hour and minute are copied from the stamp as text, which keeps "09:07" from turning into
    // "9:7".
    out += QStringView(stamp).mid(11, 2);
    out += u':';
    out += QStringView(stamp).mid(14, 2);
    return out;
}

// The page names are what requests ask for. The listing pages are added with RunAgain; those that
// save, delete, refer or follow leave the table's default for repeated requests, so a new page
// needs a decision on this.
void BoardPages::install(PageTable& table, PageContext& context) {
    using Repeats = PageTable::Repeats;
    table.add(QStringLiteral("BoardCommSave.aspx"), context, boardWrite);
    table.add(QStringLiteral("BoardCommList.aspx"), context, boardList, Repeats::RunAgain);
    table.add(QStringLiteral("BoardCommDump.aspx"), context, boardDelete);
    table.add(QStringLiteral("BoardReferSave.aspx"), context, boardRefer);
    table.add(QStringLiteral("BoardCommRelList.aspx"), context, relatedList, Repeats::RunAgain);
    table.add(QStringLiteral("BoardCommLikeList.aspx"), context, likedList, Repeats::RunAgain);
    table.add(QStringLiteral("InterestMemberList.aspx"), context, followedList, Repeats::RunAgain);
    table.add(QStringLiteral("InterestMemberSave.aspx"), context, followSave);
    table.add(QStringLiteral("InterestInfo.aspx"), context, memberInfo, Repeats::RunAgain);
}

} // namespace standin
