// Wave collection over large decks: how long one collection takes for decks of 1,000, 10,000 and
// 100,000 cards. Prints the median of several runs for each size and the growth per tenfold size.
// Run a release build: ./bench_flow [runs]

#include "app/model/ZelCtrl.h"
#include "app/model/flow/FlowDuck.h"
#include "app/model/flow/FlowMaster.h"
#include "korvane7/data/DateCode.h"
#include "korvane7/system/Log.h"
#include "korvane7/system/Random.h"
#include "support/ManualClockScope.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using zel::DeckPtr;
using zel::WordCardData;
using zel::WordCardList;
using zel::WordCardPtr;
using zel::ZelCtrl;

namespace {

// The fourteen decks as they stood before a run, put back before the next.
struct DeckSnapshot {
    std::vector<std::pair<DeckPtr*, WordCardList>> lists;

    static DeckSnapshot take() {
        ZelCtrl& c = ZelCtrl::gi();
        DeckSnapshot s;
        for (DeckPtr* d : {&c.deckN, &c.deck1, &c.deck2, &c.deck3, &c.deck4, &c.deck5, &c.deck6, &c.deck7, &c.deck8,
                           &c.deckL0, &c.deckL1, &c.deckL2, &c.deckL3, &c.deckM})
            s.lists.emplace_back(d, **d);
        return s;
    }
    void restore() const {
        // A list of its own, as a deck is in a run (a shared copy would be copied on first change).
        for (const auto& [deck, cards] : lists) **deck = WordCardList(cards.begin(), cards.end());
        ZelCtrl::gi().deckWave->clear();
        ZelCtrl::gi().isFlowCollectOk = false;
    }
};

// n cards spread over the decks with study times within the last two days, some pinned or marked
// for review: most short-term cards are due, so the collection walks and sorts nearly everything.
void fillDecks(int n, bool longTerm, std::mt19937& rng) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.resetDecks();
    const QStringList decks = longTerm ? QStringList{"L1", "L2", "L3"}
                                       : QStringList{"N", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8"};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(decks.size()) - 1);
    std::uniform_int_distribution<int> minutesAgo(0, 48 * 60);
    std::uniform_int_distribution<int> percent(0, 99);
    const QDateTime now = rt::Clock::instance().currentDateTime();
    for (int i = 1; i <= n; ++i) {
        WordCardPtr c = WordCardData::create();
        c->wIdx = static_cast<uint>(i);
        c->eng = QStringLiteral("word%1").arg(i);
        c->deck = decks.at(pick(rng));
        c->difficulty = QString::number(percent(rng));
        c->lastTest = static_cast<double>(korvane7::DateCode::toTimestamp(now.addSecs(-60LL * minutesAgo(rng))));
        if (c->deck != "N") {
            c->cntWrong = static_cast<uint>(percent(rng) % 4);
            c->cntCorrect = static_cast<uint>(percent(rng) % 5);
            if (percent(rng) < 3) c->isReview = true;
            if (!longTerm && percent(rng) < 1) c->setIsPin(true);
        }
        ctrl.getDeck(c->deck)->append(c);
    }
}

struct Timing {
    double median = 0;
    double best = 0;
};

Timing summarize(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front()};
}

QElapsedTimer& stepClock() {
    static QElapsedTimer clock;
    return clock;
}

// BENCH_COLD=1 sweeps a buffer larger than the last-level cache before each run, as other work on
// a busy machine does: the collection then meets its cards in memory, not in the caches.
void evictCaches() {
    static const bool cold = qEnvironmentVariableIsSet("BENCH_COLD");
    if (!cold) return;
    static std::vector<char> sweep(96u << 20);
    for (size_t i = 0; i < sweep.size(); i += 64) sweep[i] = static_cast<char>(sweep[i] + 1);
}

Timing measure(int runs, const DeckSnapshot& snapshot, const std::function<void()>& collect) {
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        snapshot.restore();
        evictCaches();
        QElapsedTimer t;
        t.start();
        stepClock().start();
        collect();
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    return summarize(times);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    // BENCH_STEPS=1 prints when each collection step starts, from the start of its collection.
    const bool steps = qEnvironmentVariableIsSet("BENCH_STEPS");
    korvane7::Log::setTraceSink([steps](const QString& line) {
        if (steps && line.contains(" collect: "))
            std::printf("  %8.3f ms  %s\n", static_cast<double>(stepClock().nsecsElapsed()) / 1e6, qPrintable(line));
    });
    std::mt19937 engine(20260105);
    korvane7::Random::setSource([&engine] { return std::generate_canonical<double, 53>(engine); });
    zeltest::ManualClockScope clock(QDateTime(QDate(2026, 1, 31), QTime(23, 30, 0)));

    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.waveGap = 6;
    ctrl.studyType = ZelCtrl::STUDY_TYPE_DEFAULT;
    ctrl.l1Delay = 12;
    ctrl.l2Delay = 24;
    ctrl.l3Delay = 24;

    struct Case {
        const char* name;
        bool longTerm;
        std::function<void()> collect;
    };
    const Case cases[] = {
        {"short-term study wave", false, [] { zel::FlowDuck().collrectStudyCards(); }},
        {"short-term review wave", false, [] { zel::FlowDuck().collectReviewCards(); }},
        {"long-term wave", true, [] { zel::FlowMaster().collrectStudyCards(); }},
    };
    std::printf("milliseconds per collection, median (best) of %d runs\n", runs);
    std::printf("%-24s %16s %16s %16s %6s %6s\n", "collection", "1,000", "10,000", "100,000", "x10", "x100");
    // BENCH_ONLY=<start of a name> measures that collection alone (for a profiler).
    const QString only = qEnvironmentVariable("BENCH_ONLY");
    for (const Case& c : cases) {
        if (!QString::fromLatin1(c.name).startsWith(only)) continue;
        Timing ms[3];
        const int sizes[3] = {1000, 10000, 100000};
        for (int s = 0; s < 3; ++s) {
            std::mt19937 rng(static_cast<unsigned>(sizes[s]));
            fillDecks(sizes[s], c.longTerm, rng);
            ctrl.setCurrentAim(1000000);
            const DeckSnapshot snapshot = DeckSnapshot::take();
            ms[s] = measure(runs, snapshot, c.collect);
        }
        std::printf("%-24s %7.3f (%6.3f) %7.3f (%6.3f) %7.3f (%6.3f) %6.1f %6.1f\n", c.name, ms[0].median, ms[0].best,
                    ms[1].median, ms[1].best, ms[2].median, ms[2].best, ms[1].median / ms[0].median,
                    ms[2].median / ms[1].median);
    }
    std::printf("(n log n alone would give x%.1f from 1,000 to 10,000 and x%.1f from 10,000 to 100,000)\n",
                10.0 * std::log(10000.0) / std::log(1000.0), 10.0 * std::log(100000.0) / std::log(10000.0));
    return 0;
}
