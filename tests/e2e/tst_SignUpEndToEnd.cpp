/*
 * Takes a new member through the join pages and judges each step by the popup text, the native
 * fields' contents and the variables sent with the requests. Each test starts from its own app run
 * and gets to its page with toTheTerms() or toTheForm(). user() and form() look the current view
 * up again at each call, so a null from form() means that another page is on show. expectPopup()
 * checks a popup and closes it as well, which leaves the page free for the next tap. The steps
 * within a test build on the field contents left by the steps before them.
 */
#include "app/ZelFacade.h"
#include "app/consts/PopupMsg.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/user/User.h"
#include "app/view/user/UserJoinAgreement.h"
#include "app/view/user/UserJoinWriteInfo.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/MovieClip.h"
#include "runtime/services/HeadlessNativeField.h"
#include "runtime/services/HeadlessNativeFieldHost.h"
#include "runtime/services/NativeTextField.h"
#include "standin/StandinService.h"
#include "support/PersonJourney.h"
#include "support/AppRun.h"

#include <QUrl>
#include <QtTest>

using namespace zel;
using zeltest::UiDriver;
namespace journey = zeltest::journey;

namespace {
const QString POPUP_OK = QStringLiteral("user.CommonPopup.okBtn");
const QString POPUP_CANCEL = QStringLiteral("user.CommonPopup.cancelBtn");
// Ends in a dot so that a control's name can be appended: FORM + "idPanel" gives
// "user.UserJoinWriteInfo.idPanel".
const QString FORM = QStringLiteral("user.UserJoinWriteInfo.");
} // namespace

// For steps that return a bool instead of going through ZEL_UI. QVERIFY2 returns from the
// enclosing function on failure, so this fits only functions that return void.
#define JOURNEY(step) QVERIFY2(step, qPrintable(ui().error()))

// Sign-up on the account screen, by taps and typing, against the stand-in: the terms, the form
// with its checks in their order, the finish page, then a login with the new account.
class tst_SignUpEndToEnd : public QObject {
    Q_OBJECT

    zeltest::AppRun m_run;

    UiDriver& ui() { return *m_run.ui; }
    // Null as long as no UserMediator is registered, so wait conditions can call it before the
    // account screen exists.
    std::shared_ptr<User> user() const {
        auto mediator = ZelFacade::gi().retrieveMediator(QStringLiteral("UserMediator"));
        return mediator ? mediator->viewAs<User>() : nullptr;
    }
    // The cast fails for any other section, which makes a non-null result the test for being on
    // the form page. The form may exist before its fields do; isListening() tells that later
    // state.
    std::shared_ptr<UserJoinWriteInfo> form() const {
        const auto view = user();
        return view ? std::dynamic_pointer_cast<UserJoinWriteInfo>(view->currentSection()) : nullptr;
    }
    QString popupText() { return ui().text(QStringLiteral("user.CommonPopup.tf")); }
    // A popup text as its field shows it (line breaks as carriage returns).
    QString msg(const QString& code) {
        // Line feeds left by the caret conversion become carriage returns: "a\nb" turns into
        // "a\rb". Without this a text of several lines would not compare equal to what the field
        // holds.
        return CommonPopup::caretsToBreaks(PopupMsg::gi().getMsg(code)).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    }
    // The popup shows `code`'s text; OK closes it and the page has its fields back.
    void expectPopup(const QString& text) {
        ZEL_UI(ui(), waitForTappable(POPUP_OK, 5000));
        QCOMPARE(popupText(), text);
        ZEL_UI(ui(), tap(POPUP_OK));
        // Moves the clock on so that the native fields can return after the popup; typing or
        // fieldText() right after the tap could still find them hidden.
        ui().advance(50);
    }
    // Gives "<hidden>" where no native field is on show, so a comparison with an empty string
    // passes only for a field that is there and empty.
    QString fieldText(const char* panel) {
        const auto* field = ui().nativeFieldAt(FORM + QLatin1String(panel));
        return field ? field->state().text : QStringLiteral("<hidden>");
    }
    QString lastValue(const QString& page, const QString& name) {
        const auto& sent = m_run.app.transport().transport()->sent();
        for (auto it = sent.crbegin(); it != sent.crend(); ++it) {
            if (QUrl(it->url).fileName() != page) continue;
            for (const auto& [n, v] : it->variables)
                if (n == name) return v;
        }
        return QStringLiteral("<none>");
    }
    void toTheTerms() {
        // The whole start-up of the app falls into this first wait, hence 60000 here against 2000
        // for a change of page.
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.UserLogin.goJoinBtn"), 60000));
        ui().advance(100);
        ZEL_UI(ui(), tap(QStringLiteral("user.UserLogin.goJoinBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.UserJoinAgreement.confirmBtn"), 2000));
    }
    void toTheForm() {
        toTheTerms();
        ZEL_UI(ui(), tap(QStringLiteral("agree1Btn")));
        ZEL_UI(ui(), tap(QStringLiteral("agree2Btn")));
        ZEL_UI(ui(), tap(QStringLiteral("user.UserJoinAgreement.confirmBtn")));
        // Waiting for form() alone would be too early: the page is current before it has its
        // fields, and typing needs them.
        ZEL_UI(ui(), waitUntil([this] { return form() && form()->isListening(); }, 2000, QStringLiteral("the form")));
    }

private Q_SLOTS:
    // Runs before each test function, so an account made or a field filled in one test does not
    // carry over through the run. A failed setUp() returns before start() is reached.
    void init() {
        QVERIFY(m_run.setUp());
        m_run.start();
    }
    void cleanup() { m_run.tearDown(); }

