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
constexpr quint8 HOME_BITS = 0x0F;
constexpr quint8 FILED = 0x10;
constexpr quint8 GONE = 0x20; // the card left the pool
constexpr int DIGIT_BITS = 11; // a count table of 2,048 stays in the nearest cache
using Keyed = std::pair<quint64, CardPool::Index>;

// Sorts (key, position) pairs by key, ties by position, with a radix sort over the bits in which the
// keys differ from the least of them (times of a few days differ in their low bits only).
void sortKeys(std::vector<Keyed>& keys, std::vector<Keyed>& buffer) {
    quint64 low = std::numeric_limits<quint64>::max();
    quint64 high = 0;
    for (const Keyed& k : keys) {
        low = std::min(low, k.first);
        high = std::max(high, k.first);
    }
    const quint64 span = high - low;
    const int width = span == 0 ? 0 : 64 - std::countl_zero(span);
    buffer.resize(keys.size());
    std::array<quint32, 1u << DIGIT_BITS> count;
    constexpr quint64 MASK = (1u << DIGIT_BITS) - 1;
    for (int shift = 0; shift < width; shift += DIGIT_BITS) {
        count.fill(0);
        for (const Keyed& k : keys) ++count[((k.first - low) >> shift) & MASK];
        quint32 sum = 0;
        for (quint32& c : count) {
            const quint32 n = c;
            c = sum;
            sum += n;
        }
        for (const Keyed& k : keys) buffer[count[((k.first - low) >> shift) & MASK]++] = k;
        keys.swap(buffer);
    }
}

// What an opening reads before it lays the table out, kept from one opening to the next (a
// collection runs on the main thread, one at a time) so that large decks are not given fresh memory
// every time.
struct OpeningScratch {
    std::vector<CardPool::Entry> read;
    std::vector<Keyed> keys;
    std::vector<Keyed> buffer;
};

// A card's due record and reason text, written when the pool closes.
struct CardMark {
    WordCardData* card = nullptr;
    double gap = 0;
    const QString* text = nullptr;
    bool hasGap = false;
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
    // The fields a collection reads (time, deck code, counters, marks, reason, gap) lead the
    // card: its first and last cover them.
    __builtin_prefetch(&card->lastTest);
    __builtin_prefetch(&card->timeGap);
#else
    (void)card;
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
    e.hadDebug = !card.debug.isEmpty();
    return e;
}

void CardPool::open(const std::vector<int>& decks) {
    if (m_open) close();
    m_pooled.fill(false);
    const auto lists = homeDecks();
    size_t total = 0;
    for (int d : decks) total += static_cast<size_t>(lists[static_cast<size_t>(d)]->size());

    // Read every card once, in deck order (the order the cards lie in), into entries in that order;
    // the cards stay in that order too (m_owned).
    OpeningScratch& scratch = openingScratch();
    std::vector<Entry>& read = scratch.read;
    std::vector<Keyed>& keys = scratch.keys;
    read.clear();
    keys.clear();
    m_owned.clear();
    read.reserve(total);
    keys.reserve(total);
    m_owned.reserve(total + 64);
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
            m_owned.push_back(std::move(list[k]));
        }
    }
    deckStart.push_back(read.size());
    // One ordering by time, ties in the order taken; the table is laid out in it.
    // The radix passes pay for their tables only on large decks.
    if (keys.size() >= RADIX_MIN)
        sortKeys(keys, scratch.buffer);
    else
        std::sort(keys.begin(), keys.end());
    const size_t n = keys.size();
    m_keys.resize(n);
    m_ownedAt.resize(n);
    m_openingOrder.resize(n);
    for (size_t r = 0; r < n; ++r) {
        const Index from = keys[r].second;
        m_keys[r] = keys[r].first;
        m_ownedAt[r] = from;
        m_openingOrder[from] = static_cast<Index>(r);
    }
    // Laid out by scattering, reading in order: scattered writes cost far less than scattered reads.
    m_entries.resize(n);
    m_cardOf.resize(n);
    m_filing.resize(n);
    for (size_t from = 0; from < n; ++from) {
        const Index r = m_openingOrder[from];
        m_entries[r] = read[from];
        m_cardOf[r] = m_owned[from].get();
        m_filing[r] = read[from].home;
    }
    m_whyOf.clear();
    for (size_t j = 0; j < decks.size(); ++j) {
        auto& order = m_decks[static_cast<size_t>(decks[j])];
        order.assign(m_openingOrder.begin() + static_cast<std::ptrdiff_t>(deckStart[j]),
                     m_openingOrder.begin() + static_cast<std::ptrdiff_t>(deckStart[j + 1]));
    }
    m_ranked = static_cast<Index>(n);
    m_present.assign((n + 63) / 64, 0);
    m_open = true;
}

