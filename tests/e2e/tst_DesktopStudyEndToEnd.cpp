#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/TemplateTable.h"
#include "app/view/study/Card.h"
#include "app/view/study/DeckInfoDesktop.h"
#include "app/view/study/StudyDesktop.h"
#include "app/view/study/StudyMediator.h"
#include "app/view/study/WaveReadyDesktop.h"
#include "app/view/common/ScrollPane.h"
#include "korvane7/net/DataSubway.h"
#include "mvc/Facade.h"
#include "standin/StandinService.h"
#include "support/AppRun.h"
#include "support/NoteRecorder.h"
#include "support/PersonJourney.h"
#include "support/TemplateDouble.h"

#include <QSet>
#include <QtTest>

using namespace zel;
using zeltest::TemplateDouble;
using zeltest::UiDriver;
namespace journey = zeltest::journey;

#define JOURNEY(step) QVERIFY2(step, qPrintable(ui().error()))

namespace {

// A template answered from the keyboard, as the desktop's choice templates are: a number key
// picks (1 the right answer, any other a wrong one), Enter gives the pick.
class KeyAnsweredTemplate : public TemplateDouble {
public:
    void pressNumber(int keyCode) override { m_pick = keyCode; }
    void pressEnter() override {
        if (m_pick) pick(m_pick == 49 || m_pick == 97);
    }

private:
    int m_pick = 0;
};

std::shared_ptr<StudyDesktop> studyView() {
    auto mediator = mvc::Facade::instance().retrieveMediatorAs<StudyMediator>(StudyMediator::NAME);
    return mediator ? std::dynamic_pointer_cast<StudyDesktop>(mediator->study()) : nullptr;
}

} // namespace

// A whole default study on the desktop form by the pointer, the wheel and the keyboard, against the
// stand-in in-process: the main menu's study button, today's aim, the wave-ready panel with its deck
// contents scrolled by the wheel, a wave answered by the number keys and Enter, the settings from the
// card's side tab and a card error report mid-wave, and the study left by Escape. The stand-in keeps
// every answer once and the report with its card's word index.
class tst_DesktopStudyEndToEnd : public QObject {
    Q_OBJECT

    zeltest::AppRun m_run{AppForm::desktop()};
    std::shared_ptr<zeltest::NoteRecorder> m_notes;

    UiDriver& ui() { return *m_run.ui; }
    standin::Store& store() { return m_run.app.service().store(); }
    QPointF centreOf(const QString& path) { return ui().find(path)->getBounds(nullptr).center(); }
    void shot(const QString& name) {
        const QString dir = qEnvironmentVariable("ZEL_SHOTS");
        if (!dir.isEmpty()) m_run.host->savePng(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_run.setUp());
        TemplateDouble::resetRules();
        for (const QString& type : TemplateTable::types())
            TemplateTable::replaceForTests(type, {[] {
                auto made = std::make_shared<KeyAnsweredTemplate>();
                TemplateDouble::made().push_back(made);
                return std::shared_ptr<CardTemplate>(made);
            }, {}});
        m_notes = zeltest::NoteRecorder::install({ZelCMD::STUDY_CHECK_ANSWER, ZelCMD::STUDY_SAVE_WAVE, StudyView::MAKE_CARD,
                                                 ZelCMD::START_FRONT, ZelCMD::COMMON_REQUEST});
        QVERIFY2(m_run.startOnKnownDevice(), qPrintable(m_run.ui->error()));
    }
    void cleanup() {
        m_notes.reset();
        TemplateDouble::resetRules();
        m_run.tearDown();
    }

