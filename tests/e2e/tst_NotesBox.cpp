#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/ZelMobileMain.h"
#include "app/view/common/MessageBox.h"
#include "app/view/common/MessageRow.h"
#include "app/view/common/MessageView.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "MenuLoginFixture.h"

#include <QUrlQuery>
#include <QtTest>

using namespace zel;

namespace {
const QString WELCOME = QStringLiteral("젤바린에 오신 것을 환영합니다!\n매일 조금씩 공부해 보세요.");
const QString NEW_LESSON = QStringLiteral("새 레슨 '감정과 상태'가 추가되었습니다.");
} // namespace

// The notes box as a member meets it: opened by the main menu (at once when new notes wait, or by
// the note button), read, marked read, deleted one by one or all read notes of a tab, and answered,
// against the stand-in's note pages in-process.
class tst_NotesBox : public QObject {
    Q_OBJECT

    zeltest::MenuLoginFixture m_f;

    zeltest::UiDriver& ui() { return m_f.ui(); }
    std::shared_ptr<MessageBox> box() { return ui().findAs<MessageBox>(QStringLiteral("MessageBox")); }
    bool boxShown() { return box() && ui().isShown(QStringLiteral("MessageBox")); }

    // Whether a stored note is read, by its text as the box shows it; how many notes a box holds.
    int storedRead(const QString& memo) {
        const auto row = m_f.app().service().store().selectOne(
            QStringLiteral("SELECT is_read FROM notes WHERE memo = ?"), {QString(memo).replace(QLatin1Char('\n'), QStringLiteral("(nextline)"))});
        return row && !row->isEmpty() ? row->value(QStringLiteral("is_read")).toInt() : -1;
    }
    int stored(int owner, const QString& box) {
        const auto row = m_f.app().service().store().selectOne(
            QStringLiteral("SELECT COUNT(*) AS n FROM notes WHERE owner_idx = ? AND trans_type = ?"), {owner, box});
        return row ? row->value(QStringLiteral("n")).toInt() : -1;
    }
    QString noteIdx(const QString& memo) {
        const auto row = m_f.app().service().store().selectOne(QStringLiteral("SELECT idx FROM notes WHERE memo = ?"), {memo});
        return row && !row->isEmpty() ? row->value(QStringLiteral("idx")).toString() : QString();
    }
    QUrlQuery lastRequest(const QString& page) const {
        const auto all = m_f.requestsTo(page);
        return all.isEmpty() ? QUrlQuery() : all.last();
    }
    int requestsTo(const QString& page) const { return static_cast<int>(m_f.requestsTo(page).size()); }

