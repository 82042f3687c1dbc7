/*
 * Chooses the template for each short-term card, moves answered cards between decks and gathers
 * the next wave from D1 to D8 and the new cards. A study collection opens the card pool, queues
 * its steps and runs them as a chain: each step adds entries to m_candidates, files the rest back
 * and calls checkCollectFunc for the next one. boardWave ends the chain by moving candidates into
 * the wave, filing back those left over and closing the pool, or by stopping and switching to last
 * mode. The answer methods change only the card they are given plus a failure counter; their rules
 * meet through the card's isReview, pin and isAtypeJump fields.
 */
#include "app/model/flow/FlowDuck.h"

#include "app/consts/ComponentType.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/flow/FlowError.h"
#include "app/model/flow/FlowServices.h"
#include "app/model/module/OverTimeChecker.h"
#include "korvane7/data/RandomArrayMaker.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zel {

namespace {

// Caps the cards takeNewCards removes from deckN in one call; empty slots in the deck count
// towards it too.
constexpr int NEW_CARD_TAKES_MAX = 100;
constexpr int BOARDED_NEW_CARDS = 2;
constexpr int TWICE_WRONG_DELAY_MIN = 1;
// Keeps the counting table of sortByDifficulty small: a span below 4096 needs at most 4097 slots.
// Wider spans go to the comparison sort.
constexpr qint64 COUNTED_SPAN_MAX = 4096;
const QString CORRECT_GUARD_MESSAGE = QStringLiteral("Erroe case 00101010jj3");

// The exact form matters because dueDelayMinutes uses the second character as an array index; "D9"
// or "D10" must fail here.
bool isShortTermDeck(const QString& code) {
    return code.size() == 2 && code.at(0) == QLatin1Char('D') && code.at(1) >= QLatin1Char('1') &&
           code.at(1) <= QLatin1Char('8');
}

// The whole-number value of a difficulty text; a text that is no number counts as 0.
int difficultyOf(const QString& text) {
    // Most are a few plain digits, read here without the general number parser.
    if (!text.isEmpty() && text.size() <= 9) {
        // Nine digits give at most 999999999, so the multiplication below cannot overflow an int.
        // Signs, blanks and decimal points leave this path for the general parser.
        int value = 0;
        bool plain = true;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < u'0' || u > u'9') {
                plain = false;
                break;
            }
            value = value * 10 + (u - u'0');
        }
        if (plain) return value;
    }
    bool ok = false;
    const int whole = text.toInt(&ok);
    if (ok) return whole;
    // Decimal text is cut towards zero, so "2.7" counts as 2. The bound of 2e9 keeps the cast
    // within the range of int, outside which its result would be undefined.
    const double real = text.toDouble(&ok);
    if (ok && std::isfinite(real) && std::abs(real) < 2e9) return static_cast<int>(real);
    return 0;
}

