/*
 * Checks how a word card is filled from JSON rows and from its two compact strings, and what it
 * writes back. The three row readers, for new, progress and long-term cards, get separate tests
 * because they differ in default deck, bracketing of the diction and handling of the example
 * sentence. Later tests build on those readers: sync starts from a card read as new, clone and
 * update from one read as long-term. Tables in the _data slots supply inputs and expected values,
 * and the tests make their own cards, so they share no state and can run in any order.
 */
#include "app/model/vo/WordCardData.h"

#include "korvane7/data/JsonReader.h"
#include "korvane7/system/LogCapture.h"

#include <QtTest>

using namespace zel;
using korvane7::JsonReader;

namespace {
// Also used with texts that are not objects, such as "[]" and "null", so the parse has to hand
// back a usable reader for those too.
JsonReader row(const char* json) { return JsonReader::parse(QByteArray(json)); }
} // namespace

// QtTest pairs a slot with the one named the same plus _data and runs it once per table row.
// Rename both together, or QFETCH finds no column to read.
class TestWordCardData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void subInfoReadsOnlyWhatItHas_data();
    void subInfoReadsOnlyWhatItHas();
    void comboInfo_data();
    void comboInfo();
    void newCardExamples_data();
    void newCardExamples();
    void dictionIsBracketedOnlyForNewCards_data();
    void dictionIsBracketedOnlyForNewCards();
    void decksOfProgressAndLongTermRows();
    void syncTakesLessonTextsAndTurnsStagingDecksNew();
    void pinSetter_data();
    void pinSetter();
    void cloneAndUpdateCarryTheSameFields();
    void soundAddress();
    void malformedRowsNeverFail();
};

void TestWordCardData::subInfoReadsOnlyWhatItHas_data() {
    // start: a card with isKnow, isReview and pin type 3 already set (to see what stays)
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("know");
    QTest::addColumn<bool>("pin");
    QTest::addColumn<bool>("review");
    QTest::addColumn<uint>("pinType");
    QTest::addColumn<bool>("jump");
    QTest::addColumn<QString>("written");
    // Characters stand for know, pin, review, two that no column covers, pin type and jump. The
    // start card therefore writes "101003", and an empty text must leave that as it is.
    QTest::newRow("empty changes nothing") << "" << true << false << true << 3u << false << "101003";
    // A character that is missing leaves its field alone: only the first position of "101003"
    // changes, which gives "001003".
    QTest::newRow("one char sets only isKnow") << "0" << false << false << true << 3u << false << "001003";
    QTest::newRow("full") << "011005" << false << true << true << 5u << false << "011005";
    // The fifth character has no column of its own, but it must survive the round trip, so the
    // written text ends in "15". The seventh is dropped on writing.
    QTest::newRow("seventh zero") << "0110150" << false << true << true << 5u << false << "011015";
    QTest::newRow("seventh one is read, never written") << "0000001" << false << false << false << 0u << true
                                                         << "000000";
    QTest::newRow("non-digit pin type") << "00000x" << false << false << false << 0u << false << "000000";
    // "2" and "Y" are present, so they overwrite know and pin with false instead of keeping the
    // start values; the missing pin type stays 3.
    QTest::newRow("only 1 is true") << "2Y1" << false << false << true << 3u << false << "001003";
}

void TestWordCardData::subInfoReadsOnlyWhatItHas() {
    QFETCH(QString, text);
    WordCardData card;
    card.isKnow = true;
    card.isReview = true;
    card.pinDeckType = 3;
    // pinSetter expects setIsPin(true) to zero this count, so a nonzero start is what lets the
    // last check fail in the rows that turn the pin on.
    card.cntComboP = 4;
    card.setSubInfo(text);
    QTEST(card.isKnow, "know");
    QTEST(card.isPin(), "pin");
    QTEST(card.isReview, "review");
    QTEST(card.pinDeckType, "pinType");
    QTEST(card.isAtypeJump, "jump");
    QTEST(card.getSubInfo(), "written");
    QCOMPARE(card.cntComboP, 4u);  // the pin is read directly, without the setter's effects
}

void TestWordCardData::comboInfo_data() {
    // the card starts at (1, 2, 3)
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    // The letter i separates the counts, in the order C, W, P. Only the first piece is given, so 1
    // becomes 3 while 2 and 3 stay.
    QTest::newRow("one piece") << "3" << "3i2i3";
    // An empty text still counts as one piece, and a piece that is no number reads as 0. That
    // differs from a missing piece, which changes nothing.
    QTest::newRow("empty zeroes the first") << "" << "0i2i3";
    QTest::newRow("three pieces") << "2i0i1" << "2i0i1";
    QTest::newRow("no number") << "xi7" << "0i7i3";
    // The counts are unsigned, so a plain conversion of -1 would give 4294967295; a negative piece
    // has to become 0 instead.
    QTest::newRow("negative never wraps") << "-1i-5i9" << "0i0i9";
    QTest::newRow("extra pieces ignored") << "4i5i6i7" << "4i5i6";
}

