/*
 * Checks the app-wide state object ZelCtrl: its defaults, what its three resets clear or keep, and
 * its lookups, coins, aims and level data. The tests change the singleton, and in one case
 * ZelConst, without putting anything back. They rely on the RunScope that init() makes and
 * cleanup() drops around them to start from the defaults. The last test goes through ZelCtrl to
 * the library's Answer class, whose colour must follow the study in progress.
 */
#include "app/ZelConst.h"
#include "app/model/ZelCtrl.h"
#include "app/model/flow/FlowDuck.h"
#include "app/model/flow/FlowMaster.h"
#include "app/consts/ComponentType.h"
#include "korvane7/edu/Answer.h"
#include "support/RunScope.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace zel;

// QtTest calls init() and cleanup() around every test and every data row, so rows of one table do
// not see each other's changes either.
class TestZelCtrl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_run = std::make_unique<zeltest::RunScope>(); }
    // Ends the old scope before the next init(). Without this, make_unique would build the new
    // scope first and the assignment would destroy the old one afterwards.
    void cleanup() { m_run.reset(); }
    void defaultsBeforeAnyScreenRuns();
    void resetCtrlClearsTheMemberAndKeepsTheRest();
    void resetStudyKeepsWhatTheCommandsSetThemselves();
    void resetDecksDropsTheOldLists();
    void deckLookups_data();
    void deckLookups();
    void aimsNeverGoBelowZero();
    void coins();
    void administratorList_data();
    void administratorList();
    void studyLibrary_data();
    void studyLibrary();
    void levelUpCopiesTheNextLevel();
    void nextCardLeavesTheWaveAlone();
    void singletonsAreOne();
    void answerMarkingFollowsTheStudy_data();
    void answerMarkingFollowsTheStudy();

private:
    std::unique_ptr<zeltest::RunScope> m_run;
};

void TestZelCtrl::defaultsBeforeAnyScreenRuns() {
    const ZelCtrl& c = ZelCtrl::gi();
    QVERIFY(!c.isMobile);
    QCOMPARE(c.version, QString("2.1.0.3"));
    QCOMPARE(c.dbVersion, QString("15"));
    QCOMPARE(c.applicationBaseType, 6u);
    QCOMPARE(c.memIdx, qint64(3196));
    // NaN marks a width not yet set. It compares unequal even to itself, so isnan is the direct
    // way to check it.
    QVERIFY(std::isnan(c.appWid));
    // Written as a negated >= because that also holds when one side is NaN, where a plain < would
    // be false.
    QVERIFY(!(c.point >= c.nextLevelPoint));  // an unset next level is never reached
    QVERIFY(c.isTestChoicePopup);
    QCOMPARE(c.setPinCutline, 3);
    QCOMPARE(c.l1Delay + c.l2Delay + c.l3Delay, 12u + 24u + 72u);
    QVERIFY(c.isGatherLstudy);
    QCOMPARE(c.levelStoneStep, 1u);
    QVERIFY(c.deckN && c.deckWave && c.bundle && c.cardData);
    QVERIFY(c.email.isNull());
    // The default member index is 3196, and it must not count as an administrator while no list
    // has been loaded.
    QVERIFY(!c.isAdmin("3196"));
    QVERIFY(c.tabEmblem.isAbsent());
}

void TestZelCtrl::resetCtrlClearsTheMemberAndKeepsTheRest() {
    ZelCtrl& c = ZelCtrl::gi();
    c.memIdx = 77;
    c.nickName = "nick";
    c.point = 500;
    c.plusCoin(40);
    c.avatarType = 3;
    c.loginTime = 20261226000000;
    c.lastLessonList.append(LessonData());
    c.isEasyMode = c.isNewMessage = c.isNewNotice = c.isBlockGuidePopup = true;
    c.lastSelectBook = "b";
    // From here on come the values that must outlive a reset: versions, skin, administrator list,
    // last login, app code, friend list and the contact phone, which sits in ZelConst.
    c.version = "2.2.0.0";
    c.dbVersion = "16";
    c.skinType = 2;
    c.adminList = "1,2";
    c.lastLoginId = "kim";
    c.appCode = 123456;
    c.friendList = "4,5";
    ZelConst::gi().CONTACT_PHONE = "1588";
    c.resetCtrl();
    // The reset gives 0, not the default index 3196, so a reset object is not the same as a fresh
    // one.
    QCOMPARE(c.memIdx, qint64(0));
    QCOMPARE(c.nickName, QString(""));
    // The default is a null string and the reset must leave an empty one. Comparing with "" would
    // accept both, hence isNull.
    QVERIFY(!c.email.isNull());
    QCOMPARE(c.point, 0.0);
    QCOMPARE(c.coin(), 0);
    QCOMPARE(c.avatarType, 0u);
    QCOMPARE(c.loginTime, qint64(0));
    QVERIFY(c.lastLessonList.isEmpty());
    QVERIFY(!c.isEasyMode && !c.isNewMessage && !c.isNewNotice && !c.isBlockGuidePopup);
    QCOMPARE(c.lastSelectBook, QString(""));
    QCOMPARE(c.version, QString("2.2.0.0"));
    QCOMPARE(c.dbVersion, QString("16"));
    QCOMPARE(c.skinType, 2u);
    QVERIFY(c.isAdmin("2"));
    QCOMPARE(c.lastLoginId, QString("kim"));
    QCOMPARE(c.appCode, qint64(123456));
    QCOMPARE(c.friendList, QString("4,5"));
    QCOMPARE(ZelConst::gi().CONTACT_PHONE, QString("1588"));
}

