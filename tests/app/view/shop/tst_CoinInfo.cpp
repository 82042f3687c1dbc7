/*
 * Plays both the member and the service around the coin history window: taps open and close it,
 * and the tests hand the shop the answer themselves. openWindow presses the bar's coin button,
 * which sends one GET_COIN_INFO, and returns the window the shop now holds. The answer goes
 * through the shop's showCoininfo as a std::any around a JSON array with the rate first and the
 * entries after it, so a window has to be open before anything can appear. A fresh fixture and
 * shop per test, and per data row, make asked() start from zero.
 */
#include "../common/SharedViewFixture.h"

#include "app/consts/PopupMsg.h"
#include "app/consts/ShopCMD.h"
#include "app/view/shop/CoinInfo.h"
#include "app/view/shop/CoinInfoRow.h"
#include "app/view/shop/MyRoom.h"
#include "app/view/shop/ShopPopup.h"
#include "app/view/shop/ZelShop.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace zel;
using zeltest::SharedViewFixture;

namespace {

// The three keys feed the three texts of a row: RegDt appears in dateTf, CoinUseNm in coinTf and
// CoinHisNm in memoTf, each unchanged.
QJsonObject entry(const QString& date, const QString& coins, const QString& memo) {
    return QJsonObject{{"RegDt", date}, {"CoinUseNm", coins}, {"CoinHisNm", memo}};
}

// Builds an answer in the service's form, the rate leading. The first entry, i = 0, gets day 20,
// "+1" and "memo 0"; the twentieth gets day 1 and "+20". More than 20 entries would run into day
// 0.
QJsonArray history(const QString& rate, int entries) {
    QJsonArray list{rate};
    for (int i = 0; i < entries; ++i)
        list.append(entry(QStringLiteral("2026-12-%1 10:00:00").arg(20 - i), QStringLiteral("+%1").arg(i + 1),
                          QStringLiteral("memo %1").arg(i)));
    return list;
}

} // namespace

// The coin history window inside the shop, opened and closed by its buttons as a member does.
class tst_CoinInfo : public QObject {
    Q_OBJECT

    std::unique_ptr<SharedViewFixture> m_fx;
    std::shared_ptr<ZelShop> m_shop;

    zeltest::UiDriver& ui() { return m_fx->ui; }
    int asked() const { return m_fx->notes->count(ShopCMD::GET_COIN_INFO); }
    // Returns null when the tap fails, so callers verify the result before using it. QVERIFY
    // cannot stand in here, because it leaves the function with a plain return and this one has a
    // value to give back.
    std::shared_ptr<CoinInfo> openWindow() {
        if (!ui().tap(QStringLiteral("ShopTop.infoBtnMc"))) {
            qWarning("%s", qPrintable(ui().error()));
            return nullptr;
        }
        return m_shop->coinInfo();
    }

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() {
        m_fx = std::make_unique<SharedViewFixture>(QStringList{ShopCMD::GET_ITEM, ShopCMD::GET_COIN_INFO});
        m_fx->host.stage().setMouseIsTouch(true); // the phone form: a drag moves the list
        PopupMsg::gi().setRow(PopupMsg::Q_COININFO, QStringLiteral("coins come^from study"));
        m_shop = std::make_shared<ZelShop>();
        m_fx->host.addChild(m_shop);
    }
    void cleanup() {
        // The shop is closed while the fixture's stage still exists, and the fixture goes last. A
        // test may have disposed the shop already, so dispose has to bear a second call.
        if (m_shop) m_shop->dispose();
        m_shop.reset();
        m_fx.reset();
    }

    void theGaugeShowsTheRateUncapped_data() {
        // The full bar is 503 wide, so the width is rate * 5.03: 57.8 gives 290.734 and 150.5
        // gives 757.015, past the full bar. The bar keeps the fraction while the label drops it,
        // so 57.8 reads "57%". An empty rate counts as 0.
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("label");
        QTest::newRow("a fraction rounds down") << "57.8" << 290.734 << "57%";
        QTest::newRow("nothing achieved") << "0" << 0.0 << "0%";
        QTest::newRow("all achieved") << "100" << 503.0 << "100%";
        QTest::newRow("above all") << "150.5" << 757.015 << "150%";
        QTest::newRow("no number") << "" << 0.0 << "0%";
    }
    void theGaugeShowsTheRateUncapped() {
        QFETCH(QString, rate);
        QFETCH(double, width);
        QFETCH(QString, label);
        const auto window = openWindow();
        QVERIFY(window);
        QCOMPARE(asked(), 1);
        m_shop->showCoininfo(std::any(history(rate, 1)));
        QVERIFY(qAbs(window->gaugeWidth() - width) < 1e-6);
        const auto bar = ui().find(QStringLiteral("CoinInfo.gaugeMc"));
        const auto per = ui().find(QStringLiteral("CoinInfo.gaugePer"));
        QVERIFY(bar && per);
        // The label travels with the bar's end, so its x follows from the bar's own x plus the
        // expected width. The small tolerance takes up floating-point rounding.
        QVERIFY(qAbs(per->x() - (bar->x() + width)) < 1e-6);
        QCOMPARE(ui().text(QStringLiteral("CoinInfo.gaugePer.tf")), label);
    }

