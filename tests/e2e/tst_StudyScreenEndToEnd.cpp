#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/view/study/Card.h"
#include "app/view/study/StudyMediator.h"
#include "app/view/study/StudyMobile.h"
#include "korvane7/net/DataSubway.h"
#include "standin/StandinService.h"
#include "support/NoteRecorder.h"
#include "support/PersonJourney.h"
#include "support/AppRun.h"
#include "support/TemplateDouble.h"

#include <QSet>
#include <QtTest>

using namespace zel;
using zeltest::TemplateDouble;
using zeltest::UiDriver;
namespace journey = zeltest::journey;

#define JOURNEY(step) QVERIFY2(step, qPrintable(ui().error()))

// A lesson studied on screen from the main menu, by taps only, against the stand-in in-process:
// today's aim, the wave-ready screen, a wave of cards answered through the template double, the
// wave-ready screen again, the stop; the answers are found in the stand-in's store. Leaving
// mid-slide and mid-upload loses nothing and leaves nothing on the stage.
class tst_StudyScreenEndToEnd : public QObject {
    Q_OBJECT

    zeltest::AppRun m_run;
    std::shared_ptr<zeltest::NoteRecorder> m_notes;

    UiDriver& ui() { return *m_run.ui; }
    static std::shared_ptr<StudyMobile> studyView() {
        auto mediator = mvc::Facade::instance().retrieveMediatorAs<StudyMediator>(StudyMediator::NAME);
        return mediator ? std::dynamic_pointer_cast<StudyMobile>(mediator->study()) : nullptr;
    }
    standin::Store::Rows storedCards(qint64 memIdx) {
        return m_run.app.service().store()
            .select(QStringLiteral("SELECT * FROM member_cards WHERE member_idx = ?"), {memIdx})
            .value_or(standin::Store::Rows{});
    }
    bool uploadsDone() { return ui().waitUntil([] { return korvane7::DataSubway::activeCount() == 0; }, 60000); }

private Q_SLOTS:
    void init() {
        QVERIFY(m_run.setUp());
        TemplateDouble::resetRules();
        TemplateDouble::installOnEveryType();
        m_notes = zeltest::NoteRecorder::install({ZelCMD::STUDY_CHECK_ANSWER, ZelCMD::STUDY_SAVE_WAVE, ZelCMD::COMMON_REQUEST,
                                                 StudyView::MAKE_CARD, StudyView::MAKE_WAVE_READY, ZelCMD::START_FRONT});
        QVERIFY2(m_run.startOnKnownDevice(), qPrintable(m_run.ui->error()));
    }
    void cleanup() {
        m_notes.reset();
        TemplateDouble::resetRules();
        m_run.tearDown();
    }