    void aWholeWaveByThePointerTheWheelAndTheKeys() {
        JOURNEY(journey::logIn(ui(), QStringLiteral("learner"), QStringLiteral("learner1234")));
        const qint64 memIdx = ZelCtrl::gi().memIdx;
        const auto before = store().select(QStringLiteral("SELECT idx FROM study_uploads WHERE member_idx = ?"), {memIdx});
        const qsizetype uploadsBefore = before ? before->size() : 0;
        // The main menu's study button: the learner's last lesson, in the default study.
        ZEL_UI(ui(), tap(QStringLiteral("FrontMenuDesktop.studyBtn")));
        ui().advance(50);
        if (ui().isShown(QStringLiteral("ChoiceStudyTypePopup"))) ZEL_UI(ui(), tap(QStringLiteral("ChoiceStudyTypePopup.dStudyBtn")));
        ZEL_UI(ui(), waitUntil([this] { return ui().isShown(QStringLiteral("study.RightInfo")); }, 10000, QStringLiteral("the study screen")));
        ZEL_UI(ui(), waitUntil([this] { return ui().isShown(QStringLiteral("study.SetAim")) ||
                                               ui().isShown(QStringLiteral("study.WaveReadyDesktop")); },
                               30000, QStringLiteral("the aim screen or the wave-ready panel")));
        if (ui().isShown(QStringLiteral("study.SetAim"))) JOURNEY(journey::setAim(ui(), 80));

        // The deck contents: opened, scrolled by the wheel, closed.
        ZEL_UI(ui(), waitForTappable(QStringLiteral("study.WaveReadyDesktop.showDeckInfoBtn"), 30000));
        shot(QStringLiteral("1-wave-ready"));
        ZEL_UI(ui(), tap(QStringLiteral("study.WaveReadyDesktop.showDeckInfoBtn")));
        ui().advance(DeckInfoDesktop::FIRST_OPEN_MS);
        // The fullest deck is opened, so that the wheel has rows to move.
        int fullest = 0;
        for (int i = 1; i <= 8; ++i)
            if (ZelCtrl::gi().getDeck(DeckType::getDeckNameAt(QString::number(i)))->size() >
                ZelCtrl::gi().getDeck(DeckType::getDeckNameAt(QString::number(fullest)))->size())
                fullest = i;
        ZEL_UI(ui(), tap(QStringLiteral("study.DeckInfoDesktop.deck%1").arg(fullest)));
        auto ready = std::dynamic_pointer_cast<WaveReadyDesktop>(studyView()->currentSection());
        QVERIFY(ready);
        const auto decks = ready->deckInfoDesktop();
        QVERIFY(decks->rows().size() >= 5);
        m_run.host->wheel(centreOf(QStringLiteral("study.DeckInfoDesktop.maskMc")), -1);
        QCOMPARE(decks->pane()->position(), 1);
        ui().frames(30);
        shot(QStringLiteral("2-deck-contents"));
        ZEL_UI(ui(), tap(QStringLiteral("study.DeckInfoDesktop.closeBtn")));
        QVERIFY(decks->isDisposed());

        // The wave starts by Enter once ready, and is answered card by card by the keys.
        ZEL_UI(ui(), waitForTappable(QStringLiteral("study.WaveReadyDesktop.startWaveBtn"), 30000));
        ui().key(13);
        QSet<uint> answered;
        uint reported = 0;
        int shown = 0;
        while (m_notes->count(ZelCMD::STUDY_SAVE_WAVE) == 0) {
            ZEL_UI(ui(), waitUntil([this, shown] { return m_notes->count(StudyView::MAKE_CARD) > shown ||
                                                          m_notes->count(ZelCMD::STUDY_SAVE_WAVE) > 0; },
                                   30000, QStringLiteral("the next card")));
            if (m_notes->count(ZelCMD::STUDY_SAVE_WAVE) > 0) break;
            shown = m_notes->count(StudyView::MAKE_CARD);
            ZEL_UI(ui(), waitForTappable(QStringLiteral("study.card.CardSideTab.settingBtn"), 5000));
            const WordCardPtr card = ZelCtrl::gi().cardData;
            ui().frames(40);
            shot(QStringLiteral("3-card-%1").arg(shown));
            if (shown == 1) {
                // The settings mid-wave: a wave of 12 from the next wave on.
                ZEL_UI(ui(), tap(QStringLiteral("study.card.CardSideTab.settingBtn")));
                ZEL_UI(ui(), tap(QStringLiteral("study.SideSetting.waveGap3")));
                shot(QStringLiteral("4-settings"));
                ZEL_UI(ui(), tap(QStringLiteral("study.SideSetting.closeBtn")));
                QCOMPARE(ZelCtrl::gi().waveGap, 6u);
            } else if (shown == 2) {
                ZEL_UI(ui(), tap(QStringLiteral("study.card.CardSideTab.reportBtn")));
                ZEL_UI(ui(), type(QStringLiteral("study.SideReport.mentTf"), QStringLiteral("wrong meaning")));
                shot(QStringLiteral("5-report"));
                ZEL_UI(ui(), tap(QStringLiteral("study.SideReport.submitBtn")));
                reported = card->wIdx;
            }
            ui().key(49);
            ui().key(13);
            answered.insert(card->wIdx);
        }
        QVERIFY(answered.size() >= 2);
        ZEL_UI(ui(), waitForTappable(QStringLiteral("study.WaveReadyDesktop.startWaveBtn"), 60000));
        ZEL_UI(ui(), waitUntil([] { return korvane7::DataSubway::activeCount() == 0; }, 60000, QStringLiteral("the uploads")));

        // The report is on the card error board with its card's word index.
        const auto posts = store().select(
            QStringLiteral("SELECT content FROM board_posts WHERE board_idx = 4 AND member_idx = ? ORDER BY idx DESC LIMIT 1"), {memIdx});
        QVERIFY(posts && !posts->isEmpty());
        QCOMPARE(posts->first().value(QStringLiteral("content")).toString(), QString::number(reported) + QStringLiteral("|wrong meaning"));
        // Every answer is stored once: one upload of the wave's cards.
        const auto uploads = store().select(QStringLiteral("SELECT cards FROM study_uploads WHERE member_idx = ? ORDER BY idx"), {memIdx});
        QVERIFY(uploads);
        QCOMPARE(uploads->size(), uploadsBefore + 1);
        QCOMPARE(uploads->last().value(QStringLiteral("cards")).toInt(), int(answered.size()));
        QCOMPARE(m_notes->count(ZelCMD::STUDY_CHECK_ANSWER), m_notes->count(StudyView::MAKE_CARD));

        // Escape leaves for the main menu, which starts once (the login started it once before).
        const int frontsBefore = m_notes->count(ZelCMD::START_FRONT);
        ui().key(27);
        ZEL_UI(ui(), waitUntil([] { return !studyView(); }, 10000, QStringLiteral("the study's end")));
        ui().advance(1000);
        QCOMPARE(m_notes->count(ZelCMD::START_FRONT), frontsBefore + 1);
        QVERIFY(!ui().find(QStringLiteral("study")));
    }
};

QTEST_MAIN(tst_DesktopStudyEndToEnd)
#include "tst_DesktopStudyEndToEnd.moc"
