#include "app/model/flow/CardPool.h"

#include "app/model/ZelCtrl.h"
#include "app/model/module/OverTimeChecker.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace zel {

namespace {

constexpr size_t RADIX_MIN = 4096;
constexpr int DIGIT_BITS = 11; // a count table of 2,048 stays in the nearest cache
using Keyed = std::pair<quint64, CardPool::Index>;

// One LSD radix pass per DIGIT_BITS of the bits [from, to) of each value, stable.
template <class T, class Digit>
void radixPasses(std::vector<T>& values, std::vector<T>& buffer, int from, int to, Digit digitOf) {
    buffer.resize(values.size());
    std::array<quint32, 1u << DIGIT_BITS> count;
    constexpr quint64 MASK = (1u << DIGIT_BITS) - 1;
    for (int shift = from; shift < to; shift += DIGIT_BITS) {
        count.fill(0);
        for (const T& v : values) ++count[(digitOf(v) >> shift) & MASK];
        quint32 sum = 0;
        for (quint32& c : count) {
            const quint32 n = c;
            c = sum;
            sum += n;
        }
        for (const T& v : values) buffer[count[(digitOf(v) >> shift) & MASK]++] = v;
        values.swap(buffer);
    }
}

// Sorts (key, position) pairs, whose positions are 0, 1, 2, ... in order, by key, ties by
// position: a radix sort over the bits in which the keys differ from the least of them (times of a
// few days or years differ in their low bits only). Where the bits of both fit, each pair is sorted
// packed into one number, which halves the memory the passes move.
void sortKeys(std::vector<Keyed>& keys, std::vector<Keyed>& buffer, std::vector<quint64>& packed,
              std::vector<quint64>& packedBuffer) {
    quint64 low = std::numeric_limits<quint64>::max();
    quint64 high = 0;
    for (const Keyed& k : keys) {
        low = std::min(low, k.first);
        high = std::max(high, k.first);
    }
    const quint64 span = high - low;
    const int width = std::bit_width(span);
    const int positionBits = std::bit_width(keys.size());
    if (width + positionBits > 64) {
        radixPasses(keys, buffer, 0, width, [low](const Keyed& k) { return k.first - low; });
        return;
    }
    packed.resize(keys.size());
    for (size_t p = 0; p < keys.size(); ++p) packed[p] = ((keys[p].first - low) << positionBits) | p;
    radixPasses(packed, packedBuffer, positionBits, positionBits + width, [](quint64 v) { return v; });
    const quint64 positionMask = (quint64(1) << positionBits) - 1;
    for (size_t r = 0; r < keys.size(); ++r)
        keys[r] = {low + (packed[r] >> positionBits), static_cast<CardPool::Index>(packed[r] & positionMask)};
}

// What an opening reads before it lays the table out, kept from one opening to the next (a
// collection runs on the main thread, one at a time) so that large decks are not given fresh memory
// every time.
struct OpeningScratch {
    std::vector<CardPool::Entry> read;
    std::vector<Keyed> keys;
    std::vector<Keyed> buffer;
    std::vector<WordCardPtr> cards; // in the order taken
    std::vector<quint64> packed;
    std::vector<quint64> packedBuffer;
};

// A card's due record and reason text, written when the pool closes.
struct CardMark {
    WordCardData* card = nullptr;
    double gap = 0;
    const QString* text = nullptr;
    bool hasGap = false;
    bool clears = false; // the reason text is cleared (when there is one)
};

std::vector<CardMark>& closingScratch() {
    static std::vector<CardMark> marks;
    return marks;
}

OpeningScratch& openingScratch() {
    static OpeningScratch scratch;
    return scratch;
}

} // namespace

int CardPool::homeIndex(const QString& code) {
    // Decided on the letters rather than by comparing with every code: this runs once per card.
    if (code.size() == 1) return code.at(0) == QLatin1Char('M') ? 13 : 0;
    if (code.size() != 2) return 0;
    const char16_t kind = code.at(0).unicode();
    const char16_t digit = code.at(1).unicode();
    if (kind == u'D' && digit >= u'1' && digit <= u'8') return digit - u'0';
    if (kind == u'L' && digit >= u'0' && digit <= u'3') return 9 + (digit - u'0');
    return 0;
}

