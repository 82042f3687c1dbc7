#include "app/consts/DeckType.h"
#include "app/view/study/template/MatchWord.h"
#include "app/view/study/template/MatchWordCardComp.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "CardHostRun.h"

#include <QtTest>

using namespace zel;
using zeltest::TemplateRun;

namespace {
const QList<QPair<QString, QString>> LESSON = {{"apple", "사과"}, {"pear", "배"}, {"grape", "포도"}, {"lemon", "레몬"}};
} // namespace

// The matching card through the card host: four flip cards, one turned at a time with its flip
// motion, Enter on the turned card, the star, a Korean question, and fewer than four candidates.
class TestMatchWord : public QObject {
    Q_OBJECT

    std::unique_ptr<TemplateRun> m_run;
    std::shared_ptr<MatchWord> m_match;
    WordCardPtr m_card;

    bool deal(const QString& deck = DeckType::DECK2, bool pinned = false,
              const QList<QPair<QString, QString>>& lesson = LESSON) {
        m_run->words(lesson);
        m_card = m_run->card(deck, QStringLiteral("apple"), QStringLiteral("사과"), pinned);
        m_match = std::dynamic_pointer_cast<MatchWord>(m_run->deal(m_card));
        return m_match != nullptr;
    }
    // The card holding the right candidate, and one holding another.
    int rightCard() const {
        for (int i = 0; i < m_match->cards().size(); ++i)
            if (m_match->cards().at(i)->isCheckAnswer()) return i;
        return -1;
    }
    int wrongCard() const { return rightCard() == 0 ? 1 : 0; }
    bool turn(int i) {
        const bool tapped = m_run->ui.tap(QStringLiteral("MatchWord.card%1.changeBtn").arg(i));
        m_run->ui.frames(6);
        return tapped;
    }
    QList<int> backsUp() const {
        QList<int> up;
        for (int i = 0; i < m_match->cards().size(); ++i)
            if (!m_match->cards().at(i)->isFrontMode()) up << i;
        return up;
    }
    void finish(int afterSoundMs = ZelValues::SET_TIME_NEXT_COMMAND) {
        m_run->soundEnds();
        m_run->run.advance(afterSoundMs);
    }

private Q_SLOTS:
    void init() { m_run = std::make_unique<TemplateRun>(); }
    void cleanup() {
        m_match.reset();
        m_run.reset();
    }

    void fourCardsAskTheWordAndHoldOneCandidateEach() {
        QVERIFY(deal());
        QCOMPARE(m_card->componentType, QStringLiteral("MATCH_WORD"));
        QStringList backs;
        for (const auto& flip : m_match->cards()) {
            QVERIFY(flip->isFrontMode());
            QCOMPARE(flip->questionTf()->text(), QStringLiteral("apple"));
            QVERIFY(flip->questionTf()->visible());
            QVERIFY(!flip->candidateTf()->visible());
            backs << flip->candidate();
        }
        backs.sort();
        QCOMPARE(backs, (QStringList{"레몬", "배", "사과", "포도"}));
        QVERIFY(rightCard() >= 0);
    }

    // The flip takes four frames to the half and two more; the texts hide meanwhile.
    void aCardTurnsWithItsFlip() {
        QVERIFY(deal());
        auto flip = m_match->cards().at(2);
        ZEL_UI(m_run->ui, tap("MatchWord.card2.changeBtn"));
        QVERIFY(!flip->isFrontMode());
        QCOMPARE(flip->bodyFrame(), MatchWordCardComp::FRAME_BACK);
        QVERIFY(!flip->candidateTf()->visible() && !flip->questionTf()->visible());
        QList<double> turned;
        for (int i = 0; i < 6; ++i) {
            m_run->ui.frames(1);
            turned << flip->rotation();
        }
        QVERIFY(turned.at(2) < 90);
        QCOMPARE(turned.at(3), 135.0);
        QVERIFY(turned.at(4) > 135 && turned.at(4) < 180);
        QCOMPARE(turned.at(5), 0.0);
        QVERIFY(!flip->isFlipping());
        QCOMPARE(flip->body()->scaleX(), 1.0);
        QVERIFY(flip->candidateTf()->visible());
        QVERIFY(!m_run->ui.isShown("MatchWord.card2.changeBtn"));
        QVERIFY(m_run->ui.isShown("MatchWord.card2.confirmBtn"));
    }

