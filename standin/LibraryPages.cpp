/*
 * Answers the library pages, from a category down to a lesson's card counts, and deletes a
 * member's cards of one lesson. Each handler validates its input before it touches the store,
 * stops at the first failure and otherwise turns the rows into JSON under its own key. Books and
 * lessons are read for a session's member or the guest, while the sub-categories need no member at
 * all. No state is kept between requests: the figures are counted from the tables each time.
 */
#include "LibraryPages.h"

#include "PageCommon.h"
#include "PageContext.h"
#include "PageTable.h"
#include "ServiceReply.h"
#include "ServiceRequest.h"

#include <QJsonArray>
#include <QStringList>

namespace standin {

namespace {

using namespace page;

// Who reads the library: the session's own member, or the guest (who has no session and no
// cards). Nothing for anyone else.
std::optional<qint64> reader(PageContext& context, const ServiceRequest& request) {
    // The guest's number is accepted before a session is looked for. When MemIdx is missing or out
    // of range, the comparison fails and the session check decides.
    if (request.integer(QStringLiteral("MemIdx"), 1, MAX_IDX) == LibraryPages::GUEST_MEM_IDX)
        return LibraryPages::GUEST_MEM_IDX;
    return context.owner(request);
}

// {"SubCategory": [{"SubCategoryIdx", "SubCategoryNm"}]} in the category's order; an unknown
// category has none.
ServiceReply subCategories(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("SubCategory");
    const auto cateIdx = request.integer(QStringLiteral("CategoryIdx"), 1, MAX_IDX);
    if (!cateIdx)
        return ServiceReply::refusedRows(key, BAD_REQUEST);
    const auto found = context.store().select(
        QStringLiteral("SELECT idx, name FROM sub_categories WHERE category_idx = ? ORDER BY ord, idx"), {*cateIdx});
    // No result means that the store failed; a result without rows is a normal answer and gives an
    // empty array.
    if (!found)
        return ServiceReply::refusedRows(key, STORE_FAILED);
    QJsonArray rows;
    for (const auto& row : *found)
        rows.append(QJsonObject{{QStringLiteral("SubCategoryIdx"), text(row, "idx")},
                                {QStringLiteral("SubCategoryNm"), text(row, "name")}});
    return ServiceReply::rows(key, rows);
}

// {"MemberBook": [{"BookNm", "BookIdx", "WordCnt", "BookInfo"}]}: the sub-category's books with
// their word totals; the description names the sub-category and the lessons ("^" breaks lines).
ServiceReply memberBooks(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("MemberBook");
    // Only decides whether the request may go on: the books and their totals are the same for
    // every reader.
    if (!reader(context, request))
        return ServiceReply::refusedRows(key, NOT_LOGGED_IN);
    const auto subIdx = request.integer(QStringLiteral("SubCategoryIdx"), 1, MAX_IDX);
    if (!subIdx)
        return ServiceReply::refusedRows(key, BAD_REQUEST);
    Store& store = context.store();
    // The words are counted in a subquery, so a book without lessons or words is still listed,
    // with a total of 0.
    const auto books = store.select(
        QStringLiteral("SELECT b.idx, b.name, s.name AS sub_nm,"
                       " (SELECT COUNT(*) FROM words w JOIN lessons l ON l.idx = w.lesson_idx WHERE l.book_idx = b.idx) AS word_cnt"
                       " FROM books b JOIN sub_categories s ON s.idx = b.sub_category_idx"
                       " WHERE b.sub_category_idx = ? ORDER BY b.ord, b.idx"),
        {*subIdx});
    if (!books)
        return ServiceReply::refusedRows(key, STORE_FAILED);
    QJsonArray rows;
    for (const auto& book : *books) {
        // One more query for each book. If it fails for any of them, the whole reply is refused,
        // so the app never gets a partial list.
        const auto lessons = store.select(QStringLiteral("SELECT name FROM lessons WHERE book_idx = ? ORDER BY ord, idx"),
                                          {book.value(QStringLiteral("idx"))});
        if (!lessons)
            return ServiceReply::refusedRows(key, STORE_FAILED);
        QStringList names;
        for (const auto& lesson : *lessons)
            names << text(lesson, "name");
        // A sub-category "Basic" with the lessons "Unit 1" and "Unit 2" gives "Basic · 레슨 2개^Unit
        // 1, Unit 2".
        const QString info = QStringLiteral("%1 · 레슨 %2개^%3").arg(text(book, "sub_nm")).arg(names.size()).arg(names.join(QStringLiteral(", ")));
        rows.append(QJsonObject{{QStringLiteral("BookNm"), text(book, "name")},
                                {QStringLiteral("BookIdx"), text(book, "idx")},
                                {QStringLiteral("WordCnt"), text(book, "word_cnt")},
                                {QStringLiteral("BookInfo"), info}});
    }
    return ServiceReply::rows(key, rows);
}

// {"MemberLesson": [{"LessonNm", "LessonIdx", "WordCnt", "ShortCnt", "LongCnt", "MasterCnt"}]}:
// the book's lessons with the reader's cards counted by deck: D1 to D8 short-term, L0 to L3
// long-term, M mastered. A card still in N has not been studied and counts nowhere.
ServiceReply memberLessons(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("MemberLesson");
    const auto memIdx = reader(context, request);
    if (!memIdx)
        return ServiceReply::refusedRows(key, NOT_LOGGED_IN);
    const auto bookIdx = request.integer(QStringLiteral("BookIdx"), 1, MAX_IDX);
    if (!bookIdx)
        return ServiceReply::refusedRows(key, BAD_REQUEST);
    // The member is matched in the ON clause, not in WHERE, so a lesson without cards of this
    // reader keeps its row; SUM is then null and COALESCE makes it 0, which is how the guest gets
    // zero figures. Each deck test is 1 or 0, so SUM counts the cards: decks D1, L0 and N give 1
    // short, 1 long and 0 mastered. The words are counted in a subquery, because joining them
    // would multiply the card rows and inflate the sums.
    const auto found = context.store().select(
        QStringLiteral("SELECT l.idx, l.name, (SELECT COUNT(*) FROM words w WHERE w.lesson_idx = l.idx) AS word_cnt,"
                       " COALESCE(SUM(c.deck IN ('D1', 'D2', 'D3', 'D4', 'D5', 'D6', 'D7', 'D8')), 0) AS short_cnt,"
                       " COALESCE(SUM(c.deck IN ('L0', 'L1', 'L2', 'L3')), 0) AS long_cnt,"
                       " COALESCE(SUM(c.deck = 'M'), 0) AS master_cnt"
                       " FROM lessons l LEFT JOIN member_cards c ON c.lesson_idx = l.idx AND c.member_idx = ?"
                       " WHERE l.book_idx = ? GROUP BY l.idx ORDER BY l.ord, l.idx"),
        {*memIdx, *bookIdx});
    if (!found)
        return ServiceReply::refusedRows(key, STORE_FAILED);
    QJsonArray rows;
    for (const auto& row : *found)
        rows.append(QJsonObject{{QStringLiteral("LessonNm"), text(row, "name")},
                                {QStringLiteral("LessonIdx"), text(row, "idx")},
                                {QStringLiteral("WordCnt"), text(row, "word_cnt")},
                                {QStringLiteral("ShortCnt"), text(row, "short_cnt")},
                                {QStringLiteral("LongCnt"), text(row, "long_cnt")},
                                {QStringLiteral("MasterCnt"), text(row, "master_cnt")}});
    return ServiceReply::rows(key, rows);
}

// {"MemberLessonReset": [{"RetCode", "RetMsg"}]}: the member's cards of the lesson are deleted,
// so the lesson starts over. Only the session's own member may reset; the guest may not.
ServiceReply resetLesson(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("MemberLessonReset");
    // Asks for the session's owner directly instead of using reader, which would let the guest
    // through. The second test also refuses a session that belongs to the guest's number.
    const auto memIdx = context.owner(request);
    if (!memIdx || *memIdx == LibraryPages::GUEST_MEM_IDX)
        return ServiceReply::result(key, QStringLiteral("0"), NOT_LOGGED_IN);
    const auto lessonIdx = request.integer(QStringLiteral("LessonIdx"), 1, MAX_IDX);
    if (!lessonIdx)
        return ServiceReply::result(key, QStringLiteral("0"), BAD_REQUEST);
    Store& store = context.store();
    // Looked up first, so that an unknown lesson gets its own message. A store failure gives code
    // "9", an empty row means that there is no such lesson.
    const auto lesson = store.selectOne(QStringLiteral("SELECT idx FROM lessons WHERE idx = ?"), {*lessonIdx});
    if (!lesson)
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    if (lesson->isEmpty())
        return ServiceReply::result(key, QStringLiteral("0"), QStringLiteral("없는 레슨입니다."));
    // Both conditions are needed: without the member the lesson would start over for everyone,
    // without the lesson the member would lose the cards of the whole library.
    if (!store.exec(QStringLiteral("DELETE FROM member_cards WHERE member_idx = ? AND lesson_idx = ?"), {*memIdx, *lessonIdx}))
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    return ServiceReply::result(key, QStringLiteral("1"));
}

} // namespace

void LibraryPages::install(PageTable& table, PageContext& context) {
    // The three reads change nothing and may run again on a repeated request; the reset takes the
    // default of add.
    table.add(QStringLiteral("SubCategory.aspx"), context, subCategories, PageTable::Repeats::RunAgain);
    table.add(QStringLiteral("MemberBook.aspx"), context, memberBooks, PageTable::Repeats::RunAgain);
    table.add(QStringLiteral("MemberLesson.aspx"), context, memberLessons, PageTable::Repeats::RunAgain);
    table.add(QStringLiteral("MemberLessonReset.aspx"), context, resetLesson);
}

} // namespace standin
