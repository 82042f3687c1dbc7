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
// once (its time, deck, counters, pin and review marks), keeps each deck's order as a list of
// entry numbers, and writes the decks back when the collection ends. The deck orders, the cards
// taken and the marks written are those of the same passes on the lists.
class CardPool {
public:
    using Index = quint32;
    static constexpr quint32 UNRANKED = 0xFFFFFFFFu;
    // The fourteen decks in filing order: N, D1-D8, L0-L3, M.
    static constexpr int DECK_COUNT = 14;

    struct Entry {
        WordCardPtr card;
        qint64 stamp = 0;      // last study time as a timestamp
        quint64 key = 0;       // orders as the last study time
        uint cntWrong = 0;
        uint cntCorrect = 0;
        quint8 home = 0;       // the deck its code files it into
        bool pinned = false;
        bool review = false;
        bool hadDebug = false;
        // A due test's record, written on the card when it leaves the pool: the cards are then
        // visited in the order they came in, not in the scattered order of a time walk.
        bool hasGap = false;
        double gap = 0;
    };

    // The filing deck of a code: its position in the fourteen; any other code files with N.
    static int homeIndex(const QString& code);
    static std::array<WordCardList*, DECK_COUNT> homeDecks();
    // The ordering key of a last study time (missing or not-a-number first).
    static quint64 timeKey(const WordCardPtr& card);
    // Asks for a card's memory ahead of its use: cards lie scattered, and asking for several at
    // once hides most of the wait.
    static void prefetchCard(const WordCardData* card);
    // The same for the one field a due test writes.
    static void prefetchTimeGap(WordCardData* card);
    static constexpr size_t PREFETCH_AHEAD = 8;

    CardPool() = default;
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
    void fileBack(Index i);
    // A card from outside the pooled decks (a new card).
    Index add(WordCardPtr card);
    // Takes an entry's card out of the pool (for the wave), with its due record written on it.
    WordCardPtr release(Index i);

    Entry& at(Index i) { return m_entries[i]; }
    const WordCardPtr& card(Index i) const { return m_entries[i].card; }

private:
    Entry makeEntry(WordCardPtr card) const;
    static void writeGap(Entry& e);

    bool m_open = false;
    std::vector<Entry> m_entries;
    std::array<bool, DECK_COUNT> m_pooled{};
    std::array<std::vector<Index>, DECK_COUNT> m_decks;
    // By entry: its place in time order among the cards the pool opened with (UNRANKED for cards
    // added later). Apart from the entries, so that sorting reads a compact table.
    std::vector<quint32> m_rankOf;
    std::vector<Index> m_byRank; // scratch of sortByTime
    quint32 m_ranked = 0;
};

} // namespace zel
