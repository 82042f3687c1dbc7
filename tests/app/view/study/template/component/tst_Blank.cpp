/*
 * Drives a single Blank on a headless stage and reads its text, sizes, colours and visibility back
 * through its accessors. init() gives each test a new run scope and stage; make() then puts a bare
 * blank on the stage, and word() adds the margins first and the text second. Time moves only when
 * a test advances the run scope, so blink steps can be counted exactly. Expected text widths are
 * measured with a separate field in the same format, not written as numbers.
 */
#include "app/view/study/template/component/Blank.h"
#include "korvane7/edu/Answer.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "support/RunScope.h"

#include <QtTest>

using namespace zel;

namespace {
constexpr quint32 RIGHT = korvane7::Answer::RIGHT_COLOUR;
constexpr quint32 RED = korvane7::Answer::WRONG_COLOUR;

// Gives one entry per character, with 0 where no colour is set, so an empty field gives an empty
// list.
QList<quint32> colours(const rt::TextField& field) {
    QList<quint32> all;
    for (int i = 0; i < field.length(); ++i) all << field.getTextFormat(i).color.value_or(0);
    return all;
}
} // namespace

// One blank as its owners drive it: letter and word boxes and their sizes, the cursor, the two
// hints and the blink on the manual clock, typed-letter colouring and the final marking.
class TestBlank : public QObject {
    Q_OBJECT

    std::unique_ptr<zeltest::RunScope> m_run;
    // Declared after the run scope, so it is destroyed before it even when cleanup() has not run.
    std::unique_ptr<rt::HeadlessStage> m_host;

    std::shared_ptr<Blank> make() {
        auto blank = std::make_shared<Blank>();
        m_host->addChild(blank);
        return blank;
    }
    // A word blank as the spelling module sets one up.
    std::shared_ptr<Blank> word(const QString& text) {
        auto blank = make();
        // The 30 widens the text field beyond its text and the first 10 widens the box; the last
        // 10 and the 4 add up in the box height. The size checks below rely on these numbers.
        blank->setting(58, 0, 30, 10, 10, 4);
        blank->setDataWord(text);
        return blank;
    }

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() {
        m_run = std::make_unique<zeltest::RunScope>();
        m_host = std::make_unique<rt::HeadlessStage>();
    }
    // Reverse order of init(): the stage lets go of its blanks while the run scope and its clock
    // still stand.
    void cleanup() {
        m_host.reset();
        m_run.reset();
    }

    void aLetterBoxKeepsItsDrawnSize() {
        auto blank = make();
        // Read before the letter is set, so that a resize by setDataSpell would show as a
        // difference.
        const double drawnWidth = blank->bg()->width();
        blank->setDataSpell("p");
        QCOMPARE(blank->answer(), QStringLiteral("p"));
        QCOMPARE(blank->tf()->maxChars(), 1);
        QVERIFY(blank->tf()->text().isEmpty());
        QVERIFY(blank->bg()->visible());
        QCOMPARE(blank->bg()->width(), drawnWidth);
        QVERIFY(!blank->isFull());
        // Setting the answer does not count as filling: the blank is full only once its one letter
        // has been typed.
        blank->appendText("p");
        QVERIFY(blank->isFull());

        auto hyphen = make();
        // With both flags on, the character is on show from the start and its box is hidden, as
        // for a hyphen no one has to type.
        hyphen->setDataSpell("-", true, true);
        QCOMPARE(hyphen->tf()->text(), QStringLiteral("-"));
        QVERIFY(!hyphen->bg()->visible());
    }

