/*
 * Checks how a shop item is filled and how its image file names are put together. An item can
 * start empty, as the built-in default character, from a service row through setData or from a
 * local row through setDataLocal. The two row forms use different keys, but both end in the same
 * fields and in names of the form category/index plus extension. The last test makes sure that a
 * clone shares no state with its source.
 */
#include "app/model/vo/ShopItemData.h"

#include <QtTest>

using namespace zel;
using korvane7::JsonReader;

class TestShopItemData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void freshRecord();
    void defaultCharacter();
    void serviceRow();
    void localRow();
    void fileNames_data();
    void fileNames();
    void cloneIsIndependent();
};

// A fresh item has a supply of -1, which differs from the 0 that an empty or missing supply gives
// once a service row is read.
void TestShopItemData::freshRecord() {
    const ShopItemData item;
    QCOMPARE(item.supplyAmt, -1);
    QVERIFY(!item.isOff && !item.isInServer && !item.isPassDownload && !item.isVersionUp && !item.isEquip);
    QCOMPARE(item.serverThumbImg, QString(""));
    QCOMPARE(item.serverEquipImg, QString(""));
    QCOMPARE(item.serverEquipBackImg, QString(""));
    QVERIFY(item.idx.isNull());
}

// The constructor alone supplies these values, file names included, without a row being read.
void TestShopItemData::defaultCharacter() {
    const ShopItemData cha(ShopItemData::AUTO_SET_DEFAULT_CHA);
    QCOMPARE(cha.idx, QString("28"));
    QCOMPARE(cha.cateIdx, QString("1"));
    QCOMPARE(cha.name, QString("우리"));
    QCOMPARE(cha.remainDay, 9999);
    QCOMPARE(cha.supplyAmt, -1);
    QCOMPARE(cha.isAdmin, QString(""));
    QCOMPARE(cha.thumbFileName, QString("1/tb_28.png"));
    QCOMPARE(cha.equpFileName, QString("1/28.png"));
    QCOMPARE(cha.equipBackFileName, QString("1/28_back.png"));
}

void TestShopItemData::serviceRow() {
    ShopItemData item;
    item.setData(JsonReader::parse(QByteArray(
        R"({"EmblemInfoIdx":12,"EmblemCateIdx":"3","EmblemInfoNm":"모자","Ver":"4","Sex":"0","Coin":"150",
            "EmblemJoinIdx":"4","Depth":"7.9","HaveDay":"30","SupplyAmt":"","Img":"/Upload/Emblem/a.png",
            "Img2":"/Upload/Emblem/b.PNG","Img3":"","IsAdmin":"N","IsUnsold":"N"})")));
    QCOMPARE(item.idx, QString("12"));
    QCOMPARE(item.coin, 150);
    // "7.9" is cut to 7, not rounded.
    QCOMPARE(item.depth, 7);
    QCOMPARE(item.remainDay, 30);
    QCOMPARE(item.supplyAmt, 0);  // an empty supply shows the item as sold out
    QVERIFY(!item.isOff);
    QVERIFY(item.isInServer);
    QCOMPARE(item.thumbFileName, QString("3/tb_12.png"));
    // The extension is taken from the image path with its case unchanged, so "b.PNG" leads to
    // "3/12.PNG".
    QCOMPARE(item.equpFileName, QString("3/12.PNG"));
    // An empty path still produces a name, which then ends in a bare dot.
    QCOMPARE(item.equipBackFileName, QString("3/12_back."));
    ShopItemData unsold;
    unsold.setData(JsonReader::parse(QByteArray(R"({"IsUnsold":"Y"})")));
    QVERIFY(unsold.isOff);
    QCOMPARE(unsold.supplyAmt, 0);  // a row without the key reads as 0
}

// The local form has its own key names, one of them with a leading underscore, and marks an item
// as off with isOff instead of IsUnsold. isInServer stays false, whereas setData turns it on.
void TestShopItemData::localRow() {
    ShopItemData item;
    item.setDataLocal(JsonReader(QJsonObject{{"item", "5"},       {"category", "11"}, {"name", "bg"},
                                             {"coin", "20"},      {"joinItem", "11"}, {"depth", "1"},
                                             {"supplyAmt", "-1"}, {"isOff", "Y"},     {"serverThumbImg", "/x.jpg"},
                                             {"_serverEquipBackImg", "/y.gif"}}));
    QCOMPARE(item.idx, QString("5"));
    QCOMPARE(item.join, QString("11"));
    QCOMPARE(item.supplyAmt, -1);
    QVERIFY(item.isOff);
    QVERIFY(!item.isInServer);
    QCOMPARE(item.thumbFileName, QString("11/tb_5.jpg"));
    QCOMPARE(item.equipBackFileName, QString("11/5_back.gif"));
}

// The extension is what follows the last dot, so "b.c.png" gives "png". Category, index and
// extension may not contain a slash or climb out with dots, and the category may not be missing;
// otherwise the whole name is empty. An empty image path is a different case from one without a
// dot: it gives "3/tb_12.".
void TestShopItemData::fileNames_data() {
    QTest::addColumn<QString>("cate");
    QTest::addColumn<QString>("idx");
    QTest::addColumn<QString>("img");
    QTest::addColumn<QString>("thumb");
    QTest::newRow("plain") << "3" << "12" << "/a/b.c.png" << "3/tb_12.png";
    QTest::newRow("no image") << "3" << "12" << "" << "3/tb_12.";
    QTest::newRow("path without a dot gives no safe name") << "3" << "12" << "/Upload/pic" << "";
    QTest::newRow("category climbing out") << ".." << "12" << "/a.png" << "";
    QTest::newRow("index with a slash") << "3" << "../../x" << "/a.png" << "";
    // The last dot sits in "..", so the extension would be "/x", and its slash empties the name.
    QTest::newRow("extension with a slash") << "3" << "1" << "/a.png/../../x" << "";
    QTest::newRow("missing category") << "" << "12" << "/a.png" << "";
    QTest::newRow("dash and underscore") << "a_b" << "c-d" << "/a.webp" << "a_b/tb_c-d.webp";
}

void TestShopItemData::fileNames() {
    QFETCH(QString, cate);
    QFETCH(QString, idx);
    QFETCH(QString, img);
    ShopItemData item;
    item.setData(JsonReader(QJsonObject{{"EmblemCateIdx", cate}, {"EmblemInfoIdx", idx}, {"Img", img}}));
    QTEST(item.thumbFileName, "thumb");
}

// The flag is set after construction, so the clone must copy the present state and not build the
// default character anew. Changing the copy's flag and name must then leave the source as it was.
void TestShopItemData::cloneIsIndependent() {
    ShopItemData owned(ShopItemData::AUTO_SET_DEFAULT_CHA);
    owned.isEquip = true;
    const ShopItemPtr copy = owned.clone();
    QVERIFY(copy->isEquip);
    QCOMPARE(copy->equpFileName, owned.equpFileName);
    copy->isEquip = false;
    copy->name = "other";
    QVERIFY(owned.isEquip);
    QCOMPARE(owned.name, QString("우리"));
}

QTEST_GUILESS_MAIN(TestShopItemData)
#include "tst_ShopItemData.moc"
