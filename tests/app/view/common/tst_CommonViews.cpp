/*
 * Checks the shared views one at a time: the popup's text rule, layout and events, the progress
 * bar's clamping, the loading clip's random start, and the resting state of the background and top
 * menu. The table-driven tests build a view straight from their row and read its children back,
 * without a stage. The two press tests need a HeadlessStage, because a tap has to be routed to a
 * button by its position. PopupMsg, ZelCtrl and the Random source are shared state, so a test
 * writes what it depends on before it builds the view.
 */
#include "app/model/ZelCtrl.h"
#include "app/consts/PopupMsg.h"
#include "app/view/shell/CommonBackGround.h"
#include "app/view/shell/CommonLoading.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/shell/ProgressBar.h"
#include "app/view/shell/TopMenu.h"
#include "korvane7/system/Random.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "support/RunScope.h"

#include <QtTest>

using namespace zel;

namespace {
// Centre of a button on the stage.
QPointF centreOf(const rt::DisplayObjectPtr& button) {
    // Measured at the moment of the call, so a tap finds the button wherever the popup's layout
    // has put it, without the test knowing the x for one or two buttons.
    const QRectF box = button->getBounds(nullptr);
    return box.center();
}
} // namespace

class TestCommonViews : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Symbols are loaded once, ahead of the first view any test builds.
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    // Every test runs on the manual clock: button motions and clips step on its frames.
    void init() {
        m_run = std::make_unique<zeltest::RunScope>();
        // ZelCtrl is reached through a shared instance, so the flag is written again before each
        // test.
        ZelCtrl::gi().isMobile = true;
    }
    void cleanup() { m_run.reset(); }

    void caretRule_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        // Carets are paired from the left, and one left without a partner becomes a carriage
        // return, not a line feed. In "a^^^b" the first two stay and the third breaks.
        QTest::newRow("one caret breaks") << "a^b" << "a\rb";
        QTest::newRow("a pair stays") << "a^^b" << "a^^b";
        QTest::newRow("three: pair then break") << "a^^^b" << "a^^\rb";
        QTest::newRow("four: two pairs") << "a^^^^b" << "a^^^^b";
        QTest::newRow("leading and trailing") << "^a^" << "\ra\r";
        QTest::newRow("no caret") << "plain text" << "plain text";
    }
    void caretRule() {
        QFETCH(QString, given);
        QFETCH(QString, shown);
        CommonPopup popup(given);
        QCOMPARE(popup.tf()->text(), shown);
    }

    // The text is centred in the message band: more lines, a taller field standing higher.
    void textFitsTheBand() {
        CommonPopup one(QStringLiteral("한 줄"));
        CommonPopup three(QStringLiteral("첫째^둘째^셋째"));
        QCOMPARE(one.tf()->height(), one.tf()->textHeight() + 5);
        // 407 + 92 = 499 is the centre line of the band. A field 40 high would stand at 479 and
        // one 100 high at 449, which is why the three-line field must have the smaller y.
        QCOMPARE(one.tf()->y(), 407 + 92 - one.tf()->height() / 2);
        QVERIFY(three.tf()->height() > one.tf()->height());
        QVERIFY(three.tf()->y() < one.tf()->y());
    }

    void captionsAndLayout_data() {
        QTest::addColumn<QString>("tableText");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("twoBtn");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<double>("okX");
        QTest::newRow("one button") << "choose" << "hello" << false << "확인" << "취소" << 375.0;
        QTest::newRow("two buttons") << "choose" << "hello" << true << "확인" << "취소" << 251.0;
        // The only row where the text equals a table text that is not empty; that match is what
        // swaps both captions.
        QTest::newRow("study-type question") << "choose" << "choose" << true << "단기학습" << "장기학습" << 251.0;
        // A missing table text must not turn an empty popup into the study-type question.
        QTest::newRow("empty table text") << "" << "" << true << "확인" << "취소" << 251.0;
    }
    void captionsAndLayout() {
        QFETCH(QString, tableText);
        QFETCH(QString, text);
        QFETCH(bool, twoBtn);
        QFETCH(QString, ok);
        QFETCH(QString, cancel);
        QFETCH(double, okX);
        // Must come before the popup is built, since the constructor's choice of captions depends
        // on it. Each row writes its own value, so none inherits the previous row's text.
        PopupMsg::gi().setRow(PopupMsg::CHOICE_STUDY_TYPE, tableText);
        CommonPopup popup(text, twoBtn);
        auto caption = [](const std::shared_ptr<rt::MovieClip>& b) { return b->getChildAs<rt::TextField>("tf"); };
        QCOMPARE(caption(popup.okBtn())->text(), ok);
        QCOMPARE(caption(popup.cancelBtn())->text(), cancel);
        // A caption that took the mouse would itself become the target of a press on the button's
        // middle.
        QVERIFY(!caption(popup.okBtn())->mouseEnabled());
        QCOMPARE(popup.okBtn()->x(), okX);
        QCOMPARE(popup.cancelBtn()->visible(), twoBtn);
        // With one button the cancel button is hidden, so its position is left unchecked.
        if (twoBtn) QCOMPARE(popup.cancelBtn()->x(), 500.0);
    }

    void noTextKeepsTheSymbolsText() {
        CommonPopup popup;
        QCOMPARE(popup.tf()->text(), QString());
        // The height rule holds without a text argument too, so the field is fitted even then.
        QCOMPARE(popup.tf()->height(), popup.tf()->textHeight() + 5);
    }

    // One press is reported, once, as a bubbling event; the popup stays until its owner disposes it.
    void reportsOnePress() {
        rt::HeadlessStage host;
        // The holder sits between popup and stage to show that the event bubbles; its entry must
        // follow the popup's own.
        auto holder = std::make_shared<rt::Sprite>();
        auto popup = std::make_shared<CommonPopup>(QStringLiteral("정말?"), true);
        holder->addChild(popup);
        host.addChild(holder);
        QStringList heard;
        popup->addEventListener(CommonPopup::EVENT_POPUP_OK, [&](rt::Event& e) { heard << "popup:" + e.type(); });
        popup->addEventListener(CommonPopup::EVENT_POPUP_CANCEL, [&](rt::Event& e) { heard << "popup:" + e.type(); });
        holder->addEventListener(CommonPopup::EVENT_POPUP_OK, [&](rt::Event& e) { heard << "holder:" + e.type(); });
        host.tap(centreOf(popup->okBtn()));
        // After the first press both buttons are dead: neither this cancel nor the second OK may
        // add to the list.
        host.tap(centreOf(popup->cancelBtn()));
        host.tap(centreOf(popup->okBtn()));
        QCOMPARE(heard, QStringList({"popup:EVENT_POPUP_OK", "holder:EVENT_POPUP_OK"}));
        QVERIFY(popup->parent());

        popup->dispose();
        popup->dispose();
        QVERIFY(!popup->parent());
        QCOMPARE(popup->numChildren(), 0);
    }

    void cancelIsReported() {
        rt::HeadlessStage host;
        // Cancel needs a popup of its own, because a popup reports nothing after its first press.
        auto popup = std::make_shared<CommonPopup>(QStringLiteral("정말?"), true);
        host.addChild(popup);
        QStringList heard;
        popup->addEventListener(CommonPopup::EVENT_POPUP_OK, [&](rt::Event& e) { heard << e.type(); });
        popup->addEventListener(CommonPopup::EVENT_POPUP_CANCEL, [&](rt::Event& e) { heard << e.type(); });
        host.tap(centreOf(popup->cancelBtn()));
        QCOMPARE(heard, QStringList{CommonPopup::EVENT_POPUP_CANCEL});
    }

    void progressBar_data() {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("filled");
        QTest::newRow("nothing") << 0.0 << "0%" << 0.0;
        QTest::newRow("half") << 0.5 << "50%" << 150.5;
        // The percentage is cut, not rounded: 99.9 shows as 99%, so 100% appears only when the bar
        // is full. The width keeps the exact fraction of 301.
        QTest::newRow("almost") << 0.999 << "99%" << 301 * 0.999;
        QTest::newRow("past the end") << 1.5 << "100%" << 301.0;
        QTest::newRow("negative") << -0.2 << "0%" << 0.0;
    }
    void progressBar() {
        QFETCH(double, fraction);
        QFETCH(QString, text);
        QFETCH(double, filled);
        ProgressBar bar;
        // Starts from a partly filled bar, so the rows that expect 0 prove that the bar can go
        // back and not merely that it starts empty.
        bar.setCurrentPer(0.3);
        bar.setCurrentPer(fraction);
        QCOMPARE(bar.perTf()->text(), text);
        QVERIFY(qAbs(bar.maskMc()->width() - filled) < 0.01);
        // The perMc clip rides on the right edge of the mask, so it moves by exactly the filled
        // width.
        QVERIFY(qAbs(bar.perMc()->x() - (bar.maskMc()->x() + filled)) < 0.01);
    }

    void loadingStartsAtARandomFrame_data() {
        QTest::addColumn<double>("draw");
        QTest::addColumn<int>("frame");
        QTest::newRow("lowest draw") << 0.0 << 1;
        QTest::newRow("middle") << 0.5 << 5;
        // The expected frames fit one plus the whole part of draw * 8: 0.5 gives 4 + 1 = 5, and
        // 0.9999 gives 7 + 1 = 8, so the draw never leads past the last frame.
        QTest::newRow("highest draw") << 0.9999 << 8;
    }
    void loadingStartsAtARandomFrame() {
        QFETCH(double, draw);
        QFETCH(int, frame);
        auto previous = korvane7::Random::setSource([draw] { return draw; });
        CommonLoading loading;
        // The former source goes back before the first comparison, because a failing QCOMPARE
        // returns at once and would leave the fixed draw in place for later tests.
        korvane7::Random::setSource(previous);
        QCOMPARE(loading.chaMc()->totalFrames(), 8);
        QCOMPARE(loading.chaMc()->currentFrame(), frame);
        QVERIFY(loading.chaMc()->isPlaying());
        QVERIFY(loading.loadingMc());
        loading.dispose();
        QCOMPARE(loading.numChildren(), 0);
    }

    void backgroundFramesAndInertTopMenu() {
        CommonBackGround background;
        QCOMPARE(background.totalFrames(), 3);
        QCOMPARE(background.currentFrame(), 1);
        QVERIFY(!background.isPlaying());
        background.gotoAndStop(3);
        QCOMPARE(background.currentFrame(), 3);

        TopMenu menu;
        QVERIFY(menu.menuBtn() && menu.settingBtn());
        QVERIFY(!menu.menuBtn()->hasEventListener(rt::MouseEvent::CLICK));
        // The menu is inert on two counts: its button has no click listener, and its children get
        // no mouse input.
        QVERIFY(!menu.mouseChildren());
    }

private:
    std::unique_ptr<zeltest::RunScope> m_run;
};

QTEST_MAIN(TestCommonViews)
#include "tst_CommonViews.moc"
