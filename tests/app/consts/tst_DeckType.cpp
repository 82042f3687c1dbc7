/*
 * Checks the lookups that turn deck codes such as D3, N or L1 into titles, pin numbers, card lists
 * and names, along with the fixed lists of card component names. The first two tests take their
 * rows from their _data partners, while the others call the static methods directly. Card lists
 * are compared with the fields of the ZelCtrl singleton, which init() resets before each test.
 */
#include "app/consts/ComponentType.h"
#include "app/consts/DeckType.h"
#include "app/model/ZelCtrl.h"

#include <QtTest>
#include <stdexcept>

using namespace zel;

class TestDeckType : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { ZelCtrl::resetForTests(); }
    void panelIndexAndTitle_data();
    void panelIndexAndTitle();
    void pinTypes_data();
    void pinTypes();
    void getDeckGivesEveryListAndFailsOnUnknownCodes();
    void deckNames();
    void newCardGroupsAreCopies();
};

void TestDeckType::panelIndexAndTitle_data() {
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::newRow("0") << "0" << "N" << "뉴 데크";
    QTest::newRow("3") << "3" << "D3" << "3번 데크";
    QTest::newRow("8") << "8" << "D8" << "8번 데크";
    QTest::newRow("9") << "9" << "L1" << "해당 기능을 준비중입니다.";
    // D10 is a code without a deck. Its expected title shows 0, the last digit of the code, and
    // not 10.
    QTest::newRow("10 names no deck") << "10" << "D10" << "0번 데크";
}

void TestDeckType::panelIndexAndTitle() {
    QFETCH(QString, index);
    QFETCH(QString, code);
    QCOMPARE(DeckType::getDeckNameAt(index), code);
    QTEST(DeckType::getDeckTextFieldName(code), "title");
}

void TestDeckType::pinTypes_data() {
    QTest::addColumn<uint>("pinType");
    QTest::addColumn<QString>("deck");
    QTest::addColumn<uint>("next");
    QTest::newRow("0") << 0u << "D1" << 2u;
    QTest::newRow("1") << 1u << "D1" << 2u;
    QTest::newRow("2") << 2u << "D2" << 3u;
    QTest::newRow("5") << 5u << "D5" << 6u;
    QTest::newRow("6") << 6u << "D6" << 7u;
    // The pin after 7 is 2, so the sequence does not return to 1. Pins 0 and 8 lie outside 1 to 7
    // and give the same results as pin 1.
    QTest::newRow("7") << 7u << "D7" << 2u;
    QTest::newRow("8") << 8u << "D1" << 2u;
}

void TestDeckType::pinTypes() {
    QFETCH(uint, pinType);
    QTEST(DeckType::getDeckTypeFromPin(pinType), "deck");
    QTEST(DeckType::getNextPinType(pinType), "next");
    // The way back holds only for 1 to 7. Pin 8 gives D1, and D1 gives 1, so a comparison with 8
    // would fail.
    if (pinType >= 1 && pinType <= 7)
        QCOMPARE(DeckType::getPinTypeFromDeck(DeckType::getDeckTypeFromPin(pinType)), pinType);
    for (const char* code : {"D8", "N", "L1", "M", "", "D0"})
        QCOMPARE(DeckType::getPinTypeFromDeck(code), 0u);
}

void TestDeckType::getDeckGivesEveryListAndFailsOnUnknownCodes() {
    ZelCtrl& c = ZelCtrl::gi();
    QCOMPARE(DeckType::getDeck("L0"), c.deckL0);
    QCOMPARE(DeckType::getDeck("N"), c.deckN);
    QCOMPARE(DeckType::getDeck("D8"), c.deck8);
    QCOMPARE(DeckType::getDeck("L3"), c.deckL3);
    QCOMPARE(DeckType::getDeck("M"), c.deckM);
    try {
        DeckType::getDeck("X");
        QFAIL("an unknown code must fail");
    } catch (const std::runtime_error& e) {
        // The message is the code followed directly by the fixed text, with no space between.
        QCOMPARE(QString::fromUtf8(e.what()), QString("Xis no found"));
    }
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, DeckType::getDeck(""));
}

void TestDeckType::deckNames() {
    QCOMPARE(DeckType::getDeckName("N"), QString("New"));
    QCOMPARE(DeckType::getDeckName("D8"), QString("Deck 8"));
    QCOMPARE(DeckType::getDeckName("L2"), QString("Deck L2"));
    QCOMPARE(DeckType::getDeckName("M"), QString("Deck M"));
    // isNull() is stricter than isEmpty(): an empty but non-null string would fail. L0 has a card
    // list above, yet no name.
    QVERIFY(DeckType::getDeckName("L0").isNull());
    QVERIFY(DeckType::getDeckName("D9").isNull());
}

void TestDeckType::newCardGroupsAreCopies() {
    QStringList grp = ComponentType::getNewCardGrp();
    QCOMPARE(grp, QStringList({"PREVIEW", "MATCH_WORD", "CHOICE_KE", "CHOICE_EK", "SCRAMBLE", "SENTENCE_WRITE"}));
    // Clearing the local list must not reach the one returned by the next call.
    grp.clear();
    QCOMPARE(ComponentType::getNewCardGrp().size(), 6);
    QCOMPARE(ComponentType::NEW_CARD_RANDOM.size(), 6);
    QCOMPARE(ComponentType::getNewCardGrpForEasy(),
             QStringList({"OX", "MATCH_WORD", "CHOICE_KE", "CHOICE_EK", "LISTEN_CHOICE_WORD"}));
    QCOMPARE(ComponentType::TEST_CHOICE_KE, QString("TEST_CHOICE_KE"));
}

QTEST_GUILESS_MAIN(TestDeckType)
#include "tst_DeckType.moc"
