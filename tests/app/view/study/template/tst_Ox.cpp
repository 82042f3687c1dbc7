/*
 * Plays the O/X card inside the card host: deal() sets up the lesson and the card, press() answers
 * O or X, and finish() lets the spoken word end and the following pause run out. Outcomes are read
 * from the events and points collected by the fixture's ear, from the text, colour and frames on
 * screen, and from the flags on the card. A decision shows on screen and in the points at once,
 * while the check event comes after the sound and a delay, so the tests look at both moments.
 */
#include "app/consts/DeckType.h"
#include "app/view/study/template/Ox.h"
#include "korvane7/edu/Answer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "CardHostRun.h"

#include <QtTest>

using namespace zel;
using zeltest::TemplateRun;

namespace {
// Taken from the library's own constant, so the tests follow it if the colour for a wrong answer
// changes.
constexpr quint32 RED = korvane7::Answer::WRONG_COLOUR;
const QString MEANING = QStringLiteral("사과");
} // namespace

// The O/X card through the card host: candidates one at a time, O and X, the star, the endings
// and their flags, the candidate's size, and nothing after a decision or once the card is gone.
class TestOx : public QObject {
    Q_OBJECT

    std::unique_ptr<TemplateRun> m_run;
    std::shared_ptr<Ox> m_ox;
    WordCardPtr m_card;

    // The lesson words come first because the dealt card draws its candidates from them. The cast
    // gives null, and deal() false, when the host picks another template for the card, so each
    // test verifies the result before using m_ox.
    bool deal(bool pinned = false) {
        m_run->words({{"apple", MEANING}, {"pear", "배"}, {"grape", "포도"}, {"lemon", "레몬"}});
        m_card = m_run->card(DeckType::DECK1, QStringLiteral("apple"), MEANING, pinned);
        m_ox = std::dynamic_pointer_cast<Ox>(m_run->deal(m_card));
        return m_ox != nullptr;
    }
    // Anything other than 'O' presses X.
    bool press(QChar which) { return m_run->ui.tap(which == 'O' ? "Ox.oBtn" : "Ox.xBtn"); }
    QString candidateShown() const { return m_run->ui.text("Ox.korTf"); }
    // The order matters: the delay to the check starts when the sound ends, so time advanced
    // before soundEnds() would not count towards it.
    void finish(int afterSoundMs = ZelValues::SET_TIME_NEXT_COMMAND) {
        m_run->soundEnds();
        m_run->run.advance(afterSoundMs);
    }

private Q_SLOTS:
    void init() { m_run = std::make_unique<TemplateRun>(); }
    void cleanup() {
        // Releases the test's hold on the template before the run that hosts it is torn down.
        m_ox.reset();
        m_run.reset();
    }

    void aD1CardShowsTheWordAndTheFirstCandidate() {
        QVERIFY(deal());
        QCOMPARE(m_card->componentType, QStringLiteral("OX"));
        QCOMPARE(m_run->ui.text("Ox.engTf"), QStringLiteral("apple"));
        QCOMPARE(m_run->ui.text("Ox.dictionTf"), QStringLiteral("[ˈæpl]"));
        // Four lesson words make four candidates. The one on show has already left the list, so
        // three remain.
        QCOMPARE(m_ox->candidatesLeft().size(), 3);
        QVERIFY(!m_ox->candidatesLeft().contains(m_ox->shownCandidate()));
        QCOMPARE(candidateShown(), m_ox->shownCandidate());
        QVERIFY(!m_run->ui.isShown("Ox.oxNumberPad"));
        // Centred in their bands.
        auto eng = m_run->ui.find("Ox.engTf");
        // The middle of the field is compared with the middle of its band, with half a pixel of
        // tolerance for rounding. Text of another height must still sit centred.
        QVERIFY(qAbs(eng->y() + eng->height() * 0.5 - (Ox::WORD_TOP + Ox::WORD_BAND * 0.5)) < 0.5);
        auto kor = m_run->ui.find("Ox.korTf");
        QVERIFY(qAbs(kor->y() + kor->height() * 0.5 - (Ox::CANDIDATE_TOP + Ox::CANDIDATE_BAND * 0.5)) < 0.5);
    }

