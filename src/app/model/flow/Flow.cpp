/*
 * Gives a study flow its shared machinery: queued collection steps run one per call, cards refiled
 * into decks, and a test of which cards are due. Work on deck lists moves whole decks out of
 * ZelCtrl, handles them, and returns the cards through goBackDeck by their deck code. Work on the
 * CardPool uses entry numbers instead: isEntryDue tests an entry, take records it with a reason,
 * and boardEntry hands its card out with that reason. Both ways read the time through nowStamp,
 * which a NowHold freezes so that one walk judges its cards against a single moment.
 */
#include "app/model/flow/Flow.h"

#include "app/model/ZelCtrl.h"
#include "app/model/flow/CardPool.h"
#include "app/model/flow/FlowServices.h"
#include "app/model/module/OverTimeChecker.h"
#include "korvane7/data/DateCode.h"
#include "korvane7/system/Log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace zel {

namespace {

// known separates a flag that is false from a field name not listed here; both return false.
bool flagOf(const WordCardData& card, const QString& field, bool& known) {
    known = true;
    if (field == QLatin1String("isReview")) return card.isReview;
    if (field == QLatin1String("isPin")) return card.isPin();
    if (field == QLatin1String("isSetTruePinNow")) return card.isSetTruePinNow;
    if (field == QLatin1String("isSetFalsePinNow")) return card.isSetFalsePinNow;
    if (field == QLatin1String("isPassedReview")) return card.isPassedReview;
    if (field == QLatin1String("isKnow")) return card.isKnow;
    known = false;
    return false;
}

// A sort key that keeps the ordering strict: a missing card or a value that is not a number (a gap
// never measured) sorts first.
double orderKey(const WordCardPtr& card, double WordCardData::*field) {
    if (!card) return -std::numeric_limits<double>::infinity();
    const double v = (*card).*field;
    return std::isnan(v) ? -std::numeric_limits<double>::infinity() : v;
}

} // namespace

std::array<WordCardList*, 8> Flow::shortTermDecks() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    return {ctrl.deck1.get(), ctrl.deck2.get(), ctrl.deck3.get(), ctrl.deck4.get(),
            ctrl.deck5.get(), ctrl.deck6.get(), ctrl.deck7.get(), ctrl.deck8.get()};
}

// Holes are dropped, and a card whose code names none of the fourteen decks lands in deckN,
// position 0 of homeDecks.
void Flow::goBackDeck(WordCardList& list, bool finish) {
    // Taken out first, so that filing into the very list given (or one aliasing it) is safe.
    WordCardList filing = std::move(list);
    list.clear();
    const auto decks = CardPool::homeDecks();
    for (qsizetype k = 0; k < filing.size(); ++k) {
        if (k + static_cast<qsizetype>(CardPool::PREFETCH_AHEAD) < filing.size())
            CardPool::prefetchCard(filing[k + static_cast<qsizetype>(CardPool::PREFETCH_AHEAD)].get());
        WordCardPtr& card = filing[k];
        if (!card) continue;
        if (!card->debug.isEmpty()) card->debug = QStringLiteral("");
        decks[static_cast<size_t>(CardPool::homeIndex(card->deck))]->append(std::move(card));
    }
    if (finish) finishCollect();
}

// Counting empties the decks and refiles them, so it also clears the cards' debug text and moves a
// card whose code names another deck.
int Flow::getLength(const QString& field, bool value) {
    WordCardList working = takeShortTermDecks();
    int count = 0;
    for (const WordCardPtr& card : working) {
        bool known = false;
        // flagOf must run before known is read. An unknown field with value false compares equal,
        // and only known keeps those cards out of the count.
        if (card && flagOf(*card, field, known) == value && known) ++count;
    }
    goBackDeck(working);
    korvane7::Log::send(QStringLiteral("getLength %1 = %2 : %3").arg(field, value ? "true" : "false").arg(count));
    return count;
}

QString Flow::setCorrectLogic(WordCardData&) { return QStringLiteral(""); }
QString Flow::setWrongLogic(WordCardData&) { return QStringLiteral(""); }
QString Flow::setReviewLogic(WordCardData&) { return QStringLiteral(""); }
QString Flow::getComponentType(WordCardData&, const QString&) { return QStringLiteral(""); }

