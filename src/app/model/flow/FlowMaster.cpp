/*
 * Moves long-term cards between decks as they are answered and gathers the next wave of them. A
 * collection is a queue of steps over one open card pool: review cards, due L1, due L2 in fours,
 * due L3, then boarding. Each taking step adds cards to the shared candidate list or files them
 * back, then calls checkCollectFunc to bring on the next step. boardWave makes no such call, so it
 * ends the chain, either with a filled wave or with the stop notification.
 */
#include "app/model/flow/FlowMaster.h"

#include "app/consts/ComponentType.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/flow/FlowServices.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

#include <algorithm>
#include <vector>

namespace zel {

namespace {

constexpr qint64 MINUTES_PER_HOUR = 60;

} // namespace

// The review flag wins over the deck: a flagged card in L1 gets the review exercise, not the
// sentence scramble. The deck is the argument, not card.deck.
QString FlowMaster::getComponentType(WordCardData& card, const QString& deck) {
    if (card.isReview) return ComponentType::REVIEW;
    if (deck == DeckType::DECKL1) return ComponentType::SENTENCE_SCRAMBLE;
    if (deck == DeckType::DECKL2) return ComponentType::LINK;
    if (deck == DeckType::DECKL3) return ComponentType::SENTENCE_WRITE;
    return NO_TEMPLATE;
}

// ---- answers (pins play no part in the long-term study) ----

void FlowMaster::logAnswer(const QString& what, const WordCardData& card) const {
    korvane7::Log::send(QStringLiteral("================================"));
    korvane7::Log::send(QStringLiteral("FlowMaster %1 %2 : %3 -> %4").arg(what, card.eng, card.prevDeck, card.deck));
    korvane7::Log::send(QStringLiteral("================================"));
}

// Moves the card one deck up: an L2 card with cntComboC 2 and cntComboW 1 leaves with deck L3,
// prevDeck L2, cntComboC 3 and cntComboW 0. isReview stays as it was; setReviewLogic clears it.
QString FlowMaster::setCorrectLogic(WordCardData& card) {
    const QString from = card.deck;
    if (from == DeckType::DECKL1) {
        card.deck = DeckType::DECKL2;
    } else if (from == DeckType::DECKL2) {
        card.deck = DeckType::DECKL3;
    } else if (from == DeckType::DECKL3) {
        card.deck = DeckType::DECKM;
    } else {
        // A card from outside L1 to L3 is reported with its deck name, yet still goes to M and
        // counts as correct.
        FlowServices::sendError(DECK_ERROR + from);
        card.deck = DeckType::DECKM;
    }
    card.prevDeck = from;
    ++card.cntCorrect;
    ++card.cntComboC;
    card.cntComboW = 0;
    logAnswer(QStringLiteral("setCorrectLogic"), card);
    return card.deck;
}

QString FlowMaster::setWrongLogic(WordCardData& card) {
    const QString from = card.deck;
    card.prevDeck = from;
    card.deck = DeckType::DECKL1;
    // A card that had reached L3 starts over in L1 without a review pass.
    if (from != DeckType::DECKL3) card.isReview = true;
    ++card.cntWrong;
    card.cntComboC = 0;
    ++card.cntComboW;
    ++ZelCtrl::gi().cntFailWord;
    logAnswer(QStringLiteral("setWrongLogic"), card);
    return card.deck;
}

// Ends the review pass without moving the card: deck, prevDeck and the counters stay, so the log
// line shows the earlier move again.
QString FlowMaster::setReviewLogic(WordCardData& card) {
    card.isReview = false;
    card.isPassedReview = true;
    logAnswer(QStringLiteral("setReviewLogic"), card);
    return card.deck;
}

// ---- collection ----

namespace {
constexpr int HOME_L1 = 10;
constexpr int HOME_L2 = 11;
constexpr int HOME_L3 = 12;
const std::vector<int> LONG_TERM_DECKS{HOME_L1, HOME_L2, HOME_L3};
} // namespace

void FlowMaster::collrectStudyCards() {
    NowHold hold(*this);
    const ZelCtrl& ctrl = ZelCtrl::gi();
    m_candidates.clear();
    collectProcess.clear();
    m_pool.open(LONG_TERM_DECKS);
    // The steps are queued in running order, with boardWave last because it closes the pool the
    // others read. The L1 and L3 delays are copied here, while the L2 step reads its delay when it
    // runs.
    collectProcess.push_back([this] { takeReviewCards(); });
    collectProcess.push_back([this, delay = ctrl.l1Delay] { takeDue(HOME_L1, delay); });
    collectProcess.push_back([this] { takeDueL2InFours(); });
    collectProcess.push_back([this, delay = ctrl.l3Delay] { takeDue(HOME_L3, delay); });
    collectProcess.push_back([this] { boardWave(); });
    PoolGuard guard{m_pool};
    startCollect();
}

void FlowMaster::startCollect() { checkCollectFunc(); }

void FlowMaster::checkCollectFunc() {
    logCandidates();
    runNextStep();
}

void FlowMaster::finishCollect() { Flow::finishCollect(); }

// Takes flagged cards from L1 and L2 whether or not they are due; no delay is checked here.
void FlowMaster::takeReviewCards() {
    static const QString why = QStringLiteral("review");
    std::vector<Index> working = m_pool.merge({HOME_L1, HOME_L2});
    m_pool.sortByTime(working);
    for (Index i : working) {
        if (m_pool.at(i).review)
            take(i, why);
        else
            m_pool.fileBack(i);
    }
    checkCollectFunc();
}

void FlowMaster::takeDue(int home, uint delayHours) {
    static const QString why = QStringLiteral("due");
    std::vector<Index> working = m_pool.merge({home});
    m_pool.sortByTime(working);
    // The cast comes before the multiplication so that it is done in 64 bits; 24 hours give 1440
    // minutes.
    const qint64 minutes = static_cast<qint64>(delayHours) * MINUTES_PER_HOUR;
    for (size_t k = 0; k < working.size(); ++k) {
        const Index i = working[k];
        CardPool::Entry& e = m_pool.at(i);
        if (e.home == home && isEntryDue(e, minutes))
            take(i, why);
        else
            m_pool.fileBack(i);
    }
    checkCollectFunc();
}

void FlowMaster::takeDueL2InFours() {
    static const QString why = QStringLiteral("due, one of four");
    std::vector<Index> working = m_pool.merge({HOME_L2});
    m_pool.sortByTime(working);
    const qint64 minutes = static_cast<qint64>(ZelCtrl::gi().l2Delay) * MINUTES_PER_HOUR;
    // Both lists go by position in working, not by pool index. With six cards due, the four oldest
    // are taken together and the other two stay unmarked, to be filed back below.
    std::vector<bool> taken(working.size(), false);
    std::vector<size_t> waiting;
    for (size_t k = 0; k < working.size(); ++k) {
        CardPool::Entry& e = m_pool.at(working[k]);
        if (e.home != HOME_L2 || !isEntryDue(e, minutes)) continue;
        waiting.push_back(k);
        if (static_cast<int>(waiting.size()) == L2_GROUP) {
            for (size_t w : waiting) {
                taken[w] = true;
                take(working[w], why);
            }
            waiting.clear();
        }
    }
    // The zero to three cards still waiting go back with the rest, all in their former order.
    for (size_t k = 0; k < working.size(); ++k)
        if (!taken[k]) m_pool.fileBack(working[k]);
    checkCollectFunc();
}

void FlowMaster::boardWave() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    std::vector<Index>& cand = m_candidates;
    // The limit only decides whether there is a wave at all: with 9 candidates and an aim of 5 all
    // 9 are boarded, while an aim of 0 leads to the stop.
    const qsizetype limit = std::min<qsizetype>(static_cast<qsizetype>(cand.size()), ctrl.currentAim());
    m_pool.sortByTime(cand);
    if (limit <= 0) {
        // Nothing to study: the study ends at the stop popup. The cards go back to their decks, so
        // that nothing is missing from them should anything count them afterwards.
        for (Index i : cand) m_pool.fileBack(i);
        cand.clear();
        m_pool.close();
        mvc::Facade::instance().sendNotification(StudyView::MAKE_STUDY_STOP);
        return;
    }

