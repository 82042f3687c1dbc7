/*
 * Runs FlowDuck's card collection and a list-based model of it over the same random decks and
 * demands identical results. The seed decides the deck contents, aim, wave gap and last-word flag,
 * so both runs of a row start alike. One collector object serves three waves in a row, because a
 * stop in one wave changes how the next one collects. The model gathers candidates from the
 * controller's decks, files back what it does not want, then boards some candidates on the wave.
 * Snapshots taken after each wave and the stop counts are compared in order.
 */
#include "app/model/flow/FlowDuck.h"
#include "app/model/flow/FlowFixture.h"
#include "korvane7/data/DateCode.h"
#include "korvane7/data/DateData.h"

#include <QtTest>
#include <algorithm>
#include <random>

using flowtest::FlowFixture;
using flowtest::plain::due;
using flowtest::plain::file;
using flowtest::plain::snapshot;
using flowtest::plain::sortByTime;
using zel::FlowDuck;
using zel::WordCardList;
using zel::WordCardPtr;
using zel::ZelCtrl;

namespace {

// The study collection done the plain way, straight on the deck lists, step by step: the flow's
// pooled collection must come to the same decks, wave and marks.
class PlainCollection {
public:
    explicit PlainCollection(int collectMax) : m_max(collectMax) {}
    // Set by a stop and not cleared again here, so later collections skip the wrong-twice step and
    // take the remaining old cards instead.
    bool lastMode = false;
    int stops = 0;