// Leaves source empty and keeps the card order, target's cards first. Merging a list into itself
// has to return early, since the final clear would drop its cards.
WordCardList& Flow::deckMerge(WordCardList& target, WordCardList& source) {
    if (&target == &source) return target;
    if (target.isEmpty()) {
        target = std::move(source);
    } else {
        target.append(std::move(source));
    }
    source.clear();
    return target;
}

// Takes decks 1 to lastDeck: 3 empties deck1, deck2 and deck3. lastDeck must not exceed 8, the
// size of the array.
WordCardList Flow::takeShortTermDecks(int lastDeck) {
    WordCardList merged;
    const auto decks = shortTermDecks();
    qsizetype total = 0;
    for (int i = 0; i < lastDeck; ++i) total += decks[static_cast<size_t>(i)]->size();
    merged.reserve(total);
    for (int i = 0; i < lastDeck; ++i) deckMerge(merged, *decks[static_cast<size_t>(i)]);
    return merged;
}

void Flow::startCollect() {}

void Flow::runNextStep() {
    if (collectProcess.empty()) return;
    // The step is moved out and popped before it runs, so it can queue further steps or clear the
    // queue without destroying the function being executed.
    Step step = std::move(collectProcess.front());
    collectProcess.pop_front();
    step();
}
void Flow::checkCollectFunc() {}

void Flow::finishCollect() {
    ZelCtrl::gi().isFlowCollectOk = true;
    FlowServices::addWave();
}

void Flow::logCollectState(qsizetype count, const WordCardList& firstFew) const {
    korvane7::Log::send(QStringLiteral("%1 collect: %2 steps left, %3 cards").arg(name).arg(collectProcess.size()).arg(count));
    // A deck of thousands would flood the log: the first few cards stand for the rest.
    for (const WordCardPtr& card : firstFew)
        if (card)
            korvane7::Log::send(QStringLiteral("  %1 %2").arg(card->eng,
                                                              korvane7::DateCode::readEasy(OverTimeChecker::stampOf(card->lastTest))));
    // With count 500 and five cards passed in, this reports 495 more.
    if (count > firstFew.size()) korvane7::Log::send(QStringLiteral("  ... and %1 more").arg(count - firstFew.size()));
}

// Updates the first card with the same wIdx and files it by the deck code it has after the update.
// From [a, b, X, c, d], X is appended first, then c, d, a, b are refiled; if they all belong to
// the same, now emptied deck, it ends as [X, c, d, a, b]. Without a match the deck is refiled in
// its old order.
void Flow::findAndUpdate(const WordCardData& card, const QString& oldDeck) {
    const DeckPtr oldList = ZelCtrl::gi().getDeck(oldDeck);
    WordCardList& old = *oldList;
    WordCardList working = std::move(old);
    old.clear();
    const auto match = std::find_if(working.begin(), working.end(),
                                    [&](const WordCardPtr& c) { return c && c->wIdx == card.wIdx; });
    if (match != working.end()) {
        WordCardPtr copy = *match;
        // The caller may pass the very card held in the deck, which then needs no update.
        if (copy.get() != &card) copy->updateData(card);
        // The cards after the copy come first, then those before it: the rotation of the walk.
        WordCardList rotated;
        rotated.reserve(working.size() - 1);
        rotated.append(WordCardList(match + 1, working.end()));
        rotated.append(WordCardList(working.begin(), match));
        working = std::move(rotated);
        ZelCtrl::gi().getDeck(copy->deck)->append(copy);
    }
    goBackDeck(working);
}

// Only the address of why is kept, and the pool reads the text as late as its close, so the string
// must outlive that; a temporary would leave a dangling pointer.
void Flow::take(Index i, const QString& why) {
    if (m_whyOf.size() <= i) m_whyOf.resize(static_cast<size_t>(i) + 1, nullptr);
    m_whyOf[i] = &why;
    m_candidates.push_back(i);
}

