#include "app/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ZelCMD.h"
#include "app/control/ShellViewTable.h"
#include "app/control/StageInputKeyControl.h"
#include "app/view/BaseMediator.h"
#include "app/view/common/ChoiceStudyTypePopup.h"
#include "app/view/common/CoinGetPopup.h"
#include "app/view/common/LevelStone.h"
#include "app/view/common/PopupLevelUp.h"
#include "app/view/common/SoundEffect.h"
#include "app/view/vComponent/Base.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "runtime/services/SilentSoundBackend.h"
#include "support/ManualClockScope.h"
#include "support/NoteRecorder.h"

#include <QtTest>

using namespace zel;

namespace {
QPointF centreOf(const rt::DisplayObjectPtr& object) {
    return object->getBounds(nullptr).center();
}
} // namespace

// The shell opens the real shared views from its notifications and closes them as a member does.
class TestSharedViewsInShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_clock = std::make_unique<zeltest::ManualClockScope>();
        rt::SymbolLibrary::instance().loadAll();
        mvc::Facade::reset();
        ZelCtrl::resetForTests();
        ZelCtrl::gi().isMobile = true;
        PopupMsg::resetForTests();
        StageInputKeyControl::resetInstance();
        ShellViewTable::resetForTests();
        SoundEffect::resetCacheForTests();
        m_sound = std::make_shared<rt::SilentSoundBackend>();
        rt::SoundBackend::setInstance(m_sound);
        m_host = std::make_unique<rt::HeadlessStage>();
        m_root = std::make_shared<rt::Sprite>();
        m_host->addChild(m_root);
        m_mediator = std::make_shared<BaseMediator>(m_root);
        ZelFacade::gi().registerMediator(m_mediator);
        m_notes = std::make_shared<zeltest::NoteRecorder>(
            QStringList{ZelCMD::START_STUDY, BaseView::PRESS_NUMBER, BaseView::PRESS_ENTER});
        ZelFacade::gi().registerMediator(m_notes);
        ZelFacade::gi().sendNotification(BaseView::INTRO_OFF);
    }
    void cleanup() {
        mvc::Facade::reset();
        m_mediator.reset();
        m_root.reset();
        m_host.reset();
        StageInputKeyControl::resetInstance();
        ShellViewTable::resetForTests();
        SoundEffect::resetCacheForTests();
        rt::SoundBackend::setInstance(nullptr);
        m_clock.reset();
    }

    // The member's stones and level; the screen below hidden until OK; the shell's keys off while it
    // is open and in all-keys mode after it, whatever the mode before.
    void levelUp() {
        ZelCtrl::gi().levelStoneCnt = 3;
        ZelCtrl::gi().levelNo = 13;
        ZelCtrl::gi().levelStoneStep = 3;
        m_host->key(49);
        QCOMPARE(m_notes->count(BaseView::PRESS_NUMBER), 0); // back-only mode
        send(BaseView::MAKE_LEVEL_UP);
        auto popup = levelUps().value(0);
        QVERIFY(popup);
        QVERIFY(!base().sectionPanel()->visible());
        QVERIFY(ZelCtrl::gi().isLevelUpPopup);
        QCOMPARE(popup->stones().size(), 3);
        QCOMPARE(popup->stones()[0]->currentFrame(), 3);
        QCOMPARE(popup->getChildAs<rt::TextField>("lvTf")->text(), QString("Level 13"));
        m_host->key(49);
        QCOMPARE(m_notes->count(BaseView::PRESS_NUMBER), 0); // the shell's keys are off
        m_host->tap(centreOf(popup->getChildByName("btnOk")));
        m_clock->clock().advance(10);
        QVERIFY(levelUps().isEmpty());
        QVERIFY(base().sectionPanel()->visible());
        QCOMPARE(m_sound->activeVoices(), 0);
        m_host->key(49);
        QCOMPARE(m_notes->count(BaseView::PRESS_NUMBER), 1); // all keys now
    }

    // Enter closes it too; a second level-up opened before the first's report arrives is not
    // closed by that report.
    void twoLevelUpsInARow() {
        send(BaseView::MAKE_LEVEL_UP);
        auto first = levelUps().value(0);
        m_host->key(13); // the first reports in 10 ms
        send(BaseView::MAKE_LEVEL_UP);
        m_clock->clock().advance(50);
        const auto open = levelUps();
        QCOMPARE(open.size(), 1);
        QVERIFY(open[0] != first);
        QVERIFY(!base().sectionPanel()->visible());
        m_host->key(13);
        m_clock->clock().advance(10);
        QVERIFY(levelUps().isEmpty());
        QVERIFY(base().sectionPanel()->visible());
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
        auto popup = base().getChildAs<ChoiceStudyTypePopup>("ChoiceStudyTypePopup");
        QVERIFY(popup);
        m_host->tap(centreOf(popup->getChildByName(button)));
        QVERIFY(!popup->parent());
        QCOMPARE(m_notes->count(ZelCMD::START_STUDY), studies);
        QCOMPARE(ZelCtrl::gi().isSL, isSL);
    }

    // Both coin popups of one reply, the second on top; each closes itself.
    void coinPopups() {
        PopupMsg::gi().setRow(PopupMsg::GET_COIN_B, "오늘 학습 n개 달성!^보너스 코인 m개를 받았어요.");
        send(BaseView::MAKE_COIN_GET_POPUP, QStringLiteral("30"));
        send(BaseView::MAKE_COIN_GET_POPUP_B, QStringLiteral("5_100"));
        auto first = base().getChildAs<CoinGetPopup>("CoinGetPopup");
        auto second = base().getChildAs<CoinGetPopupB>("CoinGetPopupB");
        QVERIFY(first && second);
        QVERIFY(base().getChildIndex(second.get()) > base().getChildIndex(first.get()));
        QCOMPARE(first->getChildAs<rt::TextField>("coinTf")->text(), QString("30"));
        QCOMPARE(second->getChildAs<rt::TextField>("mentTf")->text(), QString("오늘 학습 100개 달성!\r보너스 코인 5개를 받았어요."));
        m_host->tap(centreOf(second->getChildByName("keepBtn")));
        QVERIFY(!second->parent());
        m_host->tap(centreOf(first->getChildByName("keepBtn")));
        QVERIFY(!first->parent());
        m_clock->clock().advance(2000);
        QCOMPARE(m_sound->plays().size(), 2); // the music twice, no effect
    }

private:
    Base& base() { return *m_mediator->base(); }
    void send(const QString& name, std::any body = {}) { ZelFacade::gi().sendNotification(name, std::move(body)); }
    QList<std::shared_ptr<PopupLevelUp>> levelUps() {
        QList<std::shared_ptr<PopupLevelUp>> open;
        for (int i = 0; i < base().numChildren(); ++i)
            if (auto popup = std::dynamic_pointer_cast<PopupLevelUp>(base().getChildAt(i))) open << popup;
        return open;
    }

    std::unique_ptr<zeltest::ManualClockScope> m_clock;
    std::shared_ptr<rt::SilentSoundBackend> m_sound;
    std::unique_ptr<rt::HeadlessStage> m_host;
    std::shared_ptr<rt::Sprite> m_root;
    std::shared_ptr<BaseMediator> m_mediator;
    std::shared_ptr<zeltest::NoteRecorder> m_notes;
};

QTEST_MAIN(TestSharedViewsInShell)
#include "tst_SharedViewsInShell.moc"
