/*
 * Drives UserProxy against a scripted service and checks two things for login, id search, password
 * search and joining: the request that goes out and the notes that come back. A test queues a
 * reply by page name, calls the proxy, then advances a manual clock so that the reply is
 * delivered, and finally compares the recorded notes and the state kept in ZelCtrl. init() and
 * cleanup() build and tear down the service, recorder, proxy and facade around each data row, so
 * rows don't inherit notes or requests. Replies must be queued before the clock moves.
 */
#include "app/ZelConst.h"
#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/UserView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/UserProxy.h"
#include "app/model/vo/UserLoginData.h"
#include "app/model/module/RandomScope.h"
#include "support/NoteRecorder.h"
#include "support/ScriptedService.h"
#include "korvane7/system/LogCapture.h"
#include "support/RunScope.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "korvane7/net/DataSubway.h"

#include <QtTest>

using namespace zel;
using zeltest::NoteRecorder;
using zeltest::ScriptedService;

namespace {

// The notes handed to the recorder. Tests compare the whole recorded sequence, so a note that a
// new test expects has to be listed here too.
const QStringList NOTES{BaseView::MAKE_LOADING,    BaseView::REMOVE_LOADING, ZelCMD::USER_LOGIN_OK,
                        UserView::FAIL_LOGIN,       UserView::FIND_ID,        UserView::FAIL_FIND_ID,
                        UserView::FIND_PW,          UserView::FAIL_FIND_PW,   UserView::EVENT_GO_JOIN_FINISH,
                        UserView::FAIL_JOIN};

// Wraps one row in the shape the pages answer with, an array under the page's key:
// rowReply("IdSearch", {{"RetCode", "1"}}) gives {"IdSearch":[{"RetCode":"1"}]}.
QByteArray rowReply(const QString& key, const QJsonObject& row) {
    return QJsonDocument(QJsonObject{{key, QJsonArray{row}}}).toJson(QJsonDocument::Compact);
}

} // namespace

// The account requests: what goes out, and what each reply becomes.
class tst_UserProxy : public QObject {
    Q_OBJECT

    std::unique_ptr<zeltest::RunScope> m_run;
    std::unique_ptr<ScriptedService> m_service;
    std::shared_ptr<NoteRecorder> m_notes;
    std::shared_ptr<UserProxy> m_proxy;

