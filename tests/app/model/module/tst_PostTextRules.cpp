/*
 * Checks how a typed post is judged and stored. check() looks at what is left once commas, dashes
 * and spaces are set aside, and isBlank() has to agree with its Blank verdict. sendable() makes
 * the line breaks alike and then encodes the text.
 */
#include "app/model/module/PostTextRules.h"
#include "app/model/module/ReplaceCode.h"

#include <QtTest>

using namespace zel;
using Verdict = PostTextRules::Verdict;

Q_DECLARE_METATYPE(PostTextRules::Verdict)

class TestPostTextRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aTextIsCheckedOnWhatIsLeftOfIt_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Verdict>("verdict");
        QTest::newRow("empty") << "" << Verdict::Blank;
        QTest::newRow("only commas, dashes and spaces") << " ,- , " << Verdict::Blank;
        QTest::newRow("a word") << "hello" << Verdict::Sendable;
        QTest::newRow("a word among marks") << " - hi, " << Verdict::Sendable;
        QTest::newRow("a bad word") << "씨발" << Verdict::BadWord;
        // The space does not hide the word: the verdict is the same as for the row above.
        QTest::newRow("a bad word split by spaces") << "씨 발" << Verdict::BadWord;
    }
    void aTextIsCheckedOnWhatIsLeftOfIt() {
        QFETCH(QString, typed);
        QFETCH(Verdict, verdict);
        QCOMPARE(PostTextRules::check(typed), verdict);
        QCOMPARE(PostTextRules::isBlank(typed), verdict == Verdict::Blank);
    }

    // Line feeds and carriage returns are stored alike, so the text reads back with its breaks.
    void lineBreaksAreStoredAsOne() {
        const QString sent = PostTextRules::sendable(QStringLiteral("one\ntwo\rthree"));
        // Both kinds of break become a carriage return before encoding, so either mix of the two
        // gives the same stored text.
        QCOMPARE(sent, ReplaceCode::encode(QStringLiteral("one\rtwo\rthree")));
        QCOMPARE(sent, PostTextRules::sendable(QStringLiteral("one\rtwo\nthree")));
    }
};

QTEST_GUILESS_MAIN(TestPostTextRules)
#include "tst_PostTextRules.moc"
