#include "app/ZelConst.h"
#include "app/ZelFacade.h"
#include "app/consts/PopupMsg.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/user/FindEmailPage.h"
#include "app/view/user/FindMobilePage.h"
#include "app/view/user/SmsTimer.h"
#include "app/view/user/User.h"
#include "runtime/display/MovieClip.h"
#include "runtime/services/HeadlessNativeField.h"
#include "runtime/services/HeadlessNativeFieldHost.h"
#include "runtime/services/NativeTextField.h"
#include "standin/RequestLog.h"
#include "standin/StandinService.h"
#include "support/PersonJourney.h"
#include "support/AccountScreenRun.h"

#include <QUrl>
#include <QtTest>

using namespace zel;
using zeltest::UiDriver;
namespace journey = zeltest::journey;

namespace {
const QString POPUP_OK = QStringLiteral("user.CommonPopup.okBtn");
} // namespace

// A step may also be negated, as with the refused login below: it then passes when the journey
// fails.
#define JOURNEY(step) QVERIFY2(step, qPrintable(ui().error()))

// The recovery of a lost id or password by e-mail on the account screen, by taps and typing,
// against the stand-in: the front, the searches and their refusals, the found id and the password
// sent, and the ways back.
class tst_AccountRecoveryEndToEnd : public QObject {
    Q_OBJECT

    zeltest::AccountScreenRun m_account;
    // An alias into m_account, which owns the run; keep it declared after m_account.
    zeltest::AppRun& m_run = m_account.run;

    // The last code the stand-in sent by text message.
    QString lastCode() const { return m_account.outboxAfter(QStringLiteral(": code ")); }
    // Holds a password only once one has been sent, so ask after the SendPw page shows.
    QString lastTemporaryPassword() const { return m_account.outboxAfter(QStringLiteral("temporary password ")); }
    // From the login page through the front (id or password mode) to the text-message page.
    void toThePhonePage(bool isId) {
        ZEL_UI(ui(), tap(isId ? QStringLiteral("user.UserLogin.goFindIdBtn") : QStringLiteral("user.UserLogin.goFindPwBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.UserFindFront.mobileBtn"), 2000));
        ZEL_UI(ui(), tap(QStringLiteral("user.UserFindFront.mobileBtn")));
        // pageAs gives null while another page is up, so it is tested before isListening() on
        // every poll.
        ZEL_UI(ui(), waitUntil([this] { return pageAs<FindMobilePage>() && pageAs<FindMobilePage>()->isListening(); }, 2000,
                               QStringLiteral("the text-message page")));
    }
    // The code asked for; done when the code row is in and the countdown runs.
    void askForCode(const QString& page) {
        ZEL_UI(ui(), tap(page + QStringLiteral(".smsRequestBtn")));
        // The page is used here without a null check, so toThePhonePage must have come first. On a
        // second request the code row can be there already and the wait ends at once; the advance
        // below then gives the request its time.
        ZEL_UI(ui(), waitUntil([this] { return pageAs<FindMobilePage>()->mobileCertTf() != nullptr; }, 2000, QStringLiteral("the code row")));
        ui().advance(50);
    }

    UiDriver& ui() { return m_account.ui(); }
    template <class Page>
    std::shared_ptr<Page> pageAs() const {
        return m_account.pageAs<Page>();
    }
    static QString msg(const QString& code) { return zeltest::AccountScreenRun::msg(code); }
    // Checks the popup and also closes it, so a test can go straight on with the page beneath. The
    // text is read before the tap, while the popup is still there.
    void expectPopup(const QString& text) {
        ZEL_UI(ui(), waitForTappable(POPUP_OK, 5000));
        QCOMPARE(ui().text(QStringLiteral("user.CommonPopup.tf")), text);
        ZEL_UI(ui(), tap(POPUP_OK));
        ui().advance(50);
    }
    // The values sent under a name to a page, oldest first, so last() is the latest request's.
    // last() needs a non-empty list; isEmpty() is how the tests show that nothing was sent.
    QStringList sent(const QString& page, const QString& name) {
        QStringList out;
        for (const rt::HttpRequest& request : m_run.app.transport().transport()->sent()) {
            if (QUrl(request.url).fileName() != page) continue;
            for (const auto& [n, v] : request.variables)
                if (n == name) out << v;
        }
        return out;
    }
    // Serves the id and the password search alike, since both e-mail pages are a FindEmailPage.
    void waitForEmailPage() {
        ZEL_UI(ui(), waitUntil([this] { return pageAs<FindEmailPage>() && pageAs<FindEmailPage>()->isListening(); }, 2000,
                               QStringLiteral("the e-mail page")));
    }

private Q_SLOTS:
    // Qt Test calls init and cleanup around every test function, so no test depends on the page
    // where another one ended.
    void init() { QVERIFY2(m_account.setUp(), qPrintable(m_account.error())); }
    void cleanup() { m_account.tearDown(); }