    // O on the meaning is right; O on another, X on the meaning and X with nothing left are wrong.
    void oAndX_data() {
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<QString>("presses");
        QTest::addColumn<bool>("right");
        // Traced: X passes over 배, X passes over 포도, then O meets 사과 and is right. An X on a wrong
        // candidate only moves on; it decides nothing by itself.
        QTest::newRow("X to the meaning, then O") << QStringList{"배", "포도", MEANING} << "XXO" << true;
        QTest::newRow("O on another") << QStringList{"배", MEANING} << "O" << false;
        // The first X passes over 배, the second rejects 사과 itself and ends the card, so 포도 is
        // never reached.
        QTest::newRow("X on the meaning") << QStringList{"배", MEANING, "포도"} << "XX" << false;
        QTest::newRow("only the meaning, O") << QStringList{MEANING} << "O" << true;
        QTest::newRow("only the meaning, X") << QStringList{MEANING} << "X" << false;
        // The meaning isn't among the candidates at all; the X on the last one leaves nothing to
        // show, and the card ends as wrong.
        QTest::newRow("X to the end") << QStringList{"배", "포도"} << "XX" << false;
        // "사, 과" counts as 사과: the comparison looks past the comma and the space. The next row
        // does the same with a hyphen, where X must be wrong.
        QTest::newRow("the meaning spelled apart") << QStringList{"사, 과"} << "O" << true;
        QTest::newRow("spelled apart, X") << QStringList{"사-과"} << "X" << false;
    }
    void oAndX() {
        QFETCH(QStringList, candidates);
        QFETCH(QString, presses);
        QFETCH(bool, right);
        QVERIFY(deal());
        // Replaces the candidates drawn at the deal, which makes their order known to the test.
        m_ox->setMakeAnswerData(candidates);
        for (const QChar which : presses) QVERIFY2(press(which), qPrintable(m_run->ui.error()));
        // Decided: later taps on O, X or the star change nothing.
        const QStringList decided = m_run->ear->heard;
        // A snapshot of what was sent and shown. The three taps that follow must leave both
        // unchanged, and must not star the card.
        const QString shown = candidateShown();
        for (const QString& path : {"Ox.oBtn", "Ox.xBtn", "Ox.forgetBtn"}) ZEL_UI(m_run->ui, tap(path));
        QCOMPARE(m_run->ear->heard, decided);
        QCOMPARE(candidateShown(), shown);
        QVERIFY(!m_card->isPin());
        auto candidate = m_run->ui.findAs<rt::TextField>("Ox.korTf");
        auto backing = m_run->ui.findAs<rt::MovieClip>("Ox.oxTextBg");
        // Frame 2 backs a right answer; a wrong one stays on frame 1.
        QCOMPARE(backing->currentFrame(), right ? 2 : 1);
        if (right) {
            // The whole record is compared, so the order counts too: the clock is cleared, the
            // deck icon rises, then the point goes out. A wrong answer sends the first of these
            // alone.
            QCOMPARE(m_run->ear->heard, (QStringList{StudyView::EVENT_TIME_CLEAR, StudyView::EVENT_DECK_ICON_UP, "points 14"}));
        } else {
            // A wrong ending swaps the candidate for the card's own meaning. After O on 배 the
            // field reads 사과 in red, and a candidate spelled apart gives way to the plain
            // spelling.
            QCOMPARE(candidate->text(), MEANING);
            QCOMPARE(candidate->getTextFormat(0).color.value_or(0), RED);
            QCOMPARE(m_run->ear->heard, QStringList{StudyView::EVENT_TIME_CLEAR});
        }
        finish();
        QCOMPARE(m_card->isCorrect, right);
        QCOMPARE(m_card->isRightMove, right);
        QCOMPARE(m_run->ear->count(StudyView::EVENT_CHECK_ANSWER), 1);
    }

    void aStarredCardEarnsTheStarPointToo() {
        QVERIFY(deal(true));
        // A card that is already starred has no star button at all, not a hidden one.
        QVERIFY(!m_run->ui.find("Ox.forgetBtn"));
        m_ox->setMakeAnswerData({MEANING});
        QVERIFY(press('O'));
        // An unstarred card sends "points 14" here; the star adds a second code to the same
        // message.
        QVERIFY(m_run->ear->heard.contains("points 14,2"));
    }

