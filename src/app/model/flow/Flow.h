#pragma once

#include "app/model/flow/CardPool.h"
#include "app/model/vo/WordCardData.h"

#include <QString>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace zel {

// Base of the two deck flows (short-term FlowDuck, long-term FlowMaster).
//
// A flow owns no cards: they live in the deck lists of ZelCtrl and in its wave list; a flow takes
// cards out of those lists, works on them and files them back. The base supplies what both flows
// share: filing back by deck code, merging and counting, bringing the deck copy of an answered card
// up to date, the due tests, the orderings and the collection machinery (an ordered list of steps,
// each handing over to the next). Collections and answers are empty here and filled by subclasses.
class Flow {
public:
    using Step = std::function<void()>;

    Flow() = default;
    virtual ~Flow() = default;
    Flow(const Flow&) = delete;
    Flow& operator=(const Flow&) = delete;

    QString name;
    // The most cards a collection may take (0 here; the short-term flow sets twice the wave gap).
    int collectMax = 0;

    // A new empty card list.
    virtual WordCardList cards() const { return {}; }
    // Files the cards of `list`, from its front, into the deck of their code (N, D1-D8, L0-L3, M;
    // any other code, empty included, to N), clearing their reason text. `list` ends empty. With
    // `finish` the collection is finished afterwards (also for an empty list: an empty wave).
    virtual void goBackDeck(WordCardList& list, bool finish = false);
    virtual void collrectStudyCards() {}
    virtual void collectReviewCards() {}
    virtual void checkMaster() {}
    virtual void checkMasterOverFlowOnly() {}
    // Cards of D1-D8 whose named flag ("isReview", "isPin", "isSetTruePinNow") equals `value`.
    // They are refiled by their own deck codes on the way.
    virtual int getLength(const QString& field, bool value);

    // Move an answered card and update its counters; each returns the card's new deck code.
    virtual QString setCorrectLogic(WordCardData& card);
    virtual QString setWrongLogic(WordCardData& card);
    virtual QString setReviewLogic(WordCardData& card);
    // The template the card is to be asked with, given its deck code.
    virtual QString getComponentType(WordCardData& card, const QString& deck);

    // Copies the answered card into its deck copy (found by word index in `oldDeck`) and moves the
    // copy to the end of the card's new deck. The old deck then starts with the cards that stood
    // after the copy. Without a copy every deck stays as it was.
    virtual void findAndUpdate(const WordCardData& card, const QString& oldDeck);

    virtual bool isToday(const WordCardData& card) const;
    // Due after `minutes`; a due card records in `timeGap` by how much (a difference of 14-digit
    // numbers, not a duration).
    virtual bool isOverTimeMin(WordCardData& card, qint64 minutes) const;
    virtual bool isOverTimeSec(const WordCardData& card, qint64 seconds) const;

    static bool orderByLastStudy(const WordCardPtr& a, const WordCardPtr& b);
    static bool orderBytimeGap(const WordCardPtr& a, const WordCardPtr& b);

protected:
    // Moves every card of `source`, in order, behind those of `target`; `source` ends empty.
    WordCardList& deckMerge(WordCardList& target, WordCardList& source);
    virtual void startCollect();
    virtual void checkCollectFunc();
    virtual void finishCollect();
    // Takes the first step left off the list and runs it (it hands over to checkCollectFunc).
    void runNextStep();

    // D1 to D8 in order.
    static std::array<WordCardList*, 8> shortTermDecks();
    // Every card of D1 to D8 (or D1 to D7), deck after deck; the decks end empty.
    WordCardList takeShortTermDecks(int lastDeck = 8);
    // Sorts by ascending last study time, keeping the order of equal times.
    static void sortByLastStudy(WordCardList& list);
    // Writes the steps left and the cards collected so far (`count` of them; the first few given).
    void logCollectState(qsizetype count, const WordCardList& firstFew) const;
    // How many collected cards the collection log lists by name.
    static constexpr qsizetype LOGGED_CARDS_MAX = 20;

    // Now as a 14-digit time. While a collection runs it is read once and held, so that every due
    // test of one collection compares with the same instant (and the clock is not read per card).
    qint64 nowStamp() const;
    struct HeldNow {
        qint64 stamp = 0;
        bool held = false;
    };
    // Holds the current time for the life of a collection call. It shares the held time with the
    // flow, so it stays safe should the flow be replaced while its collection runs.
    class NowHold {
    public:
        explicit NowHold(const Flow& flow);
        ~NowHold();
        NowHold(const NowHold&) = delete;
        NowHold& operator=(const NowHold&) = delete;

    private:
        std::shared_ptr<HeldNow> m_held;
        bool m_outer;
    };

    std::deque<Step> collectProcess;

    // The candidates of a collection over pooled decks (see CardPool).
    using Index = CardPool::Index;
    CardPool m_pool;
    std::vector<Index> m_candidates;
    // Adds a pooled entry to the candidates with the reason it was taken.
    void take(Index i, const QString& why);
    // Takes a candidate's card out of the pool for the wave, with its reason written on it.
    WordCardPtr boardEntry(Index i);
    // The due test on a pooled entry; a due card records by how much, as isOverTimeMin does.
    bool isEntryDue(CardPool::Entry& e, qint64 minutes) const;
    void logCandidates() const;
    // Writes the pooled decks back on leaving a scope, also should anything throw on the way.
    struct PoolGuard {
        CardPool& pool;
        ~PoolGuard() { pool.close(); }
    };

private:
    std::vector<const QString*> m_whyOf; // by entry: the reason a candidate was taken
    std::shared_ptr<HeldNow> m_heldNow = std::make_shared<HeldNow>();
};

} // namespace zel
