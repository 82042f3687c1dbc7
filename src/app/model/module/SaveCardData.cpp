/*
 * Buffers answered cards and carries them through uploads: save builds an entry, takeSnapshot
 * hands out a copy of the list, and confirm or refuse takes that copy back once the reply is
 * known. The revision ties these steps together, since each save stamps a new number and so tells
 * a sent entry from one recorded again since. formGroups turns a list of entries into the upload's
 * fields.
 */
#include "app/model/module/SaveCardData.h"

#include "app/consts/DeckType.h"
#include "app/model/vo/WordCardData.h"
#include "korvane7/system/Log.h"

#include <QStringList>

namespace zel {

bool SaveCardData::save(WordCardData& card) {
    if (card.deck.isEmpty()) card.deck = DeckType::DECKM;
    // Runs after the deck is fixed, so that a card with neither set gets "M" for both.
    if (card.prevDeck.isEmpty()) card.prevDeck = card.deck;

    Entry made;
    made.wordIdx = card.wIdx;
    made.bookIdx = card.lessonIdx;
    made.correct = card.cntCorrect;
    made.wrong = card.cntWrong;
    made.deck = card.deck;
    made.isCorrect = card.isCorrect;
    made.lastTime = static_cast<qint64>(card.lastTest);
    made.prevDeck = card.prevDeck;
    made.comboInfo = card.getComboInfo();
    made.subInfo = card.getSubInfo();
    // Marks a card as new only when its total study count is exactly 1.
    made.newAmt = card.totalStudyCnt() == 1 ? 1 : 0;
    made.pinAmt = card.isPin() ? 1 : 0;
    made.reviewAmt = card.isPassedReview ? 1 : 0;
    // A record counts as either a review or a study, so exactly one of the two amounts is 1.
    made.studyAmt = card.isPassedReview ? 0 : 1;
    made.revision = m_nextRevision++;
    // Cleared only after both amounts are read from it; otherwise the next answer would count as a
    // review again.
    card.isPassedReview = false;

    if (Entry* old = find(card.wIdx)) {
        korvane7::Log::send(QStringLiteral("중복데이터 확인"));
        card.info2();
        // The latest state goes up; the aim was counted with the first record.
        made.aimLowered = old->aimLowered;
        made.aimOwed = old->aimOwed;
        *old = made;
        return false;
    }
    m_entries.append(made);
    return true;
}

// The pointer leads into the list itself, so it must not be kept across a save, confirm or clear.
SaveCardData::Entry* SaveCardData::find(uint wordIdx) {
    for (Entry& entry : m_entries)
        if (entry.wordIdx == wordIdx) return &entry;
    return nullptr;
}

int SaveCardData::unsentLength() const {
    if (!m_inFlight) return length();
    int count = 0;
    // If the snapshot was taken up to revision 5, a card answered during the upload gets 6 or more
    // and is counted here, even when its word is also in the snapshot.
    for (const Entry& entry : m_entries)
        if (entry.revision > m_snapshotUpTo) ++count;
    return count;
}

SaveCardData::Entries SaveCardData::takeSnapshot() {
    m_inFlight = true;
    // The last revision handed out; everything buffered at this moment is at or below it.
    m_snapshotUpTo = m_nextRevision - 1;
    return m_entries;
}

bool SaveCardData::isSent(const Entry& entry, const Entries& sent) const {
    // The word alone is not enough: an entry replaced during the upload keeps its word but has a
    // new revision, and must not pass as sent.
    for (const Entry& s : sent)
        if (s.wordIdx == entry.wordIdx && s.revision == entry.revision) return true;
    return false;
}

int SaveCardData::confirm(const Entries& sent) {
    m_inFlight = false;
    int owed = 0;
    Entries kept;
    for (const Entry& entry : m_entries) {
        if (isSent(entry, sent)) {
            // Only entries that leave are counted. One answered again in the meantime keeps its
            // debt, which save copied over, for a later confirm.
            if (entry.aimOwed) ++owed;
        } else {
            kept.append(entry);
        }
    }
    m_entries = kept;
    return owed;
}

int SaveCardData::refuse(const Entries& sent) {
    m_inFlight = false;
    int lowered = 0;
    for (Entry& entry : m_entries) {
        if (!isSent(entry, sent) || !entry.aimLowered) continue;
        // Moving the mark from lowered to owed keeps a second refusal of the same entry from
        // raising the aim twice.
        entry.aimLowered = false;
        entry.aimOwed = true;
        ++lowered;
    }
    return lowered;
}

QList<std::pair<QString, QString>> SaveCardData::formGroups(const Entries& entries) {
    QStringList words, books, correct, wrong, decks, isCorrect, times, prevDecks, combos, subs, news, pins, reviews,
        studies, waves;
    // Each entry adds one item to every list, so the same position in all groups belongs to the
    // same card. A new field must be added for each entry without a condition, or the groups shift
    // against each other.
    for (const Entry& e : entries) {
        words << QString::number(e.wordIdx);
        books << QString::number(e.bookIdx);
        correct << QString::number(e.correct);
        wrong << QString::number(e.wrong);
        decks << e.deck;
        isCorrect << (e.isCorrect ? QStringLiteral("1") : QStringLiteral("0"));
        times << QString::number(e.lastTime);
        prevDecks << e.prevDeck;
        combos << e.comboInfo;
        subs << e.subInfo;
        news << QString::number(e.newAmt);
        pins << QString::number(e.pinAmt);
        reviews << QString::number(e.reviewAmt);
        studies << QString::number(e.studyAmt);
        waves << QString::number(e.waveAmt);
    }
    const QString comma = QStringLiteral(",");
    return {{QStringLiteral("LessonIdxGrp"), books.join(comma)},
            {QStringLiteral("LessonItemIdxGrp"), words.join(comma)},
            {QStringLiteral("CorrectAmtGrp"), correct.join(comma)},
            {QStringLiteral("WrongAmtGrp"), wrong.join(comma)},
            {QStringLiteral("LastDtGrp"), times.join(comma)},
            {QStringLiteral("DeckTypeGrp"), decks.join(comma)},
            {QStringLiteral("DeckTypePreGrp"), prevDecks.join(comma)},
            {QStringLiteral("ComboInfoGrp"), combos.join(comma)},
            {QStringLiteral("SubInfoGrp"), subs.join(comma)},
            {QStringLiteral("WaveAmtGrp"), waves.join(comma)},
            {QStringLiteral("NewCntGrp"), news.join(comma)},
            {QStringLiteral("StudyAmtGrp"), studies.join(comma)},
            {QStringLiteral("ReviewAmtGrp"), reviews.join(comma)},
            {QStringLiteral("PinAmtGrp"), pins.join(comma)},
            {QStringLiteral("IsCorrectGrp"), isCorrect.join(comma)}};
}

} // namespace zel
