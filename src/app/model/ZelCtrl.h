#pragma once

#include "app/AppForm.h"
#include "app/model/vo/LessonData.h"
#include "app/model/vo/PointData.h"
#include "app/model/vo/ShopItemData.h"
#include "app/model/vo/WordCardData.h"
#include "korvane7/consts/ApplicationBaseType.h"
#include "korvane7/data/JsonReader.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <limits>
#include <memory>

namespace zel {

class Flow;

// The application's global state, one object for the whole run: the build's constants, the
// settings the service gives at start-up, the member's session data and settings, and the whole
// state of the running study (flow, aims, wave kind, the fifteen card lists, the card on screen).
// Fields are plain public values read and written directly; nobody is told when one changes.
// Texts documented as "absent" start as null QStrings, distinct from "".
class ZelCtrl {
    struct Token;

public:
    static constexpr uint STUDY_TYPE_DEFAULT = 1;
    static constexpr uint STUDY_TYPE_LONG = 2;
    static constexpr uint WAVE_STUDY = 0;
    static constexpr uint WAVE_REVIEW = 1;
    // The day's study amount that counts as 100 %.
    static constexpr uint DAILY_STUDY_LINE = 200;

    explicit ZelCtrl(const Token&);
    ZelCtrl(const ZelCtrl&) = delete;
    ZelCtrl& operator=(const ZelCtrl&) = delete;

    static ZelCtrl& gi();
    // Replaces the instance with a fresh one (tests start from a new run).
    static void resetForTests();

    static constexpr double notSet() { return std::numeric_limits<double>::quiet_NaN(); }

    // --- Build and device
    QString version = QStringLiteral("2.1.0.3");
    QString dbVersion = QStringLiteral("15");
    // The platform code (version check, request type, physical keys); the form is apart from it.
    uint applicationBaseType = korvane7::ApplicationBaseType::ANDROID;
    // The form's flag and logical stage size, written by setForm.
    bool isMobile = false;
    double appWid = notSet();
    double appHei = notSet();
    double windowHei = notSet();

    // The run's form: the executable sets it once at start (tests set the form they run). Until
    // then the tables build the phone form.
    const AppForm& form() const { return m_form; }
    void setForm(const AppForm& form);
    // On the desktop platform the exercise templates take physical keys.
    bool isDesktopPlatform() const { return applicationBaseType == korvane7::ApplicationBaseType::DESKTOP; }

    // --- Service settings (kept by resetCtrl)
    uint skinType = 0;
    bool isSendSoundErr = false;
    uint fullCostumeType = 0;
    uint tryAgainTime = 0;
    bool isLstudyPopup = false;
    QString adminList;
    int limitCommunityWrite = 0;
    int limitShop = 0;
    int limitNewbie = 0;
    bool isKivoIconOn = false;
    QString kivoSiteUrl = QStringLiteral("");
    int setPinCutline = 3;
    uint l1Delay = 12;
    uint l2Delay = 24;
    uint l3Delay = 72;
    bool isGatherLstudy = true;

    // --- Session
    qint64 memIdx = 3196;
    qint64 appCode = 0;
    qint64 loginTime = 0;
    QString memId;
    QString lastLoginId;
    bool isLogouting = false;
    bool isGuest = false;
    uint contentsType = 0;       // the ContentsType code of the screen being opened
    bool isRefreshUserData = false;

    // --- Member data
    QString nickName = QStringLiteral("");
    QString email;
    QString memName;
    QString birth;
    uint sex = 0;
    QString mobile;
    QString mobileP;
    QString friendList;
    uint memType = 0;
    bool isVaskMember = false;
    bool isWeekend = false;
    bool isNewMessage = false;
    // The notes box has been open in this sign-in: the member data read again (my page, the study)
    // brings isNewMessage back while unread notes remain, and the main menu opens the box by itself
    // only once a sign-in.
    bool isNotesBoxSeen = false;
    bool opensNotesByItself() const { return isNewMessage && !isNotesBoxSeen; }
    bool isNewNotice = false;
    bool isBlockWrite = false;
    QString blockMsg;
    bool isEasyMode = false;
    double point = 1;
    QString pointTotal;
    QString pointToday;
    QString studyAmtToday;
    QString todayStudyTime;
    int totalAmt = 0;
    QString completeWordCnt;
    uint levelNo = 0;
    uint levelStoneCnt = 0;
    uint levelStoneStep = 1;
    uint nextLevelNo = 0;
    uint nextLevelStoneCnt = 0;
    uint nextLevelStoneStep = 1;
    double nextLevelPoint = notSet();
    uint avatarType = 0;
    QList<LessonData> lastLessonList;
    QString lessonIdx;
    QString lessonName;
    uint lessonWordLen = 0;
    QList<ShopItemPtr> myEmblemList;
    PointData pointData;

