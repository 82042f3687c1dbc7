#include "app/model/flow/FlowMaster.h"

#include "app/ZelCtrl.h"
#include "app/consts/ComponentType.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/model/flow/FlowServices.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

#include <algorithm>
#include <vector>

namespace zel {

namespace {

constexpr qint64 MINUTES_PER_HOUR = 60;

bool isDeck(const WordCardPtr& card, const QString& deck) { return card && card->deck == deck; }

} // namespace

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

QString FlowMaster::setCorrectLogic(WordCardData& card) {
    const QString from = card.deck;
    if (from == DeckType::DECKL1) {
        card.deck = DeckType::DECKL2;
    } else if (from == DeckType::DECKL2) {
        card.deck = DeckType::DECKL3;
    } else if (from == DeckType::DECKL3) {
        card.deck = DeckType::DECKM;
    } else {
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

QString FlowMaster::setReviewLogic(WordCardData& card) {
    card.isReview = false;
    card.isPassedReview = true;
    logAnswer(QStringLiteral("setReviewLogic"), card);
    return card.deck;
}

// ---- collection ----

void FlowMaster::collrectStudyCards() {
    NowHold hold(*this);
    const ZelCtrl& ctrl = ZelCtrl::gi();
    m_collectCards.clear();
    collectProcess.clear();
    collectProcess.push_back([this] { takeReviewCards(); });
    collectProcess.push_back([this, delay = ctrl.l1Delay] { takeDue(DeckType::DECKL1, delay); });
    collectProcess.push_back([this] { takeDueL2InFours(); });
    collectProcess.push_back([this, delay = ctrl.l3Delay] { takeDue(DeckType::DECKL3, delay); });
    collectProcess.push_back([this] { boardWave(); });
    startCollect();
}

void FlowMaster::startCollect() { checkCollectFunc(); }

void FlowMaster::checkCollectFunc() {
    logCollectState(m_collectCards);
    if (collectProcess.empty()) return;
    Step step = std::move(collectProcess.front());
    collectProcess.pop_front();
    step();
}

void FlowMaster::finishCollect() { Flow::finishCollect(); }

void FlowMaster::takeReviewCards() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    WordCardList working;
    deckMerge(working, *ctrl.deckL1);
    deckMerge(working, *ctrl.deckL2);
    sortByLastStudy(working);
    for (WordCardPtr& card : working) {
        if (card && card->isReview) {
            card->debug = QStringLiteral("review");
            m_collectCards.append(std::move(card));
            card.reset();
        }
    }
    goBackDeck(working);
    checkCollectFunc();
}

void FlowMaster::takeDue(const QString& deck, uint delayHours) {
    WordCardList working = std::move(*ZelCtrl::gi().getDeck(deck));
    ZelCtrl::gi().getDeck(deck)->clear();
    sortByLastStudy(working);
    const qint64 minutes = static_cast<qint64>(delayHours) * MINUTES_PER_HOUR;
    for (WordCardPtr& card : working) {
        if (isDeck(card, deck) && isOverTimeMin(*card, minutes)) {
            card->debug = QStringLiteral("due");
            m_collectCards.append(std::move(card));
            card.reset();
        }
    }
    goBackDeck(working);
    checkCollectFunc();
}

void FlowMaster::takeDueL2InFours() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    WordCardList working = std::move(*ctrl.deckL2);
    ctrl.deckL2->clear();
    sortByLastStudy(working);
    const qint64 minutes = static_cast<qint64>(ctrl.l2Delay) * MINUTES_PER_HOUR;
    std::vector<qsizetype> waiting;
    for (qsizetype i = 0; i < working.size(); ++i) {
        const WordCardPtr& card = working.at(i);
        if (!isDeck(card, DeckType::DECKL2) || !isOverTimeMin(*card, minutes)) continue;
        waiting.push_back(i);
        if (static_cast<int>(waiting.size()) == L2_GROUP) {
            for (qsizetype w : waiting) {
                working[w]->debug = QStringLiteral("due, one of four");
                m_collectCards.append(std::move(working[w]));
                working[w].reset();
            }
            waiting.clear();
        }
    }
    // The zero to three cards still waiting go back with the rest, all in their former order.
    goBackDeck(working);
    checkCollectFunc();
}

void FlowMaster::boardWave() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    const qsizetype limit = std::min<qsizetype>(m_collectCards.size(), ctrl.currentAim());
    sortByLastStudy(m_collectCards);
    if (limit <= 0) {
        // Nothing to study: the study ends at the stop popup. The cards go back to their decks, so
        // that nothing is missing from them should anything count them afterwards.
        goBackDeck(m_collectCards);
        mvc::Facade::instance().sendNotification(StudyView::MAKE_STUDY_STOP);
        return;
    }

    WordCardList& wave = *ctrl.deckWave;
    // Review cards first, latest first.
    WordCardList pending;
    pending.reserve(m_collectCards.size());
    for (qsizetype i = m_collectCards.size() - 1; i >= 0; --i) {
        const WordCardPtr& card = m_collectCards.at(i);
        if (card && card->isReview) wave.append(card);
    }
    for (const WordCardPtr& card : m_collectCards)
        if (!card || !card->isReview) pending.append(card);
    m_collectCards.clear();

    // Then oldest first, each L1 card followed by the next (oldest) three L1 cards. Removing cards
    // from an ordered list leaves it ordered, so one pass with a cursor over the L1 cards does it.
    std::vector<bool> boarded(static_cast<size_t>(pending.size()), false);
    std::vector<qsizetype> l1;
    for (qsizetype i = 0; i < pending.size(); ++i)
        if (isDeck(pending.at(i), DeckType::DECKL1)) l1.push_back(i);
    size_t l1Cursor = 0;
    for (qsizetype i = 0; i < pending.size(); ++i) {
        if (boarded[static_cast<size_t>(i)]) continue;
        boarded[static_cast<size_t>(i)] = true;
        wave.append(pending.at(i));
        if (!isDeck(pending.at(i), DeckType::DECKL1)) continue;
        for (int followers = 0; followers < L1_RUN - 1;) {
            while (l1Cursor < l1.size() && boarded[static_cast<size_t>(l1[l1Cursor])]) ++l1Cursor;
            if (l1Cursor >= l1.size()) break;
            boarded[static_cast<size_t>(l1[l1Cursor])] = true;
            wave.append(pending.at(l1[l1Cursor]));
            ++followers;
        }
    }

    FlowServices::addWave();
    ctrl.isFlowCollectOk = true;
}

} // namespace zel
