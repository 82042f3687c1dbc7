#include "DesktopStudyFixture.h"

#include "app/consts/DeckType.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/ScrollBar.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/study/DeckInfo.h"
#include "app/view/study/DeckInfoDesktop.h"
#include "app/view/study/WaveReadyDesktop.h"
#include "runtime/display/TextField.h"

#include <QtTest>

using namespace zel;
using zeltest::DesktopStudyFixture;

namespace {
const QString READY = QStringLiteral("study.WaveReadyDesktop");
const QString START = QStringLiteral("study.WaveReadyDesktop.startWaveBtn");
const QString DECKS_BUTTON = QStringLiteral("study.WaveReadyDesktop.showDeckInfoBtn");
} // namespace

// The desktop wave-ready panel and the deck contents panel it opens: waiting and ready, the start
// by click or Enter, the one-card wave, the long-term offer, and the deck lists with the wheel and
// the scroll bar.
class tst_WaveReadyDesktop : public QObject, zeltest::DesktopStudyCase {
    Q_OBJECT

    std::shared_ptr<WaveReadyDesktop> panel() { return std::dynamic_pointer_cast<WaveReadyDesktop>(m_run->view().currentSection()); }
    void showPanel() { m_run->send(StudyView::MAKE_WAVE_READY); }
    void waveCollected(int cards) {
        ZelCtrl& ctrl = ZelCtrl::gi();
        for (int i = 0; i < cards; ++i) ctrl.deckWave->append(WordCardData::create());
        ctrl.isFlowCollectOk = true;
        ctrl.isSoundLoadComplete = true;
    }
    std::shared_ptr<DeckInfoDesktop> openDecks() {
        if (!ui().tap(DECKS_BUTTON)) return nullptr;
        return panel()->deckInfoDesktop();
    }
    double barFraction(const DeckInfoDesktop& decks) {
        const auto& bar = decks.pane()->bar();
        return (bar->thumb()->y() - ScrollBar::MIN) / bar->max();
    }

private Q_SLOTS:
    void init() {
        start({ZelCMD::STUDY_NEXT_CARD, ZelCMD::STUDY_LONG, ZelCMD::START_STUDY});
        ZelCtrl::gi().studyType = ZelCtrl::STUDY_TYPE_DEFAULT;
        ZelCtrl::gi().setCurrentAim(30);
    }
    void cleanup() { stop(); }

    // Enter before the wave is ready does nothing; after it, Enter starts the wave once.
    void enterStartsTheWaveOnlyOnceReady() {
        showPanel();
        QVERIFY(!ui().isShown(START));
        ui().key(13);
        m_run->advance(1000);
        QCOMPARE(m_run->notes->count(ZelCMD::STUDY_NEXT_CARD), 0);
        waveCollected(3);
        m_run->advance(1000);
        QVERIFY(ui().isShown(START));
        QCOMPARE(ui().text(READY + QStringLiteral(".ment2Field")), WaveReady::READY_TEXT);
        QCOMPARE(ui().find(START)->x(), 570.0);
        ui().key(13);
        ui().key(13);
        QCOMPARE(m_run->notes->count(ZelCMD::STUDY_NEXT_CARD), 1);
    }

    void theStartButtonStartsTheWave() {
        waveCollected(3);
        showPanel();
        ZEL_UI(ui(), tap(START));
        QCOMPARE(m_run->notes->count(ZelCMD::STUDY_NEXT_CARD), 1);
    }

    // A wave of one card starts by itself at the first check and sets last-word mode.
    void aOneCardWaveStartsByItself() {
        showPanel();
        waveCollected(1);
        m_run->advance(1000);
        QCOMPARE(m_run->notes->count(ZelCMD::STUDY_NEXT_CARD), 1);
        QVERIFY(ZelCtrl::gi().isLastWord);
        QVERIFY(!ui().isShown(START));
    }