// Sorts the new cards by ascending difficulty, keeping the order of equal ones. The keys are read
// once per card: the deck may hold a whole book.
void sortByDifficulty(WordCardList& deck) {
    // Each key pairs a difficulty with the card's position, so the cards themselves can stay in
    // place until the final order is known. An empty slot gets difficulty 0.
    std::vector<std::pair<int, qsizetype>> keys;
    keys.reserve(static_cast<size_t>(deck.size()));
    bool sorted = true;
    constexpr qsizetype AHEAD = static_cast<qsizetype>(CardPool::PREFETCH_AHEAD);
    for (qsizetype i = 0; i < deck.size(); ++i) {
        // Two steps ahead: the card's field, then (once the card is near) its text, which lies
        // elsewhere.
        if (i + 2 * AHEAD < deck.size() && deck.at(i + 2 * AHEAD)) CardPool::prefetchField(&deck.at(i + 2 * AHEAD)->difficulty);
        if (i + AHEAD < deck.size() && deck.at(i + AHEAD)) CardPool::prefetchText(deck.at(i + AHEAD)->difficulty);
        keys.emplace_back(deck.at(i) ? difficultyOf(deck.at(i)->difficulty) : 0, i);
        if (i > 0 && keys[static_cast<size_t>(i)].first < keys[static_cast<size_t>(i - 1)].first) sorted = false;
    }
    // An empty deck also leaves here, which matters because the smallest and largest keys are
    // dereferenced next.
    if (sorted) return;
    // Difficulties span a few values: placed by counting, in one stable pass.
    const auto [least, most] = std::minmax_element(keys.begin(), keys.end());
    const int low = least->first;
    // Taken in 64 bits since two int keys of opposite sign can lie further apart than an int can
    // hold.
    const qint64 span = static_cast<qint64>(most->first) - low;
    std::vector<qsizetype> order;
    if (span < COUNTED_SPAN_MAX) {
        // Counts are stored one slot too high, so that after the running sum start[v] is the first
        // position for value v. Difficulties 3, 1, 3 give low 1 and span 2; start becomes 0, 1, 1,
        // 3, and order becomes 1, 0, 2: the 1 comes first and the two 3s keep their order.
        std::vector<qsizetype> start(static_cast<size_t>(span) + 2, 0);
        for (const auto& key : keys) ++start[static_cast<size_t>(key.first - low) + 1];
        for (size_t v = 1; v < start.size(); ++v) start[v] += start[v - 1];
        order.resize(keys.size());
        for (const auto& key : keys) order[static_cast<size_t>(start[static_cast<size_t>(key.first - low)]++)] = key.second;
    } else {
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        order.reserve(keys.size());
        for (const auto& key : keys) order.push_back(key.second);
    }
    WordCardList ordered;
    ordered.reserve(deck.size());
    // Moved, not copied: a copy would count on every card's shared count, scattered in memory.
    for (const qsizetype from : order) ordered.append(std::move(deck[from]));
    deck = std::move(ordered);
}

// An empty slot counts as unpinned, so the partitions in finishCollect can run over a list that
// holds one.
bool isPinned(const WordCardPtr& card) { return card && card->isPin(); }

} // namespace

// The wave gap and the easy mode are read once here. A later change of waveGap does not reach
// collectMax, and a change of mode reaches the template bag only when it is refilled.
FlowDuck::FlowDuck() {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    name = NAME;
    collectMax = static_cast<int>(ctrl.waveGap) * 2;
    m_randomList = ctrl.isEasyMode ? ComponentType::getNewCardGrpForEasy() : ComponentType::getNewCardGrp();
}

// setCorrectLogic applies the same cntWrong test itself instead of calling this, so a change to
// the jump rule has to be made in both places. The same holds for the D5 variant.
bool FlowDuck::isJumpDeck8FromDeck4(const WordCardData& card) { return card.deck == DeckType::DECK4 && card.cntWrong < 1; }

bool FlowDuck::isJumpDeck8Fromdeck5(const WordCardData& card) { return card.deck == DeckType::DECK5 && card.cntWrong < 1; }

namespace {
// Minutes after which an unpinned card of D1 to D8 is due.
constexpr int DUE_DELAYS[] = {3, 4, 10, 25, 10, 10, 20, 720};
} // namespace

// The deck digit less one is the index: D4 reads entry 3, 25 minutes, and D8 reads entry 7, 720
// minutes. Any other code gives -1.
int FlowDuck::dueDelayMinutes(const QString& deck) {
    if (!isShortTermDeck(deck)) return -1;
    return DUE_DELAYS[deck.at(1).digitValue() - 1];
}

// ---- template choice ----

QString FlowDuck::drawFromBag() {
    // The bag lives across calls. The drawn template is removed from it, so the group is fetched
    // again only once the bag has run empty.
    const ZelCtrl& ctrl = ZelCtrl::gi();
    if (m_randomList.isEmpty())
        m_randomList = ctrl.isEasyMode ? ComponentType::getNewCardGrpForEasy() : ComponentType::getNewCardGrp();
    m_randomList = korvane7::RandomArrayMaker::getArray(m_randomList);
    return m_randomList.takeFirst();
}

