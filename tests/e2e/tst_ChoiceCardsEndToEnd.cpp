#include "app/ZelFacade.h"
#include "app/ZelMobileMain.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/view/study/Card.h"
#include "app/view/study/StudyMediator.h"
#include "app/view/study/StudyMobile.h"
#include "app/view/study/template/TestChoice.h"
#include "app/view/study/template/component/ChoiceModule.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "standin/StandinService.h"
#include "support/NoteRecorder.h"
#include "support/PersonJourney.h"
#include "support/StandinAppFixture.h"
#include "support/UiDriver.h"

#include <QtTest>

using namespace zel;


// A wave of timed choice cards from start-up, by taps only, against the stand-in in-process: the
// learner's words due in deck D8 are dealt to TEST_CHOICE_KE; each is started on its ready panel
// and answered by tapping a row, the first one wrong; the engine books each card once and the wave
// reaches the service, which moves the right ones on and keeps the wrong one back.
class tst_ChoiceCardsEndToEnd : public QObject {
    Q_OBJECT

    zeltest::StandinAppFixture m_app;
    std::unique_ptr<rt::HeadlessStage> m_host;
    std::unique_ptr<zeltest::UiDriver> m_ui;
    std::shared_ptr<ZelMobileMain> m_document;

    static std::shared_ptr<TestChoice> currentTest() {
        auto mediator = mvc::Facade::instance().retrieveMediatorAs<StudyMediator>(StudyMediator::NAME);
        auto view = mediator ? std::dynamic_pointer_cast<StudyMobile>(mediator->study()) : nullptr;
        auto card = view ? view->card() : nullptr;
        auto test = card ? std::dynamic_pointer_cast<TestChoice>(card->component()) : nullptr;
        return test && !test->isDisposed() && !test->isLockEvent ? test : nullptr; // dealt, not answered yet
    }
    QString storedDeck(qint64 memIdx, qint64 wordIdx) {
        const auto row = m_app.service().store().selectOne(
            QStringLiteral("SELECT deck FROM member_cards WHERE member_idx = ? AND word_idx = ?"), {memIdx, wordIdx});
        return row ? row->value(QStringLiteral("deck")).toString() : QString();
    }

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() {
        QVERIFY(m_app.setUp());
        m_host = std::make_unique<rt::HeadlessStage>();
        m_ui = std::make_unique<zeltest::UiDriver>(*m_host, m_app.clock());
    }
    void cleanup() {
        mvc::Facade::reset();
        m_document.reset();
        m_ui.reset();
        m_host.reset();
        m_app.tearDown();
    }

    void aWaveOfTimedChoiceCardsByTaps() {
        zeltest::UiDriver& ui = *m_ui;
        m_document = std::make_shared<ZelMobileMain>();
        m_host->addChild(m_document);
        m_document->start();
        auto notes = zeltest::NoteRecorder::install({ZelCMD::STUDY_CHECK_ANSWER, ZelCMD::STUDY_SAVE_WAVE});
        // The learner's own lesson, its short-term study, today's aim, the first wave.
        QVERIFY2(zeltest::journey::reachFirstCard(ui, QStringLiteral("learner"), QStringLiteral("learner1234")),
                 qPrintable(ui.error()));

        const qint64 memIdx = ZelCtrl::gi().memIdx;
        QList<qint64> right, wrong;
        for (int n = 0; n < 20; ++n) {
            // The wave's cards one after the other, until the wave-ready screen of the next.
            if (!ui.waitUntil([&ui] { return currentTest() != nullptr || ui.isShown(QStringLiteral("study.WaveReady")); }, 20000,
                              QStringLiteral("a timed card")) ||
                !currentTest())
                break;
            auto test = currentTest();
            const WordCardPtr dealt = ZelCtrl::gi().cardData;
            QCOMPARE(dealt->componentType, QStringLiteral("TEST_CHOICE_KE"));
            // A word met again (the missed one, later in the study) ends the first round.
            if (right.contains(qint64(dealt->wIdx)) || wrong.contains(qint64(dealt->wIdx))) break;
            if (ui.isShown(QStringLiteral("goBtn")) || !test->isPassPopup()) {
                ZEL_UI(ui, waitForTappable(QStringLiteral("goBtn"), 3000));
                ZEL_UI(ui, tap(QStringLiteral("goBtn")));
            }
            ZEL_UI(ui, waitUntil([&] { return !test->cModule()->filledRows().isEmpty(); }, 1000, QStringLiteral("the rows")));
            const bool answerRight = n > 0;
            int pick = -1;
            for (int i = 0; i < 4 && pick < 0; ++i) {
                const auto row = test->cModule()->row(i);
                if (row->isFilled() && (row->shownText().remove(QLatin1Char('\r')) == dealt->eng) == answerRight) pick = i;
            }
            QVERIFY(pick >= 0);
            ZEL_UI(ui, tap(QStringLiteral("cModule.row%1").arg(pick)));
            (answerRight ? right : wrong) << qint64(dealt->wIdx);
        }
        QVERIFY(right.size() >= 1);
        QCOMPARE(wrong.size(), 1);
        QCOMPARE(notes->count(ZelCMD::STUDY_CHECK_ANSWER), right.size() + wrong.size());
        ZEL_UI(ui, waitUntil([&] { return notes->count(ZelCMD::STUDY_SAVE_WAVE) > 0; }, 60000, QStringLiteral("the wave saved")));
        ZEL_UI(ui, waitUntil([&] { return storedDeck(memIdx, right.first()) != QLatin1String("D8"); }, 60000,
                             QStringLiteral("the wave stored")));
        for (qint64 word : std::as_const(right)) QCOMPARE(storedDeck(memIdx, word), QStringLiteral("L1"));
        QVERIFY(storedDeck(memIdx, wrong.first()) != QLatin1String("L1"));
    }
};

QTEST_MAIN(tst_ChoiceCardsEndToEnd)
#include "tst_ChoiceCardsEndToEnd.moc"
