/*
 * Puts a card under a parent that catches its events and checks how the card sets itself up from
 * the dealt word, moves and leaves. Dealing and mode flags come first, then the card is made, then
 * setData builds its template, and the drive calls start the motions. Motions advance by frames,
 * while the clear event that follows a leaving card waits in milliseconds. The deck icon, the
 * word-class labels and the timer are also tested alone, without a card around them.
 */
#include "app/model/ZelCtrl.h"
#include "app/consts/ComponentType.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/TemplateTable.h"
#include "app/model/vo/WordClassData.h"
#include "app/view/study/Card.h"
#include "app/view/study/CardBackGround.h"
#include "app/view/study/IconDeckPosition.h"
#include "app/view/study/IconPin.h"
#include "app/view/study/IconRemainCard.h"
#include "app/view/study/InfoWordClass.h"
#include "app/view/study/PointIcon.h"
#include "app/view/study/StudyBackGround.h"
#include "app/view/study/StudyTimer.h"
#include "app/view/study/StudyTop.h"
#include "app/view/study/WordClassMini.h"
#include "korvane7/event/CustomEvent.h"
#include "StudyViewFixture.h"

#include <QtTest>

using namespace zel;
using zeltest::StudyViewFixture;
using zeltest::TemplateDouble;

namespace {

// The study events that reach the card's parent, by name.
class EventCatcher : public rt::Sprite {
public:
    EventCatcher() { addEventListener(StudyView::CUSTOM_EVENT, this, &EventCatcher::onEvent); }
    void onEvent(korvane7::CustomEvent& e) {
        if (const auto* data = e.eventData()) names << data->eventName;
    }
    QStringList names;
};

} // namespace

// The card host: its template from the table, its starting place and background, the motions
// counted in frames, the clear event, keys, and disposal at any moment.
class tst_CardHost : public QObject {
    Q_OBJECT

    std::unique_ptr<StudyViewFixture> m_run;
    std::shared_ptr<EventCatcher> m_parent;

    // A test that needs a certain starting side or background has to deal the card and set the
    // wave type before this call: the review and long-term tests find both already chosen when it
    // returns, ahead of setData.
    std::shared_ptr<Card> makeCard() {
        auto card = std::make_shared<Card>();
        m_parent->addChild(card);
        return card;
    }

private Q_SLOTS:
    void init() {
        m_run = std::make_unique<StudyViewFixture>(QStringList{ZelCMD::STUDY_NEXT_CARD});
        m_parent = std::make_shared<EventCatcher>();
        m_run->host->addChild(m_parent);
    }
    void cleanup() {
        m_parent.reset();
        m_run.reset();
    }

    void aCardTakesItsTemplateByDeckAndShowsTheDeck_data() {
        QTest::addColumn<QString>("deck");
        QTest::addColumn<QString>("prevDeck");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("icon");
        // The icon frame is the deck number plus one: a new card shows 1, D1 shows 2, D3 shows 4
        // and D8 shows 9.
        QTest::newRow("new card") << DeckType::DECKN << QString() << ComponentType::PREVIEW << 1;
        QTest::newRow("D1") << DeckType::DECK1 << QString() << ComponentType::OX << 2;
        QTest::newRow("D3") << DeckType::DECK3 << QString() << ComponentType::TEST_CHOICE_EK << 4;
        QTest::newRow("D8") << DeckType::DECK8 << QString() << ComponentType::TEST_CHOICE_KE << 9;
        // An empty deck chooses by the previous deck; the icon shows frame 1.
        QTest::newRow("by previous deck") << QString() << DeckType::DECK2 << ComponentType::MATCH_WORD << 1;
    }
    void aCardTakesItsTemplateByDeckAndShowsTheDeck() {
        QFETCH(QString, deck);
        QFETCH(QString, prevDeck);
        QFETCH(QString, type);
        QFETCH(int, icon);
        ZelCtrl::gi().studyType = ZelCtrl::STUDY_TYPE_DEFAULT;
        auto dealt = StudyViewFixture::deal(deck);
        dealt->prevDeck = prevDeck;
        auto card = makeCard();
        QCOMPARE(card->setData(dealt), Card::SetUp::Ready);
        QCOMPARE(dealt->componentType, type);
        QVERIFY(card->component());
        QCOMPARE(card->component()->parent() != nullptr, true);
        QCOMPARE(card->deckIcon()->frame(), icon);
        QVERIFY(card->deckIcon()->isShown());
        QCOMPARE(card->y(), -1334.0);
        QCOMPARE(card->bg()->frame(), 1);
        QCOMPARE(card->bg()->y(), 122.0);
    }

