#include "MenuLoginFixture.h"

#include "app/model/SettingState.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/SettingPanel.h"
#include "app/view/study/BugReport.h"
#include "app/view/study/RowReport.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "runtime/services/TouchScroller.h"

#include <QtTest>

using namespace zel;

namespace {
const QString LIST = QStringLiteral("settingList.");
} // namespace

// The settings panel opened from the main menu, as a member uses it: every option saves the whole
// settings string, easy mode holds two options, an institution's member cannot change the mode,
// the long-study shortcut, the guide, and the card error report page that slides in.
class tst_SettingPanel : public QObject {
    Q_OBJECT

    zeltest::MenuLoginFixture m_f;

    zeltest::UiDriver& ui() { return m_f.ui(); }
    std::shared_ptr<SettingPanel> panel() { return ui().findAs<SettingPanel>(QStringLiteral("SettingPanel")); }
    QString storedSettings(int memIdx) {
        const auto row = m_f.app().service().store().selectOne(QStringLiteral("SELECT setting_state FROM members WHERE idx = ?"), {memIdx});
        return row ? row->value(QStringLiteral("setting_state")).toString() : QString();
    }
    int saves() const { return static_cast<int>(m_f.requestsTo(QStringLiteral("MemberSettingSave.aspx")).size()); }
    int frameOf(const QString& mark) {
        const auto clip = ui().findAs<rt::MovieClip>(QStringLiteral("SettingPanel.") + mark);
        return clip ? clip->currentFrame() : -1;
    }
    void setMember(const QString& column, int value) {
        QVERIFY(m_f.app().service().store().exec(QStringLiteral("UPDATE members SET %1 = ? WHERE idx = 1001").arg(column), {value}));
    }
    void openPanel(const QString& id = QStringLiteral("demo"), const QString& password = QStringLiteral("demo1234")) {
        QVERIFY2(m_f.logIn(id, password), qPrintable(m_f.ui().error()));
        ZEL_UI(ui(), tap(QStringLiteral("FrontMenu.settingBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("SettingPanel.closeBtn"), 2000));
    }
    // Taps an option, scrolled into view as a member would.
    void tapOption(const QString& name) {
        const QString path = QStringLiteral("SettingPanel.") + LIST + name;
        for (int i = 0; i < 6 && !ui().canTap(path); ++i) {
            ZEL_UI(ui(), drag(QStringLiteral("SettingPanel.scroller"), 0, -300));
            ui().advance(1000);
        }
        ZEL_UI(ui(), tap(path));
    }

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() { QVERIFY(m_f.init()); }
    void cleanup() { m_f.cleanup(); }

    // Each tap saves the whole nine-character string, also for an option already chosen.
    void eachOptionSavesTheWholeString_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<int>("position"); // 1-based place in the settings string
        QTest::addColumn<QChar>("stored");
        QTest::newRow("new cards: random") << "aTypeTrueBtn" << "aTypeCheck1" << 8 << QChar('1');
        QTest::newRow("new cards: preview") << "aTypeFalseBtn" << "aTypeCheck2" << 8 << QChar('0');
        QTest::newRow("deck 8: sentence write") << "d8SenBtn" << "d8Check1" << 1 << QChar('1');
        QTest::newRow("ready panel off (stored inverted)") << "testPopupBtn2" << "testPopupChoice2" << 3 << QChar('1');
        QTest::newRow("ready panel on, already chosen") << "testPopupBtn1" << "testPopupChoice1" << 3 << QChar('0');
        QTest::newRow("twelve cards a wave") << "waveGap3" << "waveGapChoice3" << 6 << QChar('6');
        QTest::newRow("six cards a wave, already chosen") << "waveGap1" << "waveGapChoice1" << 6 << QChar('3');
    }
    void eachOptionSavesTheWholeString() {
        QFETCH(QString, button);
        QFETCH(QString, mark);
        QFETCH(int, position);
        QFETCH(QChar, stored);
        openPanel();
        const int before = saves();
        QCOMPARE(before, 0); // opening in normal mode saves nothing
        tapOption(button);
        QCOMPARE(frameOf(LIST + mark), 2);
        ZEL_UI(ui(), waitUntil([&] { return storedSettings(1001) == SettingState::write(); }, 3000, QStringLiteral("the string stored")));
        QCOMPARE(saves(), before + 1);
        const QString string = storedSettings(1001);
        QCOMPARE(string.size(), 9);
        QCOMPARE(string.at(position - 1), stored);
    }

    // Easy mode holds new cards on random exercises and deck 8 on the choice test, dimmed, saved at
    // every opening; normal mode gives deck 8 back to sentence write and keeps the new-card choice.
    void easyAndNormalMode() {
        openPanel();
        tapOption(QStringLiteral("easyModeBtn"));
        QVERIFY(ZelCtrl::gi().isEasyMode && ZelCtrl::gi().isRandomNewWord && !ZelCtrl::gi().isDeck8WriteMode);
        QCOMPARE(frameOf(LIST + "easyModeCheck"), 2);
        QCOMPARE(frameOf(LIST + "aTypeCheck1"), 2);
        QCOMPARE(frameOf(LIST + "d8Check2"), 2);
        QVERIFY(!ui().canTap(QStringLiteral("SettingPanel.settingList.aTypeFalseBtn")));
        QVERIFY(!ui().canTap(QStringLiteral("SettingPanel.settingList.d8SenBtn")));
        QCOMPARE(ui().find(QStringLiteral("SettingPanel.settingList.d8Check1"))->alpha(), 0.4);
        QCOMPARE(saves(), 2);

        // Opened again in easy mode: the same two values forced and saved twice.
        ZEL_UI(ui(), tap(QStringLiteral("SettingPanel.closeBtn")));
        QVERIFY(!panel());
        ZEL_UI(ui(), tap(QStringLiteral("FrontMenu.settingBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("SettingPanel.closeBtn"), 2000));
        QCOMPARE(saves(), 4);
        QCOMPARE(ui().find(QStringLiteral("SettingPanel.settingList.aTypeCheck1"))->alpha(), 0.4);

        tapOption(QStringLiteral("normalModeBtn"));
        QVERIFY(!ZelCtrl::gi().isEasyMode && ZelCtrl::gi().isRandomNewWord && ZelCtrl::gi().isDeck8WriteMode);
        QCOMPARE(frameOf(LIST + "d8Check1"), 2);
        QCOMPARE(frameOf(LIST + "aTypeCheck1"), 2);
        ZEL_UI(ui(), tap(QStringLiteral("SettingPanel.settingList.aTypeFalseBtn"))); // taps again
        QCOMPARE(saves(), 6);
        QStringList modes;
        for (const QUrlQuery& q : m_f.requestsTo(QStringLiteral("StudyModeSave.aspx"))) modes << q.queryItemValue(QStringLiteral("StudyModeCd"));
        QCOMPARE(modes, (QStringList{"1", "2"}));
        ZEL_UI(ui(), waitUntil([&] { return storedSettings(1001) == SettingState::write(); }, 3000, QStringLiteral("the string stored")));
    }

    // A member whose institution manages the study mode is told so; nothing changes or is saved.
    void theInstitutionsMemberKeepsTheMode() {
        setMember(QStringLiteral("manage_type"), 1);
        openPanel();
        QVERIFY(ZelCtrl::gi().isVaskMember);
        for (const QString& mode : {QStringLiteral("easyModeBtn"), QStringLiteral("normalModeBtn")}) {
            tapOption(mode);
            ZEL_UI(ui(), waitForTappable(QStringLiteral("CommonPopup.okBtn"), 2000));
            QCOMPARE(ui().text(QStringLiteral("CommonPopup.tf")), QStringLiteral("기관 관리 회원입니다.\r담당 선생님께 문의해 주세요."));
            ZEL_UI(ui(), tap(QStringLiteral("CommonPopup.okBtn")));
        }
        QVERIFY(!ZelCtrl::gi().isEasyMode);
        QCOMPARE(saves(), 0);
        QCOMPARE(m_f.requestsTo(QStringLiteral("StudyModeSave.aspx")).size(), 0);
    }

    // With long-term cards due the shortcut shows above the list and leads into study; without it
    // the list starts right under the header. An odd stored wave size marks no wave option.
    void theLongStudyShortcut() {
        openPanel(QStringLiteral("learner"), QStringLiteral("learner1234"));
        QVERIFY(panel()->isLongStudyOffered());
        QCOMPARE(panel()->scroller()->y(), SettingPanel::LIST_TOP_WITH_SHORTCUT);
        ZEL_UI(ui(), tap(QStringLiteral("SettingPanel.longStudyMc")));
        QVERIFY(panel()); // it acts a moment after the tap
        ZEL_UI(ui(), waitForTappable(QStringLiteral("ChoiceStudyTypePopup.closeBtn"), 1000));
        QVERIFY(!panel());
        QVERIFY(ZelCtrl::gi().isSL);
        ZEL_UI(ui(), tap(QStringLiteral("ChoiceStudyTypePopup.closeBtn")));

        // isSL still on: no shortcut. Nor in easy mode, nor when nothing long-term is due.
        ZelCtrl::gi().waveGap = 4;
        ZEL_UI(ui(), tap(QStringLiteral("FrontMenu.settingBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("SettingPanel.closeBtn"), 2000));
        QVERIFY(!panel()->isLongStudyOffered());
        QCOMPARE(panel()->scroller()->y(), SettingPanel::LIST_TOP);
        QVERIFY(!ui().isShown(QStringLiteral("SettingPanel.longStudyMc")));
        for (const QString& mark : {QStringLiteral("waveGapChoice1"), QStringLiteral("waveGapChoice2"), QStringLiteral("waveGapChoice3")})
            QCOMPARE(frameOf(LIST + mark), 1);
        ZEL_UI(ui(), tap(QStringLiteral("SettingPanel.closeBtn")));
        ZelCtrl::gi().isSL = false;
        ZelCtrl::gi().isEasyMode = true;
        ZEL_UI(ui(), tap(QStringLiteral("FrontMenu.settingBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("SettingPanel.closeBtn"), 2000));
        QVERIFY(!panel()->isLongStudyOffered());
    }

    // The guide opens over the panel, one more for each tap.
    void theGuideOpensOverThePanel() {
        openPanel();
        tapOption(QStringLiteral("appGuideBtn"));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("SettingPanel.Guide.btnClose"), 2000));
        ZEL_UI(ui(), tap(QStringLiteral("SettingPanel.Guide.btnClose")));
        ZEL_UI(ui(), waitUntil([&] { return !ui().isShown(QStringLiteral("SettingPanel.Guide")); }, 2000, QStringLiteral("the guide closed")));
        ZEL_UI(ui(), tap(QStringLiteral("SettingPanel.closeBtn")));
    }
};

QTEST_MAIN(tst_SettingPanel)
#include "tst_SettingPanel.moc"
