/*
 * Types into the reply editor of a MessageView and checks that getMsg() and getData() return the
 * text in its stored form, with the quoted note behind it.
 */
#include "app/view/common/MessageView.h"
#include "runtime/display/TextField.h"
#include "SharedViewFixture.h"

using namespace zel;
using zeltest::SharedViewFixture;

// The reply editor of the notes box: what the member typed above the quoted note is the reply; blanks
// alone count as nothing.
class TestMessageView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theReplyIsWhatStandsAboveTheQuote_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reply");
        // The tail expected after a real reply: two breaks, then the old note in brackets, closed
        // after a further break and a full-width space.
        const QString quote = QStringLiteral("(nextline)(nextline)(이전내용-잘 지내요?(nextline)") + QChar(0x3000) + QLatin1Char(')');
        QTest::newRow("nothing") << QString() << MessageView::PLZ_INPUT_MSG;
        // With nothing but separators typed, the prompt comes back alone, without the quote.
        QTest::newRow("blanks, commas, hyphens and breaks") << QStringLiteral(" ,-\r\r - ") << MessageView::PLZ_INPUT_MSG;
        QTest::newRow("a word") << QStringLiteral("네") << QStringLiteral("네") + quote;
        QTest::newRow("two lines") << QStringLiteral("네\r고마워요") << QStringLiteral("네(nextline)고마워요") + quote;
    }
    void theReplyIsWhatStandsAboveTheQuote() {
        QFETCH(QString, typed);
        QFETCH(QString, reply);
        SharedViewFixture f({});
        MessageData note;
        note.idx = QStringLiteral("7");
        note.msg = QStringLiteral("잘 지내요?");
        auto view = std::make_shared<MessageView>(note);
        f.host.addChild(view);
        view->replyMode();
        QCOMPARE(view->msgTf()->type(), rt::TextField::Type::Input);
        f.host.stage().setFocus(view->msgTf());
        // The caret goes to the very start, so that the typed text lands above the quote already
        // in the field.
        view->msgTf()->setSelection(0, 0);
        f.host.typeText(typed);
        QCOMPARE(view->getMsg(), reply);
        QCOMPARE(view->getData().reMsg, reply);
        QCOMPARE(view->getData().idx, QStringLiteral("7"));
    }
};

QTEST_MAIN(TestMessageView)
#include "tst_MessageView.moc"