    void entriesAlternateShadingFromTheTop() {
        const auto window = openWindow();
        QVERIFY(window);
        // The rate has to be the first element; an entry put there would be taken for the rate and
        // missing from the rows.
        QJsonArray list{QStringLiteral("40")};
        list << entry("2026-12-26 09:15:00", "+10", "레슨 완료") << entry("2026-12-25 08:00:00", "-15", "노란 모자 구입")
             << entry("2026-12-24 07:30:00", "+3", "하루 50개 학습")
             << entry("2026-12-23 07:00:00", "-120", "반짝반짝 빛나는 무지개색 여름 밀짚모자 구입");
        m_shop->showCoininfo(std::any(list));
        const auto& rows = window->rows();
        QCOMPARE(rows.size(), 4);
        // Rows with an even index are shaded, counted from the newest entry at the top.
        QVERIFY(rows[0]->isShaded() && !rows[1]->isShaded() && rows[2]->isShaded());
        QCOMPARE(ui().text(QStringLiteral("CoinInfo.row0.dateTf")), QStringLiteral("2026-12-26 09:15:00"));
        QCOMPARE(ui().text(QStringLiteral("CoinInfo.row1.coinTf")), QStringLiteral("-15"));
        QCOMPARE(ui().text(QStringLiteral("CoinInfo.row2.memoTf")), QStringLiteral("하루 50개 학습"));
        // The first entry lies at the list's place; each next one directly below the one above.
        QCOMPARE(rows[0]->localToGlobal({0, 0}), QPointF(45, 508));
        // A plain row is as high as a shaded one.
        QCOMPARE(rows[1]->height(), rows[0]->height());
        QCOMPARE(rows[1]->y(), rows[0]->height());
        QCOMPARE(rows[2]->y(), rows[0]->height() + rows[1]->height());
        QVERIFY(ui().isShown(QStringLiteral("CoinInfo.row2")));
        // A long entry shrinks to its column instead of running out of the row.
        const auto& memo = rows[3]->memoTf();
        // The text is compared in full, so a row that fitted its memo by cutting characters off
        // would fail here.
        QCOMPARE(memo->text(), QStringLiteral("반짝반짝 빛나는 무지개색 여름 밀짚모자 구입"));
        QVERIFY(memo->textWidth() <= memo->width());
    }

    void aLongHistoryScrollsInItsViewport() {
        const auto window = openWindow();
        QVERIFY(window);
        m_shop->showCoininfo(std::any(history(QStringLiteral("10"), 20)));
        const auto& rows = window->rows();
        const double firstY = rows[0]->localToGlobal({0, 0}).y();
        // Rows past the viewport's end are cut off until the list is dragged up.
        QVERIFY(rows[0]->height() * 20 > 660);
        QVERIFY(!ui().canTap(QStringLiteral("CoinInfo.row19")));
        ZEL_UI(ui(), drag(QStringLiteral("CoinInfo.row3"), 0, -400));
        // Gives the list time to come to rest after the drag. The check below asks for more than
        // 300 of the 400 dragged, so it does not depend on the exact distance travelled.
        ui().advance(2000);
        QVERIFY(rows[0]->localToGlobal({0, 0}).y() < firstY - 300);
    }

    void anEmptyHistoryShowsTheGaugeAlone() {
        const auto window = openWindow();
        QVERIFY(window);
        m_shop->showCoininfo(std::any(history(QStringLiteral("33.3"), 0)));
        QVERIFY(window->rows().isEmpty());
        QCOMPARE(ui().text(QStringLiteral("CoinInfo.gaugePer.tf")), QStringLiteral("33%"));
        QVERIFY(ui().isShown(QStringLiteral("CoinInfo.gaugeMc")));
        // A list without even the rate, or a body of another kind, shows an empty gauge or nothing.
        m_shop->showCoininfo(std::any(QJsonArray{}));
        QCOMPARE(ui().text(QStringLiteral("CoinInfo.gaugePer.tf")), QStringLiteral("0%"));
        // A bare string is no JSON array and is not read as a rate: the label keeps the 0% from
        // the call before instead of turning to 57%.
        m_shop->showCoininfo(std::any(QStringLiteral("57.8")));
        QCOMPARE(ui().text(QStringLiteral("CoinInfo.gaugePer.tf")), QStringLiteral("0%"));
    }

