#include "runtime/services/QtHttpClient.h"
#include "standin/RequestLog.h"
#include "standin/SoundMaker.h"
#include "standin/StandinServer.h"
#include "standin/StandinService.h"
#include "support/ScratchDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <memory>

using Pairs = QList<std::pair<QString, QString>>;

// The stand-in on a real loopback port, asked through the app's own HTTP client (cookies kept by
// the client, as in the app): one round trip per page, plus the sound and image files.
class TestStandinLoopback : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pageRoundTrip_data();
    void pageRoundTrip();
    void filesRoundTrip_data();
    void filesRoundTrip();

private:
    rt::HttpResponse ask(const QString& path, const Pairs& variables, rt::HttpRequest::Method method);

    // Held by value and declared first, so the folder is there before the service opens in it and
    // is destroyed after the other members.
    zeltest::ScratchDir m_dir;
    std::unique_ptr<standin::StandinService> m_service;
    std::unique_ptr<standin::StandinServer> m_server;
    std::unique_ptr<rt::QtHttpClient> m_client;
    QString m_base;
    // Decides whether the word sound row runs; it stays false when make() does not report one
    // sound made.
    bool m_hasSound = false;
};

// Qt Test runs this once before the tests, and a failed check here keeps them from running. The
// order matters: the service opens on its data folder, the sound is written, the server starts on
// the service, the port goes into m_base, and only then can ask() log in.
void TestStandinLoopback::initTestCase() {
    standin::RequestLog::setSink([](const QString&) {});
    m_service = std::make_unique<standin::StandinService>();
    standin::StandinService::Options options;
    options.dataDir = m_dir.path();
    options.makeSounds = false;
    options.passwordIterations = 10;
    QString report;
    QVERIFY2(m_service->open(options, &report), qPrintable(report));
    // One word sound, when this machine can speak, so that the sound address is served for real.
    standin::SoundMaker maker(QDir(m_dir.path()).filePath(QStringLiteral("sounds")));
    // One word is asked for, so a return of 1 means it was made. The id 100101 has to match the
    // file name in filesRoundTrip_data().
    m_hasSound = maker.make({{QStringLiteral("100101"), QStringLiteral("mother")}}) == 1;
    m_server = std::make_unique<standin::StandinServer>(*m_service);
    const quint16 port = m_server->listenLocal(0);
    QVERIFY(port != 0);
    // Ends in "/", so "Api/PointPolicy.aspx" joins with one slash, while
    // "/Upload/Sound/100101.mp3" gives two.
    m_base = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    m_client = std::make_unique<rt::QtHttpClient>();
    const rt::HttpResponse login = ask(QStringLiteral("Api/LoginCertify.aspx"),
                                       {{QStringLiteral("MemberId"), QStringLiteral("demo")}, {QStringLiteral("MemberPw"), QStringLiteral("demo1234")},
                                        {QStringLiteral("AppCode"), QStringLiteral("123456")}, {QStringLiteral("AppType"), QStringLiteral("6")},
                                        {QStringLiteral("Ver"), QStringLiteral("2103")}, {QStringLiteral("dummy"), QStringLiteral("1767600000000")}},
                                       rt::HttpRequest::Method::Post);
    // The HTTP status alone does not show a successful login: pages also answer 200 when they
    // refuse, as the "bad variables" row expects. So the RetCode is checked as well.
    QCOMPARE(login.status, 200);
    QCOMPARE(QJsonDocument::fromJson(login.body).object().value(QStringLiteral("LoginCertify")).toArray().at(0).toObject()
                 .value(QStringLiteral("RetCode")).toString(), QStringLiteral("1"));
}

void TestStandinLoopback::cleanupTestCase() {
    // Taken down in the reverse of the building order: the client before the server it talks to,
    // and the server before the service it was given by reference.
    m_client.reset();
    m_server.reset();
    m_service.reset();
    standin::RequestLog::setSink({});
}

// Turns the client's asynchronous send into a plain call: the callback copies the reply into a
// local and sets a flag, while the wait keeps the event loop turning for the client and for the
// server on the same thread. The path is appended to m_base as it stands. Cookies need no handling
// here, since the client keeps them from call to call.
rt::HttpResponse TestStandinLoopback::ask(const QString& path, const Pairs& variables, rt::HttpRequest::Method method) {
    rt::HttpRequest request;
    request.url = m_base + path;
    request.method = method;
    request.variables = variables;
    rt::HttpResponse response;
    bool done = false;
    m_client->send(request, [&](const rt::HttpResponse& r) {
        response = r;
        done = true;
    });
    // Loopback I/O needs the event loop to turn; the wait ends as soon as the reply is in.
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        response.error = QStringLiteral("no reply");
    // After ten seconds without a callback this is a default response with only its error text
    // set.
    return response;
}

