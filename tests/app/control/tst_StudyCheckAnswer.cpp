/*
 * Runs the command that handles an answered card and checks what is left on the card, in the
 * decks, in the save buffer and among the notifications. AnswerFixture registers the command and
 * puts a study type and a matching flow into the shared controller. Its answer() then makes a card
 * current, marks the result and sends the notification, and the command's direct effects are in
 * place when that call returns. Requests are counted only after f.run() has let them go out.
 */
#include "app/consts/ComponentType.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/StudyCheckAnswerCommand.h"
#include "app/model/flow/FlowDuck.h"
#include "app/model/flow/FlowError.h"
#include "app/model/flow/FlowMaster.h"
#include "support/StudyFixture.h"

#include <QtTest>

using namespace zel;
using zeltest::card;
using zeltest::StudyFixture;

namespace {
// Only these two names are recorded, so a test can compare the whole list of notifications and
// still stay exact about their order.
const QStringList HEARD{StudyView::EVENT_TIME_CLEAR, StudyView::EVENT_FADE_OUT_CARD};
const double NOW = 20260105090000.0; // the manual clock's start

// A short-term flow whose correct-answer move meets an impossible card.
class RefusingFlow : public FlowDuck {
public:
    // Only the move for a correct answer throws. The move for a wrong one is inherited unchanged,
    // so the command has something to fall back on.
    QString setCorrectLogic(WordCardData&) override { throw FlowError("impossible card"); }
};

struct AnswerFixture : StudyFixture {
    // Every type other than STUDY_TYPE_DEFAULT gets the long-term flow, so tests can pass 0 as
    // well as STUDY_TYPE_LONG.
    explicit AnswerFixture(uint studyType) : StudyFixture(HEARD) {
        mvc::Facade::instance().registerCommand<StudyCheckAnswerCommand>(ZelCMD::STUDY_CHECK_ANSWER);
        ZelCtrl& ctrl = ZelCtrl::gi();
        // The type, the isSL flag and the class of the flow are set together, because a mix of
        // short-term and long-term values would test a state that no row describes.
        ctrl.studyType = studyType;
        if (studyType == ZelCtrl::STUDY_TYPE_DEFAULT) {
            ctrl.flow = std::make_shared<FlowDuck>();
        } else {
            ctrl.isSL = true;
            ctrl.flow = std::make_shared<FlowMaster>();
            // Enough long-term cards left that single answers wait for a bundle of five.
            for (uint i = 0; i < 3; ++i) ctrl.deckL3->append(card(800 + i, DeckType::DECKL3));
        }
    }
    // Shows `c` and checks the result the template left on it.
    void answer(const WordCardPtr& c, bool correct) {
        // The notification carries no card. The command works on cardData, so it has to be set,
        // along with both result marks, before the send.
        ZelCtrl::gi().cardData = c;
        c->isCorrect = correct;
        c->isRightMove = correct;
        mvc::Facade::instance().sendNotification(ZelCMD::STUDY_CHECK_ANSWER);
    }
};
} // namespace

