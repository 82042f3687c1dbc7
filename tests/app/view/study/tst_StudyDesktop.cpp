#include "DesktopStudyFixture.h"
#include "app/view/study/CardBackGround.h"
#include "app/view/study/PointIcon.h"
#include "app/view/study/StudyBackGround.h"
#include "app/view/study/StudyTop.h"

#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/ComponentType.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/view/common/character/Cha.h"
#include "app/control/TemplateTable.h"
#include "app/view/study/Card.h"
#include "app/view/study/CardSideTab.h"
#include "app/view/study/DeckNavi.h"
#include "app/view/study/QuickMenu.h"
#include "app/view/study/RightInfo.h"
#include "app/view/study/SideReport.h"
#include "app/view/study/StudyBackGroundDesktop.h"
#include "app/view/study/WaveReadyDesktop.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/TextField.h"

#include <QtTest>

using namespace zel;
using zeltest::DeskTemplateDouble;
using zeltest::DesktopStudyFixture;

namespace {
// A background code as the shell receives it.
int bgCode(const mvc::Notification& note) {
    if (const auto* u = note.bodyAs<uint>()) return int(*u);
    if (const auto* i = note.bodyAs<int>()) return *i;
    return -1;
}

const QStringList HEARD = {ZelCMD::STUDY_NEXT_CARD, BaseView::CHANGE_BG, BaseView::PRESS_REMOVE_EVENT,
                           BaseView::PRESS_ADD_EVENT, StudyView::START_TEST_TEMPLATE, ZelCMD::START_FRONT};
} // namespace

// The desktop study screen: its side parts and their places, the step screens on layer 2, the
// backgrounds of review waves, the reset that keeps the clock going, and what it passes on (the
// wheel, keys, the timed template's pause) to the wave-ready panel and the card on show only.
class tst_StudyDesktop : public QObject {
    Q_OBJECT

    std::unique_ptr<DesktopStudyFixture> m_run;
    StudyDesktop& view() { return m_run->view(); }
    void send(const QString& name, std::any body = {}) { m_run->send(name, std::move(body)); }
    QString clock() const { return m_run->view().rightInfo() ? m_run->ui->text(QStringLiteral("study.RightInfo.timeTf")) : QString(); }

private Q_SLOTS:
    void init() { m_run = std::make_unique<DesktopStudyFixture>(HEARD); }
    void cleanup() { m_run.reset(); }

    void theSidePartsStandUnderTheLayersInTheirPlaces() {
        QVERIFY(dynamic_cast<StudyDesktop*>(m_run->mediator->study().get()));
        const auto& v = view();
        QStringList order;
        for (int i = 0; i < v.numChildren(); ++i) order << v.getChildAt(i)->name();
        QCOMPARE(order, (QStringList{QStringLiteral("StudyBackGroundDesktop"), QStringLiteral("cha"), QStringLiteral("QuickMenu"),
                                     QStringLiteral("RightInfo"), QStringLiteral("DeckNavi"), QStringLiteral("layer1"),
                                     QStringLiteral("layer2"), QStringLiteral("layer3")}));
        QCOMPARE(v.rightInfo()->x(), 980.0);
        QCOMPARE(v.deckNavi()->x(), 351.0);
        QCOMPARE(v.deckNavi()->y(), 924.0);
        QCOMPARE(m_run->ui->text(QStringLiteral("study.RightInfo.nickTf")), QStringLiteral("kim01"));
        // One step screen at a time on layer 2.
        send(StudyView::MAKE_WAVE_READY);
        QVERIFY(std::dynamic_pointer_cast<WaveReadyDesktop>(v.currentSection()));
        m_run->showCard();
        QCOMPARE(v.stepLayer()->numChildren(), 1);
        QCOMPARE(v.currentSection(), std::static_pointer_cast<korvane7::Section>(v.card()));
        QVERIFY(v.card()->sideTab());
    }

    // Wave kinds one after another in short- and long-term study: the shell's background and the
    // screen's own frame switch at the first card of a review wave and back at the first card of the
    // next wave that is not one.
    void reviewWavesSwitchBothBackgrounds_data() {
        QTest::addColumn<bool>("longTerm");
        QTest::addColumn<uint>("back");
        QTest::newRow("short-term") << false << uint(BaseView::BG_DEFAULT);
        QTest::newRow("long-term") << true << uint(BaseView::BG_LONG_STUDY);
    }
    void reviewWavesSwitchBothBackgrounds() {
        QFETCH(bool, longTerm);
        QFETCH(uint, back);
        ZelCtrl::gi().isSL = longTerm;
        const auto bg = view().background();
        m_run->showCard(DeckType::DECK1, true);
        QCOMPARE(m_run->notes->count(BaseView::CHANGE_BG), 1);
        QCOMPARE(bgCode(m_run->notes->last(BaseView::CHANGE_BG)), int(BaseView::BG_REVIEW));
        QCOMPARE(bg->frame(), StudyBackGroundDesktop::FRAME_REVIEW);
        m_run->showCard(DeckType::DECK2, true);
        QCOMPARE(m_run->notes->count(BaseView::CHANGE_BG), 1);
        m_run->showCard(DeckType::DECK2, false);
        QCOMPARE(m_run->notes->count(BaseView::CHANGE_BG), 2);
        QCOMPARE(bgCode(m_run->notes->last(BaseView::CHANGE_BG)), int(back));
        QCOMPARE(bg->frame(), StudyBackGroundDesktop::FRAME_STUDY);
    }

