/*
 * Answers four study pages from the store. Each handler checks its request values, runs its SQL
 * through Store and turns the rows into the JSON reply, with refusals mostly under the same key as
 * a success. Only saveLessonIdx writes; the two list handlers share addWordTexts for the word's
 * part of a row. install() ties the handlers to their page names and must run before the pages can
 * be served.
 */
#include "StudyPages.h"

#include "PageCommon.h"
#include "PageContext.h"
#include "PageTable.h"

#include <QJsonArray>

namespace standin {

namespace {

using namespace page;

// The word's texts as the lesson list and the long-term rows give them. "Sound" names a sound
// file only when one was made for the word; otherwise it is "" and the lookup finds nothing.
void addWordTexts(PageContext& context, const Store::Row& row, QJsonObject& out) {
    // Values are read by column name, so the caller's SELECT must supply each column used here.
    // The column example2 is not among them; memberLessonItems adds it on its own.
    const QString sound = text(row, "sound");
    out.insert(QStringLiteral("Eng"), text(row, "eng"));
    out.insert(QStringLiteral("Kor"), text(row, "kor"));
    out.insert(QStringLiteral("Sound"), context.soundFile(sound).isEmpty() ? QString() : sound);
    out.insert(QStringLiteral("Speech"), text(row, "speech"));
    out.insert(QStringLiteral("Comment"), text(row, "comment"));
    out.insert(QStringLiteral("Diction"), text(row, "diction"));
    out.insert(QStringLiteral("Ord"), text(row, "ord"));
    out.insert(QStringLiteral("Example"), text(row, "example"));
    out.insert(QStringLiteral("ExampleKor"), text(row, "example_kor"));
}

// Replies "1" when saved, "0" when the request is refused and "9" when the store fails. Choosing a
// lesson again moves its row instead of adding one: with lesson 5 at seq 1 and lesson 8 at seq 2,
// choosing 5 again gives it seq 3. The member is bound twice, for the row and for the inner SELECT
// that finds the highest seq.
ServiceReply saveLessonIdx(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("MemberLessonSet");
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::result(key, QStringLiteral("0"), NOT_LOGGED_IN);
    const auto lessonIdx = request.integer(QStringLiteral("LessonIdx"), 1, MAX_IDX);
    if (!lessonIdx)
        return ServiceReply::result(key, QStringLiteral("0"), BAD_REQUEST);
    Store& store = context.store();
    // The lesson is looked up first because member_lessons has no foreign key and would accept an
    // idx that no lesson has.
    const auto lesson = store.selectOne(QStringLiteral("SELECT idx FROM lessons WHERE idx = ?"), {*lessonIdx});
    if (!lesson)
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    // An empty map means the query ran and found no lesson, unlike the store failure above.
    if (lesson->isEmpty())
        return ServiceReply::result(key, QStringLiteral("0"), QStringLiteral("없는 레슨입니다."));
    // The most recent choice gets the highest sequence number; the member data lists them newest first.
    if (!store.exec(QStringLiteral("INSERT INTO member_lessons (member_idx, lesson_idx, chosen_at, seq) VALUES (?, ?, ?,"
                                   " (SELECT COALESCE(MAX(seq), 0) + 1 FROM member_lessons WHERE member_idx = ?))"
                                   " ON CONFLICT (member_idx, lesson_idx) DO UPDATE SET chosen_at = excluded.chosen_at,"
                                   " seq = excluded.seq"),
                    {*memIdx, *lessonIdx, context.stamp(), *memIdx}))
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    return ServiceReply::result(key, QStringLiteral("1"));
}

// The member's card rows: of one lesson, or of every lesson with "LessonIdx" -1; "DeckType" "L"
// keeps the long-term decks; "IsInfo" "1" adds the word's texts (the long-term load).
ServiceReply memberLessonItems(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("MemberLessonItem");
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::refusedRows(key, NOT_LOGGED_IN);
    // The range -1 to MAX_IDX also lets 0 through, which is neither a lesson nor the mark for
    // every lesson, so the check below refuses it.
    const auto lessonIdx = request.integer(QStringLiteral("LessonIdx"), -1, MAX_IDX);
    const QString deckType = request.var(QStringLiteral("DeckType")).trimmed();
    const QString isInfo = request.var(QStringLiteral("IsInfo")).trimmed();
    // A null and an empty QString compare equal, so a blank value counts as not given. Other
    // unknown values are refused, not ignored: a DeckType of "L0" gets BAD_REQUEST.
    if (!lessonIdx || *lessonIdx == 0 || (deckType != QString() && deckType != QStringLiteral("L")) ||
        (isInfo != QString() && isInfo != QStringLiteral("0") && isInfo != QStringLiteral("1")))
        return ServiceReply::refusedRows(key, BAD_REQUEST);

    // The columns of words are listed one by one because both tables have lesson_idx and a Row
    // keeps one value per name. The inner join leaves out a card whose word no longer exists.
    QString sql = QStringLiteral("SELECT c.*, w.ord, w.eng, w.kor, w.diction, w.speech, w.comment, w.example,"
                                 " w.example_kor, w.example2, w.sound FROM member_cards c JOIN words w ON w.idx = c.word_idx"
                                 " WHERE c.member_idx = ?");
    // The values must grow in step with the question marks: lesson 7 gives two marks and the list
    // {member, 7}, while -1 leaves one mark and the member alone.
    QVariantList args{*memIdx};
    if (*lessonIdx > 0) {
        sql += QStringLiteral(" AND c.lesson_idx = ?");
        args << *lessonIdx;
    }
    // The deck names are fixed text and need no bound values. With the lesson condition this makes
    // at most four different SQL texts, so the store keeps no more than four statements for this
    // page.
    if (deckType == QStringLiteral("L"))
        sql += QStringLiteral(" AND c.deck IN ('L0', 'L1', 'L2', 'L3')");
    // Words may share an ord within a lesson, so word_idx settles ties and the order stays the
    // same between loads.
    sql += QStringLiteral(" ORDER BY c.lesson_idx, w.ord, c.word_idx");
    const auto found = context.store().select(sql, args);
    // Only a store error is refused here; a member without matching cards gets a normal reply with
    // no rows.
    if (!found)
        return ServiceReply::refusedRows(key, STORE_FAILED);
    QJsonArray rows;
    for (const auto& row : *found) {
        QJsonObject out{{QStringLiteral("LessonItemIdx"), text(row, "word_idx")},
                        {QStringLiteral("LessonIdx"), text(row, "lesson_idx")},
                        {QStringLiteral("DeckType"), text(row, "deck")},
                        {QStringLiteral("DeckTypePre"), text(row, "deck_pre")},
                        {QStringLiteral("LastDt"), text(row, "last_dt")},
                        {QStringLiteral("CorrectAmt"), text(row, "correct_amt")},
                        {QStringLiteral("WrongAmt"), text(row, "wrong_amt")},
                        {QStringLiteral("ComboInfo"), text(row, "combo_info")},
                        {QStringLiteral("SubInfo"), text(row, "sub_info")},
                        {QStringLiteral("Log"), text(row, "log")}};
        // The texts are read from the store in either case; IsInfo only decides whether they go
        // into the reply.
        if (isInfo == QStringLiteral("1")) {
            addWordTexts(context, row, out);
            out.insert(QStringLiteral("Example2"), text(row, "example2"));
        }
        rows.append(out);
    }
    return ServiceReply::rows(key, rows);
}

// A lesson's words in lesson order; an unknown lesson has none.
ServiceReply lessonItems(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("LessonItemList");
    // The range starts at 1, so -1 does not mean every lesson here as it does for the card rows.
    const auto lessonIdx = request.integer(QStringLiteral("LessonIdx"), 1, MAX_IDX);
    if (!lessonIdx)
        return ServiceReply::refusedRows(key, BAD_REQUEST);
    // The idx settles the order of words that share an ord.
    const auto found = context.store().select(
        QStringLiteral("SELECT * FROM words WHERE lesson_idx = ? ORDER BY ord, idx"), {*lessonIdx});
    if (!found)
        return ServiceReply::refusedRows(key, STORE_FAILED);
    QJsonArray rows;
    for (const auto& row : *found) {
        QJsonObject out{{QStringLiteral("LessonItemIdx"), text(row, "idx")},
                        {QStringLiteral("LessonIdx"), text(row, "lesson_idx")}};
        addWordTexts(context, row, out);
        rows.append(out);
    }
    return ServiceReply::rows(key, rows);
}

// {"Table": [{"Sound": name}]} when the word has a sound file, else an empty table.
ServiceReply searchSound(PageContext& context, const ServiceRequest& request) {
    // A bad index, a store error, an unknown word and a name without a file all end in the same
    // empty table, so the caller cannot tell them apart.
    const auto wordIdx = request.integer(QStringLiteral("LessonItemIdx"), 1, MAX_IDX);
    QJsonArray rows;
    if (wordIdx) {
        const auto row = context.store().selectOne(QStringLiteral("SELECT sound FROM words WHERE idx = ?"), {*wordIdx});
        // The order of the tests matters: row is dereferenced only once it is known to hold a
        // value.
        if (row && !row->isEmpty() && !context.soundFile(text(*row, "sound")).isEmpty())
            rows.append(QJsonObject{{QStringLiteral("Sound"), text(*row, "sound")}});
    }
    return ServiceReply::rows(QStringLiteral("Table"), rows);
}

} // namespace

// The pages marked RunAgain only read, so running one twice changes nothing. The lesson choice
// writes and keeps add()'s default: run again after a newer choice, it would put the older lesson
// back on top. Mark a new page RunAgain only if repeating it is harmless.
void StudyPages::install(PageTable& table, PageContext& context) {
    table.add(QStringLiteral("MemberLessonSet.aspx"), context, saveLessonIdx);
    table.add(QStringLiteral("MemberLessonItem.aspx"), context, memberLessonItems, PageTable::Repeats::RunAgain);
    table.add(QStringLiteral("LessonItemList.aspx"), context, lessonItems, PageTable::Repeats::RunAgain);
    table.add(QStringLiteral("SoundNmCheck.aspx"), context, searchSound, PageTable::Repeats::RunAgain);
}

} // namespace standin
