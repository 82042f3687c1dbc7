#include "StandinFixture.h"
#include "standin/RepeatGuard.h"
#include "standin/Sessions.h"

#include <QtTest>

using standintest::Fixture;
using standintest::Vars;

namespace {

const QString DEMO = QStringLiteral("1001");
const QString ID = QStringLiteral("0123456789abcdef0123456789abcdef");

Vars with(Vars vars, const QString& id = ID) {
    vars.insert(QStringLiteral("MemIdx"), DEMO);
    vars.insert(standin::RepeatGuard::VARIABLE, id);
    return vars;
}

// Rows the store's connection has changed so far: a repeat that applies nothing leaves it as it is.
qint64 changes(Fixture& f) {
    return f.service.store().selectOne(QStringLiteral("SELECT total_changes() AS n"))->value(QStringLiteral("n")).toLongLong();
}

qint64 memberValue(Fixture& f, const char* column) {
    return f.service.store()
        .selectOne(QStringLiteral("SELECT %1 AS v FROM members WHERE idx = 1001").arg(QLatin1String(column)))
        ->value(QStringLiteral("v"))
        .toLongLong();
}

Vars oneCardUpload() {
    return {{QStringLiteral("Ver"), QStringLiteral("1")}, {QStringLiteral("LessonItemIdxGrp"), QStringLiteral("100101")},
            {QStringLiteral("LessonIdxGrp"), QStringLiteral("1001")}, {QStringLiteral("CorrectAmtGrp"), QStringLiteral("1")},
            {QStringLiteral("WrongAmtGrp"), QStringLiteral("0")}, {QStringLiteral("LastDtGrp"), QStringLiteral("20260105090100")},
            {QStringLiteral("DeckTypeGrp"), QStringLiteral("D8")}, {QStringLiteral("DeckTypePreGrp"), QStringLiteral("N")},
            {QStringLiteral("LogGrp"), QStringLiteral("a_2103")}, {QStringLiteral("ComboInfoGrp"), QStringLiteral("1i0i0")},
            {QStringLiteral("SubInfoGrp"), QStringLiteral("100000")}, {QStringLiteral("WaveAmtGrp"), QStringLiteral("1")},
            {QStringLiteral("NewCntGrp"), QStringLiteral("1")}, {QStringLiteral("StudyAmtGrp"), QStringLiteral("1")},
            {QStringLiteral("ReviewAmtGrp"), QStringLiteral("0")}, {QStringLiteral("PinAmtGrp"), QStringLiteral("0")},
            {QStringLiteral("IsCorrectGrp"), QStringLiteral("1")}, {QStringLiteral("StudyTimeGrp"), QStringLiteral("00:03:20")},
            {QStringLiteral("AppCode"), QStringLiteral("123456")}};
}

// The code the stand-in "sent" last, from its log.
QString lastCode(const Fixture& f) {
    for (auto it = f.log.crbegin(); it != f.log.crend(); ++it)
        if (const qsizetype at = it->indexOf(QStringLiteral(": code ")); at >= 0) return it->mid(at + 7).trimmed();
    return {};
}

} // namespace

// Writes repeated with the same request id (a reply lost after the write, or one that came after the
// app's time-out) are applied once and answered with the first reply; sessions outlive a restart.
class TestStandinRepeats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aRepeatedWriteIsAnsweredWithTheFirstReply_data();
    void aRepeatedWriteIsAnsweredWithTheFirstReply();
    void repeatsAreTheSameMemberAndPageOnly();
    void readsAreRunEveryTime();
    void sessionsAndAppliedWritesOutliveARestart();
    void anExpiredSessionIsRefusedAsUnauthorised();
    void keptRepliesAreBoundedPerMember();
    void aRepeatWithoutASessionIsAnsweredWithTheFirstReply_data();
    void aRepeatWithoutASessionIsAnsweredWithTheFirstReply();
    void aWithdrawalsRepeatFindsItsReply();
};