    // Tries the four states of the two ticks in turn: none, the first only, the second only, both.
    // The first three must be refused with the same text, and only the last opens the form.
    void theTermsNeedBothAgreements() {
        toTheTerms();
        const auto confirm = QStringLiteral("user.UserJoinAgreement.confirmBtn");
        ZEL_UI(ui(), tap(confirm));
        expectPopup(msg(PopupMsg::PLZ_AGREEMENT));
        ZEL_UI(ui(), tap(QStringLiteral("agree1Btn")));
        ZEL_UI(ui(), tap(confirm));
        expectPopup(msg(PopupMsg::PLZ_AGREEMENT));
        // Frame 2 is the ticked picture and frame 1 the unticked one. A refusal does not reset the
        // ticks, so the next tap on agree1Btn takes this one off.
        QCOMPARE(ui().findAs<rt::MovieClip>(QStringLiteral("check1"))->currentFrame(), 2); // the tick stays
        ZEL_UI(ui(), tap(QStringLiteral("agree1Btn"))); // twice: not ticked
        ZEL_UI(ui(), tap(QStringLiteral("agree2Btn")));
        ZEL_UI(ui(), tap(confirm));
        expectPopup(msg(PopupMsg::PLZ_AGREEMENT));
        ZEL_UI(ui(), tap(QStringLiteral("agree1Btn")));
        ZEL_UI(ui(), tap(confirm));
        ZEL_UI(ui(), waitUntil([this] { return form() != nullptr; }, 2000, QStringLiteral("the form")));
        // Back from the form: new terms, nothing ticked.
        ui().advance(100);
        ZEL_UI(ui(), tap(FORM + QStringLiteral("prevBtn")));
        ZEL_UI(ui(), waitForTappable(confirm, 2000));
        // Both stood on frame 2 when the form opened, so frame 1 shows that the ticks were not
        // carried back.
        QCOMPARE(ui().findAs<rt::MovieClip>(QStringLiteral("check1"))->currentFrame(), 1);
        QCOMPARE(ui().findAs<rt::MovieClip>(QStringLiteral("check2"))->currentFrame(), 1);
    }

