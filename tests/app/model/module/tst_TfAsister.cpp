/*
 * Checks the text helpers in TfAsister against real text fields: comparing a typed answer with the
 * expected one, shrinking a text until it fits, and setting size, spacing and colour. Much rests
 * on the difference between a field's default format, which text set later takes on, and the
 * formats of the characters already shown. The tests therefore read both, through sizeOf() and
 * getTextFormat(). Sizes that depend on the font are measured with widthAt() and not written down
 * as numbers.
 */
#include "app/model/module/TfAsister.h"
#include "korvane7/system/LogCapture.h"
#include "runtime/display/TextField.h"

#include <QtTest>

using zel::TfAsister;

namespace {
constexpr quint32 RED = 0xEF5350;
constexpr quint32 BLUE = 0x4A7BF7;

// The size goes into the default format before any text is set, so text set later starts at that
// size. With wrap the field can break lines; without it the text stays on one line and only its
// width matters.
std::shared_ptr<rt::TextField> field(double width, double size, bool wrap = false) {
    auto tf = std::make_shared<rt::TextField>();
    tf->setWidth(width);
    tf->setHeight(200);
    rt::TextFormat format;
    format.size = size;
    tf->setDefaultTextFormat(format);
    tf->setMultiline(wrap);
    tf->setWordWrap(wrap);
    return tf;
}

double sizeOf(const rt::TextField& tf) {
    // A format without a size reads as 0, which no test expects, so a missing size fails the
    // comparison.
    return tf.defaultTextFormat().size.value_or(0);
}

// How wide a text is at a size, in a field wide enough never to wrap it.
double widthAt(const QString& text, double size) {
    auto probe = field(5000, size);
    probe->setText(text);
    return probe->textWidth();
}
} // namespace