void TestStandinRepeats::aRepeatedWriteIsAnsweredWithTheFirstReply_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<Vars>("vars");
    QTest::newRow("wave upload") << "MemberLessonSaveV2.aspx" << oneCardUpload();
    QTest::newRow("point save") << "MemberPointSave.aspx"
                                << Vars{{QStringLiteral("LessonIdx"), QStringLiteral("1001")}, {QStringLiteral("PointInfoIdxGrp"), QStringLiteral("1,1,2")}};
    QTest::newRow("settings") << "MemberSettingSave.aspx" << Vars{{QStringLiteral("SettigState"), QStringLiteral("001005000")}};
    QTest::newRow("aim") << "MemberAimSet.aspx" << Vars{{QStringLiteral("AimCntCd"), QStringLiteral("5")}, {QStringLiteral("AimMaxCd"), QStringLiteral("9")}};
    QTest::newRow("study mode") << "StudyModeSave.aspx" << Vars{{QStringLiteral("StudyModeCd"), QStringLiteral("1")}};
    QTest::newRow("lesson choice") << "MemberLessonSet.aspx" << Vars{{QStringLiteral("LessonIdx"), QStringLiteral("1002")}};
    QTest::newRow("note") << "MemberNoteSave.aspx"
                          << Vars{{QStringLiteral("ReciveMemIdxGrp"), QStringLiteral("1000")}, {QStringLiteral("Memo"), QStringLiteral("hi")}};
    QTest::newRow("board post") << "BoardCommSave.aspx"
                                << Vars{{QStringLiteral("SaveType"), QStringLiteral("I")}, {QStringLiteral("BoardConfigIdx"), QStringLiteral("2")},
                                        {QStringLiteral("Content"), QStringLiteral("hello")}};
}

void TestStandinRepeats::aRepeatedWriteIsAnsweredWithTheFirstReply() {
    QFETCH(QString, page);
    QFETCH(Vars, vars);
    Fixture f;
    f.login();
    QVERIFY(f.service.pages().isWrite(page));
    const qint64 before = changes(f);
    const standin::ServiceReply first = f.raw(QStringLiteral("/Api/") + page, with(vars), QStringLiteral("POST"));
    QCOMPARE(first.status, 200);
    const qint64 applied = changes(f);
    QVERIFY2(applied > before + 1, "the first request applies its write"); // the write and its kept reply
    // Later, the same request again: same reply, nothing changed.
    f.clock->advance(20000);
    const standin::ServiceReply repeat = f.raw(QStringLiteral("/Api/") + page, with(vars), QStringLiteral("POST"));
    QCOMPARE(repeat.status, first.status);
    QCOMPARE(repeat.body, first.body);
    QCOMPARE(changes(f), applied);
    // A new request id is a new write.
    f.raw(QStringLiteral("/Api/") + page, with(vars, QStringLiteral("another-request-id")), QStringLiteral("POST"));
    QVERIFY(changes(f) > applied);
}

void TestStandinRepeats::repeatsAreTheSameMemberAndPageOnly() {
    Fixture f;
    f.login();
    const Vars points{{QStringLiteral("LessonIdx"), QStringLiteral("1001")}, {QStringLiteral("PointInfoIdxGrp"), QStringLiteral("1")}};
    const qint64 start = memberValue(f, "point");
    f.ask(QStringLiteral("MemberPointSave.aspx"), with(points));
    const qint64 once = memberValue(f, "point");
    QVERIFY(once > start);
    f.ask(QStringLiteral("MemberPointSave.aspx"), with(points));
    QCOMPARE(memberValue(f, "point"), once);
    // The same id on another page is that page's own request.
    const qint64 changed = changes(f);
    f.ask(QStringLiteral("StudyModeSave.aspx"), with({{QStringLiteral("StudyModeCd"), QStringLiteral("1")}}));
    QVERIFY(changes(f) > changed);
    // Without an id, or with one that is not an id, every request is applied.
    Vars plain = points;
    plain.insert(QStringLiteral("MemIdx"), DEMO);
    f.ask(QStringLiteral("MemberPointSave.aspx"), plain);
    plain.insert(standin::RepeatGuard::VARIABLE, QStringLiteral("x'; --"));
    f.ask(QStringLiteral("MemberPointSave.aspx"), plain);
    QCOMPARE(memberValue(f, "point"), once + 2 * (once - start));
    // Another member's request with the same id is applied for that member.
    f.cookies.clear();
    QCOMPARE(f.login(QStringLiteral("learner"), QStringLiteral("learner1234")), QStringLiteral("1002"));
    Vars theirs = with(points);
    theirs.insert(QStringLiteral("MemIdx"), QStringLiteral("1002"));
    const QJsonObject row = Fixture::first(f.ask(QStringLiteral("MemberPointSave.aspx"), theirs), QStringLiteral("MemberPointSave"));
    QVERIFY(row.value(QStringLiteral("TotalPoint")).toString().toLongLong() > 0);
    QCOMPARE(f.service.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM point_saves WHERE member_idx = 1002"))
                 ->value(QStringLiteral("n")).toInt(), 1);
}