    void aTypeTheTableLacksBuildsNothing() {
        // The type stays listed but has an empty maker, and setData reports NoTemplate without
        // leaving a component behind. A name the table does not know, tried at the end, gives null
        // from make().
        TemplateTable::replaceForTests(ComponentType::OX, {});
        auto card = makeCard();
        QCOMPARE(card->setData(StudyViewFixture::deal(DeckType::DECK1)), Card::SetUp::NoTemplate);
        QVERIFY(!card->component());
        QVERIFY(TemplateTable::types().contains(ComponentType::OX));
        QVERIFY(!TemplateTable::make(QStringLiteral("NO_SUCH_TYPE"), true));
    }

    void aTemplateWhoseInitFailsIsNotAdded() {
        TemplateDouble::initFails = true;
        auto card = makeCard();
        QCOMPARE(card->setData(StudyViewFixture::deal(DeckType::DECK1)), Card::SetUp::InitFailed);
        // Unlike NoTemplate, this result leaves the component on the card, without a parent.
        QVERIFY(card->component());
        QVERIFY(!card->component()->parent());
    }

    void aReviewCardStartsLeftAndSlidesInWithoutOvershoot() {
        ZelCtrl::gi().waveType = ZelCtrl::WAVE_REVIEW;
        StudyViewFixture::deal(DeckType::DECK2, true);
        auto card = makeCard();
        QCOMPARE(card->x(), -750.0);
        QCOMPARE(card->bg()->frame(), 4);
        QCOMPARE(card->bg()->y(), 90.0);
        QCOMPARE(card->setData(ZelCtrl::gi().cardData), Card::SetUp::Ready);
        QVERIFY(!card->deckIcon()->isShown());
        card->driveIn();
        int frames = 0;
        // The limit of 100 frames makes a motion that does not end fail the checks after the loop
        // instead of hanging the run. The x is tested after each frame, since an overshoot past 0
        // could be gone again by the end.
        while (card->isMovingX() && frames < 100) {
            m_run->frames(1);
            ++frames;
            QVERIFY(card->x() <= 0);
        }
        QCOMPARE(card->x(), 0.0);
        QVERIFY2(frames >= 12 && frames <= 14, qPrintable(QString::number(frames)));
        m_run->advance(1000);
        QVERIFY(m_parent->names.isEmpty()); // no clear event after a slide-in
    }

    void aStudyCardDropsInFromAbove() {
        StudyViewFixture::deal(DeckType::DECK1);
        auto card = makeCard();
        card->setData(ZelCtrl::gi().cardData);
        card->driveIn();
        m_run->frames(1);
        QVERIFY(card->y() > -1334.0 && card->y() < 0);
        m_run->frames(60);
        QCOMPARE(card->y(), 0.0);
    }

