#pragma once

#include "app/consts/StudyView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/flow/FlowErrorReporter.h"
#include "app/model/flow/FlowServices.h"
#include "app/model/flow/WaveSoundLoader.h"
#include "app/model/module/RandomScope.h"
#include "korvane7/data/DateCode.h"
#include "korvane7/data/DateData.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"
#include "support/RunScope.h"

#include <QDateTime>
#include <QTest>
#include <QMap>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>

namespace flowtest {

using zel::WordCardData;
using zel::WordCardList;
using zel::WordCardPtr;
using zel::ZelCtrl;

// The word sounds and the error board, as the flows see them.
struct SoundLoaderDouble : zel::WaveSoundLoader {
    int waves = 0;
    void addWave() override {
        ++waves;
        ZelCtrl::gi().isSoundLoadComplete = true;
    }
};

struct ErrorReporterDouble : zel::FlowErrorReporter {
    QStringList reports;
    void sendError(const QString& first, const QString& second, const QString& third) override {
        reports.append(QStringList{first, second, third}.join("|"));
    }
};

// Counts the study-stop notifications the flows send.
class StopListener : public mvc::Mediator {
public:
    StopListener() : Mediator(QStringLiteral("FlowTestStopListener")) {}
    QStringList listNotificationInterests() const override { return {zel::StudyView::MAKE_STUDY_STOP}; }
    void handleNotification(const mvc::Notification&) override { ++stops; }
    int stops = 0;
};

// A fresh run for one test (RunScope: new global state, a manual clock at a fixed time), a quiet
// log, doubles for the outside services and a seeded random source.
class FlowFixture {
public:
    static constexpr qint64 NOW = 20260105090000; // the clock's start below
    static constexpr qint64 JUST_NOW = NOW;
    static constexpr qint64 LONG_AGO = 20250101000000;

    explicit FlowFixture(unsigned seed = 7)
        : m_run(QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0))), m_random(seed) {
        m_previousSink = korvane7::Log::setTraceSink([](const QString&) {});
        sounds = std::make_shared<SoundLoaderDouble>();
        errors = std::make_shared<ErrorReporterDouble>();
        zel::FlowServices::setSoundLoader(sounds);
        zel::FlowServices::setErrorReporter(errors);
        stopListener = std::make_shared<StopListener>();
        mvc::Facade::instance().registerMediator(stopListener);
        ZelCtrl::gi().waveGap = 3;
    }
    ~FlowFixture() {
        zeltest::RunScope::resetGlobals();
        korvane7::Log::setTraceSink(std::move(m_previousSink));
    }
    FlowFixture(const FlowFixture&) = delete;
    FlowFixture& operator=(const FlowFixture&) = delete;

    ZelCtrl& ctrl() { return ZelCtrl::gi(); }
    rt::ManualClock& clock() { return m_run.clock(); }

    // A card of a deck, studied at `lastTest` (default: long ago, so due everywhere).
    WordCardPtr card(uint wIdx, const QString& deck, qint64 lastTest = LONG_AGO) {
        WordCardPtr c = WordCardData::create();
        c->wIdx = wIdx;
        c->eng = QStringLiteral("w%1").arg(wIdx);
        c->deck = deck;
        c->lastTest = static_cast<double>(lastTest);
        return c;
    }
    // Adds a card to the deck list of its code (L0 to deckL0) and returns it.
    WordCardPtr add(uint wIdx, const QString& deck, qint64 lastTest = LONG_AGO) {
        WordCardPtr c = card(wIdx, deck, lastTest);
        deckOf(deck).append(c);
        return c;
    }

    WordCardList& deckOf(const QString& code) {
        ZelCtrl& z = ctrl();
        const QMap<QString, zel::DeckPtr> decks{{"N", z.deckN},   {"D1", z.deck1},  {"D2", z.deck2},  {"D3", z.deck3},
                                                {"D4", z.deck4},  {"D5", z.deck5},  {"D6", z.deck6},  {"D7", z.deck7},
                                                {"D8", z.deck8},  {"L0", z.deckL0}, {"L1", z.deckL1}, {"L2", z.deckL2},
                                                {"L3", z.deckL3}, {"M", z.deckM},   {"wave", z.deckWave}};
        return *decks.value(code, z.deckN);
    }
    static QStringList allDeckCodes() {
        return {"N", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "L0", "L1", "L2", "L3", "M"};
    }
    // Every card held by the fourteen decks (not the wave).
    int deckTotal() {
        int n = 0;
        for (const QString& code : allDeckCodes()) n += static_cast<int>(deckOf(code).size());
        return n;
    }
    // The words of a list, in order: "w1,w2".
    static QString words(const WordCardList& list) {
        QStringList out;
        for (const WordCardPtr& c : list) out.append(c ? c->eng : QStringLiteral("null"));
        return out.join(",");
    }
    QString words(const QString& code) { return words(deckOf(code)); }

    std::shared_ptr<SoundLoaderDouble> sounds;
    std::shared_ptr<ErrorReporterDouble> errors;
    std::shared_ptr<StopListener> stopListener;

private:
    zeltest::RunScope m_run;
    zeltest::RandomScope m_random;
    korvane7::Log::TraceSink m_previousSink;
};

// Data rows "seed 1" to "seed n" of one column "seed", for the randomised runs.
inline void addSeedRows(unsigned n) {
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed = 1; seed <= n; ++seed) QTest::addRow("seed %u", seed) << seed;
}

// The plain, step-by-step pieces of a collection, straight on the deck lists, for tests that check
// a flow's collection against them.
namespace plain {

inline void sortByTime(WordCardList& l) {
    std::stable_sort(l.begin(), l.end(), [](const WordCardPtr& a, const WordCardPtr& b) { return a->lastTest < b->lastTest; });
}

// Due after `minutes` by DateData's carry; a due card records by how much.
inline bool due(WordCardData& k, qint64 minutes) {
    korvane7::DateData d;
    d.setNumber(static_cast<qint64>(k.lastTest));
    d.plusMin(minutes);
    const qint64 now = korvane7::DateCode::makeTime();
    if (d.total >= now) return false;
    k.timeGap = static_cast<double>(now - d.total);
    return true;
}

// Files a card by its code, clearing its reason mark.
inline void file(const WordCardPtr& k) {
    ZelCtrl& c = ZelCtrl::gi();
    k->debug = "";
    if (k->deck == "L0")
        c.deckL0->append(k);
    else
        c.getDeck(k->deck)->append(k);
}

// Every deck and the wave: word index, reason mark and time gap of each card.
inline QString snapshot(FlowFixture& f) {
    QStringList out;
    for (const QString& code : FlowFixture::allDeckCodes() + QStringList{"wave"}) {
        QStringList cards;
        for (const WordCardPtr& c : f.deckOf(code))
            cards.append(QStringLiteral("%1[%2|%3]").arg(c->wIdx).arg(c->debug).arg(std::isnan(c->timeGap) ? -1.0 : c->timeGap, 0, 'f', 0));
        out.append(code + ":" + cards.join(","));
    }
    return out.join("\n");
}

} // namespace plain

} // namespace flowtest
