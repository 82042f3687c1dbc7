/*
 * Taps and types in the desktop study view as a user would and checks what the card's side tab and
 * its settings and report panels do. Each run starts with a timed card slid into place, and
 * controls are found by dotted paths. Results are read from the recorded notes, the flags in
 * ZelCtrl and the frames of the check marks. The report tests also watch the template double's
 * pauses and resumes, which must keep step with the notes that take the keys away and give them
 * back.
 */
#include "DesktopStudyFixture.h"
#include "app/view/study/IconDeckPosition.h"
#include "app/view/study/IconPin.h"
#include "app/view/study/IconRemainCard.h"
#include "app/view/study/InfoWordClass.h"
#include "app/view/study/WordClassMini.h"

#include "app/model/ZelCtrl.h"
#include "app/consts/BaseView.h"
#include "app/consts/ComponentType.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ZelCMD.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/view/study/Card.h"
#include "app/view/study/CardSideTab.h"
#include "app/view/study/SideReport.h"
#include "app/view/study/SideSetting.h"
#include "runtime/display/MovieClip.h"

#include <QtTest>

using namespace zel;
using zeltest::DeskTemplateDouble;

namespace {
// The full paths of the tab and its panels; a child is reached by adding a dot and its name.
const QString TAB = QStringLiteral("study.card.CardSideTab");
const QString SETTING = QStringLiteral("study.card.SideSetting");
const QString REPORT = QStringLiteral("study.card.SideReport");
} // namespace

// The desktop card's side tab and its two panels: the settings saved at once, and the card error
// report with the keys off and the timed template paused while it lives.
class tst_CardSideTab : public QObject, zeltest::DesktopStudyCase {
    Q_OBJECT

    QList<const CommonRequestData*> requests(int type) {
        // The pointers are borrowed from the recorded notes, so they are for use while the fixture
        // lives.
        QList<const CommonRequestData*> out;
        for (const auto& note : m_run->notes->notes)
            if (note.getName() == ZelCMD::COMMON_REQUEST)
                if (const auto* r = note.bodyAs<CommonRequestData>(); r && r->type == type) out << r;
        return out;
    }
    // Frame 2 is a check switched on and frame 1 switched off. The settings panel must be open,
    // since the found clip is used directly.
    int frameOf(const QString& check) { return ui().findAs<rt::MovieClip>(SETTING + QLatin1Char('.') + check)->currentFrame(); }
    QString lastPopup() {
        const auto* popup = m_run->notes->last(BaseView::POPUP_OPEN).bodyAs<PopupData>();
        return popup ? popup->popupMsg : QString();
    }
    void showTimedCard() {
        // The card has to be on show first, because the next lines write a timed type and a word
        // index over the current one. The index 1234 is the number that comes back in the report
        // test.
        m_run->showCard(DeckType::DECK2);
        ZelCtrl::gi().cardData->componentType = ComponentType::TEST_CHOICE_KE;
        ZelCtrl::gi().cardData->wIdx = 1234;
        m_run->frames(40); // slid in
    }

private Q_SLOTS:
    void init() {
        // The four names are the notes that the tests below count or read.
        start({ZelCMD::COMMON_REQUEST, BaseView::POPUP_OPEN, BaseView::PRESS_REMOVE_EVENT, BaseView::PRESS_ADD_EVENT});
        ZelCtrl& ctrl = ZelCtrl::gi();
        // Set to the opposite of what the tests choose, so that a change can be seen: a gap of 5
        // becomes 6, sentence writing becomes choice and new cards become random.
        ctrl.waveGap = 5;
        ctrl.isDeck8WriteMode = true;
        ctrl.isRandomNewWord = false;
        showTimedCard();
    }
    void cleanup() { stop(); }