    void aJudgedCardLeavesInThreeFramesThenClears_data() {
        QTest::addColumn<bool>("right");
        QTest::newRow("right answer: to the right") << true;
        QTest::newRow("wrong answer: to the left") << false;
    }
    void aJudgedCardLeavesInThreeFramesThenClears() {
        QFETCH(bool, right);
        auto dealt = StudyViewFixture::deal(DeckType::DECK1);
        auto card = makeCard();
        card->setData(dealt);
        card->setY(0);
        dealt->isRightMove = right;
        card->driveOut();
        const double sign = right ? 1 : -1;
        m_run->frames(1);
        // The steps shrink from 383.33 to 255.56 to 211.11, which add up to 850; a wrong answer
        // mirrors them with a minus sign. The first two stops are fractions and are compared
        // rounded, the last one exactly.
        QCOMPARE(qRound(card->x()), qRound(sign * 383.33));
        m_run->frames(1);
        QCOMPARE(qRound(card->x()), qRound(sign * 638.89));
        m_run->frames(1);
        QCOMPARE(card->x(), sign * 850);
        QVERIFY(!card->isMovingX());
        // The clear event is due 300 ms after the card has come to rest, so 299 ms must pass in
        // silence.
        m_run->advance(299);
        QVERIFY(m_parent->names.isEmpty());
        m_run->advance(1);
        QCOMPARE(m_parent->names, QStringList{StudyView::EVENT_CLEAR_CARD});
    }

    void aNewMotionReplacesTheOneUnderWay() {
        auto dealt = StudyViewFixture::deal(DeckType::DECK1);
        auto card = makeCard();
        card->setData(dealt);
        card->driveOut(); // to the left
        m_run->frames(1);
        card->driveOutReviewNext(); // to the right, clearing at once
        m_run->frames(20);
        QCOMPARE(card->x(), 850.0);
        // driveOutReviewNext clears with no wait, and advancing by 0 lets a timer that is already
        // due fire.
        m_run->advance(0);
        QCOMPARE(m_parent->names, QStringList{StudyView::EVENT_CLEAR_CARD});
        // The replaced motion had a clear of its own, 300 ms after its end; a full second proves
        // that it went with the motion.
        m_run->advance(1000);
        QCOMPARE(m_parent->names.size(), 1);
    }

    void leavingMidMotionOrBeforeTheClearSendsNothing_data() {
        QTest::addColumn<int>("framesBeforeDispose");
        // The slide takes three frames: 1 is inside it, and 5 is past it but before the clear.
        QTest::newRow("mid slide") << 1;
        QTest::newRow("at rest, before the clear") << 5;
    }
    void leavingMidMotionOrBeforeTheClearSendsNothing() {
        QFETCH(int, framesBeforeDispose);
        auto dealt = StudyViewFixture::deal(DeckType::DECK1);
        auto card = makeCard();
        card->setData(dealt);
        // Held here because the card lets go of its children on disposal, and the component's
        // state is read afterwards.
        auto component = card->component();
        card->driveOut();
        m_run->frames(framesBeforeDispose);
        card->dispose();
        card->dispose(); // the study view disposes a card twice
        QVERIFY(component->isDisposed());
        QVERIFY(!card->parent());
        QCOMPARE(card->numChildren(), 0);
        m_run->frames(10);
        m_run->advance(1000);
        QVERIFY(m_parent->names.isEmpty());
        card->driveOut(); // a late engine notification on a gone card
        card->pressNumber(49);
        card->iconGrow();
        m_run->frames(10);
        QVERIFY(m_parent->names.isEmpty());
    }

    void keysReachTheTemplate() {
        auto card = makeCard();
        card->setData(StudyViewFixture::deal(DeckType::DECK1));
        card->pressNumber(49);
        card->pressEtc(48);
        // pressEnter takes no code and reaches the template as key 13, while clickEnter goes
        // another way and counts as a check, not as a key.
        card->pressEnter();
        QCOMPARE(TemplateDouble::last()->keys, (QList<int>{49, 48, 13}));
        card->clickEnter();
        QCOMPARE(TemplateDouble::last()->checks, 1);
    }

