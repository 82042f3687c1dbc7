/*
 * Drives SystemProxy through its request chains with scripted replies and checks three things:
 * which pages were asked and in what order, which notifications went out, and what ended up in
 * ZelCtrl. The startup chain reads the code tables, checks the version and ends with the intro;
 * the post-login chain loads points, settings, member and cards. Other requests carry a next step
 * that is taken when their reply arrives. Facade, service, recorder and proxy are built anew
 * around each test, and time moves only when a test advances the clock.
 */
#include "app/ZelConst.h"
#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/LibraryView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ZelCMD.h"
#include "app/control/CommonRequestCommand.h"
#include "app/model/NextStep.h"
#include "app/model/SettingState.h"
#include "app/model/SystemProxy.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/model/vo/MessageData.h"
#include "support/NoteRecorder.h"
#include "support/ScriptedService.h"
#include "korvane7/consts/ApplicationBaseType.h"
#include "support/RunScope.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace zel;
using zeltest::NoteRecorder;
using zeltest::ScriptedService;

namespace {

// Many tests compare the recorder's whole list of names, not just a count. Adding a name here can
// therefore change the expected list of any flow that sends it.
const QStringList NOTES{ZelCMD::INTRO,
                        BaseView::POPUP_OPEN,
                        BaseView::MAKE_LOADING,
                        BaseView::REMOVE_LOADING,
                        BaseView::BUG_SEND_OK,
                        BaseView::MAKE_MSG_BOX,
                        ZelCMD::REFRESH_USER_INFO,
                        ZelCMD::START_FRONT,
                        ZelCMD::STUDY_STAND_WAVE,
                        ZelCMD::STUDY_NEXT_WAVE,
                        LibraryView::POSSIBLE_L_STUDY};

using Row = QJsonObject;

// The key is a parameter because the card list comes under its own name, while the code, point and
// setting tables use "Table". No rows still give a valid reply with an empty list.
QByteArray table(const QList<Row>& rows, const QString& key = QStringLiteral("Table")) {
    QJsonArray array;
    for (const Row& r : rows) array.append(r);
    return QJsonDocument(QJsonObject{{key, array}}).toJson(QJsonDocument::Compact);
}

// Which column matters depends on the entry: popup texts are read from Remark, limits and delays
// from CodeVal, and the icon entry uses both.
Row code(const QString& name, const QString& value, const QString& remark = {}) {
    return Row{{"CodeNm", name}, {"CodeVal", value}, {"Remark", remark}};
}

// A progress row of deck `deck` in lesson `lesson`, last studied `hoursAgo` before the test's now.
Row card(int lesson, const QString& deck, int hoursAgo = 0) {
    // The extra 60 seconds put a card just past the full hour, so none sits exactly on a delay's
    // edge. With 13 hours the time is 19:59 on the day before, 13 hours and one minute ago.
    const QDateTime at = QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0)).addSecs(-3600LL * hoursAgo - 60);
    // The item number is derived from the lesson alone, so lesson 9 gives 900 for each of its
    // rows. Tests that need several cards repeat such rows.
    return Row{{"LessonItemIdx", QString::number(lesson * 100)}, {"LessonIdx", QString::number(lesson)},
               {"DeckType", deck}, {"LastDt", at.toString(QStringLiteral("yyyyMMddHHmmss"))}};
}

// Takes the list elements whole, because the sections of a member reply may be spread over several
// of them. An empty array still yields the MemberInfo key, which is not the same as a reply
// without it.
QByteArray memberInfo(const QJsonArray& elements) {
    return QJsonDocument(QJsonObject{{"MemberInfo", elements}}).toJson(QJsonDocument::Compact);
}

} // namespace

// One instance serves the whole run, so the members are rebuilt in init() and released in
// cleanup() around each test and each data row.
class tst_SystemProxy : public QObject {
    Q_OBJECT

    std::unique_ptr<zeltest::RunScope> m_run;
    std::unique_ptr<ScriptedService> m_service;
    std::shared_ptr<NoteRecorder> m_notes;
    std::shared_ptr<SystemProxy> m_proxy;

    // One short step is enough for a whole chain of up to five requests when the replies are not
    // delayed. A test that sets delays has to advance the clock further by itself.
    void settle() { m_run->clock().advance(10); }

    // Gives a start that goes through: the version equals the client's own, and the empty C30
    // table leaves the defaults it could change. The code after the colon tells apart requests to
    // the same page. A test that needs another table scripts it after this call, as the later
    // reply replaces the earlier one.
    void standardCodeTables() {
        m_service->reply(QStringLiteral("CommonCode.aspx:C23"), table({code("PLZ_UPDATE", "", "update please")}));
        m_service->reply(QStringLiteral("CommonCode.aspx:C25"), table({code("SKIN", "2")}));
        m_service->reply(QStringLiteral("CommonCode.aspx:C30"), table({}));
        m_service->reply(QStringLiteral("CommonCode.aspx:C24"), table({code("L1", "12"), code("L2", "24"), code("L3", "72")}));
        m_service->reply(QStringLiteral("AppVersionCheck.aspx"), "2.1.0.3");
    }

private Q_SLOTS:
    // The run scope comes first so that the clock is in place before the rest is built. The bare
    // gi() call drops its result, so it is there only for the effect of touching the facade before
    // the recorder and the proxy come in.
    void init() {
        m_run = std::make_unique<zeltest::RunScope>();
        m_service = std::make_unique<ScriptedService>();
        ZelFacade::gi();
        m_notes = NoteRecorder::install(NOTES);
        m_proxy = std::make_shared<SystemProxy>();
        ZelFacade::gi().registerProxy(m_proxy);
    }
    // Releases things in the reverse order of init(). Resetting m_proxy gives up only this class's
    // pointer, and the facade was handed the same one, so the facade is reset while the service
    // and the clock still exist.
    void cleanup() {
        m_proxy.reset();
        m_notes.reset();
        mvc::Facade::reset();
        m_service.reset();
        m_run.reset();
    }

