/*
 * Checks three separate decisions about wearing items: whether a tap is refused, whether a worn
 * piece stays on, and whether an owned piece comes off when another goes on. Pieces are built in
 * memory by one helper, and the rules are called as static functions on them, so no shop, storage
 * or network is involved. The refusal rows depend on the whole owned list, while the other two
 * decisions need only the pieces passed in.
 */
#include "app/consts/PopupMsg.h"
#include "app/model/module/EquipRules.h"

#include <QtTest>
#include <memory>

using namespace zel;

namespace {

// An owned piece: its place ("join"), its sex ("0" any) and whether it is worn; "A" in `flags`
// makes it an administrator's piece.
ShopItemPtr piece(const QString& join, const QString& sex, bool worn, const QString& flags = QString()) {
    auto item = std::make_shared<ShopItemData>();
    item->join = join;
    item->sex = sex;
    item->isEquip = worn;
    // The flag is kept as the text Y or N, so the rules compare strings here, unlike the boolean
    // for being worn.
    item->isAdmin = flags.contains(QLatin1Char('A')) ? QStringLiteral("Y") : QStringLiteral("N");
    return item;
}

} // namespace

// What a tap in my room may do: the refusals, the base character that stays on, and what comes off.
class tst_EquipRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs the tapped piece with the worn base character; an empty refusal means the tap
    // is allowed.
    void aTapIsRefusedOnlyForTheWrongSexOrAnAdminsMiddle_data() {
        QTest::addColumn<QString>("join");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("wornCharacter"); // the worn base character's sex and flags, "" none
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a piece for either sex") << "2" << "0" << "1" << "";
        QTest::newRow("a piece of the character's sex") << "2" << "1" << "1" << "";
        QTest::newRow("a piece of the other sex") << "2" << "2" << "1" << PopupMsg::NOT_SAME_SEX;
        // With no character worn there is no sex to compare with, so even a piece limited to one
        // sex is allowed.
        QTest::newRow("the other sex with no character worn") << "2" << "2" << "" << "";
        // Same sexes as the refused row above, but the tapped piece is itself a base character,
        // which is exempt from the sex check.
        QTest::newRow("a base character of the other sex") << "1" << "2" << "1" << "";
        QTest::newRow("a middle piece on an admin's character") << "4" << "0" << "1A" << PopupMsg::FAIL_EQUIP_ADMIN;
        QTest::newRow("a middle piece on a member's character") << "4" << "0" << "1" << "";
        // Being an administrator's character blocks place 4 only; place 3 on the same character
        // passes.
        QTest::newRow("another piece on an admin's character") << "3" << "0" << "1A" << "";
        // Both refusals apply here, 2 against 1 and place 4 on an administrator's character, so
        // the expected message fixes their order.
        QTest::newRow("the sex is asked before the admin") << "4" << "2" << "1A" << PopupMsg::NOT_SAME_SEX;
    }
    void aTapIsRefusedOnlyForTheWrongSexOrAnAdminsMiddle() {
        QFETCH(QString, join);
        QFETCH(QString, sex);
        QFETCH(QString, wornCharacter);
        QFETCH(QString, refusal);
        // The leading null entry makes the search step over empty pointers instead of reading
        // through them.
        QList<ShopItemPtr> owned{nullptr, piece(QStringLiteral("2"), QStringLiteral("2"), false)};
        // A base character owned but not worn never counts.
        owned << piece(EquipRules::JOIN_CHARACTER, QStringLiteral("2"), false, QStringLiteral("A"));
        // "1A" splits into sex "1" and flags "A". The worn character is added after the unworn
        // one, so a search that took the first base character would find sex 2 and an
        // administrator, and would wrongly refuse the middle piece on a member's character.
        if (!wornCharacter.isEmpty()) owned << piece(EquipRules::JOIN_CHARACTER, wornCharacter.left(1), true, wornCharacter.mid(1));
        QCOMPARE(EquipRules::refusal(*piece(join, sex, false), owned), refusal);
    }

    // Both conditions are needed: the place must be the base character's and the piece must be
    // worn. Each refused case breaks just one of them.
    void onlyAWornBaseCharacterStaysOn() {
        QVERIFY(EquipRules::staysOn(*piece(EquipRules::JOIN_CHARACTER, QStringLiteral("1"), true)));
        QVERIFY(!EquipRules::staysOn(*piece(EquipRules::JOIN_CHARACTER, QStringLiteral("1"), false)));
        QVERIFY(!EquipRules::staysOn(*piece(QStringLiteral("2"), QStringLiteral("0"), true)));
    }

    // The item columns describe the piece going on, the mine columns one already owned. A worn
    // piece comes off for sharing the place, or for belonging to the opposite sex.
    void whatComesOffWhenAPieceGoesOn_data() {
        QTest::addColumn<QString>("itemJoin");
        QTest::addColumn<QString>("itemSex");
        QTest::addColumn<QString>("mineJoin");
        QTest::addColumn<QString>("mineSex");
        QTest::addColumn<bool>("mineWorn");
        QTest::addColumn<bool>("off");
        QTest::newRow("the one worn in the same place") << "2" << "0" << "2" << "0" << true << true;
        QTest::newRow("one in the same place not worn") << "2" << "0" << "2" << "0" << false << false;
        QTest::newRow("a worn one elsewhere") << "2" << "0" << "3" << "0" << true << false;
        // The places differ, 1 and 3, so only the clash of sex 1 with sex 2 takes this piece off.
        QTest::newRow("the other sex's piece elsewhere") << "1" << "1" << "3" << "2" << true << true;
        QTest::newRow("the same sex's piece elsewhere") << "1" << "1" << "3" << "1" << true << false;
        // Sex "0" clashes with nothing, so going on in place 3 leaves the worn sex 2 piece in
        // place 2 alone.
        QTest::newRow("a piece for either sex keeps the rest") << "3" << "0" << "2" << "2" << true << false;
    }
    void whatComesOffWhenAPieceGoesOn() {
        QFETCH(QString, itemJoin);
        QFETCH(QString, itemSex);
        QFETCH(QString, mineJoin);
        QFETCH(QString, mineSex);
        QFETCH(bool, mineWorn);
        QFETCH(bool, off);
        // The order of arguments matters: the piece going on comes first, the owned one second.
        QCOMPARE(EquipRules::goesOff(*piece(itemJoin, itemSex, false), *piece(mineJoin, mineSex, mineWorn)), off);
    }
};

QTEST_GUILESS_MAIN(tst_EquipRules)
#include "tst_EquipRules.moc"