    void helpShowsTheServiceText() {
        QVERIFY(openWindow());
        ZEL_UI(ui(), tap(QStringLiteral("CoinInfo.qBtn")));
        // The ^ in the text that init stored has become a carriage return, which is how a text
        // field holds a line break.
        QCOMPARE(ui().text(QStringLiteral("ShopPopup.tf")), QStringLiteral("coins come\rfrom study"));
        ZEL_UI(ui(), tap(QStringLiteral("ShopPopup.submitBtn")));
        QVERIFY(ui().isShown(QStringLiteral("CoinInfo")));
    }

    void closingBeforeTheAnswerLeavesTheLateAnswerUnshown() {
        QVERIFY(openWindow());
        ZEL_UI(ui(), tap(QStringLiteral("CoinInfo.closeBtn")));
        QVERIFY(!ui().find(QStringLiteral("CoinInfo")));
        QVERIFY(!m_shop->coinInfo());
        // The answer arrives with no window to take it. It must neither fail nor put rows on the
        // stage.
        m_shop->showCoininfo(std::any(history(QStringLiteral("50"), 3)));
        QVERIFY(!ui().find(QStringLiteral("CoinInfoRow")));
        // The grid beneath takes taps again.
        QVERIFY(ui().canTap(QStringLiteral("ItemShop.tabCenter")));
        // The coin button makes a fresh window, which asks again.
        const auto again = openWindow();
        QVERIFY(again);
        QCOMPARE(asked(), 2);
        // The three entries that came too late were not kept for the next window; it stays empty
        // until its own answer comes.
        QVERIFY(again->rows().isEmpty());
    }

    void switchingTheContentViewClosesIt() {
        QVERIFY(openWindow());
        ZEL_UI(ui(), tap(QStringLiteral("ShopTop.myRoomBtnMc")));
        QVERIFY(m_shop->myRoom());
        QVERIFY(!m_shop->coinInfo());
        QVERIFY(!ui().find(QStringLiteral("CoinInfo")));
        // Going to my room has dropped the window as its close button does, so an answer still
        // under way finds nothing to fill here either.
        m_shop->showCoininfo(std::any(history(QStringLiteral("50"), 2)));
        QVERIFY(!ui().find(QStringLiteral("CoinInfoRow")));
        // The coin button still opens it over my room.
        QVERIFY(openWindow());
        QCOMPARE(asked(), 2);
    }

    void theCoinButtonReplacesAnOpenWindow() {
        const auto first = openWindow();
        QVERIFY(first);
        m_shop->showCoininfo(std::any(history(QStringLiteral("70"), 2)));
        const auto second = openWindow();
        // Comparing the two pointers is sound because first still holds the old window, so the new
        // one cannot have been given the same address.
        QVERIFY(second && second != first);
        QVERIFY(first->isDisposed());
        QCOMPARE(asked(), 2);
        QVERIFY(second->rows().isEmpty());
        QCOMPARE(ui().text(QStringLiteral("CoinInfo.gaugePer.tf")), QStringLiteral("0%"));
        // The window lies under the bar, whose buttons still take taps.
        QVERIFY(ui().canTap(QStringLiteral("ShopTop.infoBtnMc")));
        QVERIFY(!ui().canTap(QStringLiteral("ItemShop.tabCenter")));
    }

    void theCoinInfoPageOpensItOverTheItemShop() {
        m_shop->dispose();
        // A shop made with the window's name opens the item shop and the coin window over it at
        // once, and asks for the history without a tap.
        m_shop = std::make_shared<ZelShop>(CoinInfo::NAME);
        m_fx->host.addChild(m_shop);
        QVERIFY(m_shop->itemShop() && m_shop->coinInfo());
        QCOMPARE(asked(), 1);
        m_shop->dispose();
        QVERIFY(!ui().find(QStringLiteral("CoinInfo")));
        // Nothing is checked afterwards: the call only has to return on a disposed shop.
        m_shop->showCoininfo(std::any(history(QStringLiteral("50"), 1)));
    }
};

QTEST_MAIN(tst_CoinInfo)
#include "tst_CoinInfo.moc"
