/*
 * Runs the item shop from opening to purchase, with the tests playing the service. Making the shop
 * sends GET_ITEM, and the grid stays empty until a test hands showItem a std::any around the item
 * list. A tap on a cell opens the detail view, whose buy button runs the checks and ends either in
 * BUY_ITEM with the record or in a popup. Categories, phone numbers, coins and owned items all
 * live in ZelCtrl, which init prepares before it makes the shop; a test that changes the
 * categories has to build a new shop afterwards.
 */
#include "../common/SharedViewFixture.h"

#include "app/consts/PopupMsg.h"
#include "app/consts/ShopCMD.h"
#include "app/view/shop/ItemShop.h"
#include "app/view/shop/ItemShopRow.h"
#include "app/view/shop/ShopPopup.h"
#include "app/view/shop/ShopTop.h"
#include "app/view/shop/ZelShop.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace zel;
using zeltest::SharedViewFixture;

namespace {

// The defaults describe an item that can be bought: 10 coins, 5 in stock, not for admins only and
// not off sale. A test changes just the property it is about. remainDay 30 is the number the
// detail view shows as days of use.
ShopItemPtr item(const QString& cate, const QString& idx, int coin = 10, const QString& admin = {}, bool off = false) {
    auto made = ShopItemData::create();
    made->cateIdx = cate;
    made->idx = idx;
    made->name = QStringLiteral("item ") + idx;
    made->coin = coin;
    made->remainDay = 30;
    made->supplyAmt = 5;
    made->isAdmin = admin;
    made->isOff = off;
    return made;
}

} // namespace