void CardPool::prefetchCard(const WordCardData* card) {
#if defined(__GNUC__)
    if (!card) return;
    // The fields an opening reads (time, deck code, counters, marks) lead the card; the reason
    // and the gap, which follow, are read where they are written, when the pool closes.
    __builtin_prefetch(&card->lastTest);
    __builtin_prefetch(&card->isReview);
#else
    (void)card;
#endif
}

void CardPool::prefetchField(const void* field) {
#if defined(__GNUC__)
    __builtin_prefetch(field);
#else
    (void)field;
#endif
}

void CardPool::prefetchText(const QString& text) {
#if defined(__GNUC__)
    if (!text.isEmpty()) __builtin_prefetch(text.constData());
#else
    (void)text;
#endif
}

void CardPool::prefetchTimeGap(WordCardData* card) {
#if defined(__GNUC__)
    if (card) __builtin_prefetch(&card->timeGap, 1);
#else
    (void)card;
#endif
}

std::array<WordCardList*, CardPool::DECK_COUNT> CardPool::homeDecks() {
    ZelCtrl& c = ZelCtrl::gi();
    return {c.deckN.get(),  c.deck1.get(),  c.deck2.get(),  c.deck3.get(),  c.deck4.get(),
            c.deck5.get(),  c.deck6.get(),  c.deck7.get(),  c.deck8.get(),  c.deckL0.get(),
            c.deckL1.get(), c.deckL2.get(), c.deckL3.get(), c.deckM.get()};
}

quint64 CardPool::timeKey(const WordCardPtr& card) {
    // The bits of a double compare like its value once the sign is folded in.
    if (!card || std::isnan(card->lastTest)) return 0;
    const double v = card->lastTest == 0.0 ? 0.0 : card->lastTest;
    if (v == -std::numeric_limits<double>::infinity()) return 0;
    const quint64 bits = std::bit_cast<quint64>(v);
    return (bits & 0x8000000000000000ULL) ? ~bits : bits | 0x8000000000000000ULL;
}

CardPool::Entry CardPool::makeEntry(const WordCardData& card) {
    Entry e;
    e.stamp = OverTimeChecker::stampOf(card.lastTest);
    e.cntWrong = card.cntWrong;
    e.cntCorrect = card.cntCorrect;
    e.home = static_cast<quint8>(homeIndex(card.deck));
    e.pinned = card.isPin();
    e.review = card.isReview;
    return e;
}

CardPool::~CardPool() { close(); }

void CardPool::Tables::clear() {
    entries.clear();
    owned.clear();
    ownedAt.clear();
    cardOf.clear();
    whyOf.clear();
    filing.clear();
    keys.clear();
    openingOrder.clear();
    for (auto& order : decks) order.clear();
    present.clear();
}

CardPool::Tables& CardPool::spareTables() {
    static Tables tables;
    return tables;
}

bool& CardPool::spareTablesFree() {
    static bool free = true;
    return free;
}

void CardPool::borrowTables() {
    // A collection runs on the main thread; a second pool open at once keeps tables of its own.
    if (m_borrowed || !spareTablesFree()) return;
    std::swap(m_t, spareTables());
    spareTablesFree() = false;
    m_borrowed = true;
}

void CardPool::returnTables() {
    m_t.clear();
    if (!m_borrowed) return;
    std::swap(m_t, spareTables());
    spareTablesFree() = true;
    m_borrowed = false;
}