void TestWordCardData::comboInfo() {
    QFETCH(QString, text);
    WordCardData card;
    card.cntComboC = 1;
    card.cntComboW = 2;
    card.cntComboP = 3;
    card.setComboInfo(text);
    QTEST(card.getComboInfo(), "after");
}

void TestWordCardData::newCardExamples_data() {
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("blanked");
    QTest::addColumn<QString>("blankFill");
    QTest::addColumn<QString>("answer");
    // Each character between parentheses becomes one space, so (am) leaves two and (boy) three,
    // and the blank keeps the answer's width. Several answers are joined by a space.
    QTest::newRow("two answers") << "I (am) a (boy)." << "I (  ) a (   )." << "I (am) a (boy)." << "am boy";
    // A space is expected between the closing parenthesis and the full stop, but only in the
    // blank-fill text. The row above also ends in ")." and gets none; it has two answers.
    QTest::newRow("answer before the final character")
        << "I like (apples)." << "I like (      )." << "I like (apples) ." << "apples";
    QTest::newRow("no parentheses") << "Hello there." << "Hello there." << "Hello there." << "";
    QTest::newRow("no-break spaces") << QString("I\u00A0(am)\u00A0ok") << "I (  ) ok" << "I (am) ok" << "am";
    // Without a closing parenthesis the text is blanked to its end, yet no answer is recorded.
    QTest::newRow("unclosed blank") << "go (up" << "go (  " << "go (up" << "";
    // Inside an open blank a second "(" is one more character to blank, so "b(c" becomes three
    // spaces, but it is left out of the answer "bc".
    QTest::newRow("nested open") << "a (b(c) d" << "a (   ) d" << "a (b(c) d" << "bc";
    QTest::newRow("empty") << "" << "" << "" << "";
}

void TestWordCardData::newCardExamples() {
    QFETCH(QString, example);
    // The object is built directly instead of from JSON text, so the no-break spaces arrive
    // unchanged. The index is a string on purpose: "11" must still read as the number 11.
    QJsonObject o{{"LessonItemIdx", "11"}, {"Example", example}, {"ExampleKor", QString("나는\u00A0소년")}};
    WordCardData card;
    card.setJsonNewCard(JsonReader(o));
    QTEST(card.example, "blanked");
    QTEST(card.exampleBlankFill, "blankFill");
    QTEST(card.otherAnswer, "answer");
    QCOMPARE(card.exampleKor, QString("나는 소년"));
    // The row names neither a deck nor a log; both values have to come from setJsonNewCard itself.
    QCOMPARE(card.deck, QString("N"));
    QCOMPARE(card.log, QString("Ni"));
    QCOMPARE(card.wIdx, 11u);
    // With no LastDt in the row, the card must still get a last-study time, held as a 14-digit
    // number from year down to second. The clock varies, so only a lower bound is checked.
    QVERIFY(card.lastTest > 20000000000000.0);
}

void TestWordCardData::dictionIsBracketedOnlyForNewCards_data() {
    QTest::addColumn<QString>("rowJson");
    QTest::addColumn<QString>("newCard");
    QTest::addColumn<QString>("longTerm");
    QTest::newRow("plain") << R"J({"Diction":"abc"})J" << "[abc]" << "abc";
    // Only the missing bracket is added: "[abc" must not turn into "[[abc]". An empty diction gets
    // no brackets at all.
    QTest::newRow("half open") << R"J({"Diction":"[abc"})J" << "[abc]" << "[abc";
    QTest::newRow("half closed") << R"J({"Diction":"abc]"})J" << "[abc]" << "abc]";
    QTest::newRow("empty") << R"J({"Diction":""})J" << "" << "";
    QTest::newRow("absent counts as empty") << "{}" << "" << QString();
}

void TestWordCardData::dictionIsBracketedOnlyForNewCards() {
    QFETCH(QString, rowJson);
    WordCardData fresh, longTerm;
    fresh.setJsonNewCard(JsonReader::parse(rowJson));
    longTerm.setJsonDeckL(JsonReader::parse(rowJson));
    QTEST(fresh.diction, "newCard");
    QTEST(longTerm.diction, "longTerm");
}