    void theChainReadsTheTablesInOrderAndEndsWithIntro() {
        standardCodeTables();
        // For popup texts the last row of a repeated name wins, so DUP ends as "later".
        m_service->reply(QStringLiteral("CommonCode.aspx:C23"),
                         table({code("A", "", "first"), code("DUP", "", "early"), code("DUP", "", "later")}));
        // Here the first row of a repeated name wins: SET_PIN_CNT stays 4 although a 9 follows.
        // LOCK_MENU holds two limits in one value, 20 for the community and 30 for the shop. An
        // unknown name is passed over without stopping the rows around it.
        m_service->reply(QStringLiteral("CommonCode.aspx:C30"),
                         table({code("LOCK_MENU", "20,30"), code("SET_PIN_CNT", "4"), code("LOCAL_DB_VER", "1.6"),
                                code("TEXT_RANK_TODAY", "x", "Today's best"), code("IS_HANBOK", "1"),
                                code("SET_PIN_CNT", "9"), code("KIVO_ICON", "1", "http://kivo"),
                                code("UNKNOWN", "1")}));
        // Covers how delays are read: "6" gives 6, text that is not a number gives 0, and 48.7 is
        // cut to 48.
        m_service->reply(QStringLiteral("CommonCode.aspx:C24"), table({code("L1", "6"), code("L2", "x"), code("L3", "48.7")}));
        m_proxy->requestPopupCode();
        settle();

        // Each request is sent after the previous reply, so this order is the chain itself. The
        // version check has to be last because it decides whether the intro follows.
        QCOMPARE(m_service->requests,
                 (QStringList{"CommonCode.aspx:C23", "CommonCode.aspx:C25", "CommonCode.aspx:C30",
                              "CommonCode.aspx:C24", "AppVersionCheck.aspx"}));
        QCOMPARE(m_service->lastValue(QStringLiteral("AppVersionCheck.aspx"), QStringLiteral("Code")), QStringLiteral("C1603"));
        QCOMPARE(m_notes->names, QStringList{ZelCMD::INTRO});

        const ZelCtrl& ctrl = ZelCtrl::gi();
        QCOMPARE(PopupMsg::gi().getMsg(QStringLiteral("A")), QStringLiteral("first"));
        QCOMPARE(PopupMsg::gi().getMsg(QStringLiteral("DUP")), QStringLiteral("later"));
        QCOMPARE(ctrl.skinType, 2u);
        QCOMPARE(ctrl.limitCommunityWrite, 20);
        QCOMPARE(ctrl.limitShop, 30);
        QCOMPARE(ctrl.setPinCutline, 4);
        QCOMPARE(ctrl.dbVersion, QStringLiteral("1.6"));
        // The text comes from Remark; the "x" in CodeVal plays no part.
        QCOMPARE(ZelConst::gi().RANK_TODAY, QStringLiteral("Today's best"));
        QCOMPARE(ctrl.fullCostumeType, 1u);
        QVERIFY(ctrl.isKivoIconOn);
        QCOMPARE(ctrl.kivoSiteUrl, QStringLiteral("http://kivo"));
        QCOMPARE(ctrl.l1Delay, 6u);
        QCOMPARE(ctrl.l2Delay, 0u);
        QCOMPARE(ctrl.l3Delay, 48u);
    }

    // A skin of 0 or an empty one falls back to 1. A lock value with a single number sets the
    // community limit and leaves the shop at 0, and an empty one leaves both at 0.
    void smallTableRules_data() {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("lockMenu");
        QTest::addColumn<uint>("skinType");
        QTest::addColumn<int>("community");
        QTest::addColumn<int>("shop");
        QTest::newRow("skin 0, one lock") << "0" << "5" << 1u << 5 << 0;
        QTest::newRow("empty skin, empty lock") << "" << "" << 1u << 0 << 0;
        QTest::newRow("skin 3, both locks") << "3" << "7,9" << 3u << 7 << 9;
    }
    void smallTableRules() {
        QFETCH(QString, skin);
        QFETCH(QString, lockMenu);
        standardCodeTables();
        m_service->reply(QStringLiteral("CommonCode.aspx:C25"), table({code("SKIN", skin)}));
        m_service->reply(QStringLiteral("CommonCode.aspx:C30"), table({code("LOCK_MENU", lockMenu)}));
        m_proxy->requestPopupCode();
        settle();
        QTEST(ZelCtrl::gi().skinType, "skinType");
        QTEST(ZelCtrl::gi().limitCommunityWrite, "community");
        QTEST(ZelCtrl::gi().limitShop, "shop");
    }