    void aLessonFromTheMenuThroughTheAimAWaveAndTheStop() {
        // Right for every word but one in four, which is starred (and right when it comes back for review).
        QSet<uint> dealt;
        TemplateDouble::rule = [&dealt](const WordCardData& card) {
            dealt.insert(card.wIdx);
            return card.wIdx % 4 == 3 && !card.isPin() ? TemplateDouble::Answer::Star : TemplateDouble::Answer::Right;
        };
        JOURNEY(journey::logIn(ui(), QStringLiteral("demo"), QStringLiteral("demo1234")));
        const qint64 memIdx = ZelCtrl::gi().memIdx;
        JOURNEY(journey::openLibrary(ui()));
        JOURNEY(journey::openLesson(ui()));
        JOURNEY(journey::startShortTermStudy(ui()));
        JOURNEY(journey::setAim(ui(), 80));
        const auto* aim = m_notes->last(ZelCMD::COMMON_REQUEST).bodyAs<CommonRequestData>();
        QVERIFY(aim && aim->type == CommonRequestData::AIM);
        QCOMPARE(aim->attribute1, QStringLiteral("80"));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("study.WaveReady.startWaveBtn"), 30000));
        QCOMPARE(ui().text(QStringLiteral("study.WaveReady.ment0Field")), QStringLiteral("학습 목표량은 80개 입니다."));
        JOURNEY(journey::startWave(ui()));

        // The wave is answered card by card until the next wave's ready screen.
        ZEL_UI(ui(), waitUntil([this] { return m_notes->count(ZelCMD::STUDY_SAVE_WAVE) > 0; }, 10 * 60 * 1000, QStringLiteral("the wave's end")));
        const QSet<uint> firstWave = dealt;
        ZEL_UI(ui(), waitForTappable(QStringLiteral("study.WaveReady.startWaveBtn"), 10 * 60 * 1000));
        QVERIFY(uploadsDone());
        const int cards = m_notes->count(StudyView::MAKE_CARD);
        QVERIFY(cards > 0);
        QCOMPARE(int(TemplateDouble::made().size()), cards);
        QCOMPARE(m_notes->count(ZelCMD::STUDY_CHECK_ANSWER), cards); // once a card, whatever was pressed
        QVERIFY(ui().text(QStringLiteral("study.WaveReady.ment0Field")).startsWith(QStringLiteral("남은 학습 목표량은 ")));
        // The first wave's answers are in the service's store, one row a word.
        const auto rows = storedCards(memIdx);
        QSet<uint> stored;
        for (const auto& row : rows) stored.insert(row.value(QStringLiteral("word_idx")).toUInt());
        QVERIFY(!firstWave.isEmpty());
        QVERIFY2(stored.contains(firstWave), "a word of the first wave is not stored");
        QVERIFY(dealt.contains(stored));

        // Stop: the top bar's main menu button.
        ZEL_UI(ui(), tap(QStringLiteral("study.top.mainMenuBtn")));
        ZEL_UI(ui(), waitUntil([this] { return ui().isShown(QStringLiteral("libraryBtn")); }, 10000, QStringLiteral("the main menu")));
        QVERIFY(!studyView());
        QVERIFY(!ui().find(QStringLiteral("study")));
        QVERIFY(uploadsDone());
        QVERIFY(storedCards(memIdx).size() >= rows.size());
    }

    // A lesson never studied before, a few waves, home: the main study button goes on with the lesson
    // (its new and short-term cards), not with the "moved to long-term" notice.
    void theMainStudyButtonGoesOnWithANewLessonAfterAFewWaves() {
        TemplateDouble::rule = [](const WordCardData& card) {
            return card.wIdx % 3 == 0 ? TemplateDouble::Answer::Wrong : TemplateDouble::Answer::Right;
        };
        JOURNEY(journey::reachFirstCard(ui()));
        for (int wave = 0; wave < 3; ++wave) {
            ZEL_UI(ui(), waitForTappable(QStringLiteral("study.WaveReady.startWaveBtn"), 10 * 60 * 1000));
            if (wave < 2) JOURNEY(journey::startWave(ui()));
        }
        QVERIFY(uploadsDone());
        ZEL_UI(ui(), tap(QStringLiteral("study.top.mainMenuBtn")));
        // Home: the guide comes over the menu again; the learner closes it.
        ZEL_UI(ui(), waitUntil([this] { return ui().canTap(QStringLiteral("Guide.btnClose")) || ui().canTap(QStringLiteral("studyBtn")); },
                               10000, QStringLiteral("the main menu")));
        if (ui().canTap(QStringLiteral("Guide.btnClose"))) ZEL_UI(ui(), tap(QStringLiteral("Guide.btnClose")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("studyBtn"), 5000));
        const int cardsBefore = m_notes->count(StudyView::MAKE_CARD);
        ZEL_UI(ui(), tap(QStringLiteral("studyBtn")));
        ZEL_UI(ui(), waitUntil([this] { return ui().isShown(QStringLiteral("study.WaveReady")) || ui().isShown(QStringLiteral("CommonPopup")); },
                               30000, QStringLiteral("the study or a popup")));
        QVERIFY2(!ui().isShown(QStringLiteral("CommonPopup")), qPrintable(ui().text(QStringLiteral("CommonPopup.tf"))));
        JOURNEY(journey::startWave(ui()));
        QVERIFY(m_notes->count(StudyView::MAKE_CARD) > cardsBefore);
    }

    // Two cards were left of today's aim of 50: the wave uses them up, the aim reached comes before the
    // next wave, and a further 100 makes today's aim 150 with 100 to go.
    void theAimReachedMidWaveLeadsToAFurtherAim() {
        TemplateDouble::rule = [](const WordCardData&) { return TemplateDouble::Answer::Right; };
        QVERIFY(m_run.app.service().store().exec(
            QStringLiteral("INSERT OR REPLACE INTO aims (member_idx, reg_dt, aim_cnt, aim_max) VALUES (1001, '2026-01-05 08:00:00', 2, 50)")));
        JOURNEY(journey::logIn(ui(), QStringLiteral("demo"), QStringLiteral("demo1234")));
        JOURNEY(journey::openLibrary(ui()));
        JOURNEY(journey::openLesson(ui()));
        JOURNEY(journey::startShortTermStudy(ui()));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("study.WaveReady.startWaveBtn"), 30000));
        QVERIFY(!ui().isShown(QStringLiteral("study.SetAim")));
        QCOMPARE(ui().text(QStringLiteral("study.WaveReady.ment0Field")), QStringLiteral("남은 학습 목표량은 2개 입니다."));
        JOURNEY(journey::startWave(ui()));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("study.PopupFinishAim.goStudyContinueBtn"), 10 * 60 * 1000));
        QVERIFY(m_notes->count(StudyView::MAKE_CARD) >= 2);
        QCOMPARE(ZelCtrl::gi().currentAim(), 0);
        ZEL_UI(ui(), tap(QStringLiteral("study.PopupFinishAim.goStudyContinueBtn")));
        JOURNEY(journey::setAim(ui(), 100));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("study.WaveReady.startWaveBtn"), 30000));
        QCOMPARE(ui().text(QStringLiteral("study.WaveReady.ment0Field")), QStringLiteral("학습 목표량은 100개 입니다."));
        QCOMPARE(ZelCtrl::gi().todayAim(), 150);
        QCOMPARE(ZelCtrl::gi().currentAim(), 100);
        QVERIFY(uploadsDone());
        const auto aim = m_run.app.service().store().selectOne(QStringLiteral("SELECT aim_cnt, aim_max FROM aims WHERE member_idx = 1001"));
        QVERIFY(aim);
        QCOMPARE(aim->value(QStringLiteral("aim_max")).toInt(), 150);
        QCOMPARE(aim->value(QStringLiteral("aim_cnt")).toInt(), 100);
    }

    // The learner's due long-term cards, from the lesson menu's long-term button: no deck panel and no
    // long-term offer on its wave-ready screens; when nothing is left the long-term end leads to the
    // library, and the short-term study after it offers no long-term study.
    void aLongTermStudyRunsToItsEndAndTheOfferEnds() {
        TemplateDouble::rule = [](const WordCardData&) { return TemplateDouble::Answer::Right; };
        JOURNEY(journey::logIn(ui(), QStringLiteral("learner"), QStringLiteral("learner1234")));
        JOURNEY(journey::openLibrary(ui()));
        JOURNEY(journey::openLesson(ui()));
        ZEL_UI(ui(), tap(QStringLiteral("library.lStudyBtn")));
        ZEL_UI(ui(), waitUntil([this] { return ui().isShown(QStringLiteral("study.SetAim")) || ui().isShown(QStringLiteral("study.WaveReady")); },
                               30000, QStringLiteral("the aim or the wave-ready screen")));
        ui().advance(500);
        if (ui().canTap(QStringLiteral("CommonPopup.okBtn"))) ZEL_UI(ui(), tap(QStringLiteral("CommonPopup.okBtn"))); // the long-term notice
        if (ui().isShown(QStringLiteral("study.SetAim"))) JOURNEY(journey::setAim(ui()));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("study.WaveReady.startWaveBtn"), 30000));
        QVERIFY(ZelCtrl::gi().isSL);
        QVERIFY(!ui().find(QStringLiteral("study.DeckInfo")));
        QVERIFY(!ui().isShown(QStringLiteral("study.WaveReady.goLstudyBtn")));
        // Wave after wave until the long-term end.
        for (int waves = 0; !ui().isShown(QStringLiteral("study.StudyStopPopupLong")); ++waves) {
            QVERIFY2(waves < 20, "no end of the long-term study");
            if (ui().canTap(QStringLiteral("study.WaveReady.startWaveBtn"))) ZEL_UI(ui(), tap(QStringLiteral("study.WaveReady.startWaveBtn")));
            ZEL_UI(ui(), waitUntil([this] { return ui().canTap(QStringLiteral("study.WaveReady.startWaveBtn")) ||
                                                   ui().isShown(QStringLiteral("study.StudyStopPopupLong")); },
                                   10 * 60 * 1000, QStringLiteral("the next wave or the end")));
        }
        QVERIFY(m_notes->count(StudyView::MAKE_CARD) > 0);
        QVERIFY(!ZelCtrl::gi().isMasterStudyReady());
        ZEL_UI(ui(), waitForTappable(QStringLiteral("study.StudyStopPopupLong.libraryBtn"), 1000));
        ZEL_UI(ui(), tap(QStringLiteral("study.StudyStopPopupLong.libraryBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("library.LibCategory.prevBtn"), 5000));
        QVERIFY(uploadsDone());
        // A short-term study now: its wave-ready screen offers no long-term study.
        JOURNEY(journey::openLesson(ui()));
        JOURNEY(journey::startShortTermStudy(ui()));
        ZEL_UI(ui(), waitUntil([this] { return ui().isShown(QStringLiteral("study.SetAim")) || ui().isShown(QStringLiteral("study.WaveReady")); },
                               30000, QStringLiteral("the aim or the wave-ready screen")));
        if (ui().isShown(QStringLiteral("study.SetAim"))) JOURNEY(journey::setAim(ui()));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("study.WaveReady.startWaveBtn"), 30000));
        QVERIFY(ui().find(QStringLiteral("study.DeckInfo")));
        QVERIFY(!ui().isShown(QStringLiteral("study.WaveReady.goLstudyBtn")));
    }

    void leavingMidSlideOrMidUploadLosesNothing_data() {
        QTest::addColumn<bool>("midUpload");
        QTest::newRow("a card sliding out, by the main menu button") << false;
        QTest::newRow("the wave's upload in flight, by the back key") << true;
    }
    void leavingMidSlideOrMidUploadLosesNothing() {
        QFETCH(bool, midUpload);
        TemplateDouble::rule = [](const WordCardData&) { return TemplateDouble::Answer::Right; };
        JOURNEY(journey::reachFirstCard(ui()));
        const qint64 memIdx = ZelCtrl::gi().memIdx;
        auto view = studyView();
        if (midUpload) {
            m_run.app.transport().transport()->delayNext(2000, 1, QStringLiteral("/Api/MemberLessonSaveV2.aspx"));
            ZEL_UI(ui(), waitUntil([this] { return m_notes->count(ZelCMD::STUDY_SAVE_WAVE) > 0; }, 10 * 60 * 1000));
            QVERIFY(korvane7::DataSubway::activeCount() > 0);
            ui().key(27);
        } else {
            ZEL_UI(ui(), waitUntil([] {
                auto v = studyView();
                return v && v->card() && v->card()->isMovingX();
            }, 60000, QStringLiteral("a card sliding out")));
            ZEL_UI(ui(), tap(QStringLiteral("study.top.mainMenuBtn")));
        }
        auto card = view->card();
        ZEL_UI(ui(), waitUntil([] { return !studyView(); }, 1000, QStringLiteral("the study gone")));
        QVERIFY(view->isDisposed());
        QVERIFY(!view->parent());
        if (card) QVERIFY(card->isDisposed());
        QVERIFY(uploadsDone());
        ui().advance(5000);
        // What was answered reached the service (the teardown uploads what the wave still held).
        QVERIFY(!storedCards(memIdx).isEmpty());
        const int checks = m_notes->count(ZelCMD::STUDY_CHECK_ANSWER);
        ui().advance(60000);
        QCOMPARE(m_notes->count(ZelCMD::STUDY_CHECK_ANSWER), checks);
        QVERIFY(ui().isShown(QStringLiteral("libraryBtn")));
    }
};

QTEST_MAIN(tst_StudyScreenEndToEnd)
#include "tst_StudyScreenEndToEnd.moc"
