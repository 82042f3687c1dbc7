/*
 * Checks the desktop main menu by placing a FrontDesktop directly on a 1280 by 960 headless stage,
 * without the shell or a mediator. DesktopMenuRun switches ZelCtrl to the desktop form, fills in
 * the member and installs the recorder; a case then adjusts ZelCtrl and calls open(), which builds
 * the menu from that state. Taps go through the UiDriver and show up as recorded notifications or
 * opened addresses, while updates such as a new avatar are called on the front itself.
 */
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/LevelStone.h"
#include "app/view/common/character/Cha.h"
#include "app/view/front/FrontDesktop.h"
#include "app/view/front/FrontMenuDesktop.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "support/NoteRecorder.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QtTest>

using namespace zel;
using zeltest::UiDriver;

namespace {

// The button cases compare the whole record with a single name, so the popup notifications are
// listed too: a popup raised in place of, or beside, the expected request then makes the
// comparison fail.
const QStringList kHeard = {ZelCMD::MESSAGE_OPEN, ZelCMD::START_LIBRARY, ZelCMD::START_MYPAGE, ZelCMD::START_STUDYINFO,
                            ZelCMD::START_RANK,   ZelCMD::START_COMMUNITY, ZelCMD::START_STUDY, BaseView::MAKE_SHOP,
                            BaseView::POPUP_OPEN, BaseView::MAKE_CHOICE_STUDY_TYPE_POPUP};

// The desktop main menu on the desktop stage, on the run's manual clock.
class DesktopMenuRun {
public:
    explicit DesktopMenuRun(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0)))
        : run(std::move(start)), host(1280, 960), ui(host, run.clock()) {
        rt::SymbolLibrary::instance().loadAll();
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.setForm(zel::AppForm::desktop());
        ctrl.nickName = QStringLiteral("데모학생");
        ctrl.levelNo = 7;
        ctrl.levelStoneCnt = 3;
        ctrl.levelStoneStep = 2;
        ctrl.point = 1234567;
        ZelFacade::gi(); // the app's hub is the run's before anything registers
        notes = zeltest::NoteRecorder::install(kHeard);
    }
    // The front is put on the stage before its menu is made, and the menu reads ZelCtrl while it
    // is built, so member state must be set earlier. Call it once per run: a second call would add
    // another front without removing the first.
    void open() {
        front = std::make_shared<FrontDesktop>();
        host.addChild(front);
        front->makeFrontMenu();
        run.advance(100);
    }
    // Dereferences the front's menu, so it is valid only between open() and dispose(). The case
    // that disposes the front asks frontMenu() directly for that reason.
    FrontMenuDesktop& menu() { return *front->frontMenu(); }

    zeltest::RunScope run;
    rt::HeadlessStage host;
    UiDriver ui;
    std::shared_ptr<FrontDesktop> front;
    std::shared_ptr<zeltest::NoteRecorder> notes;
};

} // namespace

