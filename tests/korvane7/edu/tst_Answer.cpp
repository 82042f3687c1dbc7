/*
 * Marks a typed answer letter by letter in a text field, puts back characters the typist may leave
 * out and changes field formats without touching the text. The marking tests read the colours back
 * as a string with one mark per letter, which makes a wrong position visible in the failure
 * message. The rule for the colour of right letters is shared by the whole process, so it is
 * cleared after each test.
 */
#include "korvane7/edu/Answer.h"
#include "korvane7/system/LogCapture.h"
#include "korvane7/viewComponent/TfAsister.h"
#include "runtime/display/TextField.h"

#include <QtTest>

using namespace korvane7;

class tst_Answer : public QObject {
    Q_OBJECT

    static QString colours(const rt::TextField& field) {
        QString s;
        // A colour that is neither expected one shows as '?', so an unmarked letter can't pass as
        // right or wrong.
        for (int i = 0; i < field.length(); ++i)
            s += field.getTextFormat(i).color.value_or(0) == Answer::RIGHT_COLOUR ? 'R'
                 : field.getTextFormat(i).color.value_or(0) == 0xEF5350     ? 'W'
                                                                             : '?';
        return s;
    }

private Q_SLOTS:
    // Qt Test calls this after each test and data row. Without it the white rule set below would
    // stay in force, and right letters would no longer read as 'R'.
    void cleanup() { Answer::setRightColourRule({}); }

    void marking_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("marks");
        // Letters are compared by position, without realigning after a gap: "a" and "p" match,
        // then l meets p, e meets l and the last letter has no partner.
        QTest::newRow("missing letter") << "aple" << "apple" << "RRWWW";
        QTest::newRow("right") << "apple" << "apple" << "RRRRR";
        QTest::newRow("empty") << "" << "cat" << "WWW";
        // The field shows the answer afterwards, so the surplus "s" has no place to be marked.
        QTest::newRow("longer typed") << "cats" << "cat" << "RRR";
        QTest::newRow("case counts") << "Cat" << "cat" << "WRR";
    }
    void marking() {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(QString, marks);
        rt::TextField field;
        field.setText(typed);
        Answer::showCheckAnswer(field, answer);
        QCOMPARE(field.text(), answer);
        QCOMPARE(colours(field), marks);
    }

    void keepTextAndRightColourRule() {
        rt::TextField field;
        field.setText("hel");
        // The last argument keeps the typed text in the field; the marks then fall on what was
        // typed.
        Answer::showCheckAnswer(field, "hex", 0xEF5350, true);
        QCOMPARE(field.text(), QStringLiteral("hel"));
        QCOMPARE(colours(field), QStringLiteral("RRW"));
        // The rule replaces the colour of right letters, while a wrong letter still gets the
        // colour passed by the caller.
        Answer::setRightColourRule([] { return 0xFFFFFFu; });
        field.setText("ab");
        Answer::showCheckAnswer(field, "ab", 0x123456);
        QCOMPARE(field.getTextFormat(0).color.value_or(0), 0xFFFFFFu);
        field.setText("xb");
        Answer::showCheckAnswer(field, "ab", 0x123456);
        QCOMPARE(field.getTextFormat(0).color.value_or(0), 0x123456u);
    }

    void nonTypingChars_data() {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("without space") << "ice cream" << "icecream" << "ice cream";
        QTest::newRow("with space") << "ice cream" << "ice cream" << "ice cream";
        // The walk follows the original to its end: "e" finds no typed letter and adds nothing,
        // but the space after it is still inserted.
        QTest::newRow("short") << "ice cream" << "ic" << "ic ";
        QTest::newRow("hyphen") << "well-known" << "wellknown" << "well-known";
        // Typed letters beyond the end of the original are dropped.
        QTest::newRow("extra dropped") << "ab" << "abcd" << "ab";
        QTest::newRow("comma") << "a, b" << "ab" << "a, b";
        // A comma that was typed is used in place and not inserted a second time.
        QTest::newRow("comma typed") << "a,b" << "a,b" << "a,b";
    }
    void nonTypingChars() {
        QFETCH(QString, origin);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        LogCapture cap;
        QCOMPARE(Answer::insertNonTypingChar(origin, typed), result);
        QVERIFY(!cap.linesWith(origin).isEmpty());
    }

    void fieldFormats() {
        rt::TextField field;
        field.setText("12");
        TfAsister::setColor(field, 0x00FF00);
        // The second character is checked to show that the colour reaches past the first one.
        QCOMPARE(field.getTextFormat(1).color.value_or(0), 0x00FF00u);
        QCOMPARE(field.text(), QStringLiteral("12"));
        TfAsister::sizeAndLetterSpacing(field, 30, 2);
        QCOMPARE(field.getTextFormat(0).size.value_or(0), 30.0);
        QCOMPARE(field.getTextFormat(0).letterSpacing.value_or(0), 2.0);
    }
};

QTEST_MAIN(tst_Answer)
#include "tst_Answer.moc"