// The shop window on its own: the grid's building rules, the tabs, the popup's text and buttons and
// the checks before a purchase is asked for.
class tst_ShopWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<SharedViewFixture> m_fx;
    std::shared_ptr<ZelShop> m_shop;

    ItemShop& grid() { return *m_shop->itemShop(); }
    // The idx of each cell in grid order, which checks the choice of items and their order
    // together.
    QStringList cellNames() {
        QStringList out;
        for (const auto& row : grid().rows()) out << row->data()->idx;
        return out;
    }

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() {
        m_fx = std::make_unique<SharedViewFixture>(QStringList{ShopCMD::GET_ITEM, ShopCMD::BUY_ITEM});
        ZelCtrl& ctrl = ZelCtrl::gi();
        // The first id is "7" on purpose: the left tab takes its label from this entry but lists
        // category "1". The other two tabs list by the id given here.
        ctrl.tabEmblem = korvane7::JsonReader(QJsonArray{QJsonObject{{"EmblemCateIdx", "7"}, {"EmblemCateNm", "캐릭터"}},
                                                         QJsonObject{{"EmblemCateIdx", "2"}, {"EmblemCateNm", "의상"}},
                                                         QJsonObject{{"EmblemCateIdx", "3"}, {"EmblemCateNm", "배경"}},
                                                         QJsonObject{{"EmblemCateIdx", "4"}, {"EmblemCateNm", "넷째"}}});
        ctrl.mobile = QStringLiteral("010-1234-5678");
        // plusCoin adds to the balance, so the count of exactly 30 that the tests rely on needs a
        // balance of 0 before this line.
        ctrl.plusCoin(30);
        for (const char* code : {"PLZ_MORE_COIN", "PLZ_MOBILE", "SHOP_BUY"})
            PopupMsg::gi().setRow(QString::fromLatin1(code), QStringLiteral("text of ") + QString::fromLatin1(code));
        m_shop = std::make_shared<ZelShop>();
        m_fx->host.addChild(m_shop);
    }
    void cleanup() {
        if (m_shop) m_shop->dispose();
        m_shop.reset();
        m_fx.reset();
    }

    void theGridIsBuiltFromTheListsEndThreeALine() {
        QCOMPARE(m_fx->notes->count(ShopCMD::GET_ITEM), 1);
        QVERIFY(grid().rows().isEmpty());
        QList<ShopItemPtr> list;
        // Item 1 costs 1000 and the others 99, which gives the price check below one four-digit
        // cell, rows[7], beside a two-digit one, rows[6].
        for (int i = 1; i <= 7; ++i) list << item("1", QString::number(i), i == 1 ? 1000 : 99);
        // Of these only "n" joins the grid: an isAdmin of "Y", an item that is off and one of
        // another category are left out, while "N" counts as an ordinary item. As the last one
        // listed, "n" takes the first cell.
        list << item("1", "admin", 10, "Y") << item("1", "n", 10, "N") << item("1", "off", 10, {}, true) << item("2", "other");
        m_shop->showItem(std::any(list));
        // The left tab lists category "1" although the service's first category is "7".
        QCOMPARE(cellNames(), (QStringList{"n", "7", "6", "5", "4", "3", "2", "1"}));
        const auto& rows = grid().rows();
        // Lines are 336 apart and columns 237. Index 3 begins the second line at (0, 336); index 7
        // is the second cell of the third line, at (237, 672).
        QCOMPARE(rows[3]->x(), 0.0);
        QCOMPARE(rows[3]->y(), 336.0);
        QCOMPARE(rows[7]->x(), 237.0);
        QCOMPARE(rows[7]->y(), 672.0);
        // A four-digit price moves 20 px left; two digits do not move.
        QCOMPARE(rows[7]->coinTf()->x(), rows[6]->coinTf()->x() - 20);
        QCOMPARE(m_fx->ui.text(QStringLiteral("ItemShop.tabLeft.tf")), QStringLiteral("캐릭터"));
        QCOMPARE(m_fx->ui.text(QStringLiteral("ItemShop.tabRight.tf")), QStringLiteral("배경"));

        // A press on the chosen tab changes nothing; another tab lists its own category.
        const auto firstCell = rows.first();
        ZEL_UI(m_fx->ui, tap(QStringLiteral("ItemShop.tabLeft")));
        QCOMPARE(grid().rows().first(), firstCell);
        ZEL_UI(m_fx->ui, tap(QStringLiteral("ItemShop.tabCenter")));
        QCOMPARE(cellNames(), QStringList{"other"});
        QCOMPARE(grid().focusedCategory(), QStringLiteral("2"));
        ZEL_UI(m_fx->ui, tap(QStringLiteral("ItemShop.tabRight")));
        // No item has category "3", so the cells of the tab before are cleared and nothing
        // replaces them.
        QVERIFY(grid().rows().isEmpty());
    }

    void aCellOwnedOrSoldOutIsMarkedAndDeaf() {
        // Ownership is matched by the item's number, not by the record: this is another object
        // than the "2" in the list below.
        ZelCtrl::gi().pushMyEmblemData(item("1", "2"));
        QList<ShopItemPtr> list{item("1", "1"), item("1", "2"), item("1", "3")};
        list[1]->supplyAmt = 0; // owned and sold out: only the bought mark
        list[2]->supplyAmt = 0;
        m_shop->showItem(std::any(list));
        // The grid runs from the list's end, so rows[0] is item 3 (sold out), rows[1] item 2
        // (owned) and rows[2] item 1 (free to buy).
        const auto rows = grid().rows(); // 3, 2, 1
        QVERIFY(rows[0]->isSoldOut() && !rows[0]->isBought());
        QVERIFY(rows[0]->soldOutMark()->visible());
        QVERIFY(rows[1]->isBought() && rows[1]->boughtMark()->visible() && !rows[1]->soldOutMark()->visible());
        QVERIFY(!m_fx->ui.canTap(QStringLiteral("ItemShop.item3")));
        QVERIFY(!m_fx->ui.canTap(QStringLiteral("ItemShop.item2")));
        QVERIFY(m_fx->ui.canTap(QStringLiteral("ItemShop.item1")));
        // Only the cell's contents are dimmed; the mark over them stays at full strength.
        QCOMPARE(rows[0]->titleTf()->alpha(), 0.5);
        QCOMPARE(rows[0]->soldOutMark()->alpha(), 1.0);
    }

    void theChecksBeforeAPurchase_data() {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("mobileP");
        QTest::addColumn<int>("price");
        QTest::addColumn<QString>("popup");
        // The balance is 30, so a price of 30 passes and 31 is one too many. In the last row both
        // checks would fail and the phone's message wins. Its "--" has separators but no digits
        // and counts as no phone.
        QTest::newRow("the whole balance") << "010-1234-5678" << "" << 30 << "";
        QTest::newRow("one coin short") << "010-1234-5678" << "" << 31 << "PLZ_MORE_COIN";
        QTest::newRow("a parent's phone is enough") << "" << "010-2222-3333" << 30 << "";
        QTest::newRow("no phone comes before the coins") << "" << "--" << 31 << "PLZ_MOBILE";
    }
    void theChecksBeforeAPurchase() {
        QFETCH(QString, mobile);
        QFETCH(QString, mobileP);
        QFETCH(int, price);
        QFETCH(QString, popup);
        // The numbers are set when the shop is already open, so the checks have to read them at
        // the time of the purchase.
        ZelCtrl::gi().mobile = mobile;
        ZelCtrl::gi().mobileP = mobileP;
        m_shop->showItem(std::any(QList<ShopItemPtr>{item("1", "5", price)}));
        ZEL_UI(m_fx->ui, tap(QStringLiteral("ItemShop.item5")));
        QCOMPARE(m_fx->ui.text(QStringLiteral("ItemView.itemUseDayTf")), QStringLiteral("아이템 사용기간 : 30일"));
        ZEL_UI(m_fx->ui, tap(QStringLiteral("ItemView.buyBtn")));
        // Pressing buy closes the detail view whether the purchase goes ahead or is refused.
        QVERIFY(!m_fx->ui.find(QStringLiteral("ItemView")));
        QCOMPARE(m_fx->notes->count(ShopCMD::BUY_ITEM), popup.isEmpty() ? 1 : 0);
        if (popup.isEmpty()) {
            // The notification has to carry the tapped record itself; a body of another type
            // becomes null and fails the check below.
            const auto sent = m_fx->notes->last(ShopCMD::BUY_ITEM).bodyOr<ShopItemPtr>(nullptr);
            QVERIFY(sent && sent->idx == QStringLiteral("5"));
            QVERIFY(!m_fx->ui.find(QStringLiteral("ShopPopup")));
        } else {
            QCOMPARE(m_fx->ui.text(QStringLiteral("ShopPopup.tf")), QStringLiteral("text of ") + popup);
        }
        // Asking for a purchase takes no coins, not even when the price equals the whole balance.
        QCOMPARE(ZelCtrl::gi().coin(), 30);
    }

    void popupsStackAndShowTheirText_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("isPayOk");
        QTest::newRow("a code") << "PLZ_MORE_COIN" << "text of PLZ_MORE_COIN" << false;
        QTest::newRow("the purchase done") << "SHOP_BUY" << "text of SHOP_BUY" << true;
        QTest::newRow("a service message with a break") << "품절^입니다" << "품절\r입니다" << false; // a break is stored as CR
        // This code has no row in the table that init fills. The popup stays blank instead of
        // showing the bare code, whereas ordinary text such as "first" is shown as it stands.
        QTest::newRow("a code the table lacks") << "NOT_SAME_SEX" << "" << false;
    }
    void popupsStackAndShowTheirText() {
        QFETCH(QString, given);
        QFETCH(QString, shown);
        QFETCH(bool, isPayOk);
        ZelCtrl::gi().minusCoin(5);
        m_shop->makeShopPopup(QStringLiteral("first"));
        m_shop->makeShopPopup(given);
        // The balance was changed in ZelCtrl alone, 30 less 5, and the bar shows the new figure by
        // the time the popups are up.
        QCOMPARE(m_fx->ui.text(QStringLiteral("ShopTop.coinTf")), QStringLiteral("25"));
        const auto upper = m_shop->popups().last();
        QCOMPARE(upper->tf()->text(), shown);
        // Exactly one of the two buttons is on show: payOkBtn after a completed purchase,
        // submitBtn for any other text.
        QCOMPARE(SymbolParts::find(*upper, QStringLiteral("payOkBtn"))->visible(), isPayOk);
        QCOMPARE(SymbolParts::find(*upper, QStringLiteral("submitBtn"))->visible(), !isPayOk);
        // The upper popup covers the lower; closing it uncovers the lower one.
        const auto lower = m_shop->popups().first();
        QVERIFY(lower != upper);
        // Closed directly and not by a tap, because which button it has depends on the data row.
        upper->dispose();
        QCOMPARE(lower->tf()->text(), QStringLiteral("first"));
        QVERIFY(lower->parent() == m_shop.get());
        ZEL_UI(m_fx->ui, tap(QStringLiteral("ShopPopup.submitBtn")));
        QVERIFY(!m_fx->ui.find(QStringLiteral("ShopPopup")));
    }

    void aTabWithoutACategoryListsNothingAndALongNameFits() {
        // The tabs of the shop made in init already follow the four categories, so it is closed
        // and a new one is made after tabEmblem has changed.
        m_shop->dispose();
        const QString longName = QStringLiteral("액세서리와 반짝이는 소품들");
        ZelCtrl::gi().tabEmblem = korvane7::JsonReader(QJsonArray{QJsonObject{{"EmblemCateIdx", "1"}, {"EmblemCateNm", longName}}});
        m_shop = std::make_shared<ZelShop>();
        m_fx->host.addChild(m_shop);
        // A row of the service without its category must not turn up under the spare tabs.
        m_shop->showItem(std::any(QList<ShopItemPtr>{item("1", "1"), item({}, "2")}));
        // Item 2 has an empty category. It must not show under the left tab, nor under the centre
        // tab, which has no category of its own here and could match it by mistake.
        QCOMPARE(cellNames(), QStringList{"1"});
        ZEL_UI(m_fx->ui, tap(QStringLiteral("ItemShop.tabCenter")));
        QVERIFY(grid().rows().isEmpty());
        // A long category name fits its tab, chosen or plain.
        const auto tf = m_fx->ui.findAs<rt::TextField>(QStringLiteral("ItemShop.tabLeft.tf"));
        QCOMPARE(tf->text(), longName);
        QVERIFY(tf->textWidth() <= tf->width());
    }

    void aLongNameFitsItsCellAndTheDetail() {
        auto named = item("1", "5");
        named->name = QStringLiteral("반짝반짝 빛나는 무지개색 여름 밀짚모자 한정판 특별 에디션");
        m_shop->showItem(std::any(QList<ShopItemPtr>{named}));
        // The line count matters as well as the width: a name wrapped onto a second line would be
        // narrow enough and still spill out of its place. A missing field counts as not fitting.
        const auto fits = [](const rt::TextField* tf) { return tf && tf->textWidth() <= tf->width() && tf->numLines() <= 1; };
        QVERIFY(fits(grid().rows().first()->titleTf().get()));
        ZEL_UI(m_fx->ui, tap(QStringLiteral("ItemShop.item5")));
        const auto name = m_fx->ui.findAs<rt::TextField>(QStringLiteral("ItemView.itemNameTf"));
        QVERIFY(fits(name.get()));
        QCOMPARE(name->text(), named->name);
    }

    void aClosedShopShowsNothingMore() {
        m_shop->dispose();
        // These three calls stand for answers that come in after the shop is closed. Each has to
        // return without building cells or popups.
        m_shop->showItem(std::any(QList<ShopItemPtr>{item("1", "1")}));
        m_shop->makeShopPopup(QStringLiteral("late"));
        m_shop->refreshItemShop();
        QVERIFY(!m_fx->ui.find(QStringLiteral("ShopPopup")));
        QVERIFY(!m_fx->ui.find(QStringLiteral("ItemShopRow")));
    }
};

// Supplies main with an application object and runs the private slots, init and cleanup around
// each test. The moc output is included below because the Q_OBJECT class is defined in a source
// file.
QTEST_MAIN(tst_ShopWindow)
#include "tst_ShopWindow.moc"
