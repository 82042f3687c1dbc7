#include "app/model/ZelCtrl.h"
#include "app/view/common/character/Cha.h"
#include "app/view/shop/MyRoom.h"
#include "app/view/shop/MyRoomRow.h"
#include "korvane7/net/DataSubway.h"
#include "runtime/core/Clock.h"
#include "runtime/display/MovieClip.h"
#include "standin/StandinService.h"
#include "support/PersonJourney.h"
#include "support/AppRun.h"
#include "support/TemplateDouble.h"

#include <QtTest>

using namespace zel;
using zeltest::TemplateDouble;
using zeltest::UiDriver;
namespace journey = zeltest::journey;

#define JOURNEY(step) QVERIFY2(step, qPrintable(ui().error()))

namespace {

// Whether the figure draws the item `idx` (its picture loaded, shown, in the figure's layers).
bool draws(const Cha& cha, const QString& idx) {
    for (int i = 0; i < cha.list().size(); ++i) {
        if (cha.list()[i]->idx != idx) continue;
        const auto image = cha.imageOf(i);
        return cha.visible() && image && image->visible() && image->parent() && image->parent()->parent() == cha.inner().get();
    }
    return false;
}

} // namespace

// A member's whole road through the coin shop, by taps only, against the stand-in in-process: coins
// earned by a wave of study, an item bought with them, worn in my room, drawn on the main menu's
// avatar, and the coins and the item found as they should be in the service's store.
class tst_ShopEndToEnd : public QObject {
    Q_OBJECT

    zeltest::AppRun m_run;

