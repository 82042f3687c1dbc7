/*
 * Checks the date helpers, which hold a moment as one decimal number, yyyymmddhhmmss. The DateCode
 * tests that read the current time pin the clock with a ManualClockScope, so their results do not
 * depend on the day of the run. The DateData tests load a number or a text, add a span and compare
 * the number, the fields and the texts that come out. The carry cases are a table: carry_data
 * fills the rows and carry runs once for each.
 */
#include "korvane7/data/DateCode.h"
#include "korvane7/data/DateData.h"
#include "support/ManualClockScope.h"

#include <QtTest>
#include <limits>

using namespace korvane7;

class tst_DateTools : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void makeTimeAndPieces() {
        zeltest::ManualClockScope scope(QDateTime(QDate(2018, 3, 5), QTime(9, 5, 2)));
        QCOMPARE(DateCode::makeTime(), Q_INT64_C(20180305090502));
        QCOMPARE(DateCode::getPiece(3).toString(), QStringLiteral("05"));
        // The second argument keeps the leading zero and the third asks for text: the 5th gives
        // "05", then "5", then the number 5.
        QCOMPARE(DateCode::getPiece(3, false).toString(), QStringLiteral("5"));
        QCOMPARE(DateCode::getPiece(3, true, false).toInt(), 5);
        QCOMPARE(DateCode::getPiece(2).toString(), QStringLiteral("03"));
        QCOMPARE(DateCode::getPiece(1, true, false).toInt(), 2018);
        QCOMPARE(DateCode::getPiece(1).toString(), QStringLiteral("2018"));
        QCOMPARE(DateCode::getPiece(0).toInt(), 1); // a Monday
        // Pieces run from 0 to 3, for weekday, year, month and day; 4 gives an invalid QVariant.
        QVERIFY(!DateCode::getPiece(4).isValid());
    }

    void weekdayIsTheLocalDateJustAfterMidnight() {
        // 00:30 local on Sunday 4 March: still Saturday in universal time east of Greenwich.
        zeltest::ManualClockScope scope(QDateTime(QDate(2018, 3, 4), QTime(0, 30, 0)));
        // Sunday counts as 0, and a weekday taken from the universal date would be 6. In a zone at
        // or west of Greenwich both dates are Sunday, so the case tells them apart only further
        // east.
        QCOMPARE(DateCode::getPiece(0).toInt(), 0);
    }

    void displayForms() {
        QCOMPARE(DateCode::readEasy(Q_INT64_C(20180305090502)), QStringLiteral("2018-03-05   09:05:02"));
        QCOMPARE(DateCode::readEasy(QStringLiteral("20180305090502")), QStringLiteral("2018-03-05   09:05:02"));
        // Zero and the empty text mean no date and give an empty text, not a row of zeros.
        QCOMPARE(DateCode::readEasy(0), QString());
        QCOMPARE(DateCode::readEasy(QString()), QString());
        QCOMPARE(DateCode::getDateInfoType2(Q_INT64_C(20180305090502)), QStringLiteral("2018.03.05"));
        QCOMPARE(DateCode::getDayOfWeek(0, 6), QStringLiteral("SAT"));
        QCOMPARE(DateCode::getDayOfWeek(), QStringLiteral("SUN"));
        QCOMPARE(DateCode::getDayOfWeek(1, 6), QString());
        QCOMPARE(DateCode::getDayOfWeek(0, 7), QString());
    }

    void carry_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<char>("unit");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("month end") << Q_INT64_C(20180131230000) << 'm' << Q_INT64_C(120) << Q_INT64_C(20180201010000);
        QTest::newRow("year end") << Q_INT64_C(20161231220000) << 'm' << Q_INT64_C(180) << Q_INT64_C(20170101010000);
        QTest::newRow("leap day") << Q_INT64_C(20160228230000) << 'm' << Q_INT64_C(60) << Q_INT64_C(20160229000000);
        QTest::newRow("no leap day") << Q_INT64_C(20170228230000) << 'm' << Q_INT64_C(60) << Q_INT64_C(20170301000000);
        QTest::newRow("century no leap") << Q_INT64_C(21000228120000) << 'h' << Q_INT64_C(12) << Q_INT64_C(21000301000000);
        QTest::newRow("seconds chain") << Q_INT64_C(20181231235959) << 's' << Q_INT64_C(1) << Q_INT64_C(20190101000000);
        QTest::newRow("many days") << Q_INT64_C(20180101000000) << 'd' << Q_INT64_C(365) << Q_INT64_C(20190101000000);
        QTest::newRow("D8 delay") << Q_INT64_C(20180305200000) << 'm' << Q_INT64_C(720) << Q_INT64_C(20180306080000);
        QTest::newRow("zero") << Q_INT64_C(20180305200000) << 's' << Q_INT64_C(0) << Q_INT64_C(20180305200000);
        // 100000 minutes are 69 days, 10 hours and 40 minutes. From the number 0 the days stay at
        // 69 and do not carry into a month, hence 69104000.
        QTest::newRow("never set") << Q_INT64_C(0) << 'm' << Q_INT64_C(100000) << Q_INT64_C(69104000);
        // 400 Gregorian years have 146097 days, so such a span lands on the same date.
        QTest::newRow("400 years") << Q_INT64_C(20180305200000) << 'd' << Q_INT64_C(146097) << Q_INT64_C(24180305200000);
        QTest::newRow("400 years and a day") << Q_INT64_C(20180228200000) << 'h' << Q_INT64_C(146098) * 24
                                             << Q_INT64_C(24180301200000);
        // A nonsense delay from the service ends at once at the cap instead of walking millions of
        // months or overflowing. (2018-03-05 plus 10^9 days: 6844 cycles of 400 years, then 2325-03-08.)
        const qint64 capped = Q_INT64_C(27399250308200000);
        // The time of day stays 20:00:00 in the capped rows, so the cap counts whole days. This
        // row asks for about 10.7 thousand million days, well over the 10^9 allowed.
        QTest::newRow("huge hours") << Q_INT64_C(20180305200000) << 'h' << Q_INT64_C(4294967295) * 60 << capped;
        QTest::newRow("past int64 seconds") << Q_INT64_C(20180305200000) << 's' << std::numeric_limits<qint64>::max()
                                            << capped;
        QTest::newRow("past int64 days") << Q_INT64_C(20180305200000) << 'd' << std::numeric_limits<qint64>::max()
                                         << capped;
    }
    void carry() {
        QFETCH(qint64, start);
        QFETCH(char, unit);
        QFETCH(qint64, amount);
        QFETCH(qint64, expected);
        DateData d;
        d.setNumber(start);
        switch (unit) {
        case 's': d.plusSec(amount); break;
        case 'm': d.plusMin(amount); break;
        case 'h': d.plusHour(amount); break;
        default: d.plusDay(amount); break;
        }
        QCOMPARE(d.total, expected);
        // Read back as a number, so the text must agree with total, while leading zeros make no
        // difference.
        QCOMPARE(d.totalStr.toLongLong(), expected);
    }

    void daysInMonthOfNoMonth() {
        QCOMPARE(DateData::daysInMonth(2016, 2), 29);
        // Months outside 1 to 12 answer 31 days.
        QCOMPARE(DateData::daysInMonth(2018, 0), 31);
        QCOMPARE(DateData::daysInMonth(2018, 13), 31);
    }

    void fieldsAndTexts() {
        DateData d;
        d.setString(QStringLiteral("20180305090502"));
        QCOMPARE(d.yyyy, 2018);
        QCOMPARE(d.ss, 2);
        QCOMPARE(d.hStr, QStringLiteral("09"));
        // 2 + 58 seconds make a full minute, so 09:05:02 becomes 09:06:00 and the texts have to
        // follow the fields, zeros included.
        d.plusSec(58);
        QCOMPARE(d.iStr, QStringLiteral("06"));
        QCOMPARE(d.sStr, QStringLiteral("00"));
        d.setString(QStringLiteral("2018"));
        // A text that ends after the year leaves the month at 0, and total is the short number
        // itself, not one padded to 14 digits.
        QCOMPARE(d.mm, 0);
        QCOMPARE(d.total, Q_INT64_C(2018));
    }
};

// Runs without a GUI application. The .moc file is included because the Q_OBJECT class is declared
// in a .cpp file.
QTEST_GUILESS_MAIN(tst_DateTools)
#include "tst_DateTools.moc"