// A review wave overrides everything else. Otherwise a pinned card in the default study is asked
// by its pin deck type and not by the deck it lies in, and only then does the deck code decide.
QString FlowDuck::getComponentType(WordCardData& card, const QString& deckCode) {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    if (ctrl.isReviewWave()) return ComponentType::REVIEW;
    QString deck = deckCode;
    if (card.isPin() && ctrl.studyType == ZelCtrl::STUDY_TYPE_DEFAULT) deck = DeckType::getDeckTypeFromPin(card.pinDeckType);

    const bool easy = ctrl.isEasyMode;
    if (deck == DeckType::DECKN) {
        if (easy || ctrl.isRandomNewWord) return drawFromBag();
        // Tells setCorrectLogic that a correct answer sends this new card straight to D8;
        // setWrongLogic clears it for a new card. Templates drawn from the bag leave the flag
        // untouched.
        card.isAtypeJump = true;
        return ComponentType::PREVIEW;
    }
    if (deck == DeckType::DECK1) return ComponentType::OX;
    if (deck == DeckType::DECK2) return ComponentType::MATCH_WORD;
    if (deck == DeckType::DECK3) return ComponentType::TEST_CHOICE_EK;
    if (deck == DeckType::DECK4) return easy ? ComponentType::MATCH_WORD : ComponentType::PREVIEW;
    if (deck == DeckType::DECK5) return ComponentType::LISTEN_CHOICE_WORD;
    if (deck == DeckType::DECK6) return easy ? ComponentType::OX : ComponentType::SCRAMBLE;
    if (deck == DeckType::DECK7) return ComponentType::CHOICE_EK;
    if (deck == DeckType::DECK8) {
        if (easy) return ComponentType::TEST_CHOICE_KE;
        return ctrl.isDeck8WriteMode ? ComponentType::SENTENCE_WRITE : ComponentType::TEST_CHOICE_KE;
    }
    if (deck == DeckType::DECKL1) return ComponentType::SCRAMBLE;
    if (deck == DeckType::DECKL2) return ComponentType::LINK;
    if (deck == DeckType::DECKL3) return ComponentType::SENTENCE_WRITE;
    // Reached by every code not listed above, L0 and M among them.
    return ComponentType::OX;
}

// ---- answers ----

void FlowDuck::logAnswer(const QString& what, const WordCardData& card, const QString& result) const {
    // The callers log after changing the card, so the deck it came from is read from prevDeck.
    // setReviewLogic moves nothing and leaves prevDeck alone, so its line shows the deck before
    // the card's last move.
    korvane7::Log::send(QStringLiteral("--------------------------------"));
    korvane7::Log::send(QStringLiteral("%1 %2 : deck %3 -> %4, pin %5 (type %6), review %7")
                            .arg(what, card.eng, card.prevDeck, result, card.isPin() ? "true" : "false")
                            .arg(card.pinDeckType)
                            .arg(card.isReview ? "true" : "false"));
    korvane7::Log::send(QStringLiteral("--------------------------------"));
}