void TestStandinRepeats::readsAreRunEveryTime() {
    Fixture f;
    f.login();
    for (const QString& page : {QStringLiteral("MemberInfo.aspx"), QStringLiteral("MemberLessonItem.aspx"), QStringLiteral("CommonCode.aspx"),
                                QStringLiteral("LoginCertify.aspx")})
        QVERIFY2(!f.service.pages().isWrite(page), qPrintable(page));
    f.ask(QStringLiteral("MemberInfo.aspx"), with({{QStringLiteral("InfoType"), QStringLiteral("1")}}));
    f.ask(QStringLiteral("MemberInfo.aspx"), with({{QStringLiteral("InfoType"), QStringLiteral("1")}}));
    QCOMPARE(f.service.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM applied_requests"))->value(QStringLiteral("n")).toInt(), 0);
}

// A restart in the middle of a study: the app's session still holds, and a repeat of a write the
// stopped service had applied is still answered from what it kept.
void TestStandinRepeats::sessionsAndAppliedWritesOutliveARestart() {
    auto f = std::make_unique<Fixture>();
    f->login();
    const qint64 seeded = memberValue(*f, "total_study_amt");
    const standin::ServiceReply first = f->raw(QStringLiteral("/Api/MemberLessonSaveV2.aspx"), with(oneCardUpload()), QStringLiteral("POST"));
    const qint64 studied = memberValue(*f, "total_study_amt");
    QCOMPARE(studied, seeded + 1);

    standin::StandinService restarted;
    standin::StandinService::Options options;
    options.dataDir = f->dir.path();
    options.makeSounds = false;
    options.passwordIterations = 10;
    QVERIFY(restarted.open(options));
    auto ask = [&](const QString& page, const Vars& vars) {
        standin::ServiceRequest request;
        request.path = QStringLiteral("/Api/") + page;
        request.method = QStringLiteral("POST");
        request.variables = vars;
        request.cookies = f->cookies;
        return restarted.handle(request);
    };
    const standin::ServiceReply repeat = ask(QStringLiteral("MemberLessonSaveV2.aspx"), with(oneCardUpload()));
    QCOMPARE(repeat.body, first.body);
    QCOMPARE(memberValue(*f, "total_study_amt"), studied);
    const standin::ServiceReply next = ask(QStringLiteral("MemberLessonSaveV2.aspx"), with(oneCardUpload(), QStringLiteral("the-next-wave")));
    QCOMPARE(next.status, 200);
    QCOMPARE(Fixture::first(QJsonDocument::fromJson(next.body).object(), QStringLiteral("MemberLessonSave")).value(QStringLiteral("RET_MSG")).toString(),
             QStringLiteral("1"));
    QCOMPARE(memberValue(*f, "total_study_amt"), studied + 1);
    // Only a hash of the token is stored.
    const QString token = f->cookies.value(standin::Sessions::COOKIE);
    QVERIFY(!token.isEmpty());
    QCOMPARE(restarted.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM sessions WHERE token_hash = ?"), {token})
                 ->value(QStringLiteral("n")).toInt(), 0);
}

void TestStandinRepeats::anExpiredSessionIsRefusedAsUnauthorised() {
    Fixture f;
    f.login();
    const Vars aim = with({{QStringLiteral("AimCntCd"), QStringLiteral("5")}, {QStringLiteral("AimMaxCd"), QStringLiteral("9")}});
    const auto setAim = [&](const QString& id) {
        Vars vars = aim;
        vars.insert(standin::RepeatGuard::VARIABLE, id);
        return f.raw(QStringLiteral("/Api/MemberAimSet.aspx"), vars);
    };
    // Use keeps a session alive.
    for (int i = 0; i < 3; ++i) {
        f.clock->setDateTime(f.clock->currentDateTime().addDays(standin::Sessions::EXPIRY_DAYS - 1));
        QCOMPARE(setAim(QStringLiteral("in-use-%1").arg(i)).status, 200);
    }
    // Disuse ends it: the page's own refusal, as unauthorised; nothing applied.
    f.clock->setDateTime(f.clock->currentDateTime().addDays(standin::Sessions::EXPIRY_DAYS + 1));
    const qint64 before = changes(f);
    const standin::ServiceReply refused = setAim(QStringLiteral("after-expiry"));
    QCOMPARE(refused.status, 401);
    QCOMPARE(Fixture::first(QJsonDocument::fromJson(refused.body).object(), QStringLiteral("MemberAimSet")).value(QStringLiteral("RetCode")).toString(),
             QStringLiteral("0"));
    QCOMPARE(changes(f), before);
    // An unknown or forged token is refused the same way; no cookie at all is a plain refusal;
    // pages that need no session answer as ever.
    f.cookies.insert(standin::Sessions::COOKIE, QStringLiteral("forged"));
    QCOMPARE(setAim(QStringLiteral("forged-token")).status, 401);
    QCOMPARE(f.raw(QStringLiteral("/Api/CommonCode.aspx"), {{QStringLiteral("Cd"), QStringLiteral("C25")}}).status, 200);
    f.cookies.clear();
    QCOMPARE(setAim(QStringLiteral("no-cookie")).status, 200);
    // A new login works again.
    QCOMPARE(f.login(), DEMO);
    QCOMPARE(setAim(QStringLiteral("logged-in-again")).status, 200);
}

void TestStandinRepeats::keptRepliesAreBoundedPerMember() {
    Fixture f;
    f.login();
    const Vars mode{{QStringLiteral("StudyModeCd"), QStringLiteral("1")}};
    for (int i = 0; i < standin::RepeatGuard::MAX_KEPT + 5; ++i)
        f.ask(QStringLiteral("StudyModeSave.aspx"), with(mode, QStringLiteral("request-%1").arg(i)));
    const auto count = [&f] {
        return f.service.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM applied_requests"))->value(QStringLiteral("n")).toInt();
    };
    QCOMPARE(count(), standin::RepeatGuard::MAX_KEPT);
    f.clock->setDateTime(f.clock->currentDateTime().addDays(standin::RepeatGuard::KEEP_DAYS + 1));
    f.ask(QStringLiteral("StudyModeSave.aspx"), with(mode, QStringLiteral("a-week-later")));
    QCOMPARE(count(), 1);
}

// Pages that need no session: their repeat (a reply lost on its way back) finds the first reply by
// the request id alone, so the app shows what happened instead of a refusal of the second run.
void TestStandinRepeats::aRepeatWithoutASessionIsAnsweredWithTheFirstReply_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<Vars>("vars");
    QTest::addColumn<QString>("codeFor"); // the purpose of a text-message code the request needs, or ""
    QTest::addColumn<QString>("key");
    QTest::newRow("sign-up") << "MemberRegist.aspx"
                             << Vars{{"MemberId", "newmember1"}, {"MemberPw", "secret1"}, {"Email", "new@example.com"}} << ""
                             << "EmailCertify";
    QTest::newRow("id search by phone") << "IdSearch.aspx" << Vars{{"Hp", "010-0000-1001"}} << "2" << "IdSearch";
    QTest::newRow("password search by phone") << "PwSearch.aspx" << Vars{{"MemberId", "learner"}, {"Hp", "010-0000-1002"}} << "3"
                                              << "PwSearch";
    QTest::newRow("error report before login") << "BoardCommSave.aspx"
                                               << Vars{{"SaveType", "I"}, {"BoardConfigIdx", "7"}, {"Content", "failLOADsound"}} << ""
                                               << "BoardCommSave";
    QTest::newRow("code request") << "SmsAuthReq.aspx" << Vars{{"Hp", "010-0000-1001"}, {"HpType", "2"}} << "" << "Table";
}