    void theIdFromTheAddressThenANewPassword() {
        ZEL_UI(ui(), tap(QStringLiteral("user.UserLogin.goFindIdBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.UserFindFront.emailBtn"), 2000));
        // Frame 1 is the front's wording for the id and frame 2, checked further down, the one for
        // the password.
        QCOMPARE(ui().findAs<rt::MovieClip>(QStringLiteral("user.UserFindFront.mentMc"))->currentFrame(), 1);
        QCOMPARE(ui().text(QStringLiteral("contactTf")), ZelConst::gi().CONTACT_PHONE);
        ZEL_UI(ui(), tap(QStringLiteral("user.UserFindFront.emailBtn")));
        waitForEmailPage();
        // Before the address field was ever touched: asked for it.
        ZEL_UI(ui(), tap(QStringLiteral("user.FindIdEmail.confirmBtn")));
        expectPopup(msg(PopupMsg::PLZ_INPUT_EMAIL));
        ZEL_UI(ui(), type(QStringLiteral("user.FindIdEmail.emailPanel"), QStringLiteral("nobody@example.com")));
        ZEL_UI(ui(), tap(QStringLiteral("user.FindIdEmail.confirmBtn")));
        expectPopup(msg(PopupMsg::NOT_FOUND_ID));
        QCOMPARE(pageAs<FindEmailPage>()->emailTf()->text(), QStringLiteral("nobody@example.com")); // kept
        // The refused address was kept, so the field is emptied before the next one is typed.
        pageAs<FindEmailPage>()->emailTf()->setText(QString());
        ZEL_UI(ui(), type(QStringLiteral("user.FindIdEmail.emailPanel"), QStringLiteral("demo@example.com")));
        ZEL_UI(ui(), tap(QStringLiteral("user.FindIdEmail.confirmBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.ShowId.loginBtn"), 5000));
        QCOMPARE(ui().text(QStringLiteral("user.ShowId.idTf")), QStringLiteral("demo"));

        // On to the password: the front in its password wording, then the e-mail page.
        ZEL_UI(ui(), tap(QStringLiteral("user.ShowId.goFindPwBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.UserFindFront.emailBtn"), 2000));
        QCOMPARE(ui().findAs<rt::MovieClip>(QStringLiteral("user.UserFindFront.mentMc"))->currentFrame(), 2);
        ZEL_UI(ui(), tap(QStringLiteral("user.UserFindFront.emailBtn")));
        waitForEmailPage();
        // Untouched fields send their prompts.
        ZEL_UI(ui(), tap(QStringLiteral("user.FindPwEmail.confirmBtn")));
        // The popup's text is not compared here; the point is what the request carried.
        ZEL_UI(ui(), waitForTappable(POPUP_OK, 5000));
        QCOMPARE(sent(QStringLiteral("PwSearch.aspx"), QStringLiteral("MemberId")).last(), QStringLiteral("아이디 입력"));
        QCOMPARE(sent(QStringLiteral("PwSearch.aspx"), QStringLiteral("Email")).last(), QStringLiteral("이메일주소 입력"));
        ZEL_UI(ui(), tap(POPUP_OK));
        ui().advance(50);
        ZEL_UI(ui(), type(QStringLiteral("user.FindPwEmail.idPanel"), QStringLiteral("demo")));
        ZEL_UI(ui(), type(QStringLiteral("user.FindPwEmail.emailPanel"), QStringLiteral("Demo@Example.com")));
        ZEL_UI(ui(), tap(QStringLiteral("user.FindPwEmail.confirmBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.SendPw.confirmBtn"), 5000));
        // Frame 1 is the wording for a password sent by e-mail; the text-message test expects
        // frame 2.
        QCOMPARE(ui().findAs<rt::MovieClip>(QStringLiteral("user.SendPw.mentMc"))->currentFrame(), 1);
        // The mail goes to the address typed on the page.
        QCOMPARE(sent(QStringLiteral("EmailAuth.aspx"), QStringLiteral("Email")).last(), QStringLiteral("Demo@Example.com"));
        ui().advance(100); // its buttons listen 60 ms after it is shown
        ZEL_UI(ui(), tap(QStringLiteral("user.SendPw.confirmBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.UserLogin.loginBtn"), 2000));
        // The old password no longer opens the account.
        JOURNEY(!journey::logIn(ui(), QStringLiteral("demo"), QStringLiteral("demo1234")));
    }