QString FlowDuck::setCorrectLogic(WordCardData& card) {
    // A wrong answer sets isReview, so the card has to pass setReviewLogic before it can be
    // accepted here again. The throw comes before any field is written.
    if (card.isPin() || card.isReview) {
        korvane7::Log::send(CORRECT_GUARD_MESSAGE);
        throw FlowError(CORRECT_GUARD_MESSAGE.toStdString());
    }
    // This is a reference to card.deck, not a copy. prevDeck must therefore be assigned before
    // card.deck is overwritten, or both would hold the new code.
    const QString& from = card.deck;
    const bool neverWrong = card.cntWrong < 1;
    QString to = from;
    if (from == DeckType::DECKN) {
        // The jump flag is tested first, so a card previewed with it set reaches D8 without being
        // marked isKnow. A card without the flag needs a clean record and one of the two named
        // templates for D8; otherwise it starts at D4.
        if (card.isAtypeJump) {
            to = DeckType::DECK8;
        } else if (neverWrong && (card.componentType == ComponentType::PREVIEW ||
                                  card.componentType == ComponentType::SENTENCE_WRITE)) {
            to = DeckType::DECK8;
            card.isKnow = true;
        } else {
            to = DeckType::DECK4;
        }
    } else if (from == DeckType::DECK1) {
        to = DeckType::DECK2;
    } else if (from == DeckType::DECK2) {
        to = DeckType::DECK3;
    } else if (from == DeckType::DECK3) {
        to = DeckType::DECK4;
    } else if (from == DeckType::DECK4) {
        // A card that entered D4 without a mistake skips D5 to D7, while one with any wrong answer
        // climbs deck by deck: D5, D6, D7, D8.
        to = neverWrong ? DeckType::DECK8 : DeckType::DECK5;
    } else if (from == DeckType::DECK5) {
        to = neverWrong ? DeckType::DECK8 : DeckType::DECK6;
    } else if (from == DeckType::DECK6) {
        to = DeckType::DECK7;
    } else if (from == DeckType::DECK7 || from == DeckType::DECK8) {
        to = from == DeckType::DECK7 ? DeckType::DECK8 : DeckType::DECKL1;
    } else if (from == DeckType::DECKL0) {
        // A long-term entry card filed among the new cards leaves for L1, as D8 does.
        to = DeckType::DECKL1;
    }
    // Any other code (a long-term deck, M) has no move here: the card stays where it is.
    card.prevDeck = from;
    ++card.cntCorrect;
    ++card.cntComboC;
    card.cntComboW = 0;
    card.deck = to;
    logAnswer(QStringLiteral("setCorrectLogic"), card, to);
    return to;
}

// Sends the card back to D5 if it had reached D5 or beyond within the short-term decks, and to D1
// from anywhere else. The card then waits for review.
QString FlowDuck::setWrongLogic(WordCardData& card) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    if (card.deck.isEmpty()) card.deck = DeckType::DECK1;
    const QString from = card.deck;
    QString to = DeckType::DECK1;
    if (from == DeckType::DECKN) {
        card.isAtypeJump = false;
    } else if (from == DeckType::DECK5 || from == DeckType::DECK6 || from == DeckType::DECK7 || from == DeckType::DECK8) {
        to = DeckType::DECK5;
    }
    // Tested before the increment below, so the first wrong answer on a pinned card whose count is
    // 0 keeps both flags and the next one drops them.
    if (card.cntComboP > 0) {
        card.isSetFalsePinNow = false;
        card.isSetTruePinNow = false;
    }
    // Remembered before setIsPin can run further down, so a card pinned by this very answer is
    // still counted as an ordinary wrong answer.
    const bool pinned = card.isPin();
    if (pinned) {
        ++card.cntComboP;
        // The count is shared with setReviewLogic, which also raises it for pinned cards. Starting
        // from 0, the third such event gives 3 and, if it is a wrong answer, moves the pin type
        // on.
        if (card.cntComboP > 2) card.pinDeckType = DeckType::getNextPinType(card.pinDeckType);
    } else {
        ++card.cntWrong;
        ++card.cntComboW;
        card.cntComboC = 0;
    }
    card.prevDeck = from;
    card.deck = to;
    card.isReview = true;
    ++ctrl.cntFailWord;
    // cntWrong already includes this answer: with a cutline of 3 the third wrong answer pins the
    // card.
    if (!pinned && static_cast<qint64>(card.cntWrong) >= static_cast<qint64>(ctrl.setPinCutline)) card.setIsPin(true);
    card.virtualDeck = to;
    logAnswer(QStringLiteral("setWrongLogic"), card, to);
    return to;
}