    // The steps run in order of claim: a card taken by an earlier step has left the decks, so a
    // later step cannot take it again.
    void collect() {
        ZelCtrl& c = ZelCtrl::gi();
        m_cand.clear();
        if (c.isLastWord) {
            for (WordCardPtr& card : takeShort(8)) take(card, "last word: every short-term card");
        } else {
            // takeShort() hands over a list of its own, so file() can put cards back into the
            // decks while this loop runs.
            for (WordCardPtr& card : takeShort(8)) {
                if (card->isPin()) take(card, "pinned");
                else file(card);
            }
            // Lifting only seven decks leaves D8 alone. A D1 card qualifies with exactly one wrong
            // and no right answer, without any delay; D2 to D7 need two wrong answers and one
            // minute since the last study.
            if (!lastMode)
                latestFirst(takeShort(7), "wrong twice", [&](WordCardPtr& k) {
                    if (k->isPin()) return false;
                    if (k->deck == "D1") return k->cntWrong == 1 && k->cntCorrect == 0;
                    const int d = shortIndex(k->deck);
                    return d >= 2 && d <= 7 && k->cntWrong >= 2 && due(*k, 1);
                });
            // shortIndex() is 0 for codes such as X and L0, so these cards are not due, whichever
            // list they stand in.
            latestFirst(takeShort(8), "due", [&](WordCardPtr& k) {
                const int d = shortIndex(k->deck);
                return !k->isPin() && d >= 1 && due(*k, FlowDuck::dueDelayMinutes(k->deck));
            });
            // New cards only fill the room left under m_max, lowest difficulty first: with m_max
            // 10 and 7 candidates so far three are taken, with 10 or more none.
            WordCardList& n = *c.deckN;
            sortByDifficulty(n);
            const qsizetype takes = std::min<qsizetype>(n.size(), 100);
            for (qsizetype i = 0; i < takes && m_cand.size() < m_max; ++i) {
                take(n[0], "new");
                n.removeFirst();
            }
            std::reverse(m_cand.begin(), m_cand.end());
            // m_max does not limit this step: all unpinned cards still in the short-term decks
            // join. The pinned ones were taken at the start.
            if (lastMode)
                latestFirst(takeShort(8), "last mode: old card", [](WordCardPtr& k) { return !k->isPin(); });
        }
        board();
    }

private:
    static int shortIndex(const QString& code) {
        return code.size() == 2 && code[0] == 'D' && code[1] >= '1' && code[1] <= '8' ? code[1].digitValue() : 0;
    }
    static int difficulty(const WordCardPtr& k) { return k->difficulty.toInt(); }
    // The sort is stable because fillDecks() draws only five difficulties: ties are common, and
    // among them deck order decides which new card goes first.
    static void sortByDifficulty(WordCardList& l) {
        std::stable_sort(l.begin(), l.end(), [](const WordCardPtr& a, const WordCardPtr& b) { return difficulty(a) < difficulty(b); });
    }
    // Empties the lists from D1 up to the given deck. The caller must take or file every card it
    // gets, or the card is lost.
    static WordCardList takeShort(int last) {
        ZelCtrl& c = ZelCtrl::gi();
        WordCardList out;
        const zel::DeckPtr decks[] = {c.deck1, c.deck2, c.deck3, c.deck4, c.deck5, c.deck6, c.deck7, c.deck8};
        for (int i = 0; i < last; ++i) {
            out.append(*decks[i]);
            decks[i]->clear();
        }
        return out;
    }
    void take(const WordCardPtr& k, const char* why) {
        k->debug = why;
        m_cand.append(k);
    }
    // Walking back from the end adds candidates newest first, while prepending keeps the unwanted
    // cards oldest first for filing.
    template <class Wanted>
    void latestFirst(WordCardList l, const char* why, Wanted wanted) {
        sortByTime(l);
        WordCardList rest;
        for (qsizetype i = l.size() - 1; i >= 0; --i) {
            if (wanted(l[i])) take(l[i], why);
            else rest.prepend(l[i]);
        }
        for (const WordCardPtr& k : rest) file(k);
    }
    // After the reversal the newest candidate has index 0, so the loops that count down from the
    // end board the oldest first.
    void board() {
        ZelCtrl& c = ZelCtrl::gi();
        WordCardList& wave = *c.deckWave;
        sortByTime(m_cand);
        std::reverse(m_cand.begin(), m_cand.end());
        const qsizetype aim = std::min<qsizetype>(c.currentAim(), m_max);
        // Too few candidates cause a stop only outside last mode. With m_max 10, aim 8 and 5
        // candidates, all five are filed back and last mode begins; in last mode the same five
        // would all board.
        if (m_cand.isEmpty() || (std::min<qsizetype>(m_cand.size(), m_max) < aim && !lastMode)) {
            if (m_cand.isEmpty() && lastMode) return review();
            lastMode = true;
            for (const WordCardPtr& k : m_cand) file(k);
            ++stops;
            return;
        }
        QList<bool> on(m_cand.size(), false);
        auto boardAt = [&](qsizetype i) { on[i] = true; wave.append(m_cand[i]); };
        if (std::min<qsizetype>(m_cand.size(), m_max) < aim) {
            for (qsizetype i = 0; i < m_cand.size(); ++i) boardAt(i);
        } else {
            int pinned = 0;
            for (qsizetype i = m_cand.size() - 1; i >= 0; --i) {
                // Setting pinned to m_max shuts off the extra new cards below. With aim 0 this
                // happens at the first candidate, so nothing boards and all candidates are filed
                // back.
                if (wave.size() >= aim) {
                    pinned = m_max;
                } else if (m_cand[i]->isPin()) {
                    boardAt(i);
                    ++pinned;
                }
            }
            // These new cards come straight from deckN, and the aim is not checked: with aim 1, no
            // pinned candidate and two cards in deckN, both board.
            for (int j = 0; j < 2 && pinned < m_max && !c.deckN->isEmpty(); ++j) {
                sortByDifficulty(*c.deckN);
                WordCardPtr k = c.deckN->takeFirst();
                k->debug = "new, boarded at once";
                wave.append(k);
            }
            // Places still free go to D1 cards first, then to any other candidate; the on flags
            // keep a card from boarding twice.
            for (qsizetype i = m_cand.size() - 1; i >= 0 && wave.size() < aim; --i)
                if (!on[i] && m_cand[i]->deck == "D1") boardAt(i);
            for (qsizetype i = m_cand.size() - 1; i >= 0 && wave.size() < aim; --i)
                if (!on[i]) boardAt(i);
        }
        for (qsizetype i = 0; i < m_cand.size(); ++i)
            if (!on[i]) file(m_cand[i]);
        // The last partition weighs most. A wave of D1, pinned D3, N, D5 becomes D5, D1, pinned
        // D3, N.
        std::stable_partition(wave.begin(), wave.end(), [](const WordCardPtr& k) { return k->deck != "D1"; });
        std::stable_partition(wave.begin(), wave.end(), [](const WordCardPtr& k) { return !k->isPin(); });
        std::stable_partition(wave.begin(), wave.end(), [](const WordCardPtr& k) { return k->deck != "N"; });
        clones();
    }
    void review() {
        ZelCtrl& c = ZelCtrl::gi();
        WordCardList taken;
        for (WordCardPtr& k : takeShort(8)) {
            if (k->isReview || k->isPin()) {
                k->roopReview = 0;
                k->debug = "review";
                taken.append(k);
            } else {
                file(k);
            }
        }
        sortByTime(taken);
        c.deckWave->append(taken);
        clones();
    }
    static void clones() {
        // A copy of each boarded card goes back to the decks, so later waves can still draw on the
        // word while the wave holds the original.
        for (const WordCardPtr& k : *ZelCtrl::gi().deckWave) file(zel::WordCardData::cloneData(*k));
    }

