/*
 * Parses small JSON texts and compares what the reader returns through its int, 64-bit, unsigned,
 * double, text and bool accessors. A data table pairs the text of one member with the expected
 * results, so rules that differ between accessors stand side by side. The other tests follow
 * lookups that lead nowhere, feed in text that does not parse and check long digit runs. Each test
 * parses its own input, so they can run in any order.
 */
#include "korvane7/data/JsonReader.h"

#include <QtTest>
#include <cmath>

using korvane7::JsonReader;

class TestJsonReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds the table by the _data suffix and runs conversions() once per row, so the two
    // names must change together.
    void conversions_data();
    void conversions();
    void missingRowsAndMembersReadAsAbsent();
    void malformedTextIsAbsentWithError();
    void longTimesKeepEveryDigit();
};

void TestJsonReader::conversions_data() {
    QTest::addColumn<QString>("json");      // the value of member "v"; empty: no member at all
    QTest::addColumn<int>("asInt");
    QTest::addColumn<double>("asNumber");   // NaN expected where written as -999
    QTest::addColumn<QString>("asText");
    QTest::addColumn<bool>("asBool");

    QTest::newRow("number") << "12" << 12 << 12.0 << "12" << true;
    // Text and number differ as bool: the number 12 is true, the text "12" is false, while the
    // text "1" further down is true.
    QTest::newRow("numeric text") << "\"12\"" << 12 << 12.0 << "12" << false;
    QTest::newRow("fraction drops") << "12.9" << 12 << 12.9 << "12.9" << true;
    // The fraction is cut towards zero, so -3.7 gives -3 and not -4.
    QTest::newRow("negative fraction text") << "\"-3.7\"" << -3 << -3.7 << "-3.7" << false;
    // Empty and blank text count as zero, whereas a word gives NaN.
    QTest::newRow("empty text") << "\"\"" << 0 << 0.0 << "" << false;
    QTest::newRow("blank text") << "\"  \"" << 0 << 0.0 << "  " << false;
    QTest::newRow("word") << "\"abc\"" << 0 << -999.0 << "abc" << false;
    QTest::newRow("nan text") << "\"nan\"" << 0 << -999.0 << "nan" << false;
    QTest::newRow("inf text") << "\"inf\"" << 0 << -999.0 << "inf" << false;
    QTest::newRow("huge clamps") << "1e300" << std::numeric_limits<int>::max() << 1e300 << "1e+300" << true;
    QTest::newRow("null") << "null" << 0 << -999.0 << "" << false;
    QTest::newRow("missing") << "" << 0 << -999.0 << "" << false;
    QTest::newRow("flag one") << "\"1\"" << 1 << 1.0 << "1" << true;
    QTest::newRow("json true") << "true" << 1 << 1.0 << "true" << true;
    QTest::newRow("object") << "{\"a\":1}" << 0 << -999.0 << "{\"a\":1}" << false;
}

void TestJsonReader::conversions() {
    QFETCH(QString, json);
    QFETCH(int, asInt);
    QFETCH(double, asNumber);
    QFETCH(QString, asText);
    QFETCH(bool, asBool);
    const JsonReader row = JsonReader::parse(json.isEmpty() ? QStringLiteral("{}") : "{\"v\":" + json + "}");
    const JsonReader v = row["v"];
    QCOMPARE(v.asInt(), asInt);
    // The int maximum marks a clamped row, because the 64-bit and unsigned accessors then stop at
    // their own, larger maximum. A row can't use 2147483647 as an ordinary value.
    const bool clamped = asInt == std::numeric_limits<int>::max();
    QCOMPARE(v.asInt64(), clamped ? std::numeric_limits<qint64>::max() : qint64(asInt));
    if (asNumber == -999.0) {
        QVERIFY(std::isnan(v.asNumber()));
        QCOMPARE(v.asNumberOr(5.0), 5.0);
    } else {
        QCOMPARE(v.asNumber(), asNumber);
    }
    QCOMPARE(v.asText(), asText);
    QCOMPARE(v.asBool(), asBool);
    // A negative value is expected as 0 and not wrapped: -3 gives 0u.
    QCOMPARE(v.asUInt(), clamped ? std::numeric_limits<uint>::max() : uint(std::max(asInt, 0)));
}

void TestJsonReader::missingRowsAndMembersReadAsAbsent() {
    const JsonReader r = JsonReader::parse(QByteArray(R"({"Table":[{"CodeNm":"A"}],"n":3})"));
    QVERIFY(r.isObject());
    QCOMPARE(r["Table"].size(), qsizetype(1));
    QCOMPARE(r["Table"][0]["CodeNm"].asText(), QString("A"));
    QVERIFY(r["Table"][1].isAbsent());
    QVERIFY(r["Table"].at(-1).isAbsent());
    // Absent readers can be indexed further, so a chain needs no check between its steps.
    QVERIFY(r["Table"][5]["CodeNm"]["deeper"].isAbsent());
    QVERIFY(r["Missing"][0]["x"].isAbsent());
    QCOMPARE(r["Missing"].size(), qsizetype(0));
    QVERIFY(r["n"][0].isAbsent());           // a number is not a list
    QVERIFY(r["n"]["x"].isAbsent());         // nor an object
    QVERIFY(r["Table"][0]["Remark"].isAbsent());
    QCOMPARE(r["Table"][0]["Remark"].asText("null"), QString("null"));
    QVERIFY(r["Table"][0]["CodeNm"].is("A"));
    QVERIFY(!r["Table"][0]["Remark"].is(QString()));
    QVERIFY(!JsonReader().has("x"));
    const JsonReader empty = JsonReader::parse(QByteArray(R"({"e":""})"))["e"];
    // A null and an empty QString compare equal, so isNull() is needed to tell a present "" from a
    // missing member.
    QVERIFY(!empty.asText().isNull());
    QVERIFY(r["Missing"].asText().isNull());
}

void TestJsonReader::malformedTextIsAbsentWithError() {
    for (const QByteArray& text : {QByteArray("{\"a\":"), QByteArray("2.1.0.3"), QByteArray(""), QByteArray("<html>")}) {
        QString error;
        const JsonReader r = JsonReader::parse(text, &error);
        QVERIFY2(r.isAbsent(), text.constData());
        QVERIFY2(!error.isEmpty(), text.constData());
        QVERIFY(r["x"][0].isAbsent());
    }
    // A successful parse must clear the old message, or a caller reusing one string would see a
    // failure.
    QString error = "stale";
    QVERIFY(JsonReader::parse(QByteArray("[1,2]"), &error).isArray());
    QVERIFY(error.isEmpty());
}

void TestJsonReader::longTimesKeepEveryDigit() {
    // Fourteen digits exceed the 32-bit range, so this would clamp if it went through int. The
    // text form must not turn to an exponent as 1e300 does.
    const JsonReader r = JsonReader::parse(QByteArray(R"({"t":20261226045100,"s":"20261226045100"})"));
    QCOMPARE(r["t"].asInt64(), Q_INT64_C(20261226045100));
    QCOMPARE(r["s"].asInt64(), Q_INT64_C(20261226045100));
    QCOMPARE(r["t"].asText(), QString("20261226045100"));
}

QTEST_GUILESS_MAIN(TestJsonReader)
#include "tst_JsonReader.moc"