    void anInstitutionsMemberIsSentToTheInstitution() {
        // Changed in the store before the search, so that the service sees a member managed by an
        // institution.
        QVERIFY(m_run.app.service().store().exec(QStringLiteral("UPDATE members SET manage_type = 1 WHERE login_id = 'demo'")));
        ZEL_UI(ui(), tap(QStringLiteral("user.UserLogin.goFindPwBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.UserFindFront.emailBtn"), 2000));
        ZEL_UI(ui(), tap(QStringLiteral("user.UserFindFront.emailBtn")));
        waitForEmailPage();
        ZEL_UI(ui(), type(QStringLiteral("user.FindPwEmail.idPanel"), QStringLiteral("demo")));
        ZEL_UI(ui(), type(QStringLiteral("user.FindPwEmail.emailPanel"), QStringLiteral("demo@example.com")));
        ZEL_UI(ui(), tap(QStringLiteral("user.FindPwEmail.confirmBtn")));
        expectPopup(msg(PopupMsg::ASK_MASTER));
        // The mail is a request of its own, sent after the search, so an empty list shows that the
        // refusal stopped the flow before it.
        QVERIFY(sent(QStringLiteral("EmailAuth.aspx"), QStringLiteral("Email")).isEmpty());
        // The refusal leaves the typed id in place.
        QCOMPARE(pageAs<FindEmailPage>()->idTf()->text(), QStringLiteral("demo"));
        // Back leads to the login page.
        ZEL_UI(ui(), tap(QStringLiteral("user.FindPwEmail.prevBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.UserLogin.loginBtn"), 2000));
    }

    // Meets the refusals in the order a person would: no number, an unusable number, a good number
    // without a code, a wrong code; then the right code.
    void theIdByTextMessage() {
        toThePhonePage(true);
        const QString page = QStringLiteral("user.FindIdMobile");
        ZEL_UI(ui(), tap(page + QStringLiteral(".moveMc.confirmBtn")));
        expectPopup(msg(PopupMsg::PLZ_INPUT_MOBLIE));
        ZEL_UI(ui(), type(page + QStringLiteral(".mobilePanel"), QStringLiteral("+82 10")));
        // The number is refused on the request button, before a code is asked for.
        ZEL_UI(ui(), tap(page + QStringLiteral(".smsRequestBtn")));
        expectPopup(msg(PopupMsg::PLZ_INPUT_NUMBER));
        pageAs<FindMobilePage>()->mobileTf()->setText(QString());
        ZEL_UI(ui(), type(page + QStringLiteral(".mobilePanel"), QStringLiteral("010-0000-1001")));
        // The number is good now, but no code has been requested, so the page asks for that first.
        ZEL_UI(ui(), tap(page + QStringLiteral(".moveMc.confirmBtn")));
        expectPopup(msg(PopupMsg::PLZ_CERT_SMS));
        askForCode(page);
        QCOMPARE(sent(QStringLiteral("SmsAuthReq.aspx"), QStringLiteral("Hp")).last(), QStringLiteral("010-0000-1001"));
        // The id search asks with type 2 and the password search with type 3.
        QCOMPARE(sent(QStringLiteral("SmsAuthReq.aspx"), QStringLiteral("HpType")).last(), QStringLiteral("2"));
        // Not over time means that the countdown of the new code is running.
        QCOMPARE(pageAs<FindMobilePage>()->smsTimer()->isOverTime(), false);
        // A wrong code: not found; the page keeps its texts and countdown.
        ZEL_UI(ui(), type(page + QStringLiteral(".mobileCertPanel"), QStringLiteral("000000")));
        ZEL_UI(ui(), tap(page + QStringLiteral(".moveMc.confirmBtn")));
        expectPopup(msg(PopupMsg::NOT_FOUND_ID));
        // A second request while counting sends a new code; typed as received it finds the id.
        askForCode(page);
        // The wrong code is still in the field and has to go before the new one is typed.
        pageAs<FindMobilePage>()->mobileCertTf()->setText(QString());
        // lastCode() is read after the second request, so it gives the newer code.
        ZEL_UI(ui(), type(page + QStringLiteral(".mobileCertPanel"), lastCode()));
        ZEL_UI(ui(), tap(page + QStringLiteral(".moveMc.confirmBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.ShowId.loginBtn"), 5000));
        QCOMPARE(ui().text(QStringLiteral("user.ShowId.idTf")), QStringLiteral("demo"));
    }