// Ends the wait for review without moving the card: clearing isReview lets setCorrectLogic accept
// it again, provided it is not pinned.
QString FlowDuck::setReviewLogic(WordCardData& card) {
    card.isReview = false;
    if (card.isPin())
        ++card.cntComboP;
    else
        card.cntComboP = 0;
    // From the second count on, a pending unpin is discarded before it is looked at below. Only a
    // card whose count is 0 or 1 at this point can be unpinned here.
    if (card.cntComboP > 1) {
        card.isSetFalsePinNow = false;
        card.isSetTruePinNow = false;
    }
    if (card.isSetFalsePinNow) {
        card.setIsPin(false);
        card.isSetFalsePinNow = false;
    }
    card.isPassedReview = true;
    logAnswer(QStringLiteral("setReviewLogic"), card, card.deck);
    return card.deck;
}

// ---- collection ----

namespace {
const std::vector<int> SHORT_TERM_DECKS{1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<int> D1_TO_D7{1, 2, 3, 4, 5, 6, 7};
// A pool entry's home is compared by deck number, so these must stay in step with the numbers in
// the lists above and with the indexing of DUE_DELAYS.
constexpr int HOME_D1 = 1;
constexpr int HOME_D7 = 7;
constexpr int HOME_D8 = 8;
} // namespace

void FlowDuck::collrectStudyCards() {
    // Must outlive startCollect, since the whole chain of steps runs inside that call and its due
    // tests should share one instant.
    NowHold hold(*this);
    m_candidates.clear();
    collectProcess.clear();
    // No deck has size -1, so the first sortNewCards of this collection is certain to sort.
    m_newSortedSize = -1;
    m_pool.open(SHORT_TERM_DECKS);
    if (ZelCtrl::gi().isLastWord) {
        collectProcess.push_back([this] { takeAllShortTerm(); });
    } else {
        // The order sets priority: a step sees only cards that earlier steps filed back.
        // m_isLastMode is read while the list is built, so a switch made by stopCollect changes
        // the steps of the next collection, not this one.
        collectProcess.push_back([this] { takePinned(); });
        if (!m_isLastMode) collectProcess.push_back([this] { takeTwiceWrong(); });
        collectProcess.push_back([this] { takeDue(); });
        collectProcess.push_back([this] { takeNewCards(); });
        if (m_isLastMode) collectProcess.push_back([this] { takeOld(); });
    }
    // Has to be the last step queued, because it empties the candidates and closes the pool the
    // other steps work on.
    collectProcess.push_back([this] { boardWave(); });
    // The boarding or the stop closes the pool; should anything throw on the way, the decks are
    // still written back.
    PoolGuard guard{m_pool};
    startCollect();
}

// Leaves the pool closed, as its single step takes the cards directly from the deck lists. The
// candidates are cleared so that the log shows none from an earlier run.
void FlowDuck::collectReviewCards() {
    NowHold hold(*this);
    m_candidates.clear();
    collectProcess.clear();
    collectProcess.push_back([this] { collectReviewStep(); });
    startCollect();
}

void FlowDuck::startCollect() { checkCollectFunc(); }

// Each step ends by calling this, so steps run nested inside one another and a step must do
// nothing after the call that relies on its own state. A step that returns without calling it ends
// the collection.
void FlowDuck::checkCollectFunc() {
    logCandidates();
    runNextStep();
}

// With a, b, c, d in ascending time and b and d wanted, the walk takes d, moves c to slot 3, takes
// b and moves a to slot 2. The last loop then files a and c, oldest first.
template <class Wanted>
void FlowDuck::takeLatestFirst(std::vector<Index> working, const QString& why, Wanted wanted) {
    m_pool.sortByTime(working);
    // The entries left move to the top of the list, in their order (the write never passes the
    // walk): filing them is then one plain pass, with no second test per entry.
    size_t left = working.size();
    for (size_t k = working.size(); k-- > 0;) {
        const Index i = working[k];
        if (wanted(m_pool.at(i)))
            take(i, why);
        else
            working[--left] = i;
    }
    for (size_t k = left; k < working.size(); ++k) m_pool.fileBack(working[k]);
}

// Pins, due times and decks play no part here; boardWave still limits how many of these go into
// the wave.
void FlowDuck::takeAllShortTerm() {
    static const QString why = QStringLiteral("last word: every short-term card");
    for (Index i : m_pool.merge(SHORT_TERM_DECKS)) take(i, why);
    checkCollectFunc();
}

void FlowDuck::takePinned() {
    // One walk does what counting the pins first and then taking them would: without a pinned
    // card every card is refiled by its code in its order, as the count would have done.
    static const QString why = QStringLiteral("pinned");
    for (Index i : m_pool.merge(SHORT_TERM_DECKS)) {
        if (m_pool.isPinned(i))
            take(i, why);
        else
            m_pool.fileBack(i);
    }
    checkCollectFunc();
}

// Picks unpinned cards in trouble before their normal delay is up. In D1 that is exactly one wrong
// and no correct answer, with no waiting time; in D2 to D7 it is two or more wrong answers and one
// minute passed. The due test stands last because it writes to the entry.
void FlowDuck::takeTwiceWrong() {
    static const QString why = QStringLiteral("wrong twice");
    takeLatestFirst(m_pool.merge(D1_TO_D7), why, [this](CardPool::Entry& e) {
        if (e.pinned) return false;
        if (e.home == HOME_D1) return e.cntWrong == 1 && e.cntCorrect == 0;
        return e.home > HOME_D1 && e.home <= HOME_D7 && e.cntWrong >= 2 && isEntryDue(e, TWICE_WRONG_DELAY_MIN);
    });
    checkCollectFunc();
}

void FlowDuck::takeDue() {
    static const QString why = QStringLiteral("due");
    takeLatestFirst(m_pool.merge(SHORT_TERM_DECKS), why, [this](CardPool::Entry& e) {
        // The range check also protects the table lookup in the next line.
        if (e.pinned || e.home < HOME_D1 || e.home > HOME_D8) return false;
        return isEntryDue(e, DUE_DELAYS[e.home - HOME_D1]);
    });
    checkCollectFunc();
}

// Fills the candidates up to collectMax with the easiest new cards. If earlier steps already
// reached that number, nothing leaves deckN. The cards are added to the pool so that boardWave can
// treat them like any other candidate.
void FlowDuck::takeNewCards() {
    static const QString why = QStringLiteral("new");
    WordCardList& deckN = *ZelCtrl::gi().deckN;
    sortNewCards();
    const qsizetype takes = std::min<qsizetype>(deckN.size(), NEW_CARD_TAKES_MAX);
    for (qsizetype k = 0; k < takes; ++k) {
        if (static_cast<qsizetype>(m_candidates.size()) >= collectMax) break;
        WordCardPtr card = takeFirstNewCard();
        if (!card) continue; // a hole in the deck is dropped, as filing drops it
        take(m_pool.add(std::move(card)), why);
    }
    std::reverse(m_candidates.begin(), m_candidates.end());
    checkCollectFunc();
}

// Queued only in last mode, where it takes whatever unpinned cards are left, due or not, so that
// even a small rest can form a wave.
void FlowDuck::takeOld() {
    static const QString why = QStringLiteral("last mode: old card");
    takeLatestFirst(m_pool.merge(SHORT_TERM_DECKS), why, [](CardPool::Entry& e) { return !e.pinned; });
    checkCollectFunc();
}

// Expects deckWave to be empty at the start: cards already in it would count towards the aim and
// be cloned into the decks again by finishCollect.
void FlowDuck::boardWave() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    WordCardList& wave = *ctrl.deckWave;
    WordCardList& deckN = *ctrl.deckN;

