/*
 * Checks the records for notes and study statistics, and those describing a request for rankings,
 * the my-page or a study session. The first two are filled from JSON rows, the others from a kind,
 * an event or a setter call. The statistics record keeps state between calls: setDefaultData
 * starts it over for today, then pushList adds the week one day at a time.
 */
#include "app/consts/MypageView.h"
#include "app/model/vo/InfoData.h"
#include "app/model/vo/InfoRequestData.h"
#include "app/model/vo/MessageData.h"
#include "app/model/vo/MyPageRequestData.h"
#include "app/model/vo/StudyRequestData.h"

#include <QtTest>

using namespace zel;
using korvane7::JsonReader;

namespace {
// Lets the tests write a row as plain JSON text, which keeps the difference between a number and a
// quoted number visible.
JsonReader row(const QString& json) { return JsonReader::parse(json); }
} // namespace

class TestRequestRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noteRows_data();
    void noteRows();
    void statisticsTodayAndWeek();
    void statisticsPercent_data();
    void statisticsPercent();
    void rankingKinds_data();
    void rankingKinds();
    void myPageEvents_data();
    void myPageEvents();
    void studyRequests();
};

// The direction is compared exactly, so "S" is sent and "s" counts as received. IsAnswer accepts
// "True" and "true" but not "1". ReciveTypeCd 2 means read, whether it comes as text or as a
// number.
void TestRequestRecords::noteRows_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("answerable");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("msg");
    QTest::newRow("sent") << R"({"TransType":"S","IsAnswer":"True","ReciveTypeCd":"2","Memo":"a(nextline)b"})" << "S"
                          << true << true << "a\nb";
    QTest::newRow("received") << R"({"TransType":"R","IsAnswer":"true","ReciveTypeCd":2,"Memo":"x"})" << "R" << false
                              << true << "x";
    QTest::newRow("anything else is received") << R"({"TransType":"s","IsAnswer":"1","ReciveTypeCd":"1"})" << "R"
                                               << false << false << "";
}

void TestRequestRecords::noteRows() {
    QFETCH(QString, json);
    const MessageData note(row(json));
    QTEST(note.type, "type");
    // isSendMsg must agree with type in each row, as the two say the same thing.
    QCOMPARE(note.isSendMsg, note.type == MessageData::TRANS_TYPE_SEND);
    QTEST(note.isAnswerAble, "answerable");
    QTEST(note.isRead, "read");
    QTEST(note.msg, "msg");
    QVERIFY(!note.isDelete);
    // A record made without a row has a null index, not merely an empty one.
    const MessageData empty;
    QVERIFY(empty.idx.isNull() && !empty.isRead);
}

// maxWeek starts at 200 and grows only when a larger day is pushed. Today's percentage is taken
// from 200, so an amount of 40 gives 20.
void TestRequestRecords::statisticsTodayAndWeek() {
    InfoData info;
    QCOMPARE(info.maxWeek, 200u);
    info.setDefaultData(row(R"({"TodayStudyAmt":"40","TodayShortCnt":"3","TodayLongCnt":2,"TodayMasterCnt":""})"));
    QCOMPARE(info.todayProgressAmt, QString("40"));
    QCOMPARE(info.todayPercent, 20.0);
    // 3 + 2 + 0: the empty text for the mastered words counts as 0.
    QCOMPARE(info.cntShortToday + info.cntLongToday + info.cntMasterToday, 5);
    QVERIFY(info.weekDate.isEmpty());
    info.pushList(row(R"({"LearnDt":"2026-12-20","StudyAmt":"199","ShortCnt":"1","LongCnt":"2","MasterCnt":"3"})"));
    QCOMPARE(info.maxWeek, 200u);
    // The scale takes the whole part, 250, while the value list keeps "250.7" as sent. The missing
    // counts add nothing to the week's sums, so the short words come to 1 + 4 = 5.
    info.pushList(row(R"({"LearnDt":"2026-12-21","StudyAmt":250.7,"ShortCnt":4})"));
    // A day without an amount still adds "0", which keeps weekValue in step with weekDate.
    info.pushList(row(R"({"LearnDt":"2026-12-22"})"));
    QCOMPARE(info.maxWeek, 250u);
    QCOMPARE(info.weekDate, QStringList({"12.20", "12.21", "12.22"}));
    QCOMPARE(info.weekValue, QStringList({"199", "250.7", "0"}));
    QCOMPARE(info.cntShortWeek, 5);
    QCOMPARE(info.cntLongWeek, 2);
    QCOMPARE(info.cntMasterWeek, 3);
    // Loading today's figures again empties the week lists, so pushList has to come after
    // setDefaultData.
    info.setDefaultData(row("{}"));
    QVERIFY(info.weekDate.isEmpty() && info.weekValue.isEmpty());
}