void TestZelCtrl::resetStudyKeepsWhatTheCommandsSetThemselves() {
    ZelCtrl& c = ZelCtrl::gi();
    // The current card, the first-wave and last-word flags, fromWhere and the two flags set by
    // setter below must survive resetStudy. Nearly everything else set here has to go back to its
    // start.
    const WordCardPtr card = WordCardData::create();
    c.cardData = card;
    c.isFirstWave = c.isLastWord = true;
    c.fromWhere = "SetAim";
    c.setMasterStudyReady(true);
    c.setImpossibleDstudy(true);
    c.isSL = c.isNeedSetAim = c.isPreviewAuto = c.isLevelUpPopup = c.isFlowCollectOk = true;
    c.isNeverTodayLStudyPopup = true;
    c.studyType = ZelCtrl::STUDY_TYPE_DEFAULT;
    c.setTodayAim(50);
    c.setCurrentAim(20);
    c.waveType = ZelCtrl::WAVE_REVIEW;
    c.cntFailWord = 4;
    c.bundle->append(card);
    c.deck3->append(card);
    c.deckWave->append(card);
    // A flow of another class is put in first, so the later cast to FlowDuck proves that the reset
    // replaced it.
    c.flow = std::make_shared<FlowMaster>();
    c.resetStudy();
    QVERIFY(std::dynamic_pointer_cast<FlowDuck>(c.flow));
    QVERIFY(c.bundle->isEmpty() && c.deck3->isEmpty() && c.deckWave->isEmpty());
    QVERIFY(!c.isSL && !c.isNeedSetAim && !c.isPreviewAuto && !c.isLevelUpPopup && !c.isFlowCollectOk);
    QVERIFY(!c.isNeverTodayLStudyPopup);
    QVERIFY(!c.isReviewWave());
    QCOMPARE(c.studyType + c.cntFailWord, 0u);
    // One compare covers both aims: the setters never store less than 0, so a sum of 0 means that
    // both are 0.
    QCOMPARE(c.todayAim() + c.currentAim(), 0);
    // This compares pointers, so the very same card object has to stay current, not an equal copy.
    QCOMPARE(c.cardData, card);
    QVERIFY(c.isFirstWave && c.isLastWord && c.isMasterStudyReady() && c.isImpossibleDstudy());
    QCOMPARE(c.fromWhere, QString("SetAim"));
}

void TestZelCtrl::resetDecksDropsTheOldLists() {
    ZelCtrl& c = ZelCtrl::gi();
    c.deck5->append(WordCardData::create());
    // Keeps the old list alive across the reset. It must still hold its card afterwards, which
    // shows that resetDecks puts new lists in place instead of emptying the old ones; a pointer
    // fetched earlier therefore goes stale.
    const DeckPtr held = c.getDeck("D5");
    c.resetDecks();
    QCOMPARE(held->size(), 1);
    QVERIFY(c.deck5->isEmpty());
    QVERIFY(c.deck5 != held);
}

