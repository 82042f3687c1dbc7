#include "app/model/flow/Flow.h"

#include "app/ZelCtrl.h"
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

// The collection log lists at most this many cards: a deck of thousands would flood it.
constexpr qsizetype LOGGED_CARDS_MAX = 20;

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

// The last study time as an unsigned key that orders as the time does (the bits of a double
// compare like the value once the sign is folded in); a missing card or a time that is not a
// number sorts first, as in orderByLastStudy.
quint64 timeKey(const WordCardPtr& card) {
    const double v = orderKey(card, &WordCardData::lastTest);
    if (v == -std::numeric_limits<double>::infinity()) return 0;
    const quint64 bits = std::bit_cast<quint64>(v == 0.0 ? 0.0 : v);
    return (bits & 0x8000000000000000ULL) ? ~bits : bits | 0x8000000000000000ULL;
}

} // namespace

namespace {

// The fourteen deck lists in filing order: N, D1-D8, L0-L3, M.
std::array<WordCardList*, 14> homeDecks() {
    ZelCtrl& c = ZelCtrl::gi();
    return {c.deckN.get(),  c.deck1.get(),  c.deck2.get(),  c.deck3.get(),  c.deck4.get(),
            c.deck5.get(),  c.deck6.get(),  c.deck7.get(),  c.deck8.get(),  c.deckL0.get(),
            c.deckL1.get(), c.deckL2.get(), c.deckL3.get(), c.deckM.get()};
}

// The position of a code in homeDecks(), decided on its letters rather than by comparing with
// every code: this runs once per card filed. Any other code files with N.
size_t homeIndex(const QString& code) {
    if (code.size() == 1) {
        if (code.at(0) == QLatin1Char('M')) return 13;
        return 0;
    }
    if (code.size() != 2) return 0;
    const char16_t kind = code.at(0).unicode();
    const char16_t digit = code.at(1).unicode();
    if (kind == u'D' && digit >= u'1' && digit <= u'8') return static_cast<size_t>(digit - u'0');
    if (kind == u'L' && digit >= u'0' && digit <= u'3') return static_cast<size_t>(9 + digit - u'0');
    return 0;
}

} // namespace

WordCardList& Flow::homeDeck(const QString& code) { return *homeDecks()[homeIndex(code)]; }

std::array<WordCardList*, 8> Flow::shortTermDecks() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    return {ctrl.deck1.get(), ctrl.deck2.get(), ctrl.deck3.get(), ctrl.deck4.get(),
            ctrl.deck5.get(), ctrl.deck6.get(), ctrl.deck7.get(), ctrl.deck8.get()};
}

void Flow::goBackDeck(WordCardList& list, bool finish) {
    // Taken out first, so that filing into the very list given (or one aliasing it) is safe.
    WordCardList filing = std::move(list);
    list.clear();
    const auto decks = homeDecks();
    for (WordCardPtr& card : filing) {
        if (!card) continue;
        if (!card->debug.isEmpty()) card->debug = QStringLiteral("");
        decks[homeIndex(card->deck)]->append(std::move(card));
    }
    if (finish) finishCollect();
}

int Flow::getLength(const QString& field, bool value) {
    WordCardList working = takeShortTermDecks();
    int count = 0;
    for (const WordCardPtr& card : working) {
        bool known = false;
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
void Flow::checkCollectFunc() {}

void Flow::finishCollect() {
    ZelCtrl::gi().isFlowCollectOk = true;
    FlowServices::addWave();
}

void Flow::logCollectState(const WordCardList& collected) const {
    korvane7::Log::send(QStringLiteral("%1 collect: %2 steps left, %3 cards")
                            .arg(name)
                            .arg(collectProcess.size())
                            .arg(collected.size()));
    const qsizetype shown = std::min(collected.size(), LOGGED_CARDS_MAX);
    for (qsizetype i = 0; i < shown; ++i) {
        const WordCardPtr& card = collected.at(i);
        if (card)
            korvane7::Log::send(QStringLiteral("  %1 %2").arg(card->eng,
                                                              korvane7::DateCode::readEasy(OverTimeChecker::stampOf(card->lastTest))));
    }
    if (collected.size() > shown) korvane7::Log::send(QStringLiteral("  ... and %1 more").arg(collected.size() - shown));
}

void Flow::findAndUpdate(const WordCardData& card, const QString& oldDeck) {
    const DeckPtr oldList = ZelCtrl::gi().getDeck(oldDeck);
    WordCardList& old = *oldList;
    WordCardList working = std::move(old);
    old.clear();
    const auto match = std::find_if(working.begin(), working.end(),
                                    [&](const WordCardPtr& c) { return c && c->wIdx == card.wIdx; });
    if (match != working.end()) {
        WordCardPtr copy = *match;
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

bool Flow::isToday(const WordCardData& card) const { return OverTimeChecker::isToday(card); }

bool Flow::isOverTimeMin(WordCardData& card, qint64 minutes) const {
    const qint64 total = OverTimeChecker::addSeconds(OverTimeChecker::stampOf(card.lastTest), std::max<qint64>(0, minutes) * 60);
    const qint64 now = nowStamp();
    if (total < now) {
        card.timeGap = static_cast<double>(now - total);
        return true;
    }
    return false;
}

bool Flow::isOverTimeSec(const WordCardData& card, qint64 seconds) const {
    return OverTimeChecker::addSeconds(OverTimeChecker::stampOf(card.lastTest), seconds) < nowStamp();
}

bool Flow::orderByLastStudy(const WordCardPtr& a, const WordCardPtr& b) {
    return orderKey(a, &WordCardData::lastTest) < orderKey(b, &WordCardData::lastTest);
}

bool Flow::orderBytimeGap(const WordCardPtr& a, const WordCardPtr& b) {
    return orderKey(a, &WordCardData::timeGap) < orderKey(b, &WordCardData::timeGap);
}

void Flow::sortByLastStudy(WordCardList& list) {
    // Each card's time is read once into a compact key list, which is sorted instead of the cards:
    // a deck of many thousands of cards would otherwise be re-read at every comparison.
    std::vector<std::pair<quint64, qsizetype>> keys;
    keys.reserve(static_cast<size_t>(list.size()));
    bool sorted = true;
    for (qsizetype i = 0; i < list.size(); ++i) {
        keys.emplace_back(timeKey(list.at(i)), i);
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
