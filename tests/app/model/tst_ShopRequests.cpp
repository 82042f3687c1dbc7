/*
 * Runs the shop's buy, equip and coin-history commands against routed HTTP replies and checks both
 * what leaves and what comes back. A test fills one of the reply members, then posts a
 * notification, and the reply arrives as the run is advanced. The outcome is read in three places:
 * the requests the transport kept, the notes the recorder heard, and the coins and owned items in
 * ZelCtrl. init() sets this up anew before each test row, with member 1001 and 30 coins.
 */
#include "app/consts/ShopCMD.h"
#include "app/control/ShopBuyItemCommand.h"
#include "app/control/ShopEquipItemCommand.h"
#include "app/control/ShopGetCoinInfoCommand.h"
#include "app/model/ShopProxy.h"
#include "app/model/ZelCtrl.h"
#include "support/NoteRecorder.h"
#include "support/RunScope.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QtTest>

using namespace zel;
using zeltest::NoteRecorder;

namespace {

// Builds a reply holding a single row, such as
// {"MemberEmblemInfoBuy":[{"RetCode":"1","RetMsg":"ok"}]}. The code goes in as text, because the
// commands judge it as text.
QByteArray result(const QString& key, const QString& code, const QString& message) {
    return QJsonDocument(QJsonObject{{key, QJsonArray{QJsonObject{{"RetCode", code}, {"RetMsg", message}}}}}).toJson(QJsonDocument::Compact);
}

// The fixed 30 days come back in the buy test, which expects the same number on the owned record.
ShopItemPtr item(const QString& idx, int coin) {
    auto made = ShopItemData::create();
    made->idx = idx;
    made->cateIdx = QStringLiteral("2");
    made->coin = coin;
    made->remainDay = 30;
    return made;
}

QString variable(const rt::HttpRequest& request, const QString& name) {
    for (const auto& [key, value] : request.variables)
        if (key == name) return value;
    return QStringLiteral("<none>");
}

} // namespace

// Buying, equipping and the coin history through the shop's commands: what each request carries,
// what an accepted or refused reply books and which popup text it leads to.
class tst_ShopRequests : public QObject {
    Q_OBJECT

    std::unique_ptr<zeltest::RunScope> m_run;
    std::shared_ptr<NoteRecorder> m_notes;
    // The routes read these members each time they are called, so a test sets its reply before
    // sending and may change it between two sends. init() does not clear them, so a test must set
    // the one it relies on.
    QByteArray m_buyReply;
    QByteArray m_equipReply;
    QByteArray m_coinReply;

    // Advancing by 10 lets an undelayed reply arrive before the function returns, so checks can
    // follow directly. Called without a body, it posts an empty std::any, which is how a request
    // without an item is made.
    void send(const QString& name, std::any body = {}) {
        mvc::Facade::instance().sendNotification(name, std::move(body));
        m_run->advance(10);
    }
    // "<no text>" marks a popup note whose body is no QString. An empty string therefore means
    // that a text was given and was empty, as the unreadable replies expect.
    QStringList messages() const {
        QStringList out;
        for (const mvc::Notification& n : m_notes->notes)
            if (n.getName() == ShopCMD::MSG) out << n.bodyOr<QString>(QStringLiteral("<no text>"));
        return out;
    }
    // An item booked twice would show up as "105,105", so comparing with "105" also rules out a
    // double booking.
    QString ownedIdx() const {
        QStringList out;
        for (const ShopItemPtr& mine : ZelCtrl::gi().myEmblemList) out << mine->idx;
        return out.join(QLatin1Char(','));
    }

private Q_SLOTS:
    void init() {
        m_run = std::make_unique<zeltest::RunScope>();
        mvc::Facade& facade = mvc::Facade::instance();
        // One command class serves the request and both of its outcomes, so the names must be
        // registered together for a buy to run to its end.
        for (const QString& name : {ShopCMD::BUY_ITEM, ShopCMD::BUY_FAIL, ShopCMD::BUY_OK})
            facade.registerCommand<ShopBuyItemCommand>(name);
        for (const QString& name : {ShopCMD::EQUIP_ON, ShopCMD::EQUIP_OFF}) facade.registerCommand<ShopEquipItemCommand>(name);
        facade.registerCommand<ShopGetCoinInfoCommand>(ShopCMD::GET_COIN_INFO);
        facade.registerProxy(std::make_shared<ShopProxy>());
        // BUY_ITEM and the equip names are not recorded. That leaves just outcomes in the list and
        // lets the equip test demand an empty one.
        m_notes = NoteRecorder::install({ShopCMD::MSG, ShopCMD::BUY_OK, ShopCMD::BUY_FAIL, ShopCMD::SHOW_COIN_INFO});
        ZelCtrl::gi().memIdx = 1001;
        // The tests count from these 30 coins: a buy at 25 leaves 5, one at 20 leaves 10, and a
        // free or refused one leaves 30.
        ZelCtrl::gi().plusCoin(30);
        m_run->http()->route(QStringLiteral("/Api/MemberEmblemInfoBuy.aspx"), [this](const rt::HttpRequest&) {
            return rt::HttpResponse::reply(200, m_buyReply);
        });
        m_run->http()->route(QStringLiteral("/Api/MemberEmblemEquip.aspx"), [this](const rt::HttpRequest&) {
            return rt::HttpResponse::reply(200, m_equipReply);
        });
        m_run->http()->route(QStringLiteral("/Api/MemberCoinHis.aspx"), [this](const rt::HttpRequest&) {
            return rt::HttpResponse::reply(200, m_coinReply);
        });
    }
    // QtTest calls this after a failed test too. The recorder is released before the run it was
    // installed in.
    void cleanup() {
        m_notes.reset();
        m_run.reset();
    }

