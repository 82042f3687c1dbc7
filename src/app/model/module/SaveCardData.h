#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace zel {

class WordCardData;

// The answered cards waiting for the wave upload, one entry per card.
//
// A card is buffered once: answering it again before an upload replaces its entry with the latest
// state. An upload takes a snapshot of the entries; only the service's confirmation removes them,
// and an entry answered again after the snapshot stays for the next upload. So a refused upload
// loses nothing and a confirmed one is never sent twice.
class SaveCardData {
public:
    struct Entry {
        uint wordIdx = 0;
        uint bookIdx = 0;
        uint correct = 0;
        uint wrong = 0;
        QString deck;
        bool isCorrect = false;
        qint64 lastTime = 0;
        QString prevDeck;
        QString comboInfo;
        QString subInfo;
        int newAmt = 0;
        int pinAmt = 0;
        int reviewAmt = 0;
        int studyAmt = 1;
        int waveAmt = 1;
        // Bookkeeping of the daily aim: lowered when recorded, owed again after a refusal.
        bool aimLowered = false;
        bool aimOwed = false;
        quint64 revision = 0;
    };
    using Entries = QList<Entry>;

    // Records the card (fixing an empty deck to "M" and an empty previous deck to the deck, on the
    // card too) and clears its passed-review mark. Returns false when the word was buffered already.
    bool save(WordCardData& card);
    void clear() { m_entries.clear(); }
    int length() const { return static_cast<int>(m_entries.size()); }
    const Entries& entries() const { return m_entries; }
    Entry* find(uint wordIdx);

    // Entries not yet sent in the upload in flight (all when none is in flight).
    int unsentLength() const;
    // The entries to send now; they count as in flight until confirmed or refused.
    Entries takeSnapshot();
    // The service stored the snapshot: its entries go unless answered again since. Returns how many
    // of them owed the aim a lowering.
    int confirm(const Entries& sent);
    // The service refused the snapshot: the entries stay for the next upload. Returns how many had
    // lowered the aim (it is raised back; they lower it when a later upload is confirmed).
    int refuse(const Entries& sent);

    // The upload's groups: each list's entries in decimal, joined by ",".
    static QList<std::pair<QString, QString>> formGroups(const Entries& entries);

private:
    bool isSent(const Entry& entry, const Entries& sent) const;

    Entries m_entries;
    quint64 m_nextRevision = 1;
    quint64 m_snapshotUpTo = 0;
    bool m_inFlight = false;
};

} // namespace zel