void TestWordCardData::decksOfProgressAndLongTermRows() {
    WordCardData progress;
    // DeckType is empty, so the deck falls back to D8 and not to the previous deck D7. One count
    // is a string and the other a number, and both must be read: 4 + 1 gives 5.
    progress.setJsonDeckCard(row(R"J({"LessonItemIdx":5,"DeckType":"","DeckTypePre":"D7","LastDt":"20261225101010",
        "CorrectAmt":"4","WrongAmt":1,"ComboInfo":"2i1i0","SubInfo":"101005","Log":"NiknowiD1i","Eng":"ignored"})J"));
    QCOMPARE(progress.deck, QString("D8"));
    QCOMPARE(progress.prevDeck, QString("D7"));
    QCOMPARE(progress.lastTest, 20261225101010.0);
    QCOMPARE(progress.totalStudyCnt(), 5u);
    QCOMPARE(progress.getComboInfo(), QString("2i1i0"));
    QVERIFY(progress.isReview);
    QCOMPARE(progress.eng, QString(""));  // a progress row sets no text
    WordCardData noDeck;
    noDeck.setJsonDeckCard(row("{}"));
    QCOMPARE(noDeck.deck, QString("D8"));

    // L0, an empty deck and an absent one all become L1. The third sub-info character is 1, which
    // on its own would set isReview, so the reader has to clear the flag after or in spite of it.
    for (const char* deck : {R"J({"DeckType":"L0","SubInfo":"001"})J", R"J({"DeckType":"","SubInfo":"001"})J", "{}"}) {
        WordCardData l;
        l.setJsonDeckL(row(deck));
        QCOMPARE(l.deck, QString("L1"));
        QVERIFY(!l.isReview);  // whatever the sub-info said
    }
    WordCardData l2;
    l2.setJsonDeckL(row(R"J({"DeckType":"L2","Example":"a (b) c.","Example2":"a/(b)/c"})J"));
    QCOMPARE(l2.deck, QString("L2"));
    QCOMPARE(l2.example2, QString("a/(b)/c"));
    QCOMPARE(l2.exampleBlankFill, QString("a (b) c."));  // no blank-fill spacing for long-term cards
    QCOMPARE(l2.otherAnswer, QString("b"));
    WordCardData noExample2;
    noExample2.setJsonDeckL(row("{}"));
    // isNull is needed here because Qt treats a null string as equal to an empty one, so a compare
    // with "" could not tell them apart.
    QVERIFY(noExample2.example2.isNull());
}

void TestWordCardData::syncTakesLessonTextsAndTurnsStagingDecksNew() {
    WordCardData lesson;
    lesson.setJsonNewCard(row(R"J({"LessonItemIdx":5,"LessonIdx":9,"Eng":"boy","Kor":"소년","Sound":"s5",
        "Example":"a (boy)","Diction":"boi"})J"));
    // "S" and "S1" both have to become "N", so the first letter decides and not the whole name; D3
    // shows that other decks are kept.
    for (const char* deck : {"S", "S1", "D3"}) {
        WordCardData progress;
        progress.deck = deck;
        progress.example2 = "keep";
        progress.setJsonSync(lesson);
        QCOMPARE(progress.deck, QString(deck).startsWith('S') ? QString("N") : QString(deck));
        QCOMPARE(progress.eng, QString("boy"));
        QCOMPARE(progress.lessonIdx, 9u);
        // The brackets, like the answer taken out of "a (boy)", are already on the lesson card,
        // because it was read with setJsonNewCard.
        QCOMPARE(progress.diction, QString("[boi]"));
        QCOMPARE(progress.otherAnswer, QString("boy"));
        QCOMPARE(progress.example2, QString("keep"));
        QCOMPARE(progress.remark, QString("null"));  // absent in the lesson row
    }
}

void TestWordCardData::pinSetter_data() {
    QTest::addColumn<QString>("deck");
    QTest::addColumn<bool>("value");
    QTest::addColumn<uint>("pinType");
    QTest::addColumn<uint>("comboP");
    // Turning the pin on records the deck's number, 5 for D5 and 1 for D1, while D8, N and L2 give
    // 0, and it restarts the P combo. Turning it off clears the type but keeps the combo at 4.
    QTest::newRow("D5 on") << "D5" << true << 5u << 0u;
    QTest::newRow("D1 on") << "D1" << true << 1u << 0u;
    QTest::newRow("D8 on") << "D8" << true << 0u << 0u;
    QTest::newRow("N on") << "N" << true << 0u << 0u;
    QTest::newRow("L2 on") << "L2" << true << 0u << 0u;
    QTest::newRow("D5 off") << "D5" << false << 0u << 4u;
}

void TestWordCardData::pinSetter() {
    QFETCH(QString, deck);
    QFETCH(bool, value);
    WordCardData card;
    card.deck = deck;
    card.cntComboP = 4;
    // No row expects 6, and the two flags below start opposite to their expected values, so a
    // setter that skips one of them is noticed.
    card.pinDeckType = 6;
    card.isSetTruePinNow = !value;
    card.isSetFalsePinNow = value;
    card.setIsPin(value);
    QCOMPARE(card.isPin(), value);
    QCOMPARE(card.isSetTruePinNow, value);
    QCOMPARE(card.isSetFalsePinNow, !value);
    QTEST(card.pinDeckType, "pinType");
    QTEST(card.cntComboP, "comboP");
}