    // One long session on a single form: the id, the recommender and the passwords are put right
    // one after another while the rest stays as it is. Moving a block changes which check answers
    // the continue button first.
    void theFormChecksInItsOrder() {
        toTheForm();
        const QString cont = FORM + QStringLiteral("continueBtn");
        // A blank recommender is asked about first; after OK the unchecked id.
        ZEL_UI(ui(), tap(cont));
        ZEL_UI(ui(), waitForTappable(POPUP_CANCEL, 2000));
        QCOMPARE(popupText(), msg(PopupMsg::IS_PASS_RCMD));
        // The recommender question is the popup with a cancel button. Cancel ends the attempt,
        // while OK below goes on to the next check.
        ZEL_UI(ui(), tap(POPUP_CANCEL)); // cancel: nothing happens
        ui().advance(50);
        QVERIFY(!user()->popup());
        ZEL_UI(ui(), tap(cont));
        ZEL_UI(ui(), waitForTappable(POPUP_OK, 2000));
        ZEL_UI(ui(), tap(POPUP_OK));
        expectPopup(msg(PopupMsg::PLZ_ID_CHECK));

        // The id rule, then the service: a taken id empties the field.
        ZEL_UI(ui(), type(FORM + QStringLiteral("idPanel"), QStringLiteral("Demo01")));
        ZEL_UI(ui(), tap(FORM + QStringLiteral("idOverlapBtn")));
        expectPopup(msg(PopupMsg::PLZ_ID_RULE));
        // The refusal empties the field, so the next id can be typed without clearing; typing
        // appends to what is there.
        QCOMPARE(fieldText("idPanel"), QString());
        ZEL_UI(ui(), type(FORM + QStringLiteral("idPanel"), QStringLiteral("learner")));
        ZEL_UI(ui(), tap(FORM + QStringLiteral("idOverlapBtn")));
        expectPopup(msg(PopupMsg::ALREADY_USED_ID));
        QCOMPARE(fieldText("idPanel"), QString());
        ZEL_UI(ui(), type(FORM + QStringLiteral("idPanel"), QStringLiteral("newbie01")));
        ZEL_UI(ui(), tap(FORM + QStringLiteral("idOverlapBtn")));
        expectPopup(msg(PopupMsg::USE_ID_OK));
        // The flag belongs to the text that was checked, here "newbie01".
        QVERIFY(form()->isCheckIdOverlap());
        // One more character: the check is gone; Enter alone keeps it.
        ZEL_UI(ui(), type(FORM + QStringLiteral("idPanel"), QStringLiteral("2")));
        QVERIFY(!form()->isCheckIdOverlap());
        // The field now holds "newbie012", which needs a check of its own. This is the id that the
        // join sends and the login at the end uses.
        ZEL_UI(ui(), tap(FORM + QStringLiteral("idOverlapBtn")));
        expectPopup(msg(PopupMsg::USE_ID_OK));

        // The recommender: the cleaned text is checked, the typed text kept.
        ZEL_UI(ui(), type(FORM + QStringLiteral("recomendPanel"), QStringLiteral("nobody99")));
        ZEL_UI(ui(), tap(FORM + QStringLiteral("recommendCheckBtn")));
        expectPopup(QStringLiteral("존재하지 않는 추천인 아이디입니다."));
        form()->field(UserJoinWriteInfo::Recommend)->setText(QString()); // typing adds to the text: start afresh
        ZEL_UI(ui(), type(FORM + QStringLiteral("recomendPanel"), QStringLiteral("de-mo")));
        ZEL_UI(ui(), tap(FORM + QStringLiteral("recommendCheckBtn")));
        expectPopup(msg(PopupMsg::USE_RECOMEND_OK));
        // The check sends "demo" for the typed "de-mo", while the join further down sends "de-mo":
        // the two requests carry different values for the same field.
        QCOMPARE(lastValue(QStringLiteral("RecommIdSch.aspx"), QStringLiteral("RecommId")), QStringLiteral("demo"));

        // The passwords in their order.
        ZEL_UI(ui(), type(FORM + QStringLiteral("pwPanel"), QStringLiteral("abcd")));
        // The same text in both fields leaves only the password rule to refuse it. That refusal
        // empties the first field and keeps the second.
        ZEL_UI(ui(), type(FORM + QStringLiteral("pw2Panel"), QStringLiteral("abcd")));
        ZEL_UI(ui(), tap(cont));
        expectPopup(msg(PopupMsg::PLZ_PW_RULE));
        QCOMPARE(fieldText("pwPanel"), QString());
        QCOMPARE(fieldText("pw2Panel"), QStringLiteral("abcd"));
        ZEL_UI(ui(), type(FORM + QStringLiteral("pwPanel"), QStringLiteral("secret1")));
        // The second field still holds "abcd"; without this line the typing would make it
        // "abcdsecret2".
        form()->field(UserJoinWriteInfo::Pw2)->setText(QString());
        ZEL_UI(ui(), type(FORM + QStringLiteral("pw2Panel"), QStringLiteral("secret2")));
        ZEL_UI(ui(), tap(cont));
        expectPopup(msg(PopupMsg::PW_NOT_SAME));
        QCOMPARE(fieldText("pwPanel"), QString());
        // A mismatch empties both fields, unlike the rule's refusal above, so the pair below is
        // typed without clearing.
        QCOMPARE(fieldText("pw2Panel"), QString());

        // All passes: the join carries the recommender as typed; the finish page, then the login.
        ZEL_UI(ui(), type(FORM + QStringLiteral("pwPanel"), QStringLiteral("secret1")));
        ZEL_UI(ui(), type(FORM + QStringLiteral("pw2Panel"), QStringLiteral("secret1")));
        ZEL_UI(ui(), tap(cont));
        // The join must have gone out before lastValue() can find it, and this popup shows that it
        // has. It has a path of its own, not that of POPUP_OK.
        ZEL_UI(ui(), waitForTappable(QStringLiteral("CommonPopup.okBtn"), 5000));
        QCOMPARE(lastValue(QStringLiteral("MemberRegist.aspx"), QStringLiteral("RecommId")), QStringLiteral("de-mo"));
        QCOMPARE(lastValue(QStringLiteral("MemberRegist.aspx"), QStringLiteral("MemberId")), QStringLiteral("newbie012"));
        QCOMPARE(ui().text(QStringLiteral("CommonPopup.tf")), msg(PopupMsg::PLZ_INPUT_MYPAGE));
        ZEL_UI(ui(), tap(QStringLiteral("CommonPopup.okBtn")));
        ZEL_UI(ui(), tap(QStringLiteral("user.UserJoinFinish.confirmBtn")));
        // Logging in with the joined id and password proves that the service kept the account,
        // which the finish page alone would not.
        JOURNEY(journey::logIn(ui(), QStringLiteral("newbie012"), QStringLiteral("secret1")));
    }

