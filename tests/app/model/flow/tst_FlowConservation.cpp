/*
 * Plays whole studies on randomly filled decks and checks that every card exists exactly once
 * throughout. fillRandomDecks deals the cards, a flow collects them into ctrl.deckWave, and
 * simulated answers move them on, with eachCardOnce counting in between. The two studies count
 * differently: a short-term wave leaves copies in the decks, so the decks alone must be complete,
 * while a long-term wave takes its cards out, so the answered ones are counted along with the
 * decks. The seed drives both the draws and the settings, so a failing row can be repeated.
 */
#include "app/model/flow/FlowDuck.h"
#include "app/model/flow/FlowError.h"
#include "app/model/flow/FlowFixture.h"
#include "app/model/flow/FlowMaster.h"
#include "korvane7/data/DateCode.h"

#include <QtTest>
#include <random>

using flowtest::FlowFixture;
using zel::FlowDuck;
using zel::FlowMaster;
using zel::WordCardList;
using zel::WordCardPtr;
using zel::ZelCtrl;

namespace {

const QStringList SHORT_DECKS{"N", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8"};
const QStringList LONG_DECKS{"L1", "L2", "L3"};

// True when the fourteen decks (and `extra`) hold every card 1..cards exactly once.
bool eachCardOnce(FlowFixture& f, uint cards, const WordCardList& extra = {}) {
    // Slot 0 stays unused, because card numbers start at 1; the final check skips it for the same
    // reason.
    std::vector<int> seen(cards + 1, 0);
    const auto count = [&](const WordCardList& list) {
        for (const WordCardPtr& c : list) {
            // An out-of-range number must be turned away before it is used as an index into seen.
            if (!c || c->wIdx < 1 || c->wIdx > cards) return false;
            ++seen[c->wIdx];
        }
        return true;
    };
    for (const QString& code : FlowFixture::allDeckCodes())
        if (!count(f.deckOf(code))) return false;
    if (!count(extra)) return false;
    // A 0 means a lost card, a 2 a duplicated one.
    return std::all_of(seen.begin() + 1, seen.end(), [](int n) { return n == 1; });
}

// A random deck state: counters, pins, review marks and study times spread over two days.
void fillRandomDecks(FlowFixture& f, std::mt19937& rng, const QStringList& decks, uint cards) {
    std::uniform_int_distribution<int> deck(0, static_cast<int>(decks.size()) - 1);
    std::uniform_int_distribution<int> small(0, 4);
    std::uniform_int_distribution<int> minutesAgo(0, 48 * 60);
    const QDateTime now = QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0));
    for (uint i = 1; i <= cards; ++i) {
        const QString code = decks.at(deck(rng));
        WordCardPtr c = f.add(i, code, korvane7::DateCode::toTimestamp(now.addSecs(-60LL * minutesAgo(rng))));
        c->difficulty = QString::number(small(rng));
        if (code == "N") continue;
        c->cntWrong = static_cast<uint>(small(rng));
        c->cntCorrect = static_cast<uint>(small(rng));
        if (small(rng) == 0) c->isReview = true;
        // The draw comes before the deck test, so it uses up a random number for long-term cards
        // too; those are not pinned.
        if (small(rng) == 0 && code.startsWith('D')) c->setIsPin(true);
    }
}

} // namespace