    void anAcceptedBuyBooksItsItemThenShowsThePopup_data() {
        QTest::addColumn<int>("price");
        QTest::addColumn<int>("coinsAfter");
        QTest::newRow("priced") << 25 << 5;
        QTest::newRow("free") << 0 << 30;
    }
    void anAcceptedBuyBooksItsItemThenShowsThePopup() {
        QFETCH(int, price);
        QFETCH(int, coinsAfter);
        m_buyReply = result(QStringLiteral("MemberEmblemInfoBuy"), QStringLiteral("1"), QStringLiteral("ok"));
        int coinsWhenShown = -1;
        const ShopItemPtr bought = item(QStringLiteral("105"), price);
        send(ShopCMD::BUY_ITEM, bought);

        const rt::HttpRequest sent = m_run->http()->sent().last();
        QCOMPARE(QUrl(sent.url).path(), QStringLiteral("/Api/MemberEmblemInfoBuy.aspx"));
        QCOMPARE(variable(sent, QStringLiteral("MemIdx")), QStringLiteral("1001"));
        QCOMPARE(variable(sent, QStringLiteral("EmblemInfoIdx")), QStringLiteral("105"));
        // The value is left open; the variable just has to be there.
        QVERIFY(variable(sent, QStringLiteral("dummy")) != QStringLiteral("<none>"));
        coinsWhenShown = ZelCtrl::gi().coin();
        QCOMPARE(coinsWhenShown, coinsAfter);
        // The command turns BUY_OK into the popup before the shell hears BUY_OK itself.
        QCOMPARE(m_notes->names, (QStringList{ShopCMD::MSG, ShopCMD::BUY_OK}));
        QCOMPARE(messages(), QStringList{QStringLiteral("SHOP_BUY")});
        QCOMPARE(ownedIdx(), QStringLiteral("105"));
        // A failed QCOMPARE leaves the test function, so last() is reached only when the list
        // holds the one item.
        const ShopItemPtr owned = ZelCtrl::gi().myEmblemList.last();
        QVERIFY(!owned->isEquip);
        QCOMPARE(owned->remainDay, 30);
        // The owned record is the item as handed over, not tied to what the shop keeps showing.
        bought->coin = 999;
        QCOMPARE(owned->coin, price);
    }

