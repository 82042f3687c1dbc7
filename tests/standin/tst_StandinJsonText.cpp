/*
 * Compares the bytes written by JsonText with the compact output of QJsonDocument for the same
 * content. The first two tests chain JsonText calls and collect the result with take(); the last
 * one fetches a whole reply body from the service, parses it and writes it again through byQt. No
 * expected bytes are spelled out, so Qt itself sets the standard at run time.
 */
#include "StandinFixture.h"
#include "standin/JsonText.h"

#include <QtTest>

using standintest::Fixture;

// The stand-in writes its big lists as JSON text directly; the app reads them as Qt writes them, so
// the bytes must be Qt's own (its key order, its escapes, its UTF-8).
class tst_StandinJsonText : public QObject {
    Q_OBJECT

    static QByteArray byQt(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

private Q_SLOTS:
    void aTextIsWrittenAsQtWritesIt_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("plain") << QStringLiteral("vocabulary 123 /<>&'");
        QTest::newRow("quotes and backslashes") << QStringLiteral("say \"hi\" \\ there");
        QTest::newRow("named escapes") << QStringLiteral("a\bb\fc\nd\re\tf");
        QTest::newRow("other controls") << QString::fromUtf16(u"\u0001\u001f\u0000x\u007f");
        QTest::newRow("Korean") << QStringLiteral("오늘의 단어, 어휘");
        QTest::newRow("two-byte") << QStringLiteral("é ß ʃ ˈ");
        // One character beyond U+FFFF takes two UTF-16 units in a QString, and the writer has to
        // join them into a single four-byte UTF-8 sequence.
        QTest::newRow("a pair") << QString::fromUtf16(u"smile \U0001F600 end");
        // The literal is split because b is a hex digit and would otherwise be read as part of the
        // \x escape.
        QTest::newRow("a lone high half") << QString::fromUtf16(u"a\xD83D" u"b");
        // Here nothing follows the high half, so a writer that looks ahead for its partner meets
        // the end of the text.
        QTest::newRow("a high half last") << QString::fromUtf16(u"a\xD83D");
        QTest::newRow("a lone low half") << QString::fromUtf16(u"\xDE00" u"z");
    }
    void aTextIsWrittenAsQtWritesIt() {
        QFETCH(QString, text);
        standin::JsonText out;
        out.beginObject().field(u"Key", text).endObject();
        QCOMPARE(out.take(), byQt(QJsonObject{{QStringLiteral("Key"), text}}));
    }

    void nestingAndSeparatorsMatch() {
        standin::JsonText out;
        // The keys are written in sorted order, A before B and List before Z, because QJsonObject
        // sorts its own and the bytes could not match otherwise. Expected is
        // {"List":[{"A":"1","B":""},{},[]],"Z":"z"}, which has commas after a field, after empty
        // containers and after a closed array.
        out.beginObject().key(u"List").beginArray();
        out.beginObject().field(u"A", u"1").field(u"B", u"").endObject();
        out.beginObject().endObject();
        out.beginArray().endArray();
        out.endArray().field(u"Z", u"z").endObject();
        const QJsonObject same{{QStringLiteral("List"), QJsonArray{QJsonObject{{QStringLiteral("A"), QStringLiteral("1")},
                                                                               {QStringLiteral("B"), QString()}},
                                                                   QJsonObject{}, QJsonArray{}}},
                               {QStringLiteral("Z"), QStringLiteral("z")}};
        QCOMPARE(out.take(), byQt(same));
    }

    // The board's pages, both forms, come out exactly as Qt would write what they hold.
    void boardListsAreQtsOwnBytes_data() {
        QTest::addColumn<standintest::Vars>("vars");
        QTest::newRow("community page") << standintest::Vars{{"BoardConfigIdx", "2"}, {"CurPage", "1"}, {"PageSize", "30"}};
        QTest::newRow("notices") << standintest::Vars{{"BoardConfigIdx", "1"}, {"CurPage", "1"}, {"PageSize", "10"}};
        QTest::newRow("a post and its comments") << standintest::Vars{{"BoardIdx", "1"}};
    }
    void boardListsAreQtsOwnBytes() {
        QFETCH(standintest::Vars, vars);
        Fixture f;
        QVERIFY(f.opened);
        const QByteArray body = f.raw(QStringLiteral("/Api/BoardCommList.aspx"), vars).body;
        const QJsonDocument read = QJsonDocument::fromJson(body);
        QVERIFY(read.isObject());
        // An empty list would match Qt's bytes too easily, so the page must hold rows.
        QVERIFY(!read.object().value(QStringLiteral("BoardCommList")).toArray().at(0).toObject().value(QStringLiteral("List")).toArray().isEmpty());
        // Parsing drops the spacing, key order and escape style of the body, and byQt puts back
        // Qt's own. Any difference in these therefore shows up here as unequal bytes.
        QCOMPARE(body, byQt(read.object()));
    }
};

QTEST_GUILESS_MAIN(tst_StandinJsonText)
#include "tst_StandinJsonText.moc"