// m_whyOf reaches only as far as the highest entry taken, hence the bounds check. The card is
// moved out of the pool, so logCandidates has to run before this.
WordCardPtr Flow::boardEntry(Index i) { return m_pool.release(i, i < m_whyOf.size() ? m_whyOf[i] : nullptr); }

// Due means strictly past the deadline: with total at 1600, a now of 1600 is not due, while 1650
// is due with a gap of 50. Negative minutes count as zero. The gap waits in the entry until the
// pool writes it to the card; a false result leaves any earlier gap in place.
bool Flow::isEntryDue(CardPool::Entry& e, qint64 minutes) const {
    const qint64 total = OverTimeChecker::addSeconds(e.stamp, std::max<qint64>(0, minutes) * 60);
    const qint64 now = nowStamp();
    if (total >= now) return false;
    e.gap = static_cast<double>(now - total);
    e.hasGap = true;
    return true;
}

void Flow::logCandidates() const {
    WordCardList firstFew;
    for (size_t i = 0; i < m_candidates.size() && firstFew.size() < LOGGED_CARDS_MAX; ++i)
        firstFew.append(m_pool.card(m_candidates[i]));
    logCollectState(static_cast<qsizetype>(m_candidates.size()), firstFew);
}

bool Flow::isToday(const WordCardData& card) const { return OverTimeChecker::isToday(card); }

// Same rule as isEntryDue, but the gap is written on the card at once.
bool Flow::isOverTimeMin(WordCardData& card, qint64 minutes) const {
    const qint64 total = OverTimeChecker::addSeconds(OverTimeChecker::stampOf(card.lastTest), std::max<qint64>(0, minutes) * 60);
    const qint64 now = nowStamp();
    if (total < now) {
        card.timeGap = static_cast<double>(now - total);
        return true;
    }
    return false;
}

// Records no gap, and passes negative seconds on unchanged instead of raising them to zero.
bool Flow::isOverTimeSec(const WordCardData& card, qint64 seconds) const {
    return OverTimeChecker::addSeconds(OverTimeChecker::stampOf(card.lastTest), seconds) < nowStamp();
}

bool Flow::orderByLastStudy(const WordCardPtr& a, const WordCardPtr& b) {
    return orderKey(a, &WordCardData::lastTest) < orderKey(b, &WordCardData::lastTest);
}

bool Flow::orderBytimeGap(const WordCardPtr& a, const WordCardPtr& b) {
    return orderKey(a, &WordCardData::timeGap) < orderKey(b, &WordCardData::timeGap);
}

// Missing cards and times that are not a number get key 0 and come first, matching
// orderByLastStudy.
void Flow::sortByLastStudy(WordCardList& list) {
    // Each card's time is read once into a compact key list, which is sorted instead of the cards:
    // a deck of many thousands of cards would otherwise be re-read at every comparison.
    std::vector<std::pair<quint64, qsizetype>> keys;
    keys.reserve(static_cast<size_t>(list.size()));
    bool sorted = true;
    for (qsizetype i = 0; i < list.size(); ++i) {
        keys.emplace_back(CardPool::timeKey(list.at(i)), i);
        // Only a strictly smaller key counts as disorder, so a list with equal neighbours still
        // returns untouched.
        if (i > 0 && keys.back().first < keys[keys.size() - 2].first) sorted = false;
    }
    if (sorted) return;
    std::sort(keys.begin(), keys.end()); // the position breaks ties: equal times keep their order
    WordCardList ordered;
    ordered.reserve(list.size());
    for (const auto& key : keys) ordered.append(std::move(list[key.second]));
    list = std::move(ordered);
}

qint64 Flow::nowStamp() const { return m_heldNow->held ? m_heldNow->stamp : korvane7::DateCode::makeTime(); }

// Only the outermost hold reads the clock and later releases it; a nested one keeps the outer
// time. m_outer is computed from m_held, so m_held must be declared first in the class.
Flow::NowHold::NowHold(const Flow& flow) : m_held(flow.m_heldNow), m_outer(!m_held->held) {
    if (m_outer) {
        m_held->stamp = korvane7::DateCode::makeTime();
        m_held->held = true;
    }
}

Flow::NowHold::~NowHold() {
    if (m_outer) m_held->held = false;
}

} // namespace zel
