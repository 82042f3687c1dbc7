#include "app/model/flow/CardPool.h"
#include "app/model/flow/FlowFixture.h"

#include <QtTest>
#include <algorithm>
#include <random>

using flowtest::FlowFixture;
using zel::CardPool;
using zel::WordCardList;
using zel::WordCardPtr;

namespace {

constexpr qint64 BASE = 20260103080000; // times are counted from here

// The words of pooled entries, in list order.
QStringList wordsOf(CardPool& pool, const std::vector<CardPool::Index>& list) {
    QStringList out;
    for (CardPool::Index i : list) out.append(pool.card(i)->eng);
    return out;
}

} // namespace

// The pool's ordering by time must be the plain stable one (ties in the order the cards were
// taken in) however the times spread: a few seconds apart with many ties, over years, or with a
// card never studied far from all others.
class TestCardPool : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sortByTimeIsTheStableOrder_data() {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("spreadSeconds"); // times drawn from BASE + 0 .. this many seconds
        QTest::addColumn<bool>("yearsApart");   // every tenth card a year or more earlier
        QTest::addColumn<bool>("neverStudied"); // a few cards with no time at all
        QTest::addRow("small deck, many ties") << 300 << 40 << false << false;
        QTest::addRow("large deck, many ties") << 9000 << 50 << false << false;
        QTest::addRow("large deck, seconds and years") << 9000 << 5000 << true << false;
        QTest::addRow("large deck, some never studied") << 9000 << 5000 << false << true;
    }
    void sortByTimeIsTheStableOrder() {
        QFETCH(int, cards);
        QFETCH(int, spreadSeconds);
        QFETCH(bool, yearsApart);
        QFETCH(bool, neverStudied);
        FlowFixture f;
        std::mt19937 rng(static_cast<unsigned>(cards + spreadSeconds));
        std::uniform_int_distribution<int> second(0, spreadSeconds);
        const QStringList codes{"D1", "D2", "D3"};
        WordCardList taken; // in the order the pool takes them: deck after deck
        QList<WordCardList> decks(codes.size());
        for (int i = 0; i < cards; ++i) {
            const int s = second(rng);
            // 14-digit times: seconds within the minute, then minutes.
            qint64 stamp = BASE + s / 60 * 100 + s % 60;
            if (yearsApart && i % 10 == 0) stamp -= 10000000000LL * (1 + i % 7);
            WordCardPtr c = f.card(static_cast<uint>(i + 1), codes.at(i % 3), stamp);
            if (neverStudied && i % 97 == 5) c->lastTest = 0;
            decks[i % 3].append(c);
        }
        for (int d = 0; d < codes.size(); ++d) {
            f.deckOf(codes.at(d)) = decks.at(d);
            taken.append(decks.at(d));
        }
        WordCardList expected = taken;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const WordCardPtr& a, const WordCardPtr& b) { return CardPool::timeKey(a) < CardPool::timeKey(b); });

        CardPool pool;
        pool.open({1, 2, 3});
        std::vector<CardPool::Index> merged = pool.merge({1, 2, 3});
        pool.sortByTime(merged);
        QCOMPARE(wordsOf(pool, merged), flowtest::FlowFixture::words(expected).split(','));

        // Filed back in that order and closed, each deck holds its cards in time order.
        for (CardPool::Index i : merged) pool.fileBack(i);
        pool.close();
        for (int d = 0; d < codes.size(); ++d) {
            WordCardList own;
            for (const WordCardPtr& c : expected)
                if (c->deck == codes.at(d)) own.append(c);
            QCOMPARE(f.words(codes.at(d)), FlowFixture::words(own));
        }
    }

    // A second pool opened while one is open works on tables of its own, and both put their
    // decks back whole.
    void twoPoolsOpenAtOnce() {
        FlowFixture f;
        for (uint i = 1; i <= 20; ++i) f.add(i, i <= 10 ? "D1" : "L1", BASE + 20 - i);
        CardPool shortTerm;
        CardPool longTerm;
        shortTerm.open({1});
        longTerm.open({10});
        std::vector<CardPool::Index> d1 = shortTerm.merge({1});
        std::vector<CardPool::Index> l1 = longTerm.merge({10});
        shortTerm.sortByTime(d1);
        longTerm.sortByTime(l1);
        for (CardPool::Index i : d1) shortTerm.fileBack(i);
        for (CardPool::Index i : l1) longTerm.fileBack(i);
        shortTerm.close();
        longTerm.close();
        QCOMPARE(f.words("D1"), QStringLiteral("w10,w9,w8,w7,w6,w5,w4,w3,w2,w1"));
        QCOMPARE(f.words("L1"), QStringLiteral("w20,w19,w18,w17,w16,w15,w14,w13,w12,w11"));
        // The tables given back serve the next opening.
        shortTerm.open({1});
        std::vector<CardPool::Index> again = shortTerm.merge({1});
        QCOMPARE(again.size(), size_t(10));
        for (CardPool::Index i : again) shortTerm.fileBack(i);
        shortTerm.close();
        QCOMPARE(f.words("D1"), QStringLiteral("w10,w9,w8,w7,w6,w5,w4,w3,w2,w1"));
    }
};

QTEST_GUILESS_MAIN(TestCardPool)
#include "tst_CardPool.moc"