void TestStandinRepeats::aRepeatWithoutASessionIsAnsweredWithTheFirstReply() {
    QFETCH(QString, page);
    QFETCH(Vars, vars);
    QFETCH(QString, codeFor);
    QFETCH(QString, key);
    Fixture f;
    if (!codeFor.isEmpty()) {
        f.ask(QStringLiteral("SmsAuthReq.aspx"), {{"Hp", vars.value("Hp")}, {"HpType", codeFor}}, QStringLiteral("POST"));
        vars.insert(QStringLiteral("CertNo"), lastCode(f));
    }
    vars.insert(standin::RepeatGuard::VARIABLE, ID);
    const standin::ServiceReply first = f.raw(QStringLiteral("/Api/") + page, vars, QStringLiteral("POST"));
    const QJsonObject row = Fixture::first(QJsonDocument::fromJson(first.body).object(), key);
    QCOMPARE(row.value(row.contains(QStringLiteral("Code")) ? QStringLiteral("Code") : QStringLiteral("RetCode")).toString(), QStringLiteral("1"));
    const qint64 applied = changes(f);
    const qsizetype logged = f.log.size();
    f.clock->advance(6000);
    const standin::ServiceReply repeat = f.raw(QStringLiteral("/Api/") + page, vars, QStringLiteral("POST"));
    QCOMPARE(repeat.status, 200);
    QCOMPARE(repeat.body, first.body);
    QCOMPARE(changes(f), applied);
    QCOMPARE(f.log.mid(logged).filter(QStringLiteral("outbox:")), QStringList()); // no second text message or password
    // The same id from a member's session is that member's own request.
    f.login();
    const standin::ServiceReply theirs = f.raw(QStringLiteral("/Api/") + page, vars, QStringLiteral("POST"));
    QVERIFY(changes(f) > applied || theirs.body != first.body);
}