    void aLongTermCardIsUnstarredAndShowsNoDeck() {
        ZelCtrl::gi().isSL = true;
        auto dealt = StudyViewFixture::deal(DeckType::DECKL1, true);
        auto card = makeCard();
        QCOMPARE(card->bg()->frame(), 3); // chosen from the star before it was dropped
        // The star is dropped in setData, so the background had to be read before this call.
        card->setData(dealt);
        QVERIFY(!dealt->isPin());
        QVERIFY(!card->bg()->visible());
        QVERIFY(!card->deckIcon()->visible());
    }

    void theDeckIconMovesWhereTheCardGoes_data() {
        QTest::addColumn<QString>("deck");
        QTest::addColumn<uint>("wrong");
        QTest::addColumn<uint>("correct");
        QTest::addColumn<bool>("easy");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("init");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // Frames again stand for the deck number plus one. A new card answered right goes from 1
        // to 9, the frame of D8, but in easy mode to 5, that of D4. From D4 a card without a miss
        // also goes to 9, and one with a miss moves a single step, from 5 to 6.
        QTest::newRow("new card, right") << DeckType::DECKN << 0u << 0u << false << ComponentType::PREVIEW << false << 1 << 9;
        QTest::newRow("new card, easy mode") << DeckType::DECKN << 0u << 0u << true << ComponentType::OX << false << 1 << 5;
        QTest::newRow("D4 without a miss") << DeckType::DECK4 << 0u << 1u << false << ComponentType::PREVIEW << false << 5 << 9;
        QTest::newRow("D4 after a miss") << DeckType::DECK4 << 1u << 1u << false << ComponentType::PREVIEW << false << 5 << 6;
        QTest::newRow("three right, no miss") << DeckType::DECK2 << 0u << 3u << false << ComponentType::MATCH_WORD << false << 3 << 9;
        QTest::newRow("a miss goes back to D1") << DeckType::DECK5 << 1u << 2u << false << ComponentType::LISTEN_CHOICE_WORD << true << 6 << 2;
    }
    void theDeckIconMovesWhereTheCardGoes() {
        QFETCH(QString, deck);
        QFETCH(uint, wrong);
        QFETCH(uint, correct);
        QFETCH(bool, easy);
        QFETCH(QString, type);
        QFETCH(bool, init);
        QFETCH(int, before);
        QFETCH(int, after);
        ZelCtrl::gi().isEasyMode = easy;
        auto dealt = StudyViewFixture::deal(deck);
        dealt->cntWrong = wrong;
        dealt->cntCorrect = correct;
        dealt->componentType = type;
        IconDeckPosition icon;
        icon.setData(ZelCtrl::gi().getDeckIcon(deck));
        QCOMPARE(icon.frame(), before);
        // plusUp gets no card, so it works from the one dealt last; the miss and right counts, the
        // type and easy mode must be in place before this call.
        icon.plusUp(init);
        QCOMPARE(icon.frame(), after);
    }

    void aStarredCardsIconStaysWhileItsBackgroundChanges() {
        auto dealt = StudyViewFixture::deal(DeckType::DECK1, true);
        auto card = makeCard();
        card->setData(dealt);
        // iconGrow does not move the icon of a starred card: D1 stays on frame 2.
        card->iconGrow();
        QCOMPARE(card->deckIcon()->frame(), 2);
        card->setBg(StudyView::BG_STUDY);
        QCOMPARE(card->bg()->frame(), 1);
        IconDeckPosition icon;
        // Number 0 hides the icon, and a number beyond the last frame is held at 10, as 40 shows.
        icon.setData(0);
        QVERIFY(!icon.isShown());
        icon.setData(40);
        QCOMPARE(icon.frame(), 10);
    }