    // A reset builds the side parts anew; the new clock goes on from the time the old one wrote.
    void aResetRebuildsTheSidePartsAndTheClockGoesOn() {
        m_run->showCard(DeckType::DECK1, true);
        QVERIFY(view().isReviewBg());
        const auto oldInfo = view().rightInfo();
        m_run->advance(5000);
        QCOMPARE(clock(), QStringLiteral("00:10:05"));
        send(StudyView::RESET);
        QVERIFY(oldInfo->isDisposed());
        QVERIFY(!oldInfo->isRun());
        QVERIFY(view().rightInfo() != oldInfo);
        QVERIFY(!view().isReviewBg());
        QCOMPARE(view().background()->frame(), StudyBackGroundDesktop::FRAME_STUDY);
        QCOMPARE(view().numChildren(), 8);
        m_run->advance(1000);
        QCOMPARE(clock(), QStringLiteral("00:10:06"));
        QCOMPARE(ZelCtrl::gi().todayStudyTime, QStringLiteral("00:10:06"));
        // The study events still reach the screen.
        m_run->notes->clear();
        korvane7::CustomEvent event(StudyView::CUSTOM_EVENT, korvane7::CustomEventData(StudyView::EVENT_WAIT_READY_OK));
        view().stepLayer()->dispatchEvent(event);
        QCOMPARE(m_run->notes->count(ZelCMD::STUDY_NEXT_CARD), 1);
    }

    // The wheel, the number keys, Enter and other keys reach the card on show; a card replaced by
    // the next step, or gone, gets nothing; with neither panel nor card the wheel does nothing.
    void inputReachesTheCardOnShowOnly() {
        send(BaseView::SET_DELTA, -3);
        m_run->showCard();
        auto first = DeskTemplateDouble::last();
        send(BaseView::SET_DELTA, -3);
        m_run->ui->key(50);
        m_run->ui->key(13);
        m_run->ui->key(65);
        QCOMPARE(first->deltas, (QList<double>{-3}));
        QCOMPARE(first->keys, (QList<int>{50, 13, 65}));
        send(StudyView::MAKE_WAVE_READY);
        send(BaseView::SET_DELTA, 3);
        m_run->ui->key(49);
        QCOMPARE(first->deltas.size(), 1);
        QCOMPARE(first->keys.size(), 3);
    }

    // The desktop review card's "next" sends the quick fade: the card leaves to the right at once
    // and the next card is asked for as soon as it is at rest.
    void theQuickFadeDrivesTheCardOutAndTheStudyGoesOn() {
        m_run->showCard(DeckType::DECK1, true);
        const auto card = view().card();
        m_run->frames(20);
        QCOMPARE(card->x(), 0.0);
        m_run->notes->clear();
        DeskTemplateDouble::last()->report(StudyView::EVENT_FADE_OUT_CARD_QUICK);
        m_run->frames(10);
        QCOMPARE(card->x(), double(Card::OUT_X_DESKTOP));
        m_run->advance(1);
        QCOMPARE(m_run->notes->count(ZelCMD::STUDY_NEXT_CARD), 1);
        QVERIFY(card->isDisposed());
    }

    // The report panel pauses a timed template while it is open; closing it with the card as the
    // card leaves resumes nothing.
    void aReportOpenWhenTheCardLeavesResumesNoTemplate() {
        m_run->showCard(DeckType::DECK1);
        ZelCtrl::gi().cardData->componentType = ComponentType::TEST_CHOICE_EK;
        const auto double_ = DeskTemplateDouble::last();
        m_run->frames(40);
        ZEL_UI(*m_run->ui, tap(QStringLiteral("study.card.CardSideTab.reportBtn")));
        QCOMPARE(double_->pauses, 1);
        QCOMPARE(m_run->notes->count(BaseView::PRESS_REMOVE_EVENT), 1);
        view().card()->dispose();
        QCOMPARE(m_run->notes->count(BaseView::PRESS_ADD_EVENT), 1);
        QCOMPARE(m_run->notes->count(StudyView::START_TEST_TEMPLATE), 1);
        QCOMPARE(double_->resumes, 0);
    }