    // Replies arrive when this clock moves, not inside the request call. One call covers one
    // request; a request sent from a reply's handler needs a second call.
    void settle() { m_run->clock().advance(10); }
    // The names of the request's variables, in order.
    QStringList sentNames(int index = -1) const {
        // A negative index counts from the end: with two requests sent, -1 reads index 1, the
        // latest. At least one request must have been sent.
        const auto& sent = m_service->transport->sent();
        const rt::HttpRequest& request = sent.at(index < 0 ? sent.size() + index : index);
        QStringList out;
        // The request layer's own id goes with every request; the names here are the page's.
        for (const auto& [name, value] : request.variables)
            if (name != korvane7::DataSubway::REQUEST_ID) out.append(name);
        return out;
    }
    // Needs at least one sent request, so it has no use in the guest test, where the list stays
    // empty.
    const rt::HttpRequest& lastRequest() const { return m_service->transport->sent().last(); }
    // Failure notes of login and password search carry two strings, code then text. A body of
    // another type yields a marker, so the comparison fails with readable output instead of
    // dereferencing null.
    QStringList pair(const QString& note) const {
        const auto* body = m_notes->last(note).bodyAs<QStringList>();
        return body ? *body : QStringList{QStringLiteral("<no pair>")};
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row.
    void init() {
        m_run = std::make_unique<zeltest::RunScope>();
        m_service = std::make_unique<ScriptedService>();
        // Each row gets its own text, so an expected body shows which message the proxy picked and
        // not merely that it showed one.
        PopupMsg& msg = PopupMsg::gi();
        msg.setRow(PopupMsg::LOGIN_FAIL_ID, QStringLiteral("no such id"));
        msg.setRow(PopupMsg::LOGIN_FAIL_PW, QStringLiteral("wrong password"));
        msg.setRow(PopupMsg::LOGIN_FAIL_OUT, QStringLiteral("withdrawn"));
        msg.setRow(PopupMsg::NOT_FOUND_ID, QStringLiteral("not found"));
        msg.setRow(PopupMsg::ASK_MASTER, QStringLiteral("ask your school"));
        ZelFacade::gi();
        // The recorder goes in before the proxy exists, so the first note of a request is already
        // captured.
        m_notes = NoteRecorder::install(NOTES);
        m_proxy = std::make_shared<UserProxy>();
        ZelFacade::gi().registerProxy(m_proxy);
    }
    void cleanup() {
        // Roughly the reverse of init(): the proxy and recorder are released before the facade is
        // reset, and the service and run scope, which they work against, go last.
        m_proxy.reset();
        m_notes.reset();
        mvc::Facade::reset();
        m_service.reset();
        m_run.reset();
    }

    void loginReplies_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("failure"); // empty: accepted
        // memIdx defaults to empty, so the refusal rows carry no index.
        auto login = [](const QString& code, const QString& message, const QString& memIdx = {}) {
            return rowReply(QStringLiteral("LoginCertify"), {{"RetCode", code}, {"RetMsg", message}, {"MemIdx", memIdx}});
        };
        QTest::newRow("accepted") << login("1", "", "1234") << QStringList{};
        // Codes 0 and 3 are reported as 10 and 11, while 4 keeps its number. In these three rows
        // the server's "x" gives way to the text set in init(); any other code, such as 9, passes
        // through with its own message.
        QTest::newRow("no such id") << login("0", "x") << QStringList{"10", "no such id"};
        QTest::newRow("wrong password") << login("3", "x") << QStringList{"11", "wrong password"};
        QTest::newRow("withdrawn") << login("4", "x") << QStringList{"4", "withdrawn"};
        QTest::newRow("another code") << login("9", "m") << QStringList{"9", "m"};
        // RetCode 1 alone isn't enough: without an index the login fails. It ends like an
        // unreadable reply or an empty array, with an empty code and the general retry text.
        QTest::newRow("accepted without an index") << login("1", "", "") << QStringList{"", "잠시 후 다시 시도해 주세요."};
        QTest::newRow("not JSON") << QByteArray("<html>") << QStringList{"", "잠시 후 다시 시도해 주세요."};
        QTest::newRow("no row") << QByteArray(R"({"LoginCertify":[]})") << QStringList{"", "잠시 후 다시 시도해 주세요."};
    }
    void loginReplies() {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, failure);
        // Capturing starts before the request, so the lines logged while sending are checked as
        // well as those logged on the reply.
        korvane7::LogCapture log;
        m_service->reply(QStringLiteral("LoginCertify.aspx"), reply);
        m_proxy->requestLogin(UserLoginData(QStringLiteral("kim01"), QStringLiteral("s3cret!")));
        // The id is stored during the call itself, before any reply; a refusal has to take it
        // back, as checked below.
        QCOMPARE(ZelCtrl::gi().memId, QStringLiteral("kim01"));
        QCOMPARE(m_notes->names, QStringList{BaseView::MAKE_LOADING});
        settle();