// Rows run from top to bottom against one store and one session, so before moving one, check
// whether it reads what another writes. An empty key means that the whole body must equal the
// value; an empty field means that only the presence of the key's array is checked.
void TestStandinLoopback::pageRoundTrip_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("post");
    QTest::addColumn<Pairs>("variables");
    QTest::addColumn<QString>("key");   // the reply's key ("" for a bare text reply)
    QTest::addColumn<QString>("field"); // a field of the first row, and its value
    QTest::addColumn<QString>("value");
    // The id sent for the member logged in by initTestCase(). Sending an id does not by itself
    // open a page: the row with 1002, under the same session, is refused.
    const auto me = std::pair{QStringLiteral("MemIdx"), QStringLiteral("1001")};
    const auto dummy = std::pair{QStringLiteral("dummy"), QStringLiteral("1767600000000")};
    // The path has a doubled slash and must still reach the page.
    QTest::newRow("COMMON_CODE") << "Api//CommonCode.aspx" << false << Pairs{{QStringLiteral("Cd"), QStringLiteral("C24")}, dummy} << "Table" << "CodeVal" << "12";
    QTest::newRow("VERSION_CHECK") << "Api/AppVersionCheck.aspx" << false << Pairs{{QStringLiteral("Code"), QStringLiteral("C1603")}, dummy} << "" << "" << "2.1.0.3";
    QTest::newRow("POINT_INFO") << "Api/PointPolicy.aspx" << false << Pairs{dummy} << "Table" << "PointPolicyIdx" << "1";
    QTest::newRow("MYPAGE_MAIN") << "Api/MemberInfo.aspx" << false << Pairs{me, {QStringLiteral("InfoType"), QStringLiteral("1")}, dummy} << "MemberInfo" << "" << "";
    // Has to stay above SAVE_SETTING, while the member has no setting; Table must be an array even
    // then.
    QTest::newRow("LOAD_SETTING, none yet") << "Api/MemberSettingView.aspx" << false << Pairs{me, dummy} << "Table" << "" << "";
    QTest::newRow("SAVE_SETTING") << "Api/MemberSettingSave.aspx" << false << Pairs{me, {QStringLiteral("SettigState"), QStringLiteral("001005000")}, {QStringLiteral("ValueGrp"), QStringLiteral("0")}, dummy} << "MemberSettingSave" << "RetCode" << "1";
    // Reads back what SAVE_SETTING stored. The value is text, so the leading zeros of "001005000"
    // must survive.
    QTest::newRow("LOAD_SETTING") << "Api/MemberSettingView.aspx" << false << Pairs{me, dummy} << "Table" << "SettigState" << "001005000";
    QTest::newRow("STUDY_SET_AIM_OK") << "Api/MemberAimSet.aspx" << false << Pairs{{QStringLiteral("AimCntCd"), QStringLiteral("20")}, {QStringLiteral("AimMaxCd"), QStringLiteral("20")}, me, dummy} << "MemberAimSet" << "RetCode" << "1";
    // Expects the AimMaxCd of 20 that the STUDY_SET_AIM_OK row has just saved.
    QTest::newRow("STUDY_AIM_LOAD") << "Api/MemberAimGet.aspx" << false << Pairs{me, dummy} << "MemberAimGet" << "AimMaxCd" << "20";
    QTest::newRow("readiness check") << "Api/MemberLessonItem.aspx" << false << Pairs{me, {QStringLiteral("LessonIdx"), QStringLiteral("-1")}, {QStringLiteral("IsInfo"), QStringLiteral("0")}} << "MemberLessonItem" << "" << "";
    QTest::newRow("STUDY_MODE") << "Api/StudyModeSave.aspx" << false << Pairs{me, {QStringLiteral("StudyModeCd"), QStringLiteral("2")}, dummy} << "StudyModeSave" << "RetCode" << "1";
    QTest::newRow("SAVE_LESSON_IDX") << "Api/MemberLessonSet.aspx" << false << Pairs{{QStringLiteral("LessonIdx"), QStringLiteral("1001")}, me, dummy} << "MemberLessonSet" << "RetCode" << "1";
    QTest::newRow("DEFAULT_DECK_LIST") << "Api/MemberLessonItem.aspx" << false << Pairs{{QStringLiteral("LessonIdx"), QStringLiteral("1001")}, me, dummy} << "MemberLessonItem" << "" << "";
    QTest::newRow("DEFAULT_LESSON_LIST") << "Api/LessonItemList.aspx" << false << Pairs{{QStringLiteral("LessonIdx"), QStringLiteral("1001")}, dummy} << "LessonItemList" << "Eng" << "mother";
    // This reply differs from its page in two ways: the key is "MemberLessonSave", without the
    // "V2", and the result is in RET_MSG, not RetCode.
    QTest::newRow("STUDY_DATA_SEND") << "Api/MemberLessonSaveV2.aspx" << true
        << Pairs{me, {QStringLiteral("LessonIdxGrp"), QStringLiteral("1001")}, {QStringLiteral("Ver"), QStringLiteral("1")}, {QStringLiteral("LessonItemIdxGrp"), QStringLiteral("100101")},
                 {QStringLiteral("CorrectAmtGrp"), QStringLiteral("1")}, {QStringLiteral("WrongAmtGrp"), QStringLiteral("0")}, {QStringLiteral("LastDtGrp"), QStringLiteral("20260105090100")},
                 {QStringLiteral("DeckTypeGrp"), QStringLiteral("D8")}, {QStringLiteral("DeckTypePreGrp"), QStringLiteral("N")}, {QStringLiteral("LogGrp"), QStringLiteral("a_2103")},
                 {QStringLiteral("ComboInfoGrp"), QStringLiteral("1i0i0")}, {QStringLiteral("SubInfoGrp"), QStringLiteral("100000")}, {QStringLiteral("WaveAmtGrp"), QStringLiteral("1")},
                 {QStringLiteral("NewCntGrp"), QStringLiteral("1")}, {QStringLiteral("StudyAmtGrp"), QStringLiteral("1")}, {QStringLiteral("ReviewAmtGrp"), QStringLiteral("0")},
                 {QStringLiteral("PinAmtGrp"), QStringLiteral("0")}, {QStringLiteral("IsCorrectGrp"), QStringLiteral("1")}, {QStringLiteral("StudyTimeGrp"), QStringLiteral("00:01:00")},
                 {QStringLiteral("AppCode"), QStringLiteral("123456")}}
        << "MemberLessonSave" << "RET_MSG" << "1";
    QTest::newRow("SAVE_POINT") << "Api/MemberPointSave.aspx" << false << Pairs{{QStringLiteral("LessonIdx"), QStringLiteral("1001")}, me, {QStringLiteral("PointInfoIdxGrp"), QStringLiteral("14")}, dummy} << "MemberPointSave" << "TotalPoint" << "252";
    QTest::newRow("SEARCH_SOUND of an unknown word") << "Api/SoundNmCheck.aspx" << false << Pairs{{QStringLiteral("LessonItemIdx"), QStringLiteral("7")}, dummy} << "Table" << "" << "";
    // Stands above MSG_REPLY and MSG_DELETE, so the count of 2 is taken before this table sends or
    // deletes a note.
    QTest::newRow("MSG_LIST") << "Api/MemberNoteList.aspx" << false << Pairs{me, {QStringLiteral("TransType"), QStringLiteral("B")}, {QStringLiteral("PageSize"), QStringLiteral("50")}, {QStringLiteral("CurPage"), QStringLiteral("1")}, dummy} << "MemberNoteList" << "TotalCnt" << "2";
    QTest::newRow("MSG_READ") << "Api/MemberNoteReadSave.aspx" << false << Pairs{{QStringLiteral("ReciveIdx"), QStringLiteral("1")}, dummy} << "MemberNoteReadSave" << "RetCode" << "1";
    // The "&", the "+" and the Korean letters in Memo must be escaped in a form body. The RetCode
    // cannot show that they were decoded correctly, so pageRoundTrip() also looks at the stored
    // note.
    QTest::newRow("MSG_REPLY") << "Api/MemberNoteSave.aspx" << true << Pairs{me, {QStringLiteral("PreReciveIdx"), QStringLiteral("1")}, {QStringLiteral("ReciveMemIdxGrp"), QStringLiteral("1000")}, {QStringLiteral("Memo"), QStringLiteral("고마워요 & 안녕 +1")}, dummy} << "MemberNoteSave" << "RetCode" << "1";
    QTest::newRow("MSG_DELETE") << "Api/MemberNoteDump.aspx" << false << Pairs{{QStringLiteral("TransType"), QStringLiteral("R")}, {QStringLiteral("ReciveIdxGrp"), QStringLiteral("2")}, dummy} << "MemberNoteDump" << "RetCode" << "1";
    QTest::newRow("BOARD_WRITE error board") << "Api/BoardCommSave.aspx" << false << Pairs{{QStringLiteral("MemIdx"), QStringLiteral("1001")}, {QStringLiteral("SaveType"), QStringLiteral("I")}, {QStringLiteral("BoardConfigIdx"), QStringLiteral("7")}, {QStringLiteral("Content"), QStringLiteral("failLOADsound")}, dummy} << "BoardCommSave" << "RetCode" << "1";
    QTest::newRow("BOARD_WRITE card error") << "Api/BoardCommSave.aspx" << false << Pairs{me, {QStringLiteral("SaveType"), QStringLiteral("I")}, {QStringLiteral("BoardConfigIdx"), QStringLiteral("4")}, {QStringLiteral("Content"), QStringLiteral("100101|예문이 이상해요")}, dummy} << "BoardCommSave" << "RetCode" << "1";
    QTest::newRow("EMBLEM_INFO") << "Api/EmblemInfo.aspx" << false << Pairs{dummy} << "Emblem" << "" << "";
    // The refusal has no RetCode in a first row. A missing row or field reads as an empty string
    // in pageRoundTrip(), which is what the empty value matches.
    QTest::newRow("refused: another member") << "Api/MemberAimGet.aspx" << false << Pairs{{QStringLiteral("MemIdx"), QStringLiteral("1002")}, dummy} << "MemberAimGet" << "RetCode" << "";
    QTest::newRow("bad variables") << "Api/MemberLessonSet.aspx" << false << Pairs{{QStringLiteral("LessonIdx"), QStringLiteral("x")}, me} << "MemberLessonSet" << "RetCode" << "0";
}

