#include "../common/SharedViewFixture.h"

#include "app/AppForm.h"

#include "app/consts/BaseView.h"
#include "app/consts/ShopCMD.h"
#include "app/control/ShellViewTable.h"
#include "app/view/shop/ShopDesktopWindow.h"
#include "app/view/shop/ShopTop.h"
#include "app/view/shop/ZelShop.h"
#include "runtime/display/SymbolLibrary.h"

#include <QJsonArray>

using namespace zel;
using zeltest::SharedViewFixture;

// The desktop shop in its own native window, through the shell's hooks: sized to the shop, a stage
// that keeps the shop unscaled at the top-left, and the window's close closing the shop.
class tst_ShopDesktopWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<SharedViewFixture> m_fx;

    std::shared_ptr<ZelShop> openShop() {
        auto shop = std::make_shared<ZelShop>();
        ShellViewTable::views().openShopWindow(shop);
        return shop;
    }

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() {
        m_fx = std::make_unique<SharedViewFixture>(QStringList{BaseView::REFRESH_CHA, ShopCMD::GET_ITEM});
        ZelCtrl::gi().setForm(AppForm::desktop());
        ZelCtrl::gi().tabEmblem = korvane7::JsonReader(QJsonArray{});
    }
    void cleanup() {
        if (auto* window = ShopDesktopWindow::current()) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_fx.reset();
    }

    void theShopLivesInAWindowOfItsOwn() {
        const auto shop = openShop();
        ShopDesktopWindow* window = ShopDesktopWindow::current();
        QVERIFY(window && window->isVisible());
        // The shop's drawn 750 x 1334 scaled to the desktop stage's height.
        QCOMPARE(window->size(), QSize(540, 960));
        QCOMPARE(window->windowTitle(), ShopDesktopWindow::TITLE);
        QVERIFY(shop->parent() == window->stage().get());
        // The native window's close stands in for the bar's close button.
        QVERIFY(!SymbolParts::find(*shop->top(), QStringLiteral("closeBtnMc"))->visible());
        // Resized, the shop keeps its size and its place.
        window->resize(900, 700);
        QCOMPARE(window->stageToWindow(), QTransform());
        QCOMPARE(shop->scaleX(), 960 / 1334.0);

        window->close();
        QVERIFY(shop->isDisposed());
        QCOMPARE(m_fx->notes->count(BaseView::REFRESH_CHA), 1);
        QVERIFY(!ShopDesktopWindow::current());
    }

    void aNewShopClosesTheWindowBefore() {
        const auto first = openShop();
        QPointer<ShopDesktopWindow> firstWindow = ShopDesktopWindow::current();
        const auto second = openShop();
        QVERIFY(first->isDisposed());
        QVERIFY(!second->isDisposed());
        QVERIFY(ShopDesktopWindow::current() && ShopDesktopWindow::current() != firstWindow.data());
        QVERIFY(second->parent() == ShopDesktopWindow::current()->stage().get());
        // The shell closing an older shop leaves the window of the newer one.
        ShellViewTable::views().closeShopWindow(first);
        QVERIFY(ShopDesktopWindow::current());
        ShellViewTable::views().closeShopWindow(second);
        QVERIFY(second->isDisposed());
        QVERIFY(!ShopDesktopWindow::current());
    }

    void aBackdropGoesUnderEverything() {
        const auto shop = openShop();
        shop->makeDesktopBg(1200, 1500);
        const auto backdrop = shop->getChildAt(0);
        QCOMPARE(backdrop->name(), QStringLiteral("desktopBg"));
        QCOMPARE(backdrop->getBounds(shop.get()), QRectF(0, 0, 1200, 1500));
        QVERIFY(shop->getChildIndex(shop->top().get()) > 0);
    }

    // The shop is drawn for 1334 high; on the desktop stage it is as tall as the stage, whole.
    void theShopScalesWithTheAppsHeight() {
        const auto shop = openShop();
        QCOMPARE(ShopDesktopWindow::current()->size(), QSize(540, 960));
        QCOMPARE(shop->scaleX(), 960 / 1334.0);
        QCOMPARE(shop->scaleY(), 960 / 1334.0);
    }
};

QTEST_MAIN(tst_ShopDesktopWindow)
#include "tst_ShopDesktopWindow.moc"