    // Brackets are dropped; one-character words take fixed margins whatever setting gave.
    void wordBoxesAreSizedToTheirWord_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("widthMargin");
        QTest::newRow("brackets") << "(to)" << "to" << 30;
        QTest::newRow("word") << "care" << "care" << 30;
        QTest::newRow("small a") << "a" << "a" << 15;
        QTest::newRow("small i") << "i" << "i" << 12;
        QTest::newRow("capital I") << "I" << "I" << 12;
        QTest::newRow("capital A") << "A" << "A" << 23;
        QTest::newRow("x") << "x" << "x" << 23;
        QTest::newRow("hyphen") << "-" << "-" << 23;
    }
    void wordBoxesAreSizedToTheirWord() {
        QFETCH(QString, word);
        QFETCH(QString, answer);
        QFETCH(int, widthMargin);
        auto blank = this->word(word);
        QCOMPARE(blank->answer(), answer);
        QCOMPARE(blank->tf()->maxChars(), int(answer.size()));
        QVERIFY(blank->tf()->text().isEmpty()); // an empty blank still shows how long its word is
        // Measured as the blank measured it, with the word in the field.
        rt::TextField probe;
        // Text width depends on the format, so the probe has to take over the blank's own before
        // it is given the text.
        probe.setDefaultTextFormat(blank->tf()->defaultTextFormat());
        probe.setText(answer);
        const double textWidth = probe.textWidth();
        QCOMPARE(blank->tf()->width(), textWidth + widthMargin);
        // A one-character word uses its fixed margin for field and box alike: "i" gives text + 12
        // for both. A longer word has two margins: "care" gives text + 30 for the field and text +
        // 10 for the box.
        const double boxMargin = answer.size() == 1 ? widthMargin : 10;
        QVERIFY(qAbs(blank->bg()->width() - (textWidth + boxMargin)) < 0.01);
        QVERIFY(qAbs(blank->bg()->height() - (probe.textHeight() + 10 + 4)) < 0.01);
        // The cursor is 10 shorter than the box, and its y of 5 puts half of that difference above
        // it.
        QVERIFY(qAbs(blank->cursorMc()->height() - (blank->bg()->height() - 10)) < 0.01);
        QCOMPARE(blank->cursorMc()->y(), 5.0);
    }

    void theCursorStandsAfterTheText() {
        auto blank = word("care");
        QVERIFY(!blank->cursorMc()->visible());
        // Typed before the cursor is shown, so the expected x has to include the width of "ca".
        blank->appendText("ca");
        blank->showCursor();
        QVERIFY(blank->cursorMc()->visible());
        QVERIFY(blank->cursorMc()->isPlaying());
        QCOMPARE(blank->cursorMc()->x(), blank->tf()->x() + blank->tf()->textWidth() + Blank::CURSOR_GAP);
        blank->hideCursor();
        QVERIFY(!blank->cursorMc()->visible());
        QVERIFY(!blank->cursorMc()->isPlaying());
        // Hiding also puts the cursor back to 0; its place after the text is not kept.
        QCOMPARE(blank->cursorMc()->x(), 0.0);
    }

    void typedLettersAreColouredAgainstTheAnswer_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<quint32>>("expected");
        // Letters are compared place by place: in "teh" against "the" the t matches, while e
        // against h and h against e are both wrong, although both letters occur in the word. A
        // shorter entry such as "th" is judged only as far as it goes.
        QTest::newRow("two wrong") << "teh" << QList<quint32>{RIGHT, RED, RED};
        QTest::newRow("all right") << "th" << QList<quint32>{RIGHT, RIGHT};
        QTest::newRow("first wrong") << "x" << QList<quint32>{RED};
    }
    void typedLettersAreColouredAgainstTheAnswer() {
        QFETCH(QString, typed);
        QFETCH(QList<quint32>, expected);
        auto blank = word("the");
        blank->tf()->setText(typed);
        blank->checkCorrect();
        QCOMPARE(blank->tf()->text(), typed);
        QCOMPARE(colours(*blank->tf()), expected);
    }

    // With no letters there is no range to colour, and the call must not bring the answer into the
    // field.
    void colouringAnEmptyBlankChangesNothing() {
        auto blank = word("the");
        blank->checkCorrect();
        QVERIFY(blank->tf()->text().isEmpty());
    }

    // The first letter blinks every 500 ms with the cursor hidden, until the first appended letter.
    void theFirstLetterHintBlinksUntilTyping() {
        auto blank = word("care");
        // The cursor is turned on first, so finding it hidden below shows that the hint did it.
        blank->showCursor();
        blank->showHint();
        QCOMPARE(blank->hintTf()->text(), QStringLiteral("c"));
        QCOMPARE(colours(*blank->hintTf()), QList<quint32>{Blank::FIRST_HINT_COLOUR});
        QCOMPARE(blank->hintTf()->x(), blank->tf()->x());
        QVERIFY(blank->hintTf()->visible());
        QVERIFY(!blank->cursorMc()->visible());
        QList<bool> seen;
        for (int i = 0; i < 4; ++i) {
            // The hint starts visible, so the first period turns it off: off at 500 ms, on at
            // 1000, off at 1500, on at 2000.
            m_run->advance(Blank::BLINK_MS);
            seen << blank->hintTf()->visible();
            QVERIFY(!blank->cursorMc()->visible());
        }
        QCOMPARE(seen, (QList<bool>{false, true, false, true}));
        // Letters written straight into the field do not end it.
        blank->tf()->setText("c");
        QVERIFY(blank->isBlinking());
        blank->tf()->setText(QString());
        blank->appendText("c");
        QVERIFY(!blank->isBlinking());
        QVERIFY(!blank->hintTf()->visible());
        QVERIFY(blank->cursorMc()->visible());
        // An odd number of periods: a timer still running would flip the hidden hint five times
        // and leave it visible.
        m_run->advance(5 * Blank::BLINK_MS);
        QVERIFY(!blank->hintTf()->visible());
        // Typed letters lie over the hint.
        QVERIFY(blank->getChildIndex(blank->tf().get()) > blank->getChildIndex(blank->hintTf().get()));
    }

    void theWholeAnswerHintReplacesTheTyping() {
        auto blank = word("care");
        // Gives the hint something to remove, one right letter and one wrong.
        blank->appendText("cx");
        blank->showHint(true);
        QVERIFY(blank->tf()->text().isEmpty());
        QCOMPARE(blank->hintTf()->text(), QStringLiteral("care"));
        QCOMPARE(colours(*blank->hintTf()).value(0), Blank::WHOLE_HINT_COLOUR);
        QCOMPARE(blank->hintTf()->width(), blank->hintTf()->textWidth() + 10);
        QVERIFY(!blank->isBlinking());
    }

    void theFinalMarkingShowsTheExpectedWord() {
        auto blank = word("the");
        // An unrelated colour set beforehand must give way to the marking colours.
        blank->setColor(0x123456);
        blank->showHint(true);
        // Size and y are read before marking, because marking changes both: the text gets 2
        // smaller and the field moves down by 2.
        const double size = blank->tf()->defaultTextFormat().size.value_or(0);
        const double y = blank->tf()->y();
        // The typed text comes first and the expected word second. The field ends up with the
        // whole expected word, so the missing third letter of "th" appears as a red e.
        blank->compareAnswer("th", "the");
        QVERIFY(!blank->bg()->visible());
        QVERIFY(!blank->hintTf()->visible());
        QCOMPARE(blank->tf()->text(), QStringLiteral("the"));
        QCOMPARE(colours(*blank->tf()), (QList<quint32>{RIGHT, RIGHT, RED}));
        QCOMPARE(blank->tf()->defaultTextFormat().size.value_or(0), size - 2);
        QCOMPARE(blank->tf()->defaultTextFormat().font.value_or(QString()), QStringLiteral("SF_UI_Display_Bold"));
        QCOMPARE(blank->tf()->y(), y + 2);
    }

    void showAndHide() {
        auto blank = word("care");
        blank->show();
        QVERIFY(blank->isShow());
        QCOMPARE(blank->tf()->text(), QStringLiteral("care"));
        // hide() returns the text it takes out of the field.
        QCOMPARE(blank->hide(), QStringLiteral("care"));
        QVERIFY(!blank->isShow());
        QVERIFY(blank->tf()->text().isEmpty());
        // A given text is shown in place of the answer, and showFirstSpell() then cuts the field
        // to one letter.
        blank->show("ca");
        QCOMPARE(blank->tf()->text(), QStringLiteral("ca"));
        blank->showFirstSpell();
        QCOMPARE(blank->tf()->text(), QStringLiteral("c"));
    }

    // A sentence input blank centres its text in its box.
    void aSentenceBlankCentresItsText() {
        auto blank = make();
        // Set ahead of the margins and the word, so the flag is already known when the text is
        // laid out.
        blank->isSentenceInput = true;
        blank->setting(40, 0, 20, 30, 10, 5);
        blank->setDataWord("apples");
        rt::TextField probe;
        probe.setDefaultTextFormat(blank->tf()->defaultTextFormat());
        probe.setText("apples");
        // The box is the text plus 30, so half the difference is 15, and less 7 the text starts at
        // x = 8 whatever the word.
        QVERIFY(qAbs(blank->tf()->x() - ((30 - 0) * 0.5 - 7)) < 0.01); // (box - text) / 2 - 7
    }

    void disposingDuringABlinkStopsIt() {
        auto blank = word("care");
        blank->showHint();
        blank->dispose();
        QVERIFY(!blank->parent());
        // Taken after dispose(), as the hint may stand in either state then. Three periods are an
        // odd number of flips, so a timer left running would end in the opposite state.
        const bool shown = blank->hintTf()->visible();
        m_run->advance(3 * Blank::BLINK_MS);
        QCOMPARE(blank->hintTf()->visible(), shown);
        QVERIFY(!blank->isBlinking());
    }
};

QTEST_MAIN(TestBlank)
#include "tst_Blank.moc"
