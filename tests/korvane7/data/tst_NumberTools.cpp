/*
 * Checks version comparison, rounding, random ranges, phone and birth number splitting, shuffling,
 * grid positions and code generation against results worked out by hand. Tests that draw random
 * numbers first install a scripted source, so the order of the calls decides which scripted value
 * each one gets. The source is shared by the whole process and is put back when the scope ends.
 */
#include "korvane7/consts/ApplicationBaseType.h"
#include "korvane7/data/ListPosition.h"
#include "korvane7/data/MathCode.h"
#include "korvane7/data/MemberTool.h"
#include "korvane7/data/RandomArrayMaker.h"
#include "korvane7/system/AppCode.h"
#include "korvane7/system/Random.h"
#include "korvane7/system/VersionCheck.h"

#include <QtTest>
#include <limits>
#include <algorithm>

using namespace korvane7;

// Hands out scripted numbers in [0, 1) for the life of the scope.
class ScriptedRandom {
public:
    // The installed function holds this object's address, so the object must stay in place until
    // its destructor restores the previous source. Nested scopes unwind in reverse order, as r and
    // wide do in math().
    explicit ScriptedRandom(QList<double> values) : m_values(std::move(values)) {
        // Values are taken from the front; once the list is used up, further draws give 0.0.
        m_previous = Random::setSource([this] { return m_values.isEmpty() ? 0.0 : m_values.takeFirst(); });
    }
    ~ScriptedRandom() { Random::setSource(std::move(m_previous)); }

private:
    QList<double> m_values;
    Random::Source m_previous;
};