class TestTfAsister : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Hyphens, spaces, commas, carriage returns and the bell character are left out on both sides
    // before comparing. Letter case, apostrophes, tabs, line feeds, no-break spaces and full stops
    // still count.
    void checkAnswer_data() {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("equal");
        QTest::newRow("hyphen against space") << "well-known" << "well known" << true;
        QTest::newRow("run together against hyphen") << "wellknown" << "well-known" << true;
        QTest::newRow("comma list against letters") << "a, b, c" << "abc" << true;
        QTest::newRow("carriage return of a field") << "사과" << "사\r과" << true;
        // The hex escape ends before the l, which is no hex digit, so the text is "app", the bell
        // character and "le".
        QTest::newRow("bell character") << "apple" << "app\x07le" << true;
        QTest::newRow("letter case counts") << "Apple" << "apple" << false;
        QTest::newRow("apostrophe counts") << "it's" << "its" << false;
        QTest::newRow("tab counts") << "a\tb" << "ab" << false;
        QTest::newRow("line feed counts") << "a\nb" << "ab" << false;
        // Only the ordinary space is left out; this one looks the same but makes the answer
        // differ.
        QTest::newRow("no-break space counts") << QString("a") + QChar(0xA0) + "b" << "ab" << false;
        QTest::newRow("full stop counts") << "etc." << "etc" << false;
        QTest::newRow("two empty texts") << "" << "" << true;
    }
    void checkAnswer() {
        QFETCH(QString, expected);
        QFETCH(QString, given);
        QFETCH(bool, equal);
        // Has to exist before the call, so that it catches the lines the comparison logs.
        korvane7::LogCapture log;
        QCOMPARE(TfAsister::checkAnswer(expected, given), equal);
        QCOMPARE(log.linesWith("answer : ").size(), 1);
        QCOMPARE(log.linesWith("user : ").size(), 1);
        QCOMPARE(log.linesWith(equal ? "result -> true" : "result -> false").size(), 1);
    }

    // The logged forms have lost the hyphen and the space but kept their case, so the W shows why
    // these two differ.
    void checkAnswerLogsTheSpellingOnlyForms() {
        korvane7::LogCapture log;
        TfAsister::checkAnswer("well-known", "Well known");
        QVERIFY(log.lines().join('\n').contains("answer : wellknown"));
        QVERIFY(log.lines().join('\n').contains("user : Wellknown"));
    }

    // Even a text that already fits goes one point down.
    void sizeDownAlwaysTakesOneStep() {
        auto tf = field(600, 30);
        TfAsister::sizeDown(*tf, "cat");
        QCOMPARE(sizeOf(*tf), 29.0);
        QCOMPARE(tf->text(), QString("cat"));
    }

    // It stops at the first size at which the text is no wider than the field.
    void sizeDownStopsAtTheFirstFittingSize() {
        const QString text = "an unusually long lesson name";
        // The field is made exactly as wide as the text at 12 points, so 12 fits without any room
        // to spare.
        const double limit = widthAt(text, 12);
        // Makes sure that 13 points is really too wide in the font at hand; otherwise stopping at
        // 12 would prove nothing.
        QVERIFY(widthAt(text, 13) > limit);
        auto tf = field(limit, 40);
        TfAsister::sizeDown(*tf, text);
        QCOMPARE(sizeOf(*tf), 12.0);
        QVERIFY(tf->textWidth() <= tf->width());
    }

    // A wrapping field may take two lines but not three.
    void sizeDownAllowsTwoLines() {
        const QString text = "one two three four five six seven eight nine ten";
        auto tf = field(260, 40, true);
        tf->setText(text);
        // The text must start out with too many lines, or the shrinking would have nothing to do.
        QVERIFY(tf->numLines() > 2);
        TfAsister::sizeDown(*tf, text);
        QVERIFY(tf->numLines() <= 2);
        const double fitted = sizeOf(*tf);
        // The same text one point larger must break a limit, in lines or in width, which shows
        // that the shrinking did not go further than needed.
        auto bigger = field(260, fitted + 1, true);
        bigger->setText(text);
        QVERIFY(bigger->numLines() > 2 || bigger->textWidth() > bigger->width());
    }

    void sizeDownNeverGoesBelowOnePoint() {
        auto tf = field(1, 12);
        TfAsister::sizeDown(*tf, "this never fits in one pixel");
        QCOMPARE(sizeOf(*tf), 1.0);
        // Already at one point, where even the step that is otherwise always taken is left out.
        auto tiny = field(1, 1);
        TfAsister::sizeDown(*tiny, "x");
        QCOMPARE(sizeOf(*tiny), 1.0);
    }

    // At most 250 steps: from 400 points it ends at 150 however little room there is.
    void sizeDownTakesAtMost250Steps() {
        // 400 - 250 = 150, still far too wide for a field one pixel wide, so it is the step limit
        // that ends the shrinking.
        auto tf = field(1, 400);
        TfAsister::sizeDown(*tf, "wide");
        QCOMPARE(sizeOf(*tf), 150.0);
    }

    void sizeAndLetterSpacingLeavesTheShownText() {
        auto tf = field(600, 30);
        tf->setText("shown");
        TfAsister::sizeAndLetterSpacing(*tf, 25, -0.7);
        // Only the default format has changed so far; the characters on show keep their 30 points.
        QCOMPARE(tf->getTextFormat(0).size.value_or(0), 30.0);
        QCOMPARE(sizeOf(*tf), 25.0);
        QCOMPARE(tf->defaultTextFormat().letterSpacing.value_or(0), -0.7);
        // Setting the text again, even the same text, gives it the new default format.
        tf->setText("shown");
        QCOMPARE(tf->getTextFormat(0).size.value_or(0), 25.0);
        QCOMPARE(tf->getTextFormat(0).letterSpacing.value_or(0), -0.7);
    }

    void sizeDownNewResizesTheWholeText() {
        auto tf = field(600, 30);
        tf->setText("abc");
        TfAsister::sizeDownNew(*tf, 20);
        // The first and the last character are both read, so a change to only part of the text
        // would show.
        QCOMPARE(tf->getTextFormat(0).size.value_or(0), 20.0);
        QCOMPARE(tf->getTextFormat(2).size.value_or(0), 20.0);
        QCOMPARE(tf->text(), QString("abc"));
    }

    // setColor sets the whole text again, so a range colour made before it is lost; made after it,
    // the range keeps its colour and the rest keeps the field's.
    void colouringOrder() {
        auto first = field(600, 30);
        first->setText("abcdef");
        // The end is not part of the range: 0 to 3 colours characters 0, 1 and 2.
        TfAsister::setColorBetween(*first, RED, 0, 3);
        TfAsister::setColor(*first, BLUE);
        for (int i = 0; i < 6; ++i) QCOMPARE(first->getTextFormat(i).color.value_or(0), BLUE);

        auto second = field(600, 30);
        second->setText("abcdef");
        TfAsister::setColor(*second, BLUE);
        TfAsister::setColorBetween(*second, RED, 0, 3);
        for (int i = 0; i < 3; ++i) QCOMPARE(second->getTextFormat(i).color.value_or(0), RED);
        for (int i = 3; i < 6; ++i) QCOMPARE(second->getTextFormat(i).color.value_or(0), BLUE);
        QCOMPARE(second->defaultTextFormat().color.value_or(0), BLUE);
    }

    // The range takes every attribute of the default format, not only the colour.
    void setColorBetweenOverwritesTheRange() {
        auto tf = field(600, 30);
        tf->setText("abcdef");
        rt::TextFormat bold;
        bold.bold = true;
        bold.size = 40;
        // Makes all six characters bold and 40 points, while the field's default stays plain at
        // 30. What the range call overwrites can then be told from what it leaves.
        tf->setTextFormat(bold, 0, 6);
        TfAsister::setColorBetween(*tf, RED, 1, 3);
        // The fallback is the wrong answer on purpose: a format that leaves bold unset would fail
        // here.
        QCOMPARE(tf->getTextFormat(1).bold.value_or(true), false);
        QCOMPARE(tf->getTextFormat(1).size.value_or(0), 30.0);
        QCOMPARE(tf->getTextFormat(0).bold.value_or(false), true);
        // Character 3 is the end of the range and so lies outside it, keeping its 40 points.
        QCOMPARE(tf->getTextFormat(3).size.value_or(0), 40.0);
    }

    void setColorBetweenOutOfRange_data() {
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("end");
        // One sign for each of the four characters: R for red, a dot for any other colour.
        QTest::addColumn<QString>("red");
        // The end is cut to the length of the text, so 2 to 99 colours characters 2 and 3.
        QTest::newRow("end past the text") << 2 << 99 << "..RR";
        // A negative begin is cut to 0, so only character 0 is coloured.
        QTest::newRow("negative begin") << -5 << 1 << "R...";
        QTest::newRow("empty range") << 2 << 2 << "....";
        // The ends are not swapped: a range that runs backwards colours nothing.
        QTest::newRow("reversed range") << 3 << 1 << "....";
        QTest::newRow("past the end") << 10 << 12 << "....";
    }
    void setColorBetweenOutOfRange() {
        QFETCH(int, begin);
        QFETCH(int, end);
        QFETCH(QString, red);
        auto tf = field(600, 30);
        tf->setText("abcd");
        TfAsister::setColor(*tf, BLUE);
        TfAsister::setColorBetween(*tf, RED, begin, end);
        QString seen;
        for (int i = 0; i < 4; ++i) seen += tf->getTextFormat(i).color.value_or(0) == RED ? 'R' : '.';
        QCOMPARE(seen, red);
    }
};

QTEST_MAIN(TestTfAsister)
#include "tst_TfAsister.moc"
