/*
 * Compares FlowMaster's long-term collection with a list-based model on random decks built twice
 * from one seed. The model takes review cards from L1 and L2, then due cards from L1, L2 and L3,
 * and files the others back. It boards all candidates or, without a candidate or an aim, returns
 * them and counts a stop. Each run collects once in a fixture of its own, because collecting
 * changes the decks.
 */
#include "app/model/flow/FlowFixture.h"
#include "app/model/flow/FlowMaster.h"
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
using zel::FlowMaster;
using zel::WordCardList;
using zel::WordCardPtr;
using zel::ZelCtrl;

namespace {

// The long-term collection done the plain way, on the deck lists: the flow's pooled collection
// must come to the same decks, wave and marks.
class PlainLongCollection {
public:
    int stops = 0;

    void collect() {
        ZelCtrl& c = ZelCtrl::gi();
        m_cand.clear();
        // Only L1 and L2 are searched for review marks, and age plays no part; a marked L3 card
        // has to wait until it is due.
        WordCardList work = *c.deckL1 + *c.deckL2;
        c.deckL1->clear();
        c.deckL2->clear();
        sortByTime(work);
        for (const WordCardPtr& k : work) {
            if (k->isReview) take(k, "review");
            else file(k);
        }
        takeDue(*c.deckL1, "L1", c.l1Delay);
        work = *c.deckL2;
        c.deckL2->clear();
        sortByTime(work);
        WordCardList waiting;
        for (const WordCardPtr& k : work) {
            // l2Delay counts hours and due() takes minutes. Cards are handed over only when four
            // are together, oldest first: of seven due, four are taken and three remain in
            // waiting.
            if (k->deck == "L2" && due(*k, 60 * c.l2Delay)) {
                waiting.append(k);
                if (waiting.size() == 4) {
                    for (const WordCardPtr& w : waiting) take(w, "due, one of four");
                    waiting.clear();
                }
            }
        }
        // The mark set by take() tells which cards have left, so this relies on cards arriving
        // with an empty debug text.
        for (const WordCardPtr& k : work)
            if (k->debug.isEmpty() || waiting.contains(k)) file(k);
        takeDue(*c.deckL3, "L3", c.l3Delay);
        board();
    }

private:
    void take(const WordCardPtr& k, const char* why) {
        k->debug = why;
        m_cand.append(k);
    }
    // The deck is copied and emptied before the loop, since file() may append to that same deck.
    void takeDue(WordCardList& deck, const QString& code, uint hours) {
        WordCardList work = deck;
        deck.clear();
        sortByTime(work);
        for (const WordCardPtr& k : work) {
            // The code must match too, so an L0 card standing in the L1 list is not taken, however
            // old it is.
            if (k->deck == code && due(*k, 60 * static_cast<qint64>(hours))) take(k, "due");
            else file(k);
        }
    }
    void board() {
        ZelCtrl& c = ZelCtrl::gi();
        sortByTime(m_cand);
        // The aim only decides whether to board at all; past this test every candidate boards,
        // even ten with aim 1.
        if (std::min<qsizetype>(m_cand.size(), c.currentAim()) <= 0) {
            for (const WordCardPtr& k : m_cand) file(k);
            ++stops;
            return;
        }
        WordCardList& wave = *c.deckWave;
        for (qsizetype i = m_cand.size() - 1; i >= 0; --i)
            if (m_cand[i]->isReview) wave.append(m_cand[i]);
        WordCardList rest;
        for (const WordCardPtr& k : m_cand)
            if (!k->isReview) rest.append(k);
        // An L1 card brings up to three more L1 cards with it: L1 a, L3 b and L1 c, d, e, f, in
        // order of age, board as a, c, d, e, b, f.
        while (!rest.isEmpty()) {
            WordCardPtr k = rest.takeFirst();
            wave.append(k);
            if (k->deck != "L1") continue;
            WordCardList l1, others;
            for (const WordCardPtr& r : rest) {
                if (r->deck == "L1")
                    l1.append(r);
                else
                    others.append(r);
            }
            for (int j = 0; j < 3 && !l1.isEmpty(); ++j) wave.append(l1.takeFirst());
            // Joining the lists breaks the time order, and takeFirst() needs the oldest card in
            // front, so they are sorted again.
            rest = l1 + others;
            sortByTime(rest);
        }
    }

    WordCardList m_cand;
};

void fillDecks(FlowFixture& f, unsigned seed, uint cards) {
    std::mt19937 rng(seed);
    const QStringList codes{"L1", "L2", "L2", "L3", "L0", "D4"};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(codes.size()) - 1);
    std::uniform_int_distribution<int> small(0, 4);
    std::vector<int> minutes(cards);
    // 97 and 6000 share no factor, so up to 6000 cards get distinct minutes and no ties arise; the
    // largest row, seed 1400, makes 4205.
    for (uint i = 0; i < cards; ++i) minutes[i] = static_cast<int>(i) * 97 % 6000 + static_cast<int>(i) / 6000;
    std::shuffle(minutes.begin(), minutes.end(), rng);
    const QDateTime now(QDate(2026, 1, 5), QTime(9, 0, 0));
    for (uint i = 1; i <= cards; ++i) {
        const QString code = codes.at(pick(rng));
        WordCardPtr c = f.card(i, code, korvane7::DateCode::toTimestamp(now.addSecs(-60LL * minutes[i - 1] - i % 60)));
        if (small(rng) == 0) c->isReview = true;
        // L0 and D4 cards are spread over the three lists by number, so that codes foreign to
        // their list are tested as well: card 4 goes to L2.
        const QString list = code.startsWith('L') && code != "L0" ? code : QStringLiteral("L%1").arg(1 + i % 3);
        f.deckOf(list).append(c);
    }
}

} // namespace

class TestFlowMasterReference : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pooledCollectionMatchesThePlainOne_data() {
        flowtest::addSeedRows(40);
        // Decks of thousands take the pool's sorting for large decks.
        QTest::addRow("seed 1400, a deck of thousands") << 1400u;
    }
    void pooledCollectionMatchesThePlainOne() {
        QFETCH(unsigned, seed);
        const uint cards = 5 + seed * 3;
        QString pooled, plain;
        for (int run = 0; run < 2; ++run) {
            FlowFixture f(seed);
            // Every fourth seed has aim 0 and ends in a stop. Seed 1400 is one of them, so its
            // candidates all go back to the decks.
            f.ctrl().setCurrentAim(static_cast<int>(seed % 4));
            fillDecks(f, seed, cards);
            PlainLongCollection reference;
            if (run == 0)
                FlowMaster().collrectStudyCards();
            else
                reference.collect();
            (run == 0 ? pooled : plain) =
                snapshot(f) + "\nstops " + QString::number(run == 0 ? f.stopListener->stops : reference.stops);
        }
        QCOMPARE(pooled, plain);
    }
};

QTEST_GUILESS_MAIN(TestFlowMasterReference)
#include "tst_FlowMasterReference.moc"
