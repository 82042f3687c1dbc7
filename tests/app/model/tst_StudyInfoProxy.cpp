/*
 * Checks how StudyInfoProxy turns a statistics reply into the figures of the info screen, which
 * request each kind of information leads to, and what happens to replies it cannot use. The
 * figures are tested by calling learnInfoOf directly on a built reply, with a flag that selects
 * the member's or the guest's figures. The request tests use a scripted service instead, whose
 * replies arrive when the run is advanced, so a test can act while a reply is still pending.
 */
#include "app/GuestCtrl.h"
#include "app/consts/InfoView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/InfoRequestCommand.h"
#include "app/model/StudyInfoProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/InfoRequestData.h"
#include "korvane7/data/JsonReader.h"
#include "mvc/Facade.h"
#include "support/NoteRecorder.h"
#include "support/RunScope.h"
#include "support/ScriptedService.h"

#include <QJsonDocument>
#include <QUrl>
#include <QtTest>

using namespace zel;
using zeltest::NoteRecorder;

namespace {

// A statistics reply with today's amount and the given day amounts ("null" for a missing one).
korvane7::JsonReader learnReply(const QString& today, const QStringList& days) {
    // The amounts go in unquoted, so "null" becomes a JSON null and "150" a number. The counts
    // deliberately mix text, number and empty text. The date has room for one digit, which allows
    // up to nine days.
    QStringList rows;
    for (int i = 0; i < days.size(); ++i)
        rows << QStringLiteral(R"({"LearnDt":"2026-01-0%1","StudyAmt":%2,"ShortCnt":"2","LongCnt":1,"MasterCnt":""})")
                    .arg(i + 1)
                    .arg(days.at(i));
    // Today's amount is quoted, so "x" still gives valid JSON. The two-argument arg() fills both
    // places in one pass, so a percent sign inside the rows would not be taken for a place marker.
    const QString json = QStringLiteral(R"({"Table":[{"Table":[{"TodayStudyAmt":"%1","TodayShortCnt":"4","TodayLongCnt":"","TodayMasterCnt":2}]},{"Table":[%2]}]})")
                             .arg(today, rows.join(QLatin1Char(',')));
    return korvane7::JsonReader(QJsonDocument::fromJson(json.toUtf8()).object());
}

// The page and the two ranking variables of each request sent, "page RankingType/Focus".
QStringList sent(const rt::InProcessHttpTransport& transport) {
    QStringList out;
    for (const rt::HttpRequest& request : transport.sent()) {
        QStringList names;
        // "-" stays for a request that carries no such variable, as in "MyLearnInfoV2.aspx -/-
        // MemIdx,dummy".
        QString type = QStringLiteral("-");
        QString focus = QStringLiteral("-");
        for (const auto& [name, value] : request.variables) {
            // RequestId is left out of the names, so the expected strings need not list it. The
            // others keep the order they were sent in, and that order is part of the comparison.
            if (name == QLatin1String("RequestId")) continue;
            names << name;
            if (name == QLatin1String("RankingType")) type = value;
            if (name == QLatin1String("Focus")) focus = value;
        }
        out << QUrl(request.url).fileName() + QLatin1Char(' ') + type + QLatin1Char('/') + focus + QLatin1Char(' ') +
                   names.join(QLatin1Char(','));
    }
    return out;
}

} // namespace

// QtTest pairs a slot with the one of the same name ending in _data and runs it once for each row,
// so the two names must change together.
class TestStudyInfoProxy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statisticsRecord_data();
    void statisticsRecord();
    void dayRowsGiveDatesValuesAndSums();
    void aGuestSeesItsOwnFigures();
    void requestsByKind_data();
    void requestsByKind();
    void unreadableRepliesChangeNothing_data();
    void unreadableRepliesChangeNothing();
};