// A withdrawal ends the member's sessions; the repeat of the request that did it still gets its
// reply (not "login expired"), and nothing else gets through that session.
void TestStandinRepeats::aWithdrawalsRepeatFindsItsReply() {
    Fixture f;
    const Vars out = with({}, ID);
    QCOMPARE(f.login(), DEMO);
    const standin::ServiceReply first = f.raw(QStringLiteral("/Api/MemberOutReq.aspx"), out, QStringLiteral("POST"));
    QCOMPARE(Fixture::first(QJsonDocument::fromJson(first.body).object(), QStringLiteral("MemberOutReq")).value(QStringLiteral("RetCode")).toString(),
             QStringLiteral("1"));
    const standin::ServiceReply repeat = f.raw(QStringLiteral("/Api/MemberOutReq.aspx"), out, QStringLiteral("POST"));
    QCOMPARE(repeat.status, 200);
    QCOMPARE(repeat.body, first.body);
    QCOMPARE(memberValue(f, "is_out"), 1);
    // Any other request of the ended session is refused as expired.
    QCOMPARE(f.raw(QStringLiteral("/Api/MemberOutReq.aspx"), with({}, QStringLiteral("another-request-id")), QStringLiteral("POST")).status, 401);
    QCOMPARE(f.raw(QStringLiteral("/Api/MemberAimSet.aspx"), with({{QStringLiteral("AimCntCd"), QStringLiteral("5")}, {QStringLiteral("AimMaxCd"), QStringLiteral("9")}}, ID),
                   QStringLiteral("POST")).status, 401);
}

QTEST_GUILESS_MAIN(TestStandinRepeats)
#include "tst_StandinRepeats.moc"