void TestZelCtrl::deckLookups_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("deck");  // which field getDeck gives
    QTest::addColumn<int>("icon");
    // The icon for a D deck is its number plus one, so D1 gives 2 and D8 gives 9; L1 to L3 share
    // 10. Other codes give 1, and those without a deck of their own, L0 and D9 among them, fall
    // back to deckN.
    QTest::newRow("N") << "N" << "deckN" << 1;
    QTest::newRow("D1") << "D1" << "deck1" << 2;
    QTest::newRow("D3") << "D3" << "deck3" << 4;
    QTest::newRow("D8") << "D8" << "deck8" << 9;
    QTest::newRow("L0") << "L0" << "deckN" << 1;
    QTest::newRow("L1") << "L1" << "deckL1" << 10;
    QTest::newRow("L2") << "L2" << "deckL2" << 10;
    QTest::newRow("L3") << "L3" << "deckL3" << 10;
    QTest::newRow("M") << "M" << "deckM" << 1;
    QTest::newRow("unknown") << "X" << "deckN" << 1;
    QTest::newRow("D9") << "D9" << "deckN" << 1;
    QTest::newRow("empty") << "" << "deckN" << 1;
}

void TestZelCtrl::deckLookups() {
    QFETCH(QString, code);
    QFETCH(QString, deck);
    const ZelCtrl& c = ZelCtrl::gi();
    // The table holds field names because QtTest runs the _data slot before init(), so pointers
    // taken there would predate this run's scope. A name missing from this map gives a null
    // pointer and fails the compare.
    const QMap<QString, DeckPtr> fields{{"deckN", c.deckN},   {"deck1", c.deck1},   {"deck3", c.deck3},
                                        {"deck8", c.deck8},   {"deckL1", c.deckL1}, {"deckL2", c.deckL2},
                                        {"deckL3", c.deckL3}, {"deckM", c.deckM}};
    QCOMPARE(c.getDeck(code), fields.value(deck));
    QTEST(c.getDeckIcon(code), "icon");
}

void TestZelCtrl::aimsNeverGoBelowZero() {
    ZelCtrl& c = ZelCtrl::gi();
    // A negative aim is stored as 0, while 0 and 7 pass through unchanged.
    c.setTodayAim(-5);
    QCOMPARE(c.todayAim(), 0);
    c.setCurrentAim(0);
    QCOMPARE(c.currentAim(), 0);
    c.setCurrentAim(7);
    QCOMPARE(c.currentAim(), 7);
}

void TestZelCtrl::coins() {
    ZelCtrl& c = ZelCtrl::gi();
    c.plusCoin(10);
    QVERIFY(c.isPossibleBuy(10));
    QVERIFY(!c.isPossibleBuy(11));
    QVERIFY(c.isPossibleBuy(-3));
    // Asking whether something can be bought must not spend anything, so the balance is still 10
    // after three questions.
    QCOMPARE(c.coin(), 10);
    // Spending does not check the balance: 10 - 11 gives -1. A caller that must not go into debt
    // has to ask isPossibleBuy first.
    c.minusCoin(11);
    QCOMPARE(c.coin(), -1);
    c.plusCoin(-2);
    QCOMPARE(c.coin(), -3);
    c.resetCoin();
    QCOMPARE(c.coin(), 0);

    // Coins granted by a reply add up without overflowing; the balance stops at the int range.
    constexpr int big = std::numeric_limits<int>::max();
    c.plusCoin(big);
    c.plusCoin(big);
    QCOMPARE(c.coin(), big);
    c.resetCoin();
    // The first step gives -2147483647. The second would pass the lower end of int, so the balance
    // stops at -2147483648.
    c.minusCoin(big);
    c.minusCoin(big);
    QCOMPARE(c.coin(), std::numeric_limits<int>::min());
    QVERIFY(!c.isPossibleBuy(1));
}

void TestZelCtrl::administratorList_data() {
    QTest::addColumn<QString>("list");  // "-" for no list at all
    QTest::addColumn<QString>("member");
    QTest::addColumn<bool>("admin");
    // An entry has to match the whole member text exactly. "3" does not match "34", and spaces
    // count on both sides, so the entry " 34" does not match "34" either.
    QTest::newRow("listed") << "12,34" << "34" << true;
    QTest::newRow("leading space") << "12,34" << " 34" << false;
    QTest::newRow("prefix") << "12,34" << "3" << false;
    QTest::newRow("untrimmed entry") << "12, 34" << "34" << false;
    QTest::newRow("no list") << "-" << "12" << false;
}

void TestZelCtrl::administratorList() {
    QFETCH(QString, list);
    ZelCtrl& c = ZelCtrl::gi();
    c.adminList = list == "-" ? QString() : list;
    QFETCH(QString, member);
    QTEST(c.isAdmin(member), "admin");
}