    // --- Member settings (the nine flags of the settings string and its value)
    bool isDeck8WriteMode = false;
    bool isNeverTodayLStudyPopup = false;
    bool isTestChoicePopup = true;
    bool isDoReviewTouch = false;
    bool isBlockGuidePopup = false;
    uint waveGap = 0;
    bool isForeverOffEventPopup = false;
    bool isRandomNewWord = false;
    bool isUseHeart = false;
    uint dateIsNeverTodayLStudy = 0;

    // --- Running study
    uint studyType = 0;
    bool isSL = false;
    std::shared_ptr<Flow> flow;
    bool isNeedSetAim = false;
    QString fromWhere;
    uint waveType = WAVE_STUDY;
    bool isFlowCollectOk = false;
    bool isSoundLoadComplete = false;
    bool isFirstWave = false;
    bool isLastWord = false;
    uint cntFailWord = 0;
    bool isLevelUpPopup = false;
    bool isPreviewAuto = false;
    DeckPtr bundle;
    WordCardPtr cardData;

    // --- The card lists; replaced (never emptied) by resetDecks
    DeckPtr deckN, deck1, deck2, deck3, deck4, deck5, deck6, deck7, deck8;
    DeckPtr deckL0, deckL1, deckL2, deckL3, deckM;
    DeckPtr deckWave;

    // --- Library and view memory
    QString lastSelectCategory;
    QString lastSelectBook;
    QString lastSelectLesson;
    double scrollYper = notSet();
    bool isScrollYperSave = false;
    korvane7::JsonReader tabEmblem;  // absent until the first item sync

    // --- Operations
    int coin() const { return m_coin; }
    void resetCoin() { m_coin = 0; }
    // The amounts come from service replies: a sum past the range of an int stops at its end.
    void plusCoin(int amount) { m_coin = clampedCoin(static_cast<qint64>(m_coin) + amount); }
    void minusCoin(int amount) { m_coin = clampedCoin(static_cast<qint64>(m_coin) - amount); }
    bool isPossibleBuy(int cost) const { return static_cast<qint64>(m_coin) - cost >= 0; }

    void pushLastLessonData(const LessonData& lesson) { lastLessonList.append(lesson); }
    void pushMyEmblemData(const ShopItemPtr& item) { myEmblemList.append(item); }

    int todayAim() const { return m_todayAim; }
    void setTodayAim(int aim) { m_todayAim = aim < 1 ? 0 : aim; }
    int currentAim() const { return m_currentAim; }
    void setCurrentAim(int aim) { m_currentAim = aim < 1 ? 0 : aim; }

    bool isMasterStudyReady() const { return m_isMasterStudyReady; }
    void setMasterStudyReady(bool ready);
    bool isImpossibleDstudy() const { return m_isImpossibleDstudy; }
    void setImpossibleDstudy(bool impossible);

    bool isReviewWave() const { return waveType == WAVE_REVIEW; }
    // The first card of the wave, left in place; a new empty card when the wave is empty.
    WordCardPtr nextCardData() const;

    // The logout reset: member texts and figures cleared, then resetStudy.
    void resetCtrl();
    // The study reset: fresh flow and bundle, aims and wave kind 0, study flags off, new decks.
    void resetStudy();
    // Fifteen new empty lists; whoever holds an old one keeps its cards.
    void resetDecks();

    // The deck list of a code; "L0" and any unknown code give deckN. Never fails.
    DeckPtr getDeck(const QString& code) const;
    // Frame of the deck-position icon: N 1, D1-D8 2-9, L1-L3 10, anything else 1.
    int getDeckIcon(const QString& code) const;
    void brefingDeck() const;
    uint cntDeckN() const;
    uint cntDeck1to8() const;
    uint lengthLstudy() const;
    void levelUp();
    // Compares with the most recent lesson: kind 1 category, 2 book, 3 name and index.
    bool getStudyLibrary(uint kind, const QString& name, const QString& idx = QStringLiteral("")) const;
    // True when the member index is one of the administrator list's entries (exact, untrimmed).
    bool isAdmin(const QString& memberIdx) const;

private:
    static int clampedCoin(qint64 sum) {
        return static_cast<int>(std::clamp<qint64>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

    AppForm m_form = AppForm::phone();
    int m_coin = 0;
    int m_todayAim = 0;
    int m_currentAim = 0;
    bool m_isMasterStudyReady = false;
    bool m_isImpossibleDstudy = false;
};

} // namespace zel