    // The aim line highlights the aim's digits; right after the aim screen it begins otherwise.
    void theAimLineHighlightsTheAim() {
        ZelCtrl::gi().fromWhere = QStringLiteral("SetAim");
        ZelCtrl::gi().setCurrentAim(0);
        showPanel();
        const auto line = ui().findAs<rt::TextField>(READY + QStringLiteral(".ment0Field"));
        QCOMPARE(line->text(), QStringLiteral("학습 목표량은 0개 입니다."));
        QCOMPARE(line->getTextFormat(8).color, std::optional<quint32>(WaveReady::AIM_NUMBER_COLOUR));
        showPanel();
        QVERIFY(ui().text(READY + QStringLiteral(".ment0Field")).startsWith(QStringLiteral("남은 학습 목표량은 ")));
    }

    void theLongTermOfferAndDeckButtonFollowTheStudy_data() {
        QTest::addColumn<bool>("longTerm");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("deckButton");
        QTest::newRow("default, long-term ready") << false << true << true << true;
        QTest::newRow("default, not ready") << false << false << false << true;
        QTest::newRow("long-term study") << true << true << false << false;
    }
    void theLongTermOfferAndDeckButtonFollowTheStudy() {
        QFETCH(bool, longTerm);
        QFETCH(bool, ready);
        QFETCH(bool, offered);
        QFETCH(bool, deckButton);
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.isSL = longTerm;
        if (longTerm) ctrl.studyType = ZelCtrl::STUDY_TYPE_LONG;
        ctrl.setMasterStudyReady(ready);
        showPanel();
        QCOMPARE(ui().isShown(READY + QStringLiteral(".goLstudyBtn")), offered);
        QCOMPARE(ui().isShown(DECKS_BUTTON), deckButton);
    }

    // Two clicks open two panels, one over the other; the wheel reaches the last one while it is
    // open, and nothing once it is closed.
    void theWheelReachesTheLastDeckPanelOpened() {
        DesktopStudyFixture::fillDeck(DeckType::DECK1, 8);
        showPanel();
        m_run->send(BaseView::SET_DELTA, -3); // no panel: nothing
        const auto first = openDecks();
        QVERIFY(first);
        const auto second = openDecks();
        QVERIFY(second && second != first);
        m_run->advance(1000);
        QCOMPARE(second->rows().size(), 8);
        m_run->send(BaseView::SET_DELTA, -3);
        QCOMPARE(second->pane()->position(), 1);
        QCOMPARE(first->pane()->position(), 0);
        // The last one lies on top: a click on its close button closes it.
        const auto close = second->getChildByName(QStringLiteral("closeBtn"));
        QVERIFY(close);
        m_run->host->tap(close->getBounds(nullptr).center());
        QVERIFY(second->isDisposed());
        QVERIFY(!first->isDisposed());
        m_run->send(BaseView::SET_DELTA, -3);
        QCOMPARE(first->pane()->position(), 0);
        panel()->dispose();
        QVERIFY(first->isDisposed());
    }

    // The deck lists: sorted oldest first, meanings on all but N, the wheel from 5 rows on, and
    // a newly opened deck from its top.
    void theDeckListsScrollRowByRow() {
        DesktopStudyFixture::fillDeck(DeckType::DECK1, 12);
        DesktopStudyFixture::fillDeck(DeckType::DECK2, 4);
        DesktopStudyFixture::fillDeck(DeckType::DECK3, 5);
        DesktopStudyFixture::fillDeck(DeckType::DECKN, 2);
        showPanel();
        const auto decks = openDecks();
        QVERIFY(decks);
        QCOMPARE(decks->openIndex(), QString());
        m_run->advance(1000);
        QCOMPARE(decks->openIndex(), QStringLiteral("1"));
        QCOMPARE(decks->rows().first()->data()->wIdx, 511u); // studied longest ago
        QCOMPARE(decks->rows()[1]->y() - decks->rows()[0]->y(), DeckInfoDesktop::LINE_HEIGHT);
        QCOMPARE(decks->rows().first()->x(), DeckInfoDesktop::ROW_X);
        for (int i = 0; i < 5; ++i) m_run->send(BaseView::SET_DELTA, -3);
        m_run->send(BaseView::SET_DELTA, -2); // moves nothing, sets the bar
        QCOMPARE(decks->pane()->position(), 5);
        QCOMPARE(barFraction(*decks), 0.4); // 5 / 12 cut to tenths
        m_run->send(BaseView::SET_DELTA, -5);
        m_run->send(BaseView::SET_DELTA, -5);
        m_run->send(BaseView::SET_DELTA, -5);
        QCOMPARE(decks->pane()->position(), 12); // every row out of view
        m_run->frames(40);
        QCOMPARE(decks->pane()->content()->y(), -12 * DeckInfoDesktop::LINE_HEIGHT);

        ZEL_UI(ui(), tap(QStringLiteral("study.DeckInfoDesktop.deck3")));
        QCOMPARE(decks->rows().size(), 5);
        QCOMPARE(decks->pane()->position(), 0);
        QCOMPARE(decks->pane()->content()->y(), 0.0);
        QCOMPARE(ui().text(QStringLiteral("study.DeckInfoDesktop.deckTf")), QStringLiteral("3번 데크 단어: 5개"));
        m_run->send(BaseView::SET_DELTA, -3);
        QCOMPARE(decks->pane()->position(), 1);

        ZEL_UI(ui(), tap(QStringLiteral("study.DeckInfoDesktop.deck2")));
        m_run->send(BaseView::SET_DELTA, -3);
        QCOMPARE(decks->pane()->position(), 0); // 4 rows: no wheel

        ZEL_UI(ui(), tap(QStringLiteral("study.DeckInfoDesktop.deck0")));
        QCOMPARE(decks->openIndex(), QStringLiteral("0"));
        QCOMPARE(ui().text(QStringLiteral("study.DeckInfoDesktop.deckTf")), QStringLiteral("뉴 데크 단어: 2개"));
        QCOMPARE(ui().text(QStringLiteral("study.DeckInfoDesktop.row0.korTf")), QString());
        QVERIFY(!ui().canTap(QStringLiteral("study.DeckInfoDesktop.deck9")));
    }