    int m_max;
    WordCardList m_cand;
};

// Random decks with distinct study times (ties may be ordered either way, so none are made).
void fillDecks(FlowFixture& f, unsigned seed, uint cards) {
    std::mt19937 rng(seed);
    const QStringList codes{"N", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D8", "X", "L0"};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(codes.size()) - 1);
    std::uniform_int_distribution<int> small(0, 4);
    std::vector<int> minutes(cards);
    // 7 and 2880 share no factor, so the minutes differ within a block of 2880 cards, and each
    // further block lies two days earlier: index 412 gets 2884 % 2880 = 4, index 2880 gets 0 +
    // 2880.
    for (uint i = 0; i < cards; ++i) minutes[i] = static_cast<int>(i) * 7 % 2880 + static_cast<int>(i) / 2880 * 2880;
    std::shuffle(minutes.begin(), minutes.end(), rng);
    const QDateTime now(QDate(2026, 1, 5), QTime(9, 0, 0));
    bool neverStudied = false;
    for (uint i = 1; i <= cards; ++i) {
        QString code = codes.at(pick(rng));
        // The added seconds stay below 60, so cards with different minutes cannot end up at the
        // same time.
        WordCardPtr c = f.card(i, code, korvane7::DateCode::toTimestamp(now.addSecs(-60LL * minutes[i - 1] - i % 60)));
        c->difficulty = QString::number(small(rng));
        if (code.startsWith('D') || code == "X") {
            c->cntWrong = static_cast<uint>(small(rng) % 3);
            c->cntCorrect = static_cast<uint>(small(rng) % 2);
            if (small(rng) == 0) c->setIsPin(true);
            if (small(rng) == 0) c->isReview = true;
        }
        // An odd card stands in a list its code does not name, as a load may leave it.
        const QString list = (code == "X" || code == "L0") ? QStringLiteral("D%1").arg(1 + i % 8) : code;
        // In a deck of tens of thousands, one short-term card was never studied: its time lies far
        // from all others (the pool sorts so wide a spread apart from one of days).
        if (cards > 20000 && !neverStudied && i >= cards / 2 && list.startsWith('D')) {
            c->lastTest = 0;
            neverStudied = true;
        }
        f.deckOf(list).append(c);
    }
}

} // namespace

class TestFlowDuckReference : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pooledCollectionMatchesThePlainOne_data() {
        flowtest::addSeedRows(40);
        // Decks of thousands take the pool's sorting for large decks.
        QTest::addRow("seed 1400, a deck of thousands") << 1400u;
        // The size the wave is timed at in the benchmark's order of magnitude.
        QTest::addRow("seed 6671, a deck of 20,023 cards") << 6671u;
    }
    void pooledCollectionMatchesThePlainOne() {
        QFETCH(unsigned, seed);
        // Seed 4 gives aim 16 with waveGap 5, so m_max is 10 and board() has to cap the aim.
        const uint cards = 10 + seed * 3;
        const int aim = static_cast<int>(seed % 5) * 4;
        const bool lastWord = seed % 7 == 3;
        QStringList pooled, plain;
        for (int run = 0; run < 2; ++run) {
            FlowFixture f(seed);
            f.ctrl().waveGap = std::array<uint, 3>{3, 5, 6}[seed % 3];
            f.ctrl().isLastWord = lastWord;
            fillDecks(f, seed, cards);
            FlowDuck flow;
            PlainCollection reference(static_cast<int>(f.ctrl().waveGap) * 2);
            QStringList& out = run == 0 ? pooled : plain;
            for (int wave = 0; wave < 3; ++wave) { // a stop puts the next one in last mode
                // The model only appends to the wave, so it must be emptied before each
                // collection.
                f.ctrl().deckWave->clear();
                f.ctrl().isFlowCollectOk = false;
                f.ctrl().setCurrentAim(aim + wave);
                if (run == 0)
                    flow.collrectStudyCards();
                else
                    reference.collect();
                out.append(snapshot(f));
            }
            out.append(QString::number(run == 0 ? f.stopListener->stops : reference.stops));
        }
        // Comparing entry by entry makes the first failure come from the earliest wave that
        // differs.
        for (int i = 0; i < pooled.size(); ++i) QCOMPARE(pooled.at(i), plain.at(i));
    }
};

QTEST_GUILESS_MAIN(TestFlowDuckReference)
#include "tst_FlowDuckReference.moc"