    // The client is 2.1.0.3. An equal or older service version lets the start go on, and a newer
    // one stops it. The last row shows that parts are compared as numbers: 12 is greater than 3,
    // whereas compared as text "12" would sort before "3" and the update would be missed. The
    // platform selects the code asked for.
    void theVersionCheck_data() {
        QTest::addColumn<uint>("platform");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("passes");
        QTest::newRow("equal") << korvane7::ApplicationBaseType::ANDROID << "2.1.0.3" << "C1603" << true;
        QTest::newRow("older service") << korvane7::ApplicationBaseType::IOS << "2.1.0.2" << "C1602" << true;
        QTest::newRow("newer service") << korvane7::ApplicationBaseType::DESKTOP << "2.1.1.0" << "C1601" << false;
        QTest::newRow("newer by a two-digit part") << korvane7::ApplicationBaseType::ANDROID << "2.1.0.12" << "C1603" << false;
    }
    void theVersionCheck() {
        QFETCH(uint, platform);
        QFETCH(QString, service);
        QFETCH(bool, passes);
        // Set before the chain starts, since the version request takes its code from the platform.
        ZelCtrl::gi().applicationBaseType = platform;
        standardCodeTables();
        m_service->reply(QStringLiteral("AppVersionCheck.aspx"), service.toUtf8());
        m_proxy->requestPopupCode();
        settle();
        // Checked ahead of the branch, so the rows that stop on the popup verify it too.
        QTEST(m_service->lastValue(QStringLiteral("AppVersionCheck.aspx"), QStringLiteral("Code")), "code");
        if (passes) {
            QCOMPARE(m_notes->names, QStringList{ZelCMD::INTRO});
            // An older service version must not overwrite the client's own.
            QCOMPARE(ZelCtrl::gi().version, QStringLiteral("2.1.0.3"));
            return;
        }
        // Stops on the update popup: one popup, no intro, and the version to fetch remembered.
        QCOMPARE(m_notes->names, QStringList{BaseView::POPUP_OPEN});
        const auto* popup = m_notes->last(BaseView::POPUP_OPEN).bodyAs<PopupData>();
        QVERIFY(popup);
        QCOMPARE(popup->afterCode, PopupData::APPLICATION_UPDATE);
        QCOMPARE(popup->popupMsg, QStringLiteral("update please"));
        // With a single button there is no way to decline the update and go on.
        QVERIFY(!popup->isTwoBtn);
        QCOMPARE(ZelCtrl::gi().version, service);
    }

