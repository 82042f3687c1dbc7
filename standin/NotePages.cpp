/*
 * Serves a member's notes from the `notes` table, where each row belongs to one box of one owner
 * and a sent note exists as separate rows for sender and recipient. Each handler settles the
 * member first, then validates the request variables, and only then touches the store, so a
 * refused request changes nothing. Listing and saving also require the request's "MemIdx" to match
 * the session; deleting and marking as read go by the session alone. Results use "1" for done, "0"
 * for a refused request and "9" for a store failure, while the list answers with rows.
 */
#include "NotePages.h"

#include "PageCommon.h"
#include "PageContext.h"
#include "PageTable.h"

#include <QJsonArray>
#include <QStringList>

namespace standin {

namespace {

using namespace page;

// Whole numbers joined by ","; nothing when any entry is not one or there are too many.
std::optional<QList<qint64>> idList(const QString& joined, int max) {
    // With max 10, "3, 7,,9" gives 3, 7 and 9: empty parts are dropped before the count is checked
    // and each part is trimmed. "3,x" or "3,0" yields nothing at all, so callers never act on part
    // of a list. Duplicates and order are kept.
    QList<qint64> ids;
    const QStringList parts = joined.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > max)
        return std::nullopt;
    for (const QString& part : parts) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok || id < 1 || id > MAX_IDX)
            return std::nullopt;
        ids.append(id);
    }
    return ids;
}

// {"MemberNoteList": [{"TotalCnt", "List": [{"ReciveIdx", "TransType", "Memo", "IsAnswer", "ReciveTypeCd",
// "RegDt", "MemIdx", "NickNm"}]}]}, newest first; "TransType" "B" lists both boxes.
ServiceReply noteList(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("MemberNoteList");
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::refusedRows(key, NOT_LOGGED_IN);
    // The box is compared with fixed letters before use, and the SQL only gains a fixed clause
    // with a placeholder, so no request text becomes part of the statement. A missing or
    // unreadable page size or page number is refused rather than given a default.
    const QString box = request.var(QStringLiteral("TransType")).trimmed();
    const auto pageSize = request.integer(QStringLiteral("PageSize"), 1, 100);
    const auto page = request.integer(QStringLiteral("CurPage"), 1, 100000);
    if ((box != QStringLiteral("B") && box != QStringLiteral("R") && box != QStringLiteral("S")) || !pageSize || !page)
        return ServiceReply::refusedRows(key, BAD_REQUEST);
    const QString filter = box == QStringLiteral("B") ? QStringLiteral("") : QStringLiteral(" AND n.trans_type = ?");
    // Arguments are positional and must grow in the order of the placeholders: owner, then the box
    // if it is filtered, then limit and offset. The count runs before the last two are added
    // because its statement has no placeholders for them.
    QVariantList args{*memIdx};
    if (box != QStringLiteral("B"))
        args << box;
    const auto count = context.store().selectOne(
        QStringLiteral("SELECT COUNT(*) AS n FROM notes n WHERE n.owner_idx = ?") + filter, args);
    // Pages count from 1: page 3 with a size of 20 gives LIMIT 20 OFFSET 40. A page past the end
    // gives an empty list, still with the full count.
    args << *pageSize << (*page - 1) * *pageSize;
    // The left join keeps notes whose peer has no row in `members`; an inner join would drop them
    // from the list while the count still included them. Ordering by falling idx puts the latest
    // inserted first and keeps the page order definite.
    const auto found = context.store().select(
        QStringLiteral("SELECT n.*, m.nick FROM notes n LEFT JOIN members m ON m.idx = n.peer_idx WHERE n.owner_idx = ?") +
            filter + QStringLiteral(" ORDER BY n.idx DESC LIMIT ? OFFSET ?"),
        args);
    if (!found || !count)
        return ServiceReply::refusedRows(key, STORE_FAILED);
    // Flags leave as strings: is_answer becomes "True" or "False", and is_read becomes "2" for
    // read or "1" for unread.
    QJsonArray list;
    for (const auto& row : *found)
        list.append(QJsonObject{{QStringLiteral("ReciveIdx"), text(row, "idx")},
                                {QStringLiteral("TransType"), text(row, "trans_type")},
                                {QStringLiteral("Memo"), text(row, "memo")},
                                {QStringLiteral("IsAnswer"), row.value(QStringLiteral("is_answer")).toInt() ? QStringLiteral("True") : QStringLiteral("False")},
                                {QStringLiteral("ReciveTypeCd"), row.value(QStringLiteral("is_read")).toInt() ? QStringLiteral("2") : QStringLiteral("1")},
                                {QStringLiteral("RegDt"), text(row, "reg_dt")},
                                {QStringLiteral("MemIdx"), text(row, "peer_idx")},
                                {QStringLiteral("NickNm"), text(row, "nick")}});
    // The count covers the whole chosen box, not just this page, so a client can work out the
    // number of pages from it.
    return ServiceReply::rows(key, QJsonArray{QJsonObject{{QStringLiteral("TotalCnt"), text(*count, "n")},
                                                          {QStringLiteral("List"), list}}});
}