void TestStandinLoopback::pageRoundTrip() {
    QFETCH(QString, path);
    QFETCH(bool, post);
    QFETCH(Pairs, variables);
    QFETCH(QString, key);
    QFETCH(QString, field);
    QFETCH(QString, value);
    const rt::HttpResponse response = ask(path, variables, post ? rt::HttpRequest::Method::Post : rt::HttpRequest::Method::Get);
    QVERIFY2(response.completed(), qPrintable(response.error));
    // Refused and malformed requests are expected to come back as 200 too; only the content tells
    // them apart.
    QCOMPARE(response.status, 200);
    if (key.isEmpty()) {
        QCOMPARE(response.text(), value);
        return;
    }
    const QJsonObject reply = QJsonDocument::fromJson(response.body).object();
    // A body that is not JSON parses to an empty object, so it fails here as well, with the body
    // as the message.
    QVERIFY2(reply.value(key).isArray(), response.body.constData());
    // toString() gives an empty string for a JSON number, so the page must send its values as
    // strings: "252" passes, a bare 252 does not.
    if (!field.isEmpty())
        QCOMPARE(reply.value(key).toArray().at(0).toObject().value(field).toString(), value);
    // Only the MSG_REPLY row gets here. The sent note with the highest idx is taken as the one
    // this request stored.
    if (path.endsWith(QStringLiteral("MemberNoteSave.aspx"))) {
        // The form body arrives decoded: "&" and "+" stay what the member typed.
        const auto sent = m_service->store().selectOne(QStringLiteral("SELECT memo FROM notes WHERE trans_type = 'S' ORDER BY idx DESC"));
        QCOMPARE(sent->value(QStringLiteral("memo")).toString(), QStringLiteral("고마워요 & 안녕 +1"));
    }
}