    // A broken reply at any link keeps that link's defaults and the chain goes on to the intro.
    void aBadReplyAtAnyStepKeepsTheDefaults_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QByteArray>("body");
        const QStringList pages{"CommonCode.aspx:C23", "CommonCode.aspx:C25", "CommonCode.aspx:C30",
                                "CommonCode.aspx:C24", "AppVersionCheck.aspx"};
        // Ranges from no JSON at all to JSON of the wrong shape. "empty rows" is a proper list
        // whose elements hold nothing usable: an empty object, a null and a bare number. Crossed
        // with the five pages this makes 30 rows.
        const QList<QPair<const char*, QByteArray>> bodies{
            {"html", "<html>error</html>"}, {"empty", ""}, {"no table", "{\"x\":1}"},
            {"table not a list", "{\"Table\":5}"}, {"empty rows", "{\"Table\":[{},null,3]}"}, {"truncated", "{\"Table\":[{\"Cod"}};
        for (const QString& page : pages)
            for (const auto& [name, body] : bodies) QTest::addRow("%s %s", qPrintable(page), name) << page << body;
    }
    void aBadReplyAtAnyStepKeepsTheDefaults() {
        QFETCH(QString, page);
        QFETCH(QByteArray, body);
        standardCodeTables();
        m_service->reply(page, body);
        m_proxy->requestPopupCode();
        settle();
        // Five requests, whichever link was broken: a bad reply neither ends the chain nor repeats
        // a link. A version reply that cannot be read as one counts as no reason to stop.
        QCOMPARE(m_service->requests.size(), 5);
        QCOMPARE(m_notes->names, QStringList{ZelCMD::INTRO});
        const ZelCtrl& ctrl = ZelCtrl::gi();
        // Only a lower bound, because the value depends on the row: the scripted table gives 2
        // when another page is the broken one, and the default applies when the skin table is.
        QVERIFY(ctrl.skinType >= 1);
        // These two hold in all rows, since the standard C30 table is empty and so leaves them
        // alone as well.
        QCOMPARE(ctrl.dbVersion, QStringLiteral("15"));
        QCOMPARE(ctrl.setPinCutline, 3);
        if (page.endsWith(QLatin1String("C24"))) QCOMPARE(ctrl.l3Delay, 72u);
    }

    // Checks the four requests after login and what each leaves behind. Many reply fields are
    // empty on purpose, to show which fallback takes their place.
    void thePostLoginChainFillsTheSession() {
        ZelCtrl& ctrl = ZelCtrl::gi();
        // Values set beforehand tell replacing from keeping: the 50 coins become the reply's 120
        // rather than 170, and the word count of 17 stays because the reply names no lesson.
        ctrl.memIdx = 42;
        ctrl.plusCoin(50);
        ctrl.lessonWordLen = 17;
        // Policy 12 comes twice, and the later 5 points must win over the 3.
        m_service->reply(QStringLiteral("PointPolicy.aspx"),
                         table({Row{{"PointPolicyIdx", "12"}, {"Point", "3"}}, Row{{"PointPolicyIdx", "12"}, {"Point", "5"}}}));
        m_service->reply(QStringLiteral("MemberSettingView.aspx"), table({Row{{"SettigState", "101015011"}, {"ValueGrp", "5"}}}));
        const Row basic{{"NickNm", "Mina"}, {"MemberId", "mina01"}, {"TodayStudyAmt", ""}, {"Coin", "120"},
                        {"ManageTypeCd", "1"}, {"Point", "340"}, {"LevelNm", ""}, {"TodayStudyTime", ""},
                        {"IsForbid", "1"}, {"ForbidMsg", "no writing"}, {"StudyModeCd", "1"}};
        // The member's sections sit in two separate elements and both have to be read. Of the two
        // emblems, the one with -1 days left is dropped, while an empty RemainDay counts as 0 and
        // is kept.
        const QJsonArray elements{
            QJsonObject{{"MemberBasic", QJsonArray{basic}}, {"MemberAvatar", QJsonArray{}}},
            QJsonObject{{"MemberLessonChoice", QJsonArray{}},
                        {"MemberEmblem", QJsonArray{Row{{"EmblemInfoIdx", "3"}, {"EmblemCateIdx", "1"}, {"RemainDay", "-1"}},
                                                    Row{{"EmblemInfoIdx", "4"}, {"EmblemCateIdx", "2"}, {"RemainDay", ""}, {"IsEquip", "Y"}}}}}};
        m_service->reply(QStringLiteral("MemberInfo.aspx"), memberInfo(elements));
        m_service->reply(QStringLiteral("MemberLessonItem.aspx"), table({card(9, "L1", 13)}, QStringLiteral("MemberLessonItem")));

        m_proxy->requesPointTable();
        settle();
        QCOMPARE(m_service->requests,
                 (QStringList{"PointPolicy.aspx", "MemberSettingView.aspx", "MemberInfo.aspx", "MemberLessonItem.aspx"}));
        QCOMPARE(m_notes->names, (QStringList{ZelCMD::REFRESH_USER_INFO, ZelCMD::START_FRONT}));
        QCOMPARE(m_service->lastValue(QStringLiteral("MemberInfo.aspx"), QStringLiteral("MemIdx")), QStringLiteral("42"));
        QCOMPARE(m_service->lastValue(QStringLiteral("MemberLessonItem.aspx"), QStringLiteral("LessonIdx")), QStringLiteral("-1"));
        // MemberInfo carries a "dummy" value and the card request does not.
        QCOMPARE(m_service->lastValue(QStringLiteral("MemberLessonItem.aspx"), QStringLiteral("dummy")), QString());
        QVERIFY(!m_service->lastValue(QStringLiteral("MemberInfo.aspx"), QStringLiteral("dummy")).isEmpty());

        QCOMPARE(ctrl.pointData.getPointValue(QStringLiteral("12")), QStringLiteral("5"));
        QCOMPARE(ctrl.nickName, QStringLiteral("Mina"));
        QCOMPARE(ctrl.studyAmtToday, QStringLiteral("0"));
        QCOMPARE(ctrl.coin(), 120);
        QVERIFY(ctrl.isVaskMember);
        QCOMPARE(ctrl.point, 340.0);
        QCOMPARE(ctrl.pointTotal, QStringLiteral("340"));
        QCOMPARE(ctrl.levelStoneCnt, 1u);
        QCOMPARE(ctrl.levelNo, 1u);
        QCOMPARE(ctrl.todayStudyTime, QStringLiteral("00:00:00"));
        QCOMPARE(ctrl.blockMsg, QStringLiteral("no writing"));
        QVERIFY(ctrl.isEasyMode);
        QCOMPARE(ctrl.avatarType, 1u);
        QCOMPARE(ctrl.lessonIdx, QString());
        QCOMPARE(ctrl.lessonName, QStringLiteral("마지막 학습 정보가 없습니다."));
        QCOMPARE(ctrl.lessonWordLen, 17u);
        QCOMPARE(ctrl.myEmblemList.size(), 1);
        QCOMPARE(ctrl.myEmblemList[0]->idx, QStringLiteral("4"));
        QCOMPARE(ctrl.myEmblemList[0]->remainDay, 0);
        QVERIFY(ctrl.myEmblemList[0]->isEquip);
        QVERIFY(ctrl.isDeck8WriteMode);
        QCOMPARE(ctrl.waveGap, 5u);
        QVERIFY(!ctrl.isTestChoicePopup);
        // The single L1 card is 13 hours old and no short-term cards stand against it. The code
        // tables were not loaded in this test, so the default delays decide.
        QVERIFY(ctrl.isMasterStudyReady());
        // The step is cleared once taken, so a later reply cannot take it again.
        QCOMPARE(m_proxy->nextStep, QString());
    }

    // A reply without its key drops the step. The loading overlay must still go for the steps that
    // show one, with two removals for my page and for the next wave and none right after login.
    void aMemberReplyWithoutItsKeyChangesNothing_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("removals");
        QTest::newRow("after login") << NextStep::CHECK_L << 0;
        QTest::newRow("my page") << NextStep::MYPAGE_MAIN << 2;
        QTest::newRow("next wave") << NextStep::STAND_WAVE << 2;
    }
    // The kept nickname shows that nothing was reset, and the single request shows that the chain
    // did not go on to the cards.
    void aMemberReplyWithoutItsKeyChangesNothing() {
        QFETCH(QString, step);
        ZelCtrl::gi().nickName = QStringLiteral("kept");
        m_service->reply(QStringLiteral("MemberInfo.aspx"), "{\"Other\":[]}");
        m_proxy->requestMain(step);
        settle();
        QCOMPARE(ZelCtrl::gi().nickName, QStringLiteral("kept"));
        QCOMPARE(m_notes->count(ZelCMD::REFRESH_USER_INFO), 0);
        QCOMPARE(m_notes->count(ZelCMD::START_FRONT), 0);
        QCOMPARE(m_notes->count(ZelCMD::STUDY_STAND_WAVE), 0);
        QTEST(m_notes->count(BaseView::REMOVE_LOADING), "removals");
        QCOMPARE(m_service->requests, QStringList{"MemberInfo.aspx"});
    }

    // Here the key is present with an empty list, which counts as a valid answer: the refresh and
    // the step are sent, in contrast to a reply lacking the key. The two removals come after the
    // step.
    void theStandWaveStepRemovesTwoLoadingCounts() {
        m_service->reply(QStringLiteral("MemberInfo.aspx"), memberInfo({}));
        m_proxy->requestMain(NextStep::STAND_WAVE);
        settle();
        QCOMPARE(m_notes->names, (QStringList{ZelCMD::REFRESH_USER_INFO, ZelCMD::STUDY_STAND_WAVE,
                                              BaseView::REMOVE_LOADING, BaseView::REMOVE_LOADING}));
    }

    // The state is read by position, and the sixth character is the wave gap. Characters that are
    // not there keep their current value, so "00100" comes back as 001006111. A gap that is 0 or
    // no digit becomes 3. The clock stands on the 5th, so the "5" in "5,9" keeps the second flag,
    // whereas 14 clears it although the day itself is stored.
    void settingsRead_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("written");
        QTest::addColumn<uint>("day");
        // Before each read: positions 7 to 9 set, wave gap 6.
        QTest::newRow("five characters keep 6-9") << "00100" << "0" << "001006111" << 0u;
        // An "x" reads as set in the first position but as not set in the next three.
        QTest::newRow("any other character") << "xxxx" << "" << "100006111" << 0u;
        QTest::newRow("third 1 clears the ready panel") << "001000000" << "0" << "001003000" << 0u;
        QTest::newRow("gap 0 reads 3") << "000000" << "0" << "000003111" << 0u;
        QTest::newRow("gap not a digit reads 3") << "00000x" << "0" << "000003111" << 0u;
        QTest::newRow("declined today is kept") << "010000000" << "5,9" << "010003000" << 5u;
        QTest::newRow("declined another day is forgotten") << "010000000" << "14" << "000003000" << 14u;
        QTest::newRow("no row reads empty") << "" << "0" << "000006111" << 0u;
    }
    void settingsRead() {
        QFETCH(QString, state);
        QFETCH(QString, values);
        ZelCtrl& ctrl = ZelCtrl::gi();
        // The last three flags and the gap start at values other than the fallback, so a kept
        // position can be told from a reset one.
        ctrl.isForeverOffEventPopup = ctrl.isRandomNewWord = ctrl.isUseHeart = true;
        ctrl.waveGap = 6;
        SettingState::read(state, values);
        // The result is checked by writing the state back, which covers all nine positions in one
        // comparison.
        QTEST(SettingState::write(), "written");
        QTEST(ctrl.dateIsNeverTodayLStudy, "day");
    }

    // The third position is written inverted: it is 1 while isTestChoicePopup is false, which is
    // why "every flag false" does not give zeros only.
    void settingsWriteAndSave() {
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.isTestChoicePopup = false; // every flag false
        ctrl.waveGap = 5;
        ctrl.dateIsNeverTodayLStudy = 12;
        const CommonRequestData data(CommonRequestData::SETTING_STATE);
        QCOMPARE(data.attribute1, QStringLiteral("001005000"));
        QCOMPARE(data.attribute2, QStringLiteral("12"));
        ctrl.isTestChoicePopup = true;
        ctrl.isNeverTodayLStudyPopup = true;
        ctrl.isUseHeart = true;
        QCOMPARE(CommonRequestData(CommonRequestData::SETTING_STATE).attribute1, QStringLiteral("010005001"));

        // The data object was filled when it was constructed, so the save sends 001005000 even
        // though the flags have changed since. Build a new object to save the current state.
        m_proxy->requestSaveSettingState(data);
        settle();
        QCOMPARE(m_service->lastValue(QStringLiteral("MemberSettingSave.aspx"), QStringLiteral("SettigState")), QStringLiteral("001005000"));
        QCOMPARE(m_service->lastValue(QStringLiteral("MemberSettingSave.aspx"), QStringLiteral("ValueGrp")), QStringLiteral("12"));
        QVERIFY(m_notes->names.isEmpty());
    }

    // With no row the state reads as empty, which would keep the current gap, but a gap of 0 is
    // not kept either and turns into 3. The chain then goes on to the member request.
    void aSettingsReplyWithoutARowGoesOn() {
        ZelCtrl::gi().waveGap = 0;
        m_service->reply(QStringLiteral("MemberSettingView.aspx"), "not json");
        m_proxy->requestLoadSettingState();
        settle();
        QCOMPARE(ZelCtrl::gi().waveGap, 3u);
        QCOMPARE(m_service->requests, (QStringList{"MemberSettingView.aspx", "MemberInfo.aspx"}));
        QCOMPARE(m_proxy->nextStep, QString()); // the member reply had no key: the step was not taken
    }

    void readiness_data() {
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("impossible");
        // Repeats one identical row, so the figures below depend on the number of rows.
        auto many = [](int count, int lesson, const QString& deck, int hoursAgo) {
            QList<Row> out;
            for (int i = 0; i < count; ++i) out.append(card(lesson, deck, hoursAgo));
            return out;
        };
        // The current lesson is 9, with 2 words.
        QTest::newRow("nothing short, one due L1") << (QList<Row>{card(9, "L1", 13), card(9, "M")}) << true << true;
        QTest::newRow("L1 not yet due") << (QList<Row>{card(9, "L1", 11), card(9, "M")}) << false << true;
        // Each long-term deck has its own delay: 13 hours are enough for L1 but not for L2. Only
        // one of the lesson's two words is placed, so the short-term study remains possible.
        QTest::newRow("L2 after l1Delay but before l2Delay") << (QList<Row>{card(9, "L2", 13)}) << false << false;
        // Ten L2 cards of 30 hours and one L1 card of 13 hours are the 11 due, and with nine
        // recent L3 cards there are 20 long-term cards. That is enough even though three
        // short-term cards are waiting.
        QTest::newRow("3 short, 11 due, 20 long, 10 linking")
            << (many(3, 9, "D2", 0) + many(10, 4, "L2", 30) + many(1, 4, "L1", 13) + many(9, 4, "L3", 1)) << true << false;
        // More long-term cards than in the row above, but only the ten L3 cards of 80 hours are
        // due, and with short-term cards waiting that does not suffice.
        QTest::newRow("3 short, 10 due, 30 long")
            << (many(3, 9, "D2", 0) + many(10, 4, "L3", 80) + many(20, 4, "L1", 1)) << false << false;
        QTest::newRow("empty deck reads D8") << (QList<Row>{card(9, "")}) << false << false;
    }
    void readiness() {
        QFETCH(QList<Row>, rows);
        ZelCtrl::gi().lessonIdx = QStringLiteral("9");
        ZelCtrl::gi().lessonWordLen = 2;
        m_service->reply(QStringLiteral("MemberLessonItem.aspx"), table(rows, QStringLiteral("MemberLessonItem")));
        // NONE asks for the figures alone, so no notification may follow.
        m_proxy->requestCheckDeckL(NextStep::NONE);
        settle();
        QTEST(ZelCtrl::gi().isMasterStudyReady(), "ready");
        QTEST(ZelCtrl::gi().isImpossibleDstudy(), "impossible");
        QVERIFY(m_notes->names.isEmpty());
    }

    // An empty popup code means that the study may start. There are two refusals: nothing is due,
    // or some cards are due but short-term cards still stand in the way.
    void theLibraryAsksForLongTermStudy_data() {
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<QString>("popupCode");
        QTest::newRow("ready") << QList<Row>{card(9, "L1", 13)} << QString();
        QTest::newRow("nothing due") << QList<Row>{card(9, "L1", 1)} << PopupMsg::IMPOSSIBLE_L_STUDY;
        QTest::newRow("short cards and two due") << QList<Row>{card(9, "D1"), card(4, "L1", 13), card(4, "L1", 13)}
                                                 << PopupMsg::IMPOSSIBLE_L_STUDY2;
    }
    void theLibraryAsksForLongTermStudy() {
        QFETCH(QList<Row>, rows);
        QFETCH(QString, popupCode);
        // Two different texts are stored first, so that comparing the popup's message also proves
        // which of the two refusals was chosen.
        PopupMsg::gi().setRow(PopupMsg::IMPOSSIBLE_L_STUDY, QStringLiteral("not yet"));
        PopupMsg::gi().setRow(PopupMsg::IMPOSSIBLE_L_STUDY2, QStringLiteral("not yet 2"));
        ZelCtrl::gi().lessonIdx = QStringLiteral("9");
        m_service->reply(QStringLiteral("MemberLessonItem.aspx"), table(rows, QStringLiteral("MemberLessonItem")));
        m_proxy->requestCheckDeckL(NextStep::LIBRARY_REQUEST_LSTUDY, QStringLiteral("9"));
        settle();
        if (popupCode.isEmpty()) {
            // Loading is removed before the answer is given, here and in the refusal below.
            QCOMPARE(m_notes->names, (QStringList{BaseView::REMOVE_LOADING, LibraryView::POSSIBLE_L_STUDY}));
            return;
        }
        QCOMPARE(m_notes->names, (QStringList{BaseView::REMOVE_LOADING, BaseView::POPUP_OPEN}));
        const auto* popup = m_notes->last(BaseView::POPUP_OPEN).bodyAs<PopupData>();
        QVERIFY(popup);
        QCOMPARE(popup->afterCode, PopupData::NONE);
        QCOMPARE(popup->popupMsg, PopupMsg::gi().getMsg(popupCode));
    }

    // An aim below zero is raised to 0, both in ZelCtrl and in the request, so -3 goes out as 0.
    // The local aim and the need-set flag change at once, before any reply, while the step waits
    // in nextStep until the reply takes and clears it.
    void theAim() {
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.setCurrentAim(7);
        m_proxy->requesSetAim(CommonRequestData(CommonRequestData::AIM, QStringLiteral("-3"), QStringLiteral("30"), NextStep::STAND_WAVE));
        QCOMPARE(ctrl.currentAim(), 0);
        QVERIFY(ctrl.isNeedSetAim);
        QCOMPARE(m_proxy->nextStep, NextStep::STAND_WAVE);
        settle();
        QCOMPARE(m_service->lastValue(QStringLiteral("MemberAimSet.aspx"), QStringLiteral("AimCntCd")), QStringLiteral("0"));
        QCOMPARE(m_service->lastValue(QStringLiteral("MemberAimSet.aspx"), QStringLiteral("AimMaxCd")), QStringLiteral("30"));
        QCOMPARE(m_notes->names, QStringList{ZelCMD::STUDY_STAND_WAVE});
        QCOMPARE(m_proxy->nextStep, QString());

        // After a level-up popup the member's figures come first.
        m_notes->clear();
        ctrl.isLevelUpPopup = true;
        m_service->reply(QStringLiteral("MemberInfo.aspx"), memberInfo({}));
        m_proxy->requesSetAim(CommonRequestData(CommonRequestData::AIM, QStringLiteral("12"), QStringLiteral("30"), NextStep::STAND_WAVE));
        QCOMPARE(ctrl.currentAim(), 12);
        settle();
        // Cleared by the detour through the member request, so the next aim save goes straight to
        // its step again.
        QVERIFY(!ctrl.isLevelUpPopup);
        QCOMPARE(m_notes->names, (QStringList{ZelCMD::REFRESH_USER_INFO, ZelCMD::STUDY_STAND_WAVE,
                                              BaseView::REMOVE_LOADING, BaseView::REMOVE_LOADING}));

        // No next step: the reply ends there.
        m_notes->clear();
        m_proxy->requesSetAim(CommonRequestData(CommonRequestData::AIM, QStringLiteral("5"), QStringLiteral("30"), NextStep::NONE));
        settle();
        QVERIFY(m_notes->names.isEmpty());
    }

    // The step decides only whether a confirmation follows; loading is shown and removed in both
    // cases.
    void bugReports_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("confirmed") << NextStep::BUG_SEND_OK
                                   << QStringList{BaseView::MAKE_LOADING, BaseView::REMOVE_LOADING, BaseView::BUG_SEND_OK};
        QTest::newRow("silent") << NextStep::NONE << QStringList{BaseView::MAKE_LOADING, BaseView::REMOVE_LOADING};
    }
    void bugReports() {
        QFETCH(QString, step);
        m_proxy->requesBugReport(CommonRequestData(CommonRequestData::BUG_REPORT, QStringLiteral("88|wrong meaning"), step));
        settle();
        QTEST(m_notes->names, "notes");
        QCOMPARE(m_service->lastValue(QStringLiteral("BoardCommSave.aspx"), QStringLiteral("Content")), QStringLiteral("88|wrong meaning"));
        QCOMPARE(m_service->lastValue(QStringLiteral("BoardCommSave.aspx"), QStringLiteral("BoardConfigIdx")), QStringLiteral("4"));
    }

    // Two requests in flight: each reply takes the step its own request carried, in either order.
    void twoRequestsInFlightKeepTheirSteps_data() {
        QTest::addColumn<bool>("aimFirst");
        QTest::newRow("report answers first") << false;
        QTest::newRow("aim answers first") << true;
    }
    void twoRequestsInFlightKeepTheirSteps() {
        QFETCH(bool, aimFirst);
        // The aim's delay lies on one side or the other of the report's 200, which sets the order:
        // with 100 the aim answers first, with 300 the report does.
        m_service->transport->delayNext(aimFirst ? 100 : 300, 1, QString());
        m_proxy->requesSetAim(CommonRequestData(CommonRequestData::AIM, QStringLiteral("9"), QStringLiteral("30"), NextStep::STAND_WAVE));
        m_service->transport->delayNext(200, 1, QString());
        m_proxy->requesBugReport(CommonRequestData(CommonRequestData::BUG_REPORT, QStringLiteral("0|x"), NextStep::BUG_SEND_OK));
        // nextStep holds only the latest step, so by now the aim's has been overwritten. The aim's
        // reply must take the step kept with its own request, or the report would be confirmed
        // twice and no wave would start.
        QCOMPARE(m_proxy->nextStep, NextStep::BUG_SEND_OK);
        m_run->clock().advance(400);
        QCOMPARE(m_notes->count(ZelCMD::STUDY_STAND_WAVE), 1);
        QCOMPARE(m_notes->count(BaseView::BUG_SEND_OK), 1);
        const qsizetype wave = m_notes->names.indexOf(ZelCMD::STUDY_STAND_WAVE);
        const qsizetype bug = m_notes->names.indexOf(BaseView::BUG_SEND_OK);
        QCOMPARE(wave < bug, aimFirst);
        QCOMPARE(m_proxy->nextStep, QString());
    }

    // Elements without a List are skipped and the first with one is used, so notes 5 and 6 open
    // the box and note 7 is ignored. A reply without the key differs from one without a list: the
    // first opens no box, the second an empty one.
    void theNotesBox_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("messages"); // -1: no box opens
        QTest::newRow("first element with a list wins")
            << QByteArray(R"({"MemberNoteList":[{"x":1},{"List":[{"ReciveIdx":"5","Memo":"hi"},{"ReciveIdx":"6"}]},{"List":[{"ReciveIdx":"7"}]}]})")
            << 2;
        QTest::newRow("no element with a list: an empty box") << QByteArray(R"({"MemberNoteList":[{"x":1}]})") << 0;
        QTest::newRow("no key: no box") << QByteArray("oops") << -1;
    }
    void theNotesBox() {
        QFETCH(QByteArray, reply);
        QFETCH(int, messages);
        m_service->reply(QStringLiteral("MemberNoteList.aspx"), reply);
        m_proxy->requestMessage();
        settle();
        if (messages < 0) {
            // Loading is removed even when no box opens, so the overlay does not stay up after a
            // broken reply.
            QCOMPARE(m_notes->names, (QStringList{BaseView::MAKE_LOADING, BaseView::REMOVE_LOADING}));
            return;
        }
        QCOMPARE(m_notes->names, (QStringList{BaseView::MAKE_LOADING, BaseView::MAKE_MSG_BOX, BaseView::REMOVE_LOADING}));
        const auto box = m_notes->last(BaseView::MAKE_MSG_BOX);
        const auto* list = box.bodyAs<QList<MessageData>>();
        QVERIFY(list);
        QCOMPARE(static_cast<int>(list->size()), messages);
        if (messages > 0) QCOMPARE(list->at(0).idx, QStringLiteral("5"));
    }

    // A popup needs both a refusal and a message to show. A refusal without RetMsg and a reply
    // without the key pass silently.
    void deletingNotes_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("popup");
        QTest::newRow("done") << QByteArray(R"({"MemberNoteDump":[{"RetCode":"1","RetMsg":"ok"}]})") << false;
        QTest::newRow("refused") << QByteArray(R"({"MemberNoteDump":[{"RetCode":"0","RetMsg":"not yours"}]})") << true;
        QTest::newRow("refused without message") << QByteArray(R"({"MemberNoteDump":[{"RetCode":"0"}]})") << false;
        QTest::newRow("no key") << QByteArray("{}") << false;
    }
    void deletingNotes() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, popup);
        m_service->reply(QStringLiteral("MemberNoteDump.aspx"), reply);
        m_proxy->requestDeleteMessage(QStringLiteral("R"), QStringLiteral("5,6"));
        settle();
        QCOMPARE(m_notes->count(BaseView::POPUP_OPEN), popup ? 1 : 0);
        // Checked as the last note, so that loading goes away after the popup, if there is one.
        QCOMPARE(m_notes->names.constLast(), BaseView::REMOVE_LOADING);
        QCOMPARE(m_service->lastValue(QStringLiteral("MemberNoteDump.aspx"), QStringLiteral("ReciveIdxGrp")), QStringLiteral("5,6"));
        if (popup) QCOMPARE(m_notes->last(BaseView::POPUP_OPEN).bodyAs<PopupData>()->popupMsg, QStringLiteral("not yours"));
    }

    // The type alone selects the page. NONE and a number that matches no type send nothing at all.
    void commonRequestsReachTheirPage_data() {
        QTest::addColumn<uint>("type");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("aim") << CommonRequestData::AIM << QStringList{"MemberAimSet.aspx"};
        QTest::newRow("bug report") << CommonRequestData::BUG_REPORT << QStringList{"BoardCommSave.aspx"};
        QTest::newRow("settings") << CommonRequestData::SETTING_STATE << QStringList{"MemberSettingSave.aspx"};
        QTest::newRow("none") << CommonRequestData::NONE << QStringList{};
        QTest::newRow("unknown") << 9u << QStringList{};
    }
    void commonRequestsReachTheirPage() {
        QFETCH(uint, type);
        // init() registers no commands, so this test adds the one it sends through.
        ZelFacade::gi().registerCommand<CommonRequestCommand>(ZelCMD::COMMON_REQUEST);
        ZelFacade::gi().sendNotification(ZelCMD::COMMON_REQUEST,
                                         CommonRequestData(type, QStringLiteral("5"), QStringLiteral("30")));
        // A body of another type must be ignored: the page list compared below has no room for a
        // second request.
        ZelFacade::gi().sendNotification(ZelCMD::COMMON_REQUEST, QStringLiteral("not a request"));
        settle();
        QTEST(m_service->requests, "pages");
    }

    // The box is loaded again only after the save has been answered, which the order of the two
    // requests shows. The save is a POST and is the first request sent.
    void aReplyToANoteReloadsTheBox() {
        MessageData note;
        note.idx = QStringLiteral("5");
        note.reMsg = QStringLiteral("thanks");
        m_proxy->requestReplyMessage(note);
        settle();
        QCOMPARE(m_service->requests, (QStringList{"MemberNoteSave.aspx", "MemberNoteList.aspx"}));
        QCOMPARE(m_service->transport->sent().first().method, rt::HttpRequest::Method::Post);
        QCOMPARE(m_service->lastValue(QStringLiteral("MemberNoteSave.aspx"), QStringLiteral("ReciveMemIdxGrp")), QStringLiteral("1000"));
    }
};

QTEST_GUILESS_MAIN(tst_SystemProxy)
#include "tst_SystemProxy.moc"
