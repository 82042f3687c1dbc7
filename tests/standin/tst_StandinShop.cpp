/*
 * Plays a logged-in member who buys, wears and lists items against a service with its own store,
 * and checks the reply codes along with what is left behind. The static helpers send the requests
 * and boil the replies down to a code, a list or a short string. Balances and stock are read
 * straight from the store, so a good reply cannot hide a wrong write. Each test logs in before its
 * first request, because the pages answer only for the session's own member, and makes its own
 * Fixture, so no purchase carries over.
 */
#include "StandinFixture.h"

#include <QtTest>

using standintest::Fixture;
using standintest::Vars;

namespace {

const QString DEMO = QStringLiteral("1001");
const QString LEARNER = QStringLiteral("1002");

// A missing row, a missing RetCode or one sent as a JSON number gives an empty string here, since
// toString() converts nothing. That matches none of the expected codes, so the comparison fails
// instead of passing by chance.
QString code(const QJsonObject& reply, const QString& key) {
    return Fixture::first(reply, key).value(QStringLiteral("RetCode")).toString();
}

} // namespace

// Buying and wearing items and the coin history: the service keeps coins, stock and wear states
// right whatever the device sends.
class TestStandinShop : public QObject {
    Q_OBJECT

    static QJsonObject buy(Fixture& f, const QString& item, const QString& member = DEMO) {
        // The member index is sent as given and not taken from the login, which lets a test ask on
        // behalf of somebody else.
        return f.ask(QStringLiteral("MemberEmblemInfoBuy.aspx"), {{QStringLiteral("MemIdx"), member}, {QStringLiteral("EmblemInfoIdx"), item}});
    }
    // `on` stays text so that a test can also send a flag that is neither "1" nor "0".
    static QJsonObject equip(Fixture& f, const QString& item, const QString& on, const QString& member = DEMO) {
        return f.ask(QStringLiteral("MemberEmblemEquip.aspx"),
                     {{QStringLiteral("MemIdx"), member}, {QStringLiteral("EmblemInfoIdx"), item}, {QStringLiteral("IsEquip"), on}});
    }
    // Reads the stored balance without the service's pages, so it works for a member who is not
    // logged in too. The row is dereferenced at once: the member must exist.
    static int coins(Fixture& f, const QString& member = DEMO) {
        return f.service.store().selectOne(QStringLiteral("SELECT coin FROM members WHERE idx = ?"), {member})->value(QStringLiteral("coin")).toInt();
    }
    // The member's owned items as "idx:Y|N" in index order, as the member data gives them.
    static QString worn(Fixture& f, const QString& member = DEMO) {
        const QJsonArray info = f.ask(QStringLiteral("MemberInfo.aspx"), {{QStringLiteral("MemIdx"), member}, {QStringLiteral("InfoType"), QStringLiteral("1")}})
                                    .value(QStringLiteral("MemberInfo")).toArray();
        QStringList out;
        // Elements without a MemberEmblem list yield an empty array and add nothing, so the
        // position of the list in the reply does not matter.
        for (const QJsonValue& element : info)
            for (const QJsonValue& row : element.toObject().value(QStringLiteral("MemberEmblem")).toArray())
                out << row[QStringLiteral("EmblemInfoIdx")].toString() + QLatin1Char(':') + row[QStringLiteral("IsEquip")].toString();
        return out.join(QLatin1Char(','));
    }
    // The reply is an array whose element 0 holds the study rate and element 1 the coin rows. For
    // a refused request the array is empty, at(1) is undefined and the result is an empty list.
    static QJsonArray coinList(Fixture& f, const QString& member = DEMO) {
        return f.ask(QStringLiteral("MemberCoinHis.aspx"), {{QStringLiteral("MemIdx"), member}})
            .value(QStringLiteral("MemberCoinHis")).toArray().at(1).toObject().value(QStringLiteral("CoinList")).toArray();
    }

private Q_SLOTS:
    void aBuyTakesTheCoinsOwnsTheItemAndIsWrittenToTheHistory() {
        Fixture f;
        QVERIFY(f.opened);
        QCOMPARE(f.login(), DEMO);
        // Counted before the purchase, so the checks below look at growth by one row and do not
        // depend on how many rows were seeded.
        const int seededRows = static_cast<int>(coinList(f).size());
        QCOMPARE(coins(f), 30);

        // Item 105 costs exactly the 30 coins held, so this also covers a purchase that brings the
        // balance to zero.
        QCOMPARE(code(buy(f, QStringLiteral("105")), QStringLiteral("MemberEmblemInfoBuy")), QStringLiteral("1"));
        QCOMPARE(coins(f), 0);
        // A bought item is owned but not put on: 105 ends in N, and what was worn stays worn.
        QCOMPARE(worn(f), QStringLiteral("28:Y,101:Y,103:Y,105:N"));
        QCOMPARE(f.service.store().selectOne(QStringLiteral("SELECT supply_amt FROM emblem_items WHERE idx = 105"))->value(QStringLiteral("supply_amt")).toInt(), 99);
        const QJsonArray list = coinList(f);
        QCOMPARE(list.size(), seededRows + 1);
        QCOMPARE(list.at(0)[QStringLiteral("CoinUseNm")].toString(), QStringLiteral("-30"));
        QCOMPARE(list.at(0)[QStringLiteral("CoinHisNm")].toString(), QStringLiteral("빨간 망토 구입"));
        // An exact time can be compared because the fixture's clock moves only when a test
        // advances it.
        QCOMPARE(list.at(0)[QStringLiteral("RegDt")].toString(), QStringLiteral("2026-01-05 09:00:00"));

        // The same item again, and an item the balance no longer pays for: refused, nothing changes.
        const QJsonObject again = buy(f, QStringLiteral("105"));
        // The balance is 0 and the item costs 30, yet the code is 4 and not 5: ownership is
        // decided before the price.
        QCOMPARE(code(again, QStringLiteral("MemberEmblemInfoBuy")), QStringLiteral("4"));
        QVERIFY(!Fixture::first(again, QStringLiteral("MemberEmblemInfoBuy")).value(QStringLiteral("RetMsg")).toString().isEmpty());
        QCOMPARE(code(buy(f, QStringLiteral("202")), QStringLiteral("MemberEmblemInfoBuy")), QStringLiteral("5"));
        QCOMPARE(coins(f), 0);
        QCOMPARE(worn(f), QStringLiteral("28:Y,101:Y,103:Y,105:N"));
        QCOMPARE(coinList(f).size(), seededRows + 1);
    }

