#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ZelCMD.h"
#include "app/view/shell/BaseMediator.h"
#include "app/view/common/ChoiceStudyTypePopup.h"
#include "app/view/common/CoinGetPopup.h"
#include "app/view/common/LevelStone.h"
#include "app/view/common/PopupLevelUp.h"
#include "app/view/shell/Base.h"
#include "runtime/display/TextField.h"
#include "SharedViewFixture.h"

using namespace zel;

// The shell opens the real shared views from its notifications; a member closes them.
class TestSharedViewsInShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        f = std::make_unique<zeltest::SharedViewFixture>(
            QStringList{ZelCMD::START_STUDY, BaseView::PRESS_NUMBER, BaseView::PRESS_ENTER});
        m_root = std::make_shared<rt::Sprite>();
        f->host.addChild(m_root);
        m_mediator = std::make_shared<BaseMediator>(m_root);
        ZelFacade::gi().registerMediator(m_mediator);
        send(BaseView::INTRO_OFF);
    }
    void cleanup() {
        mvc::Facade::reset();
        m_mediator.reset();
        m_root.reset();
        f.reset();
    }

    // The member's stones and level; the screen below hidden until OK; the shell's keys off while it
    // is open and in all-keys mode after it, whatever the mode before.
    void levelUp() {
        ZelCtrl::gi().levelStoneCnt = 3;
        ZelCtrl::gi().levelNo = 13;
        ZelCtrl::gi().levelStoneStep = 3;
        f->ui.key(49);
        QCOMPARE(f->notes->count(BaseView::PRESS_NUMBER), 0); // back-only mode
        send(BaseView::MAKE_LEVEL_UP);
        auto popup = f->ui.findAs<PopupLevelUp>("Base.PopupLevelUp");
        QVERIFY(popup);
        QVERIFY(!screens());
        QVERIFY(ZelCtrl::gi().isLevelUpPopup);
        QCOMPARE(popup->stones().size(), 3);
        QCOMPARE(popup->stones()[0]->currentFrame(), 3);
        QCOMPARE(f->ui.text("PopupLevelUp.lvTf"), QString("Level 13"));
        f->ui.key(49);
        QCOMPARE(f->notes->count(BaseView::PRESS_NUMBER), 0); // the shell's keys are off
        ZEL_UI(f->ui, tap("PopupLevelUp.btnOk"));
        ZEL_UI(f->ui, waitUntil([&] { return !f->ui.find("Base.PopupLevelUp"); }, 10, "the popup closed"));
        QVERIFY(screens());
        QCOMPARE(f->sound->activeVoices(), 0);
        f->ui.key(49);
        QCOMPARE(f->notes->count(BaseView::PRESS_NUMBER), 1); // all keys now
    }

    // Enter closes it too; a second level-up opened before the first's report is not closed by it.
    void twoLevelUpsInARow() {
        send(BaseView::MAKE_LEVEL_UP);
        auto first = f->ui.find("Base.PopupLevelUp");
        f->ui.key(13); // the first reports in 10 ms
        send(BaseView::MAKE_LEVEL_UP);
        f->ui.advance(50);
        const auto second = f->ui.find("Base.PopupLevelUp");
        QVERIFY(second && second != first);
        QVERIFY(!first->parent());
        QVERIFY(!screens());
        QVERIFY(f->ui.canTap("PopupLevelUp.btnOk"));
        f->ui.key(13);
        f->ui.advance(10);
        QVERIFY(!f->ui.find("Base.PopupLevelUp"));
        QVERIFY(screens());
    }

    void studyTypeChoice_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("studies");
        QTest::addColumn<bool>("isSL");
        QTest::newRow("short-term") << "dStudyBtn" << 1 << false;
        QTest::newRow("long-term") << "lStudyBtn" << 1 << true;
        QTest::newRow("close") << "closeBtn" << 0 << false;
    }
    void studyTypeChoice() {
        QFETCH(QString, button);
        QFETCH(int, studies);
        QFETCH(bool, isSL);
        ZelCtrl::gi().lessonIdx = QStringLiteral("12");
        send(BaseView::MAKE_CHOICE_STUDY_TYPE_POPUP);
        ZEL_UI(f->ui, tap("Base.ChoiceStudyTypePopup." + button));
        QVERIFY(!f->ui.find("Base.ChoiceStudyTypePopup"));
        QCOMPARE(f->notes->count(ZelCMD::START_STUDY), studies);
        QCOMPARE(ZelCtrl::gi().isSL, isSL);
    }

    // Both coin popups of one reply, the second on top; each closes itself.
    void coinPopups() {
        PopupMsg::gi().setRow(PopupMsg::GET_COIN_B, "오늘 학습 n개 달성!^보너스 코인 m개를 받았어요.");
        send(BaseView::MAKE_COIN_GET_POPUP, QStringLiteral("30"));
        send(BaseView::MAKE_COIN_GET_POPUP_B, QStringLiteral("5_100"));
        QCOMPARE(f->ui.text("CoinGetPopup.coinTf"), QString("30"));
        QCOMPARE(f->ui.text("CoinGetPopupB.mentTf"), QString("오늘 학습 100개 달성!\r보너스 코인 5개를 받았어요."));
        QVERIFY(!f->ui.canTap("CoinGetPopup.keepBtn")); // the second lies on top
        QVERIFY2(f->ui.error().contains("CoinGetPopupB"), qPrintable(f->ui.error()));
        ZEL_UI(f->ui, tap("CoinGetPopupB.keepBtn"));
        QVERIFY(!f->ui.find("CoinGetPopupB"));
        ZEL_UI(f->ui, tap("CoinGetPopup.keepBtn"));
        QVERIFY(!f->ui.find("CoinGetPopup"));
        f->ui.advance(2000);
        QCOMPARE(f->playsOf("coin_bgm").size(), 2);
        QVERIFY(f->playsOf("coin_effect").isEmpty());
    }

private:
    // The screens layer under the popups is visible.
    bool screens() const { return f->ui.find("Base.sectionPanel")->visible(); }
    void send(const QString& name, std::any body = {}) { ZelFacade::gi().sendNotification(name, std::move(body)); }

    std::unique_ptr<zeltest::SharedViewFixture> f;
    std::shared_ptr<rt::Sprite> m_root;
    std::shared_ptr<BaseMediator> m_mediator;
};

QTEST_MAIN(TestSharedViewsInShell)
#include "tst_SharedViewsInShell.moc"
