#pragma once

#include "app/model/flow/Flow.h"

#include <QStringList>
#include <vector>

namespace zel {

// The flow of the default (short-term) study of one lesson: new cards and the decks D1 to D8, from
// which a card leaves for the long-term deck L1. It chooses each card's template, moves answered
// cards between the decks and collects study waves and review waves.
//
// A collected wave card exists twice: the object in the wave, which is shown and answered, and a
// clone in its deck, which findAndUpdate brings up to date after each answer.
class FlowDuck : public Flow {
public:
    static inline const QString NAME = QStringLiteral("FlowDuck");

    FlowDuck();

    // A D4 (or D5) card never answered wrongly jumps to D8 on a correct answer.
    static bool isJumpDeck8FromDeck4(const WordCardData& card);
    static bool isJumpDeck8Fromdeck5(const WordCardData& card);
    // The delay in minutes after which an unpinned card of a short-term deck is due (0 for others).
    static int dueDelayMinutes(const QString& deck);

    QString getComponentType(WordCardData& card, const QString& deck) override;
    // Refuses (FlowError, card unchanged) a card that is pinned or waiting for review.
    QString setCorrectLogic(WordCardData& card) override;
    QString setWrongLogic(WordCardData& card) override;
    QString setReviewLogic(WordCardData& card) override;

    void collrectStudyCards() override;
    void collectReviewCards() override;

    bool isLastMode() const { return m_isLastMode; }
    const QStringList& randomList() const { return m_randomList; }

protected:
    void startCollect() override;
    void checkCollectFunc() override;
    void finishCollect() override;

private:
    QString drawFromBag();
    void logAnswer(const QString& what, const WordCardData& card, const QString& result) const;

    // Collection steps. A study collection works on the short-term decks held in a CardPool; the
    // candidates are entries of that pool.
    void takeAllShortTerm();
    void takePinned();
    void takeTwiceWrong();
    void takeDue();
    void takeNewCards();
    void takeOld();
    void boardWave();
    void collectReviewStep();

    // Sorts `working` by time, walks it latest first taking the entries `wanted` accepts, and files
    // the rest back in ascending order of last study time.
    template <class Wanted>
    void takeLatestFirst(std::vector<Index> working, const QString& why, Wanted wanted);
    // Sorts deckN by difficulty unless this collection left it sorted and untouched since; takes
    // its first card keeping that knowledge.
    void sortNewCards();
    WordCardPtr takeFirstNewCard();
    void stopCollect();
    void fileClonesOfWave();

    QStringList m_randomList;
    bool m_isLastMode = false;
    qsizetype m_newSortedSize = -1;
    const WordCardData* m_newSortedFirst = nullptr;
};

} // namespace zel