    // Each row is one item and the code that refuses it. The last two items are ordinary ones that
    // the test itself flags before buying, and they then get the same code 2 as an item that does
    // not exist.
    void buysTheServiceRefuses_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sold out") << "104" << "3";
        QTest::newRow("owned already") << "101" << "4";
        QTest::newRow("unknown item") << "999" << "2";
        QTest::newRow("no number") << "10x" << "0";
        QTest::newRow("admin only") << "202" << "2";
        QTest::newRow("off sale") << "201" << "2";
    }
    void buysTheServiceRefuses() {
        QFETCH(QString, item);
        QFETCH(QString, expected);
        Fixture f;
        QCOMPARE(f.login(), DEMO);
        // Both flags are set for every row, which is harmless to the others because they name
        // different items.
        Store(f).exec(QStringLiteral("UPDATE emblem_items SET is_admin = 'Y' WHERE idx = 202"));
        Store(f).exec(QStringLiteral("UPDATE emblem_items SET is_unsold = 'Y' WHERE idx = 201"));
        QCOMPARE(code(buy(f, item), QStringLiteral("MemberEmblemInfoBuy")), expected);
        // Whatever the reason for the refusal, the balance and the owned items must be as at the
        // start.
        QCOMPARE(coins(f), 30);
        QCOMPARE(worn(f), QStringLiteral("28:Y,101:Y,103:Y"));
    }

    void anotherMembersCoinsAndItemsAreOutOfReach() {
        Fixture f;
        QCOMPARE(f.login(), DEMO);
        // The session is DEMO's while MemIdx names LEARNER; both writes must be turned down with
        // code 0.
        QCOMPARE(code(buy(f, QStringLiteral("202"), LEARNER), QStringLiteral("MemberEmblemInfoBuy")), QStringLiteral("0"));
        QCOMPARE(code(equip(f, QStringLiteral("201"), QStringLiteral("1"), LEARNER), QStringLiteral("MemberEmblemEquip")), QStringLiteral("0"));
        const QJsonObject his = f.ask(QStringLiteral("MemberCoinHis.aspx"), {{QStringLiteral("MemIdx"), LEARNER}});
        // Checked on the raw reply, because coinList() would give an empty list for a refusal and
        // for a history without rows alike.
        QVERIFY(his.value(QStringLiteral("MemberCoinHis")).toArray().isEmpty());
        QCOMPARE(coins(f, LEARNER), 80);
        // The table keeps the wear state as 1 or 0; the Y and N seen elsewhere exist only in the
        // page's reply.
        QCOMPARE(f.service.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM member_emblems WHERE member_idx = 1002 AND is_equip = 1"))
                     ->value(QStringLiteral("n")).toInt(), 4);
    }

    // Start: demo wears base character 28 (sex 1), shirt 101 (slot 7) and hat 103 (slot 8); it also
    // owns dress 102 (sex 2, slot 7), cap 104 (slot 8), cape 105 (slot 4) and base character 29
    // (sex 2). `items` are put on or taken off in turn; `expected` is the last reply's code.
    void wearing_data() {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("after");
        const QString start = QStringLiteral("28:Y,29:N,101:Y,102:N,103:Y,104:N,105:N");
        // Hat 103 and cap 104 share slot 8, so putting on 104 turns 103 to N and leaves the other
        // slots alone.
        QTest::newRow("the slot's worn item comes off") << "104" << "1" << "1" << "28:Y,29:N,101:Y,102:N,103:N,104:Y,105:N";
        QTest::newRow("an empty slot") << "105" << "1" << "1" << "28:Y,29:N,101:Y,102:N,103:Y,104:N,105:Y";
        QTest::newRow("take off") << "103" << "0" << "1" << "28:Y,29:N,101:Y,102:N,103:N,104:N,105:N";
        QTest::newRow("a base character is never taken off") << "28" << "0" << "3" << start;
        QTest::newRow("an item of the other sex") << "102" << "1" << "4" << start;
        // Order matters: 102 by itself is refused with 4 in the row above, but is accepted once 29
        // has changed the sex to 2. Shirt 101 ends up off, while hat 103 stays on through the
        // change.
        QTest::newRow("another base character, then its sex's dress")
            << "29,102" << "1" << "1" << "28:N,29:Y,101:N,102:Y,103:Y,104:N,105:N";
        // Going back to 28 takes dress 102 off but does not put shirt 101 back on, so slot 7 ends
        // empty.
        QTest::newRow("back to the first base character: the other sex's items come off")
            << "29,102,28" << "1" << "1" << "28:Y,29:N,101:N,102:N,103:Y,104:N,105:N";
        QTest::newRow("an item not owned") << "202" << "1" << "2" << start;
        // The flag in a request is "1" or "0"; the "Y" used in replies is not accepted and changes
        // nothing.
        QTest::newRow("no flag") << "103" << "Y" << "0" << start;
    }
    void wearing() {
        QFETCH(QString, items);
        QFETCH(QString, on);
        QFETCH(QString, expected);
        QFETCH(QString, after);
        Fixture f;
        QCOMPARE(f.login(), DEMO);
        // The wear state is not given, so these four items start as not worn, as the N entries in
        // `start` expect.
        for (const int owned : {102, 104, 105, 29})
            QVERIFY(Store(f).exec(QStringLiteral("INSERT INTO member_emblems (member_idx, item_idx, cate_idx, until_day) VALUES (1001, ?, 2, '')"), {owned}));
        // Only the last code is kept. A refusal earlier in the list would show up in the wear
        // states compared at the end.
        QString last;
        for (const QString& item : items.split(QLatin1Char(',')))
            last = code(equip(f, item, on), QStringLiteral("MemberEmblemEquip"));
        QCOMPARE(last, expected);
        QCOMPARE(worn(f), after);
    }

    void coinHistoryIsNewestFirstWithTheRate() {
        Fixture f;
        QCOMPARE(f.login(QStringLiteral("learner"), QStringLiteral("learner1234")), LEARNER);
        // The seeded study days go first, so that the rate depends only on the four days inserted
        // next.
        QVERIFY(Store(f).exec(QStringLiteral("DELETE FROM member_days WHERE member_idx = 1002")));
        for (const char* day : {"2026-01-05", "2026-01-01", "2025-12-20", "2025-11-01"})
            QVERIFY(Store(f).exec(QStringLiteral("INSERT INTO member_days (member_idx, day, study_amt) VALUES (1002, ?, 5)"), {QString::fromLatin1(day)}));
        const QJsonArray his = f.ask(QStringLiteral("MemberCoinHis.aspx"), {{QStringLiteral("MemIdx"), LEARNER}}).value(QStringLiteral("MemberCoinHis")).toArray();
        // Three of the last 30 days studied (the day 46 days back is outside).
        QCOMPARE(his.at(0)[QStringLiteral("Achieve")].toArray().at(0)[QStringLiteral("AchievePer")].toString(), QStringLiteral("10.0"));
        const QJsonArray list = his.at(1)[QStringLiteral("CoinList")].toArray();
        QCOMPARE(list.size(), 9);
        QCOMPARE(list.at(0)[QStringLiteral("RegDt")].toString(), QStringLiteral("2026-01-04 09:00:00"));
        QCOMPARE(list.at(0)[QStringLiteral("CoinUseNm")].toString(), QStringLiteral("+10"));
        QCOMPARE(list.at(0)[QStringLiteral("CoinHisNm")].toString(), QStringLiteral("레슨 완료"));
        QCOMPARE(list.at(8)[QStringLiteral("RegDt")].toString(), QStringLiteral("2025-12-16 09:00:00"));
        // The times have a fixed width with the year first, so comparing them as text orders them
        // by time. Equal times are allowed.
        for (qsizetype i = 1; i < list.size(); ++i)
            QVERIFY(list.at(i - 1)[QStringLiteral("RegDt")].toString() >= list.at(i)[QStringLiteral("RegDt")].toString());
    }

private:
    // Hands out the very store the service works on, so a row changed here is seen by the next
    // request.
    static standin::Store& Store(Fixture& f) { return f.service.store(); }
};

// Runs with a core application only, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestStandinShop)
#include "tst_StandinShop.moc"