// What an answer does to its card: the deck logic chosen, the study log, the time, the deck copy,
// the buffer, and the slide-out; in the default study, in long-term single answers and in linked
// bundles.
class tst_StudyCheckAnswer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aDefaultAnswerMovesLogsAndBuffersTheCard_data() {
        // logAdded is what the answer appends to the starting log "Ni". A new card adds know or
        // unknow and a known one t or f, each followed by i, the new deck and another i. A right
        // answer from D3 therefore turns "Ni" into "NitiD4i".
        QTest::addColumn<QString>("deck");
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<bool>("reviewWave");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QString>("newDeck");
        QTest::addColumn<QString>("logAdded");
        // A new card leaves its deck in one of two ways: known at once it jumps to D8, otherwise
        // it starts at D1.
        QTest::newRow("new card known at once") << "N" << false << false << true << "D8" << "knowiD8i";
        QTest::newRow("new card not known") << "N" << false << false << false << "D1" << "unknowniD1i";
        QTest::newRow("right") << "D3" << false << false << true << "D4" << "tiD4i";
        QTest::newRow("wrong") << "D3" << false << false << false << "D1" << "fiD1i";
        // The move and the log part ways here: the card drops to D1 as if the answer were wrong,
        // but the log keeps the t of the real result.
        QTest::newRow("pinned and right: wrong logic") << "D3" << true << false << true << "D1" << "tiD1i";
        // In a review wave the deck stays the same for either result, D3 here and D6 in the next
        // row, and only the t or f in the log tells them apart.
        QTest::newRow("review wave, wrong: review logic") << "D3" << false << true << false << "D3" << "fiD3i";
        QTest::newRow("review wave, right: review logic") << "D6" << false << true << true << "D6" << "tiD6i";
    }
    void aDefaultAnswerMovesLogsAndBuffersTheCard() {
        QFETCH(QString, deck);
        QFETCH(bool, pinned);
        QFETCH(bool, reviewWave);
        QFETCH(bool, correct);
        QFETCH(QString, newDeck);
        QFETCH(QString, logAdded);
        AnswerFixture f(ZelCtrl::STUDY_TYPE_DEFAULT);
        ZelCtrl& ctrl = ZelCtrl::gi();
        if (reviewWave) ctrl.waveType = ZelCtrl::WAVE_REVIEW;
        auto c = card(7, deck);
        c->log = QStringLiteral("Ni");
        c->isAtypeJump = deck == DeckType::DECKN;
        c->componentType = ComponentType::PREVIEW;
        if (pinned) c->setIsPin(true);
        // The deck copy the short-term flow left behind.
        auto copy = c->clone();
        // The clone is a separate object, so changes to c do not reach it. The command has to find
        // it in the old deck, give it the new deck and log, and leave it in the list of the new
        // deck.
        ctrl.getDeck(deck)->append(copy);
        f.answer(c, correct);
        QCOMPARE(c->deck, newDeck);
        QCOMPARE(c->log, QStringLiteral("Ni") + logAdded);
        QCOMPARE(c->lastTest, NOW);
        QCOMPARE(f.notes->names, (QStringList{StudyView::EVENT_TIME_CLEAR, StudyView::EVENT_FADE_OUT_CARD}));
        // The answer waits in the proxy's buffer as one entry.
        QCOMPARE(f.proxy->saveLength(), 1);
        QCOMPARE(copy->deck, newDeck);
        QCOMPARE(copy->log, c->log);
        QVERIFY(ctrl.getDeck(newDeck)->contains(copy));
    }

    void anImpossibleCardIsReportedAndTakenAsWrong() {
        AnswerFixture f(ZelCtrl::STUDY_TYPE_DEFAULT);
        // Replaces the flow that the fixture made, so the correct answer below runs into the
        // exception and the card must go to D1 by the wrong-answer move.
        ZelCtrl::gi().flow = std::make_shared<RefusingFlow>();
        auto c = card(7, DeckType::DECK4);
        f.answer(c, true);
        QCOMPARE(c->deck, DeckType::DECK1);
        // The study must not get stuck on the failure: the card still slides out, and only once.
        QCOMPARE(f.notes->count(StudyView::EVENT_FADE_OUT_CARD), 1);
        // The report goes out as a request to the service, so the loop has to run before it can be
        // counted.
        f.run();
        QCOMPARE(f.requestsTo(QStringLiteral("BoardCommSave.aspx")), 1);
    }

    void aWrongLongTermCardComesBackAsAReview() {
        AnswerFixture f(0);
        ZelCtrl& ctrl = ZelCtrl::gi();
        auto c = card(5, DeckType::DECKL2);
        c->log = QStringLiteral("NiL2i");
        // A second card in the wave makes the position matter: the failed card has to be put in
        // front of it, not behind it.
        ctrl.deckWave->append(card(6, DeckType::DECKL1));
        f.answer(c, false);
        QCOMPARE(c->deck, DeckType::DECKL1);
        QVERIFY(c->isReview);
        QCOMPARE(ctrl.deckWave->first(), c);
        QCOMPARE(ctrl.waveType, ZelCtrl::WAVE_REVIEW);
        // The log is left alone for now. The deck is added only when the review is passed, as the
        // second half of the test shows.
        QCOMPARE(c->log, QStringLiteral("NiL2i"));
        QCOMPARE(f.proxy->saveLength(), 1);
        // Dealt again as a review, its pass clears the mark, logs the deck and is not saved.
        ctrl.deckWave->removeFirst();
        // isCorrect is not set again, so passing the review has to follow from isRightMove alone.
        c->isRightMove = true;
        ctrl.cardData = c;
        mvc::Facade::instance().sendNotification(ZelCMD::STUDY_CHECK_ANSWER);
        QVERIFY(!c->isReview);
        QCOMPARE(c->deck, DeckType::DECKL1);
        QCOMPARE(c->log, QStringLiteral("NiL2iL1i"));
        // Looks at the entry buffered by the first answer, still first after the review; mid(2, 1)
        // is the single character at index 2 of its subInfo.
        QCOMPARE(f.proxy->saveData.entries().first().subInfo.mid(2, 1), QStringLiteral("1"));
        QCOMPARE(ctrl.waveType, ZelCtrl::WAVE_STUDY); // the next card is no review
    }

    void otherLongTermAnswers_data() {
        // log is the whole log here and not just the added part. A wrong answer leaves "Ni" as it
        // was, while a right one adds the new deck and i, as in "NiL2i".
        QTest::addColumn<QString>("deck");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QString>("newDeck");
        QTest::addColumn<QString>("log");
        QTest::addColumn<bool>("backInWave");
        QTest::newRow("wrong from L3") << "L3" << false << "L1" << "Ni" << false;
        QTest::newRow("right from L1") << "L1" << true << "L2" << "NiL2i" << false;
        QTest::newRow("right from L3") << "L3" << true << "M" << "NiMi" << false;
    }
    void otherLongTermAnswers() {
        QFETCH(QString, deck);
        QFETCH(bool, correct);
        QFETCH(QString, newDeck);
        QFETCH(QString, log);
        QFETCH(bool, backInWave);
        AnswerFixture f(ZelCtrl::STUDY_TYPE_LONG);
        ZelCtrl& ctrl = ZelCtrl::gi();
        auto c = card(5, deck);
        c->log = QStringLiteral("Ni");
        f.answer(c, correct);
        QCOMPARE(c->deck, newDeck);
        QCOMPARE(c->log, log);
        QVERIFY(!c->isReview);
        QCOMPARE(ctrl.deckWave->contains(c), backInWave);
        QCOMPARE(ctrl.waveType, ZelCtrl::WAVE_STUDY);
        QCOMPARE(f.proxy->saveLength(), 1);
        // Unlike an answer in the default study, this one sends no EVENT_TIME_CLEAR.
        QCOMPARE(f.notes->names, QStringList{StudyView::EVENT_FADE_OUT_CARD});
    }

    void aLinkedBundleIsAnsweredAndUploadedAtOnce_data() {
        // results holds the answers in card order. waveFront lists, in wave order, the cards of
        // the bundle that were put back into the wave.
        QTest::addColumn<QList<bool>>("results");
        QTest::addColumn<QStringList>("decks");
        QTest::addColumn<QList<uint>>("waveFront");
        QTest::addColumn<uint>("waveType");
        // Failed cards are put at the front one after another, which turns their order round: card
        // 3 goes in first, then card 4 before it, giving 4, 3.
        QTest::newRow("last two wrong") << QList<bool>{true, true, false, false} << QStringList{"L3", "L3", "L1", "L1"}
                                        << QList<uint>{4, 3} << ZelCtrl::WAVE_REVIEW;
        QTest::newRow("all right") << QList<bool>{true, true, true, true} << QStringList{"L3", "L3", "L3", "L3"}
                                   << QList<uint>{} << ZelCtrl::WAVE_STUDY;
    }
    void aLinkedBundleIsAnsweredAndUploadedAtOnce() {
        QFETCH(QList<bool>, results);
        QFETCH(QStringList, decks);
        QFETCH(QList<uint>, waveFront);
        QFETCH(uint, waveType);
        AnswerFixture f(0);
        ZelCtrl& ctrl = ZelCtrl::gi();
        f.service.reply(QStringLiteral("MemberLessonSaveV2.aspx"), R"({"MemberLessonSave":[{"RET_MSG":"1"}]})");
        ctrl.deckWave->append(card(9, DeckType::DECKL1));
        WordCardList cards;
        for (uint i = 1; i <= 4; ++i) {
            auto c = card(i, DeckType::DECKL2);
            c->log = QStringLiteral("Ni");
            c->isCorrect = results.at(i - 1);
            // The marks are set by hand because answer() handles one card and sends at once, while
            // here all four results must be in place before the single notification.
            c->isRightMove = c->isCorrect;
            cards << c;
        }
        ctrl.bundle->append(cards);
        // Only the first card of the bundle is current, yet this one notification has to settle
        // all four.
        ctrl.cardData = cards.first();
        mvc::Facade::instance().sendNotification(ZelCMD::STUDY_CHECK_ANSWER);
        QStringList got;
        for (const auto& c : cards) {
            got << c->deck;
            // The bundle logs the deck the cards came from, L2, for right and wrong ones alike,
            // although the right ones have moved on to L3. A single right answer logs the new deck
            // instead.
            QCOMPARE(c->log, QStringLiteral("NiL2i"));
            QCOMPARE(c->isReview, !c->isCorrect);
        }
        QCOMPARE(got, decks);
        QList<uint> front;
        // Leaves out card 9, which was in the wave before the bundle was answered, so only the
        // order of the returned cards is compared.
        for (const auto& c : *ctrl.deckWave)
            if (c->wIdx != 9) front << c->wIdx;
        QCOMPARE(front, waveFront);
        QCOMPARE(ctrl.waveType, waveType);
        QVERIFY(ctrl.bundle->isEmpty());
        // The bundle slides out as one, so there is a single notification and not one for each
        // card.
        QCOMPARE(f.notes->count(StudyView::EVENT_FADE_OUT_CARD), 1);
        f.run();
        QCOMPARE(f.requestsTo(QStringLiteral("MemberLessonSaveV2.aspx")), 1);
        // One request carries the whole bundle, with the card numbers joined by commas in bundle
        // order.
        QCOMPARE(f.sent(QStringLiteral("MemberLessonSaveV2.aspx"), "LessonItemIdxGrp"), QStringLiteral("1,2,3,4"));
    }
};

QTEST_GUILESS_MAIN(tst_StudyCheckAnswer)
#include "tst_StudyCheckAnswer.moc"