class tst_NumberTools : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void versions_data() {
        QTest::addColumn<QString>("mine");
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("highest");
        QTest::newRow("same") << "2.1.0.3" << "2.1.0.3" << true;
        QTest::newRow("newer") << "2.1.0.3" << "2.1.0.2" << true;
        QTest::newRow("older") << "2.1.0.3" << "2.1.1.0" << false;
        QTest::newRow("three parts") << "2.1.0.3" << "2.1.1" << true;
        QTest::newRow("empty") << "2.1.0.3" << "" << true;
        QTest::newRow("not a number") << "2.1.0.3" << "2.x.1.0" << true;
        // Parts must be compared as numbers one by one. Joining the digits would set 2110 against
        // 21012 and reverse the answer.
        QTest::newRow("two-digit part") << "2.1.1.0" << "2.1.0.12" << true;
        QTest::newRow("two-digit mine") << "2.1.0.12" << "2.1.1.0" << false;
        // Blanks around a part are ignored and an empty part counts as 0, so this reads as
        // 2.1.0.3.
        QTest::newRow("spaces and empty part") << " 2 .1..3" << "2.1.0.2" << true;
        QTest::newRow("fifth part ignored") << "9.2.1.0.3" << "1.2.1.0.4" << false;
        QTest::newRow("major") << "3.0.0.0" << "2.9.9.9" << true;
    }
    void versions() {
        QFETCH(QString, mine);
        QFETCH(QString, server);
        QFETCH(bool, highest);
        QCOMPARE(VersionCheck::isHighestVersion(mine, server), highest);
    }

    void math() {
        QCOMPARE(MathCode::getRoundNumber(99.99), 99.9);
        QCOMPARE(MathCode::getRoundNumber(12.39), 12.3);
        // Rounding goes down, not towards zero, so -0.01 becomes -0.1.
        QCOMPARE(MathCode::getRoundNumber(-0.01), -0.1);
        QCOMPARE(MathCode::getRoundNumber(3.14159, 2), 3.14);
        QCOMPARE(MathCode::getSquare(10, 0), 10.0);
        // The second argument counts extra multiplications: 2 becomes 4, 8, then 16, and with 0
        // the base comes back as it is.
        QCOMPARE(MathCode::getSquare(2, 3), 16.0);
        // The gap is between the absolute values, 5 and 3, and so is 2 rather than 8.
        QCOMPARE(MathCode::getAbsGap(-5, 3), 2.0);
        ScriptedRandom r({0.0, 0.999999, 0.5});
        QCOMPARE(MathCode::getRandomScope(3, 5), 3);
        QCOMPARE(MathCode::getRandomScope(3, 5), 5);
        // Both ends are included, so 0 to 49 has 50 values and a draw of 0.5 lands on 25.
        QCOMPARE(MathCode::getRandomScope(0, 49), 25);
        // The whole int range: the draw stays a valid int at both ends.
        constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        // The range holds 4294967296 values, more than an int can count. The second draw scales to
        // about 4294967295.57, which cut down and added to lo gives exactly hi.
        ScriptedRandom wide({0.0, 0.9999999999});
        QCOMPARE(MathCode::getRandomScope(lo, hi), lo);
        QCOMPARE(MathCode::getRandomScope(lo, hi), hi);
    }

    void members() {
        QCOMPARE(MemberTool::getMobileNumber("010-1234-5678"), (QStringList{"010", "1234", "5678"}));
        // The last four digits are split off before the middle, so seven digits leave the middle
        // part empty.
        QCOMPARE(MemberTool::getMobileNumber("0101234"), (QStringList{"010", "", "1234"}));
        QCOMPARE(MemberTool::getMobileNumber("01"), (QStringList{"01", "", ""}));
        QVERIFY(MemberTool::isMobileBlank("0101234"));
        QVERIFY(!MemberTool::isMobileBlank("010-123-4567"));
        QCOMPARE(MemberTool::getBirthNumber("19990215"), (QStringList{"1999", "02", "15"}));
        // The parts are cut from the end: 15 is the day, the 2 before it the month, and nothing
        // remains for the year.
        QCOMPARE(MemberTool::getBirthNumber("215"), (QStringList{"", "2", "15"}));
        QCOMPARE(MemberTool::getBirthNumber(""), (QStringList{"", "", ""}));
    }

    void shuffle() {
        QList<QString> none;
        QVERIFY(RandomArrayMaker::getArray(none).isEmpty());
        // A draw of 0.9 over three items picks index 2, "c"; the zeros then take the first of what
        // is left, "a" and "b". The items are moved out of the caller's list, which ends up empty.
        ScriptedRandom r({0.9, 0.0, 0.0});
        QList<QString> abc{"a", "b", "c"};
        QCOMPARE(RandomArrayMaker::getArray(abc), (QList<QString>{"c", "a", "b"}));
        QVERIFY(abc.isEmpty());
    }

    void grid() {
        // Steps of 299 from 352 reach 651 and 950, still under 951. The next would be 1249, so x
        // returns to 352 and y grows by 280 from 147 to 427.
        ListPosition p(352, 147, 299, 280, 951);
        QList<double> xs{p.x};
        for (int i = 0; i < 2; ++i) {
            p.next();
            xs << p.x;
            QVERIFY(!p.isNextLine);
        }
        QCOMPARE(xs, (QList<double>{352, 651, 950}));
        p.next();
        QCOMPARE(p.x, 352.0);
        QCOMPARE(p.y, 427.0);
        QVERIFY(p.isNextLine);
    }

    void codes() {
        QCOMPARE(ApplicationBaseType::getTextType(ApplicationBaseType::ANDROID), QStringLiteral("a"));
        QCOMPARE(ApplicationBaseType::getTextType(ApplicationBaseType::MOBILE), QStringLiteral("m"));
        QCOMPARE(ApplicationBaseType::getTextType(0), QStringLiteral("n"));
        QCOMPARE(ApplicationBaseType::getTextType(7), QStringLiteral("n"));
        // Scaled to a million, the draws are 50000, 999999.9 and 500000. The first comes back
        // raised by 100000 to reach six digits; the second rounds up to seven, so callers can't
        // rely on a length of six.
        ScriptedRandom r({0.05, 0.9999999, 0.5});
        QCOMPARE(AppCode::getNewCode().toLongLong(), Q_INT64_C(150000));
        QCOMPARE(AppCode::getNewCode(AppCode::CODE_TYPE_STRING).toString(), QStringLiteral("1000000"));
        QCOMPARE(AppCode::getNewCode(AppCode::CODE_TYPE_STRING).toString(), QStringLiteral("500000"));
    }
};

QTEST_GUILESS_MAIN(tst_NumberTools)
#include "tst_NumberTools.moc"
