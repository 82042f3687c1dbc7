/*
 * Keeps the single ZelCtrl object and carries out its resets, deck lookups, card counts and member
 * checks. gi() builds the object on first use; its constructor fills the card lists and installs
 * the answer colour rule, which later reads the running study back through gi(). The resets nest:
 * resetCtrl ends with resetStudy, which ends with resetDecks. Decks are handed out as shared
 * pointers, so a list from getDeck is the live one only until the next resetDecks puts new lists
 * in place.
 */
#include "app/model/ZelCtrl.h"

#include "app/consts/ComponentType.h"
#include "app/consts/DeckType.h"
#include "app/model/flow/FlowDuck.h"
#include "korvane7/edu/Answer.h"
#include "korvane7/system/Log.h"

namespace zel {

using korvane7::Log;

// Defined only in this source file, so other code cannot make a Token; the constructor has to be
// public for std::make_unique, and this keeps it out of their reach.
struct ZelCtrl::Token {};

namespace {

// A function-local static is made on the first call, so the slot is ready whenever gi() is first
// used.
std::unique_ptr<ZelCtrl>& slot() {
    static std::unique_ptr<ZelCtrl> instance;
    return instance;
}

QString yesNo(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

constexpr quint32 LONG_STUDY_RIGHT_COLOUR = 0xFFFFFF;

} // namespace

// flow is not set here: it stays null until the first resetStudy.
ZelCtrl::ZelCtrl(const Token&) {
    // The lists exist from the start so that no reader meets a missing deck or card.
    bundle = std::make_shared<WordCardList>();
    cardData = WordCardData::create();
    resetDecks();
    // Typed answers are marked in white on the dark cards of a long-term study, except on the
    // review card; the library's marker asks the running study through this rule.
    korvane7::Answer::setRightColourRule([] {
        // The object is looked up at each marking instead of being captured, so after
        // resetForTests the rule reads the new one.
        const ZelCtrl& c = gi();
        // While isSL is set, a null cardData counts as a dark card.
        const bool darkCard = c.isSL && !(c.cardData && c.cardData->componentType == ComponentType::REVIEW);
        return darkCard ? LONG_STUDY_RIGHT_COLOUR : korvane7::Answer::RIGHT_COLOUR;
    });
}

ZelCtrl& ZelCtrl::gi() {
    if (!slot())
        slot() = std::make_unique<ZelCtrl>(Token{});
    return *slot();
}

void ZelCtrl::setForm(const AppForm& form) {
    m_form = form;
    isMobile = form.isMobile();
    appWid = form.stageWidth;
    appHei = form.stageHeight;
}

// The new object is complete before the old one is destroyed. References taken from gi() earlier
// dangle afterwards, so callers must fetch it again.
void ZelCtrl::resetForTests() { slot() = std::make_unique<ZelCtrl>(Token{}); }

void ZelCtrl::setMasterStudyReady(bool ready) {
    m_isMasterStudyReady = ready;
    Log::send(QStringLiteral("------------------------------"));
    Log::send(QStringLiteral("isMasterStudyReady : ") + yesNo(ready));
    Log::send(QStringLiteral("------------------------------"));
}

void ZelCtrl::setImpossibleDstudy(bool impossible) {
    m_isImpossibleDstudy = impossible;
    Log::send(QStringLiteral("isImpossibleDstudy : ") + yesNo(impossible));
}

// Each call on an empty wave makes another card, so changes to that card reach no deck.
WordCardPtr ZelCtrl::nextCardData() const {
    if (!deckWave || deckWave->isEmpty() || !deckWave->first())
        return WordCardData::create();
    return deckWave->first();
}

// Fields not named here or in resetStudy keep their values, among them the service settings and
// lastLoginId.
void ZelCtrl::resetCtrl() {
    isEasyMode = false;
    isForeverOffEventPopup = false;
    isBlockGuidePopup = false;
    isNewNotice = false;
    isNewMessage = false;
    isNotesBoxSeen = false;
    isGuest = false;
    const QString empty = QStringLiteral("");
    nickName = empty;
    email = empty;
    memName = empty;
    memId = empty;
    todayStudyTime = empty;
    lastSelectCategory = empty;
    lastSelectBook = empty;
    lastSelectLesson = empty;
    memIdx = 0;
    loginTime = 0;
    point = 0;
    avatarType = 0;
    resetCoin();
    lastLessonList = {};
    resetStudy();
}

// studyType 0 is neither STUDY_TYPE_DEFAULT (1) nor STUDY_TYPE_LONG (2), so no kind of study is
// chosen afterwards. cardData keeps the last card, but with isSL off the colour rule gives the
// library's own colour whatever that card is.
void ZelCtrl::resetStudy() {
    bundle = std::make_shared<WordCardList>();
    flow = std::make_shared<FlowDuck>();
    studyType = 0;
    setTodayAim(0);
    setCurrentAim(0);
    waveType = 0;
    isLevelUpPopup = false;
    isSL = false;
    isNeedSetAim = false;
    isPreviewAuto = false;
    isFlowCollectOk = false;
    isSoundLoadComplete = false;
    isNeverTodayLStudyPopup = false;
    cntFailWord = 0;
    resetDecks();
}

void ZelCtrl::resetDecks() {
    // A deck added to the class must be listed here too, or its pointer stays null. Each pass
    // makes its own list, so no two decks share one.
    for (DeckPtr* d : {&deckN, &deck1, &deck2, &deck3, &deck4, &deck5, &deck6, &deck7, &deck8, &deckM, &deckL0,
                       &deckL1, &deckL2, &deckL3, &deckWave})
        *d = std::make_shared<WordCardList>();
}

DeckPtr ZelCtrl::getDeck(const QString& code) const {
    // The table holds copies of the pointers, not of the cards: a caller that adds to the returned
    // list changes the deck itself.
    const std::pair<const QString*, DeckPtr> decks[] = {
        {&DeckType::DECK1, deck1},  {&DeckType::DECK2, deck2},   {&DeckType::DECK3, deck3},
        {&DeckType::DECK4, deck4},  {&DeckType::DECK5, deck5},   {&DeckType::DECK6, deck6},
        {&DeckType::DECK7, deck7},  {&DeckType::DECK8, deck8},   {&DeckType::DECKL1, deckL1},
        {&DeckType::DECKL2, deckL2}, {&DeckType::DECKL3, deckL3}, {&DeckType::DECKM, deckM},
    };
    for (const auto& [deckCode, deck] : decks) {
        if (code == *deckCode)
            return deck;
    }
    return deckN;
}

int ZelCtrl::getDeckIcon(const QString& code) const {
    int icon = 1;
    if (code == DeckType::DECKL1 || code == DeckType::DECKL2 || code == DeckType::DECKL3) {
        // The length is tested first, so at(1) is never read on a shorter code. "D3" gives 3 + 1 =
        // 4, while "D9" and "D12" keep icon 1.
        icon = 10;
    } else if (code.size() == 2 && code.at(0) == QLatin1Char('D') && code.at(1) >= QLatin1Char('1') &&
               code.at(1) <= QLatin1Char('8')) {
        icon = code.at(1).digitValue() + 1;
    }
    Log::send(QStringLiteral("getDeckIcon %1 : %2").arg(code).arg(icon));
    return icon;
}

void ZelCtrl::brefingDeck() const {
    const std::pair<const char*, DeckPtr> decks[] = {
        {"deckN", deckN},   {"deck1", deck1},   {"deck2", deck2},   {"deck3", deck3}, {"deck4", deck4},
        {"deck5", deck5},   {"deck6", deck6},   {"deck7", deck7},   {"deck8", deck8}, {"deckL0", deckL0},
        {"deckL1", deckL1}, {"deckL2", deckL2}, {"deckL3", deckL3}, {"deckM", deckM},
    };
    for (const auto& [name, deck] : decks)
        Log::send(QStringLiteral("%1 : %2").arg(QLatin1String(name)).arg(deck ? deck->size() : 0));
    // Details of the last new card are logged only while deckN holds 1 to 9 cards.
    if (deckN && deckN->size() >= 1 && deckN->size() <= 9 && deckN->last())
        deckN->last()->info();
}

uint ZelCtrl::cntDeckN() const { return deckN ? static_cast<uint>(deckN->size()) : 0; }

// deckN, deckM and the long-term decks are left out of this sum.
uint ZelCtrl::cntDeck1to8() const {
    uint n = 0;
    for (const DeckPtr& d : {deck1, deck2, deck3, deck4, deck5, deck6, deck7, deck8})
        n += d ? static_cast<uint>(d->size()) : 0;
    return n;
}

// deckL0 is not counted, only the three lists that getDeckIcon shows with icon 10.
uint ZelCtrl::lengthLstudy() const {
    uint n = 0;
    for (const DeckPtr& d : {deckL1, deckL2, deckL3})
        n += d ? static_cast<uint>(d->size()) : 0;
    return n;
}

void ZelCtrl::levelUp() {
    // The next-level fields are copied, not advanced, so a second call changes nothing until new
    // ones are written.
    levelNo = nextLevelNo;
    levelStoneCnt = nextLevelStoneCnt;
    levelStoneStep = nextLevelStoneStep;
}

bool ZelCtrl::getStudyLibrary(uint kind, const QString& name, const QString& idx) const {
    if (lastLessonList.isEmpty())
        return false;
    // pushLastLessonData appends, so the most recent lesson has to be pushed first to be the one
    // compared here.
    const LessonData& last = lastLessonList.first();
    switch (kind) {
    case 1:
        return name == last.category;
    case 2:
        return name == last.book;
    case 3:
        return name == last.name && idx == last.idx;
    default:
        return false;
    }
}

bool ZelCtrl::isAdmin(const QString& memberIdx) const {
    if (adminList.isNull())
        return false;
    // Whole entries are compared: with "12,305" the index "305" matches and "30" does not.
    return adminList.split(QLatin1Char(',')).contains(memberIdx);
}

} // namespace zel