    // Turning card 2 and then card 3 leaves only card 3 up; Enter checks card 3.
    void oneCardAtATimeAndEnterChecksIt_data() {
        QTest::addColumn<bool>("lastIsRight");
        QTest::newRow("the right one last") << true;
        QTest::newRow("another one last") << false;
    }
    void oneCardAtATimeAndEnterChecksIt() {
        QFETCH(bool, lastIsRight);
        QVERIFY(deal());
        const int last = lastIsRight ? rightCard() : wrongCard();
        const int first = lastIsRight ? wrongCard() : rightCard();
        QVERIFY(turn(first));
        QVERIFY(turn(last));
        QCOMPARE(backsUp(), QList<int>{last});
        ZEL_UI(m_run->ui, tap("MatchWord.enterBtn"));
        QVERIFY(!m_run->ui.canTap("MatchWord.enterBtn"));
        if (lastIsRight) {
            QVERIFY(m_run->ear->heard.contains("points 14"));
            QCOMPARE(m_match->cards().at(last)->bodyFrame(), MatchWordCardComp::FRAME_BACK);
            QVERIFY(m_run->ui.canTap(QStringLiteral("MatchWord.card%1.changeBtn").arg(first))); // still armed
        } else {
            // The right card turns and is marked; the wrong one stays on its back.
            m_run->ui.frames(6);
            QCOMPARE(m_match->cards().at(first)->bodyFrame(), MatchWordCardComp::FRAME_RIGHT);
            QVERIFY(!m_match->cards().at(last)->isFrontMode());
            QVERIFY(!m_match->cards().at(first)->isArmed());
        }
        finish();
        QCOMPARE(m_card->isCorrect, lastIsRight);
        QCOMPARE(m_card->isRightMove, lastIsRight);
        QCOMPARE(m_run->ear->count(StudyView::EVENT_CHECK_ANSWER), 1);
    }

    void enterWithNoCardTurnedIsWrong() {
        QVERIFY(deal());
        ZEL_UI(m_run->ui, tap("MatchWord.enterBtn"));
        m_run->ui.frames(6);
        const auto right = m_match->cards().at(rightCard());
        QVERIFY(!right->isFrontMode());
        QCOMPARE(right->bodyFrame(), MatchWordCardComp::FRAME_RIGHT);
        QCOMPARE(backsUp().size(), 1);
        QVERIFY(!m_run->ear->heard.contains("points 14"));
        finish();
        QVERIFY(!m_card->isCorrect);
        QCOMPARE(m_run->ear->count(StudyView::EVENT_CHECK_ANSWER), 1);
    }

    void aStarredCardEarnsTheStarPointWithTheResult() {
        QVERIFY(deal(DeckType::DECK2, true));
        QVERIFY(!m_run->ui.find("MatchWord.forgetBtn"));
        QVERIFY(turn(rightCard()));
        ZEL_UI(m_run->ui, tap("MatchWord.enterBtn"));
        QCOMPARE(m_run->ear->heard.count("points 14,2"), 1);
    }

    // The star on the right candidate: its point at once, the card starred and booked as a miss,
    // leaving to the right.
    void theStarWhileTheRightCardIsUp() {
        QVERIFY(deal());
        QVERIFY(turn(rightCard()));
        ZEL_UI(m_run->ui, tap("MatchWord.forgetBtn"));
        QCOMPARE(m_run->ear->heard.value(0), QStringLiteral("points 1"));
        QVERIFY(m_card->isPin());
        ZEL_UI(m_run->ui, tap("MatchWord.enterBtn")); // the card takes no more taps
        QVERIFY(!m_run->ear->heard.contains("points 14"));
        finish(CardComponent::FORGET_DELAY_MS);
        QVERIFY(!m_card->isCorrect);
        QVERIFY(m_card->isRightMove);
        QCOMPARE(m_run->ear->count(StudyView::EVENT_CHECK_ANSWER), 1);
    }

