/*
 * Pins down how FlowDuck treats a single card: which template getComponentType shows it with, and
 * how setCorrectLogic, setWrongLogic and setReviewLogic change its deck, counters and pin. The
 * cards come straight from the fixture and no collection runs, so each decision is seen by itself.
 * The parts depend on each other: the template step marks a new card with isAtypeJump, which the
 * correct answer reads; a wrong answer marks the card for review and may pin it; the pin type then
 * picks the template. Wrong answers also raise ctrl.cntFailWord, which correct answers and review
 * passes leave alone.
 */
#include "app/consts/ComponentType.h"
#include "app/model/flow/FlowDuck.h"
#include "app/model/flow/FlowError.h"
#include "app/model/flow/FlowFixture.h"

#include <QtTest>

using flowtest::FlowFixture;
using zel::ComponentType;
using zel::FlowDuck;
using zel::WordCardData;
using zel::WordCardPtr;
using zel::ZelCtrl;

namespace {

// The values serve as column numbers in the template table below, so a new mode needs the same
// place there and in modeNames.
enum Mode { PLAIN, EASY, RANDOM_NEW, WRITE8, EASY_WRITE8 };

// Writes all three flags on each call, so a new mode replaces the earlier one; EASY_WRITE8 sets
// two of them.
void setMode(ZelCtrl& ctrl, int mode) {
    ctrl.isEasyMode = mode == EASY || mode == EASY_WRITE8;
    ctrl.isRandomNewWord = mode == RANDOM_NEW;
    ctrl.isDeck8WriteMode = mode == WRITE8 || mode == EASY_WRITE8;
}

} // namespace

