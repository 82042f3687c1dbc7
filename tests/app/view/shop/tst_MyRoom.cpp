/*
 * Opens the shop straight at my room and checks the grid of owned items and the rules for wearing
 * them. ZelCtrl's myEmblemList is the state everything shares: init fills it, the room lists it, a
 * tap changes isEquip on its records, and worn() reads the flags back. A test that needs other
 * items, categories or flags sets them before openRoom, since the room is built from what is there
 * at that moment. What a tap did is then read from three places that have to agree: the records,
 * the marks on the cells and the notifications sent.
 */
#include "../common/SharedViewFixture.h"

#include "app/consts/PopupMsg.h"
#include "app/consts/ShopCMD.h"
#include "app/view/common/character/Cha.h"
#include "app/view/shop/ItemShop.h"
#include "app/view/shop/MyRoom.h"
#include "app/view/shop/MyRoomRow.h"
#include "app/view/shop/MyRoomTab.h"
#include "app/view/shop/ShopPopup.h"
#include "app/view/shop/ShopTop.h"
#include "app/view/shop/ZelShop.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace zel;
using zeltest::SharedViewFixture;

namespace {

// Makes one owned record. join is the slot the item takes on the avatar; sex is "1" for boys, "2"
// for girls and "0" for either. So owned("2", "106", "8", "1", true) is a boy's item in tab 2 that
// takes slot 8 and is worn. An admin value of "Y" marks an admin-only item.
ShopItemPtr owned(const QString& cate, const QString& idx, const QString& join, const QString& sex, bool worn,
                  const QString& admin = {}) {
    auto made = ShopItemData::create();
    made->cateIdx = cate;
    made->idx = idx;
    made->join = join;
    made->sex = sex;
    made->isEquip = worn;
    made->isAdmin = admin;
    // The price is simply the idx read as a number, so an idx given here should be numeric.
    made->coin = idx.toInt();
    made->remainDay = 30;
    return made;
}

} // namespace

// My room in the shop window, tapped as a member taps it: the owned grid per tab, and putting items
// on and taking them off under the avatar's slot and sex rules, with what it tells the service.
class tst_MyRoom : public QObject {
    Q_OBJECT

    std::unique_ptr<SharedViewFixture> m_fx;
    std::shared_ptr<ZelShop> m_shop;

    zeltest::UiDriver& ui() { return m_fx->ui; }
    // Valid only while my room is the content view. After the toggle to the item shop myRoom() is
    // null and this must not be called.
    MyRoom& room() { return *m_shop->myRoom(); }
    // Gives the idx of each cell in grid order, so a comparison checks both which items are listed
    // and their order.
    QStringList cellNames() {
        QStringList out;
        for (const auto& row : room().rows()) out << row->data()->idx;
        return out;
    }
    // Sorted as text so that the result does not depend on the list's order. Text order puts "28"
    // after "201" and before "301", and the expected lists in the data rows have to be written the
    // same way.
    QStringList worn() {
        QStringList out;
        for (const ShopItemPtr& item : ZelCtrl::gi().myEmblemList)
            if (item->isEquip) out << item->idx;
        out.sort();
        return out;
    }
    // Kept out of init so that a test can change ZelCtrl first. The short advance lets the new
    // view settle before it is looked at or tapped.
    void openRoom() {
        m_shop = std::make_shared<ZelShop>(MyRoom::NAME);
        m_fx->host.addChild(m_shop);
        m_fx->advance(50);
    }

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() {
        m_fx = std::make_unique<SharedViewFixture>(QStringList{ShopCMD::GET_ITEM, ShopCMD::EQUIP_ON, ShopCMD::EQUIP_OFF});
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.nickName = QStringLiteral("데모학생");
        ctrl.tabEmblem = korvane7::JsonReader(QJsonArray{QJsonObject{{"EmblemCateIdx", "1"}, {"EmblemCateNm", "캐릭터"}},
                                                         QJsonObject{{"EmblemCateIdx", "2"}, {"EmblemCateNm", "의상"}},
                                                         QJsonObject{{"EmblemCateIdx", "3"}, {"EmblemCateNm", "배경"}}});
        // Each code gets a text that names it, so a popup's text tells which rule refused the tap.
        for (const char* code : {"NOT_SAME_SEX", "FAIL_EQUIP_ADMIN"})
            PopupMsg::gi().setRow(QString::fromLatin1(code), QStringLiteral("text of ") + QString::fromLatin1(code));
        // Two boys' characters (one admin-only) and a girl's; clothes for either sex, a girl's dress and a
        // boy's cap; a cape in the middle slot; two backgrounds and a hat filed among them.
        ctrl.myEmblemList = {owned("1", "28", "1", "1", true),       owned("1", "29", "1", "2", false),
                             owned("1", "30", "1", "1", false, "Y"), owned("2", "101", "7", "0", true),
                             owned("2", "102", "7", "2", false),      owned("2", "103", "8", "0", false),
                             owned("2", "106", "8", "1", true),       owned("2", "105", "4", "0", true),
                             owned("3", "201", "11", "0", true),      owned("3", "202", "11", "0", false),
                             owned("3", "301", "8", "0", false)};
    }
    void cleanup() {
        if (m_shop) m_shop->dispose();
        m_shop.reset();
        m_fx.reset();
    }

