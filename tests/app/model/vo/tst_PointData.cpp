/*
 * Checks the look-up of point values by code and the screen position that belongs to a code. Most
 * codes tried have a fixed position; the others draw from korvane7::Random, which the last test
 * replaces with a scripted source.
 */
#include "app/model/vo/PointData.h"

#include "korvane7/system/Random.h"

#include <QtTest>

using namespace zel;

class TestPointData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after every test function. The scripted source refers to a local list, so
    // it must not stay installed once that test has returned.
    void cleanup() { korvane7::Random::setSource({}); }
    void lookupTakesTheLaterReplyRow();
    void positions_data();
    void positions();
    void randomPositionsStayInTheirBand();
};

void TestPointData::lookupTakesTheLaterReplyRow() {
    // Reply rows ("2","5") then ("2","9"), appended last row first as the loader does.
    PointData points;
    // The first match wins: "9" is added before "5", so code "2" reads "9". An unknown code reads
    // "0".
    points.setData("2", "9");
    points.setData("2", "5");
    points.setData("14", "1");
    QCOMPARE(points.getPointValue("2"), QString("9"));
    QCOMPARE(points.getPointCode("14"), QString("1"));
    QCOMPARE(points.getPointValue("7"), QString("0"));
    QCOMPARE(PointData().getPointValue(PointData::PIN_SELECT), QString("0"));
    QCOMPARE(PointData::REVIEW_DOUBLE_TYPING, QString("18"));
}

void TestPointData::positions_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("1") << "1" << QPoint(700, 1200);
    QTest::newRow("2") << "2" << QPoint(119, 346);
    QTest::newRow("3") << "3" << QPoint(671, 621);
    QTest::newRow("6") << "6" << QPoint(119, 176);
    QTest::newRow("10") << "10" << QPoint(189, 156);
    QTest::newRow("12") << "12" << QPoint(259, 196);
    QTest::newRow("13") << "13" << QPoint(177, 459);
    QTest::newRow("14") << "14" << QPoint(219, 246);
    QTest::newRow("15") << "15" << QPoint(189, 156);
    QTest::newRow("16") << "16" << QPoint(97, 259);
}

void TestPointData::positions() {
    QFETCH(QString, code);
    QTEST(PointData::getPointPosition(code), "at");
}

// One draw is used per call, and x is 300 plus the whole part of 50 times the draw: 0.5 gives 325.
// The unknown code "99" falls into the same band as "4".
void TestPointData::randomPositionsStayInTheirBand() {
    QList<double> draws{0.0, 0.999999, 0.5};
    korvane7::Random::setSource([&] { return draws.isEmpty() ? 0.0 : draws.takeFirst(); });
    QCOMPARE(PointData::getPointPosition("4"), QPoint(300, 600));
    QCOMPARE(PointData::getPointPosition("4"), QPoint(349, 600));
    QCOMPARE(PointData::getPointPosition("99"), QPoint(325, 600));
}

QTEST_GUILESS_MAIN(TestPointData)
#include "tst_PointData.moc"