// The amount is halved and rounded down, as 200 stands for 100 percent: 250 gives 125, with no
// upper limit, and 1 gives 0 instead of 0.5.
void TestRequestRecords::statisticsPercent_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<double>("percent");
    QTest::newRow("250 not capped") << "250" << 125.0;
    QTest::newRow("1 rounds down") << "1" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("not a number") << "n/a" << 0.0;
}

void TestRequestRecords::statisticsPercent() {
    QFETCH(QString, amount);
    InfoData info;
    info.setDefaultData(JsonReader(QJsonObject{{"TodayStudyAmt", amount}}));
    QTEST(info.todayPercent, "percent");
}

// Each ranking kind unfolds into two attributes. The first is the period, "1" for today, "0" for
// total and "2" for weekly. The second is "0" for all and "1" for me. An unknown kind gets type 0
// and leaves both attributes unset.
void TestRequestRecords::rankingKinds_data() {
    QTest::addColumn<uint>("kind");
    QTest::addColumn<uint>("type");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("focus");
    QTest::newRow("study") << InfoRequestData::STUDY << 1u << QString() << QString();
    QTest::newRow("today all") << InfoRequestData::RANK_TODAY_ALL << 2u << "1" << "0";
    QTest::newRow("total all") << InfoRequestData::RANK_TOTAL_ALL << 3u << "0" << "0";
    QTest::newRow("weekly all") << InfoRequestData::RANK_WEEKLY_ALL << 4u << "2" << "0";
    QTest::newRow("today me") << InfoRequestData::RANK_TODAY_ME << 5u << "1" << "1";
    QTest::newRow("total me") << InfoRequestData::RANK_TOTAL_ME << 6u << "0" << "1";
    QTest::newRow("weekly me") << InfoRequestData::RANK_WEEKLY_ME << 7u << "2" << "1";
    QTest::newRow("unknown") << 9u << 0u << QString() << QString();
}

void TestRequestRecords::rankingKinds() {
    QFETCH(uint, kind);
    QFETCH(QString, period);
    QFETCH(QString, focus);
    const InfoRequestData r(kind);
    QTEST(r.type, "type");
    QCOMPARE(r.attribute1, period);
    // QCOMPARE treats a null and an empty QString as equal, so this extra line is what proves that
    // the study kind leaves the period unset.
    QCOMPARE(r.attribute1.isNull(), period.isNull());
    QCOMPARE(r.attribute2, focus);
}

// keepsValue marks the events whose value must reach the request. The others drop it, although the
// test passes "v" every time.
void TestRequestRecords::myPageEvents_data() {
    QTest::addColumn<QString>("event");
    QTest::addColumn<uint>("type");
    QTest::addColumn<bool>("keepsValue");
    QTest::newRow("notice") << MypageView::REQUEST_NOTICE << MyPageRequestData::NOTICE << false;
    QTest::newRow("nick") << MypageView::CHANGE_NICK << MyPageRequestData::CHANGE_NICK << true;
    QTest::newRow("pw") << MypageView::CHANGE_PW << MyPageRequestData::CHANGE_PW << true;
    QTest::newRow("cha") << MypageView::CHANGE_CHA << MyPageRequestData::CHANGE_CHA << true;
    QTest::newRow("master view") << MypageView::MASTER_CARD_VIEW << MyPageRequestData::MASTER_CARD_VIEW << true;
    QTest::newRow("master list") << MypageView::MASTER_CARD_LIST << MyPageRequestData::MASTER_CARD_LIST << false;
    QTest::newRow("sign out") << MypageView::SIGN_OUT << MyPageRequestData::SIGN_OUT << false;
    QTest::newRow("data only") << "DATA_ONLY" << MyPageRequestData::DATA_ONLY << false;
    QTest::newRow("unknown") << "CHANGE_NICK" << 0u << false;  // the bare name is no my-page event
}

void TestRequestRecords::myPageEvents() {
    QFETCH(QString, event);
    QFETCH(bool, keepsValue);
    const MyPageRequestData r = MyPageRequestData::setCustomEvent(event, "v");
    QTEST(r.type, "type");
    QCOMPARE(r.attribute1, keepsValue ? QString("v") : QString());
    MyPageRequestData main;
    // setMain hands back a record, so the type can be read straight from the call.
    QCOMPARE(main.setMain().type, MyPageRequestData::MAIN);
}

// The same record is used twice on purpose: setMasterStudy must replace the lesson code "812" with
// "0", not leave it behind.
void TestRequestRecords::studyRequests() {
    StudyRequestData r;
    r.setDefaultStudy("812");
    QCOMPARE(r.type, StudyRequestData::DEFAULT_STUDY);
    QCOMPARE(r.lessonCode, QString("812"));
    r.setMasterStudy();
    QCOMPARE(r.type, QString("MASTER_STUDY"));
    QCOMPARE(r.lessonCode, QString("0"));
}

QTEST_GUILESS_MAIN(TestRequestRecords)
#include "tst_RequestRecords.moc"