    void wordClassesInKorean_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("mini");
        QTest::addColumn<QString>("full");
        // Codes such as a and ad, or pre and pro, share their first letters, so a code has to be
        // matched whole. QTestData reads these plain literals as UTF-8, so the file must be saved
        // in that encoding.
        QTest::newRow("v") << "v" << "동" << "동사";
        QTest::newRow("ad") << "ad" << "부" << "부사";
        QTest::newRow("a") << "a" << "형" << "형용사";
        QTest::newRow("pro") << "pro" << "대" << "대명사";
        QTest::newRow("con") << "con" << "접" << "접속사";
        QTest::newRow("det") << "det" << "한" << "한정사";
        QTest::newRow("pre") << "pre" << "전" << "전치사";
        QTest::newRow("n") << "n" << "명" << "명사";
        // A code outside the list comes back as it is in both forms, so the label still shows
        // something.
        QTest::newRow("unknown") << "x" << "x" << "x";
    }
    void wordClassesInKorean() {
        QFETCH(QString, code);
        QFETCH(QString, mini);
        QFETCH(QString, full);
        QCOMPARE(WordClassData::getMini(code), mini);
        QCOMPARE(WordClassData::getFull(code), full);
        WordClassMini mark;
        mark.setData(code);
        QCOMPARE(mark.text(), mini);
        InfoWordClass label;
        label.setData(code);
        QCOMPARE(label.text(), full);
        // Called without a code, setData empties the label.
        label.setData();
        QCOMPARE(label.text(), QString());
    }

    void theTimerCountsDownWithAFreshRingEachSecond() {
        StudyTimer timer;
        QCOMPARE(timer.currentTime(), 0);
        QCOMPARE(timer.progressMc()->currentFrame(), 1);
        QVERIFY(!timer.progressMc()->isPlaying());
        for (int n = 5; n >= 1; --n) {
            timer.setNumber(n);
            QCOMPARE(timer.numMc()->currentFrame(), n);
            QCOMPARE(timer.progressMc()->currentFrame(), 2);
            QVERIFY(timer.progressMc()->isPlaying());
            // setNumber starts the ring at frame 2, so this many steps land on SECOND_HALF_FRAME,
            // where the child to100 is present and shows the same number.
            m_run->frames(StudyTimerProgress::SECOND_HALF_FRAME - 2);
            QCOMPARE(timer.progressMc()->currentFrame(), StudyTimerProgress::SECOND_HALF_FRAME);
            auto to100 = std::dynamic_pointer_cast<rt::MovieClip>(timer.progressMc()->getChildByName(QStringLiteral("to100")));
            QVERIFY(to100);
            QCOMPARE(to100->currentFrame(), n);
            // The run spans the second: the ring never rests (empty) before the next number.
            m_run->frames(61 - StudyTimerProgress::SECOND_HALF_FRAME);
            // From frame 2 to 61 is 59 steps whatever SECOND_HALF_FRAME is; the 60th step brings
            // the ring back to rest on frame 1.
            QCOMPARE(timer.progressMc()->currentFrame(), 61);
            QVERIFY(timer.progressMc()->isPlaying());
            m_run->frames(1); // the run ends and the ring rests
            QCOMPARE(timer.progressMc()->currentFrame(), 1);
            QVERIFY(!timer.progressMc()->isPlaying());
        }
        timer.setNumber(0);
        QCOMPARE(timer.numMc()->currentFrame(), StudyTimer::TIME_UP_FRAME);
        // After the time is up currentTime reads 1; a timer not yet started gives 0.
        QCOMPARE(timer.currentTime(), 1);
    }

    void stoppingTheTimerFreezesTheRing() {
        StudyTimer timer;
        timer.setNumber(3);
        m_run->frames(4);
        // The frame is read just before the stop and compared after 30 more frames; the number
        // stays on show as well.
        const int frame = timer.progressMc()->currentFrame();
        timer.stop();
        m_run->frames(30);
        QCOMPARE(timer.progressMc()->currentFrame(), frame);
        QCOMPARE(timer.numMc()->currentFrame(), 3);
        QCOMPARE(timer.currentTime(), 3);
    }
};

QTEST_MAIN(tst_CardHost)
#include "tst_CardHost.moc"
