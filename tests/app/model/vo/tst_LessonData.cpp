/*
 * Checks the values worked out from lesson rows and level names: progress figures, the place text,
 * a recent lesson's fields and the parts of a level name. The progress test calls a static
 * function on parsed JSON, the place test fills the fields by hand, and the level test does all
 * its work through a constructor. Expected values are mostly read with QTEST, which fetches the
 * named column and compares in one step.
 */
#include "app/model/vo/LessonData.h"
#include "app/model/vo/LevelData.h"

#include <QtTest>

using namespace zel;
using korvane7::JsonReader;

class TestLessonData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void progressRule_data();
    void progressRule();
    void location_data();
    void location();
    void recentLessonRow();
    void levelParse_data();
    void levelParse();
};

// The rows fit a weighting where a short-term word counts 70 percent and a long-term or mastered
// word counts fully. With 10 words, 4 short, 3 long and 3 mastered give 28 + 30 + 30 = 88, and the
// mastered share alone is 30. Fractions are dropped: 1 short word of 3 is 23.3 and reads 23. The
// long flag follows LongCnt, so a fully mastered lesson has it false.
void TestLessonData::progressRule_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("longStarted");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("master");
    QTest::newRow("nothing touched") << R"({"WordCnt":10,"ShortCnt":0,"LongCnt":0,"MasterCnt":0})" << false << 0 << 0;
    // Counts arrive as numbers or as text, and both forms must read alike.
    QTest::newRow("three short") << R"({"WordCnt":"10","ShortCnt":"3","LongCnt":"0","MasterCnt":"0"})" << false << 21
                                 << 0;
    QTest::newRow("mixed") << R"({"WordCnt":10,"ShortCnt":4,"LongCnt":3,"MasterCnt":3})" << true << 88 << 30;
    QTest::newRow("all mastered") << R"({"WordCnt":10,"MasterCnt":10,"ShortCnt":0,"LongCnt":0})" << false << 100
                                  << 100;
    QTest::newRow("all long-term") << R"({"WordCnt":10,"LongCnt":10,"ShortCnt":0,"MasterCnt":0})" << true << 100 << 0;
    QTest::newRow("parts rounded apart") << R"({"WordCnt":3,"ShortCnt":1,"LongCnt":0,"MasterCnt":0})" << false << 23
                                         << 0;
    QTest::newRow("long adds its own part") << R"({"WordCnt":3,"ShortCnt":0,"LongCnt":1,"MasterCnt":0})" << true << 33
                                            << 0;
    // With no words there is nothing to divide by, so both percentages are 0. The long flag
    // doesn't depend on the division and is still true for LongCnt 2.
    QTest::newRow("zero words") << R"({"WordCnt":0,"ShortCnt":0,"LongCnt":2,"MasterCnt":1})" << true << 0 << 0;
    QTest::newRow("no word count") << R"({"ShortCnt":3,"LongCnt":0,"MasterCnt":1})" << false << 0 << 0;
    QTest::newRow("empty texts") << R"({"WordCnt":"","ShortCnt":"","LongCnt":"","MasterCnt":""})" << false << 0 << 0;
    QTest::newRow("missing counts read as 0") << R"({"WordCnt":4,"ShortCnt":2})" << false << 35 << 0;
    // An array has no keys to look up, so it ends like a row whose counts are all missing.
    QTest::newRow("not an object") << "[]" << false << 0 << 0;
}

void TestLessonData::progressRule() {
    QFETCH(QString, row);
    const LessonData::RowLessonPer per = LessonData::getRowLessonPer(JsonReader::parse(row));
    QTEST(per.isLongStarted, "longStarted");
    QTEST(per.progress, "progress");
    QTEST(per.master, "master");
}

// The place starts with the first of book, sub-category and category that isn't empty, followed by
// ">" and the name. The sign is written even when the name is empty, giving "B>", but an entirely
// empty record gives an empty text without it.
void TestLessonData::location_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("subCategory");
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("place");
    QTest::newRow("book wins") << "C" << "S" << "B" << "L" << "B>L";
    QTest::newRow("sub-category next") << "C" << "S" << "" << "L" << "S>L";
    QTest::newRow("category last") << "C" << "" << "" << "L" << "C>L";
    QTest::newRow("no name") << "C" << "" << "B" << "" << "B>";
    QTest::newRow("empty record") << "" << "" << "" << "" << "";
}

void TestLessonData::location() {
    LessonData l;
    QFETCH(QString, category);
    QFETCH(QString, subCategory);
    QFETCH(QString, book);
    QFETCH(QString, name);
    l.category = category;
    l.subCategory = subCategory;
    l.book = book;
    l.name = name;
    QTEST(l.getLocation(), "place");
}

// The index is sent as a number and kept as text, while the word count is sent as text and kept as
// a number.
void TestLessonData::recentLessonRow() {
    LessonData l;
    QCOMPARE(l.idx, QString(""));
    QCOMPARE(l.length, 0u);
    l.setLastLessonData(JsonReader::parse(QByteArray(
        R"({"LessonIdx":31,"CategoryNm":"수준별 학습","SubCategoryNm":"초급","BookNm":"B1","LessonNm":"L3","WordCnt":"20"})")));
    QCOMPARE(l.idx, QString("31"));
    QCOMPARE(l.category, QString("수준별 학습"));
    QCOMPARE(l.subCategory, QString("초급"));
    QCOMPARE(l.book, QString("B1"));
    QCOMPARE(l.name, QString("L3"));
    QCOMPARE(l.length, 20u);
}

// The rows fit a split at "LV" that must give exactly two parts: "☆☆LV3" gives two stones and
// level 3, and "LV7" no stones and level 7. Without "LV", or with it twice, the level is 0 and the
// stone count 1, however many stars there are. An empty name with an empty step gives 1 for all
// three.
void TestLessonData::levelParse_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("step");
    QTest::addColumn<uint>("level");
    QTest::addColumn<uint>("stones");
    QTest::addColumn<uint>("stoneStep");
    QTest::newRow("empty") << "" << "" << 1u << 1u << 1u;
    QTest::newRow("two stones") << "☆☆LV3" << "2" << 3u << 2u << 2u;
    QTest::newRow("no stones") << "LV7" << "1" << 7u << 0u << 1u;
    QTest::newRow("no LV") << "☆☆☆" << "4" << 0u << 1u << 4u;
    QTest::newRow("LV twice") << "LV1LV2" << "1" << 0u << 1u << 1u;
    QTest::newRow("lower case is no LV") << "☆lv5" << "1" << 0u << 1u << 1u;
    QTest::newRow("step 0") << "☆LV2" << "0" << 2u << 1u << 0u;
    // Text that isn't a number becomes 0, for the level and for the step alike.
    QTest::newRow("number garbage") << "☆LVx" << "y" << 0u << 1u << 0u;
}

void TestLessonData::levelParse() {
    QFETCH(QString, name);
    QFETCH(QString, step);
    const LevelData level(name, step);
    QTEST(level.levelNo, "level");
    QTEST(level.levelStoneCnt, "stones");
    QTEST(level.levelStoneStep, "stoneStep");
}

QTEST_GUILESS_MAIN(TestLessonData)
#include "tst_LessonData.moc"