// An empty start matches any body, so those rows check the status here, and the word sound its
// size as well.
void TestStandinLoopback::filesRoundTrip_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("start"); // the first bytes of the body
    // A PNG file begins with the byte 0x89 and the letters PNG. The escape ends after "89" because
    // "P" is not a hex digit.
    QTest::newRow("item image") << "/Upload/Emblem/20180829135313_A_80668.png" << 200 << QByteArray("\x89PNG");
    QTest::newRow("word sound") << "/Upload/Sound/100101.mp3" << 200 << QByteArray();
    // The id after the one sound made in initTestCase(), so there is no file for it.
    QTest::newRow("no such sound") << "/Upload/Sound/100102.mp3" << 404 << QByteArray();
    // A page that does not exist answers 404, unlike a known page with bad variables, which
    // answers 200.
    QTest::newRow("unknown page") << "Api/Nothing.aspx" << 404 << QByteArray();
}

void TestStandinLoopback::filesRoundTrip() {
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, start);
    if (path.contains(QStringLiteral("100101")) && !m_hasSound)
        QSKIP("espeak-ng is not installed: no word sound to serve");
    // BASE followed by a path that begins with "/": the doubled slash the app's addresses carry.
    const rt::HttpResponse response = ask(path, {}, rt::HttpRequest::Method::Get);
    QCOMPARE(response.status, status);
    QVERIFY(response.body.startsWith(start));
    // The row's empty start would let an empty body through, so the size shows that sound data
    // really came.
    if (path.contains(QStringLiteral("100101")))
        QVERIFY(response.body.size() > 1000);
}

// Runs the tests under a QCoreApplication, which gives the sockets their event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestStandinLoopback)
#include "tst_StandinLoopback.moc"