void CardPool::open(const std::vector<int>& decks) {
    if (m_open) close();
    borrowTables();
    m_pooled.fill(false);
    const auto lists = homeDecks();
    size_t total = 0;
    for (int d : decks) total += static_cast<size_t>(lists[static_cast<size_t>(d)]->size());

    // Read every card once, in deck order (the order the cards lie in), into entries in that order;
    // the cards stay in that order too (m_t.owned).
    OpeningScratch& scratch = openingScratch();
    std::vector<Entry>& read = scratch.read;
    std::vector<Keyed>& keys = scratch.keys;
    std::vector<WordCardPtr>& cards = scratch.cards;
    read.clear();
    keys.clear();
    cards.clear();
    read.reserve(total);
    keys.reserve(total);
    cards.reserve(total);
    std::vector<size_t> deckStart;
    for (int d : decks) {
        m_pooled[static_cast<size_t>(d)] = true;
        deckStart.push_back(read.size());
        WordCardList list = std::move(*lists[static_cast<size_t>(d)]);
        lists[static_cast<size_t>(d)]->clear();
        for (qsizetype k = 0; k < list.size(); ++k) {
            if (k + static_cast<qsizetype>(PREFETCH_AHEAD) < list.size())
                prefetchCard(list[k + static_cast<qsizetype>(PREFETCH_AHEAD)].get());
            if (!list[k]) continue; // filing drops holes
            keys.emplace_back(timeKey(list[k]), static_cast<Index>(read.size()));
            read.push_back(makeEntry(*list[k]));
            cards.push_back(std::move(list[k]));
        }
    }
    deckStart.push_back(read.size());
    // One ordering by time, ties in the order taken; the table is laid out in it.
    // The radix passes pay for their tables only on large decks.
    if (keys.size() >= RADIX_MIN)
        sortKeys(keys, scratch.buffer, scratch.packed, scratch.packedBuffer);
    else
        std::sort(keys.begin(), keys.end());
    const size_t n = keys.size();
    m_t.keys.resize(n);
    m_t.ownedAt.resize(n);
    m_t.openingOrder.resize(n);
    for (size_t r = 0; r < n; ++r) {
        const Index from = keys[r].second;
        m_t.keys[r] = keys[r].first;
        m_t.ownedAt[r] = from;
        m_t.openingOrder[from] = static_cast<Index>(r);
    }
    // Laid out by scattering, reading in order: scattered writes cost far less than scattered reads.
    m_t.entries.resize(n);
    m_t.cardOf.resize(n);
    m_t.filing.resize(n);
    m_t.owned.reserve(n + 64);
    m_t.owned.resize(n);
    for (size_t from = 0; from < n; ++from) {
        const Index r = m_t.openingOrder[from];
        m_t.entries[r] = read[from];
        m_t.cardOf[r] = cards[from].get();
        m_t.owned[r] = std::move(cards[from]);
        m_t.filing[r] = static_cast<quint8>(read[from].home | (read[from].pinned ? PINNED : 0));
    }
    m_t.whyOf.clear();
    for (size_t j = 0; j < decks.size(); ++j) {
        auto& order = m_t.decks[static_cast<size_t>(decks[j])];
        order.assign(m_t.openingOrder.begin() + static_cast<std::ptrdiff_t>(deckStart[j]),
                     m_t.openingOrder.begin() + static_cast<std::ptrdiff_t>(deckStart[j + 1]));
    }
    m_ranked = static_cast<Index>(n);
    m_t.present.assign((n + 63) / 64, 0);
    m_open = true;
}

void CardPool::writeMarks(Index i) {
    Entry& e = m_t.entries[i];
    WordCardData* card = m_t.cardOf[i];
    if (!card) return;
    if (e.hasGap) card->timeGap = e.gap;
    e.hasGap = false;
    if (i < m_t.whyOf.size() && m_t.whyOf[i]) {
        card->debug = *m_t.whyOf[i];
        m_t.whyOf[i] = nullptr;
    } else if ((m_t.filing[i] & FILED) && !card->debug.isEmpty()) {
        card->debug = QStringLiteral("");
    }
    m_t.cardOf[i] = nullptr;
}

WordCardPtr CardPool::release(Index i, const QString* why) {
    m_t.filing[i] |= GONE;
    if (why) {
        if (m_t.whyOf.size() <= i) m_t.whyOf.resize(static_cast<size_t>(i) + 1, nullptr);
        m_t.whyOf[i] = why;
    }
    return std::move(m_t.owned[i]);
}