    // Each option saves the whole settings string at once, its check on and the others off.
    void anOptionIsSavedAtOnce_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("other");
        QTest::newRow("wave of 6") << "waveGap3" << "waveGapChoice3" << "waveGapChoice2";
        QTest::newRow("preview first") << "aTypeFalseBtn" << "aTypeCheck2" << "aTypeCheck1";
        QTest::newRow("deck 8 choice") << "d8ChoiceBtn" << "d8Check2" << "d8Check1";
        QTest::newRow("no ready popup") << "testPopupBtn2" << "testPopupChoice2" << "testPopupChoice1";
    }
    void anOptionIsSavedAtOnce() {
        QFETCH(QString, button);
        QFETCH(QString, check);
        QFETCH(QString, other);
        ZEL_UI(ui(), tap(TAB + QStringLiteral(".settingBtn")));
        QVERIFY(requests(CommonRequestData::SETTING_STATE).isEmpty()); // opening saves nothing
        ZEL_UI(ui(), tap(SETTING + QLatin1Char('.') + button));
        QCOMPARE(requests(CommonRequestData::SETTING_STATE).size(), 1);
        QCOMPARE(frameOf(check), 2);
        QCOMPARE(frameOf(other), 1);
        ZEL_UI(ui(), tap(SETTING + QLatin1Char('.') + button)); // the same again saves again
        QCOMPARE(requests(CommonRequestData::SETTING_STATE).size(), 2);
        const ZelCtrl& ctrl = ZelCtrl::gi();
        // The row "preview first" has no flag check here; its proof is the saved request and the
        // two check frames.
        if (button == QLatin1String("waveGap3")) QCOMPARE(ctrl.waveGap, 6u);
        if (button == QLatin1String("testPopupBtn2")) QVERIFY(!ctrl.isTestChoicePopup);
        if (button == QLatin1String("d8ChoiceBtn")) QVERIFY(!ctrl.isDeck8WriteMode);
    }

    // Opened in easy mode: two saves, new cards random and deck 8 choice, both rows locked; back to
    // normal mode keeps random and sets sentence writing.
    void easyModeHoldsTheNewCardAndDeck8Choices() {
        ZelCtrl& ctrl = ZelCtrl::gi();
        // Set before the panel is opened, because opening is what corrects the two choices;
        // outside easy mode the same tap saves nothing.
        ctrl.isEasyMode = true;
        ZEL_UI(ui(), tap(TAB + QStringLiteral(".settingBtn")));
        QCOMPARE(requests(CommonRequestData::SETTING_STATE).size(), 2);
        QVERIFY(ctrl.isRandomNewWord);
        QVERIFY(!ctrl.isDeck8WriteMode);
        QVERIFY(!ui().canTap(SETTING + QStringLiteral(".d8SenBtn")));
        QVERIFY(!ui().canTap(SETTING + QStringLiteral(".aTypeFalseBtn")));
        ZEL_UI(ui(), tap(SETTING + QStringLiteral(".normalModeBtn")));
        QVERIFY(!ctrl.isEasyMode);
        QVERIFY(ctrl.isRandomNewWord);
        QVERIFY(ctrl.isDeck8WriteMode);
        QCOMPARE(frameOf(QStringLiteral("d8Check1")), 2);
        QCOMPARE(frameOf(QStringLiteral("normalModeCheck")), 2);
        QVERIFY(ui().canTap(SETTING + QStringLiteral(".d8ChoiceBtn")));
    }

    void anInstitutionMemberCannotChangeTheMode() {
        // The tap is not blocked but answered with a popup; the mode and the saved settings stay
        // as they were.
        ZelCtrl::gi().isVaskMember = true;
        ZEL_UI(ui(), tap(TAB + QStringLiteral(".settingBtn")));
        ZEL_UI(ui(), tap(SETTING + QStringLiteral(".easyModeBtn")));
        QVERIFY(!ZelCtrl::gi().isEasyMode);
        QVERIFY(requests(CommonRequestData::SETTING_STATE).isEmpty());
        QCOMPARE(lastPopup(), PopupMsg::gi().getMsg(PopupMsg::ASK_MASTER));
    }

    void theLongTermButtonIsActiveOnlyWhenLongTermStudyIsOpen_data() {
        QTest::addColumn<bool>("longTerm");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("active");
        // Being ready is not enough: the button is dead while long-term study is already running.
        QTest::newRow("ready") << false << true << true;
        QTest::newRow("not ready") << false << false << false;
        QTest::newRow("in long-term study") << true << true << false;
    }
    void theLongTermButtonIsActiveOnlyWhenLongTermStudyIsOpen() {
        QFETCH(bool, longTerm);
        QFETCH(bool, ready);
        QFETCH(bool, active);
        ZelCtrl::gi().isSL = longTerm;
        ZelCtrl::gi().setMasterStudyReady(ready);
        ZEL_UI(ui(), tap(TAB + QStringLiteral(".settingBtn")));
        QCOMPARE(ui().canTap(SETTING + QStringLiteral(".goLstudyBtn")), active);
        // Rows with a dead button end here, since there is nothing to tap.
        if (!active) return;
        ZEL_UI(ui(), tap(SETTING + QStringLiteral(".goLstudyBtn")));
        QCOMPARE(lastPopup(), SideSetting::LONG_STUDY_TEXT);
    }

    // A report goes as "word index|text"; the panel closes and gives the keys and the timer back.
    void aReportIsSentWithTheCardsWordIndex() {
        const auto double_ = DeskTemplateDouble::last();
        ZEL_UI(ui(), tap(TAB + QStringLiteral(".reportBtn")));
        QCOMPARE(m_run->notes->count(BaseView::PRESS_REMOVE_EVENT), 1);
        QCOMPARE(double_->pauses, 1);
        ZEL_UI(ui(), type(REPORT + QStringLiteral(".mentTf"), QStringLiteral("abc")));
        QCOMPARE(ui().text(REPORT + QStringLiteral(".mentTf")), QStringLiteral("abc")); // the prompt went at the focus
        ZEL_UI(ui(), tap(REPORT + QStringLiteral(".submitBtn")));
        const auto sent = requests(CommonRequestData::BUG_REPORT);
        QCOMPARE(sent.size(), 1);
        // 1234 is the word index set in showTimedCard. Sending also closes the panel, which is why
        // one add note and one resume are expected.
        QCOMPARE(sent.first()->attribute1, QStringLiteral("1234|abc"));
        QVERIFY(!ui().find(REPORT));
        QCOMPARE(m_run->notes->count(BaseView::PRESS_ADD_EVENT), 1);
        QCOMPARE(double_->resumes, 1);
    }

    void anEmptyReportIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("clearFirst");
        // The first and third rows both type nothing; clearFirst tells them apart. Typing, even an
        // empty text, puts the focus in the field and removes the prompt, so the first row submits
        // with the prompt still there, and it must not pass as a report.
        QTest::newRow("the prompt untouched") << "" << false;
        QTest::newRow("spaces and commas") << " , ,  ," << true;
        QTest::newRow("nothing") << "" << true;
    }
    void anEmptyReportIsRefused() {
        QFETCH(QString, typed);
        QFETCH(bool, clearFirst);
        ZEL_UI(ui(), tap(TAB + QStringLiteral(".reportBtn")));
        if (clearFirst) ZEL_UI(ui(), type(REPORT + QStringLiteral(".mentTf"), typed));
        ZEL_UI(ui(), tap(REPORT + QStringLiteral(".submitBtn")));
        QVERIFY(requests(CommonRequestData::BUG_REPORT).isEmpty());
        // A refusal shows a popup and leaves the panel open, unlike a sent report.
        QCOMPARE(lastPopup(), PopupMsg::gi().getMsg(PopupMsg::BUG_NULL));
        QVERIFY(ui().isShown(REPORT));
    }

    // Each panel covers the card's deck badge whole: no sliver of it shows above the panel.
    void eachPanelCoversTheDeckBadge_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("settings") << QStringLiteral(".settingBtn");
        QTest::newRow("report") << QStringLiteral(".reportBtn");
    }
    void eachPanelCoversTheDeckBadge() {
        QFETCH(QString, button);
        const auto tab = m_run->view().card()->sideTab();
        ZEL_UI(ui(), tap(TAB + button));
        // The conditional needs one type for both branches, hence the casts to the common base.
        // Both bounds are taken against the same null target, so they can be compared, and
        // contains() asks for the whole badge to lie inside.
        const rt::DisplayObject* panel = button == QStringLiteral(".settingBtn") ? static_cast<const rt::DisplayObject*>(tab->setting().get())
                                                                                : static_cast<const rt::DisplayObject*>(tab->report().get());
        const QRectF badge = m_run->view().card()->deckIcon()->getBounds(nullptr);
        QVERIFY2(panel->getBounds(nullptr).contains(badge), qPrintable(button));
    }

    // The settings over an open report hide it; keys stay off and the template paused until the
    // report button closes it and opens a new one.
    void theReportStaysOpenBehindTheSettings() {
        const auto double_ = DeskTemplateDouble::last();
        const auto tab = m_run->view().card()->sideTab();
        ZEL_UI(ui(), tap(TAB + QStringLiteral(".reportBtn")));
        // Kept here so that the old panel can still be examined after the tab has replaced it.
        const auto first = tab->report();
        ZEL_UI(ui(), tap(TAB + QStringLiteral(".settingBtn")));
        QVERIFY(!first->visible());
        QVERIFY(!first->isDisposed());
        QCOMPARE(m_run->notes->count(BaseView::PRESS_ADD_EVENT), 0);
        QCOMPARE(double_->resumes, 0);
        ZEL_UI(ui(), tap(TAB + QStringLiteral(".reportBtn")));
        QVERIFY(first->isDisposed());
        QVERIFY(!tab->setting()->visible());
        // Opening the first report gave one remove note and one pause, and the settings changed
        // neither. The last tap closed the old report, with one add note and one resume, and
        // opened a new one, which makes two removes and two pauses.
        QCOMPARE(m_run->notes->count(BaseView::PRESS_ADD_EVENT), 1);
        QCOMPARE(m_run->notes->count(BaseView::PRESS_REMOVE_EVENT), 2);
        QCOMPARE(double_->resumes, 1);
        QCOMPARE(double_->pauses, 2);
    }
};

QTEST_MAIN(tst_CardSideTab)
#include "tst_CardSideTab.moc"
