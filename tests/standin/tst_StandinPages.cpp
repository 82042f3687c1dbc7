/*
 * Sends requests to the service page by page and checks the replies, the stored rows and the
 * request log. Each test builds its own Fixture, so none depends on what another one wrote.
 * Fixture::ask takes a page name and gives the JSON object of the reply, while Fixture::raw takes
 * a full path and gives status, content type and body. Fixture::login has to come before the pages
 * that serve a member's own data, as it leaves the session cookie they need. Several tests then
 * read the store directly to prove what was written and what was not.
 */
#include "StandinFixture.h"

#include <QImage>
#include <QRegularExpression>
#include <QtTest>

using standintest::Fixture;
using standintest::Vars;

namespace {
// Member numbers of the seed: 1001 logs in as demo and 1002 as learner, as the rows of login_data
// show. 1001 is also the number of a lesson, so the same digits mean different things under MemIdx
// and under LessonIdx.
const QString DEMO = QStringLiteral("1001");
const QString LEARNER = QStringLiteral("1002");
} // namespace

// Qt Test runs the private slots in the order of declaration. A slot whose name ends in _data is
// not a test: it fills the rows for the test of the same name, which then runs once per row with a
// new Fixture. A failed QVERIFY or QCOMPARE returns from the function it stands in, so later
// checks of that row are skipped.
class TestStandinPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codeTablesServeEveryGroup();
    void versionCheck_data();
    void versionCheck();
    void login_data();
    void login();
    void memberPagesRefuseAnotherMember_data();
    void memberPagesRefuseAnotherMember();
    void memberInfoCarriesTheChosenLessonFirst();
    void settingsStringRoundTrip();
    void dailyAimRoundTrip();
    void studyModeIsStored();
    void notesListReadReplyDelete();
    void deckListsOfTheReadinessCheckAndTheLongTermLoad();
    void everySeedLessonHasTwentyCompleteWords();
    void soundLookupWithoutSounds();
    void boardWrites_data();
    void boardWrites();
    void itemCatalogueAndItsImages();
    void routing_data();
    void routing();
    void anyVariablesGiveWellFormedReplies();
    void logMasksSecrets();
};

// Reads the groups by their Cd and checks them in two ways: popups and settings by name, where the
// order of rows is free, and delays and points by position, where a row added in front would break
// the test.
void TestStandinPages::codeTablesServeEveryGroup() {
    Fixture f;
    QVERIFY2(f.opened, qPrintable(f.report));
    // An unknown group and a reply without a Table both come out as an empty array. The checks on
    // filled groups therefore have to stand beside the two that expect an empty one.
    auto table = [&](const QString& group) {
        return f.ask(QStringLiteral("CommonCode.aspx"), {{QStringLiteral("Cd"), group}, {QStringLiteral("dummy"), QStringLiteral("1")}})
            .value(QStringLiteral("Table")).toArray();
    };
    // Keyed by CodeNm, so a repeated name would keep its last row. A code that is not served gives
    // an empty object with an empty Remark, so the loop below fails and prints that code.
    QHash<QString, QJsonObject> popups;
    for (const auto& row : table(QStringLiteral("C23")))
        popups.insert(row.toObject().value(QStringLiteral("CodeNm")).toString(), row.toObject());
    for (const char* code : {"PLZ_UPDATE", "LOG_OVERLAP", "LOGIN_FAIL_ID", "LOGIN_FAIL_PW", "LOGIN_FAIL_OUT", "GET_COIN_B",
                             "LIMIT_MENU", "IMPOSSIBLE_L_STUDY2", "PLZ_INPUT_MOBLIE", "BITRH_OVER_LESS", "FAIL_EQUIP_ADMIN"})
        QVERIFY2(!popups.value(QLatin1String(code)).value(QStringLiteral("Remark")).toString().isEmpty(), code);
    // The coin popup replaces every "n" and "m" of its text: no other Latin letter may stand in it.
    QCOMPARE(popups.value(QStringLiteral("GET_COIN_B")).value(QStringLiteral("Remark")).toString().count(QRegularExpression(QStringLiteral("[A-Za-z]"))), 2);

    // The order counts here: 12, 24 and 72 have to stand at positions 0, 1 and 2, as text and not
    // as JSON numbers, since toString() gives an empty string for a number.
    const QJsonArray delays = table(QStringLiteral("C24"));
    QCOMPARE(delays.size(), 3);
    QCOMPARE(delays.at(0).toObject().value(QStringLiteral("CodeVal")).toString(), QStringLiteral("12"));
    QCOMPARE(delays.at(1).toObject().value(QStringLiteral("CodeVal")).toString(), QStringLiteral("24"));
    QCOMPARE(delays.at(2).toObject().value(QStringLiteral("CodeVal")).toString(), QStringLiteral("72"));
    QCOMPARE(table(QStringLiteral("C25")).at(0).toObject().value(QStringLiteral("CodeVal")).toString(), QStringLiteral("1"));
    QStringList settings;
    for (const auto& row : table(QStringLiteral("C30")))
        settings << row.toObject().value(QStringLiteral("CodeNm")).toString();
    for (const char* name : {"IS_SND_ERR", "IS_HANBOK", "TRY_AGAIN_RESET", "LOCAL_DB_VER", "LSTUDY_POPUP", "CONTACT_PHONE",
                             "TEXT_RANK_TOTAL", "TEXT_RANK_TODAY", "TEXT_RANK_WEEK", "ADD_HP_POINT", "ADMIN_LIST", "LOCK_MENU",
                             "LOCK_MENU_NEWBIE", "KIVO_ICON", "SET_PIN_CNT"})
        QVERIFY2(settings.contains(QLatin1String(name)), name);
    QVERIFY(table(QStringLiteral("C99")).isEmpty());
    // Pasted between quotes in a statement, this text would make the condition true for all rows.
    // The empty table shows that it is taken as a group name that does not exist.
    QVERIFY(table(QStringLiteral("C23' OR '1'='1")).isEmpty());

    const QJsonArray points = f.ask(QStringLiteral("PointPolicy.aspx")).value(QStringLiteral("Table")).toArray();
    // Positions count from 0 and policy numbers from 1 at this place: position 13 holds policy 14,
    // the number that the points row of the refusal test sends as PointInfoIdxGrp.
    QCOMPARE(points.size(), 18);
    QCOMPARE(points.at(13).toObject().value(QStringLiteral("PointPolicyIdx")).toString(), QStringLiteral("14"));
    QVERIFY(!points.at(13).toObject().value(QStringLiteral("Point")).toString().isEmpty());
}

// The three known codes share one version. Other texts, among them an empty one and one with a
// quote and an SQL comment mark, expect an empty reply, so the row "injection" must not be
// answered like the C1603 it begins with.
void TestStandinPages::versionCheck_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reply");
    QTest::newRow("desktop") << "C1601" << "2.1.0.3";
    QTest::newRow("ios") << "C1602" << "2.1.0.3";
    QTest::newRow("android") << "C1603" << "2.1.0.3";
    QTest::newRow("unknown") << "C1699" << "";
    QTest::newRow("missing") << "" << "";
    QTest::newRow("injection") << "C1603' --" << "";
}

void TestStandinPages::versionCheck() {
    QFETCH(QString, code);
    QFETCH(QString, reply);
    Fixture f;
    // Uses raw and not ask because the body is the bare version text and no JSON. An unknown code
    // also has status 200, so a caller can tell it only by the empty body.
    const standin::ServiceReply answer = f.raw(QStringLiteral("/Api/AppVersionCheck.aspx"), {{QStringLiteral("Code"), code}});
    QCOMPARE(answer.status, 200);
    // Compares the start alone, which leaves room for a charset after the type.
    QVERIFY(answer.contentType.startsWith("text/plain"));
    QCOMPARE(QString::fromUtf8(answer.body), reply);
}