    std::vector<Index>& cand = m_candidates;
    m_pool.sortByTime(cand);
    std::reverse(cand.begin(), cand.end()); // latest first; walks go from the end
    if (cand.empty()) {
        // The review step reads the deck lists themselves, so the pooled cards must be written
        // back before it runs.
        m_pool.close();
        if (m_isLastMode) {
            collectProcess.push_back([this] { collectReviewStep(); });
            checkCollectFunc();
        } else {
            stopCollect();
        }
        return;
    }

    const qsizetype count = static_cast<qsizetype>(cand.size());
    const qsizetype n = std::min<qsizetype>(count, collectMax);
    const qsizetype aim = std::min<qsizetype>(ctrl.currentAim(), collectMax);
    // Decided before any card is boarded, so stopCollect can still file every candidate back.
    if (n < aim && !m_isLastMode) {
        stopCollect();
        return;
    }

    std::vector<bool> boarded(static_cast<size_t>(count), false);
    const auto board = [&](qsizetype k) {
        boarded[static_cast<size_t>(k)] = true;
        wave.append(boardEntry(cand[static_cast<size_t>(k)]));
    };
    const auto pinnedAt = [&](qsizetype k) { return m_pool.isPinned(cand[static_cast<size_t>(k)]); };
    const auto d1At = [&](qsizetype k) { return m_pool.at(cand[static_cast<size_t>(k)]).home == HOME_D1; };

