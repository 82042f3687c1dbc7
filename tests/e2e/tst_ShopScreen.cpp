#include "app/model/ZelCtrl.h"
#include "app/ZelMobileMain.h"
#include "runtime/core/Clock.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "support/StandinAppFixture.h"
#include "support/PersonJourney.h"
#include "support/UiDriver.h"

#include <QtTest>

using namespace zel;

// The coin shop from the main menu's shop button, by taps, against the stand-in: the grid per
// category with its bought and sold-out cells, an item's detail, the purchase with its checks on the
// device and on the service, and what the service keeps of it.
class tst_ShopScreen : public QObject {
    Q_OBJECT

    zeltest::StandinAppFixture m_app;
    std::unique_ptr<rt::HeadlessStage> m_host;
    std::unique_ptr<zeltest::UiDriver> m_ui;
    std::shared_ptr<ZelMobileMain> m_document;

    bool exec(const QString& sql) { return m_app.service().store().exec(sql); }
    int storedCoins() {
        return m_app.service().store().selectOne(QStringLiteral("SELECT coin FROM members WHERE idx = 1001"))->value(QStringLiteral("coin")).toInt();
    }
    bool owns(int item) {
        return !m_app.service().store().selectOne(QStringLiteral("SELECT item_idx FROM member_emblems WHERE member_idx = 1001 AND item_idx = ?"), {item})->isEmpty();
    }
    // "item<idx>" of the cells on show, in the order they are placed.
    QStringList cells() {
        QStringList out;
        const auto panel = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_ui->find(QStringLiteral("ItemShop.panel")));
        for (int i = 0; panel && i < panel->numChildren(); ++i) out << panel->getChildAt(i)->name();
        return out;
    }

    // The demo member from start-up to the shop's first tab, by taps. The shop opens on a weekday
    // once the day's 30 cards are studied.
    void openShop() {
        QVERIFY(m_app.service().store().exec(QStringLiteral("INSERT INTO member_days (member_idx, day, study_amt) VALUES (1001, ?, 30)"),
                                             {rt::Clock::instance().currentDateTime().date().toString(Qt::ISODate)}));
        m_document = std::make_shared<ZelMobileMain>();
        m_host->addChild(m_document);
        m_document->start();
        zeltest::UiDriver& ui = *m_ui;
        // The login by taps; a member's new notes open the notes box first, then the guide.
        QVERIFY2(zeltest::journey::logIn(ui, QStringLiteral("demo"), QStringLiteral("demo1234")), qPrintable(ui.error()));
        ZEL_UI(ui, waitForTappable(QStringLiteral("shopBtn"), 5000));
        ZEL_UI(ui, tap(QStringLiteral("shopBtn")));
        ZEL_UI(ui, waitUntil([this] { return !cells().isEmpty(); }, 30000, QStringLiteral("the grid")));
    }
    void buy(const QString& item) {
        zeltest::UiDriver& ui = *m_ui;
        ZEL_UI(ui, tap(QStringLiteral("ItemShop.tabCenter")));
        ZEL_UI(ui, tap(QStringLiteral("ItemShop.") + item));
        ZEL_UI(ui, tap(QStringLiteral("ItemView.buyBtn")));
    }

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() {
        QVERIFY(m_app.setUp());
        m_host = std::make_unique<rt::HeadlessStage>();
        m_ui = std::make_unique<zeltest::UiDriver>(*m_host, m_app.clock());
    }
    void cleanup() {
        mvc::Facade::reset();
        m_document.reset();
        m_ui.reset();
        m_host.reset();
        m_app.tearDown();
    }

    void theGridShowsEachCategoryFromTheListsEnd() {
        QVERIFY(exec(QStringLiteral("UPDATE emblem_items SET is_admin = 'Y' WHERE idx = 201")));
        openShop();
        zeltest::UiDriver& ui = *m_ui;
        QCOMPARE(ui.text(QStringLiteral("ShopTop.coinTf")), QStringLiteral("30"));
        QCOMPARE(ui.text(QStringLiteral("ItemShop.tabLeft.tf")), QStringLiteral("캐릭터"));
        QCOMPARE(cells(), (QStringList{"item29", "item28"}));
        // The member's own character is bought: marked and deaf to taps.
        QVERIFY(ui.isShown(QStringLiteral("ItemShop.item28.aleadyBought")));
        QVERIFY(!ui.canTap(QStringLiteral("ItemShop.item28")));

        ZEL_UI(ui, tap(QStringLiteral("ItemShop.tabCenter")));
        QCOMPARE(cells(), (QStringList{"item109", "item108", "item107", "item106", "item105", "item104", "item103", "item102", "item101"}));
        QVERIFY(ui.isShown(QStringLiteral("ItemShop.item104.soldOut")));
        QVERIFY(!ui.canTap(QStringLiteral("ItemShop.item104")));
        QVERIFY(ui.isShown(QStringLiteral("ItemShop.item101.aleadyBought")));
        QVERIFY(!ui.isShown(QStringLiteral("ItemShop.item101.soldOut")));
        QVERIFY(ui.canTap(QStringLiteral("ItemShop.item105")));
        // Three a line: the fourth cell starts the second line.
        QCOMPARE(ui.find(QStringLiteral("ItemShop.item106"))->x(), 0.0);
        QCOMPARE(ui.find(QStringLiteral("ItemShop.item106"))->y(), 336.0);
        QCOMPARE(ui.find(QStringLiteral("ItemShop.item107"))->x(), 474.0);

        // An admin-only item never shows.
        ZEL_UI(ui, tap(QStringLiteral("ItemShop.tabRight")));
        QCOMPARE(cells(), (QStringList{"item204", "item203", "item202"}));
        // A drag across a cell scrolls, it does not open the detail.
        ZEL_UI(ui, tap(QStringLiteral("ItemShop.tabCenter")));
        ZEL_UI(ui, drag(QStringLiteral("ItemShop.item105"), 0, -120));
        QVERIFY(!ui.find(QStringLiteral("ItemView")));
    }

    void aPurchaseIsBookedOnTheDeviceAndTheService() {
        openShop();
        zeltest::UiDriver& ui = *m_ui;
        ZEL_UI(ui, tap(QStringLiteral("ItemShop.tabCenter")));
        ZEL_UI(ui, tap(QStringLiteral("ItemShop.item105")));
        QCOMPARE(ui.text(QStringLiteral("ItemView.itemNameTf")), QStringLiteral("빨간 망토"));
        QCOMPARE(ui.text(QStringLiteral("ItemView.itemUseDayTf")), QStringLiteral("아이템 사용기간 : 30일"));
        ZEL_UI(ui, tap(QStringLiteral("ItemView.buyBtn")));
        ZEL_UI(ui, waitForTappable(QStringLiteral("ShopPopup.payOkBtn"), 10000));
        QVERIFY(!ui.find(QStringLiteral("ItemView")));
        QVERIFY(!ui.isShown(QStringLiteral("ShopPopup.submitBtn")));
        // The balance shows lowered as the popup opens; the service took the coins and gave the item.
        QCOMPARE(ui.text(QStringLiteral("ShopTop.coinTf")), QStringLiteral("0"));
        QCOMPARE(ZelCtrl::gi().coin(), 0);
        QCOMPARE(storedCoins(), 0);
        QVERIFY(owns(105));
        ZEL_UI(ui, tap(QStringLiteral("ShopPopup.payOkBtn")));
        QVERIFY(!ui.find(QStringLiteral("ShopPopup")));
        // The grid drawn again shows the item bought, in the same place.
        QVERIFY(ui.isShown(QStringLiteral("ItemShop.item105.aleadyBought")));
        QVERIFY(!ui.canTap(QStringLiteral("ItemShop.item105")));
        QCOMPARE(cells().at(4), QStringLiteral("item105"));
    }

    void purchasesRefusedBeforeAndByTheService_data() {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("button");
        QTest::newRow("no phone of the member or a parent")
            << "UPDATE members SET hp = '', hp_p = '' WHERE idx = 1001" << "item105"
            << "휴대폰 번호를 등록한 회원만 구매할 수 있습니다." << "submitBtn";
        QTest::newRow("one coin short") << "UPDATE members SET coin = 29 WHERE idx = 1001" << "item105"
                                        << "코인이 부족합니다." << "submitBtn";
    }
    void purchasesRefusedBeforeAndByTheService() {
        QFETCH(QString, setUp);
        QFETCH(QString, item);
        QFETCH(QString, shown);
        QFETCH(QString, button);
        QVERIFY(exec(setUp));
        const int coinsBefore = m_app.service().store().selectOne(QStringLiteral("SELECT coin FROM members WHERE idx = 1001"))->value(QStringLiteral("coin")).toInt();
        openShop();
        buy(item);
        zeltest::UiDriver& ui = *m_ui;
        ZEL_UI(ui, waitForTappable(QStringLiteral("ShopPopup.") + button, 10000));
        QCOMPARE(ui.text(QStringLiteral("ShopPopup.tf")), shown);
        QVERIFY(!ui.find(QStringLiteral("ItemView")));
        QCOMPARE(storedCoins(), coinsBefore);
        QVERIFY(!owns(105));
    }

    void aBuyTheServiceRefusesAfterTheChecksShowsItsText() {
        openShop();
        // Sold out on the service since the grid was drawn.
        QVERIFY(exec(QStringLiteral("UPDATE emblem_items SET supply_amt = 0 WHERE idx = 105")));
        buy(QStringLiteral("item105"));
        zeltest::UiDriver& ui = *m_ui;
        ZEL_UI(ui, waitForTappable(QStringLiteral("ShopPopup.submitBtn"), 10000));
        QCOMPARE(ui.text(QStringLiteral("ShopPopup.tf")), QStringLiteral("품절된 아이템입니다."));
        QCOMPARE(ui.text(QStringLiteral("ShopTop.coinTf")), QStringLiteral("30"));
        QCOMPARE(ZelCtrl::gi().coin(), 30);
        // Closed by its button, the popup leaves the grid as it was.
        ZEL_UI(ui, tap(QStringLiteral("ShopPopup.submitBtn")));
        QVERIFY(ui.canTap(QStringLiteral("ItemShop.item105")));
    }

    void theCloseButtonLeavesTheShopForTheMenu() {
        openShop();
        zeltest::UiDriver& ui = *m_ui;
        ZEL_UI(ui, tap(QStringLiteral("ShopTop.closeBtnMc")));
        QVERIFY(!ui.isShown(QStringLiteral("ShopTop")));
        ZEL_UI(ui, waitForTappable(QStringLiteral("shopBtn"), 5000));
        // Opened again, it is a fresh shop on its first tab.
        ZEL_UI(ui, tap(QStringLiteral("shopBtn")));
        ZEL_UI(ui, waitUntil([this] { return cells() == QStringList{"item29", "item28"}; }, 30000, QStringLiteral("the grid again")));
    }
};

QTEST_MAIN(tst_ShopScreen)
#include "tst_ShopScreen.moc"