// memIdx is what Fixture::login must return, empty when the login is refused. retCode tells the
// outcome: 1 accepted, 0 id not found, 3 wrong password, 4 withdrawn member, 5 unusable login
// code. A new outcome needs its own row here, as the test itself treats only 1 as a success.
void TestStandinPages::login_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("appCode");
    QTest::addColumn<QString>("retCode");
    QTest::addColumn<QString>("memIdx");
    QTest::newRow("demo") << "demo" << "demo1234" << "123456" << "1" << DEMO;
    QTest::newRow("learner") << "learner" << "learner1234" << "1000000" << "1" << LEARNER;
    QTest::newRow("unknown id") << "nobody" << "x" << "123456" << "0" << "";
    QTest::newRow("empty id") << "" << "" << "123456" << "0" << "";
    QTest::newRow("wrong password") << "demo" << "demo12345" << "123456" << "3" << "";
    // Ids are compared with their case: DEMO gives 0, as an id that does not exist, and not 3,
    // although the password would fit demo.
    QTest::newRow("id in other case") << "DEMO" << "demo1234" << "123456" << "0" << "";
    QTest::newRow("withdrawn") << "gone" << "gone1234" << "123456" << "4" << "";
    // Together with the row above, this fixes the order of the checks. The withdrawn member gets 4
    // only with the right password; with a wrong one the answer is 3, so the withdrawal is not
    // told to someone who lacks the password.
    QTest::newRow("withdrawn, wrong password") << "gone" << "x" << "123456" << "3" << "";
    QTest::newRow("login code not a number") << "demo" << "demo1234" << "12ab56" << "5" << "";
    // Id and password are right here, so the code alone causes the 5. As 99999 is refused while
    // 123456 passes in the demo row and 1000000 in the learner row, the lower bound lies between
    // the first two and seven digits are allowed.
    QTest::newRow("login code too small") << "demo" << "demo1234" << "99999" << "5" << "";
    QTest::newRow("injection in id") << "demo' OR '1'='1" << "x" << "123456" << "0" << "";
}

// Sends the same login twice. Fixture::login gives the member number and the cookie but not the
// return code, so the second request goes through raw to read RetCode and RetMsg from the reply
// itself.
void TestStandinPages::login() {
    QFETCH(QString, id);
    QFETCH(QString, password);
    QFETCH(QString, appCode);
    QFETCH(QString, retCode);
    QFETCH(QString, memIdx);
    Fixture f;
    QCOMPARE(f.login(id, password, appCode), memIdx);
    // The session cookie has to appear exactly when the login is accepted. For example, the
    // withdrawn member with the right password gets code 4 and must be left without one.
    QCOMPARE(f.cookies.contains(standin::Sessions::COOKIE), retCode == QStringLiteral("1"));
    const standin::ServiceReply again = f.raw(QStringLiteral("/Api/LoginCertify.aspx"),
                                              {{QStringLiteral("MemberId"), id}, {QStringLiteral("MemberPw"), password},
                                               {QStringLiteral("AppCode"), appCode}});
    const QJsonObject row = Fixture::first(QJsonDocument::fromJson(again.body).object(), QStringLiteral("LoginCertify"));
    QCOMPARE(row.value(QStringLiteral("RetCode")).toString(), retCode);
    QVERIFY(row.contains(QStringLiteral("RetMsg")));
}

// Every page with a member's own data answers its refusal shape without the session of that member.
void TestStandinPages::memberPagesRefuseAnotherMember_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<Vars>("vars");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("codeKey");
    const Vars member{{QStringLiteral("MemIdx"), LEARNER}};
    // Takes the page's own variables by value, adds the MemIdx of the learner and returns the
    // result, so member itself stays as it is for the rows that need nothing more.
    auto with = [&](Vars extra) { extra.insert(member); return extra; };
    QTest::newRow("member data") << "MemberInfo.aspx" << with({{QStringLiteral("InfoType"), QStringLiteral("1")}}) << "" << "RetCode";
    QTest::newRow("settings read") << "MemberSettingView.aspx" << member << "Table" << "";
    QTest::newRow("settings save") << "MemberSettingSave.aspx" << with({{QStringLiteral("SettigState"), QStringLiteral("000000000")}}) << "MemberSettingSave" << "RetCode";
    QTest::newRow("study mode") << "StudyModeSave.aspx" << with({{QStringLiteral("StudyModeCd"), QStringLiteral("1")}}) << "StudyModeSave" << "RetCode";
    QTest::newRow("aim save") << "MemberAimSet.aspx" << with({{QStringLiteral("AimCntCd"), QStringLiteral("5")}, {QStringLiteral("AimMaxCd"), QStringLiteral("5")}}) << "MemberAimSet" << "RetCode";
    QTest::newRow("aim read") << "MemberAimGet.aspx" << member << "MemberAimGet" << "";
    QTest::newRow("lesson choice") << "MemberLessonSet.aspx" << with({{QStringLiteral("LessonIdx"), QStringLiteral("1001")}}) << "MemberLessonSet" << "RetCode";
    // A LessonIdx of -1 asks for the cards of all lessons, as the deck list test shows, so this
    // row covers the widest read of another member's cards.
    QTest::newRow("card rows") << "MemberLessonItem.aspx" << with({{QStringLiteral("LessonIdx"), QStringLiteral("-1")}}) << "MemberLessonItem" << "";
    QTest::newRow("upload") << "MemberLessonSaveV2.aspx" << member << "MemberLessonSave" << "RET_MSG";
    QTest::newRow("points") << "MemberPointSave.aspx" << with({{QStringLiteral("PointInfoIdxGrp"), QStringLiteral("14")}}) << "MemberPointSave" << "RetCode";
    QTest::newRow("notes") << "MemberNoteList.aspx" << with({{QStringLiteral("TransType"), QStringLiteral("B")}, {QStringLiteral("PageSize"), QStringLiteral("50")}, {QStringLiteral("CurPage"), QStringLiteral("1")}}) << "MemberNoteList" << "";
    QTest::newRow("note reply") << "MemberNoteSave.aspx" << with({{QStringLiteral("ReciveMemIdxGrp"), QStringLiteral("1000")}, {QStringLiteral("Memo"), QStringLiteral("hi")}}) << "MemberNoteSave" << "RetCode";
    QTest::newRow("card error report") << "BoardCommSave.aspx" << with({{QStringLiteral("SaveType"), QStringLiteral("I")}, {QStringLiteral("BoardConfigIdx"), QStringLiteral("4")}, {QStringLiteral("Content"), QStringLiteral("1|x")}}) << "BoardCommSave" << "RetCode";
}