// Deletes the listed notes of one box; all of them must be the member's, else nothing is deleted.
ServiceReply noteDelete(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("MemberNoteDump");
    const auto memIdx = context.sessionMember(request);
    if (!memIdx)
        return ServiceReply::result(key, QStringLiteral("0"), NOT_LOGGED_IN);
    const QString box = request.var(QStringLiteral("TransType")).trimmed();
    // Up to 100 notes go in one request. "B" is not accepted here, unlike in the list: every id
    // must lie in the one named box.
    const auto ids = idList(request.var(QStringLiteral("ReciveIdxGrp")), 100);
    if ((box != QStringLiteral("R") && box != QStringLiteral("S")) || !ids)
        return ServiceReply::result(key, QStringLiteral("0"), BAD_REQUEST);
    Store& store = context.store();
    // Lookups and deletes share one transaction, and the early returns below leave without a
    // commit. With ids 5, 6 and 7 where 7 belongs to someone else, the deletes of 5 and 6 do not
    // last.
    Store::Transaction tx(store);
    if (!tx.isActive())
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    for (const qint64 id : *ids) {
        // Ownership and box are tested here because the delete below goes by idx alone. No value
        // means the query failed; an empty row means no such note. An id listed twice fails on its
        // second turn, as its row is already gone within the transaction.
        const auto owned = store.selectOne(
            QStringLiteral("SELECT idx FROM notes WHERE idx = ? AND owner_idx = ? AND trans_type = ?"), {id, *memIdx, box});
        if (!owned)
            return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
        if (owned->isEmpty())
            return ServiceReply::result(key, QStringLiteral("0"), QStringLiteral("삭제할 쪽지를 찾을 수 없습니다."));
        if (!store.exec(QStringLiteral("DELETE FROM notes WHERE idx = ?"), {id}))
            return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    }
    if (!tx.commit())
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    return ServiceReply::result(key, QStringLiteral("1"), QStringLiteral("삭제되었습니다."));
}

// Marks one note of the session's member as read, which the list then reports as "2". Either box
// is accepted, and marking a note that is already read succeeds again without further effect.
ServiceReply noteRead(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("MemberNoteReadSave");
    const auto memIdx = context.sessionMember(request);
    if (!memIdx)
        return ServiceReply::result(key, QStringLiteral("0"), NOT_LOGGED_IN);
    const auto noteIdx = request.integer(QStringLiteral("ReciveIdx"), 1, MAX_IDX);
    if (!noteIdx)
        return ServiceReply::result(key, QStringLiteral("0"), BAD_REQUEST);
    Store& store = context.store();
    // The update below names only the idx, so this lookup is what keeps a member from marking
    // another member's note.
    const auto owned = store.selectOne(QStringLiteral("SELECT idx FROM notes WHERE idx = ? AND owner_idx = ?"), {*noteIdx, *memIdx});
    if (!owned)
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    if (owned->isEmpty())
        return ServiceReply::result(key, QStringLiteral("0"), QStringLiteral("쪽지를 찾을 수 없습니다."));
    if (!store.exec(QStringLiteral("UPDATE notes SET is_read = 1 WHERE idx = ?"), {*noteIdx}))
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    return ServiceReply::result(key, QStringLiteral("1"));
}

