/*
 * Runs the profile form on a headless stage and checks how its scrolling places, bar, password
 * focus, phone fields and closing behave. FormRun puts the member's data in ZelCtrl, builds the
 * form from there and counts its close events. The wheel, the bar and the focus all end in the
 * same pane position, from which both the content's y and the thumb's y follow. The position is
 * set at once, but the content needs time to arrive, so settled() comes before any check of its y.
 */
#include "app/AppForm.h"
#include "app/consts/MypageView.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/ScrollBar.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/mypage/ProfileChange.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QtTest>
#include <cmath>

using namespace zel;

namespace {

// Path prefix for the fields inside myInfoMc, the clip that scrolls; the bar and the close button
// sit outside it, directly under ProfileChange.
const QString FORM = QStringLiteral("ProfileChange.myInfoMc.");

// The profile form alone on a desktop stage, filled from a member's data.
struct FormRun {
    FormRun() {
        // The form kind and the member's values are set before ProfileChange is constructed, so
        // they are already in place when it is built.
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.setForm(AppForm::desktop());
        ctrl.memName = QStringLiteral("최마스터");
        ctrl.nickName = QStringLiteral("단어왕");
        ctrl.mobile = QStringLiteral("010-0000-1090");
        form = std::make_shared<ProfileChange>();
        host.addChild(form);
        // A count and not a flag, so that a second close event would be noticed.
        form->addEventListener(ProfileChange::EVENT_CLOSE_PROFILE, [this](rt::Event&) { ++closes; });
    }
    double contentY() const { return ui.find(QStringLiteral("ProfileChange.myInfoMc"))->y(); }
    bool settled() {
        // Compares where the clip is with where the pane's position says it should be, and lets up
        // to 2000 ms pass for the movement to end.
        return ui.waitUntil([this] { return std::abs(contentY() - form->pane()->offsetOf(form->pane()->position())) < 1e-6; }, 2000,
                            QStringLiteral("the form at rest"));
    }
    double thumbY() const { return form->pane()->bar()->thumb()->y(); }

    zeltest::RunScope run;
    rt::HeadlessStage host{1280, 960};
    zeltest::UiDriver ui{host, run.clock()};
    std::shared_ptr<ProfileChange> form;
    int closes = 0;
};

} // namespace

// The desktop profile form's own parts, used as a person does: its three resting places by the
// wheel, the bar and a password field's focus; the phone fields' length; its close.
class tst_ProfileChange : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }

    void theWheelMovesBetweenThreePlaces_data() {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<int>("position");
        // Turns smaller than 3 in either direction are ignored.
        QTest::newRow("a small turn stays") << QList<int>{2} << 0;
        QTest::newRow("up at the top stays") << QList<int>{3} << 0;
        QTest::newRow("a notch down") << QList<int>{-3} << 1;
        QTest::newRow("a large turn to the last") << QList<int>{-6} << 2;
        // Three notches would lead to 3, but the last place is 2.
        QTest::newRow("held at the last") << QList<int>{-3, -3, -3} << 2;
        // The large turn reaches 2 and the notch back leaves 1.
        QTest::newRow("a notch up from the last") << QList<int>{-6, 3} << 1;
        // Only the -3 counts; the 1 and the -2 add nothing, not even together.
        QTest::newRow("one and two keep the place") << QList<int>{-3, 1, -2} << 1;
    }
    void theWheelMovesBetweenThreePlaces() {
        QFETCH(QList<int>, deltas);
        QFETCH(int, position);
        FormRun r;
        QCOMPARE(r.contentY(), ProfileChange::TOP_Y);
        for (int delta : deltas) r.form->scrollEH(delta);
        QCOMPARE(r.form->pane()->position(), position);
        QVERIFY(r.settled());
        // The places lie 95 apart: y is 84 at the first, -11 at the middle and -106 at the last.
        QCOMPARE(r.contentY(), 84 - position * 95.0);
        // The bar at the place over the last: 0, a half, the end.
        QCOMPARE(r.thumbY(), std::clamp(position / 2.0 * ProfileChange::BAR_RANGE + ScrollBar::MIN, ScrollBar::MIN, ProfileChange::BAR_RANGE));
    }

    void theBarPicksAPlace_data() {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("position");
        // 0.4 of two places is 0.8 and still gives 0, so the place is cut down and not rounded;
        // the middle begins at 0.5.
        QTest::newRow("0.4 the first") << 0.4 << 0;
        QTest::newRow("0.5 the middle") << 0.5 << 1;
        QTest::newRow("the end the last") << 1.0 << 2;
    }
    void theBarPicksAPlace() {
        QFETCH(double, fraction);
        QFETCH(int, position);
        FormRun r;
        // The thumb travels the range less 5; a little past the tenth, so the fraction is that tenth.
        const double range = ProfileChange::BAR_RANGE - ScrollBar::MIN;
        // For 0.4 the pointer goes 2 beyond the exact spot, which keeps the fraction from dropping
        // to the tenth below. For the end it goes 40 too far and the thumb is held there.
        ZEL_UI(r.ui, drag(QStringLiteral("ProfileChange.scrollBar.bar"), 0, fraction * range + (fraction < 1 ? 2 : 40)));
        // The bar may have no percentage; -1 then stands in and matches no expected fraction.
        QCOMPARE(r.form->pane()->bar()->percentage().value_or(-1), fraction);
        QCOMPARE(r.form->pane()->position(), position);
        QVERIFY(r.settled());
        QCOMPARE(r.contentY(), 84 - position * 95.0);
    }

    void aPasswordFieldBringsTheEndIntoView() {
        FormRun r;
        // Typing puts the focus in the field, and that alone must move the form: no wheel or bar
        // is used here.
        ZEL_UI(r.ui, type(FORM + QStringLiteral("pwTf"), QStringLiteral("x")));
        QCOMPARE(r.form->pane()->position(), ProfileChange::LAST_POSITION);
        QCOMPARE(r.thumbY(), ProfileChange::BAR_RANGE);
        QVERIFY(r.settled());
        // The last place: 84 - 2 * 95 = -106.
        QCOMPARE(r.contentY(), -106.0);
        QVERIFY(r.ui.findAs<rt::TextField>(FORM + QStringLiteral("pwTf"))->displayAsPassword());
        // Once the form is at its end, the button that confirms the password can be reached by the
        // pointer as well.
        QVERIFY(r.ui.canTap(FORM + QStringLiteral("pwOkBtn")));
    }

    // The desktop form sets no length on the phone fields; the rules refuse a wrong number later.
    void thePhoneFieldsTakeAnyLength() {
        FormRun r;
        for (const char* name : {"mobile1", "mobile2", "pMobile3"}) {
            const QString path = FORM + QLatin1String(name);
            // The form was filled from the member's number, so the field is emptied first and only
            // the typed digits are compared.
            r.ui.findAs<rt::TextField>(path)->setText(QString());
            ZEL_UI(r.ui, type(path, QStringLiteral("0101234")));
            QCOMPARE(r.ui.text(path), QStringLiteral("0101234"));
        }
    }

    void closingSaysSoOnce() {
        FormRun r;
        ZEL_UI(r.ui, tap(QStringLiteral("ProfileChange.closeBtn")));
        QCOMPARE(r.closes, 1);
        QVERIFY(!r.form->stage());
        // FormRun keeps the form alive after it has left the stage. Disposing of it again and
        // turning the wheel must both pass quietly, without a second close event.
        r.form->dispose();
        r.form->scrollEH(-3);
        QCOMPARE(r.closes, 1);
    }
};

QTEST_MAIN(tst_ProfileChange)
#include "tst_ProfileChange.moc"