    UiDriver& ui() { return *m_run.ui; }
    standin::Store& store() { return m_run.app.service().store(); }
    int storedCoins() { return store().selectOne(QStringLiteral("SELECT coin FROM members WHERE idx = 1001"))->value(QStringLiteral("coin")).toInt(); }
    // The coins the history gained and lost after its row `sinceIdx`.
    qint64 historySum(qint64 sinceIdx, bool gains) {
        const auto row = store().selectOne(gains ? QStringLiteral("SELECT COALESCE(SUM(amount), 0) AS s FROM coin_his WHERE member_idx = 1001 AND idx > ? AND amount > 0")
                                                 : QStringLiteral("SELECT COALESCE(SUM(amount), 0) AS s FROM coin_his WHERE member_idx = 1001 AND idx > ? AND amount < 0"),
                                           {sinceIdx});
        return row ? row->value(QStringLiteral("s")).toLongLong() : 0;
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_run.setUp());
        TemplateDouble::resetRules();
        TemplateDouble::installOnEveryType();
        TemplateDouble::rule = [](const WordCardData&) { return TemplateDouble::Answer::Right; };
    }
    void cleanup() {
        TemplateDouble::resetRules();
        m_run.tearDown();
    }

    void coinsFromStudyBuyAnItemThatTheAvatarWears() {
        // Five coins short of the cape; today's points two short of the next hundred, which gives five.
        // The day's 30 cards open the shop on a weekday.
        QVERIFY(store().exec(QStringLiteral("UPDATE members SET coin = 25 WHERE idx = 1001")));
        QVERIFY(store().exec(QStringLiteral("INSERT INTO member_days (member_idx, day, study_amt, point) VALUES (1001, ?, 30, 98)"),
                             {rt::Clock::instance().currentDateTime().date().toString(Qt::ISODate)}));
        const qint64 historyBefore =
            store().selectOne(QStringLiteral("SELECT COALESCE(MAX(idx), 0) AS m FROM coin_his"))->value(QStringLiteral("m")).toLongLong();
        QVERIFY2(m_run.startOnKnownDevice(), qPrintable(m_run.ui->error()));

        // A wave of study: its points cross the hundred and the coins come with a popup.
        JOURNEY(journey::reachFirstCard(ui()));
        // The coin popups (points, and study amount if it crossed its step too) are kept, one by one.
        bool coinsShown = false;
        ZEL_UI(ui(), waitUntil([this, &coinsShown] {
            for (const QString popup : {QStringLiteral("CoinGetPopup.keepBtn"), QStringLiteral("CoinGetPopupB.keepBtn")}) {
                if (!ui().canTap(popup)) continue;
                coinsShown = ui().tap(popup) || coinsShown;
            }
            return coinsShown && ui().canTap(QStringLiteral("study.WaveReady.startWaveBtn"));
        }, 10 * 60 * 1000, QStringLiteral("the coins and the next wave")));
        ZEL_UI(ui(), waitUntil([] { return korvane7::DataSubway::activeCount() == 0; }, 60000, QStringLiteral("the uploads")));
        const qint64 earned = historySum(historyBefore, true);
        QVERIFY2(earned >= 5, qPrintable(QString::number(earned)));
        QCOMPARE(ZelCtrl::gi().coin(), 25 + int(earned));
        ZEL_UI(ui(), tap(QStringLiteral("study.top.mainMenuBtn")));
        // The menu opens with its guide again.
        ZEL_UI(ui(), waitUntil([this] { return ui().canTap(QStringLiteral("shopBtn")) || ui().canTap(QStringLiteral("Guide.btnClose")); },
                               10000, QStringLiteral("the main menu")));
        if (ui().canTap(QStringLiteral("Guide.btnClose"))) ZEL_UI(ui(), tap(QStringLiteral("Guide.btnClose")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("shopBtn"), 10000));

        // The cape bought with them.
        ZEL_UI(ui(), tap(QStringLiteral("shopBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("ItemShop.tabCenter"), 30000));
        QCOMPARE(ui().text(QStringLiteral("ShopTop.coinTf")), QString::number(25 + earned));
        ZEL_UI(ui(), tap(QStringLiteral("ItemShop.tabCenter")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("ItemShop.item105"), 30000));
        ZEL_UI(ui(), tap(QStringLiteral("ItemShop.item105")));
        ZEL_UI(ui(), tap(QStringLiteral("ItemView.buyBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("ShopPopup.payOkBtn"), 10000));
        ZEL_UI(ui(), tap(QStringLiteral("ShopPopup.payOkBtn")));
        QCOMPARE(ui().text(QStringLiteral("ShopTop.coinTf")), QString::number(earned - 5));

        // Worn in my room: the preview shows it at once, the service keeps it worn.
        ZEL_UI(ui(), tap(QStringLiteral("ShopTop.myRoomBtnMc")));
        ZEL_UI(ui(), tap(QStringLiteral("MyRoom.tab2")));
        QCOMPARE(ui().text(QStringLiteral("MyRoom.item105.ddayTf")), QStringLiteral("D-30"));
        ZEL_UI(ui(), tap(QStringLiteral("MyRoom.item105")));
        const auto preview = ui().findAs<Cha>(QStringLiteral("MyRoom.preview"));
        QVERIFY(preview);
        ZEL_UI(ui(), waitUntil([&preview] { return draws(*preview, QStringLiteral("105")); }, 30000, QStringLiteral("the cape in the preview")));
        ZEL_UI(ui(), waitUntil([] { return korvane7::DataSubway::activeCount() == 0; }, 60000, QStringLiteral("the equip request")));

        // Back on the main menu the avatar wears it.
        ZEL_UI(ui(), tap(QStringLiteral("ShopTop.closeBtnMc")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("shopBtn"), 10000));
        ZEL_UI(ui(), waitUntil([this] {
            const auto cha = ui().findAs<Cha>(QStringLiteral("cha2"));
            return cha && draws(*cha, QStringLiteral("105")) && draws(*cha, QStringLiteral("28"));
        }, 30000, QStringLiteral("the cape on the main menu's avatar")));

        // The service: the coins earned and spent, the cape owned and worn beside what was worn before.
        QCOMPARE(historySum(historyBefore, false), -30);
        QCOMPARE(storedCoins(), 25 + int(earned) - 30);
        QCOMPARE(ZelCtrl::gi().coin(), storedCoins());
        const auto wornRows = store().select(QStringLiteral("SELECT item_idx FROM member_emblems WHERE member_idx = 1001 AND is_equip = 1 ORDER BY item_idx"));
        QVERIFY(wornRows);
        QStringList worn;
        for (const auto& row : *wornRows) worn << row.value(QStringLiteral("item_idx")).toString();
        QCOMPARE(worn, (QStringList{"28", "101", "103", "105"}));
    }

    void aWearTheServiceRefusesAndAShopLeftMidRequest() {
        QVERIFY(store().exec(QStringLiteral("INSERT INTO member_days (member_idx, day, study_amt) VALUES (1001, ?, 30)"),
                             {rt::Clock::instance().currentDateTime().date().toString(Qt::ISODate)}));
        JOURNEY(m_run.startSignedIn(QStringLiteral("demo"), QStringLiteral("demo1234")));
        ZEL_UI(ui(), tap(QStringLiteral("shopBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("ShopTop.myRoomBtnMc"), 30000));
        ZEL_UI(ui(), tap(QStringLiteral("ShopTop.myRoomBtnMc")));
        ZEL_UI(ui(), tap(QStringLiteral("MyRoom.tab2")));

        // The hat is gone on the service since the member data came: its text shows, the mark stays off.
        QVERIFY(store().exec(QStringLiteral("DELETE FROM member_emblems WHERE member_idx = 1001 AND item_idx = 103")));
        ZEL_UI(ui(), tap(QStringLiteral("MyRoom.item103")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("ShopPopup.submitBtn"), 10000));
        QCOMPARE(ui().text(QStringLiteral("ShopPopup.tf")), QStringLiteral("가지고 있지 않은 아이템입니다."));
        QCOMPARE(ui().findAs<rt::MovieClip>(QStringLiteral("MyRoom.item103.bindBtn"))->currentFrame(), MyRoomRow::MARK_NOT_WORN);
        ZEL_UI(ui(), tap(QStringLiteral("ShopPopup.submitBtn")));

        // The shirt taken off and the shop closed before the service answers: the menu's avatar follows.
        ZEL_UI(ui(), tap(QStringLiteral("MyRoom.item101")));
        ZEL_UI(ui(), tap(QStringLiteral("ShopTop.closeBtnMc")));
        ZEL_UI(ui(), waitUntil([] { return korvane7::DataSubway::activeCount() == 0; }, 60000, QStringLiteral("the equip request")));
        ZEL_UI(ui(), waitUntil([this] {
            const auto cha = ui().findAs<Cha>(QStringLiteral("cha2"));
            return cha && draws(*cha, QStringLiteral("28")) && !draws(*cha, QStringLiteral("101")) && !draws(*cha, QStringLiteral("103"));
        }, 30000, QStringLiteral("the avatar without shirt and hat")));
        QVERIFY(!ui().find(QStringLiteral("ShopPopup")));
        QVERIFY(ui().canTap(QStringLiteral("shopBtn")));
        const auto shirt = store().selectOne(QStringLiteral("SELECT is_equip FROM member_emblems WHERE member_idx = 1001 AND item_idx = 101"));
        QVERIFY(shirt && !shirt->isEmpty());
        QCOMPARE(shirt->value(QStringLiteral("is_equip")).toInt(), 0);
    }
};

QTEST_MAIN(tst_ShopEndToEnd)
#include "tst_ShopEndToEnd.moc"