class TestFrontMenuDesktop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Full stones on top, then dimmed ones up to five low in the drawing order, one row from the
    // level-name picture's right edge.
    void stonesFillTheRowToFive_data() {
        QTest::addColumn<uint>("count");
        QTest::addColumn<int>("dimmed");
        QTest::newRow("none") << 0u << 5;
        QTest::newRow("three") << 3u << 2;
        QTest::newRow("five") << 5u << 0;
        // Five is a minimum for the row, not a limit: seven earned stones all appear at full
        // strength, and no dimmed ones are added.
        QTest::newRow("more than five") << 7u << 0;
    }
    void stonesFillTheRowToFive() {
        QFETCH(uint, count);
        QFETCH(int, dimmed);
        DesktopMenuRun f;
        ZelCtrl::gi().levelStoneCnt = count;
        f.open();
        FrontMenuDesktop& menu = f.menu();
        const auto& stones = menu.levelStones();
        QCOMPARE(stones.size(), int(count) + dimmed);
        const auto name = SymbolParts::find(menu, QStringLiteral("levelNameMc"));
        // Each stone starts where the previous one ends, less the overlap, so the expected
        // position is carried along from the stone's actual width instead of a fixed step.
        double x = name->x() + name->width();
        const int studyDepth = menu.getChildIndex(SymbolParts::find(menu, QStringLiteral("studyBtn")).get());
        for (int i = 0; i < stones.size(); ++i) {
            const auto& stone = stones.at(i);
            QCOMPARE(stone->currentFrame(), 2);
            QCOMPARE(stone->x(), x);
            QCOMPARE(stone->y(), name->y() - FrontMenuDesktop::STONE_ROW_RAISE);
            x += stone->width() - FrontMenuDesktop::STONE_OVERLAP;
            // Full stones come first in the list. With a count of 3, indexes 0 to 2 are full and 3
            // and 4 are dimmed.
            const bool isDimmed = i >= int(count);
            QCOMPARE(stone->alpha(), isDimmed ? FrontMenuDesktop::DIMMED_STONE_ALPHA : 1.0);
            // The study button serves as the marker in the drawing order: dimmed stones must have
            // a lower child index than it, full ones a higher index.
            QCOMPARE(menu.getChildIndex(stone.get()) < studyDepth, isDimmed);
        }
    }

    // The message box opens by itself with unread notes; the partner icon sits 83 below the message
    // button, which sits 96 below the shop.
    void unreadNotesAndPartnerIcon_data() {
        QTest::addColumn<bool>("isNewMessage");
        QTest::addColumn<bool>("isKivoIconOn");
        QTest::newRow("nothing new, no partner") << false << false;
        QTest::newRow("unread notes, partner on") << true << true;
    }
    void unreadNotesAndPartnerIcon() {
        QFETCH(bool, isNewMessage);
        QFETCH(bool, isKivoIconOn);
        DesktopMenuRun f;
        ZelCtrl::gi().isNewMessage = isNewMessage;
        ZelCtrl::gi().isKivoIconOn = isKivoIconOn;
        f.open();
        QCOMPARE(f.notes->count(ZelCMD::MESSAGE_OPEN), isNewMessage ? 1 : 0);
        QCOMPARE(f.ui.isShown(QStringLiteral("messageBtn.newIcon")), isNewMessage);
        QCOMPARE(f.ui.isShown(QStringLiteral("kivoBtn")), isKivoIconOn);
        const auto shop = f.ui.find(QStringLiteral("shopBtn"));
        const auto message = f.ui.find(QStringLiteral("messageBtn"));
        QCOMPARE(message->y(), shop->y() + 96);
        // Checked only when the icon is on. Together with the 96 above, it puts the icon 179 below
        // the shop button.
        if (isKivoIconOn) QCOMPARE(f.ui.find(QStringLiteral("kivoBtn"))->y(), message->y() + 83);
        // Flips the mark in both directions across the two rows: on where the menu opened without
        // it, off where it opened with it.
        f.front->changeMsgNewIcon(!isNewMessage);
        QCOMPARE(f.ui.isShown(QStringLiteral("messageBtn.newIcon")), !isNewMessage);
    }

    void greetingLevelAndPoints() {
        DesktopMenuRun f;
        f.open();
        QCOMPARE(f.ui.text(QStringLiteral("nickTf")), QStringLiteral("데모학생님 반갑습니다."));
        // Unlike the mobile menu, which joins level and points in one field, the desktop keeps
        // them in two. The total is expected without digit grouping.
        QCOMPARE(f.ui.text(QStringLiteral("levelTf")), QStringLiteral("Level 7"));
        QCOMPARE(f.ui.text(QStringLiteral("pointTf")), QStringLiteral("Point 1234567"));
        QCOMPARE(f.ui.findAs<rt::MovieClip>(QStringLiteral("levelNameMc"))->currentFrame(), 2);
    }

    // Each button by the pointer, and what it asks for.
    void buttonsGoWhereTheyName_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sent");
        QTest::newRow("library") << "libraryBtn" << ZelCMD::START_LIBRARY;
        QTest::newRow("my page") << "myPageBtn" << ZelCMD::START_MYPAGE;
        QTest::newRow("statistics") << "studyInfoBtn" << ZelCMD::START_STUDYINFO;
        QTest::newRow("ranking") << "rankBtn" << ZelCMD::START_RANK;
        QTest::newRow("community") << "communityBtn" << ZelCMD::START_COMMUNITY;
        QTest::newRow("message") << "messageBtn" << ZelCMD::MESSAGE_OPEN;
        QTest::newRow("shop") << "shopBtn" << BaseView::MAKE_SHOP;
    }
    void buttonsGoWhereTheyName() {
        QFETCH(QString, button);
        QFETCH(QString, sent);
        DesktopMenuRun f;
        f.open();
        ZEL_UI(f.ui, tap(button));
        // The record is not cleared after opening, so this also demands that the start itself sent
        // nothing. That holds as long as no unread message is set, since one would add
        // MESSAGE_OPEN.
        QCOMPARE(f.notes->names, QStringList{sent});
    }

    // The study button leaves long-term mode before it asks to study.
    void studyButtonClearsLongTermMode() {
        DesktopMenuRun f;
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.isSL = true;
        // A lesson must be chosen for the tap to lead straight to START_STUDY. The exact
        // comparison at the end also rules out a popup on the way.
        ctrl.lessonIdx = QStringLiteral("101");
        f.open();
        ZEL_UI(f.ui, tap(QStringLiteral("studyBtn")));
        QVERIFY(!ctrl.isSL);
        QCOMPARE(f.notes->names, QStringList{ZelCMD::START_STUDY});
    }

    // Only web addresses reach the browser.
    void partnerIconOpensWebAddressesOnly_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://kivo.example.com/start" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("custom scheme") << "kivo://run" << false;
    }
    void partnerIconOpensWebAddressesOnly() {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        DesktopMenuRun f;
        // The icon is hidden unless this is set, and it has to be set before open(), or there
        // would be nothing to tap.
        ZelCtrl::gi().isKivoIconOn = true;
        ZelCtrl::gi().kivoSiteUrl = address;
        f.open();
        ZEL_UI(f.ui, tap(QStringLiteral("kivoBtn")));
        QCOMPARE(f.run.browser().opened().size(), opened ? 1 : 0);
    }

    // From 2018 on no event popup is queued, whatever the member's setting; before it, the entry is
    // taken and nothing stays queued.
    void eventPopupIsOverForGood_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("offAfter");
        // In 2017 the flag stays false, yet the list is empty after opening. The mobile case can
        // see an entry waiting because its guide is still open at that point; here nothing holds
        // the queue up.
        QTest::newRow("2017") << 2017 << false;
        QTest::newRow("2026") << 2026 << true;
    }
    void eventPopupIsOverForGood() {
        QFETCH(int, year);
        QFETCH(bool, offAfter);
        DesktopMenuRun f(QDateTime(QDate(year, 3, 1), QTime(9, 0)));
        ZelCtrl::gi().isForeverOffEventPopup = false;
        f.open();
        QCOMPARE(ZelCtrl::gi().isForeverOffEventPopup, offAfter);
        QVERIFY(f.menu().popupList().isEmpty());
        QVERIFY(!f.ui.isShown(QStringLiteral("eventPopup")));
    }

    // A character change redraws the avatar; the old figure does not stay behind.
    void avatarRedrawnWithoutTheOld() {
        DesktopMenuRun f;
        f.open();
        // Kept as a shared pointer so that the old figure survives the update and its missing
        // parent can be checked.
        const std::shared_ptr<Cha> before = f.menu().cha();
        f.front->updateCha();
        const std::shared_ptr<Cha> after = f.menu().cha();
        QVERIFY(after != before);
        QVERIFY(!before->parent());
        int figures = 0;
        // The cast gives null for children of other types, so just the figures directly under the
        // menu are counted. One left over from before the update would make it two.
        for (const auto& child : f.menu().children()) figures += std::dynamic_pointer_cast<Cha>(child) ? 1 : 0;
        QCOMPARE(figures, 1);
    }

    // Leaving the menu at once leaves nothing behind and later calls change nothing.
    void goneMenuIgnoresLateCalls() {
        DesktopMenuRun f;
        f.open();
        // The test still owns the front, so the calls after this reach a live object whose menu is
        // gone. Each of them has to cope with the missing menu and must not build a new one.
        f.front->dispose();
        f.front->updateCha();
        f.front->changeMsgNewIcon(true);
        f.front->checkNextPopup();
        QVERIFY(!f.front->parent());
        QVERIFY(!f.front->frontMenu());
    }
};

// Supplies its own main(), as the mobile test does, so the two cannot be linked into one program.
QTEST_MAIN(TestFrontMenuDesktop)
#include "tst_FrontMenuDesktop.moc"
