#pragma once

#include "app/model/vo/WordCardData.h"

#include <QString>
#include <array>
#include <vector>

namespace zel {

// The decks a collection walks, held as a compact table for the length of one collection.
//
// A collection merges, sorts, walks and refiles the same decks several times. Done on the deck
// lists themselves, every pass re-reads every card, and for decks of many thousands of cards
// those scattered reads are most of the cost. The pool reads what the steps ask about each card
// once (its time, deck, counters, pin and review marks) into a small entry, keeps each deck's order
// as a list of entry numbers, and writes the decks back when the collection ends. The entries are
// numbered in time order, so sorting a list by time is sorting numbers, and a walk in time order
// reads the table front to back. The deck orders, the cards taken and the marks written are those
// of the same passes on the lists.
class CardPool {
public:
    using Index = quint32;
    // The fourteen decks in filing order: N, D1-D8, L0-L3, M.
    static constexpr int DECK_COUNT = 14;
    // Marks of the filing byte of an entry (the low four bits hold its home deck).
    static constexpr quint8 HOME_BITS = 0x0F;
    static constexpr quint8 FILED = 0x10;
    static constexpr quint8 GONE = 0x20; // the card left the pool
    static constexpr quint8 PINNED = 0x40;

    struct Entry {
        qint64 stamp = 0;      // last study time as a timestamp
        // A due test's record, written on the card when it leaves the pool.
        double gap = 0;
        uint cntWrong = 0;
        uint cntCorrect = 0;
        quint8 home = 0;       // the deck its code files it into
        bool pinned = false;
        bool review = false;
        bool hasGap = false;
    };

    // The filing deck of a code: its position in the fourteen; any other code files with N.
    static int homeIndex(const QString& code);
    static std::array<WordCardList*, DECK_COUNT> homeDecks();
    // The ordering key of a last study time (missing or not-a-number first).
    static quint64 timeKey(const WordCardPtr& card);
    // Asks for a card's memory ahead of its use: cards lie scattered, and asking for several at
    // once hides most of the wait. These are the fields an opening reads.
    static void prefetchCard(const WordCardData* card);
    // The same for any one field of a card.
    static void prefetchField(const void* field);
    // The same for the characters of a text.
    static void prefetchText(const QString& text);
    // The same for the one field a due test writes.
    static void prefetchTimeGap(WordCardData* card);
    static constexpr size_t PREFETCH_AHEAD = 8;

    CardPool() = default;
    ~CardPool();
    CardPool(const CardPool&) = delete;
    CardPool& operator=(const CardPool&) = delete;

    // Takes the given decks (filing positions) out of the global state into the pool.
    void open(const std::vector<int>& decks);
    bool isOpen() const { return m_open; }
    // Writes the pooled decks back, each in its pooled order, and clears the pool.
    void close();

    // Empties the given pooled decks into one list, deck after deck.
    std::vector<Index> merge(const std::vector<int>& decks);
    // Ascending last study time.
    void sortByTime(std::vector<Index>& list);
    // Files an entry at the end of the deck of its code (at once, for a deck not pooled), clearing
    // its reason mark as filing does.
    void fileBack(Index i) {
        quint8& filing = m_t.filing[i];
        if (filing & GONE) return;
        filing |= FILED;
        const int home = filing & HOME_BITS;
        if (m_pooled[static_cast<size_t>(home)])
            m_t.decks[static_cast<size_t>(home)].push_back(i);
        else
            fileOutside(i);
    }
    // A card from outside the pooled decks (a new card).
    Index add(WordCardPtr card);
    // Takes an entry's card out of the pool (for the wave), with its due record and the reason it
    // was taken (when given) written on it by the time the pool closes.
    WordCardPtr release(Index i, const QString* why = nullptr);

    Entry& at(Index i) { return m_t.entries[i]; }
    bool isPinned(Index i) const { return m_t.filing[i] & PINNED; }
    const WordCardPtr& card(Index i) const { return m_t.owned[i]; }

private:
    static Entry makeEntry(const WordCardData& card);
    // Writes what the collection left for the entry's card to carry (its due record, its reason
    // text): kept until the pool closes, where every card is written in the order it lay in.
    void writeMarks(Index i);
    void sortRanked(std::vector<Index>& ranked);
    void fileOutside(Index i);

    // The pool's tables. They are kept from one collection to the next, also across pools (a
    // flow is often made anew for a collection): large decks then get no fresh memory each time.
    struct Tables {
        // Entries below m_ranked are the cards the pool opened with, in time order (ties in the
        // order they were taken in); later ones (cards added) follow in the order they came.
        std::vector<Entry> entries;
        // The card of each entry until it leaves, and where it stood in the order the cards were
        // taken in (cards added later at the end). Closing puts the cards back in deck order,
        // which within a deck is mostly time order: it reads this table nearly front to back.
        std::vector<WordCardPtr> owned;
        std::vector<Index> ownedAt;
        std::vector<WordCardData*> cardOf; // the card of every entry, released or not
        // By entry, in one byte: its home deck, its pin and whether it was filed back or left the
        // pool. Filing walks entries in deck order, scattered over the table; this stays in the
        // nearest caches.
        std::vector<quint8> filing;
        std::vector<const QString*> whyOf; // the reason of a released entry
        std::vector<quint64> keys;
        // The opening entries in the order they were taken in: close() writes the due records in
        // the cards' own order, not in the scattered order of a time walk.
        std::vector<Index> openingOrder;
        std::array<std::vector<Index>, DECK_COUNT> decks;
        std::vector<quint64> present; // scratch of sortByTime: one bit per ranked entry
        void clear();
    };
    // Takes the tables left by the last pool closed, if no other pool holds them.
    void borrowTables();
    void returnTables();
    static Tables& spareTables();
    static bool& spareTablesFree();

    bool m_open = false;
    bool m_borrowed = false;
    Tables m_t;
    Index m_ranked = 0;
    std::array<bool, DECK_COUNT> m_pooled{};
};

} // namespace zel
