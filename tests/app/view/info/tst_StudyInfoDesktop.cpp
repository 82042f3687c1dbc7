/*
 * Feeds the statistics screen made-up replies on a headless stage and checks what a user would see
 * and what the app would be told. Each test builds its own InfoRun, hands the view a record
 * through makeStudyInfo or an empty ranking through makeRankinfo, then reads text fields by
 * instance name, the graph's geometry or the recorded notifications. The form and the member name
 * live in the shared ZelCtrl, so the fixture sets both before it builds the view.
 */
#include "app/ZelFacade.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/InfoData.h"
#include "app/view/info/InfoGraph.h"
#include "app/view/info/RankinfoPage.h"
#include "app/view/info/StudyInfoDesktop.h"
#include "app/view/info/StudyInfoPageDesktop.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "support/NoteRecorder.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QJsonObject>
#include <QtTest>

using namespace zel;

namespace {

// Today's amount is the only thing that varies. The seven week rows carry fixed counts, so
// nameAndCounts can expect week totals of 7 × 10 = 70, 7 × 4 = 28 and 7 × 1 = 7.
InfoData record(int amount) {
    InfoData data;
    data.setDefaultData(korvane7::JsonReader(QJsonObject{{"TodayStudyAmt", QString::number(amount)}, {"TodayShortCnt", "12"},
                                                         {"TodayLongCnt", "7"}, {"TodayMasterCnt", "3"}}));
    // Amounts climb from 40 to 280, which makes the last day the week's largest; desktopGraph
    // relies on that.
    for (int day = 1; day <= 7; ++day)
        data.pushList(korvane7::JsonReader(QJsonObject{{"LearnDt", QStringLiteral("2026-01-0%1").arg(day)},
                                                       {"StudyAmt", QString::number(day * 40)}, {"ShortCnt", "10"},
                                                       {"LongCnt", "4"}, {"MasterCnt", "1"}}));
    return data;
}

// The statistics screen's desktop form on the desktop stage (a Monday).
class InfoRun {
public:
    InfoRun() : host(1280, 960), ui(host, run.clock()) {
        rt::SymbolLibrary::instance().loadAll();
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.setForm(zel::AppForm::desktop());
        ZelCtrl::gi().memName = QStringLiteral("김하늘");
        ZelFacade::gi(); // the app's hub is the run's before anything registers
        notes = zeltest::NoteRecorder::install({ZelCMD::START_FRONT});
        view = std::make_shared<StudyInfoDesktop>();
        host.addChild(view);
    }
    // Needs a makeStudyInfo call first: the cast's result is dereferenced unchecked, and it is
    // null for any other kind of page.
    StudyInfoPageDesktop& page() const { return *std::dynamic_pointer_cast<StudyInfoPageDesktop>(view->studyPage()); }

    // Members are built in this order: the driver takes the stage and the run's clock, so both
    // must stand before it.
    zeltest::RunScope run;
    rt::HeadlessStage host;
    zeltest::UiDriver ui;
    std::shared_ptr<zeltest::NoteRecorder> notes;
    std::shared_ptr<StudyInfoDesktop> view;
};

} // namespace

class TestStudyInfoDesktop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Today's percent of the 200-card line, cut down.
    void progressSentence_data() {
        QTest::addColumn<int>("amount");
        QTest::addColumn<QString>("percent");
        // 150 of 200 is 75%. 250 gives 125%, so there is no cap at 100, and 1 gives 0.5, which is
        // cut to 0 rather than rounded up.
        QTest::newRow("150") << 150 << "75%";
        QTest::newRow("250") << 250 << "125%";
        QTest::newRow("1") << 1 << "0%";
    }
    void progressSentence() {
        QFETCH(int, amount);
        QFETCH(QString, percent);
        InfoRun f;
        f.view->makeStudyInfo(record(amount));
        QCOMPARE(f.ui.text("studyAmtTf"), percent);
        // The date, then the sentence on one line: each part after the end of the one before.
        const auto date = f.ui.findAs<rt::TextField>("todayDateTf");
        const auto front = f.ui.findAs<rt::TextField>("studyAmtFrontTf");
        const auto per = f.ui.findAs<rt::TextField>("studyAmtTf");
        const auto back = f.ui.findAs<rt::TextField>("studyAmtBackTf");
        QCOMPARE(date->text(), QStringLiteral("2026.01.05. MON /"));
        // The next field starts at the date's width, not its text width, so this margin of 10 is
        // the gap the reader sees.
        QCOMPARE(date->width(), date->textWidth() + 10);
        QCOMPARE(front->x(), date->x() + date->width());
        QCOMPARE(per->x(), front->x() + front->textWidth() + 10);
        QCOMPARE(back->x(), per->x() + per->textWidth() + 3);
    }

    // The name's closing "님" is black; an empty name leaves " 님" alone.
    void nameAndCounts_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("named") << "김하늘";
        QTest::newRow("empty") << "";
    }
    void nameAndCounts() {
        QFETCH(QString, name);
        InfoRun f;
        // The fixture has already written its own name, so this must come after it and before
        // makeStudyInfo fills the field.
        ZelCtrl::gi().memName = name;
        f.view->makeStudyInfo(record(150));
        const auto nick = f.ui.findAs<rt::TextField>("nickTf");
        QCOMPARE(nick->text(), name + QStringLiteral(" 님"));
        // The fallbacks are picked to fail: a missing colour reads as 1 here, which is not black,
        // and as 0 in the next check, which is.
        QCOMPARE(nick->getTextFormat(nick->length() - 1).color.value_or(1), 0x000000u);
        if (!name.isEmpty()) QVERIFY(nick->getTextFormat(0).color.value_or(0) != 0x000000u);
        const QStringList counts = {f.ui.text("shortTf"),     f.ui.text("longTf"),     f.ui.text("masterTf"),
                                    f.ui.text("weekShortTf"), f.ui.text("weekLongTf"), f.ui.text("weekMasterTf")};
        QCOMPARE(counts, (QStringList{"12", "7", "3", "70", "28", "7"}));
    }

    // The desktop graph: bars at most 250 high, the pointer 150 from the ring's centre.
    void desktopGraph() {
        InfoRun f;
        f.view->makeStudyInfo(record(50));
        const InfoGraph& graph = *f.page().infoGraph();
        // Bars count from zero, so this is the seventh day with its 280, standing at the full
        // height.
        QCOMPARE(graph.bar(6)->height(), 250.0);
        const QPointF centre = graph.ringCentre();
        const QPointF pointer(graph.pointer()->x(), graph.pointer()->y());
        QCOMPARE(std::round(std::hypot(pointer.x() - centre.x(), pointer.y() - centre.y())), 150.0);
    }

    // Two ranking replies reuse one page; a statistics reply between makes the next one new.
    void rankingPageReuse() {
        InfoRun f;
        f.view->makeRankinfo({});
        // Kept so that the replaced page can still be compared and asked for its parent at the
        // end.
        const auto first = f.view->rankPage();
        f.view->makeRankinfo({});
        QCOMPARE(f.view->rankPage(), first);
        f.view->makeStudyInfo(record(10));
        f.view->makeRankinfo({});
        QVERIFY(f.view->rankPage() != first);
        QVERIFY(!first->parent());
    }

    void backLeadsToTheMenu() {
        InfoRun f;
        f.view->makeStudyInfo(record(10));
        f.view->goPrev();
        QCOMPARE(f.notes->names, QStringList{ZelCMD::START_FRONT});
    }
};

QTEST_MAIN(TestStudyInfoDesktop)
#include "tst_StudyInfoDesktop.moc"