void TestZelCtrl::studyLibrary_data() {
    QTest::addColumn<uint>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("idx");
    QTest::addColumn<bool>("hit");
    // The kind selects the compared field: 1 the category, 2 the book, 3 the lesson name together
    // with its index. Any other kind finds nothing, even with a known name.
    QTest::newRow("category") << 1u << "Cat" << "" << true;
    QTest::newRow("book") << 2u << "Book" << "" << true;
    QTest::newRow("book by category name") << 2u << "Cat" << "" << false;
    QTest::newRow("lesson needs its index") << 3u << "Les" << "" << false;
    QTest::newRow("lesson with index") << 3u << "Les" << "9" << true;
    QTest::newRow("other kind") << 4u << "Cat" << "9" << false;
}

void TestZelCtrl::studyLibrary() {
    QFETCH(uint, kind);
    QFETCH(QString, name);
    QFETCH(QString, idx);
    ZelCtrl& c = ZelCtrl::gi();
    QVERIFY(!c.getStudyLibrary(kind, name, idx));  // no recent lesson
    LessonData last;
    last.category = "Cat";
    last.book = "Book";
    last.name = "Les";
    last.idx = "9";
    c.pushLastLessonData(last);
    // An empty lesson is pushed after the real one, so a lookup that looked only at the newest
    // entry would miss.
    c.pushLastLessonData(LessonData());
    QTEST(c.getStudyLibrary(kind, name, idx), "hit");
}

void TestZelCtrl::levelUpCopiesTheNextLevel() {
    ZelCtrl& c = ZelCtrl::gi();
    c.nextLevelNo = 4;
    c.nextLevelStoneCnt = 2;
    c.nextLevelStoneStep = 3;
    c.nextLevelPoint = 900;
    c.levelUp();
    // The second call must change nothing: levelUp copies the next-level values and neither adds
    // to them nor uses them up.
    c.levelUp();
    QCOMPARE(c.levelNo, 4u);
    QCOMPARE(c.levelStoneCnt, 2u);
    QCOMPARE(c.levelStoneStep, 3u);
    QCOMPARE(c.nextLevelPoint, 900.0);
}

void TestZelCtrl::nextCardLeavesTheWaveAlone() {
    ZelCtrl& c = ZelCtrl::gi();
    // With an empty wave, two calls must give two different new cards and never null.
    const WordCardPtr a = c.nextCardData();
    const WordCardPtr b = c.nextCardData();
    QVERIFY(a && b && a != b);
    const WordCardPtr first = WordCardData::create();
    c.deckWave->append(first);
    c.deckWave->append(WordCardData::create());
    // Once the wave has cards, the first one is returned but stays in the list; taking it out is
    // left to the caller.
    QCOMPARE(c.nextCardData(), first);
    QCOMPARE(c.deckWave->size(), 2);
}

void TestZelCtrl::singletonsAreOne() {
    QCOMPARE(&ZelCtrl::gi(), &ZelCtrl::gi());
    QCOMPARE(&ZelConst::gi(), &ZelConst::gi());
    QCOMPARE(ZelConst::gi().ADD_HP_POINT, 0.0);
    QCOMPARE(ZelConst::gi().RANK_TOTAL, QString(""));
}

void TestZelCtrl::answerMarkingFollowsTheStudy_data() {
    QTest::addColumn<bool>("isSL");
    QTest::addColumn<QString>("shownTemplate");
    QTest::addColumn<uint>("colour");
    // Only a long-term card that is not shown with the review template gets white; the other two
    // cases keep the library's normal colour.
    QTest::newRow("default study") << false << ComponentType::SCRAMBLE << korvane7::Answer::RIGHT_COLOUR;
    QTest::newRow("long-term card") << true << ComponentType::SCRAMBLE << 0xFFFFFFu;
    QTest::newRow("long-term review card") << true << ComponentType::REVIEW << korvane7::Answer::RIGHT_COLOUR;
}

void TestZelCtrl::answerMarkingFollowsTheStudy() {
    QFETCH(bool, isSL);
    QFETCH(QString, shownTemplate);
    QFETCH(uint, colour);
    ZelCtrl& c = ZelCtrl::gi();
    c.isSL = isSL;
    // The card can be used at once because ZelCtrl starts with one, as the test of the defaults
    // checks.
    c.cardData->componentType = shownTemplate;
    QCOMPARE(korvane7::Answer::rightColour(), colour);
}

// The test class lives in a .cpp file, so its moc output has to be included below; without it the
// meta-object code would be missing at link time.
QTEST_GUILESS_MAIN(TestZelCtrl)
#include "tst_ZelCtrl.moc"
