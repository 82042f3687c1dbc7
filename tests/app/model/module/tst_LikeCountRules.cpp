/*
 * Checks the number LikeCountRules::shown gives for a loaded count text, whether the post came
 * liked, and whether the heart is on now. A count that came liked already holds the member's own
 * like, so the number moves by one only when the heart differs from how it came.
 */
#include "app/model/module/LikeCountRules.h"

#include <QtTest>

using namespace zel;

// The like count shown as the heart goes on and off, from the count the post came with.
class tst_LikeCountRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theCountFollowsTheHeart_data() {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<bool>("cameLiked");
        QTest::addColumn<bool>("likedNow");
        QTest::addColumn<int>("shown");
        QTest::newRow("liked") << "10" << false << true << 11;
        QTest::newRow("liked, then unliked: the loaded count") << "10" << false << false << 10;
        QTest::newRow("came liked, unliked: one less") << "10" << true << false << 9;
        QTest::newRow("came liked, liked again: the loaded count") << "10" << true << true << 10;
        QTest::newRow("a first like") << "0" << false << true << 1;
        // An empty text counts as 0, so the new like shows 1.
        QTest::newRow("a count that is no number") << "" << false << true << 1;
    }
    void theCountFollowsTheHeart() {
        QFETCH(QString, loaded);
        QFETCH(bool, cameLiked);
        QFETCH(bool, likedNow);
        QFETCH(int, shown);
        QCOMPARE(LikeCountRules::shown(loaded, cameLiked, likedNow), shown);
    }
};

QTEST_GUILESS_MAIN(tst_LikeCountRules)
#include "tst_LikeCountRules.moc"