void CardPool::writeMarks(Index i) {
    Entry& e = m_entries[i];
    WordCardData* card = m_cardOf[i];
    if (!card) return;
    if (e.hasGap) card->timeGap = e.gap;
    e.hasGap = false;
    if (i < m_whyOf.size() && m_whyOf[i]) {
        card->debug = *m_whyOf[i];
        m_whyOf[i] = nullptr;
    } else if ((m_filing[i] & FILED) && e.hadDebug) {
        card->debug = QStringLiteral("");
    }
    e.hadDebug = false;
    m_cardOf[i] = nullptr;
}

WordCardPtr CardPool::release(Index i, const QString* why) {
    m_filing[i] |= GONE;
    if (why) {
        if (m_whyOf.size() <= i) m_whyOf.resize(static_cast<size_t>(i) + 1, nullptr);
        m_whyOf[i] = why;
    }
    return std::move(m_owned[m_ownedAt[i]]);
}

void CardPool::close() {
    if (!m_open) return;
    // What each card is to carry, gathered front to back from the table into the order the cards
    // lie in (scattered writes), then written card after card.
    static const QString blank = QStringLiteral("");
    std::vector<CardMark>& marks = closingScratch();
    marks.assign(m_owned.size(), CardMark{});
    for (Index i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        WordCardData* card = m_cardOf[i];
        if (!card) continue;
        const QString* why = i < m_whyOf.size() ? m_whyOf[i] : nullptr;
        const QString* text = why ? why : ((m_filing[i] & FILED) && e.hadDebug ? &blank : nullptr);
        if (!e.hasGap && !text) continue;
        marks[m_ownedAt[i]] = {card, e.gap, text, e.hasGap};
    }
    for (size_t p = 0; p < marks.size(); ++p) {
        if (p + PREFETCH_AHEAD < marks.size()) prefetchTimeGap(marks[p + PREFETCH_AHEAD].card);
        const CardMark& mark = marks[p];
        if (!mark.card) continue;
        if (mark.hasGap) mark.card->timeGap = mark.gap;
        if (mark.text) mark.card->debug = *mark.text;
    }
    const auto lists = homeDecks();
    for (int d = 0; d < DECK_COUNT; ++d) {
        if (!m_pooled[static_cast<size_t>(d)]) continue;
        WordCardList& list = *lists[static_cast<size_t>(d)];
        auto& order = m_decks[static_cast<size_t>(d)];
        list.reserve(list.size() + static_cast<qsizetype>(order.size()));
        for (Index i : order) list.append(std::move(m_owned[m_ownedAt[i]]));
        order.clear();
    }
    m_entries.clear();
    m_owned.clear();
    m_ownedAt.clear();
    m_cardOf.clear();
    m_whyOf.clear();
    m_filing.clear();
    m_keys.clear();
    m_openingOrder.clear();
    m_present.clear();
    m_ranked = 0;
    m_pooled.fill(false);
    m_open = false;
}

std::vector<CardPool::Index> CardPool::merge(const std::vector<int>& decks) {
    std::vector<Index> merged;
    size_t total = 0;
    for (int d : decks) total += m_decks[static_cast<size_t>(d)].size();
    merged.reserve(total);
    for (int d : decks) {
        auto& order = m_decks[static_cast<size_t>(d)];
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
    for (Index i : ranked) m_present[i / 64] |= quint64(1) << (i % 64);
    size_t out = 0;
    for (size_t w = 0; w < m_present.size(); ++w) {
        quint64 bits = m_present[w];
        m_present[w] = 0;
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
    std::stable_sort(unranked.begin(), unranked.end(), [this](Index a, Index b) { return m_keys[a] < m_keys[b]; });
    std::vector<Index> ranked = std::move(list);
    list.clear();
    list.reserve(ranked.size() + unranked.size());
    auto u = unranked.begin();
    for (Index i : ranked) {
        while (u != unranked.end() && m_keys[*u] <= m_keys[i]) list.push_back(*u++);
        list.push_back(i);
    }
    list.insert(list.end(), u, unranked.end());
}

void CardPool::fileBack(Index i) {
    quint8& filing = m_filing[i];
    if (filing & GONE) return;
    filing |= FILED;
    const int home = filing & HOME_BITS;
    if (m_pooled[static_cast<size_t>(home)]) {
        m_decks[static_cast<size_t>(home)].push_back(i);
    } else {
        writeMarks(i);
        filing |= GONE;
        homeDecks()[static_cast<size_t>(home)]->append(std::move(m_owned[m_ownedAt[i]]));
    }
}

CardPool::Index CardPool::add(WordCardPtr card) {
    m_entries.push_back(card ? makeEntry(*card) : Entry{});
    m_keys.push_back(timeKey(card));
    m_cardOf.push_back(card.get());
    m_filing.push_back(static_cast<quint8>(m_entries.back().home | (card ? 0 : GONE)));
    m_ownedAt.push_back(static_cast<Index>(m_owned.size()));
    m_owned.push_back(std::move(card));
    return static_cast<Index>(m_entries.size() - 1);
}

} // namespace zel