    // The login, and the notes box the menu opens for the new notes.
    void logInToTheBox(const QString& id, const QString& password) {
        QVERIFY2(m_f.logIn(id, password, false), qPrintable(m_f.ui().error()));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("MessageBox.closeBtn"), 30000));
    }
    QString readerText() {
        const auto reader = box() ? box()->reader() : nullptr;
        return reader ? reader->msgTf()->text() : QString();
    }

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() { QVERIFY(m_f.init()); }
    void cleanup() { m_f.cleanup(); }

    // New notes open the box with the oldest unread one; OK marks it read; a note left open unread
    // stays unread, and closing reports whether any received note is still unread.
    void newNotesOpenOnceAndClosingTellsTheMenu() {
        logInToTheBox(QStringLiteral("demo"), QStringLiteral("demo1234"));
        QVERIFY(!ZelCtrl::gi().isNewMessage);
        QCOMPARE(readerText(), QString(WELCOME).replace(QLatin1Char('\n'), QLatin1Char('\r')) + QStringLiteral("\r") + QChar(0x3000));
        QCOMPARE(ui().text(QStringLiteral("MessageBox.cntMc.tf")), QStringLiteral("2"));
        QVERIFY(ui().isShown(QStringLiteral("MessageBox.replyBtn"))); // an answerable note
        QCOMPARE(ui().find(QStringLiteral("MessageBox.okBtn"))->x(), MessageBox::BUTTON_RIGHT_X);
        QCOMPARE(storedRead(WELCOME), 0); // opening alone does not mark it read

        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.okBtn")));
        ZEL_UI(ui(), waitUntil([&] { return storedRead(WELCOME) == 1; }, 3000, QStringLiteral("the note stored read")));
        QVERIFY(!box()->reader());
        QCOMPARE(box()->rows().size(), 2);
        QCOMPARE(ui().text(QStringLiteral("MessageBox.cntMc.tf")), QStringLiteral("1"));
        QCOMPARE(std::dynamic_pointer_cast<rt::MovieClip>(box()->rows().at(1)->getChildByName(QStringLiteral("bg")))->currentFrame(), 2);
        // The badge counts the unread received notes on the send tab too.
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.tabSend")));
        QVERIFY(ui().isShown(QStringLiteral("MessageBox.cntMc")));
        QCOMPARE(ui().text(QStringLiteral("MessageBox.cntMc.tf")), QStringLiteral("1"));
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.tabReceive")));

        // The newer note is not answerable: OK alone, centred. Closing while it is open leaves it unread.
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.row0")));
        QCOMPARE(readerText().left(NEW_LESSON.size()), NEW_LESSON);
        QVERIFY(!ui().isShown(QStringLiteral("MessageBox.replyBtn")));
        QCOMPARE(ui().find(QStringLiteral("MessageBox.okBtn"))->x(), MessageBox::BUTTON_ROW_CENTRE);
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.closeBtn")));
        QVERIFY(!boxShown());
        QCOMPARE(storedRead(NEW_LESSON), 0);
        QVERIFY(ui().isShown(QStringLiteral("messageBtn.newIcon")));

        // The note button opens the box on the list; reading the last unread note clears the mark.
        ZEL_UI(ui(), tap(QStringLiteral("Guide.btnClose")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("messageBtn"), 2000));
        ZEL_UI(ui(), tap(QStringLiteral("messageBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("MessageBox.row0"), 3000));
        QVERIFY(!box()->reader());
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.row0")));
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.okBtn")));
        QVERIFY(!ui().isShown(QStringLiteral("MessageBox.cntMc")));
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.closeBtn")));
        QVERIFY(!ui().isShown(QStringLiteral("messageBtn.newIcon")));
        ZEL_UI(ui(), waitUntil([&] { return storedRead(NEW_LESSON) == 1; }, 3000, QStringLiteral("the note stored read")));
    }

    // Delete-all-read takes only the read notes of the tab shown ("S" on the send tab); a note
    // deleted one by one is not asked for again; a drag over a row does not open it.
    void deletingOneAndAllReadPerTab() {
        logInToTheBox(QStringLiteral("learner"), QStringLiteral("learner1234"));
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.okBtn")));
        QCOMPARE(box()->rows().size(), 2);
        ZEL_UI(ui(), drag(QStringLiteral("MessageBox.row0"), 0, 60));
        QVERIFY(!box()->reader());

        const QString sentIdx = noteIdx(QStringLiteral("장기 학습은 언제 열리나요?"));
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.tabSend")));
        QCOMPARE(box()->rows().size(), 1);
        QCOMPARE(box()->rows().at(0)->data().idx, sentIdx);
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.deleteReadBtn")));
        QCOMPARE(box()->rows().size(), 0);
        QVERIFY(ui().isShown(QStringLiteral("MessageBox.emptyTf")));
        ZEL_UI(ui(), waitUntil([&] { return stored(1002, QStringLiteral("S")) == 0; }, 3000, QStringLiteral("the sent note deleted")));
        QUrlQuery request = lastRequest(QStringLiteral("MemberNoteDump.aspx"));
        QCOMPARE(request.queryItemValue(QStringLiteral("TransType")), QStringLiteral("S"));
        QCOMPARE(request.queryItemValue(QStringLiteral("ReciveIdxGrp")), sentIdx);
        QCOMPARE(stored(1002, QStringLiteral("R")), 2);

        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.tabReceive")));
        QCOMPARE(box()->rows().size(), 2);
        const QString keptIdx = box()->rows().at(1)->data().idx;
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.row0")));
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.deleteBtn")));
        QCOMPARE(box()->rows().size(), 1);
        ZEL_UI(ui(), waitUntil([&] { return stored(1002, QStringLiteral("R")) == 1; }, 3000, QStringLiteral("one note deleted")));
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.deleteReadBtn")));
        ZEL_UI(ui(), waitUntil([&] { return stored(1002, QStringLiteral("R")) == 0; }, 3000, QStringLiteral("the read notes deleted")));
        request = lastRequest(QStringLiteral("MemberNoteDump.aspx"));
        QCOMPARE(request.queryItemValue(QStringLiteral("TransType")), QStringLiteral("R"));
        QCOMPARE(request.queryItemValue(QStringLiteral("ReciveIdxGrp")), keptIdx);
        QVERIFY(!ui().isShown(QStringLiteral("CommonPopup"))); // the service took every id
    }

    // A delete the service refuses shows its message; the box does not bring the note back.
    void aRefusedDeleteShowsTheServiceMessage() {
        m_f.app().transport().transport()->route(QStringLiteral("/Api/MemberNoteDump.aspx"), [](const rt::HttpRequest&) {
            return rt::HttpResponse::reply(200, QByteArray(R"({"MemberNoteDump":[{"RetCode":"0","RetMsg":"지울 수 없는 쪽지입니다."}]})"));
        });
        logInToTheBox(QStringLiteral("demo"), QStringLiteral("demo1234"));
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.deleteBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("CommonPopup.okBtn"), 3000));
        QCOMPARE(ui().text(QStringLiteral("CommonPopup.tf")), QStringLiteral("지울 수 없는 쪽지입니다."));
        QCOMPARE(box()->rows().size(), 1);
        QCOMPARE(stored(1001, QStringLiteral("R")), 2);
    }

    // A reply needs a text above the quoted note; it goes to member 1000 once, and the reloaded
    // list replaces the box on the receive tab with nothing open.
    void aReplyNeedsATextAndReloadsTheBox() {
        logInToTheBox(QStringLiteral("demo"), QStringLiteral("demo1234"));
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.replyBtn")));
        QVERIFY(box()->isReplyMode());
        QVERIFY(ui().isShown(QStringLiteral("MessageBox.sendBtn")) && ui().isShown(QStringLiteral("MessageBox.cancelBtn")));
        QVERIFY(!ui().isShown(QStringLiteral("MessageBox.okBtn")));
        QVERIFY(ui().isShown(QStringLiteral("MessageBox.deleteBtn")));
        QVERIFY(readerText().startsWith(QStringLiteral("\r\r(이전내용-젤바린")));

        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.sendBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("CommonPopup.okBtn"), 2000));
        QCOMPARE(ui().text(QStringLiteral("CommonPopup.tf")), QStringLiteral("내용을 입력해 주세요."));
        ZEL_UI(ui(), tap(QStringLiteral("CommonPopup.okBtn")));
        QCOMPARE(requestsTo(QStringLiteral("MemberNoteSave.aspx")), 0);

        // Cancel goes back to the note; a second reply starts with the caret above the quote.
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.cancelBtn")));
        QVERIFY(!box()->isReplyMode());
        QCOMPARE(readerText(), QString(WELCOME).replace(QLatin1Char('\n'), QLatin1Char('\r')) + QStringLiteral("\r") + QChar(0x3000));
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.replyBtn")));
        ui().host().typeText(QStringLiteral("고맙습니다 & 잘 쓸게요"));
        const auto first = box();
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.sendBtn")));
        ZEL_UI(ui(), tap(QStringLiteral("MessageBox.sendBtn"))); // a second tap before the reply sends nothing more
        ZEL_UI(ui(), waitUntil([&] { return box() && box() != first && boxShown(); }, 5000, QStringLiteral("the reloaded box")));
        QVERIFY(first->isDisposed());
        QVERIFY(box()->isReceiveTab());
        QVERIFY(!box()->reader());
        QCOMPARE(requestsTo(QStringLiteral("MemberNoteSave.aspx")), 1);
        const QString expected = QStringLiteral("고맙습니다 & 잘 쓸게요(nextline)(nextline)(이전내용-젤바린에 오신 것을 환영합니다!(nextline)"
                                                "매일 조금씩 공부해 보세요.(nextline)") + QChar(0x3000) + QLatin1Char(')');
        const auto toService = m_f.app().service().store().selectOne(
            QStringLiteral("SELECT memo, pre_idx FROM notes WHERE owner_idx = 1000 AND trans_type = 'R' AND peer_idx = 1001"));
        QVERIFY(toService && !toService->isEmpty());
        QCOMPARE(toService->value(QStringLiteral("memo")).toString(), expected);
        QCOMPARE(toService->value(QStringLiteral("pre_idx")).toString(), noteIdx(QStringLiteral("젤바린에 오신 것을 환영합니다!(nextline)매일 조금씩 공부해 보세요.")));
        QCOMPARE(stored(1001, QStringLiteral("S")), 1);
        QCOMPARE(box()->rows().size(), 2);
    }
};

QTEST_MAIN(tst_NotesBox)
#include "tst_NotesBox.moc"