    void theRoomListsTheOwnedItemsOfEachTab() {
        openRoom();
        QVERIFY(m_shop->itemShop() == nullptr);
        // The room draws on the owned list already held in ZelCtrl, so opening it asks the service
        // for nothing.
        QCOMPARE(m_fx->notes->count(ShopCMD::GET_ITEM), 0);
        QVERIFY(ui().isShown(QStringLiteral("ShopTop.itemShopBtnMc")));
        QVERIFY(!ui().isShown(QStringLiteral("ShopTop.myRoomBtnMc")));
        QCOMPARE(ui().text(QStringLiteral("MyRoom.nickTf")), QStringLiteral("데모학생"));
        // Category "1" is listed from the list's end while no tab looks open.
        QCOMPARE(cellNames(), (QStringList{"30", "29", "28"}));
        for (const auto& tab : room().tabs()) QVERIFY(!tab->isOpen());
        QCOMPARE(room().tabs()[1]->x(), MyRoom::TAB_X + MyRoom::TAB_DX);
        QCOMPARE(ui().text(QStringLiteral("MyRoom.tab2.tf")), QStringLiteral("의상"));
        QCOMPARE(ui().text(QStringLiteral("MyRoom.item28.ddayTf")), QStringLiteral("D-30"));
        QCOMPARE(ui().findAs<rt::MovieClip>(QStringLiteral("MyRoom.item28.bindBtn"))->currentFrame(), MyRoomRow::MARK_WORN);
        QCOMPARE(ui().findAs<rt::MovieClip>(QStringLiteral("MyRoom.item29.bindBtn"))->currentFrame(), MyRoomRow::MARK_NOT_WORN);

        ZEL_UI(ui(), tap(QStringLiteral("MyRoom.tab2")));
        QVERIFY(room().tabs()[1]->isOpen() && !room().tabs()[0]->isOpen());
        // The records of category "2" stand in the list as 101, 102, 103, 106, 105 and are shown
        // from the end.
        QCOMPARE(cellNames(), (QStringList{"105", "106", "103", "102", "101"}));
        // Three cells make a line: index 3 starts the second line at x 0, and index 2 is the third
        // cell of the first line, two steps to the right.
        QCOMPARE(room().rows()[3]->x(), 0.0);
        QCOMPARE(room().rows()[3]->y(), MyRoom::CELL_DY);
        QCOMPARE(room().rows()[2]->x(), 2 * MyRoom::CELL_DX);
        // A press on the open tab leaves the grid as it is.
        const auto first = room().rows().first();
        ZEL_UI(ui(), tap(QStringLiteral("MyRoom.tab2")));
        // The same cell object is still there, so the grid was not built anew.
        QCOMPARE(room().rows().first(), first);

        // The toggle leads back to the item shop, which asks for the list again.
        ZEL_UI(ui(), tap(QStringLiteral("ShopTop.itemShopBtnMc")));
        QVERIFY(m_shop->myRoom() == nullptr && m_shop->itemShop() != nullptr);
        QCOMPARE(m_fx->notes->count(ShopCMD::GET_ITEM), 1);
        ZEL_UI(ui(), tap(QStringLiteral("ShopTop.myRoomBtnMc")));
        // A new room starts at category "1" again; the tab chosen in the earlier room is not
        // remembered.
        QCOMPARE(cellNames(), (QStringList{"30", "29", "28"}));
    }