    WordCardList& wave = *ctrl.deckWave;
    wave.reserve(wave.size() + static_cast<qsizetype>(cand.size()));
    // Review cards first, latest first.
    std::vector<Index> pending;
    pending.reserve(cand.size());
    for (size_t k = cand.size(); k-- > 0;)
        if (m_pool.at(cand[k]).review) wave.append(boardEntry(cand[k]));
    for (Index i : cand)
        if (!m_pool.at(i).review) pending.push_back(i);
    cand.clear();

    // Then oldest first, each L1 card followed by the next (oldest) three L1 cards. Removing cards
    // from an ordered list leaves it ordered, so one pass with a cursor over the L1 cards does it.
    std::vector<bool> boarded(pending.size(), false);
    // With A (L1), B (L2), then C, D, E and F (all L1) pending, A pulls C, D and E forward and the
    // wave reads A C D E B F. The boarded marks keep the outer loop from adding pulled cards
    // twice.
    std::vector<size_t> l1;
    for (size_t k = 0; k < pending.size(); ++k)
        if (m_pool.at(pending[k]).home == HOME_L1) l1.push_back(k);
    size_t l1Cursor = 0;
    for (size_t k = 0; k < pending.size(); ++k) {
        if (boarded[k]) continue;
        boarded[k] = true;
        const bool isL1 = m_pool.at(pending[k]).home == HOME_L1;
        wave.append(boardEntry(pending[k]));
        if (!isL1) continue;
        for (int followers = 0; followers < L1_RUN - 1;) {
            while (l1Cursor < l1.size() && boarded[l1[l1Cursor]]) ++l1Cursor;
            if (l1Cursor >= l1.size()) break;
            boarded[l1[l1Cursor]] = true;
            wave.append(boardEntry(pending[l1[l1Cursor]]));
            ++followers;
        }
    }

    m_pool.close();
    // Comes after the wave is filled, because the loader loads the sounds of the cards in it at
    // that moment.
    FlowServices::addWave();
    ctrl.isFlowCollectOk = true;
}

} // namespace zel
