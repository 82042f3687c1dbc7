/*
 * Reads board pages through a Fixture and compares either their raw bodies or single rows picked
 * out of their JSON. One test saves a like between reads and looks at the page as the member, then
 * without a session; the other changes nothing but the clock. Each test opens its own Fixture,
 * while the request counter is shared by both.
 */
#include "StandinFixture.h"

#include <QtTest>

using standintest::Fixture;
using standintest::Vars;

// The board's pages are kept between reads until the store changes: a kept page must never show
// what has changed since, nor one reader's page to another, nor a new mark past its time.
class tst_StandinReadCache : public QObject {
    Q_OBJECT

    static QByteArray page(Fixture& f, const QString& memIdx = {}) {
        // The counter makes every request's variables differ, so equal bodies also show that dummy
        // has no effect on the page.
        Vars vars{{QStringLiteral("BoardConfigIdx"), QStringLiteral("2")}, {QStringLiteral("CurPage"), QStringLiteral("1")},
                  {QStringLiteral("PageSize"), QStringLiteral("30")}, {QStringLiteral("dummy"), QString::number(++s_dummy)}};
        if (!memIdx.isEmpty()) vars.insert(QStringLiteral("MemIdx"), memIdx);
        return f.raw(QStringLiteral("/Api/BoardCommList.aspx"), vars).body;
    }
    static QJsonArray rows(const QByteArray& body) {
        // A body that isn't the expected JSON gives an empty array here, not a crash.
        return QJsonDocument::fromJson(body).object().value(QStringLiteral("BoardCommList")).toArray().at(0).toObject()
            .value(QStringLiteral("List")).toArray();
    }
    // A post that is not found gives an empty object: its LikeCnt reads as 0 and its SelfLike as
    // "", which matches neither "0" nor "1".
    static QJsonObject row(const QByteArray& body, const QString& idx) {
        for (const QJsonValue& r : rows(body))
            if (r.toObject().value(QStringLiteral("BoardIdx")).toString() == idx) return r.toObject();
        return {};
    }
    static inline int s_dummy = 0;

private Q_SLOTS:
    void aWriteShowsOnTheNextReadForEachReader() {
        Fixture f;
        QVERIFY(f.opened);
        const QByteArray before = page(f);
        QCOMPARE(page(f), before); // read again while nothing changed
        const QString demo = f.login();
        QJsonObject post;
        // The last match wins. It must be another member's post, not yet liked by this one, so
        // that the like adds exactly one.
        for (const QJsonValue& r : rows(page(f, demo)))
            if (r.toObject().value(QStringLiteral("MemIdx")).toString() != demo &&
                r.toObject().value(QStringLiteral("SelfLike")).toString() == QStringLiteral("0"))
                post = r.toObject();
        const QString idx = post.value(QStringLiteral("BoardIdx")).toString();
        QVERIFY(!idx.isEmpty());
        const QJsonObject liked = f.ask(QStringLiteral("BoardReferSave.aspx"),
                                        {{QStringLiteral("MemIdx"), demo}, {QStringLiteral("BoardIdx"), idx},
                                         {QStringLiteral("ReferTypeCd"), QStringLiteral("1")}, {QStringLiteral("IsUse"), QStringLiteral("1")}});
        QCOMPARE(Fixture::first(liked, QStringLiteral("BoardReferSave")).value(QStringLiteral("RetCode")).toString(), QStringLiteral("1"));
        const int likes = row(before, idx).value(QStringLiteral("LikeCnt")).toString().toInt();
        QCOMPARE(row(page(f, demo), idx).value(QStringLiteral("LikeCnt")).toString().toInt(), likes + 1);
        QCOMPARE(row(page(f, demo), idx).value(QStringLiteral("SelfLike")).toString(), QStringLiteral("1"));
        // Without the cookies the reader is anonymous again: the total keeps the new like, but
        // SelfLike must be back to "0".
        f.cookies.clear();
        QCOMPARE(row(page(f), idx).value(QStringLiteral("LikeCnt")).toString().toInt(), likes + 1);
        QCOMPARE(row(page(f), idx).value(QStringLiteral("SelfLike")).toString(), QStringLiteral("0"));
    }

    void theNewMarkGoesWithTheClock() {
        Fixture f;
        QVERIFY(f.opened);
        const auto marked = [](const QByteArray& body) {
            int n = 0;
            for (const QJsonValue& r : rows(body)) n += r.toObject().value(QStringLiteral("IsNew")).toString() == QStringLiteral("1");
            return n;
        };
        // Without a marked post at the start, the zero below would prove nothing.
        QVERIFY(marked(page(f)) > 0);
        // 90,000,000 ms, or 25 hours, with no write in between.
        f.clock.clock().advance(25LL * 3600 * 1000);
        QCOMPARE(marked(page(f)), 0);
    }
};

QTEST_GUILESS_MAIN(tst_StandinReadCache)
#include "tst_StandinReadCache.moc"