    // A D4 card asks its meaning on the fronts and holds English words on the backs.
    void aD4CardAsksTheMeaning() {
        ZelCtrl::gi().isEasyMode = true;
        QVERIFY(deal(DeckType::DECK4));
        QCOMPARE(m_card->componentType, QStringLiteral("MATCH_WORD"));
        QVERIFY(m_match->isKe());
        QStringList backs;
        for (const auto& flip : m_match->cards()) {
            QCOMPARE(flip->questionTf()->text(), QStringLiteral("사과"));
            backs << flip->candidate();
        }
        backs.sort();
        QCOMPARE(backs, (QStringList{"apple", "grape", "lemon", "pear"}));
        QVERIFY(turn(rightCard()));
        QCOMPARE(m_match->cards().at(rightCard())->candidate(), QStringLiteral("apple"));
        ZEL_UI(m_run->ui, tap("MatchWord.enterBtn"));
        finish();
        QVERIFY(m_card->isCorrect);
    }

    // With fewer than four candidates the cards left over are hidden and out of reach; the others
    // work as ever.
    void fewerThanFourCandidates() {
        QVERIFY(deal(DeckType::DECK2, false, {{"apple", "사과"}, {"pear", "배"}}));
        QCOMPARE(m_run->ui.isShown("MatchWord.card2"), false);
        QCOMPARE(m_run->ui.isShown("MatchWord.card3"), false);
        QVERIFY(!m_run->ui.canTap("MatchWord.card3.changeBtn"));
        QVERIFY(rightCard() == 0 || rightCard() == 1);
        QVERIFY(turn(rightCard()));
        ZEL_UI(m_run->ui, tap("MatchWord.enterBtn"));
        finish();
        QVERIFY(m_card->isCorrect);
    }

    // A candidate spelled apart from the meaning counts as it; long ones shrink, by their lines and their width.
    void candidatesOnTheBack_data() {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("right");
        QTest::addColumn<double>("size");
        QTest::newRow("spelled apart") << "사, 과" << true << 0.0;
        QTest::newRow("two lines") << "잘 익은 빨간 사과, 달콤한 과일" << false << 42.0;
        QTest::newRow("three lines") << "아주 긴 뜻, 두 번째 줄, 세 번째 줄" << false << 38.0;
        QTest::newRow("one long line") << "누나, 언니, 여동생" << false << 0.0;
    }
    void candidatesOnTheBack() {
        QFETCH(QString, candidate);
        QFETCH(bool, right);
        QFETCH(double, size);
        QVERIFY(deal());
        m_match->setMakeAnswerData({candidate, "배", "포도", "레몬"});
        const auto flip = m_match->cards().at(0);
        QCOMPARE(flip->isCheckAnswer(), right);
        // The size for its lines at most: smaller when a line would not fit the card's width.
        if (size > 0) QVERIFY(flip->candidateTf()->defaultTextFormat().size.value_or(0) <= size);
        // Every line fits the card's width.
        QVERIFY2(flip->candidateTf()->textWidth() <= flip->candidateTf()->width(), qPrintable(candidate));
        const double middle = flip->candidateTf()->y() + flip->candidateTf()->height() * 0.5;
        QVERIFY(qAbs(middle - flip->body()->y()) < 0.5);
    }

    void leavingWhileTheWordPlaysSendsNothing() {
        QVERIFY(deal());
        QVERIFY(turn(rightCard()));
        ZEL_UI(m_run->ui, tap("MatchWord.enterBtn"));
        m_run->ear->card->dispose();
        finish(1000);
        QCOMPARE(m_run->ear->count(StudyView::EVENT_CHECK_ANSWER), 0);
    }
};

QTEST_MAIN(TestMatchWord)
#include "tst_MatchWord.moc"