    // The star: its point at once, the card starred, the meaning in red, the check 500 ms after
    // the sound.
    void theStarEndsTheCard() {
        QVERIFY(deal());
        m_ox->setMakeAnswerData({"배", MEANING});
        ZEL_UI(m_run->ui, tap("Ox.forgetBtn"));
        // Index 0 matters: the star's point goes out before anything else the tap causes.
        QCOMPARE(m_run->ear->heard.value(0), QStringLiteral("points 1"));
        QVERIFY(m_run->ear->heard.contains(StudyView::EVENT_CHANGE_BG));
        QVERIFY(m_card->isPin());
        QCOMPARE(candidateShown(), MEANING);
        QCOMPARE(m_run->ui.findAs<rt::TextField>("Ox.korTf")->getTextFormat(0).color.value_or(0), RED);
        // The star has already decided the card, so a late O must not earn the point for a right
        // answer.
        ZEL_UI(m_run->ui, tap("Ox.oBtn"));
        QVERIFY(!m_run->ear->heard.contains("points 14"));
        // The usual delay after the sound is too short for a starred ending. The next advance adds
        // just the difference, so together they come to FORGET_DELAY_MS.
        finish(ZelValues::SET_TIME_NEXT_COMMAND);
        QCOMPARE(m_run->ear->count(StudyView::EVENT_CHECK_ANSWER), 0);
        m_run->run.advance(CardComponent::FORGET_DELAY_MS - ZelValues::SET_TIME_NEXT_COMMAND);
        QCOMPARE(m_run->ear->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QVERIFY(!m_card->isCorrect && !m_card->isRightMove);
    }

    // A long candidate shrinks the text; the next, short one keeps the smaller size.
    void aLongCandidateShrinksForTheRestOfTheCard() {
        QVERIFY(deal());
        auto field = m_run->ui.findAs<rt::TextField>("Ox.korTf");
        const double drawn = field->defaultTextFormat().size.value_or(0);
        // Guards the test itself: were the drawn size 42 or less, the shrinking below would prove
        // nothing.
        QVERIFY(drawn > 42);
        // Two long candidates, each followed by a short one. The first takes two lines at size 42,
        // the third takes three lines at 38, and each short one keeps the size it finds.
        m_ox->setMakeAnswerData({"잘 익은 빨간 사과, 달콤한 과일", "배", "아주 길고 긴 설명이 붙은 뜻, 두 번째 줄, 세 번째 줄", "포도"});
        QCOMPARE(field->numLines(), 2);
        QCOMPARE(field->defaultTextFormat().size.value_or(0), 42.0);
        QVERIFY(press('X'));
        QCOMPARE(field->text(), QStringLiteral("배"));
        QCOMPARE(field->defaultTextFormat().size.value_or(0), 42.0);
        QVERIFY(press('X'));
        QCOMPARE(field->numLines(), 3);
        QCOMPARE(field->defaultTextFormat().size.value_or(0), 38.0);
        QVERIFY(press('X'));
        QCOMPARE(field->defaultTextFormat().size.value_or(0), 38.0);
    }

    void leavingBeforeTheResultSendsNothing_data() {
        QTest::addColumn<int>("afterSoundMs");
        // -1 skips the first finish(), so the card is left before the sound ends. With 50 the
        // sound has ended and the delay to the check is already running.
        QTest::newRow("while the word plays") << -1;
        QTest::newRow("in the last 100 ms") << 50;
    }
    void leavingBeforeTheResultSendsNothing() {
        QFETCH(int, afterSoundMs);
        QVERIFY(deal());
        m_ox->setMakeAnswerData({MEANING});
        QVERIFY(press('O'));
        if (afterSoundMs >= 0) finish(afterSoundMs);
        m_run->ear->card->dispose();
        // Ends the sound and runs a full second after the disposal, so a leftover sound callback
        // or timer would send its check now.
        finish(1000);
        QCOMPARE(m_run->ear->count(StudyView::EVENT_CHECK_ANSWER), 0);
        // The host's card was disposed, not the template; this checks that the disposal reached
        // it. m_ox keeps the object alive so that it can still be asked.
        QVERIFY(m_ox->isDisposed());
    }
};

QTEST_MAIN(TestOx)
#include "tst_Ox.moc"