// Asks for the learner's data first without a session and then with the session of demo. Both have
// to be refused: the first shows that a login is needed, the second that a valid login of someone
// else is not enough.
void TestStandinPages::memberPagesRefuseAnotherMember() {
    QFETCH(QString, page);
    QFETCH(Vars, vars);
    QFETCH(QString, key);
    QFETCH(QString, codeKey);
    Fixture f;
    // Counted before the requests, because the seed already holds posts. The same count at the end
    // shows that the refused card error report left no row.
    const auto postsBefore = f.service.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM board_posts"))->value(QStringLiteral("n")).toInt();
    // The order matters: once demo has logged in, the fixture keeps the cookie, so the round
    // without a session has to come first.
    for (const bool loggedInAsDemo : {false, true}) {
        if (loggedInAsDemo)
            QCOMPARE(f.login(), DEMO);
        const QJsonObject reply = f.ask(page, vars);
        const QJsonObject row = Fixture::first(reply, key);
        // Picks the refusal shape of the row. In the last case a reply without the code field
        // passes too, since an empty string also differs from "1". The store is therefore checked
        // after the loop.
        if (key.isEmpty())
            QVERIFY(!reply.contains(QStringLiteral("MemberInfo")));
        else if (codeKey.isEmpty())
            QVERIFY(reply.value(key).toArray().isEmpty());
        else
            QVERIFY2(row.value(codeKey).toString() != QStringLiteral("1"), qPrintable(page));
    }
    // Nothing of the other member changed.
    const auto member = f.service.store().selectOne(QStringLiteral("SELECT study_mode, setting_state, point FROM members WHERE idx = 1002"));
    // The values of the learner's seed. The refused requests tried to set study mode 1, a settings
    // string and extra points, so a write that slipped through would show as 1 instead of 2, a
    // value instead of NULL, or a sum other than 56400.
    QCOMPARE(member->value(QStringLiteral("study_mode")).toInt(), 2);
    QVERIFY(member->value(QStringLiteral("setting_state")).isNull());
    QCOMPARE(member->value(QStringLiteral("point")).toInt(), 56400);
    QCOMPARE(f.service.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM board_posts"))->value(QStringLiteral("n")).toInt(), postsBefore);
}

// Chooses lesson 1203, tries the unknown lesson 99, and only then reads the member data. The
// refused choice comes in between so that the later check on position 0 also shows that it did not
// displace 1203.
void TestStandinPages::memberInfoCarriesTheChosenLessonFirst() {
    Fixture f;
    f.login(QStringLiteral("learner"), QStringLiteral("learner1234"));
    const Vars member{{QStringLiteral("MemIdx"), LEARNER}, {QStringLiteral("InfoType"), QStringLiteral("1")}};
    QCOMPARE(Fixture::first(f.ask(QStringLiteral("MemberLessonSet.aspx"), {{QStringLiteral("MemIdx"), LEARNER}, {QStringLiteral("LessonIdx"), QStringLiteral("1203")}}),
                            QStringLiteral("MemberLessonSet")).value(QStringLiteral("RetCode")).toString(), QStringLiteral("1"));
    QCOMPARE(Fixture::first(f.ask(QStringLiteral("MemberLessonSet.aspx"), {{QStringLiteral("MemIdx"), LEARNER}, {QStringLiteral("LessonIdx"), QStringLiteral("99")}}),
                            QStringLiteral("MemberLessonSet")).value(QStringLiteral("RetCode")).toString(), QStringLiteral("0"));
    const QJsonArray info = f.ask(QStringLiteral("MemberInfo.aspx"), member).value(QStringLiteral("MemberInfo")).toArray();
    // The reply is an array of four objects, each read by its position and its own key: 0
    // MemberBasic, 1 MemberAvatar, 2 MemberLessonChoice, 3 MemberEmblem. Swapping two of them
    // would make the lookups below come out empty.
    QCOMPARE(info.size(), 4);
    const QJsonObject basic = info.at(0).toObject().value(QStringLiteral("MemberBasic")).toArray().at(0).toObject();
    for (const char* key : {"NickNm", "Email", "MemberId", "MemberNm", "TodayStudyAmt", "IsWeekend", "Coin", "IsNewMsg", "BirthDt", "Sex",
                            "HP", "HP_P", "InterestMemIdx", "ManageTypeCd", "Point", "MasterCnt", "TodayStudyTime", "TodayPoint",
                            "StudyModeCd", "LevelNm", "LevelStep", "NextPoint", "NextLevelNm", "NextLevelStep", "IsNewNotice",
                            "TotalStudyAmt", "IsForbid"})
        QVERIFY2(basic.contains(QLatin1String(key)), key);
    QCOMPARE(basic.value(QStringLiteral("MemberId")).toString(), QStringLiteral("learner"));
    QCOMPARE(basic.value(QStringLiteral("Point")).toString(), QStringLiteral("56400"));
    QCOMPARE(basic.value(QStringLiteral("LevelNm")).toString(), QStringLiteral("☆☆☆☆LV24"));  // 55200 <= 56400 < 60000
    // NextPoint is the threshold of the next level and not the distance to it, which would be
    // 60000 - 56400 = 3600.
    QCOMPARE(basic.value(QStringLiteral("NextPoint")).toString(), QStringLiteral("60000"));
    QCOMPARE(basic.value(QStringLiteral("IsWeekend")).toString(), QStringLiteral("0"));      // a Monday
    QCOMPARE(basic.value(QStringLiteral("IsNewMsg")).toString(), QStringLiteral("1"));
    const QJsonArray lessons = info.at(2).toObject().value(QStringLiteral("MemberLessonChoice")).toArray();
    // Choosing a lesson puts it first and keeps the earlier one: 1203 stands at position 0 and
    // 1001 follows it. The learner's cards belong to 1001, so it must not fall out of the list.
    QCOMPARE(lessons.size(), 2);
    const QJsonObject current = lessons.at(0).toObject();
    QCOMPARE(current.value(QStringLiteral("LessonIdx")).toString(), QStringLiteral("1203"));
    QCOMPARE(current.value(QStringLiteral("WordCnt")).toString(), QStringLiteral("20"));
    QCOMPARE(current.value(QStringLiteral("BookNm")).toString(), QStringLiteral("생활 어휘 1"));
    QVERIFY(!current.value(QStringLiteral("CategoryNm")).toString().isEmpty());
    QVERIFY(!current.value(QStringLiteral("SubCategoryNm")).toString().isEmpty());
    QCOMPARE(lessons.at(1).toObject().value(QStringLiteral("LessonIdx")).toString(), QStringLiteral("1001"));
    const QJsonArray emblems = info.at(3).toObject().value(QStringLiteral("MemberEmblem")).toArray();
    // Flags are not written alike in all replies: IsEquip is Y or N, while IsWeekend and IsNewMsg
    // above are 1 or 0. Positions 1 and 4 are picked so that both values of IsEquip are seen.
    QCOMPARE(emblems.size(), 5);
    const QJsonObject dress = emblems.at(1).toObject();
    QCOMPARE(dress.value(QStringLiteral("EmblemInfoIdx")).toString(), QStringLiteral("102"));
    QCOMPARE(dress.value(QStringLiteral("IsEquip")).toString(), QStringLiteral("Y"));
    QCOMPARE(dress.value(QStringLiteral("RemainDay")).toString(), QStringLiteral("30"));
    QCOMPARE(emblems.at(4).toObject().value(QStringLiteral("IsEquip")).toString(), QStringLiteral("N"));
    QCOMPARE(info.at(1).toObject().value(QStringLiteral("MemberAvatar")).toArray().at(0).toObject().value(QStringLiteral("AvatarIdx")).toString(), QStringLiteral("1"));
}

// Saves one good state and then two bad ones, and reads back the good one. A settings string or
// value group with other signs, such as a quote or a semicolon, gets 0 and must not replace what
// is stored.
void TestStandinPages::settingsStringRoundTrip() {
    Fixture f;
    f.login();
    auto load = [&] { return f.ask(QStringLiteral("MemberSettingView.aspx"), {{QStringLiteral("MemIdx"), DEMO}}).value(QStringLiteral("Table")).toArray(); };
    auto save = [&](const QString& state, const QString& values) {
        return Fixture::first(f.ask(QStringLiteral("MemberSettingSave.aspx"), {{QStringLiteral("MemIdx"), DEMO}, {QStringLiteral("SettigState"), state}, {QStringLiteral("ValueGrp"), values}}),
                              QStringLiteral("MemberSettingSave")).value(QStringLiteral("RetCode")).toString();
    };
    // A member who never saved gets an empty array and not a row of defaults, so this check has to
    // run before the first save.
    QVERIFY(load().isEmpty());
    QCOMPARE(save(QStringLiteral("001005000"), QStringLiteral("14")), QStringLiteral("1"));
    QCOMPARE(save(QStringLiteral("00100'--"), QStringLiteral("14")), QStringLiteral("0"));
    QCOMPARE(save(QStringLiteral("001005000"), QStringLiteral("1;4")), QStringLiteral("0"));
    // Still one row after three attempts. Had a refused save been written, there would be a second
    // row, or one of the two comparisons below would find the changed text.
    QCOMPARE(load().size(), 1);
    QCOMPARE(load().at(0).toObject().value(QStringLiteral("SettigState")).toString(), QStringLiteral("001005000"));
    QCOMPARE(load().at(0).toObject().value(QStringLiteral("ValueGrp")).toString(), QStringLiteral("14"));
}

// Saves an aim at 09:00 and again an hour later, then tries three bad inputs. The read at the end
// must give the second save, with its own time, so a save replaces the earlier aim and stamps it
// anew.
void TestStandinPages::dailyAimRoundTrip() {
    Fixture f;
    f.login();
    const QString aimGet = QStringLiteral("MemberAimGet.aspx");
    QVERIFY(f.ask(aimGet, {{QStringLiteral("MemIdx"), DEMO}}).value(QStringLiteral("MemberAimGet")).toArray().isEmpty());
    auto set = [&](const QString& left, const QString& whole) {
        return Fixture::first(f.ask(QStringLiteral("MemberAimSet.aspx"), {{QStringLiteral("MemIdx"), DEMO}, {QStringLiteral("AimCntCd"), left}, {QStringLiteral("AimMaxCd"), whole}}),
                              QStringLiteral("MemberAimSet")).value(QStringLiteral("RetCode")).toString();
    };
    QCOMPARE(set(QStringLiteral("30"), QStringLiteral("30")), QStringLiteral("1"));
    // 60 * 60 * 1000 milliseconds are one hour, which moves the clock from 09:00 to 10:00. Without
    // this step the time read below could not tell the second save from the first.
    f.clock->advance(60 * 60 * 1000);
    QCOMPARE(set(QStringLiteral("24"), QStringLiteral("30")), QStringLiteral("1"));
    // Refused are a negative count, a fraction and a missing whole. After them the stored pair
    // must still be 24 of 30, which the checks below confirm.
    QCOMPARE(set(QStringLiteral("-1"), QStringLiteral("30")), QStringLiteral("0"));
    QCOMPARE(set(QStringLiteral("2.5"), QStringLiteral("30")), QStringLiteral("0"));
    QCOMPARE(set(QStringLiteral("5"), QString()), QStringLiteral("0"));
    const QJsonObject row = Fixture::first(f.ask(aimGet, {{QStringLiteral("MemIdx"), DEMO}}), QStringLiteral("MemberAimGet"));
    QCOMPARE(row.value(QStringLiteral("AimCntCd")).toString(), QStringLiteral("24"));
    QCOMPARE(row.value(QStringLiteral("AimMaxCd")).toString(), QStringLiteral("30"));
    // The app reads the day of month at characters 9 and 10.
    QCOMPARE(row.value(QStringLiteral("RegDt")).toString(), QStringLiteral("2026-01-05 10:00:00"));
    // mid counts from 0, so mid(8, 2) of "2026-01-05 10:00:00" takes the ninth and tenth
    // characters, "05". A format without the leading zero or with another order of date parts
    // would break this.
    QCOMPARE(row.value(QStringLiteral("RegDt")).toString().mid(8, 2), QStringLiteral("05"));
}

// Mode 1 is accepted, while 3 and an empty text are refused. As the refused calls come after the
// good one, the member data read at the end also shows that they left the stored 1 alone.
void TestStandinPages::studyModeIsStored() {
    Fixture f;
    f.login();
    auto mode = [&](const QString& value) {
        return Fixture::first(f.ask(QStringLiteral("StudyModeSave.aspx"), {{QStringLiteral("MemIdx"), DEMO}, {QStringLiteral("StudyModeCd"), value}}),
                              QStringLiteral("StudyModeSave")).value(QStringLiteral("RetCode")).toString();
    };
    QCOMPARE(mode(QStringLiteral("1")), QStringLiteral("1"));
    QCOMPARE(mode(QStringLiteral("3")), QStringLiteral("0"));
    QCOMPARE(mode(QStringLiteral("")), QStringLiteral("0"));
    const QJsonArray info = f.ask(QStringLiteral("MemberInfo.aspx"), {{QStringLiteral("MemIdx"), DEMO}, {QStringLiteral("InfoType"), QStringLiteral("1")}})
                                .value(QStringLiteral("MemberInfo")).toArray();
    QCOMPARE(info.at(0).toObject().value(QStringLiteral("MemberBasic")).toArray().at(0).toObject().value(QStringLiteral("StudyModeCd")).toString(),
             QStringLiteral("1"));
}

// Follows the notes of demo through one sequence in which each step builds on the one before:
// list, mark as read, reply, refused replies, refused deletions and at last one deletion. The list
// sizes 2, 3, 3 and 2 track what was stored, so a new step in the middle has to keep them in mind.
void TestStandinPages::notesListReadReplyDelete() {
    Fixture f;
    f.login();
    const Vars listVars{{QStringLiteral("MemIdx"), DEMO}, {QStringLiteral("TransType"), QStringLiteral("B")},
                        {QStringLiteral("PageSize"), QStringLiteral("50")}, {QStringLiteral("CurPage"), QStringLiteral("1")}};
    // Asks the service again at each call, so a result kept in a variable goes stale after a
    // write. That is why notes is assigned once more after the reply.
    auto list = [&] {
        return Fixture::first(f.ask(QStringLiteral("MemberNoteList.aspx"), listVars), QStringLiteral("MemberNoteList")).value(QStringLiteral("List")).toArray();
    };
    QJsonArray notes = list();
    QCOMPARE(notes.size(), 2);
    const QJsonObject newest = notes.at(0).toObject();
    for (const char* key : {"ReciveIdx", "TransType", "Memo", "IsAnswer", "ReciveTypeCd", "RegDt"})
        QVERIFY2(newest.contains(QLatin1String(key)), key);
    QCOMPARE(newest.value(QStringLiteral("TransType")).toString(), QStringLiteral("R"));
    QCOMPARE(newest.value(QStringLiteral("ReciveTypeCd")).toString(), QStringLiteral("1"));
    // The number of the older note is taken from the reply and not written out, so the test does
    // not depend on how the seed numbers its notes. The steps below reuse it for reading,
    // answering and deleting.
    const QString welcome = notes.at(1).toObject().value(QStringLiteral("ReciveIdx")).toString();
    QCOMPARE(notes.at(1).toObject().value(QStringLiteral("IsAnswer")).toString(), QStringLiteral("True"));
    // Line breaks in a note travel as the text "(nextline)" and not as a newline character.
    QVERIFY(notes.at(1).toObject().value(QStringLiteral("Memo")).toString().contains(QStringLiteral("(nextline)")));

    QCOMPARE(Fixture::first(f.ask(QStringLiteral("MemberNoteReadSave.aspx"), {{QStringLiteral("ReciveIdx"), welcome}}), QStringLiteral("MemberNoteReadSave"))
                 .value(QStringLiteral("RetCode")).toString(), QStringLiteral("1"));
    // The note is still at position 1, since reading changes its state and not its place.
    // ReciveTypeCd 2 stands for a read note, against the 1 of the newest note, which nobody has
    // opened.
    QCOMPARE(list().at(1).toObject().value(QStringLiteral("ReciveTypeCd")).toString(), QStringLiteral("2"));

    const Vars reply{{QStringLiteral("MemIdx"), DEMO}, {QStringLiteral("PreReciveIdx"), welcome},
                     {QStringLiteral("ReciveMemIdxGrp"), QStringLiteral("1000")}, {QStringLiteral("Memo"), QStringLiteral("감사합니다!")}};
    QCOMPARE(Fixture::first(f.ask(QStringLiteral("MemberNoteSave.aspx"), reply, QStringLiteral("POST")), QStringLiteral("MemberNoteSave"))
                 .value(QStringLiteral("RetCode")).toString(), QStringLiteral("1"));
    notes = list();
    QCOMPARE(notes.size(), 3);
    // The reply is now the newest note and stands first in the list. Its TransType is S for sent,
    // while received notes carry R, and type B in the request lists both together.
    QCOMPARE(notes.at(0).toObject().value(QStringLiteral("TransType")).toString(), QStringLiteral("S"));
    QCOMPARE(notes.at(0).toObject().value(QStringLiteral("Memo")).toString(), QStringLiteral("감사합니다!"));
    // A sent note is stored twice: the row with S above belongs to the sender, and this one with R
    // belongs to the receiver, member 1000. Deleting one side can therefore leave the other in
    // place.
    QCOMPARE(f.service.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM notes WHERE owner_idx = 1000 AND trans_type = 'R'"))
                 ->value(QStringLiteral("n")).toInt(), 1);

    Vars badReply = reply;
    // Spaces alone do not count as a text. The memo is then made valid before the receiver is
    // changed to 4242, so that the second refusal can come from the unknown receiver alone.
    badReply.insert(QStringLiteral("Memo"), QStringLiteral("   "));
    QCOMPARE(Fixture::first(f.ask(QStringLiteral("MemberNoteSave.aspx"), badReply), QStringLiteral("MemberNoteSave")).value(QStringLiteral("RetCode")).toString(), QStringLiteral("0"));
    badReply.insert(QStringLiteral("Memo"), QStringLiteral("x"));
    badReply.insert(QStringLiteral("ReciveMemIdxGrp"), QStringLiteral("4242"));
    QCOMPARE(Fixture::first(f.ask(QStringLiteral("MemberNoteSave.aspx"), badReply), QStringLiteral("MemberNoteSave")).value(QStringLiteral("RetCode")).toString(), QStringLiteral("0"));

    // The learner's note is not the demo member's to read or delete; a mixed list deletes nothing.
    const QString learnersNote = f.service.store().selectOne(QStringLiteral("SELECT idx FROM notes WHERE owner_idx = 1002"))->value(QStringLiteral("idx")).toString();
    // Joins the return code with "|msg" when a message is present, so one comparison covers both:
    // "0|msg" is a refusal with a message and "1|msg" a deletion with one. The wording of the
    // message is left free.
    auto remove = [&](const QString& box, const QString& ids) {
        const QJsonObject row = Fixture::first(f.ask(QStringLiteral("MemberNoteDump.aspx"), {{QStringLiteral("TransType"), box}, {QStringLiteral("ReciveIdxGrp"), ids}}),
                                               QStringLiteral("MemberNoteDump"));
        return row.value(QStringLiteral("RetCode")).toString() + QLatin1Char('|') + (row.value(QStringLiteral("RetMsg")).toString().isEmpty() ? QString() : QStringLiteral("msg"));
    };
    QCOMPARE(Fixture::first(f.ask(QStringLiteral("MemberNoteReadSave.aspx"), {{QStringLiteral("ReciveIdx"), learnersNote}}), QStringLiteral("MemberNoteReadSave"))
                 .value(QStringLiteral("RetCode")).toString(), QStringLiteral("0"));
    // Lists a note of demo before one of the learner. If the service deleted as it went along, the
    // first would be gone before the second is refused, and the list size of 3 below would fail.
    QCOMPARE(remove(QStringLiteral("R"), welcome + QLatin1Char(',') + learnersNote), QStringLiteral("0|msg"));
    QCOMPARE(remove(QStringLiteral("R"), QStringLiteral("x,1")), QStringLiteral("0|msg"));
    QCOMPARE(remove(QStringLiteral("Q"), welcome), QStringLiteral("0|msg"));
    // Covers the refused replies as well as the refused deletions: none of them may have added or
    // removed a note.
    QCOMPARE(list().size(), 3);
    QCOMPARE(remove(QStringLiteral("S"), welcome), QStringLiteral("0|msg")); // a received note is not in the sent box
    QCOMPARE(remove(QStringLiteral("R"), welcome), QStringLiteral("1|msg"));
    QCOMPARE(list().size(), 2);
    // The learner's own three notes are counted in the store, because the session of demo cannot
    // list them.
    QCOMPARE(f.service.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM notes WHERE owner_idx = 1002"))->value(QStringLiteral("n")).toInt(), 3);
}

// One page serves two uses. With IsInfo 0 it gives bare card rows for all lessons, and with
// DeckType L and IsInfo 1 it gives the long-term cards together with their word texts. The test
// also covers the cards of a single lesson and three requests that have to be refused.
void TestStandinPages::deckListsOfTheReadinessCheckAndTheLongTermLoad() {
    Fixture f;
    f.login(QStringLiteral("learner"), QStringLiteral("learner1234"));
    const QString page = QStringLiteral("MemberLessonItem.aspx");
    const QJsonArray all = f.ask(page, {{QStringLiteral("MemIdx"), LEARNER}, {QStringLiteral("LessonIdx"), QStringLiteral("-1")}, {QStringLiteral("IsInfo"), QStringLiteral("0")}})
                               .value(QStringLiteral("MemberLessonItem")).toArray();
    // All lessons together give 20 cards and lesson 1001 alone gives 20 as well, so the learner's
    // cards all belong to that lesson. This fits the empty array for lesson 1002 below.
    QCOMPARE(all.size(), 20);
    const QJsonObject row = all.at(0).toObject();
    for (const char* key : {"LessonItemIdx", "LessonIdx", "DeckType", "DeckTypePre", "LastDt", "CorrectAmt", "WrongAmt", "ComboInfo", "SubInfo", "Log"})
        QVERIFY2(row.contains(QLatin1String(key)), key);
    // Without IsInfo the word texts must stay out of the rows, which keeps the reply for all
    // lessons small.
    QVERIFY(!row.contains(QStringLiteral("Eng")));
    // Card times use fourteen digits without separators, unlike the RegDt of notes and aims. This
    // one reads 2026-01-03 09:00:00, two days before the fixture's clock.
    QCOMPARE(row.value(QStringLiteral("LastDt")).toString(), QStringLiteral("20260103090000"));
    const QJsonArray lesson = f.ask(page, {{QStringLiteral("MemIdx"), LEARNER}, {QStringLiteral("LessonIdx"), QStringLiteral("1001")}, {QStringLiteral("dummy"), QStringLiteral("1")}})
                                  .value(QStringLiteral("MemberLessonItem")).toArray();
    QCOMPARE(lesson.size(), 20);
    QVERIFY(f.ask(page, {{QStringLiteral("MemIdx"), LEARNER}, {QStringLiteral("LessonIdx"), QStringLiteral("1002")}}).value(QStringLiteral("MemberLessonItem")).toArray().isEmpty());

    const QJsonArray longTerm = f.ask(page, {{QStringLiteral("MemIdx"), LEARNER}, {QStringLiteral("LessonIdx"), QStringLiteral("-1")},
                                             {QStringLiteral("DeckType"), QStringLiteral("L")}, {QStringLiteral("IsInfo"), QStringLiteral("1")}})
                                    .value(QStringLiteral("MemberLessonItem")).toArray();
    // DeckType L selects by the first letter: 12 of the 20 cards match, and the first of them is
    // in deck L1.
    QCOMPARE(longTerm.size(), 12);
    const QJsonObject card = longTerm.at(0).toObject();
    QCOMPARE(card.value(QStringLiteral("DeckType")).toString(), QStringLiteral("L1"));
    QCOMPARE(card.value(QStringLiteral("Eng")).toString(), QStringLiteral("mother"));
    QCOMPARE(card.value(QStringLiteral("Example2")).toString(), QStringLiteral("My (mother) / cooks dinner / every evening."));
    for (const char* key : {"Kor", "Sound", "Speech", "Comment", "Diction", "Ord", "Example", "ExampleKor"})
        QVERIFY2(card.contains(QLatin1String(key)), key);

    // A missing lesson number, one with SQL behind the digits and an unknown deck type. Each gets
    // an empty array plus RetCode 0 at the top level of the reply. The code tells such a refusal
    // from a valid request that simply has no cards.
    for (const Vars& bad : {Vars{{QStringLiteral("MemIdx"), LEARNER}}, Vars{{QStringLiteral("MemIdx"), LEARNER}, {QStringLiteral("LessonIdx"), QStringLiteral("1001 OR 1=1")}},
                            Vars{{QStringLiteral("MemIdx"), LEARNER}, {QStringLiteral("LessonIdx"), QStringLiteral("-1")}, {QStringLiteral("DeckType"), QStringLiteral("X")}}}) {
        const QJsonObject reply = f.ask(page, bad);
        QVERIFY(reply.value(QStringLiteral("MemberLessonItem")).toArray().isEmpty());
        QCOMPARE(reply.value(QStringLiteral("RetCode")).toString(), QStringLiteral("0"));
    }
}

// Takes the lesson numbers from the store and not from a list here, so a lesson added to the seed
// is checked without a change to this test. It then has to bring 20 words that occur in no other
// lesson.
void TestStandinPages::everySeedLessonHasTwentyCompleteWords() {
    Fixture f;
    const auto lessons = f.service.store().select(QStringLiteral("SELECT idx FROM lessons"));
    QVERIFY(lessons->size() >= 6);
    // Kept across all lessons, so a word is refused when it repeats in another lesson and not only
    // in its own. The comparison is by case: "May" and "may" would count as two words.
    QSet<QString> english;
    for (const auto& lesson : *lessons) {
        const QJsonArray words = f.ask(QStringLiteral("LessonItemList.aspx"), {{QStringLiteral("LessonIdx"), lesson.value(QStringLiteral("idx")).toString()}})
                                     .value(QStringLiteral("LessonItemList")).toArray();
        QCOMPARE(words.size(), 20);
        for (const auto& value : words) {
            const QJsonObject word = value.toObject();
            const QString eng = word.value(QStringLiteral("Eng")).toString();
            QVERIFY2(!english.contains(eng), qPrintable(eng));
            english.insert(eng);
            // The range covers the composed Hangul syllables, and one of them is enough. A text of
            // Latin letters alone, such as an untranslated entry, fails.
            QVERIFY(word.value(QStringLiteral("Kor")).toString().contains(QRegularExpression(QStringLiteral("[가-힣]"))));
            QVERIFY(!word.value(QStringLiteral("Diction")).toString().isEmpty());
            QVERIFY(QStringList({"n", "v", "a", "ad", "pro", "con", "det", "pre"}).contains(word.value(QStringLiteral("Speech")).toString()));
            // The blank-fill form: the word itself stands in parentheses in its example.
            const QString example = word.value(QStringLiteral("Example")).toString();
            // Looks for the word with its parentheses, as in "My (mother) / cooks dinner / every
            // evening." for "mother". Case is ignored because a word at the start of a sentence
            // has a capital. An inflected form inside the parentheses would fail, since the word
            // must fill them exactly.
            QVERIFY2(example.contains(QLatin1Char('(') + eng + QLatin1Char(')'), Qt::CaseInsensitive), qPrintable(example));
            QVERIFY(word.value(QStringLiteral("ExampleKor")).toString().contains(QRegularExpression(QStringLiteral("[가-힣]"))));
            QCOMPARE(word.value(QStringLiteral("LessonIdx")).toString(), lesson.value(QStringLiteral("idx")).toString());
            QCOMPARE(word.value(QStringLiteral("Sound")).toString(), QString()); // this store has no sounds
        }
    }
    // An unknown number and a text that is no number both give no words, but RetCode 0 is checked
    // for the second, where the request itself is wrong.
    QVERIFY(f.ask(QStringLiteral("LessonItemList.aspx"), {{QStringLiteral("LessonIdx"), QStringLiteral("424242")}}).value(QStringLiteral("LessonItemList")).toArray().isEmpty());
    QCOMPARE(f.ask(QStringLiteral("LessonItemList.aspx"), {{QStringLiteral("LessonIdx"), QStringLiteral("abc")}}).value(QStringLiteral("RetCode")).toString(), QStringLiteral("0"));
}

// Without stored sounds, a lookup answers with an empty table whether the word number is long,
// short or not a number at all. The file path then answers 404 and not an empty file, so a caller
// can tell that there is nothing to play.
void TestStandinPages::soundLookupWithoutSounds() {
    Fixture f;
    for (const QString& idx : {QStringLiteral("100101"), QStringLiteral("5"), QStringLiteral("x")})
        QVERIFY(f.ask(QStringLiteral("SoundNmCheck.aspx"), {{QStringLiteral("LessonItemIdx"), idx}}).value(QStringLiteral("Table")).toArray().isEmpty());
    QCOMPARE(f.raw(QStringLiteral("//Upload/Sound/100101.mp3")).status, 404);
}

// session tells whether demo logs in first, and memIdx is the number sent in the request, which
// need not be that of the session. author is the member number the stored row must carry; 0 is a
// row without a member and -1 means that no row may be written.
void TestStandinPages::boardWrites_data() {
    QTest::addColumn<bool>("session");
    QTest::addColumn<QString>("memIdx");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("saveType");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("retCode");
    QTest::addColumn<int>("author");
    // Board 7 takes reports before a login. The number 3196 is sent but must not be stored as the
    // author: with no session to back it, the row gets 0.
    QTest::newRow("error report before login") << false << "3196" << "7" << "I" << "failLOADsound" << "1" << 0;
    QTest::newRow("error report of a member") << true << DEMO << "7" << "I" << "APPCODEserver__1client2" << "1" << 1001;
    QTest::newRow("card error report") << true << DEMO << "4" << "I" << "100101|뜻이 틀렸어요" << "1" << 1001;
    // Sends the same number and board as the row before, so the missing session is the one thing
    // that decides. Board 4 refuses here where board 7 accepts.
    QTest::newRow("card error report, no session") << false << DEMO << "4" << "I" << "100101|x" << "0" << -1;
    // Demo is logged in but sends the number of the learner. The request has to be refused and not
    // stored under either of the two.
    QTest::newRow("card error report for another") << true << LEARNER << "4" << "I" << "100101|x" << "0" << -1;
    QTest::newRow("unknown board") << true << DEMO << "99" << "I" << "x" << "0" << -1;
    QTest::newRow("board not a number") << true << DEMO << "4;" << "I" << "x" << "0" << -1;
    QTest::newRow("other save type") << true << DEMO << "4" << "D" << "x" << "0" << -1;
    QTest::newRow("empty content") << true << DEMO << "7" << "I" << "  " << "0" << -1;
    // 4001 letters are refused on a board that accepts shorter texts from the same member, so the
    // limit lies below that length.
    QTest::newRow("content too long") << true << DEMO << "7" << "I" << QString(4001, QLatin1Char('a')) << "0" << -1;
}

void TestStandinPages::boardWrites() {
    QFETCH(bool, session);
    QFETCH(QString, memIdx);
    QFETCH(QString, board);
    QFETCH(QString, saveType);
    QFETCH(QString, content);
    QFETCH(QString, retCode);
    QFETCH(int, author);
    Fixture f;
    if (session)
        f.login();
    // The seeded notices and reports stand before the write: only rows it adds count.
    const auto seeded = f.service.store().selectOne(QStringLiteral("SELECT COALESCE(MAX(idx), 0) AS last FROM board_posts"));
    // Sends the request with the default method of ask and reads the first row of the answer. The
    // store is queried afterwards, so a reply of 1 without a stored row fails, and so does a 0
    // with one.
    const QJsonObject row = Fixture::first(f.ask(QStringLiteral("BoardCommSave.aspx"),
                                                 {{QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("SaveType"), saveType},
                                                  {QStringLiteral("BoardConfigIdx"), board}, {QStringLiteral("Content"), content},
                                                  {QStringLiteral("dummy"), QStringLiteral("1767600000000")}}),
                                           QStringLiteral("BoardCommSave"));
    QCOMPARE(row.value(QStringLiteral("RetCode")).toString(), retCode);
    QVERIFY(row.contains(QStringLiteral("RetMsg")));
    // Posts above the highest number seen before the write are the new ones. MAX gives NULL for an
    // empty table, and COALESCE turns that into 0, so the comparison would work without seeded
    // posts too.
    const auto posts = f.service.store().select(QStringLiteral("SELECT member_idx, content FROM board_posts WHERE idx > ?"),
                                                {seeded->value(QStringLiteral("last"))});
    QCOMPARE(posts->size(), author < 0 ? 0 : 1);
    if (author >= 0) {
        QCOMPARE(posts->first().value(QStringLiteral("member_idx")).toInt(), author);
        // The text is stored as it was sent, Korean letters and separators included. The masking
        // checked in logMasksSecrets applies to the log and not to the stored report.
        QCOMPARE(posts->first().value(QStringLiteral("content")).toString(), content);
    }
}

// Reads the catalogue and then fetches the images it names, so an item added with a wrong path,
// type or size fails here and not later in a client.
void TestStandinPages::itemCatalogueAndItsImages() {
    Fixture f;
    const QJsonArray emblem = f.ask(QStringLiteral("EmblemInfo.aspx"), {{QStringLiteral("dummy"), QStringLiteral("1")}}).value(QStringLiteral("Emblem")).toArray();
    QCOMPARE(emblem.size(), 2);
    const QJsonArray cates = emblem.at(0).toObject().value(QStringLiteral("EmblemCate")).toArray();
    QCOMPARE(cates.size(), 3);
    QCOMPARE(cates.at(0).toObject().value(QStringLiteral("EmblemCateIdx")).toString(), QStringLiteral("1"));
    QVERIFY(!cates.at(0).toObject().value(QStringLiteral("EmblemCateNm")).toString().isEmpty());
    const QJsonArray items = emblem.at(1).toObject().value(QStringLiteral("EmblemInfo")).toArray();
    QVERIFY(items.size() >= 8);
    QSet<QString> sexesOfCharacters;
    // With Qt's keyword macros on, slots would expand to nothing and this declaration would lose
    // its name. The file therefore has to be built with them off, and the class uses Q_SLOTS.
    QSet<QString> slots;
    for (const auto& value : items) {
        const QJsonObject item = value.toObject();
        // isString refuses both a missing field and a JSON number or boolean, so numeric fields
        // such as Coin and Depth have to be served as text. An image path may be empty, but the
        // field must still be there.
        for (const char* key : {"EmblemInfoIdx", "EmblemCateIdx", "EmblemInfoNm", "Ver", "Sex", "Coin", "EmblemJoinIdx", "Depth", "HaveDay",
                                "SupplyAmt", "Img", "Img2", "Img3", "IsAdmin", "IsUnsold"})
            QVERIFY2(item.value(QLatin1String(key)).isString(), key);
        if (item.value(QStringLiteral("EmblemCateIdx")).toString() == QStringLiteral("1"))
            sexesOfCharacters.insert(item.value(QStringLiteral("Sex")).toString());
        slots.insert(item.value(QStringLiteral("EmblemJoinIdx")).toString());
        // Every image the catalogue names is served, the worn ones in one frame so that layers line up.
        for (const char* key : {"Img", "Img2", "Img3"}) {
            const QString path = item.value(QLatin1String(key)).toString();
            if (path.isEmpty())
                continue;
            QVERIFY(path.startsWith(QStringLiteral("/Upload/Emblem/")));
            // The path already begins with a slash, so the request becomes "//Upload/Emblem/..."
            // with two. The sound requests in this class use the same form.
            const standin::ServiceReply image = f.raw(QLatin1Char('/') + path);
            QCOMPARE(image.status, 200);
            QCOMPARE(image.contentType, QByteArray("image/png"));
            const QImage picture = QImage::fromData(image.body, "PNG");
            // Compares the whole text of key, so "Img2" does not match "Img". Img has to be 100 x
            // 100, while Img2 and Img3 are 300 x 400. A body that is no PNG gives a null picture
            // of size 0 x 0 and fails as well.
            QCOMPARE(picture.size(), QByteArrayLiteral("Img") == key ? QSize(100, 100) : QSize(300, 400));
        }
    }
    // The items of category 1 must cover both values of Sex and have no third or empty one, since
    // the sets are compared as a whole.
    QCOMPARE(sexesOfCharacters, (QSet<QString>{QStringLiteral("1"), QStringLiteral("2")}));
    QVERIFY(slots.contains(QStringLiteral("1")) && slots.contains(QStringLiteral("4")) && slots.contains(QStringLiteral("11")));
    // Item 28 has to stay first in the catalogue, as it is found by position.
    const QJsonObject standard = items.at(0).toObject();
    QCOMPARE(standard.value(QStringLiteral("EmblemInfoIdx")).toString(), QStringLiteral("28"));
    QCOMPARE(standard.value(QStringLiteral("Img2")).toString(), QStringLiteral("/Upload/Emblem/20180829135313_B_80668.png"));
    QCOMPARE(f.raw(QStringLiteral("//Upload/Emblem/nothing.png")).status, 404);
    // The dots would lead out of the image folder if the name were joined to a path on disk. The
    // answer has to be the same 404 as for a name that does not exist.
    QCOMPARE(f.raw(QStringLiteral("//Upload/Emblem/../../etc/passwd")).status, 404);
}

// Pages answer under /Api/ with one slash or two before the name, and with GET as well as POST. A
// known page name outside /Api/ is a 404, as is an unknown name inside it. A method such as DELETE
// on a known page gives 405, which keeps it apart from a wrong path.
void TestStandinPages::routing_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("status");
    QTest::newRow("code table, double slash") << "/Api//CommonCode.aspx" << "GET" << 200;
    QTest::newRow("code table, one slash") << "/Api/CommonCode.aspx" << "POST" << 200;
    QTest::newRow("unknown page") << "/Api/Nothing.aspx" << "GET" << 404;
    QTest::newRow("page outside Api") << "/LoginCertify.aspx" << "GET" << 404;
    QTest::newRow("site page") << "/User/Member/Join.aspx" << "GET" << 404;
    QTest::newRow("root") << "/" << "GET" << 404;
    QTest::newRow("sound of a word that has none") << "//Upload/Sound/1.mp3" << "GET" << 404;
    QTest::newRow("sound name not a number") << "//Upload/Sound/a.mp3" << "GET" << 404;
    QTest::newRow("other method") << "/Api//CommonCode.aspx" << "DELETE" << 405;
}

void TestStandinPages::routing() {
    QFETCH(QString, path);
    QFETCH(QString, method);
    QFETCH(int, status);
    Fixture f;
    // Cd is sent in all rows, so a code table row cannot fail for want of a variable. The other
    // paths have to give their status in spite of it.
    QCOMPARE(f.raw(path, {{QStringLiteral("Cd"), QStringLiteral("C25")}}, method).status, status);
}

// Whatever arrives, every page answers a well-formed reply of its own shape and the service goes on.
void TestStandinPages::anyVariablesGiveWellFormedReplies() {
    Fixture f;
    f.login();
    // Compared with the count after the loop. It shows that neither the DROP TABLE text nor
    // another value added or removed a member on the way.
    const auto membersBefore = f.service.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM members"))->value(QStringLiteral("n")).toInt();
    // The variables that the requests fill. A page that reads a name not listed here sees it as
    // missing, so a new variable of a page has to be added for the odd values to reach it.
    const QStringList names = {"MemIdx", "LessonIdx", "Cd", "Code", "MemberId", "MemberPw", "AppCode", "InfoType", "SettigState",
                               "ValueGrp", "AimCntCd", "AimMaxCd", "StudyModeCd", "DeckType", "IsInfo", "LessonItemIdx",
                               "LessonItemIdxGrp", "LessonIdxGrp", "CorrectAmtGrp", "WrongAmtGrp", "DeckTypeGrp", "DeckTypePreGrp",
                               "LastDtGrp", "ComboInfoGrp", "SubInfoGrp", "IsCorrectGrp", "NewCntGrp", "PinAmtGrp", "ReviewAmtGrp",
                               "StudyAmtGrp", "WaveAmtGrp", "StudyTimeGrp", "PointInfoIdxGrp", "TransType", "PageSize", "CurPage",
                               "RankingType", "Focus", "ReciveIdx", "ReciveIdxGrp", "PreReciveIdx", "ReciveMemIdxGrp", "Memo", "SaveType", "BoardConfigIdx",
                               "Content", "BoardIdx", "ReferTypeCd", "IsUse", "IsSelf", "IsReply", "InterestMemIdxGrp"};
    // Blank, negative, fractional and broken list values, a number of twenty digits that does not
    // fit in 64 bits, one of 5000 digits, SQL text, and a string with a NUL and a noncharacter.
    // The last one, 1001, is the number of the logged-in member, so it can get past the member
    // check and reach the code behind it.
    const QStringList values = {"", " ", "-1", "0", "abc", "1.5", "99999999999999999999", "1,,2", ",", "'; DROP TABLE members; --",
                                QString(5000, QLatin1Char('9')), QStringLiteral("\u0000\uFFFF한"), "1001"};
    // The withdrawal ends the membership itself (its own tests call it).
    QStringList pages = f.service.pages().pages();
    pages.removeOne(QStringLiteral("MemberOutReq.aspx"));
    for (const QString& page : pages) {
        for (const QString& value : values) {
            // All names get the same value in one request. With 13 values this makes 13 requests
            // per page, and the same Fixture serves them all, so what one page writes is there
            // when the next one is called.
            Vars vars;
            for (const QString& name : names)
                vars.insert(name, value);
            const standin::ServiceReply reply = f.raw(QStringLiteral("/Api/") + page, vars, QStringLiteral("POST"));
            // Bad input is told in the body and not by the status, so even a refused request has
            // to come back with 200.
            QCOMPARE(reply.status, 200);
            if (page == QStringLiteral("AppVersionCheck.aspx") || page == QStringLiteral("EmailAuth.aspx"))
                continue; // plain-text replies
            QJsonParseError error;
            QVERIFY2(QJsonDocument::fromJson(reply.body, &error).isObject(), qPrintable(page + QStringLiteral(": ") + error.errorString()));
        }
    }
    // The seed is intact and the member can still log in.
    QCOMPARE(f.service.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM members"))->value(QStringLiteral("n")).toInt(), membersBefore);
    // Drops the session of the first login, so the login after it has to succeed on its own. It
    // also shows that the name and password of demo survived the loop.
    f.cookies.clear();
    QCOMPARE(f.login(), DEMO);
}

// Reads the log lines that the fixture collects, one for each request. It checks in turn that
// secrets are masked, that odd signs cannot split a line, and that a line stays short. The log is
// cleared before each part, so the positions and counts refer to that part alone.
void TestStandinPages::logMasksSecrets() {
    Fixture f;
    f.log.clear();
    f.login(QStringLiteral("demo"), QStringLiteral("demo1234"), QStringLiteral("654321"));
    f.ask(QStringLiteral("MemberInfo.aspx"), {{QStringLiteral("MemIdx"), DEMO}, {QStringLiteral("Hp"), QStringLiteral("010-1234-5678")},
                                              {QStringLiteral("Email"), QStringLiteral("me@example.com")}, {QStringLiteral("NewMemberPw"), QStringLiteral("s3cret")}});
    // One line for the login and one for the member data. The secrets are searched in both
    // together, while the checks on the shape below look at the login line.
    QCOMPARE(f.log.size(), 2);
    const QString all = f.log.join(QLatin1Char('\n'));
    for (const char* secret : {"demo1234", "654321", "010-1234-5678", "me@example.com", "s3cret"})
        QVERIFY2(!all.contains(QLatin1String(secret)), secret);
    // The id stays readable so that a login can be followed in the log, while the password beside
    // it is replaced by stars. The six stars do not give away its length, which is eight here.
    QVERIFY(f.log.at(0).contains(QStringLiteral("MemberId=demo")));
    QVERIFY(f.log.at(0).contains(QStringLiteral("MemberPw=******")));
    QVERIFY(f.log.at(0).startsWith(QStringLiteral("POST /Api/LoginCertify.aspx")));
    QVERIFY(f.log.at(0).endsWith(QStringLiteral("-> 200")));
    // The login-elsewhere report quotes both login codes under a plain name.
    f.log.clear();
    f.ask(QStringLiteral("BoardCommSave.aspx"), {{QStringLiteral("MemIdx"), DEMO}, {QStringLiteral("SaveType"), QStringLiteral("I")},
                                                 {QStringLiteral("BoardConfigIdx"), QStringLiteral("7")},
                                                 {QStringLiteral("Content"), QStringLiteral("APPCODEserver__777777client654321")}});
    QCOMPARE(f.log.size(), 1);
    QVERIFY2(!f.log.at(0).contains(QStringLiteral("777777")) && !f.log.at(0).contains(QStringLiteral("654321")), qPrintable(f.log.at(0)));
    // Everything from the first code on is masked, so "777777client654321" becomes six stars and
    // the second code goes with it. The start of the text stays, which still tells what kind of
    // report it was.
    QVERIFY(f.log.at(0).contains(QStringLiteral("Content=APPCODEserver__******")));
    // Whatever a request holds, it stays one line and keeps its own text.
    f.log.clear();
    // The newline in the path would start a second line that looks like a request of its own. The
    // variable holds "%1 %2" as well, which a line built with repeated QString::arg calls could
    // take for places to fill.
    f.raw(QStringLiteral("/Api/Nothing.aspx\nGET /Api/Forged.aspx"), {{QStringLiteral("Memo"), QStringLiteral("%1 %2\r\nx")}});
    QCOMPARE(f.log.size(), 1);
    QVERIFY(!f.log.at(0).contains(QLatin1Char('\n')) && !f.log.at(0).contains(QLatin1Char('\r')));
    // The carriage return and the newline appear as the visible text \x0d and \x0a, and the
    // placeholders stand as they were sent.
    QVERIFY(f.log.at(0).contains(QStringLiteral("Memo=%1 %2\\x0d\\x0ax")));
    QVERIFY(f.log.at(0).endsWith(QStringLiteral("-> 404")));

    // Nor can a flood of variables or a huge name make it a long one.
    Vars flood;
    // Pads the number to four digits, which gives v0000 to v4999, so text order is the same as
    // number order. The name of 100000 letters n sorts before them, so in a line written in key
    // order it would come early.
    for (int i = 0; i < 5000; ++i) flood.insert(QStringLiteral("v%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("x"));
    flood.insert(QString(100000, QLatin1Char('n')), QStringLiteral("y"));
    f.log.clear();
    f.raw(QStringLiteral("/Api/CommonCode.aspx"), flood, QStringLiteral("POST"));
    QCOMPARE(f.log.size(), 1);
    // The bound has to hold although the long name alone has 100000 letters, so names have to be
    // cut as well as counted.
    QVERIFY2(f.log.at(0).size() < 2000, qPrintable(QString::number(f.log.at(0).size())));
    QVERIFY(f.log.at(0).contains(QStringLiteral("v0000=x&")));
    // 5000 short variables and the long one make 5001. With 4941 left out, 60 are written, and at
    // eight characters for "v0000=x&" they take about 480 of the 2000 allowed. A change to the
    // number written has to change this text too.
    QVERIFY(f.log.at(0).contains(QStringLiteral("(4941 more) -> 200")));
}

// Runs the tests with a QCoreApplication, so no display is needed; QImage decodes the pictures
// without a GUI application. The moc file is included below because the Q_OBJECT class is declared
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TestStandinPages)
#include "tst_StandinPages.moc"