class TestFlowDuckMoves : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Crosses 14 deck codes with 5 modes into 70 rows. Easy mode changes D4 and D6; the writing
    // mode changes D8 unless easy mode is on too; the codes X, L0 and M have no template of their
    // own and get OX.
    void templatePerDeckAndMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("deck");
        QTest::addColumn<QString>("expected");
        const QList<std::pair<QString, QStringList>> table = {
            // deck: plain, easy, random new words, deck-8 writing, easy with deck-8 writing
            {"D1", {"OX", "OX", "OX", "OX", "OX"}},
            {"D2", {"MATCH_WORD", "MATCH_WORD", "MATCH_WORD", "MATCH_WORD", "MATCH_WORD"}},
            {"D3", {"TEST_CHOICE_EK", "TEST_CHOICE_EK", "TEST_CHOICE_EK", "TEST_CHOICE_EK", "TEST_CHOICE_EK"}},
            {"D4", {"PREVIEW", "MATCH_WORD", "PREVIEW", "PREVIEW", "MATCH_WORD"}},
            {"D5", {"LISTEN_CHOICE_WORD", "LISTEN_CHOICE_WORD", "LISTEN_CHOICE_WORD", "LISTEN_CHOICE_WORD", "LISTEN_CHOICE_WORD"}},
            {"D6", {"SCRAMBLE", "OX", "SCRAMBLE", "SCRAMBLE", "OX"}},
            {"D7", {"CHOICE_EK", "CHOICE_EK", "CHOICE_EK", "CHOICE_EK", "CHOICE_EK"}},
            {"D8", {"TEST_CHOICE_KE", "TEST_CHOICE_KE", "TEST_CHOICE_KE", "SENTENCE_WRITE", "TEST_CHOICE_KE"}},
            {"L1", {"SCRAMBLE", "SCRAMBLE", "SCRAMBLE", "SCRAMBLE", "SCRAMBLE"}},
            {"L2", {"LINK", "LINK", "LINK", "LINK", "LINK"}},
            {"L3", {"SENTENCE_WRITE", "SENTENCE_WRITE", "SENTENCE_WRITE", "SENTENCE_WRITE", "SENTENCE_WRITE"}},
            {"X", {"OX", "OX", "OX", "OX", "OX"}},
            {"L0", {"OX", "OX", "OX", "OX", "OX"}},
            {"M", {"OX", "OX", "OX", "OX", "OX"}},
        };
        const char* modeNames[] = {"plain", "easy", "random new", "deck-8 write", "easy + deck-8 write"};
        for (const auto& [deck, byMode] : table)
            for (int m = 0; m < 5; ++m)
                QTest::addRow("%s %s", qPrintable(deck), modeNames[m]) << m << deck << byMode.at(m);
    }
    void templatePerDeckAndMode() {
        QFETCH(int, mode);
        QFETCH(QString, deck);
        QFETCH(QString, expected);
        FlowFixture f;
        setMode(f.ctrl(), mode);
        FlowDuck flow;
        WordCardPtr c = f.card(1, deck);
        QCOMPARE(flow.getComponentType(*c, deck), expected);
        QVERIFY(!c->isAtypeJump);
    }

    void newCardTemplates() {
        FlowFixture f;
        {
            FlowDuck flow;
            WordCardPtr c = f.card(1, "N");
            QCOMPARE(flow.getComponentType(*c, "N"), ComponentType::PREVIEW);
            // Read later by setCorrectLogic, which sends a card with this mark from N straight to
            // D8.
            QVERIFY(c->isAtypeJump);
        }
        for (int mode : {EASY, RANDOM_NEW}) {
            // Set before the flow is built, since the flow fills its bag of templates from the
            // mode at that moment; hence also a new flow for each mode.
            setMode(f.ctrl(), mode);
            FlowDuck flow;
            WordCardPtr c = f.card(1, "N");
            const QString t = flow.getComponentType(*c, "N");
            const QStringList group = mode == EASY ? ComponentType::NEW_CARD_RANDOM_EASY : ComponentType::NEW_CARD_RANDOM;
            QVERIFY2(group.contains(t), qPrintable(t));
            QVERIFY(!c->isAtypeJump);
        }
    }

    // Tests the order of precedence: a review wave beats everything, then comes the pin type in a
    // default study, then the deck.
    void reviewWaveAndPinnedCards() {
        FlowFixture f;
        FlowDuck flow;
        f.ctrl().studyType = ZelCtrl::STUDY_TYPE_DEFAULT;
        WordCardPtr pinned = f.card(1, "D8");
        pinned->setIsPin(true);
        pinned->pinDeckType = 5;
        QCOMPARE(flow.getComponentType(*pinned, "D8"), ComponentType::LISTEN_CHOICE_WORD);
        pinned->pinDeckType = 0; // no pin deck reads as D1
        QCOMPARE(flow.getComponentType(*pinned, "D8"), ComponentType::OX);
        f.ctrl().studyType = 0; // pins steer templates only in a default study
        QCOMPARE(flow.getComponentType(*pinned, "D8"), ComponentType::TEST_CHOICE_KE);
        f.ctrl().waveType = ZelCtrl::WAVE_REVIEW;
        for (const char* deck : {"N", "D1", "D8", "L2"}) {
            WordCardPtr c = f.card(2, deck);
            QCOMPARE(flow.getComponentType(*c, deck), ComponentType::REVIEW);
            QVERIFY(!c->isAtypeJump);
        }
        QCOMPARE(flow.getComponentType(*pinned, "D8"), ComponentType::REVIEW);
    }

    // Every template of the group once, in random order, then a fresh bag; a mode change waits
    // until the bag is used up.
    void bagDealsEachTemplateOncePerFill() {
        for (unsigned seed = 1; seed <= 30; ++seed) {
            FlowFixture f(seed);
            setMode(f.ctrl(), RANDOM_NEW);
            FlowDuck flow;
            QCOMPARE(flow.randomList(), ComponentType::NEW_CARD_RANDOM);
            QStringList first;
            for (int i = 0; i < 6; ++i) first.append(flow.getComponentType(*f.card(1, "N"), "N"));
            QCOMPARE(QSet<QString>(first.begin(), first.end()).size(), 6);
            // The bag is not refilled when its last template goes but when the next card asks, so
            // a change of mode takes effect at that point.
            QVERIFY(flow.randomList().isEmpty());
            QStringList second;
            for (int i = 0; i < 6; ++i) second.append(flow.getComponentType(*f.card(1, "N"), "N"));
            QCOMPARE(QSet<QString>(second.begin(), second.end()), QSet<QString>(first.begin(), first.end()));

            // Switch to easy mode with two templates left in the normal bag.
            for (int i = 0; i < 4; ++i) flow.getComponentType(*f.card(1, "N"), "N");
            setMode(f.ctrl(), EASY);
            QStringList tail;
            for (int i = 0; i < 2; ++i) tail.append(flow.getComponentType(*f.card(1, "N"), "N"));
            for (const QString& t : tail) QVERIFY(ComponentType::NEW_CARD_RANDOM.contains(t));
            QStringList easy;
            // The next draw refills from the easy group, and five draws are enough to deal all of
            // it.
            for (int i = 0; i < 5; ++i) easy.append(flow.getComponentType(*f.card(1, "N"), "N"));
            QCOMPARE(QSet<QString>(easy.begin(), easy.end()),
                     QSet<QString>(ComponentType::NEW_CARD_RANDOM_EASY.begin(), ComponentType::NEW_CARD_RANDOM_EASY.end()));
        }
        // Dealing uses up the flow's own list; if it took templates from the shared constants,
        // later flows would find them gone.
        QCOMPARE(ComponentType::getNewCardGrp().size(), 6); // the constant groups stay whole
    }

    void bagOfAnEasyFlowStartsWithTheEasyGroup() {
        FlowFixture f;
        setMode(f.ctrl(), EASY);
        FlowDuck flow;
        QCOMPARE(flow.randomList(), ComponentType::NEW_CARD_RANDOM_EASY);
        QCOMPARE(flow.collectMax, 6);
        QCOMPARE(flow.name, QString("FlowDuck"));
    }

    // The correct-answer table, row by row.
    void correctMoves_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<uint>("wrongs");
        QTest::addColumn<bool>("jump");
        QTest::addColumn<QString>("shownWith");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("know");
        // The jump mark decides before the counters and the template do: even with a wrong answer
        // and OX the card goes to D8, and isKnow stays false.
        QTest::newRow("N with the preview jump") << "N" << 0u << true << "PREVIEW" << "D8" << false;
        QTest::newRow("N jump even after a wrong") << "N" << 1u << true << "OX" << "D8" << false;
        // Without the mark, a new card goes to D8 as known if it has no wrong answer and was shown
        // with PREVIEW or SENTENCE_WRITE. If either condition fails it goes to D4, as with
        // MATCH_WORD or after one wrong answer.
        QTest::newRow("N known at once, preview") << "N" << 0u << false << "PREVIEW" << "D8" << true;
        QTest::newRow("N known at once, writing") << "N" << 0u << false << "SENTENCE_WRITE" << "D8" << true;
        QTest::newRow("N by matching") << "N" << 0u << false << "MATCH_WORD" << "D4" << false;
        QTest::newRow("N writing after a wrong") << "N" << 1u << false << "SENTENCE_WRITE" << "D4" << false;
        QTest::newRow("D1") << "D1" << 3u << false << "OX" << "D2" << false;
        QTest::newRow("D2") << "D2" << 0u << false << "" << "D3" << false;
        QTest::newRow("D3") << "D3" << 0u << false << "" << "D4" << false;
        // D4 and D5 skip to D8 for a card with no wrong answer; a single one makes it take the
        // long way through D5, D6 and D7.
        QTest::newRow("D4 never wrong") << "D4" << 0u << false << "" << "D8" << false;
        QTest::newRow("D4 once wrong") << "D4" << 1u << false << "" << "D5" << false;
        QTest::newRow("D5 never wrong") << "D5" << 0u << false << "" << "D8" << false;
        QTest::newRow("D5 once wrong") << "D5" << 1u << false << "" << "D6" << false;
        QTest::newRow("D6") << "D6" << 0u << false << "" << "D7" << false;
        QTest::newRow("D7") << "D7" << 0u << false << "" << "D8" << false;
        QTest::newRow("D8") << "D8" << 9u << false << "" << "L1" << false;
        QTest::newRow("L0 among the new cards") << "L0" << 0u << false << "OX" << "L1" << false;
        // A deck without a move keeps the card, yet the answer still counts: the counters rise as
        // for other decks, and prevDeck ends up equal to the deck.
        QTest::newRow("L2 has no move") << "L2" << 0u << false << "" << "L2" << false;
        QTest::newRow("M has no move") << "M" << 0u << false << "" << "M" << false;
    }
    void correctMoves() {
        QFETCH(QString, from);
        QFETCH(uint, wrongs);
        QFETCH(bool, jump);
        QFETCH(QString, shownWith);
        QFETCH(QString, to);
        QFETCH(bool, know);
        FlowFixture f;
        FlowDuck flow;
        WordCardPtr c = f.card(1, from);
        c->cntWrong = wrongs;
        c->isAtypeJump = jump;
        c->componentType = shownWith;
        // Starting values other than 0 make each change visible: 2 right answers become 3, the run
        // of right ones goes from 1 to 2, and the run of wrong ones drops from 4 to 0.
        c->cntCorrect = 2;
        c->cntComboC = 1;
        c->cntComboW = 4;
        QCOMPARE(flow.setCorrectLogic(*c), to);
        QCOMPARE(c->deck, to);
        QCOMPARE(c->prevDeck, from);
        QCOMPARE(c->isKnow, know);
        QCOMPARE(c->cntCorrect, 3u);
        QCOMPARE(c->cntComboC, 2u);
        QCOMPARE(c->cntComboW, 0u);
        QCOMPARE(c->cntWrong, wrongs);
        QCOMPARE(f.ctrl().cntFailWord, 0u);
    }

    void correctLogicRefusesPinnedAndReviewCards() {
        FlowFixture f;
        FlowDuck flow;
        for (int kind = 0; kind < 2; ++kind) {
            WordCardPtr c = f.card(1, "D3");
            if (kind == 0)
                c->setIsPin(true);
            else
                c->isReview = true;
            const WordCardPtr before = WordCardData::cloneData(*c);
            // The first call checks the type of the exception, the second its text. The card has
            // then been refused twice and must still match the copy, so the refusal has to come
            // before any of these fields changes.
            QVERIFY_THROWS_EXCEPTION(zel::FlowError, flow.setCorrectLogic(*c));
            try {
                flow.setCorrectLogic(*c);
            } catch (const zel::FlowError& e) {
                QCOMPARE(QString(e.what()), QString("Erroe case 00101010jj3"));
            }
            QCOMPARE(c->deck, before->deck);
            QCOMPARE(c->cntCorrect, before->cntCorrect);
            QCOMPARE(c->prevDeck, before->prevDeck);
        }
    }

    // The wrong-answer rule for unpinned cards, row by row.
    void wrongMoves_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("prev");
        QTest::newRow("N") << "N" << "D1" << "N";
        // With no deck to come from, prevDeck is filled with the target D1 and does not stay
        // empty.
        QTest::newRow("no deck") << "" << "D1" << "D1";
        // The target is the start of the card's half: D1 to D4 fall back to D1, and D5 to D8 fall
        // back to D5.
        for (const char* d : {"D1", "D2", "D3", "D4"}) QTest::newRow(d) << d << "D1" << d;
        for (const char* d : {"D5", "D6", "D7", "D8"}) QTest::newRow(d) << d << "D5" << d;
        QTest::newRow("L0") << "L0" << "D1" << "L0";
        QTest::newRow("L1") << "L1" << "D1" << "L1";
        QTest::newRow("unknown") << "X" << "D1" << "X";
    }
    void wrongMoves() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, prev);
        FlowFixture f;
        FlowDuck flow;
        WordCardPtr c = f.card(1, from);
        // Set for every row so that the check can tell when it is cleared: a failed card from N
        // loses the mark, the others keep it.
        c->isAtypeJump = true;
        c->cntComboC = 3;
        QCOMPARE(flow.setWrongLogic(*c), to);
        QCOMPARE(c->deck, to);
        QCOMPARE(c->prevDeck, prev);
        QCOMPARE(c->virtualDeck, to);
        QVERIFY(c->isReview);
        QCOMPARE(c->cntWrong, 1u);
        QCOMPARE(c->cntComboW, 1u);
        QCOMPARE(c->cntComboC, 0u);
        QCOMPARE(c->isAtypeJump, from != "N");
        QVERIFY(!c->isPin());
        QCOMPARE(f.ctrl().cntFailWord, 1u);
    }

    // The count is compared after it is raised: 2 earlier wrong answers and this one make 3, which
    // pins.
    void thirdWrongAnswerPinsTheCard() {
        FlowFixture f;
        FlowDuck flow;
        WordCardPtr c = f.card(1, "D6");
        c->cntWrong = 2;
        c->cntComboP = 4;
        QCOMPARE(flow.setWrongLogic(*c), QString("D5"));
        QCOMPARE(c->prevDeck, QString("D6"));
        QVERIFY(c->isReview);
        QVERIFY(c->isPin());
        // Taken from the target deck, not from the one the card was in: it came from D6 but fell
        // to D5.
        QCOMPARE(c->pinDeckType, 5u);
        QCOMPARE(c->cntComboP, 0u);
        QVERIFY(c->isSetTruePinNow);
        QVERIFY(!c->isSetFalsePinNow);
        QCOMPARE(c->virtualDeck, QString("D5"));
        QCOMPARE(f.ctrl().cntFailWord, 1u);
        // In its next study wave it is asked with the template of D5.
        f.ctrl().studyType = ZelCtrl::STUDY_TYPE_DEFAULT;
        QCOMPARE(flow.getComponentType(*c, c->deck), ComponentType::LISTEN_CHOICE_WORD);

        WordCardPtr early = f.card(2, "D2");
        // 1 + 1 = 2 stays under the default limit, while the same count pins once setPinCutline is
        // lowered to 2.
        early->cntWrong = 1;
        flow.setWrongLogic(*early);
        QVERIFY(!early->isPin());
        f.ctrl().setPinCutline = 2;
        WordCardPtr d1 = f.card(3, "D3");
        d1->cntWrong = 1;
        flow.setWrongLogic(*d1);
        QVERIFY(d1->isPin());
        QCOMPARE(d1->pinDeckType, 1u);
    }

    // A pinned card counts passes instead of wrong answers; past two, its pin type climbs.
    void pinnedAnswers_data() {
        // The new number of passes decides: 1 and 2 leave the pin type alone, 3 or more raises it
        // by one. After 7 it goes back to 2, so climbing does not lead to type 1 again.
        QTest::addColumn<uint>("comboP");
        QTest::addColumn<uint>("pinType");
        QTest::addColumn<uint>("expectedComboP");
        QTest::addColumn<uint>("expectedPinType");
        QTest::newRow("first pass") << 0u << 3u << 1u << 3u;
        QTest::newRow("second pass") << 1u << 3u << 2u << 3u;
        QTest::newRow("third pass climbs") << 2u << 3u << 3u << 4u;
        QTest::newRow("type 7 wraps to 2") << 2u << 7u << 3u << 2u;
        QTest::newRow("type 1 goes to 2") << 5u << 1u << 6u << 2u;
    }
    void pinnedAnswers() {
        QFETCH(uint, comboP);
        QFETCH(uint, pinType);
        QFETCH(uint, expectedComboP);
        QFETCH(uint, expectedPinType);
        FlowFixture f;
        FlowDuck flow;
        WordCardPtr c = f.card(1, "D7");
        c->setIsPin(true);
        c->cntComboP = comboP;
        c->pinDeckType = pinType;
        // Already above the pin limit, to show that a pinned card's wrong count stays as it is,
        // like its run of right answers.
        c->cntWrong = 5;
        c->cntComboC = 2;
        QCOMPARE(flow.setWrongLogic(*c), QString("D5"));
        QCOMPARE(c->cntComboP, expectedComboP);
        QCOMPARE(c->pinDeckType, expectedPinType);
        QCOMPARE(c->cntWrong, 5u);
        QCOMPARE(c->cntComboC, 2u);
        QVERIFY(c->isPin());
        QVERIFY(c->isReview);
        QCOMPARE(c->isSetTruePinNow, comboP == 0); // marks cleared once passes were counted
        // A pinned card adds to the failed words even if it was answered right, as the
        // conservation study sends right answers of pinned cards here too.
        QCOMPARE(f.ctrl().cntFailWord, 1u);
    }

    void reviewPasses_data() {
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<uint>("comboP");
        QTest::addColumn<bool>("falseNow");
        QTest::addColumn<uint>("expectedComboP");
        QTest::addColumn<bool>("stillPinned");
        QTest::addColumn<bool>("expectedFalseNow");
        QTest::addColumn<bool>("expectedTrueNow");
        QTest::newRow("unpinned") << false << 3u << false << 0u << false << false << false;
        QTest::newRow("unpinned, pin just removed: removal completes") << false << 0u << true << 0u << false << false << false;
        // A pinned card gains one pass per review. The mark of a new pin lasts through the first
        // and goes with the second, when the count was already above 0.
        QTest::newRow("pinned, first pass keeps the marks") << true << 0u << false << 1u << true << false << true;
        QTest::newRow("pinned, second pass clears them") << true << 1u << false << 2u << true << false << false;
    }
    void reviewPasses() {
        QFETCH(bool, pinned);
        QFETCH(uint, comboP);
        QFETCH(bool, falseNow);
        QFETCH(uint, expectedComboP);
        QFETCH(bool, stillPinned);
        QFETCH(bool, expectedFalseNow);
        QFETCH(bool, expectedTrueNow);
        FlowFixture f;
        FlowDuck flow;
        WordCardPtr c = f.card(1, "D2");
        if (pinned) c->setIsPin(true);
        c->cntComboP = comboP;
        c->isSetFalsePinNow = falseNow;
        c->isReview = true;
        c->cntWrong = 2;
        // A passed review leaves the card where it is; the move was made when the wrong answer was
        // given.
        QCOMPARE(flow.setReviewLogic(*c), QString("D2"));
        QCOMPARE(c->deck, QString("D2"));
        QVERIFY(!c->isReview);
        QVERIFY(c->isPassedReview);
        QCOMPARE(c->cntComboP, expectedComboP);
        QCOMPARE(c->isPin(), stillPinned);
        QCOMPARE(c->isSetFalsePinNow, expectedFalseNow);
        QCOMPARE(c->isSetTruePinNow, expectedTrueNow);
        // The wrong count outlives the review, so the card cannot take the shortcuts from D4 and
        // D5 to D8.
        QCOMPARE(c->cntWrong, 2u);
        QCOMPARE(f.ctrl().cntFailWord, 0u);
    }

    // Tests the two shortcuts behind the D4 and D5 rows of the correct-answer table. Each holds
    // for its own deck and a card with no wrong answer: a D5 card fails the D4 test, and one wrong
    // answer ends the D5 shortcut.
    void deck8Jumps() {
        FlowFixture f;
        WordCardPtr d4 = f.card(1, "D4");
        WordCardPtr d5 = f.card(2, "D5");
        QVERIFY(FlowDuck::isJumpDeck8FromDeck4(*d4));
        QVERIFY(!FlowDuck::isJumpDeck8FromDeck4(*d5));
        QVERIFY(FlowDuck::isJumpDeck8Fromdeck5(*d5));
        d5->cntWrong = 1;
        QVERIFY(!FlowDuck::isJumpDeck8Fromdeck5(*d5));
    }
};

QTEST_GUILESS_MAIN(TestFlowDuckMoves)
#include "tst_FlowDuckMoves.moc"
