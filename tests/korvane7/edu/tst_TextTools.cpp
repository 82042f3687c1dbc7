/*
 * Checks text cleaning and character tests, the splitting of long words and meanings into two
 * lines, random letters and the filters for bad and reserved words. The splitting and filter tests
 * run from tables whose rows differ in one detail, so neighbouring rows show where a rule starts
 * and stops. The filter rows depend on which characters are stripped before matching, and so do
 * the random letters on the installed source, which is put back at the end of that test.
 */
#include "korvane7/data/BadWordsFilter.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/edu/Alphabet.h"
#include "korvane7/edu/TextSuit.h"
#include "korvane7/system/LogCapture.h"
#include "korvane7/system/Random.h"

#include <QtTest>

using namespace korvane7;

class tst_TextTools : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spellingAndTests() {
        QCOMPARE(StringTool::getOnlySpelling(" well-known, "), QStringLiteral("wellknown"));
        QCOMPARE(StringTool::getOnlySpelling("   "), QString());
        // The \a here is the bell character. It goes together with the carriage return, while line
        // feed, tab, apostrophe and full stop stay.
        QCOMPARE(StringTool::getOnlySpelling(QString("a\r\a\n\tb'.")), QStringLiteral("a\n\tb'."));
        // Case is kept, so a comparison of cleaned spellings still tells W from w.
        QCOMPARE(StringTool::getOnlySpelling("Well-known") == StringTool::getOnlySpelling("wellknown"), false);
        QVERIFY(StringTool::isAlphabet("don't", {"'"}));
        // Underscore and opening bracket lie between Z and a in ASCII, so a single range test from
        // A to z would wrongly accept them.
        QVERIFY(!StringTool::isAlphabet("a_b"));
        QVERIFY(!StringTool::isAlphabet("a[b", {"'"}));
        // Empty text passes both character tests, so a caller that needs content must check for it
        // separately.
        QVERIFY(StringTool::isAlphabet(""));
        QVERIFY(StringTool::isNumber("010"));
        QVERIFY(!StringTool::isNumber("010-1"));
        QVERIFY(StringTool::isNumber(""));
        // The length is in UTF-8 bytes, where a Hangul syllable takes three.
        QCOMPARE(StringTool::getTextByteLength(QStringLiteral("한")), 3);
        QCOMPARE(StringTool::getTextByteLength("a"), 1);
        QCOMPARE(StringTool::getTextDepth("ab", 3), QStringLiteral("ababab"));
        QCOMPARE(StringTool::getTextDepth("ab", 0), QString());
        // Character 160 is the no-break space, which looks like a space but does not compare equal
        // to one.
        QCOMPARE(StringTool::change160to32(QString("a") + QChar(160) + "b"), QStringLiteral("a b"));
    }

    void lineSplitting_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("short") << "happy" << 15 << QStringList{"happy"};
        // A hyphen outside brackets splits even text below the limit, and the hyphen opens the
        // second line.
        QTest::newRow("short hyphen") << "well-known" << 15 << QStringList{"well", "-known"};
        // Four parts are divided in the middle, two on each line, so the first hyphen stays inside
        // its line.
        QTest::newRow("four hyphen parts") << "up-to-the-minute" << 15 << QStringList{"up-to", "-the-minute"};
        // Fifteen characters already reach the limit. With no place to break, the second line is
        // there but empty, whereas "happy" gives a single line.
        QTest::newRow("at the limit") << "abcdefghijklmno" << 15 << QStringList{"abcdefghijklmno", ""};
        // The comma stays on the first line and the space after it starts the second, so joining
        // the lines without a separator restores the text.
        QTest::newRow("comma") << "quick, fast" << 8 << QStringList{"quick,", " fast"};
        QTest::newRow("trailing comma") << "a long one," << 5 << QStringList{"a long one,", ""};
        // A comma inside brackets is no break point. The split falls on the space instead, which
        // is dropped, so the second line has no leading blank.
        QTest::newRow("comma in brackets") << "a (b, c)" << 5 << QStringList{"a (b,", "c)"};
        QTest::newRow("hyphen in brackets") << "x (a-b)" << 15 << QStringList{"x (a-b)"};
        QTest::newRow("spaces") << "look forward to it" << 12 << QStringList{"look forward", "to it"};
        QTest::newRow("korean") << QStringLiteral("기대하다, 고대하다") << 8
                                << QStringList{QStringLiteral("기대하다,"), QStringLiteral(" 고대하다")};
    }
    void lineSplitting() {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QStringList, lines);
        QCOMPARE(TextSuit::getTextArray(text, limit), lines);
        QCOMPARE(TextSuit::getTextArrayJoinEnter(text, limit), lines.join("\n"));
    }

    void randomLetters() {
        // A source of 0.0 picks the first letter still available and 0.99999 the last.
        auto previous = Random::setSource([] { return 0.0; });
        QCOMPARE(Alphabet::getRandomAtoZ({"a", "b"}), QStringLiteral("c"));
        // Exclusions are matched by case: "A" does not remove "a".
        QCOMPARE(Alphabet::getRandomAtoZ("A"), QStringLiteral("a"));
        Random::setSource([] { return 0.99999; });
        QCOMPARE(Alphabet::getRandomAtoZ(), QStringLiteral("z"));
        QStringList all;
        for (char c = 'a'; c <= 'z'; ++c)
            all << QString(QLatin1Char(c));
        // With every letter excluded there is nothing to draw and the result is empty.
        QCOMPARE(Alphabet::getRandomAtoZ(all), QString());
        Random::setSource(std::move(previous));
    }

    void filters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bad");
        QTest::addColumn<bool>("admin");
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("only removed") << " .,/-~@\"!^*#$%:;'123" << false << false;
        QTest::newRow("clean text") << QStringLiteral("오늘도 열심히 공부해요") << false << false;
        QTest::newRow("admin with dot") << QStringLiteral("관.리 자") << false << true;
        QTest::newRow("Admin with hyphen") << "Ad-min" << false << true;
        // Matching depends on case: "Admin" and "admin" are caught, all capitals are not.
        QTest::newRow("ADMIN capitals") << "ADMIN" << false << false;
        QTest::newRow("admin2") << "admin2" << false << true;
        QTest::newRow("Administrator") << "Administrator" << false << true;
        // The pair of ㄹ and a small l is read as 리. In the next row the digit 1 is stripped first,
        // which leaves ㄹ alone and no match.
        QTest::newRow("ㄹ and l") << QStringLiteral("관ㄹl자") << false << true;
        QTest::newRow("ㄹ and digit 1") << QStringLiteral("관ㄹ1자") << false << false;
        QTest::newRow("profanity") << QStringLiteral("이 병신아") << true << false;
        QTest::newRow("split by space") << QStringLiteral("병 신") << true << false;
        QTest::newRow("split by dot") << QStringLiteral("병.신") << true << false;
        QTest::newRow("split by 1") << QStringLiteral("병1신") << true << false;
        // Line breaks, 5 and ? are not stripped, so they keep the syllables apart and the word
        // goes unnoticed.
        QTest::newRow("split by line break") << QStringLiteral("병\n신") << false << false;
        QTest::newRow("split by 5") << QStringLiteral("병5신") << false << false;
        QTest::newRow("split by ?") << QStringLiteral("병?신") << false << false;
        QTest::newRow("english") << "what the fuck" << true << false;
        QTest::newRow("english capitals") << "FUCK" << false << false;
        QTest::newRow("both") << QStringLiteral("병신관리자") << true << true;
    }
    void filters() {
        QFETCH(QString, text);
        QFETCH(bool, bad);
        QFETCH(bool, admin);
        QCOMPARE(BadWordsFilter::isBadWord(text), bad);
        QCOMPARE(BadWordsFilter::isAdminWord(text), admin);
    }

    void wordListIsLoaded() {
        // An empty list would let every text through without an error, so the size is checked. The
        // lower bound leaves room for the list to change.
        QVERIFY(BadWordsFilter::badWords().size() > 200);
        LogCapture cap;
        QVERIFY(BadWordsFilter::isBadWord(QStringLiteral("씨발")));
        // The matched word must appear in the log.
        QVERIFY(!cap.linesWith(QStringLiteral("씨발")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_TextTools)
#include "tst_TextTools.moc"