    // The id passes the check while it is free and is then put straight into the store. The form
    // still counts it as checked, so only the service's answer to the join can refuse it.
    void anIdTakenBetweenTheCheckAndTheJoinIsRefused() {
        toTheForm();
        ZEL_UI(ui(), type(FORM + QStringLiteral("idPanel"), QStringLiteral("racer77")));
        ZEL_UI(ui(), tap(FORM + QStringLiteral("idOverlapBtn")));
        expectPopup(msg(PopupMsg::USE_ID_OK));
        // Someone else signs up with it meanwhile.
        QVERIFY(m_run.app.service().store().exec(QStringLiteral("INSERT INTO members (login_id, nick) VALUES ('racer77', 'x')")));
        ZEL_UI(ui(), type(FORM + QStringLiteral("pwPanel"), QStringLiteral("secret1")));
        ZEL_UI(ui(), type(FORM + QStringLiteral("pw2Panel"), QStringLiteral("secret1")));
        ZEL_UI(ui(), tap(FORM + QStringLiteral("continueBtn")));
        ZEL_UI(ui(), waitForTappable(POPUP_OK, 2000));
        ZEL_UI(ui(), tap(POPUP_OK)); // on without a recommender
        expectPopup(QStringLiteral("이미 사용중인 아이디입니다."));
        // The form stays as it was and can be sent again.
        QVERIFY(form() && form()->isListening());
        // This refusal clears neither the id nor its checked flag, whereas a taken id found by the
        // check button empties the field.
        QVERIFY(form()->isCheckIdOverlap());
        QCOMPARE(fieldText("idPanel"), QStringLiteral("racer77"));
    }

    // Goes to the form by single taps because toTheForm() would wait until the fields exist, and
    // the point here is to leave before that.
    void leavingBeforeTheFieldsExistLeavesNothing() {
        toTheTerms();
        ZEL_UI(ui(), tap(QStringLiteral("agree1Btn")));
        ZEL_UI(ui(), tap(QStringLiteral("agree2Btn")));
        ZEL_UI(ui(), tap(QStringLiteral("user.UserJoinAgreement.confirmBtn")));
        ui().key(rt::KeyCode::ESCAPE); // back at once, before the form made its fields
        // Gives a field creation still pending time to happen. Without it the checks below could
        // pass merely because nothing had run yet.
        ui().advance(500);
        QVERIFY(!form());
        QVERIFY(ui().isShown(QStringLiteral("user.UserJoinAgreement")));
        // The field host is looked up by stage, not by page, so a field left behind would show
        // here even though its form is gone.
        QVERIFY(rt::HeadlessNativeFieldHost::forStage(m_run.host->stagePtr())->fields().empty());
    }
};

// Supplies main(), which runs the private slots as tests. The .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(tst_SignUpEndToEnd)
#include "tst_SignUpEndToEnd.moc"