    // The countdown runs from 03:00: after 1 s it shows 02:59, after 1 + 179 = 180 s it shows
    // 00:00 and still counts as running, and only after 181 s is it over.
    void theCountdownEndsOneSecondAfterItShowsZero() {
        toThePhonePage(true);
        const QString page = QStringLiteral("user.FindIdMobile");
        // The number is typed without dashes here and is accepted like the dashed form in the
        // other tests.
        ZEL_UI(ui(), type(page + QStringLiteral(".mobilePanel"), QStringLiteral("01000001001")));
        askForCode(page);
        // Kept across the checks, so they all look at the same countdown.
        const auto timer = pageAs<FindMobilePage>()->smsTimer();
        ui().advance(1000);
        QCOMPARE(timer->shown(), QStringLiteral("02:59"));
        ui().advance(179 * 1000);
        QCOMPARE(timer->shown(), QStringLiteral("00:00"));
        // Guards the last second: a code is not refused as late at the moment when 00:00 appears.
        QVERIFY(!timer->isOverTime());
        ui().advance(1000);
        QVERIFY(timer->isOverTime());
        ZEL_UI(ui(), tap(page + QStringLiteral(".moveMc.confirmBtn")));
        // No code was typed, yet the popup is the one for the ended countdown.
        expectPopup(msg(PopupMsg::OVER_CERT_SMS));
        // A new request restarts it.
        askForCode(page);
        QVERIFY(!timer->isOverTime());
    }

    void aNewPasswordByTextMessage() {
        toThePhonePage(false);
        const QString page = QStringLiteral("user.FindPwMobile");
        ZEL_UI(ui(), type(page + QStringLiteral(".mobilePanel"), QStringLiteral("010-0000-1002")));
        askForCode(page);
        QCOMPARE(sent(QStringLiteral("SmsAuthReq.aspx"), QStringLiteral("HpType")).last(), QStringLiteral("3"));
        // The untouched id field sends its prompt: no such member.
        ZEL_UI(ui(), type(page + QStringLiteral(".mobileCertPanel"), lastCode()));
        ZEL_UI(ui(), tap(page + QStringLiteral(".moveMc.confirmBtn")));
        ZEL_UI(ui(), waitForTappable(POPUP_OK, 5000));
        // The prompt on this page has no space, unlike the one on the e-mail page, so the two
        // expected strings differ.
        QCOMPARE(sent(QStringLiteral("PwSearch.aspx"), QStringLiteral("MemberId")).last(), QStringLiteral("아이디입력"));
        ZEL_UI(ui(), tap(POPUP_OK));
        ui().advance(50);
        ZEL_UI(ui(), type(page + QStringLiteral(".idPanel"), QStringLiteral("learner")));
        // A fresh code is requested and the old one cleared from the field, so the second search
        // does not lean on a code that was already sent with the refused one.
        askForCode(page);
        pageAs<FindMobilePage>()->mobileCertTf()->setText(QString());
        ZEL_UI(ui(), type(page + QStringLiteral(".mobileCertPanel"), lastCode()));
        ZEL_UI(ui(), tap(page + QStringLiteral(".moveMc.confirmBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.SendPw.confirmBtn"), 5000));
        // Frame 2 is the wording for a password sent by text message.
        QCOMPARE(ui().findAs<rt::MovieClip>(QStringLiteral("user.SendPw.mentMc"))->currentFrame(), 2);
        const QString password = lastTemporaryPassword();
        // An empty outbox is caught here, where the cause is plain, and not as a failed login
        // further down.
        QVERIFY(!password.isEmpty());
        ui().advance(100);
        ZEL_UI(ui(), tap(QStringLiteral("user.SendPw.goLoginBtn")));
        JOURNEY(journey::logIn(ui(), QStringLiteral("learner"), password));
    }

    // The request for a code goes out only after the code row has faded in, so leaving during the
    // fade must drop it.
    void leavingWhileTheCodeRowFadesInSendsNothing() {
        toThePhonePage(true);
        const QString page = QStringLiteral("user.FindIdMobile");
        ZEL_UI(ui(), type(page + QStringLiteral(".mobilePanel"), QStringLiteral("01000001001")));
        ZEL_UI(ui(), tap(page + QStringLiteral(".smsRequestBtn")));
        // Tapped at once, without askForCode's wait, because the page has to be left before the
        // row is in.
        ZEL_UI(ui(), tap(page + QStringLiteral(".prevBtn")));
        // As long as askForCode allows the row to appear, so a request that was still pending
        // would have gone out by now.
        ui().advance(2000);
        QVERIFY(sent(QStringLiteral("SmsAuthReq.aspx"), QStringLiteral("Hp")).isEmpty());
        // More than two fields would mean that the left page's native fields stayed on the stage.
        QVERIFY(rt::HeadlessNativeFieldHost::forStage(m_run.host->stagePtr())->fields().size() <= 2); // the login page's
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output is included below; without it the
// class would not link.
QTEST_MAIN(tst_AccountRecoveryEndToEnd)
#include "tst_AccountRecoveryEndToEnd.moc"