    // aim never exceeds collectMax, so n below aim means n equals count and the loop covers all
    // candidates.
    if (n < aim) { // last mode: the few left all board, latest first
        for (qsizetype k = 0; k < count; ++k) board(k);
    } else {
        int pinnedCount = 0;
        // Walks from the end of a latest-first list, so the pinned cards studied longest ago board
        // first.
        for (qsizetype k = count - 1; k >= 0; --k) {
            if (wave.size() < aim) {
                if (pinnedAt(k)) {
                    board(k);
                    ++pinnedCount;
                }
            } else {
                // The wave is full while candidates remain; raising the count to the limit keeps
                // the next loop from adding new cards.
                pinnedCount = collectMax;
            }
        }
        // These cards come straight from deckN and never were candidates, so they have no entry in
        // boarded.
        for (int j = 0; j < BOARDED_NEW_CARDS; ++j) {
            if (pinnedCount >= collectMax || deckN.isEmpty()) break;
            sortNewCards();
            WordCardPtr card = takeFirstNewCard();
            // A hole in the deck is dropped, as filing drops it: the wave holds only cards.
            while (!card && !deckN.isEmpty()) card = takeFirstNewCard();
            if (!card) break;
            card->debug = QStringLiteral("new, boarded at once");
            wave.append(card);
        }
        // Free places go to D1 cards first and then to any other candidate, in both walks the one
        // studied longest ago before the rest.
        for (qsizetype k = count - 1; k >= 0 && wave.size() < aim; --k)
            if (!boarded[static_cast<size_t>(k)] && d1At(k)) board(k);
        for (qsizetype k = count - 1; k >= 0 && wave.size() < aim; --k)
            if (!boarded[static_cast<size_t>(k)]) board(k);
    }

    // Must come before the pool is closed, since closing writes the decks back. finishCollect
    // follows the closing because it files clones into the real deck lists.
    for (qsizetype k = 0; k < count; ++k)
        if (!boarded[static_cast<size_t>(k)]) m_pool.fileBack(cand[static_cast<size_t>(k)]);
    cand.clear();
    m_pool.close();
    finishCollect();
}

// Size and first card are the only signs compared. Code that reorders deckN or changes
// difficulties during a collection must set m_newSortedSize to -1 to force a new sort.
void FlowDuck::sortNewCards() {
    const WordCardList& deckN = *ZelCtrl::gi().deckN;
    const WordCardData* first = deckN.isEmpty() ? nullptr : deckN.first().get();
    if (deckN.size() == m_newSortedSize && first == m_newSortedFirst) return;
    sortByDifficulty(*ZelCtrl::gi().deckN);
    m_newSortedSize = deckN.size();
    m_newSortedFirst = deckN.isEmpty() ? nullptr : deckN.first().get();
}

