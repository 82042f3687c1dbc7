#include "app/model/flow/Flow.h"

#include "app/ZelCtrl.h"
#include "app/model/flow/FlowServices.h"
#include "app/model/module/OverTimeChecker.h"
#include "korvane7/data/DateCode.h"
#include "korvane7/system/Log.h"

#include <algorithm>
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

} // namespace

WordCardList& Flow::homeDeck(const QString& code) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    // Decided on the code's letters, not by comparing with every code: this runs once per card.
    if (code.size() == 1) {
        if (code.at(0) == QLatin1Char('N')) return *ctrl.deckN;
        if (code.at(0) == QLatin1Char('M')) return *ctrl.deckM;
    } else if (code.size() == 2) {
        const QChar kind = code.at(0);
        const int digit = code.at(1).digitValue();
        if (kind == QLatin1Char('D') && digit >= 1 && digit <= 8) return *shortTermDecks()[static_cast<size_t>(digit - 1)];
        if (kind == QLatin1Char('L')) {
            switch (digit) {
            case 0: return *ctrl.deckL0;
            case 1: return *ctrl.deckL1;
            case 2: return *ctrl.deckL2;
            case 3: return *ctrl.deckL3;
            default: break;
            }
        }
    }
    return *ctrl.deckN;
}

std::array<WordCardList*, 8> Flow::shortTermDecks() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    return {ctrl.deck1.get(), ctrl.deck2.get(), ctrl.deck3.get(), ctrl.deck4.get(),
            ctrl.deck5.get(), ctrl.deck6.get(), ctrl.deck7.get(), ctrl.deck8.get()};
}

void Flow::goBackDeck(WordCardList& list, bool finish) {
    // Taken out first, so that filing into the very list given (or one aliasing it) is safe.
    WordCardList filing = std::move(list);
    list.clear();
    for (const WordCardPtr& card : filing) {
        if (!card) continue;
        card->debug = QStringLiteral("");
        homeDeck(card->deck).append(card);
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
        target.reserve(target.size() + source.size());
        target.append(source);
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
    if (!std::is_sorted(list.begin(), list.end(), orderByLastStudy))
        std::stable_sort(list.begin(), list.end(), orderByLastStudy);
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
