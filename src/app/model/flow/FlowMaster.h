#pragma once

#include "app/model/flow/Flow.h"

namespace zel {

// The flow of the long-term study: cards in L1, L2 and L3 fall due after their deck's hours
// (l1Delay, l2Delay, l3Delay of ZelCtrl) and move on one deck per right answer until M; a wrong
// answer sends a card back to L1. Each wave takes the due cards, L2 cards only in fours (as many as
// the line-linking exercise matches at once), and boards them all, oldest first, each L1 card
// followed by up to three more L1 cards.
//
// Collected cards leave the decks and are not copied back: once answered a card stays out of the
// decks until the next study start reloads them.
class FlowMaster : public Flow {
public:
    static constexpr int L2_GROUP = 4;
    static constexpr int L1_RUN = 4;
    // The template code of a card outside L1-L3: no exercise answers to it.
    static inline const QString NO_TEMPLATE = QStringLiteral("a");
    static inline const QString DECK_ERROR = QStringLiteral("oopsDeckNull777");

    FlowMaster() = default;

    QString getComponentType(WordCardData& card, const QString& deck) override;
    QString setCorrectLogic(WordCardData& card) override;
    QString setWrongLogic(WordCardData& card) override;
    QString setReviewLogic(WordCardData& card) override;
    void collrectStudyCards() override;

protected:
    void startCollect() override;
    void checkCollectFunc() override;
    void finishCollect() override;

private:
    void logAnswer(const QString& what, const WordCardData& card) const;

    // Collection steps, over the long-term decks held in a CardPool.
    void takeReviewCards();
    void takeDue(int home, uint delayHours);
    void takeDueL2InFours();
    void boardWave();
};

} // namespace zel
