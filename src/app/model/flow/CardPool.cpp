#include "app/model/flow/CardPool.h"

#include "app/ZelCtrl.h"
#include "app/model/module/OverTimeChecker.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace zel {

namespace {

constexpr CardPool::Index NO_ENTRY = 0xFFFFFFFFu;
constexpr size_t RADIX_MIN = 4096;
// Sorts (key, position) pairs by key, ties by position, with a radix sort on 16-bit digits; a
// digit that all keys share is skipped (times of a few days differ in their low digits only).
void sortKeys(std::vector<std::pair<quint64, CardPool::Index>>& keys) {
    std::vector<std::pair<quint64, CardPool::Index>> buffer(keys.size());
    std::vector<size_t> count(1 << 16);
    for (int shift = 0; shift < 64; shift += 16) {
        std::fill(count.begin(), count.end(), 0);
        for (const auto& k : keys) ++count[(k.first >> shift) & 0xFFFF];
        if (count[(keys.front().first >> shift) & 0xFFFF] == keys.size()) continue;
        size_t sum = 0;
        for (size_t& c : count) {
            const size_t n = c;
            c = sum;
            sum += n;
        }
        for (const auto& k : keys) buffer[count[(k.first >> shift) & 0xFFFF]++] = k;
        keys.swap(buffer);
    }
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

CardPool::Entry CardPool::makeEntry(WordCardPtr card) const {
    Entry e;
    e.stamp = OverTimeChecker::stampOf(card->lastTest);
    e.key = timeKey(card);
    e.cntWrong = card->cntWrong;
    e.cntCorrect = card->cntCorrect;
    e.home = static_cast<quint8>(homeIndex(card->deck));
    e.pinned = card->isPin();
    e.review = card->isReview;
    e.hadDebug = !card->debug.isEmpty();
    e.card = std::move(card);
    return e;
}

void CardPool::open(const std::vector<int>& decks) {
    if (m_open) close();
    m_entries.clear();
    m_pooled.fill(false);
    const auto lists = homeDecks();
    qsizetype total = 0;
    for (int d : decks) total += lists[static_cast<size_t>(d)]->size();
    m_entries.reserve(static_cast<size_t>(total) + 64);
    for (int d : decks) {
        m_pooled[static_cast<size_t>(d)] = true;
        WordCardList taken = std::move(*lists[static_cast<size_t>(d)]);
        lists[static_cast<size_t>(d)]->clear();
        auto& order = m_decks[static_cast<size_t>(d)];
        order.clear();
        order.reserve(static_cast<size_t>(taken.size()));
        for (qsizetype k = 0; k < taken.size(); ++k) {
            if (k + static_cast<qsizetype>(PREFETCH_AHEAD) < taken.size())
                prefetchCard(taken[k + static_cast<qsizetype>(PREFETCH_AHEAD)].get());
            if (!taken[k]) continue; // filing drops holes
            order.push_back(static_cast<Index>(m_entries.size()));
            m_entries.push_back(makeEntry(std::move(taken[k])));
        }
    }
    // One ordering of every pooled card by time (ties in pool order); later sorts of any subset
    // only place the entries by this rank.
    std::vector<std::pair<quint64, Index>> keys;
    keys.reserve(m_entries.size());
    for (Index i = 0; i < m_entries.size(); ++i) keys.emplace_back(m_entries[i].key, i);
    // The radix passes pay for their tables only on large decks.
    if (keys.size() >= RADIX_MIN)
        sortKeys(keys);
    else
        std::sort(keys.begin(), keys.end());
    m_rankOf.assign(m_entries.size(), UNRANKED);
    for (quint32 r = 0; r < keys.size(); ++r) m_rankOf[keys[r].second] = r;
    m_ranked = static_cast<quint32>(keys.size());
    m_byRank.assign(m_ranked, NO_ENTRY);
    m_open = true;
}

void CardPool::writeGap(Entry& e) {
    if (e.hasGap && e.card) e.card->timeGap = e.gap;
    e.hasGap = false;
}

WordCardPtr CardPool::release(Index i) {
    writeGap(m_entries[i]);
    return std::move(m_entries[i].card);
}

void CardPool::close() {
    if (!m_open) return;
    for (size_t k = 0; k < m_entries.size(); ++k) {
        if (k + PREFETCH_AHEAD < m_entries.size() && m_entries[k + PREFETCH_AHEAD].hasGap)
            prefetchTimeGap(m_entries[k + PREFETCH_AHEAD].card.get());
        writeGap(m_entries[k]);
    }
    const auto lists = homeDecks();
    for (int d = 0; d < DECK_COUNT; ++d) {
        if (!m_pooled[static_cast<size_t>(d)]) continue;
        WordCardList& list = *lists[static_cast<size_t>(d)];
        auto& order = m_decks[static_cast<size_t>(d)];
        list.reserve(list.size() + static_cast<qsizetype>(order.size()));
        for (Index i : order) list.append(std::move(m_entries[i].card));
        order.clear();
    }
    m_entries.clear();
    m_rankOf.clear();
    m_byRank.clear();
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

void CardPool::sortByTime(std::vector<Index>& list) {
    // Entries ranked when the pool opened are ordered by rank; the few added later (new cards)
    // are merged in by time, before ranked entries of the same time, as they stood before them.
    std::vector<Index> ranked;
    std::vector<Index> unranked;
    ranked.reserve(list.size());
    bool sorted = true;
    for (Index i : list) {
        const quint32 r = m_rankOf[i];
        if (r == UNRANKED) {
            unranked.push_back(i);
            continue;
        }
        if (!ranked.empty() && m_rankOf[ranked.back()] > r) sorted = false;
        ranked.push_back(i);
    }
    if (!sorted) {
        if (ranked.size() * 16 < m_ranked) {
            std::sort(ranked.begin(), ranked.end(), [this](Index a, Index b) { return m_rankOf[a] < m_rankOf[b]; });
        } else {
            for (Index i : ranked) m_byRank[m_rankOf[i]] = i;
            size_t out = 0;
            for (quint32 r = 0; r < m_ranked; ++r) {
                const Index i = m_byRank[r];
                if (i == NO_ENTRY) continue;
                m_byRank[r] = NO_ENTRY;
                ranked[out++] = i;
            }
        }
    }
    if (unranked.empty()) {
        list = std::move(ranked);
        return;
    }
    std::stable_sort(unranked.begin(), unranked.end(),
                     [this](Index a, Index b) { return m_entries[a].key < m_entries[b].key; });
    list.clear();
    auto u = unranked.begin();
    for (Index i : ranked) {
        while (u != unranked.end() && m_entries[*u].key <= m_entries[i].key) list.push_back(*u++);
        list.push_back(i);
    }
    list.insert(list.end(), u, unranked.end());
}

void CardPool::fileBack(Index i) {
    Entry& e = m_entries[i];
    if (!e.card) return;
    if (e.hadDebug) {
        e.card->debug = QStringLiteral("");
        e.hadDebug = false;
    }
    if (m_pooled[e.home]) {
        m_decks[e.home].push_back(i);
    } else {
        writeGap(e);
        homeDecks()[e.home]->append(std::move(e.card));
    }
}

CardPool::Index CardPool::add(WordCardPtr card) {
    m_entries.push_back(makeEntry(std::move(card)));
    m_rankOf.push_back(UNRANKED);
    return static_cast<Index>(m_entries.size() - 1);
}

} // namespace zel