    void anEmptyDeckShowsItsTitleAndNoRows() {
        showPanel();
        const auto decks = openDecks();
        m_run->advance(1000);
        QCOMPARE(ui().text(QStringLiteral("study.DeckInfoDesktop.deckTf")), QStringLiteral("1번 데크 단어: 0개"));
        QVERIFY(decks->rows().isEmpty());
        m_run->send(BaseView::SET_DELTA, -3);
        QCOMPARE(decks->pane()->position(), 0);
        const QPointF thumb = decks->pane()->bar()->thumb()->getBounds(nullptr).center();
        m_run->host->drag(thumb, thumb + QPointF(0, 300));
        QCOMPARE(decks->pane()->position(), 0);
    }

    // A row's examples open beside the panel; a second row's replace the first's.
    void aRowClickShowsItsExamples() {
        auto deck = DesktopStudyFixture::fillDeck(DeckType::DECK1, 3);
        deck->at(2)->exampleBlankFill = QStringLiteral("I ate an (apple).");
        deck->at(1)->exampleBlankFill = QStringLiteral("A (pear) fell.");
        showPanel();
        const auto decks = openDecks();
        m_run->advance(1000);
        ZEL_UI(ui(), tap(QStringLiteral("study.DeckInfoDesktop.row0")));
        const auto firstView = decks->sentenceView();
        QVERIFY(firstView);
        QCOMPARE(firstView->localToGlobal({0, 0}).x(), DeckInfoDesktop::SENTENCE_X); // its place on the stage
        QCOMPARE(ui().text(QStringLiteral("study.SentenceViewDesktop.engTf")), QStringLiteral("I ate an apple."));
        ZEL_UI(ui(), tap(QStringLiteral("study.DeckInfoDesktop.row1")));
        QVERIFY(firstView->isDisposed());
        QCOMPARE(ui().text(QStringLiteral("study.SentenceViewDesktop.engTf")), QStringLiteral("A pear fell."));
    }

    // Closed within its first second, the panel leaves nothing and opens nothing.
    void closingBeforeTheFirstOpeningLeavesNothing() {
        DesktopStudyFixture::fillDeck(DeckType::DECK1, 3);
        showPanel();
        const auto decks = openDecks();
        ZEL_UI(ui(), tap(QStringLiteral("study.DeckInfoDesktop.closeBtn")));
        m_run->advance(2000);
        QVERIFY(decks->isDisposed());
        QVERIFY(decks->rows().isEmpty());
        QVERIFY(!decks->parent());
    }
};

QTEST_MAIN(tst_WaveReadyDesktop)
#include "tst_WaveReadyDesktop.moc"