void TestWordCardData::cloneAndUpdateCarryTheSameFields() {
    WordCardData card;
    // The sub-info turns the pin on with type 5, and its seventh character sets isAtypeJump, one
    // of the fields that a copy must not take over.
    card.setJsonDeckL(row(R"J({"LessonItemIdx":7,"DeckType":"L2","Eng":"go","Example2":"x","SubInfo":"0100051",
        "ComboInfo":"1i2i3","CorrectAmt":3})J"));
    card.virtualDeck = "D2";
    card.roopReview = 2;
    card.isRightMove = true;
    card.isPassedReview = true;
    card.debug = "why";
    card.timeGap = 12;
    const WordCardPtr copy = card.clone();
    QCOMPARE(copy->wIdx, 7u);
    QCOMPARE(copy->eng, QString("go"));
    QVERIFY(copy->isPin());
    QCOMPARE(copy->getSubInfo(), card.getSubInfo());
    QCOMPARE(copy->getComboInfo(), QString("1i2i3"));
    QCOMPARE(copy->debug, QString("why"));
    QCOMPARE(copy->timeGap, 12.0);
    // From here to isPassedReview the fields were set on the card but must have their defaults in
    // a clone. A new field belongs either in this group or among the copied ones above.
    QVERIFY(copy->example2.isNull());
    QVERIFY(copy->virtualDeck.isNull());
    QVERIFY(!copy->isAtypeJump);
    QCOMPARE(copy->roopReview, 0u);
    QVERIFY(!copy->isRightMove);
    QVERIFY(!copy->isPassedReview);
    copy->eng = "changed";
    QCOMPARE(card.eng, QString("go"));

    // The same uncarried fields start with values of the target's own, such as 5 against the
    // card's 2 for roopReview, so both copying and resetting them would show.
    WordCardData target;
    target.example2 = "own";
    target.virtualDeck = "D4";
    target.isAtypeJump = true;
    target.roopReview = 5;
    target.isRightMove = true;
    target.isPassedReview = true;
    target.updateData(card);
    QCOMPARE(target.eng, QString("go"));
    QCOMPARE(target.deck, QString("L2"));
    QCOMPARE(target.cntCorrect, 3u);
    QVERIFY(target.isPin());
    QCOMPARE(target.example2, QString("own"));
    QCOMPARE(target.virtualDeck, QString("D4"));
    QVERIFY(target.isAtypeJump);
    QCOMPARE(target.roopReview, 5u);
    QVERIFY(target.isRightMove);
    QVERIFY(target.isPassedReview);
}

void TestWordCardData::soundAddress() {
    // Without an argument the file name falls back to 000. Only the end of the address is
    // compared, which keeps the test independent of the server part.
    QVERIFY(WordCardData::getSoundUrl().endsWith("/Upload/Sound/000.mp3"));
    WordCardData card;
    card.setJsonNewCard(row(R"J({"Sound":1234})J"));
    QCOMPARE(card.soundIdx, QString("1234"));
    QVERIFY(card.soundUrl.endsWith("/Upload/Sound/1234.mp3"));
}

void TestWordCardData::malformedRowsNeverFail() {
    // Covers rows that are no object, fields of the wrong type and a negative index. Since wIdx is
    // unsigned, -4 must become 0 and not wrap to 4294967292.
    for (const char* text : {"[]", "null", "{\"Example\":null,\"SubInfo\":12,\"ComboInfo\":[1]}", "{\"LessonItemIdx\":-4}"}) {
        WordCardData a, b, c;
        a.setJsonNewCard(row(text));
        b.setJsonDeckCard(row(text));
        c.setJsonDeckL(row(text));
        QCOMPARE(a.wIdx, 0u);
        QCOMPARE(b.deck, QString("D8"));
        QCOMPARE(c.deck, QString("L1"));
    }
    // A last-study time that no integer holds is logged as it is, not cast.
    WordCardData far;
    far.setJsonDeckCard(row("{\"LastDt\":1e300}"));
    korvane7::LogCapture log;
    far.info();
    // The two spaces after prevDeck surround an empty deck name. value(0) gives an empty string
    // when no line matches, so a missing line fails the compare instead of reading past the list.
    QCOMPARE(log.linesWith("lastTest").value(0), QString("deck D8 prevDeck  lastTest 1e+300"));
}

QTEST_GUILESS_MAIN(TestWordCardData)
#include "tst_WordCardData.moc"