// A note (or the answer to a received one) to the listed members: a copy in the sender's sent box
// and one in each recipient's received box.
ServiceReply noteSave(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("MemberNoteSave");
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::result(key, QStringLiteral("0"), NOT_LOGGED_IN);
    const QString memo = request.var(QStringLiteral("Memo"));
    const auto recipients = idList(request.var(QStringLiteral("ReciveMemIdxGrp")), 10);
    const QString preText = request.var(QStringLiteral("PreReciveIdx")).trimmed();
    // A blank "PreReciveIdx" becomes 0, which means the note answers nothing; an explicit 0 means
    // the same. Text that is present but not a valid index leaves no value and is refused below.
    const auto preIdx = preText.isEmpty() ? std::optional<qint64>(0) : request.integer(QStringLiteral("PreReciveIdx"), 0, MAX_IDX);
    // Trimming serves only the test for a blank memo; the memo is stored as sent. Its length is
    // counted in UTF-16 units, so a character outside the basic plane, such as many emoji, counts
    // as two.
    if (memo.trimmed().isEmpty() || memo.size() > NotePages::MAX_MEMO || !recipients || !preIdx)
        return ServiceReply::result(key, QStringLiteral("0"), BAD_REQUEST);
    Store& store = context.store();
    if (*preIdx > 0) {
        // Only a note in the member's own received box can be answered, so an idx from the sent
        // box or from another member is refused before anything is written.
        const auto answered = store.selectOne(
            QStringLiteral("SELECT idx FROM notes WHERE idx = ? AND owner_idx = ? AND trans_type = 'R'"), {*preIdx, *memIdx});
        if (!answered)
            return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
        if (answered->isEmpty())
            return ServiceReply::result(key, QStringLiteral("0"), QStringLiteral("쪽지를 찾을 수 없습니다."));
    }
    Store::Transaction tx(store);
    bool ok = tx.isActive();
    // Taken once so that all copies of one note carry the same time.
    const QString now = context.stamp();
    for (const qint64 recipient : *recipients) {
        const auto exists = ok ? store.selectOne(QStringLiteral("SELECT idx FROM members WHERE idx = ?"), {recipient}) : std::nullopt;
        if (!exists || exists->isEmpty())
            return ServiceReply::result(key, QStringLiteral("0"), QStringLiteral("받는 회원을 찾을 수 없습니다."));
        // Each recipient adds two rows with owner and peer swapped. Member 4 writing to 7 and 8
        // makes four rows: two sent ones owned by 4, already read, and one unread received row
        // each for 7 and 8. Because the copies are independent, deleting one leaves the other in
        // place.
        ok = store.exec(QStringLiteral("INSERT INTO notes (owner_idx, trans_type, peer_idx, memo, is_answer, is_read, pre_idx, reg_dt)"
                                       " VALUES (?, 'S', ?, ?, 0, 1, ?, ?)"),
                        {*memIdx, recipient, memo, *preIdx, now}) &&
             store.exec(QStringLiteral("INSERT INTO notes (owner_idx, trans_type, peer_idx, memo, is_answer, is_read, pre_idx, reg_dt)"
                                       " VALUES (?, 'R', ?, ?, 1, 0, ?, ?)"),
                        {recipient, *memIdx, memo, *preIdx, now});
    }
    // Copies for all recipients become visible together at this commit; a return before it
    // delivers to nobody.
    if (!ok || !tx.commit())
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    return ServiceReply::result(key, QStringLiteral("1"));
}

} // namespace

void NotePages::install(PageTable& table, PageContext& context) {
    // The list only reads, so it runs on every request. The other three keep the default and count
    // as writes, so with a repeat guard set, a resent save does not deliver the note twice.
    table.add(QStringLiteral("MemberNoteList.aspx"), context, noteList, PageTable::Repeats::RunAgain);
    table.add(QStringLiteral("MemberNoteDump.aspx"), context, noteDelete);
    table.add(QStringLiteral("MemberNoteReadSave.aspx"), context, noteRead);
    table.add(QStringLiteral("MemberNoteSave.aspx"), context, noteSave);
}

} // namespace standin
