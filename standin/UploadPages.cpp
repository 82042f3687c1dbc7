/*
 * Answers two requests of a studying member: the upload of a batch of studied cards, and the
 * saving of points and the coins they earn. Both handlers find the member first, check the form of
 * the request, and then write inside one Store::Transaction, so that a refused request changes
 * nothing. They meet in today's member_days row: an upload adds to its study_amt, and a later
 * point save pays coins for that amount and notes in rewarded_amt how far it has paid. A point
 * save handled before the upload therefore still sees the old amount. Refusals are ordinary reply
 * rows carrying a code.
 */
#include "UploadPages.h"

#include "MemberDays.h"
#include "PageCommon.h"
#include "PageContext.h"
#include "PageTable.h"
#include "ShopPages.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>

namespace standin {

namespace {

using namespace page;

// Counts single entries, not answers. A log is the leading "N" plus two entries per answer, so it
// holds at most 99 answers: 1 + 99 * 2 = 199, and one more would make 201 and push the oldest out.
constexpr int MAX_LOG_ENTRIES = 200;

// One uploaded card, checked entry by entry.
struct UploadedCard {
    qint64 wordIdx = 0;
    qint64 lessonIdx = 0;
    qint64 correct = 0;
    qint64 wrong = 0;
    QString deck;
    QString deckPre;
    QString lastDt;
    // Three numbers of up to six digits joined by "i", such as "3i0i12"; stored as it came.
    QString combo;
    // Six digits and an optional seventh; applyCard stores the first six.
    QString sub;
    bool isCorrect = false;
    // From here on the values are 0 or 1 for one card, and applyCard adds them to the day's
    // totals. A studyAmt of 0 updates the card without counting it as studied.
    qint64 newCnt = 0;
    qint64 pinAmt = 0;
    qint64 reviewAmt = 0;
    qint64 studyAmt = 0;
    qint64 waveAmt = 0;
};

// The full set of deck names an upload may use. The anchors matter: without them "D10" or "XM"
// would pass because a part of it matches.
bool isDeck(const QString& deck) {
    static const QRegularExpression pattern(QStringLiteral("^(N|S|S1|D[1-8]|L[0-3]|M)$"));
    return pattern.match(deck).hasMatch();
}

// Expects a name that isDeck has accepted, where a leading "L" can only mean L0 to L3.
bool isLongDeck(const QString& deck) {
    return deck.startsWith(QLatin1Char('L'));
}

// Both bounds are inclusive, and a value outside them is refused, not clamped. Empty text, stray
// characters and numbers too big for 64 bits fail in toLongLong and also give nothing, so callers
// need a single check.
std::optional<qint64> number(const QString& text, qint64 min, qint64 max) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

// The groups of one upload as cards; nothing when any group is missing, of another length or
// holds a malformed entry.
std::optional<QList<UploadedCard>> parseCards(const ServiceRequest& request) {
    static const QRegularExpression time14(QStringLiteral("^[0-9]{14}$"));
    static const QRegularExpression combo(QStringLiteral("^[0-9]{1,6}i[0-9]{1,6}i[0-9]{1,6}$"));
    static const QRegularExpression sub(QStringLiteral("^[01]{5}[0-9][01]?$"));
    // The order is fixed: the groups are read below by position, so groups[4] is DeckTypeGrp and
    // groups[9] to groups[14] are the six 0/1 groups. A name inserted in the middle shifts every
    // index after it.
    const QStringList names = {QStringLiteral("LessonItemIdxGrp"), QStringLiteral("LessonIdxGrp"),
                               QStringLiteral("CorrectAmtGrp"),    QStringLiteral("WrongAmtGrp"),
                               QStringLiteral("DeckTypeGrp"),      QStringLiteral("DeckTypePreGrp"),
                               QStringLiteral("LastDtGrp"),        QStringLiteral("ComboInfoGrp"),
                               QStringLiteral("SubInfoGrp"),       QStringLiteral("IsCorrectGrp"),
                               QStringLiteral("NewCntGrp"),        QStringLiteral("PinAmtGrp"),
                               QStringLiteral("ReviewAmtGrp"),     QStringLiteral("StudyAmtGrp"),
                               QStringLiteral("WaveAmtGrp")};
    QList<QStringList> groups;
    for (const QString& name : names) {
        if (!request.has(name))
            return std::nullopt;
        // Entry i of each group describes card i, hence the equal lengths: "12,15" in the first
        // group calls for two entries in all the others. An empty group still splits into one
        // empty entry, which passes here and is refused by the entry checks below.
        groups.append(request.var(name).split(QLatin1Char(',')));
        if (groups.last().size() != groups.first().size())
            return std::nullopt;
    }
    const qsizetype count = groups.first().size();
    if (count < 1 || count > UploadPages::MAX_CARDS)
        return std::nullopt;
    QList<UploadedCard> cards;
    for (qsizetype i = 0; i < count; ++i) {
        UploadedCard card;
        const auto word = number(groups[0][i], 1, MAX_IDX);
        const auto lesson = number(groups[1][i], 1, MAX_IDX);
        const auto correct = number(groups[2][i], 0, 1000000);
        const auto wrong = number(groups[3][i], 0, 1000000);
        // Same order as the groups from IsCorrectGrp to WaveAmtGrp, and the flags[0] to flags[5]
        // reads below depend on it.
        const auto flags = std::array{number(groups[9][i], 0, 1), number(groups[10][i], 0, 1), number(groups[11][i], 0, 1),
                                      number(groups[12][i], 0, 1), number(groups[13][i], 0, 1), number(groups[14][i], 0, 1)};
        card.deck = groups[4][i].trimmed();
        card.deckPre = groups[5][i].trimmed();
        card.lastDt = groups[6][i].trimmed();
        card.combo = groups[7][i].trimmed();
        card.sub = groups[8][i].trimmed();
        // The optionals are tested before any is dereferenced, and one bad entry drops the whole
        // upload, so the caller never gets a partial list.
        bool ok = word && lesson && correct && wrong && isDeck(card.deck) && isDeck(card.deckPre) &&
                  time14.match(card.lastDt).hasMatch() && combo.match(card.combo).hasMatch() &&
                  sub.match(card.sub).hasMatch();
        for (const auto& flag : flags)
            ok = ok && flag.has_value();
        if (!ok)
            return std::nullopt;
        card.wordIdx = *word;
        card.lessonIdx = *lesson;
        card.correct = *correct;
        card.wrong = *wrong;
        card.isCorrect = *flags[0] == 1;
        card.newCnt = *flags[1];
        card.pinAmt = *flags[2];
        card.reviewAmt = *flags[3];
        card.studyAmt = *flags[4];
        card.waveAmt = *flags[5];
        cards.append(card);
    }
    return cards;
}

// The card's study log with this answer: a result ("know"/"unknown" for a card that was new,
// "t"/"f" otherwise) and the deck it ended in, each followed by "i"; the oldest answers go first
// once the log is long.
QString appendLog(const QString& log, const QString& previousDeck, const UploadedCard& card) {
    // A card without a log starts at "N". For such a card, a right answer that ends in deck D1
    // gives "NiknowiD1i"; a wrong one that then ends in S gives "NiknowiD1ifiSi". Splitting on "i"
    // works because no result word or deck name contains that letter.
    QStringList entries = (log.isEmpty() ? QStringLiteral("Ni") : log).split(QLatin1Char('i'), Qt::SkipEmptyParts);
    // Judged by the deck held before this answer, which applyCard takes from the store and not
    // from the upload's deckPre.
    const bool wasNew = previousDeck.isEmpty() || previousDeck == QStringLiteral("N") ||
                        previousDeck == QStringLiteral("S") || previousDeck == QStringLiteral("S1");
    entries << (wasNew ? (card.isCorrect ? QStringLiteral("know") : QStringLiteral("unknown"))
                       : (card.isCorrect ? QStringLiteral("t") : QStringLiteral("f")));
    entries << card.deck;
    // Whole answers go (a result with its deck), so the log keeps its pairs after the first "N".
    while (entries.size() > MAX_LOG_ENTRIES)
        entries.remove(1, std::min<qsizetype>(2, entries.size() - 1));
    return entries.join(QLatin1Char('i')) + QLatin1Char('i');
}

QJsonObject uploadRow(const QString& retMsg, const QString& appCode, const Store::Row& member, const Store::Row& today) {
    const qint64 correct = today.value(QStringLiteral("correct")).toLongLong();
    const qint64 answered = correct + today.value(QStringLiteral("wrong")).toLongLong();
    // Whole percent, rounded to nearest by adding half the divisor: 2 right of 3 gives (200 + 1) /
    // 3 = 67. With nothing answered the rate is 0, which also avoids dividing by zero.
    const qint64 rate = answered > 0 ? (correct * 100 + answered / 2) / answered : 0;
    return {{QStringLiteral("RET_MSG"), retMsg},
            {QStringLiteral("AppCode"), appCode},
            {QStringLiteral("TotPoint"), text(member, "point")},
            {QStringLiteral("TodayPoint"), text(today, "point")},
            {QStringLiteral("TodayStudyAmt"), text(today, "study_amt")},
            {QStringLiteral("TodayCorrectRate"), QString::number(rate)}};
}

// Runs inside studyDataSend's transaction and after MemberDays::ensure, because the UPDATE of
// member_days adds to a row and cannot create one. False means a statement failed, and the caller
// must then not commit.
bool applyCard(Store& store, qint64 memIdx, const QString& day, const UploadedCard& card) {
    // Read before the upsert below overwrites it: the old deck decides both the wording of the log
    // and whether the card has just been mastered. No row yet is normal for a first answer; only a
    // failed query ends here.
    const auto old = store.selectOne(QStringLiteral("SELECT deck, log FROM member_cards WHERE member_idx = ? AND word_idx = ?"),
                                     {memIdx, card.wordIdx});
    if (!old)
        return false;
    const QString oldDeck = text(*old, "deck");
    const QString log = appendLog(text(*old, "log"), oldDeck, card);
    // The card's own counts are replaced by the uploaded ones, which are running totals, while the
    // day's figures further down are added up.
    if (!store.exec(QStringLiteral("INSERT INTO member_cards (member_idx, word_idx, lesson_idx, deck, deck_pre, last_dt,"
                                   " correct_amt, wrong_amt, combo_info, sub_info, log) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                                   " ON CONFLICT (member_idx, word_idx) DO UPDATE SET lesson_idx = excluded.lesson_idx,"
                                   " deck = excluded.deck, deck_pre = excluded.deck_pre, last_dt = excluded.last_dt,"
                                   " correct_amt = excluded.correct_amt, wrong_amt = excluded.wrong_amt,"
                                   " combo_info = excluded.combo_info, sub_info = excluded.sub_info, log = excluded.log"),
                    {memIdx, card.wordIdx, card.lessonIdx, card.deck, card.deckPre, card.lastDt, card.correct, card.wrong,
                     card.combo, card.sub.left(6), log}))
        return false;
    // Counts the step into M, not staying there: D8 to M adds 1 to master_cnt, M to M adds 0. The
    // card that makes the step is left out of short_cnt, though its studyAmt still goes into
    // study_amt.
    const bool mastered = card.deck == QStringLiteral("M") && oldDeck != QStringLiteral("M");
    const bool isLong = isLongDeck(card.deck);
    return store.exec(QStringLiteral("UPDATE member_days SET study_amt = study_amt + ?, correct = correct + ?,"
                                     " wrong = wrong + ?, short_cnt = short_cnt + ?, long_cnt = long_cnt + ?,"
                                     " master_cnt = master_cnt + ?, new_cnt = new_cnt + ?, review_amt = review_amt + ?,"
                                     " pin_amt = pin_amt + ?, wave_amt = wave_amt + ? WHERE member_idx = ? AND day = ?"),
                      {card.studyAmt, card.isCorrect ? 1 : 0, card.isCorrect ? 0 : 1,
                       (!isLong && !mastered) ? card.studyAmt : 0, isLong ? card.studyAmt : 0, mastered ? 1 : 0,
                       card.newCnt, card.reviewAmt, card.pinAmt, card.waveAmt, memIdx, day}) &&
           store.exec(QStringLiteral("UPDATE members SET total_study_amt = total_study_amt + ? WHERE idx = ?"),
                      {card.studyAmt, memIdx});
}

// "MemberLessonSaveV2.aspx": every card's deck, counters and log, and the day's figures. An upload
// from a device whose login code is no longer the member's latest is not applied; its reply names
// the latest code so that the device sees the login elsewhere. A malformed upload applies nothing.
ServiceReply studyDataSend(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("MemberLessonSave");
    static const QRegularExpression studyTime(QStringLiteral("^[0-9]{1,3}:[0-5][0-9]:[0-5][0-9]$"));
    // Placeholder rows for replies sent before the member's own figures are known, so that the
    // reply has the same fields in every case.
    const Store::Row none{{QStringLiteral("point"), QStringLiteral("0")}};
    const Store::Row noDay{{QStringLiteral("point"), QStringLiteral("0")}, {QStringLiteral("study_amt"), QStringLiteral("0")}};
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::row(key, uploadRow(QStringLiteral("0"), QString(), none, noDay));
    Store& store = context.store();
    const QString day = context.today();
    const auto member = store.selectOne(QStringLiteral("SELECT point, app_code FROM members WHERE idx = ?"), {*memIdx});
    const auto before = MemberDays::read(store, *memIdx, day);
    if (!member || member->isEmpty() || !before)
        return ServiceReply::row(key, uploadRow(QStringLiteral("0"), QString(), none, noDay));
    const QString latestCode = text(*member, "app_code");
    const auto appCode = request.integer(QStringLiteral("AppCode"), 100000, 1000000);
    // Without a usable code the reply leaves AppCode empty, unlike the mismatch below, which names
    // the latest one.
    if (!appCode)
        return ServiceReply::row(key, uploadRow(QStringLiteral("0"), QString(), *member, *before));
    // A member with no stored code is let through with whatever code the device sent.
    if (!latestCode.isEmpty() && latestCode != QString::number(*appCode))
        return ServiceReply::row(key, uploadRow(QStringLiteral("0"), latestCode, *member, *before));
    // Optional: when empty, the day's study_time stays as it is. Otherwise it must look like
    // "1:05:09", and it replaces the stored time instead of adding to it.
    const QString time = request.var(QStringLiteral("StudyTimeGrp")).trimmed();
    const auto cards = parseCards(request);
    if (!cards || (!time.isEmpty() && !studyTime.match(time).hasMatch()))
        return ServiceReply::row(key, uploadRow(QStringLiteral("0"), latestCode, *member, *before));

    Store::Transaction tx(store);
    bool ok = tx.isActive() && MemberDays::ensure(store, *memIdx, day);
    // Cards are applied in upload order, and applyCard reads the stored card afresh. A word listed
    // twice therefore gets both answers in its log and ends in the deck of the later entry.
    for (const UploadedCard& card : *cards) {
        if (!ok)
            break;
        // A card belongs to the lesson its word is in; anything else is refused as a whole.
        const auto word = store.selectOne(QStringLiteral("SELECT lesson_idx FROM words WHERE idx = ?"), {card.wordIdx});
        if (!word || word->isEmpty() || word->value(QStringLiteral("lesson_idx")).toLongLong() != card.lessonIdx) {
            ok = false;
            break;
        }
        ok = applyCard(store, *memIdx, day, card);
    }
    if (ok && !time.isEmpty())
        ok = store.exec(QStringLiteral("UPDATE member_days SET study_time = ? WHERE member_idx = ? AND day = ?"),
                        {time, *memIdx, day});
    // One row per upload, not per card, written in the same transaction so that it exists exactly
    // when the cards were applied.
    if (ok)
        ok = store.exec(QStringLiteral("INSERT INTO study_uploads (member_idx, uploaded_at, cards, client) VALUES (?, ?, ?, ?)"),
                        {*memIdx, context.stamp(), cards->size(), request.var(QStringLiteral("LogGrp")).left(32)});
    if (!ok || !tx.commit())
        return ServiceReply::row(key, uploadRow(QStringLiteral("0"), latestCode, *member, *before));
    const auto after = MemberDays::read(store, *memIdx, day);
    // The upload is committed by now, so the reply is "1" even if reading the new figures fails;
    // the earlier figures then stand in. The member row read at the start still has the right
    // point total, since an upload changes no points.
    return ServiceReply::row(key, uploadRow(QStringLiteral("1"), latestCode, *member, after ? *after : *before));
}

// The two achieve fields differ in kind: IsAchievePoint is a 0/1 flag, while p2_IsAchievePoint
// carries the study amount reached, such as 100, or 0 when no study coins were given.
QJsonObject pointRow(qint64 giveCoin, qint64 studyCoin, qint64 studyReached, const QString& total, const QString& today) {
    return {{QStringLiteral("IsAchievePoint"), giveCoin > 0 ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("GiveCoin"), QString::number(giveCoin)},
            {QStringLiteral("p2_IsAchievePoint"), QString::number(studyReached)},
            {QStringLiteral("p2_Coin"), QString::number(studyCoin)},
            {QStringLiteral("TotalPoint"), total},
            {QStringLiteral("PointAchieveSave"), today}};
}

// "MemberPointSave.aspx": adds the points of the wave's reasons (the point table's values) to the
// member's total and today's points, and gives the coins that today's points and study amount earn.
ServiceReply savePoint(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("MemberPointSave");
    // Code "0" stands for a request that cannot be accepted and "9" for a failure in the store. A
    // successful reply has no RetCode field.
    auto refused = [](const QString& code) {
        QJsonObject row = pointRow(0, 0, 0, QStringLiteral("0"), QStringLiteral("0"));
        row.insert(QStringLiteral("RetCode"), code);
        return ServiceReply::row(key, row);
    };
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return refused(QStringLiteral("0"));
    // The current lesson is "" in a long-term study started before any lesson was chosen.
    const QString lessonText = request.var(QStringLiteral("LessonIdx")).trimmed();
    const auto lessonIdx = lessonText.isEmpty() ? std::optional<qint64>(0) : number(lessonText, 0, MAX_IDX);
    const QString codesText = request.var(QStringLiteral("PointInfoIdxGrp")).trimmed();
    // Splitting an empty text would give one empty code and refuse the request. As an empty list
    // it adds no points, yet the save goes on and can still pay study coins.
    const QStringList codes = codesText.isEmpty() ? QStringList() : codesText.split(QLatin1Char(','));
    if (!lessonIdx || codes.size() > UploadPages::MAX_POINT_CODES)
        return refused(QStringLiteral("0"));
    Store& store = context.store();
    const auto policy = store.select(QStringLiteral("SELECT idx, point FROM point_policy"));
    if (!policy)
        return refused(QStringLiteral("9"));
    QHash<qint64, qint64> values;
    for (const auto& row : *policy)
        values.insert(row.value(QStringLiteral("idx")).toLongLong(), row.value(QStringLiteral("point")).toLongLong());
    qint64 points = 0;
    for (const QString& code : codes) {
        const auto reason = number(code, 1, 99);
        if (!reason)
            return refused(QStringLiteral("0"));
        // A code repeated in the list counts each time, and one from 1 to 99 that the table lacks
        // adds 0. A code that is no such number refuses the whole save, before anything is
        // written.
        points += values.value(*reason, 0);
    }

    const QString day = context.today();
    Store::Transaction tx(store);
    if (!tx.isActive() || !MemberDays::ensure(store, *memIdx, day))
        return refused(QStringLiteral("9"));
    const auto before = MemberDays::read(store, *memIdx, day);
    if (!before)
        return refused(QStringLiteral("9"));
    const qint64 todayBefore = before->value(QStringLiteral("point")).toLongLong();
    const qint64 todayAfter = todayBefore + points;
    // Pays for each multiple of 100 passed by this save: from 95 to 105 points is 1 - 0 = 1 step,
    // so 5 coins; from 95 to 205 it is 2 steps, so 10. Dividing the difference instead would miss
    // the first case.
    const qint64 giveCoin = (todayAfter / UploadPages::POINT_STEP - todayBefore / UploadPages::POINT_STEP) * UploadPages::GIVE_COIN;
    const qint64 studied = before->value(QStringLiteral("study_amt")).toLongLong();
    const qint64 rewarded = before->value(QStringLiteral("rewarded_amt")).toLongLong();
    // Rounded down to a full step by whole-number division: 137 cards studied give 100. With 50
    // already rewarded, (100 - 50) / 50 * 3 pays 3 coins.
    const qint64 reached = studied / UploadPages::STUDY_STEP * UploadPages::STUDY_STEP;
    const qint64 studyCoin = reached > rewarded ? (reached - rewarded) / UploadPages::STUDY_STEP * UploadPages::STUDY_COIN : 0;
    // The chain stops at the first failure and the commit is then skipped, so points, coins and
    // their history stay in step. Storing the reached amount in rewarded_amt is what keeps a
    // second save at 137 cards from paying again; MAX keeps it from going down.
    const bool ok =
        store.exec(QStringLiteral("UPDATE member_days SET point = point + ?, rewarded_amt = MAX(rewarded_amt, ?)"
                                  " WHERE member_idx = ? AND day = ?"),
                   {points, reached, *memIdx, day}) &&
        store.exec(QStringLiteral("UPDATE members SET point = point + ?, coin = coin + ? WHERE idx = ?"),
                   {points, giveCoin + studyCoin, *memIdx}) &&
        store.exec(QStringLiteral("INSERT INTO point_saves (member_idx, lesson_idx, saved_at, codes, points) VALUES (?, ?, ?, ?, ?)"),
                   {*memIdx, *lessonIdx, context.stamp(), codesText.left(2000), points}) &&
        (giveCoin <= 0 || ShopPages::writeCoinHistory(store, *memIdx, context.stamp(), giveCoin, QStringLiteral("포인트 달성"))) &&
        (studyCoin <= 0 || ShopPages::writeCoinHistory(store, *memIdx, context.stamp(), studyCoin, QStringLiteral("학습량 달성")));
    if (!ok || !tx.commit())
        return refused(QStringLiteral("9"));
    const auto member = store.selectOne(QStringLiteral("SELECT point FROM members WHERE idx = ?"), {*memIdx});
    // The points are already committed here, so a failed read leaves the total empty and does not
    // refuse the save.
    const QString total = member ? text(*member, "point") : QString();
    return ServiceReply::row(key, pointRow(giveCoin, studyCoin, studyCoin > 0 ? reached : 0, total, QString::number(todayAfter)));
}

} // namespace

void UploadPages::install(PageTable& table, PageContext& context) {
    table.add(QStringLiteral("MemberLessonSaveV2.aspx"), context, studyDataSend);
    table.add(QStringLiteral("MemberPointSave.aspx"), context, savePoint);
}

} // namespace standin