// The caller must make sure deckN is not empty. Whether the deck is known to be sorted has to be
// settled before the take, which changes both signs; otherwise the knowledge is dropped and the
// next sortNewCards sorts again.
WordCardPtr FlowDuck::takeFirstNewCard() {
    WordCardList& deckN = *ZelCtrl::gi().deckN;
    const bool known = deckN.size() == m_newSortedSize && !deckN.isEmpty() && deckN.first().get() == m_newSortedFirst;
    WordCardPtr card = deckN.takeFirst();
    if (known) {
        // Taking the first card of a sorted deck leaves it sorted.
        m_newSortedSize = deckN.size();
        m_newSortedFirst = deckN.isEmpty() ? nullptr : deckN.first().get();
    } else {
        m_newSortedSize = -1;
    }
    return card;
}

// Last mode stays on for the life of this object, as nothing here resets it. The pool may already
// be closed when this runs, and PoolGuard closes it once more afterwards, so close must bear
// repeated calls.
void FlowDuck::stopCollect() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    m_isLastMode = true;
    korvane7::Log::send(QStringLiteral("%1: too few cards, last mode from now on").arg(name));
    for (Index i : m_candidates) m_pool.fileBack(i);
    m_candidates.clear();
    m_pool.close();
    if (!ctrl.isSL) mvc::Facade::instance().sendNotification(StudyView::MAKE_STUDY_STOP);
}

// Takes every pinned card and every card waiting for review, without any limit or due test. With
// none found the wave gains nothing, yet addWave and the completion flag still follow. It calls no
// further step.
void FlowDuck::collectReviewStep() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    static const QString why = QStringLiteral("review");
    WordCardList working = takeShortTermDecks();
    WordCardList taken;
    for (qsizetype k = 0; k < working.size(); ++k) {
        if (k + static_cast<qsizetype>(CardPool::PREFETCH_AHEAD) < working.size())
            CardPool::prefetchCard(working[k + static_cast<qsizetype>(CardPool::PREFETCH_AHEAD)].get());
        WordCardPtr& card = working[k];
        if (card && (card->isReview || card->isPin())) {
            card->roopReview = 0;
            card->debug = why;
            taken.append(std::move(card));
            // Leaves an empty slot in working, which filing drops, so a taken card cannot also
            // return to its deck.
            card.reset();
        }
    }
    // Filed before the clones are made, so the clones end up behind the cards that stayed in each
    // deck.
    goBackDeck(working);
    sortByLastStudy(taken);
    ctrl.deckWave->append(taken);
    fileClonesOfWave();
    FlowServices::addWave();
    ctrl.isFlowCollectOk = true;
}

// Run once the wave is complete. Each clone goes to the deck of its code, new cards back to deckN,
// where findAndUpdate later finds it by word index; without it an answer would not reach the
// decks.
void FlowDuck::fileClonesOfWave() {
    WordCardList clones;
    const WordCardList& wave = *ZelCtrl::gi().deckWave;
    clones.reserve(wave.size());
    for (const WordCardPtr& card : wave)
        if (card) clones.append(WordCardData::cloneData(*card));
    goBackDeck(clones);
}

void FlowDuck::finishCollect() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    WordCardList& wave = *ctrl.deckWave;
    // Three stable partitions; the last weighs most: unpinned D2-D8, unpinned D1, pinned D2-D8,
    // pinned D1, then the new cards.
    std::stable_partition(wave.begin(), wave.end(), [](const WordCardPtr& c) { return !c || c->deck != DeckType::DECK1; });
    std::stable_partition(wave.begin(), wave.end(), [](const WordCardPtr& c) { return !isPinned(c); });
    std::stable_partition(wave.begin(), wave.end(), [](const WordCardPtr& c) { return !c || c->deck != DeckType::DECKN; });
    fileClonesOfWave();
    ctrl.isFlowCollectOk = true;
    FlowServices::addWave();
}

} // namespace zel
