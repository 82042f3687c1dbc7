/*
 * Tests the study-type popup and the two coin popups directly on a stage, with no shell mediator,
 * so the test itself acts as their owner. The study-type popup only records a choice and reports
 * it; the study starts when the owner disposes the popup. The coin popups close themselves from
 * their buttons and hold a delayed sound that must end with them. The fixture records the
 * notifications the popups send and the sounds they play, and time passes only as the tests
 * advance it.
 */
#include "app/consts/BaseView.h"
#include "app/consts/ZelCMD.h"
#include "app/view/common/ChoiceStudyTypePopup.h"
#include "app/view/common/CoinGetPopup.h"
#include "app/view/common/CoinGetPopupB.h"
#include "runtime/display/TextField.h"
#include "SharedViewFixture.h"

using namespace zel;
using zeltest::SharedViewFixture;

class TestStudyTypeAndCoinPopups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f = std::make_unique<SharedViewFixture>(QStringList{ZelCMD::START_STUDY, BaseView::MAKE_SHOP}); }
    void cleanup() { f.reset(); }

    // A press reports "EVENT_DISPOSE" once and disarms every button; the owner's dispose starts the
    // chosen study, once.
    void studyTypeChoice_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("choice");
        QTest::newRow("short-term") << "dStudyBtn" << int(ChoiceStudyTypePopup::SHORT_TERM);
        QTest::newRow("long-term") << "lStudyBtn" << int(ChoiceStudyTypePopup::LONG_TERM);
        QTest::newRow("close") << "closeBtn" << int(ChoiceStudyTypePopup::NONE);
    }
    void studyTypeChoice() {
        QFETCH(QString, button);
        QFETCH(int, choice);
        ZelCtrl::gi().lessonIdx = QStringLiteral("77");
        auto popup = std::make_shared<ChoiceStudyTypePopup>();
        f->host.addChild(popup);
        int heard = 0;
        popup->addEventListener(ChoiceStudyTypePopup::EVENT_DISPOSE, [&](rt::Event&) { ++heard; });
        ZEL_UI(f->ui, tap("ChoiceStudyTypePopup." + button));
        // Presses all three buttons again, the chosen one included. They can still be reached, but
        // the first choice must stand: after lStudyBtn, a tap on dStudyBtn leaves LONG_TERM in
        // place and heard at 1.
        for (const char* other : {"dStudyBtn", "lStudyBtn", "closeBtn"}) // the popup stays, deaf
            ZEL_UI(f->ui, tap(QStringLiteral("ChoiceStudyTypePopup.") + other));
        QCOMPARE(heard, 1);
        QCOMPARE(int(popup->choice()), choice);
        QCOMPARE(f->notes->count(ZelCMD::START_STUDY), 0); // nothing starts before the owner disposes it
        popup->dispose();
        // An owner may dispose the popup twice; the second call must not send START_STUDY again.
        popup->dispose();
        QCOMPARE(f->notes->count(ZelCMD::START_STUDY), choice == ChoiceStudyTypePopup::NONE ? 0 : 1);
        // After the close button no study has started, so isSL has no expected value in that row.
        if (choice != ChoiceStudyTypePopup::NONE) QCOMPARE(ZelCtrl::gi().isSL, choice == ChoiceStudyTypePopup::LONG_TERM);
        QVERIFY(!popup->parent());
        QCOMPARE(popup->numChildren(), 0);
    }

    // With no short-term study possible, its button is half transparent and deaf; the others work.
    void shortTermUnavailable() {
        // Set before the popup is built, because the button is expected to be half transparent
        // straight after construction.
        ZelCtrl::gi().setImpossibleDstudy(true);
        auto popup = std::make_shared<ChoiceStudyTypePopup>();
        f->host.addChild(popup);
        int heard = 0;
        popup->addEventListener(ChoiceStudyTypePopup::EVENT_DISPOSE, [&](rt::Event&) { ++heard; });
        QCOMPARE(popup->getChildByName("dStudyBtn")->alpha(), 0.5);
        QVERIFY(!f->ui.canTap("ChoiceStudyTypePopup.dStudyBtn"));
        QVERIFY2(f->ui.error().contains("dStudyBtn"), qPrintable(f->ui.error()));
        // The driver refuses to tap a button it finds unreachable, so this goes past it and
        // presses the stage at the button's centre. That shows the popup itself ignores the press.
        f->host.tap(f->ui.find("ChoiceStudyTypePopup.dStudyBtn")->getBounds(nullptr).center()); // a press there anyway
        QCOMPARE(heard, 0);
        ZEL_UI(f->ui, tap("ChoiceStudyTypePopup.lStudyBtn"));
        QCOMPARE(heard, 1);
        QCOMPARE(popup->choice(), ChoiceStudyTypePopup::LONG_TERM);
    }

    // The music at once and the effect 1000 ms later, both at 0.6; closing sooner drops the effect.
    void coinSounds_data() {
        // closeAt is in milliseconds from the popup's opening, and -1 means it is never closed. At
        // 1000 the effect has already sounded when the button is tapped, so it still counts.
        QTest::addColumn<int>("closeAt");
        QTest::addColumn<int>("effects");
        QTest::newRow("left open") << -1 << 1;
        QTest::newRow("closed at 999 ms") << 999 << 0;
        QTest::newRow("closed at 1000 ms") << 1000 << 1;
    }
    void coinSounds() {
        QFETCH(int, closeAt);
        QFETCH(int, effects);
        auto popup = std::make_shared<CoinGetPopup>(QStringLiteral("30"));
        f->host.addChild(popup);
        QCOMPARE(popup->getChildAs<rt::TextField>("coinTf")->text(), QString("30"));
        f->advance(1);
        QCOMPARE(f->playsOf("coin_bgm"), QList<double>{0.6});
        if (closeAt >= 0) {
            // One millisecond has already passed above, so the tap comes at closeAt exactly: 1 +
            // 998 = 999 for the second row, just before the effect is due.
            f->advance(closeAt - 1);
            ZEL_UI(f->ui, tap("CoinGetPopup.keepBtn"));
        }
        // Runs well past the 1000 ms mark, so an effect that closing failed to drop would be
        // recorded by now.
        f->advance(2000);
        QCOMPARE(f->playsOf("coin_effect").size(), effects);
        if (effects) QCOMPARE(f->playsOf("coin_effect").first(), 0.6);
        if (closeAt >= 0) QVERIFY(!popup->parent());
        QCOMPARE(f->notes->count(BaseView::MAKE_SHOP), 0);
    }

    // Two popups from one reply: closing the first drops its own effect only.
    void eachPopupKeepsItsOwnEffect() {
        auto first = std::make_shared<CoinGetPopup>(QStringLiteral("10"));
        f->host.addChild(first);
        f->advance(300);
        auto second = std::make_shared<CoinGetPopupB>(QStringLiteral("5_50"));
        f->host.addChild(second);
        f->advance(300);
        first->dispose();
        f->advance(1000);
        QCOMPARE(f->playsOf("coin_effect").size(), 1);
        QVERIFY(!second->isEffectPending());
        QVERIFY(second->parent());
    }

    // Going to the shop also closes the popup, so the pending effect is dropped just as with the
    // keep button. The notification carries no body.
    void shopButton() {
        auto popup = std::make_shared<CoinGetPopupB>(QStringLiteral("5_50"));
        f->host.addChild(popup);
        ZEL_UI(f->ui, tap("CoinGetPopupB.goShopBtn"));
        QCOMPARE(f->notes->count(BaseView::MAKE_SHOP), 1);
        QVERIFY(!f->notes->last(BaseView::MAKE_SHOP).getBody().has_value());
        QVERIFY(!popup->parent());
        f->advance(2000);
        QVERIFY(f->playsOf("coin_effect").isEmpty());
    }

    // Every lower-case n becomes the achievement, then every m the coins, then every ^ a break.
    void secondCoinText_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("placeholders") << "오늘 n개 달성!^코인 m개" << "5_50" << "오늘 50개 달성!\r코인 5개";
        // With "7_3" the n pass gives "3m i3 ba3a3a^Mm", the m pass "37 i3 ba3a3a^M7", and the ^
        // becomes the break. The capital M is left alone.
        QTest::newRow("every letter, not only placeholders") << "nm in banana^Mm" << "7_3" << "37 i3 ba3a3a\rM7";
        // Without an underscore the whole body is the coins and the achievement is empty, so n
        // simply vanishes.
        QTest::newRow("no achievement value") << "n/m" << "9" << "/9";
        QTest::newRow("empty table text") << "" << "5_50" << "";
    }
    void secondCoinText() {
        QFETCH(QString, table);
        QFETCH(QString, body);
        QFETCH(QString, shown);
        // The text must be in the table before the popup is built, since the popup fills its field
        // on construction; it is never put on a stage here.
        PopupMsg::gi().setRow(PopupMsg::GET_COIN_B, table);
        CoinGetPopupB popup(body);
        auto ment = popup.getChildAs<rt::TextField>("mentTf");
        QCOMPARE(ment->text(), shown);
        // A size or letter spacing that was never set reads as 0 here and fails the comparison.
        QCOMPARE(ment->defaultTextFormat().size.value_or(0), 25.0);
        QCOMPARE(ment->defaultTextFormat().letterSpacing.value_or(0), -0.7);
    }

private:
    std::unique_ptr<SharedViewFixture> f;
};

QTEST_MAIN(TestStudyTypeAndCoinPopups)
#include "tst_StudyTypeAndCoinPopups.moc"