    void aRefusedBuyShowsTheServicesTextAndBooksNothing_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << result(QStringLiteral("MemberEmblemInfoBuy"), QStringLiteral("5"), QStringLiteral("코인이 부족합니다."))
                                 << QStringLiteral("코인이 부족합니다.");
        // Read as a number, "01" would equal 1 and the buy would be accepted. As text it differs
        // from "1", so nothing is booked.
        QTest::newRow("code compared as text") << QByteArray(R"({"MemberEmblemInfoBuy":[{"RetCode":"01","RetMsg":"no"}]})")
                                               << QStringLiteral("no");
        // Without a row there is no text to show, yet the popup note and BUY_FAIL still come, with
        // an empty text. The same holds for a reply that is no JSON.
        QTest::newRow("no rows") << QByteArray(R"({"MemberEmblemInfoBuy":[]})") << QString();
        QTest::newRow("not json") << QByteArray("<html>error</html>") << QString();
    }
    void aRefusedBuyShowsTheServicesTextAndBooksNothing() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);
        m_buyReply = reply;
        send(ShopCMD::BUY_ITEM, item(QStringLiteral("105"), 25));
        QCOMPARE(m_notes->names, (QStringList{ShopCMD::MSG, ShopCMD::BUY_FAIL}));
        QCOMPARE(messages(), QStringList{shown});
        QCOMPARE(ZelCtrl::gi().coin(), 30);
        QCOMPARE(ownedIdx(), QString());
    }

    void eachBuyReplyBooksTheItemOfItsOwnRequest() {
        // The buy's reply comes late; an equip sent meanwhile must not be booked in its place.
        m_buyReply = result(QStringLiteral("MemberEmblemInfoBuy"), QStringLiteral("1"), QString());
        m_equipReply = result(QStringLiteral("MemberEmblemEquip"), QStringLiteral("1"), QString());
        // The delay is tied to the buy's page, so the equip reply still arrives within the 10 that
        // send() advances.
        m_run->http()->delayNext(500, 1, QStringLiteral("/Api/MemberEmblemInfoBuy.aspx"));
        mvc::Facade::instance().sendNotification(ShopCMD::BUY_ITEM, item(QStringLiteral("105"), 20));
        send(ShopCMD::EQUIP_ON, item(QStringLiteral("101"), 7));
        // 10 from send() and 600 here make 610, which is past the 500 the buy reply is held back.
        m_run->advance(600);
        QCOMPARE(ownedIdx(), QStringLiteral("105"));
        // 30 - 20 = 10. Had the equip's item been booked instead, the list would read "101" and 23
        // coins would be left.
        QCOMPARE(ZelCtrl::gi().coin(), 10);
    }

    void equipSendsTheItemAndItsFlag() {
        m_equipReply = result(QStringLiteral("MemberEmblemEquip"), QStringLiteral("1"), QStringLiteral("ok"));
        send(ShopCMD::EQUIP_ON, item(QStringLiteral("101"), 20));
        send(ShopCMD::EQUIP_OFF, item(QStringLiteral("103"), 15));
        const QList<rt::HttpRequest>& sent = m_run->http()->sent();
        // The size is checked first because the lines below index both requests.
        QCOMPARE(sent.size(), 2);
        for (const rt::HttpRequest& request : sent) {
            QCOMPARE(QUrl(request.url).path(), QStringLiteral("/Api/MemberEmblemEquip.aspx"));
            QCOMPARE(variable(request, QStringLiteral("MemIdx")), QStringLiteral("1001"));
        }
        QCOMPARE(variable(sent[0], QStringLiteral("EmblemInfoIdx")), QStringLiteral("101"));
        QCOMPARE(variable(sent[0], QStringLiteral("IsEquip")), QStringLiteral("1"));
        QCOMPARE(variable(sent[1], QStringLiteral("EmblemInfoIdx")), QStringLiteral("103"));
        QCOMPARE(variable(sent[1], QStringLiteral("IsEquip")), QStringLiteral("0"));
        // Accepted: nothing shown.
        QVERIFY(m_notes->names.isEmpty());

        m_equipReply = result(QStringLiteral("MemberEmblemEquip"), QStringLiteral("4"), QStringLiteral("성별이 달라요"));
        send(ShopCMD::EQUIP_ON, item(QStringLiteral("102"), 25));
        QCOMPARE(messages(), QStringList{QStringLiteral("성별이 달라요")});
        // A request without an item is not sent.
        send(ShopCMD::EQUIP_ON);
        // The body is the item's number as text and not a ShopItemPtr, so it counts as no item.
        // The total stays at 3: two accepted equips and the refused one.
        send(ShopCMD::BUY_ITEM, QStringLiteral("105"));
        QCOMPARE(m_run->http()->sent().size(), 3);
    }

    void theCoinHistoryListStartsWithTheRate_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("list");
        // The rate and the rows sit in two separate elements of the reply. The expected list puts
        // them in one: the rate first, then "date|change|name" for each row, in the reply's order.
        QTest::newRow("rows") << QByteArray(R"({"MemberCoinHis":[{"Achieve":[{"AchievePer":"57.8"}]},)"
                                            R"({"CoinList":[{"RegDt":"2026-01-04","CoinUseNm":"+10","CoinHisNm":"레슨 완료"},)"
                                            R"({"RegDt":"2026-01-02","CoinUseNm":"-15","CoinHisNm":"모자 구입"}]}]})")
                              << QStringList{"57.8", "2026-01-04|+10|레슨 완료", "2026-01-02|-15|모자 구입"};
        QTest::newRow("no rows") << QByteArray(R"({"MemberCoinHis":[{"Achieve":[{"AchievePer":"0"}]},{"CoinList":[]}]})")
                                 << QStringList{"0"};
        // With both elements missing, the note is still sent; its rate reads as empty and no rows
        // follow.
        QTest::newRow("short reply") << QByteArray(R"({"MemberCoinHis":[]})") << QStringList{""};
    }
    void theCoinHistoryListStartsWithTheRate() {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, list);
        m_coinReply = reply;
        send(ShopCMD::GET_COIN_INFO);
        QCOMPARE(variable(m_run->http()->sent().last(), QStringLiteral("MemIdx")), QStringLiteral("1001"));
        QCOMPARE(m_notes->count(ShopCMD::SHOW_COIN_INFO), 1);
        const QJsonArray* body = m_notes->last(ShopCMD::SHOW_COIN_INFO).bodyAs<QJsonArray>();
        QVERIFY(body);
        QStringList got{body->at(0).toString()};
        // Index 0 is the rate, a plain string, so the row objects begin at 1.
        for (qsizetype i = 1; i < body->size(); ++i) {
            const QJsonObject row = body->at(i).toObject();
            got << row["RegDt"].toString() + "|" + row["CoinUseNm"].toString() + "|" + row["CoinHisNm"].toString();
        }
        QCOMPARE(got, list);
    }
};

QTEST_GUILESS_MAIN(tst_ShopRequests)
#include "tst_ShopRequests.moc"
