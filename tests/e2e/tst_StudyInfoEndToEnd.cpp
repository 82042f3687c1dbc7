#include "app/model/ZelCtrl.h"
#include "app/consts/ZelCMD.h"
#include "korvane7/net/DataSubway.h"
#include "standin/StandinService.h"
#include "support/NoteRecorder.h"
#include "support/PersonJourney.h"
#include "support/AppRun.h"
#include "support/TemplateDouble.h"

#include <QtTest>

using namespace zel;
using zeltest::TemplateDouble;
using zeltest::UiDriver;
namespace journey = zeltest::journey;

// QVERIFY2 returns from the enclosing function, so a failed step ends the test there with the
// driver's own message.
#define JOURNEY(step) QVERIFY2(step, qPrintable(ui().error()))

// Today's figures follow the study: the statistics of a member who has not studied yet, a wave
// studied by taps (its cards answered through the template double), then the statistics again,
// as the stand-in stored the wave.
class tst_StudyInfoEndToEnd : public QObject {
    Q_OBJECT

    zeltest::AppRun m_run;
    std::shared_ptr<zeltest::NoteRecorder> m_notes;

    UiDriver& ui() { return *m_run.ui; }
    // Back on the main menu: the guide, shown again as the menu comes back, closed.
    bool onTheMenu() {
        // Either button ends this wait, since the menu may come back with or without the guide;
        // the guide is then closed before the statistics button has to be tappable.
        if (!ui().waitUntil([this] { return ui().isShown(QStringLiteral("Guide.btnClose")) || ui().canTap(QStringLiteral("studyInfoBtn")); },
                            10000, QStringLiteral("the main menu")))
            return false;
        if (ui().isShown(QStringLiteral("Guide.btnClose")) && !ui().tap(QStringLiteral("Guide.btnClose"))) return false;
        return ui().waitForTappable(QStringLiteral("studyInfoBtn"), 5000);
    }
    bool openStatistics() {
        return onTheMenu() && ui().tap(QStringLiteral("studyInfoBtn")) &&
               ui().waitForTappable(QStringLiteral("StudyInfoPage.rankingBtn"), 5000);
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_run.setUp());
        TemplateDouble::resetRules();
        TemplateDouble::installOnEveryType();
        m_notes = zeltest::NoteRecorder::install({ZelCMD::STUDY_SAVE_WAVE});
        QVERIFY2(m_run.startOnKnownDevice(), qPrintable(m_run.ui->error()));
    }
    void cleanup() {
        m_notes.reset();
        TemplateDouble::resetRules();
        m_run.tearDown();
    }

    void aWaveStudiedMovesTodaysFigures() {
        TemplateDouble::rule = [](const WordCardData&) { return TemplateDouble::Answer::Right; };
        JOURNEY(journey::logIn(ui(), QStringLiteral("demo"), QStringLiteral("demo1234")));
        JOURNEY(openStatistics());
        QCOMPARE(ui().text(QStringLiteral("infoGraph.aimTf")), QStringLiteral("0"));
        QCOMPARE(ui().text(QStringLiteral("shortTf")), QStringLiteral("0"));
        ZEL_UI(ui(), tap(QStringLiteral("StudyInfoPage.prevBtn")));

        JOURNEY(onTheMenu());
        JOURNEY(journey::openLibrary(ui()));
        JOURNEY(journey::openLesson(ui()));
        JOURNEY(journey::startShortTermStudy(ui()));
        JOURNEY(journey::setAim(ui(), 50));
        JOURNEY(journey::startWave(ui()));
        ZEL_UI(ui(), waitUntil([this] { return m_notes->count(ZelCMD::STUDY_SAVE_WAVE) > 0; }, 10 * 60 * 1000, QStringLiteral("the wave's end")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("study.top.mainMenuBtn"), 60000));
        // The save note can come before the reply to the upload. Without this wait the statistics
        // could be asked for before the store holds the wave.
        ZEL_UI(ui(), waitUntil([] { return korvane7::DataSubway::activeCount() == 0; }, 60000, QStringLiteral("the upload")));
        ZEL_UI(ui(), tap(QStringLiteral("study.top.mainMenuBtn")));

        JOURNEY(openStatistics());
        // The expected figures come from the store because they depend on how many cards the wave
        // dealt.
        const auto stored = m_run.app.service().store().selectOne(
            QStringLiteral("SELECT study_amt, short_cnt FROM member_days WHERE member_idx = 1001 AND day = '2026-01-05'"));
        QVERIFY(stored && !stored->isEmpty());
        const int amount = stored->value(QStringLiteral("study_amt")).toInt();
        // An amount of 0 would match the figures of the first visit, so the comparisons below
        // would prove nothing.
        QVERIFY(amount > 0);
        QCOMPARE(ui().text(QStringLiteral("infoGraph.aimTf")), QString::number(amount));
        QCOMPARE(ui().text(QStringLiteral("shortTf")), stored->value(QStringLiteral("short_cnt")).toString());
        // Percentage of 200 in whole numbers: an amount of 25 gives 2500 / 200 = 12.
        QCOMPARE(ui().text(QStringLiteral("progressPerMc.tf")), QString::number(amount * 100 / 200));
        QCOMPARE(ui().text(QStringLiteral("infoGraph.value6")), QString::number(amount));
    }
};

QTEST_MAIN(tst_StudyInfoEndToEnd)
#include "tst_StudyInfoEndToEnd.moc"