void TestStudyInfoProxy::statisticsRecord_data() {
    QTest::addColumn<QString>("today");
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<double>("percent");
    QTest::addColumn<uint>("maxWeek");
    // The percent is half of today's amount without its fraction: 99 gives 49.5, cut to 49. The
    // week's scale is its largest day, here 320, but not below 200, as the next row shows with
    // days of 10 and 199.
    QTest::newRow("99 is 49 percent") << "99" << QStringList{"150", "320", "90"} << 49.0 << 320u;
    QTest::newRow("200 is 100 percent") << "200" << QStringList{"10", "199"} << 100.0 << 200u;
    // A percent above 100 is not capped, and 450.7 loses its fraction in the scale.
    QTest::newRow("450 is 225 percent") << "450" << QStringList{"450.7"} << 225.0 << 450u;
    QTest::newRow("a null day changes no scale") << "0" << QStringList{"null", "120"} << 0.0 << 200u;
    QTest::newRow("an unreadable amount is 0 percent") << "x" << QStringList{} << 0.0 << 200u;
}

void TestStudyInfoProxy::statisticsRecord() {
    QFETCH(QString, today);
    QFETCH(QStringList, days);
    QFETCH(double, percent);
    QFETCH(uint, maxWeek);
    zeltest::RunScope run;
    const auto data = StudyInfoProxy::learnInfoOf(learnReply(today, days), false);
    QVERIFY(data);
    QCOMPARE(data->todayPercent, percent);
    QCOMPARE(data->maxWeek, maxWeek);
    // The amount is passed on as the reply's own text, so "x" stays "x" even though its percent is
    // 0.
    QCOMPARE(data->todayProgressAmt, today);
}

void TestStudyInfoProxy::dayRowsGiveDatesValuesAndSums() {
    zeltest::RunScope run;
    const auto data = StudyInfoProxy::learnInfoOf(learnReply(QStringLiteral("30"), {"150", "null", "90"}), false);
    QVERIFY(data);
    // "2026-01-01" is shortened to month and day, "01.01".
    QCOMPARE(data->weekDate, (QStringList{"01.01", "01.02", "01.03"}));
    QCOMPARE(data->weekValue, (QStringList{"150", "0", "90"}));
    // Three rows with a short count of "2" give 6, and three with a long count of 1 give 3, so
    // text and numbers add up alike.
    QCOMPARE(data->cntShortWeek, 6);
    QCOMPARE(data->cntLongWeek, 3);
    QCOMPARE(data->cntMasterWeek, 0); // empty counts are 0
    QCOMPARE(data->cntShortToday, 4);
    QCOMPARE(data->cntLongToday, 0);
    QCOMPARE(data->cntMasterToday, 2);
}

void TestStudyInfoProxy::aGuestSeesItsOwnFigures() {
    zeltest::RunScope run;
    // The guest's figures live in a shared object, so they are cleared before this test fills them
    // and again at its end.
    GuestCtrl::resetForTests();
    GuestCtrl& guest = GuestCtrl::gi();
    // Six earlier days and today make the seven values expected below. The order is reversed on
    // the way, so 250 comes first.
    guest.weekList = {80, 90, 100, 110, 120, 250};
    guest.todayLearn = 99;
    guest.dStudyWord = 7;
    guest.lStudyWord = 3;
    guest.mWord = 1;
    // The reply's amounts, 500 and 1 to 7, match none of the guest's, so a figure taken from the
    // wrong source would fail the checks.
    const auto data = StudyInfoProxy::learnInfoOf(learnReply(QStringLiteral("500"), {"1", "2", "3", "4", "5", "6", "7"}), true);
    QVERIFY(data);
    QCOMPARE(data->todayProgressAmt, QStringLiteral("99"));
    QCOMPARE(data->todayPercent, 49.0);
    QCOMPARE(data->cntShortToday, 7);
    QCOMPARE(data->cntMasterToday, 1);
    QCOMPARE(data->weekDate.size(), 7);
    // The earlier days from the last to the first, then today; the reply's figures are not used.
    QCOMPARE(data->weekValue, (QStringList{"250", "120", "110", "100", "90", "80", "99"}));
    QCOMPARE(data->maxWeek, 250u);
    // For a guest this is the sum of the week's values: 250 + 120 + 110 + 100 + 90 + 80 + 99 =
    // 849.
    QCOMPARE(data->cntShortWeek, 849);
    QCOMPARE(data->cntLongWeek, 0);
    GuestCtrl::resetForTests();
}

