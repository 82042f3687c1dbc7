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

QTEST_GUILESS_MAIN(TestStandinRepeats)
#include "tst_StandinRepeats.moc"