    // Escape starts the main menu once, whatever is on show: the wave-ready panel, a card, a card
    // whose report panel was opened (the keys are off meanwhile) and closed again.
    void escapeStartsTheMainMenuOnce() {
        auto fronts = [this] { return m_run->notes->count(ZelCMD::START_FRONT); };
        send(StudyView::MAKE_WAVE_READY);
        m_run->ui->key(rt::KeyCode::ESCAPE);
        QCOMPARE(fronts(), 1);
        m_run->showCard();
        m_run->frames(40);
        m_run->ui->key(rt::KeyCode::ESCAPE);
        QCOMPARE(fronts(), 2);
        ZEL_UI(*m_run->ui, tap(QStringLiteral("study.card.CardSideTab.reportBtn")));
        m_run->ui->key(rt::KeyCode::ESCAPE);
        QCOMPARE(fronts(), 2);
        ZEL_UI(*m_run->ui, tap(QStringLiteral("study.SideReport.cancelBtn")));
        m_run->ui->key(rt::KeyCode::ESCAPE);
        QCOMPARE(fronts(), 3);
    }

    // Every reason's point icon starts on the card face, clear of the side tab and the right panel,
    // whether the card's template is drawn for the desktop or a phone one stands in scaled; the
    // star's point hangs over the star.
    void pointIconsStartOnTheCardFace_data() {
        QTest::addColumn<bool>("desktopLayout");
        QTest::newRow("desktop template") << true;
        QTest::newRow("phone template standing in") << false;
    }
    void pointIconsStartOnTheCardFace() {
        QFETCH(bool, desktopLayout);
        for (const QString& type : TemplateTable::types())
            TemplateTable::replaceForTests(type, {[] {
                auto made = std::make_shared<DeskTemplateDouble>();
                zeltest::TemplateDouble::made().push_back(made);
                return std::shared_ptr<CardTemplate>(made);
            }, {}, desktopLayout});
        for (int code = 1; code <= 18; ++code) ZelCtrl::gi().pointData.setData(QString::number(code), QStringLiteral("5"));
        m_run->showCard();
        m_run->frames(40);
        const auto card = view().card();
        const auto template_ = DeskTemplateDouble::last();
        QCOMPARE(template_->isMobile, !desktopLayout);
        const QRectF face = card->bg()->getBounds(nullptr);
        const QRectF tab = card->sideTab()->getBounds(nullptr);
        const QRectF panel = view().rightInfo()->getBounds(nullptr);
        auto popUp = [&](int code) -> QRectF {
            template_->report(StudyView::EVENT_SEND_POINT_LIST, std::make_shared<QStringList>(QStringList{QString::number(code)}));
            const auto icon = std::dynamic_pointer_cast<PointIcon>(view().getChildAt(view().numChildren() - 1));
            return icon ? icon->getBounds(nullptr) : QRectF();
        };
        for (int code = 1; code <= 18; ++code) {
            const QRectF at = popUp(code);
            const QString where = QStringLiteral("reason %1 at %2, %3").arg(code).arg(at.x()).arg(at.y());
            QVERIFY2(!at.isEmpty() && face.contains(at), qPrintable(where));
            QVERIFY2(!at.intersects(tab) && !at.intersects(panel), qPrintable(where));
        }
        const QRectF star = template_->getChildByName(QStringLiteral("forgetBtn"))->getBounds(nullptr);
        const QRectF starPoint = popUp(1);
        QVERIFY(starPoint.intersects(star));
        QVERIFY(starPoint.center().x() > star.left() && starPoint.center().x() < star.right());
        QVERIFY(starPoint.top() < star.top());
    }

    // The wave-ready panel refills the right panel twice from ZelCtrl, with the same figures.
    void theWaveReadyPanelRefillsTheRightPanel() {
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.point = 900;
        ctrl.pointTotal = QStringLiteral("1200");
        ctrl.pointToday = QStringLiteral("35");
        ctrl.studyAmtToday = QStringLiteral("42");
        send(StudyView::MAKE_WAVE_READY);
        QCOMPARE(m_run->ui->text(QStringLiteral("study.RightInfo.totalPointTf")), QStringLiteral("900"));
        QCOMPARE(m_run->ui->text(QStringLiteral("study.RightInfo.todayPointTf")), QStringLiteral("35"));
        QCOMPARE(m_run->ui->text(QStringLiteral("study.RightInfo.todayStudyTf")), QStringLiteral("42"));
        send(StudyView::REFRESH_RIGHT_INFO, QStringLiteral("1250_85"));
        QCOMPARE(m_run->ui->text(QStringLiteral("study.RightInfo.totalPointTf")), QStringLiteral("1250"));
        QCOMPARE(ctrl.pointToday, QStringLiteral("85"));
    }

    // The shell's activity check: TIMER_START however often keeps one clock; TIMER_STOP holds it.
    void theActivityCheckStopsAndStartsTheClock() {
        for (int i = 0; i < 5; ++i) {
            send(StudyView::TIMER_START);
            m_run->advance(600);
        }
        QCOMPARE(clock(), QStringLiteral("00:10:03"));
        send(StudyView::TIMER_STOP);
        m_run->advance(5000);
        QCOMPARE(clock(), QStringLiteral("00:10:03"));
        send(StudyView::TIMER_START);
        m_run->advance(1000);
        QCOMPARE(clock(), QStringLiteral("00:10:04"));
    }
};

QTEST_MAIN(tst_StudyDesktop)
#include "tst_StudyDesktop.moc"