// In the expected strings the first number is the period, 1 for today and 2 for the week, and the
// second is 1 for the ranks around the member and 0 for the top.
void TestStudyInfoProxy::requestsByKind_data() {
    QTest::addColumn<uint>("kind");
    QTest::addColumn<QStringList>("requests");
    QTest::newRow("statistics") << InfoRequestData::STUDY << QStringList{"MyLearnInfoV2.aspx -/- MemIdx,dummy"};
    QTest::newRow("today's top") << InfoRequestData::RANK_TODAY_ALL
                                 << QStringList{"Ranking.aspx 1/0 MemIdx,RankingType,Focus,dummy"};
    QTest::newRow("the week's top") << InfoRequestData::RANK_WEEKLY_ALL
                                    << QStringList{"Ranking.aspx 2/0 MemIdx,RankingType,Focus,dummy"};
    QTest::newRow("around me today") << InfoRequestData::RANK_TODAY_ME
                                     << QStringList{"Ranking.aspx 1/1 MemIdx,RankingType,Focus,dummy"};
    QTest::newRow("around me this week") << InfoRequestData::RANK_WEEKLY_ME
                                         << QStringList{"Ranking.aspx 2/1 MemIdx,RankingType,Focus,dummy"};
    QTest::newRow("all time: nothing") << InfoRequestData::RANK_TOTAL_ALL << QStringList{};
    QTest::newRow("all time around me: nothing") << InfoRequestData::RANK_TOTAL_ME << QStringList{};
}

void TestStudyInfoProxy::requestsByKind() {
    QFETCH(uint, kind);
    QFETCH(QStringList, requests);
    zeltest::RunScope run;
    zeltest::ScriptedService service;
    ZelCtrl::gi().memIdx = 1002;
    mvc::Facade& hub = mvc::Facade::instance();
    hub.registerCommand(ZelCMD::STUDYINFO_REQUEST, [] { return std::make_shared<InfoRequestCommand>(); });
    hub.registerProxy(std::make_shared<StudyInfoProxy>());
    // The notification goes through the command to the proxy, so both have to be registered before
    // it is sent.
    hub.sendNotification(ZelCMD::STUDYINFO_REQUEST, InfoRequestData(kind));
    run.advance(10);
    QCOMPARE(sent(*service.transport), requests);
    // The all-time kinds send nothing, and first() must not be called on an empty list.
    if (!requests.isEmpty()) QCOMPARE(service.lastValue(QUrl(service.transport->sent().first().url).fileName(), "MemIdx"), "1002");
}

void TestStudyInfoProxy::unreadableRepliesChangeNothing_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("not JSON") << QByteArray("<html>");
    QTest::newRow("no tables") << QByteArray(R"({"RetCode":"0"})");
    // Both keys are present with the wrong type, because the same body is served to the statistics
    // page and to the ranking page.
    QTest::newRow("a table that is no list") << QByteArray(R"({"Table":"x","Ranking":{}})");
}

void TestStudyInfoProxy::unreadableRepliesChangeNothing() {
    QFETCH(QByteArray, reply);
    zeltest::RunScope run;
    zeltest::ScriptedService service;
    service.reply(QStringLiteral("MyLearnInfoV2.aspx"), reply);
    service.reply(QStringLiteral("Ranking.aspx"), reply);
    const auto notes = NoteRecorder::install({InfoView::MAKE_INFO, InfoView::MAKE_RANKING});
    auto proxy = std::make_shared<StudyInfoProxy>();
    mvc::Facade::instance().registerProxy(proxy);
    proxy->requestLearnInfo();
    proxy->requestRanking(InfoRequestData(InfoRequestData::RANK_TODAY_ALL));
    run.advance(10);
    QVERIFY(notes->names.isEmpty());
    // A reply after the screen went reaches nobody.
    service.reply(QStringLiteral("Ranking.aspx"), R"({"Ranking":[]})");
    // The run is not advanced before the proxy is removed, so the reply is still on its way when
    // the proxy goes.
    proxy->requestRanking(InfoRequestData(InfoRequestData::RANK_TODAY_ALL));
    mvc::Facade::instance().removeProxy(StudyInfoProxy::NAME);
    // The test holds a pointer of its own, so removing the proxy from the hub would not be enough
    // to end it.
    proxy.reset();
    run.advance(10);
    QVERIFY(notes->names.isEmpty());
}

QTEST_MAIN(TestStudyInfoProxy)
#include "tst_StudyInfoProxy.moc"