void CardPool::close() {
    if (!m_open) return;
    // What each card is to carry, gathered front to back from the table into the order the cards
    // lie in (scattered writes), then written card after card.
    static const QString blank = QStringLiteral("");
    std::vector<CardMark>& marks = closingScratch();
    marks.assign(m_t.entries.size(), CardMark{});
    for (Index i = 0; i < m_t.entries.size(); ++i) {
        Entry& e = m_t.entries[i];
        WordCardData* card = m_t.cardOf[i];
        if (!card) continue;
        const QString* why = i < m_t.whyOf.size() ? m_t.whyOf[i] : nullptr;
        // A card filed back loses its reason, if it has one (read as it is written).
        const bool clears = !why && (m_t.filing[i] & FILED);
        if (!e.hasGap && !why && !clears) continue;
        marks[m_t.ownedAt[i]] = {card, e.gap, why, e.hasGap, clears};
    }
    for (size_t p = 0; p < marks.size(); ++p) {
        if (p + PREFETCH_AHEAD < marks.size()) prefetchTimeGap(marks[p + PREFETCH_AHEAD].card);
        const CardMark& mark = marks[p];
        if (!mark.card) continue;
        if (mark.hasGap) mark.card->timeGap = mark.gap;
        if (mark.text)
            mark.card->debug = *mark.text;
        else if (mark.clears && !mark.card->debug.isEmpty())
            mark.card->debug = blank;
    }
    const auto lists = homeDecks();
    for (int d = 0; d < DECK_COUNT; ++d) {
        if (!m_pooled[static_cast<size_t>(d)]) continue;
        WordCardList& list = *lists[static_cast<size_t>(d)];
        auto& order = m_t.decks[static_cast<size_t>(d)];
        list.reserve(list.size() + static_cast<qsizetype>(order.size()));
        for (Index i : order) list.append(std::move(m_t.owned[i]));
        order.clear();
    }
    returnTables();
    m_ranked = 0;
    m_pooled.fill(false);
    m_open = false;
}

std::vector<CardPool::Index> CardPool::merge(const std::vector<int>& decks) {
    std::vector<Index> merged;
    size_t total = 0;
    for (int d : decks) total += m_t.decks[static_cast<size_t>(d)].size();
    merged.reserve(total);
    for (int d : decks) {
        auto& order = m_t.decks[static_cast<size_t>(d)];
        merged.insert(merged.end(), order.begin(), order.end());
        order.clear();
    }
    return merged;
}

void CardPool::sortRanked(std::vector<Index>& ranked) {
    if (std::is_sorted(ranked.begin(), ranked.end())) return;
    // A small list sorts directly; a large one is read off a bit table of the whole pool.
    if (ranked.size() * 16 < m_ranked) {
        std::sort(ranked.begin(), ranked.end());
        return;
    }
    for (Index i : ranked) m_t.present[i / 64] |= quint64(1) << (i % 64);
    size_t out = 0;
    for (size_t w = 0; w < m_t.present.size(); ++w) {
        quint64 bits = m_t.present[w];
        m_t.present[w] = 0;
        while (bits) {
            ranked[out++] = static_cast<Index>(w * 64 + static_cast<size_t>(std::countr_zero(bits)));
            bits &= bits - 1;
        }
    }
}

void CardPool::sortByTime(std::vector<Index>& list) {
    // Entries of the opening cards are in time order by number; the few added later (new cards)
    // are merged in by time, before opening entries of the same time, as they stood before them.
    std::vector<Index> unranked;
    size_t kept = 0;
    for (Index i : list) {
        if (i < m_ranked)
            list[kept++] = i;
        else
            unranked.push_back(i);
    }
    list.resize(kept);
    sortRanked(list);
    if (unranked.empty()) return;
    std::stable_sort(unranked.begin(), unranked.end(), [this](Index a, Index b) { return m_t.keys[a] < m_t.keys[b]; });
    std::vector<Index> ranked = std::move(list);
    list.clear();
    list.reserve(ranked.size() + unranked.size());
    auto u = unranked.begin();
    for (Index i : ranked) {
        while (u != unranked.end() && m_t.keys[*u] <= m_t.keys[i]) list.push_back(*u++);
        list.push_back(i);
    }
    list.insert(list.end(), u, unranked.end());
}

void CardPool::fileOutside(Index i) {
    writeMarks(i);
    m_t.filing[i] |= GONE;
    homeDecks()[static_cast<size_t>(m_t.filing[i] & HOME_BITS)]->append(std::move(m_t.owned[i]));
}

CardPool::Index CardPool::add(WordCardPtr card) {
    m_t.entries.push_back(card ? makeEntry(*card) : Entry{});
    m_t.keys.push_back(timeKey(card));
    m_t.cardOf.push_back(card.get());
    const Entry& e = m_t.entries.back();
    m_t.filing.push_back(static_cast<quint8>(e.home | (e.pinned ? PINNED : 0) | (card ? 0 : GONE)));
    m_t.ownedAt.push_back(static_cast<Index>(m_t.owned.size()));
    m_t.owned.push_back(std::move(card));
    return static_cast<Index>(m_t.entries.size() - 1);
}

} // namespace zel