        QCOMPARE(lastRequest().method, rt::HttpRequest::Method::Post);
        // Order counts here as well as presence, since the two lists are compared element by
        // element.
        QCOMPARE(sentNames(), (QStringList{"MemberId", "MemberPw", "AppCode", "AppType", "Ver", "dummy"}));
        QCOMPARE(m_service->lastValue("LoginCertify.aspx", "MemberPw"), QStringLiteral("s3cret!"));
        QCOMPARE(m_service->lastValue("LoginCertify.aspx", "Ver"), QStringLiteral("2103"));
        QCOMPARE(m_service->lastValue("LoginCertify.aspx", "AppType"), QString::number(ZelCtrl::gi().applicationBaseType));
        // Compared with the code ZelCtrl holds now, which ties the value sent to the value stored.
        QCOMPARE(m_service->lastValue("LoginCertify.aspx", "AppCode"), QString::number(ZelCtrl::gi().appCode));
        QVERIFY(ZelCtrl::gi().loginTime >= 20260105090000LL);
        if (failure.isEmpty()) {
            // The overlay stays for the post-login chain.
            QCOMPARE(m_notes->names, (QStringList{BaseView::MAKE_LOADING, ZelCMD::USER_LOGIN_OK}));
            // The index arrives as the string "1234" and leaves as a number. The fallback 0 makes
            // a missing or differently typed body fail.
            QCOMPARE(m_notes->last(ZelCMD::USER_LOGIN_OK).bodyOr<qint64>(0), 1234);
            QCOMPARE(ZelCtrl::gi().memId, QStringLiteral("kim01"));
        } else {
            QCOMPARE(m_notes->names, (QStringList{BaseView::MAKE_LOADING, BaseView::REMOVE_LOADING, UserView::FAIL_LOGIN}));
            QCOMPARE(pair(UserView::FAIL_LOGIN), failure);
            // The id stored at the start of the request is cleared again on failure.
            QCOMPARE(ZelCtrl::gi().memId, QStringLiteral(""));
        }
        for (const QString& line : log.lines()) QVERIFY2(!line.contains(QLatin1String("s3cret")), qPrintable(line));
        // Expecting the id in at least one line also proves that the capture worked; with no lines
        // the password loop above would pass without checking anything.
        QVERIFY(!log.linesWith(QStringLiteral("kim01")).isEmpty());
    }

    void everyLoginDrawsANewCode() {
        // Three scripted draws, one for each login below, make the codes predictable.
        zeltest::RandomScope random(std::vector<double>{0.05, 0.5, 1.0});
        m_service->reply(QStringLiteral("LoginCertify.aspx"), QByteArray("{}"));
        QList<qint64> codes;
        for (int i = 0; i < 3; ++i) {
            m_proxy->requestLogin(UserLoginData(QStringLiteral("kim01"), QStringLiteral("pw")));
            // Read before settle(), because the code is drawn while the request is being made. The
            // reply "{}" has no login row, and its outcome doesn't matter here.
            codes.append(ZelCtrl::gi().appCode);
            settle();
        }
        // 0.05 draws 50000, lifted into the range; the top of the range is 1000000.
        QCOMPARE(codes, (QList<qint64>{150000, 500000, 1000000}));
    }

    // A guest login is answered locally: no request, no loading overlay, just the success note
    // with the fixed guest index.
    void theGuestIdAsksNothing() {
        // Starts from a known empty id, so the check below shows that the guest id isn't stored as
        // the member id.
        ZelCtrl::gi().memId = QStringLiteral("");
        m_proxy->requestLogin(UserLoginData(UserLoginData::GUEST, QStringLiteral("anything")));
        settle();
        QCOMPARE(UserLoginData::GUEST, QStringLiteral("4467#305%620Vstor"));
        QVERIFY(m_service->transport->sent().isEmpty());
        QCOMPARE(m_notes->names, QStringList{ZelCMD::USER_LOGIN_OK});
        QCOMPARE(m_notes->last(ZelCMD::USER_LOGIN_OK).bodyOr<qint64>(0), UserProxy::GUEST_MEM_IDX);
        QVERIFY(ZelCtrl::gi().isGuest);
        QCOMPARE(ZelCtrl::gi().memIdx, 3251);
        QCOMPARE(ZelCtrl::gi().memId, QStringLiteral(""));
        // Guests draw a code too, within the same inclusive range as members.
        QVERIFY(ZelCtrl::gi().appCode >= 100000 && ZelCtrl::gi().appCode <= 1000000);
    }

    void findId_data() {
        QTest::addColumn<QStringList>("args");     // e-mail, phone, code
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("body");
        const auto reply = [](const QString& code, const QString& id, const QString& msg = {}) {
            return rowReply(QStringLiteral("IdSearch"), {{"RetCode", code}, {"RetMsg", msg}, {"MemberId", id}});
        };
        QTest::newRow("by e-mail, found") << QStringList{"a@b.c", "", ""} << QStringList{"Email", "dummy"}
                                          << reply("1", "kim01") << UserView::FIND_ID << "kim01";
        // A phone search sends Hp and CertNo and no Email. The reply's "x" is replaced by the
        // not-found text, as code 0 has a message of its own.
        QTest::newRow("by phone, not found") << QStringList{"", "010-1234 5678", "123456"}
                                             << QStringList{"Hp", "CertNo", "dummy"} << reply("0", "", "x")
                                             << UserView::FAIL_FIND_ID << "not found";
        // With all three arguments empty the request still goes out, carrying only dummy, and the
        // reply decides the result.
        QTest::newRow("nothing given") << QStringList{"", "", ""} << QStringList{"dummy"} << reply("0", "")
                                       << UserView::FAIL_FIND_ID << "not found";
        QTest::newRow("another code shows its message") << QStringList{"a@b.c", "", ""} << QStringList{"Email", "dummy"}
                                                        << reply("7", "", "busy") << UserView::FAIL_FIND_ID << "busy";
        // An unreadable reply counts as not found here, whereas login and joining show the general
        // retry text.
        QTest::newRow("not JSON") << QStringList{"a@b.c", "", ""} << QStringList{"Email", "dummy"} << QByteArray("oops")
                                  << UserView::FAIL_FIND_ID << "not found";
    }
    void findId() {
        QFETCH(QStringList, args);
        QFETCH(QStringList, sent);
        QFETCH(QByteArray, reply);
        QFETCH(QString, note);
        QFETCH(QString, body);
        m_service->reply(QStringLiteral("IdSearch.aspx"), reply);
        m_proxy->requestFindId(args.at(0), args.at(1), args.at(2));
        settle();
        QCOMPARE(lastRequest().method, rt::HttpRequest::Method::Get);
        QCOMPARE(sentNames(), sent);
        // The overlay comes down before the result note is sent, and the exact list keeps that
        // order.
        QCOMPARE(m_notes->names, (QStringList{BaseView::MAKE_LOADING, BaseView::REMOVE_LOADING, note}));
        QCOMPARE(m_notes->last(note).bodyOr<QString>(QString()), body);
    }

    // Follows the two-step search: a PwSearch success for a member with ManageTypeCd 0 leads to a
    // second request, EmailAuth, that has the mail sent.
    void findPasswordByMail() {
        m_service->reply(QStringLiteral("PwSearch.aspx"),
                         rowReply("PwSearch", {{"RetCode", "1"}, {"MemberId", "kim01"}, {"ManageTypeCd", "0"}}));
        // This page answers in plain text, not in a JSON row.
        m_service->reply(QStringLiteral("EmailAuth.aspx"), QByteArray("OK"));
        m_proxy->requestFindPw(QStringLiteral("kim01"), QStringLiteral("Kim@Mail.com"), {}, {});
        settle();
        // The second request is made only once the first reply is handled, so it needs its own
        // turn of the clock.
        settle();
        QCOMPARE(m_service->requests, (QStringList{"PwSearch.aspx", "EmailAuth.aspx"}));
        QCOMPARE(sentNames(0), (QStringList{"MemberId", "Email", "dummy"}));
        QCOMPARE(sentNames(1), (QStringList{"Email", "Emailtype", "dummy"}));
        QCOMPARE(m_service->lastValue("EmailAuth.aspx", "Email"), QStringLiteral("Kim@Mail.com"));
        QCOMPARE(m_service->lastValue("EmailAuth.aspx", "Emailtype"), QStringLiteral("2"));
        // Each of the two requests raises and lowers the overlay itself, hence two pairs before
        // the result.
        QCOMPARE(m_notes->names, (QStringList{BaseView::MAKE_LOADING, BaseView::REMOVE_LOADING, BaseView::MAKE_LOADING,
                                              BaseView::REMOVE_LOADING, UserView::FIND_PW}));
        // The body is false for a mail search and true for a phone search. The fallback is the
        // opposite of the expected value, so a missing body can't pass.
        QCOMPARE(m_notes->last(UserView::FIND_PW).bodyOr<bool>(true), false);
        QCOMPARE(m_proxy->searchedEmail(), QStringLiteral("Kim@Mail.com"));
    }

    void findPasswordOutcomes_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QByteArray>("search");
        QTest::addColumn<QByteArray>("mail");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("failure");
        const auto search = [](const QString& code, const QString& manage, const QString& msg = {}) {
            return rowReply(QStringLiteral("PwSearch"), {{"RetCode", code}, {"RetMsg", msg}, {"ManageTypeCd", manage}});
        };
        // A phone search is finished after PwSearch; no mail request follows.
        QTest::newRow("by phone") << "010" << search("1", "0") << QByteArray() << QStringList{"PwSearch.aspx"}
                                  << UserView::FIND_PW << QStringList{};
        QTest::newRow("refused") << "" << search("0", "", "no match") << QByteArray() << QStringList{"PwSearch.aspx"}
                                 << UserView::FAIL_FIND_PW << QStringList{"0", "no match"};
        // The search itself succeeds with code 1, but ManageTypeCd 1 stops it before the mail step
        // and is reported as code 0 with the ask-your-school text.
        QTest::newRow("an institution's member") << "" << search("1", "1") << QByteArray() << QStringList{"PwSearch.aspx"}
                                                 << UserView::FAIL_FIND_PW << QStringList{"0", "ask your school"};
        // The mail page's reply text becomes the message, with an empty code because there is no
        // row to take one from.
        QTest::newRow("mail refused") << "" << search("1", "0") << QByteArray("ERR") << QStringList{"PwSearch.aspx", "EmailAuth.aspx"}
                                      << UserView::FAIL_FIND_PW << QStringList{"", "ERR"};
        // An unlisted code is folded into 0 with the not-found text: 5 goes in, "0" comes out.
        QTest::newRow("another code") << "" << search("5", "") << QByteArray() << QStringList{"PwSearch.aspx"}
                                      << UserView::FAIL_FIND_PW << QStringList{"0", "not found"};
    }
    void findPasswordOutcomes() {
        QFETCH(QString, phone);
        QFETCH(QByteArray, search);
        QFETCH(QByteArray, mail);
        QFETCH(QStringList, requests);
        QFETCH(QString, note);
        QFETCH(QStringList, failure);
        m_service->reply(QStringLiteral("PwSearch.aspx"), search);
        // Queued for every row, even those that shouldn't ask for it; the comparison of requests
        // shows whether the page was called.
        m_service->reply(QStringLiteral("EmailAuth.aspx"), mail);
        // An empty phone selects the mail search. Otherwise the mail address is left null and a
        // certification code goes along with the phone.
        m_proxy->requestFindPw(QStringLiteral("kim01"), phone.isEmpty() ? QStringLiteral("a@b.c") : QString(), phone,
                               phone.isEmpty() ? QString() : QStringLiteral("123456"));
        settle();
        settle();
        QCOMPARE(m_service->requests, requests);
        QCOMPARE(m_notes->names.last(), note);
        // Holds for one request and for two: whichever way the search ends, no overlay is left up.
        QCOMPARE(m_notes->count(BaseView::MAKE_LOADING), m_notes->count(BaseView::REMOVE_LOADING));
        if (failure.isEmpty()) QCOMPARE(m_notes->last(note).bodyOr<bool>(false), true);
        else QCOMPARE(pair(note), failure);
        if (!phone.isEmpty()) QVERIFY(!sentNames(0).contains(QStringLiteral("Email")));
    }

    void join_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("text");
        // An empty text means that the note's body isn't checked. The page is MemberRegist.aspx,
        // yet its row comes under the key EmailCertify.
        QTest::newRow("registered") << rowReply("EmailCertify", {{"RetCode", "1"}, {"RetMsg", ""}})
                                    << UserView::EVENT_GO_JOIN_FINISH << "";
        QTest::newRow("refused") << rowReply("EmailCertify", {{"RetCode", "5"}, {"RetMsg", "dup"}})
                                 << UserView::FAIL_JOIN << "dup";
        QTest::newRow("not JSON") << QByteArray("x") << UserView::FAIL_JOIN << "잠시 후 다시 시도해 주세요.";
    }
    void join() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, note);
        QFETCH(QString, text);
        korvane7::LogCapture log;
        m_service->reply(QStringLiteral("MemberRegist.aspx"), reply);
        // The fourth value is deliberately odd and must reach RecommId unchanged, spaces and
        // punctuation included. The fifth has no variable in the list expected below.
        m_proxy->requestJoin({"kim0101", "pa55word", "join@zelvarin.invalid", " , -", "010-0000-0000"});
        settle();
        QCOMPARE(lastRequest().method, rt::HttpRequest::Method::Post);
        QCOMPARE(sentNames(), (QStringList{"MemberId", "MemberPw", "Email", "RecommId", "dummy"}));
        QCOMPARE(m_service->lastValue("MemberRegist.aspx", "RecommId"), QStringLiteral(" , -"));
        QCOMPARE(m_notes->names, (QStringList{BaseView::MAKE_LOADING, BaseView::REMOVE_LOADING, note}));
        if (!text.isEmpty()) QCOMPARE(m_notes->last(note).bodyOr<QString>(QString()), text);
        for (const QString& line : log.lines()) QVERIFY2(!line.contains(QLatin1String("pa55word")), qPrintable(line));
    }

    // The proxy was removed with its screen: the reply still finds it whole and takes the overlay down.
    void aReplyAfterTheScreenWentIsHandled() {
        m_service->reply(QStringLiteral("LoginCertify.aspx"),
                         rowReply("LoginCertify", {{"RetCode", "3"}, {"RetMsg", ""}, {"MemIdx", ""}}));
        m_proxy->requestLogin(UserLoginData(QStringLiteral("kim01"), QStringLiteral("pw")));
        // Both the facade's registration and the test's own pointer go while the reply is pending;
        // keeping either would hold the proxy alive and leave nothing to test.
        ZelFacade::gi().removeProxy(UserProxy::NAME);
        m_proxy.reset();
        settle();
        QCOMPARE(m_notes->names, (QStringList{BaseView::MAKE_LOADING, BaseView::REMOVE_LOADING, UserView::FAIL_LOGIN}));
    }
};

// Supplies main() and runs the private slots. As the Q_OBJECT class is defined in a .cpp, its moc
// output has to be included after it.
QTEST_MAIN(tst_UserProxy)
#include "tst_UserProxy.moc"