// No card is lost or duplicated by a collection or by the answers of its wave.
class TestFlowConservation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shortTermStudy_data() {
        flowtest::addSeedRows(20);
    }
    void shortTermStudy() {
        QFETCH(unsigned, seed);
        FlowFixture f(seed);
        std::mt19937 rng(seed);
        ZelCtrl& ctrl = f.ctrl();
        // Remainders of the seed mix the settings: seed 5 gives a gap of 6, easy mode, a starting
        // aim of 50 and 25 cards.
        ctrl.waveGap = std::array<uint, 3>{3, 5, 6}[seed % 3];
        ctrl.isEasyMode = seed % 4 == 1;
        ctrl.isRandomNewWord = seed % 4 == 2;
        ctrl.studyType = ZelCtrl::STUDY_TYPE_DEFAULT;
        ctrl.setCurrentAim(static_cast<int>(seed % 7) * 10);
        const uint cards = 20 + seed % 60;
        fillRandomDecks(f, rng, SHORT_DECKS, cards);
        FlowDuck flow;
        std::bernoulli_distribution right(0.6);
        std::uniform_int_distribution<int> pause(0, 40);

        for (int wave = 0; wave < 25; ++wave) {
            ctrl.deckWave->clear();
            ctrl.isFlowCollectOk = false;
            // Worked out before the next two lines overwrite what it reads. A review wave follows
            // a study wave with a failed word, so two review waves cannot come in a row.
            const bool review = ctrl.cntFailWord > 0 && ctrl.waveType == ZelCtrl::WAVE_STUDY;
            ctrl.waveType = review ? ZelCtrl::WAVE_REVIEW : ZelCtrl::WAVE_STUDY;
            ctrl.cntFailWord = 0;
            if (review)
                flow.collectReviewCards();
            else
                flow.collrectStudyCards();
            QVERIFY(eachCardOnce(f, cards));

            // Answer the wave as the answer checking does.
            const WordCardList waveCards = *ctrl.deckWave;
            for (const WordCardPtr& c : waveCards) {
                // Kept because the answer logic changes c->deck, while findAndUpdate still needs
                // the deck the card came from.
                const QString oldDeck = c->deck;
                c->componentType = flow.getComponentType(*c, c->deck.isEmpty() ? c->prevDeck : c->deck);
                c->isCorrect = right(rng);
                // Pinned cards go to setWrongLogic even when answered right, since setCorrectLogic
                // throws for them.
                if (c->isReview || ctrl.isReviewWave())
                    flow.setReviewLogic(*c);
                else if (!c->isCorrect || c->isPin())
                    flow.setWrongLogic(*c);
                else
                    flow.setCorrectLogic(*c);
                c->lastTest = static_cast<double>(korvane7::DateCode::makeTime());
                flow.findAndUpdate(*c, oldDeck);
                QVERIFY(eachCardOnce(f, cards));
                QVERIFY(!f.deckOf(c->deck).contains(c)); // the deck holds the copy, not the wave card
            }
            ctrl.isLastWord = waveCards.size() == 1;
            // A wave of 6 lowers the aim by 3 and an empty one raises it by 3, so a study that
            // starts with an aim of 0 can still get cards later.
            ctrl.setCurrentAim(ctrl.currentAim() - static_cast<int>(waveCards.size()) + 3);
            f.clock().setDateTime(f.clock().currentDateTime().addSecs(60LL * pause(rng)));
        }
    }

    void longTermStudy_data() {
        flowtest::addSeedRows(20);
    }
    void longTermStudy() {
        QFETCH(unsigned, seed);
        FlowFixture f(seed);
        std::mt19937 rng(seed);
        ZelCtrl& ctrl = f.ctrl();
        ctrl.isSL = true;
        ctrl.studyType = ZelCtrl::STUDY_TYPE_LONG;
        ctrl.setCurrentAim(static_cast<int>(seed % 5) * 20);
        const uint cards = 20 + seed % 60;
        fillRandomDecks(f, rng, LONG_DECKS, cards);
        std::bernoulli_distribution right(0.6);
        // Grows over all passes, as answered cards do not return to the decks.
        WordCardList answered;

        for (int pass = 0; pass < 12; ++pass) {
            FlowMaster flow; // a new long-term flow at every wave
            ctrl.deckWave->clear();
            ctrl.waveType = ZelCtrl::WAVE_STUDY;
            flow.collrectStudyCards();
            WordCardList& wave = *ctrl.deckWave;
            while (!wave.isEmpty()) {
                WordCardPtr c = wave.takeFirst();
                const QString oldDeck = c->deck;
                c->lastTest = static_cast<double>(korvane7::DateCode::makeTime());
                if (!c->isReview && !right(rng)) {
                    flow.setWrongLogic(*c);
                    // A card failed in L3 is done with, while others come round again; either way
                    // a card reaches answered once per boarding.
                    if (oldDeck != "L3") {
                        wave.prepend(c); // back into the running wave as a review card
                        flow.findAndUpdate(*c, oldDeck);
                        continue;
                    }
                } else if (!c->isReview) {
                    flow.setCorrectLogic(*c);
                } else {
                    flow.setReviewLogic(*c);
                }
                flow.findAndUpdate(*c, oldDeck);
                answered.append(c);
            }
            // Counted once the wave has run empty, since cards still waiting in it would be in
            // neither place.
            QVERIFY(eachCardOnce(f, cards, answered));
            QVERIFY(f.errors->reports.isEmpty());
            f.clock().setDateTime(f.clock().currentDateTime().addSecs(3600LL * 13));
        }
    }
};

QTEST_GUILESS_MAIN(TestFlowConservation)
#include "tst_FlowConservation.moc"