    void aTapPutsOnOrTakesOffUnderTheAvatarsRules_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<QStringList>("wornBefore"); // empty: the fixture's own
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QStringList>("wornAfter");
        // What init's records wear, in worn()'s text order. Rows with an empty wornBefore start
        // from this.
        const QStringList before{"101", "105", "106", "201", "28"};
        QTest::newRow("the worn character stays on") << "tab1" << "28" << QStringList{} << "" << "" << before;
        // Character 29 is a girl, so 28 gives up the character's slot and the boy's cap 106 comes
        // off as well. The items for either sex, 101, 105 and 201, stay on.
        QTest::newRow("another character, and the other sex goes")
            << "tab1" << "29" << QStringList{} << "" << "EQUIP_ON" << QStringList{"101", "105", "201", "29"};
        QTest::newRow("a dress of the other sex") << "tab2" << "102" << QStringList{} << "NOT_SAME_SEX" << "" << before;
        // Item 106 is worn, so the tap would take it off, yet the sex rule is applied first and
        // refuses it on girl 29.
        QTest::newRow("a boy's cap cannot come off a girl either")
            << "tab2" << "106" << QStringList{"106", "29"} << "NOT_SAME_SEX" << "" << QStringList{"106", "29"};
        // Items 103 and 106 both have join "8", and a slot holds one item, so putting on 103 takes
        // 106 off.
        QTest::newRow("a hat takes the cap's slot")
            << "tab2" << "103" << QStringList{} << "" << "EQUIP_ON" << QStringList{"101", "103", "105", "201", "28"};
        QTest::newRow("a take-off changes nothing else")
            << "tab2" << "101" << QStringList{} << "" << "EQUIP_OFF" << QStringList{"105", "106", "201", "28"};
        QTest::newRow("a background replaces the other")
            << "tab3" << "202" << QStringList{} << "" << "EQUIP_ON" << QStringList{"101", "105", "106", "202", "28"};
        // Item 301 is listed under category "3" but has join "8" like the cap in tab 2. The slot
        // decides and not the category: 106 comes off while background 201, join "11", stays.
        QTest::newRow("the slot is freed in a tab not on show")
            << "tab3" << "301" << QStringList{} << "" << "EQUIP_ON" << QStringList{"101", "105", "201", "28", "301"};
        // Character 30 is admin-only and worn in place of 28. Item 105 has join "4", and tapping
        // it is refused although it would only be a take-off.
        const QStringList admin{"101", "105", "106", "201", "30"};
        QTest::newRow("the middle slot on an admin character") << "tab2" << "105" << admin << "FAIL_EQUIP_ADMIN" << "" << admin;
    }
    void aTapPutsOnOrTakesOffUnderTheAvatarsRules() {
        QFETCH(QString, tab);
        QFETCH(QString, tapped);
        QFETCH(QStringList, wornBefore);
        QFETCH(QString, popup);
        QFETCH(QString, sent);
        QFETCH(QStringList, wornAfter);
        // Sets the flag on each record, so items not named in the row are taken off too. This
        // comes before openRoom so that the cells' marks start out right.
        if (!wornBefore.isEmpty())
            for (const ShopItemPtr& item : ZelCtrl::gi().myEmblemList) item->isEquip = wornBefore.contains(item->idx);
        openRoom();
        // The room opens with category "1" listed, so a tab1 row needs no tap on its tab.
        if (tab != QLatin1String("tab1")) ZEL_UI(ui(), tap(QStringLiteral("MyRoom.") + tab));
        ZEL_UI(ui(), tap(QStringLiteral("MyRoom.item") + tapped));

        QCOMPARE(worn(), wornAfter);
        if (popup.isEmpty()) {
            QVERIFY(!ui().find(QStringLiteral("ShopPopup")));
        } else {
            ZEL_UI(ui(), waitForTappable(QStringLiteral("ShopPopup.submitBtn"), 1000));
            QCOMPARE(ui().text(QStringLiteral("ShopPopup.tf")), QStringLiteral("text of ") + popup);
        }
        // One notification at most, for the tapped item alone.
        const int ons = m_fx->notes->count(ShopCMD::EQUIP_ON);
        const int offs = m_fx->notes->count(ShopCMD::EQUIP_OFF);
        QCOMPARE(ons + offs, sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty()) {
            // bodyOr gives the null fallback if the notification carries something other than a
            // ShopItemPtr, and the next check then fails instead of reading through it.
            const auto body = m_fx->notes->last(sent).bodyOr<ShopItemPtr>(nullptr);
            QVERIFY(body && body->idx == tapped);
        }
        // The marks on show follow the owned records.
        for (const auto& row : room().rows())
            QCOMPARE(row->bindBtn()->currentFrame(), row->data()->isEquip ? MyRoomRow::MARK_WORN : MyRoomRow::MARK_NOT_WORN);
        // The preview is given the whole owned list, worn or not.
        QCOMPARE(room().preview()->list().size(), ZelCtrl::gi().myEmblemList.size());
    }

    void aDragAcrossACellDoesNotWearIt() {
        openRoom();
        ZEL_UI(ui(), tap(QStringLiteral("MyRoom.tab2")));
        ZEL_UI(ui(), drag(QStringLiteral("MyRoom.item103"), 0, -120));
        // Item 103 is not worn and a tap would put it on in place of 106, so an unchanged set
        // shows that the drag was not taken for a tap.
        QCOMPARE(worn(), (QStringList{"101", "105", "106", "201", "28"}));
        QCOMPARE(m_fx->notes->count(ShopCMD::EQUIP_ON), 0);
    }

    void aLongCategoryNameFitsItsTab() {
        const QString longName = QStringLiteral("액세서리와 소품들");
        ZelCtrl::gi().tabEmblem = korvane7::JsonReader(QJsonArray{QJsonObject{{"EmblemCateIdx", "1"}, {"EmblemCateNm", longName}}});
        openRoom();
        ZEL_UI(ui(), tap(QStringLiteral("MyRoom.tab1")));
        const auto tf = ui().findAs<rt::TextField>(QStringLiteral("MyRoom.tab1.tf"));
        QCOMPARE(tf->text(), longName);
        QVERIFY(tf->textWidth() <= tf->width());
    }

    void nothingOwnedGivesAnEmptyRoom() {
        ZelCtrl::gi().myEmblemList.clear();
        openRoom();
        QVERIFY(room().rows().isEmpty());
        // With no character to dress the preview is hidden, not just empty.
        QVERIFY(!room().preview()->visible());
        m_shop->dispose();
        QVERIFY(!ui().find(QStringLiteral("MyRoom")));
    }
};

QTEST_MAIN(tst_MyRoom)
#include "tst_MyRoom.moc"
