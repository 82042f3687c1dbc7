#include "app/ZelFacade.h"
#include "app/consts/PopupMsg.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/user/FindMobilePage.h"
#include "app/view/user/User.h"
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
// Popups outside the user screen have other paths, such as CommonPopup.okBtn and
// myPagePopup.okBtn, so this one does not reach them.
const QString POPUP_OK = QStringLiteral("user.CommonPopup.okBtn");
} // namespace

// Turns a journey step's false into a test failure that carries the driver's own message. QVERIFY2
// returns from the function it stands in, so use it directly in a test.
#define JOURNEY(step) QVERIFY2(step, qPrintable(ui().error()))

// Account requests whose reply is lost on its way back after the service applied them: the app
// hears nothing, sends the same request again, and must show what really happened (the account
// made, the id found, the password sent, the member withdrawn), not a refusal of the second run.
class tst_AccountLostReplies : public QObject {
    Q_OBJECT

    zeltest::AccountScreenRun m_account;
    // An alias into m_account, which owns the run; keep it declared after m_account.
    zeltest::AppRun& m_run = m_account.run;
    // loseNextReply does not reset it, so a test that called it twice would see the sum of both
    // routes.
    int m_applied = 0; // requests the stand-in ran for the page whose reply is lost

    UiDriver& ui() { return m_account.ui(); }

    // The page's next reply is lost: the stand-in runs the request, the app gets a network failure
    // and repeats it. Later requests to the page are answered as ever.
    void loseNextReply(const QString& page) {
        // The handler outlives this call and may be copied, so the flag is shared: every copy
        // clears the same one.
        auto lost = std::make_shared<bool>(true);
        zeltest::StandinTransport& transport = m_run.app.transport();
        standin::StandinService& service = m_run.app.service();
        // The transport and the service are captured by reference, so the route must not be used
        // after m_run.app is gone.
        transport.transport()->route(QStringLiteral("/Api/") + page, [this, lost, &transport, &service](const rt::HttpRequest& request) {
            ++m_applied;
            // The service runs before the reply is dropped. The other way round, the request would
            // never reach the store and the repeat would be an ordinary first run.
            const standin::ServiceReply reply = service.handle(zeltest::StandinTransport::toServiceRequest(request, transport.cookies()));
            // exchange hands back the old value and clears the flag: the first request sees true
            // and fails, the second sees false and gets its real reply, which leaves m_applied at
            // 2.
            if (std::exchange(*lost, false))
                return rt::HttpResponse::failure(rt::HttpResponse::Outcome::NetworkFailure, QStringLiteral("reply lost"));
            return rt::HttpResponse::reply(reply.status, reply.body);
        });
    }
    QString outboxAfter(const QString& marker) const { return m_account.outboxAfter(marker); }
    int outboxCount(const QString& marker) const { return m_account.outboxCount(marker); }
    std::shared_ptr<FindMobilePage> phonePage() const { return m_account.pageAs<FindMobilePage>(); }
    static QString msg(const QString& code) { return zeltest::AccountScreenRun::msg(code); }
    // Gives one value, so the query should select one column. Without a row the QVariant is
    // invalid and its toInt() is 0, which fails the comparisons with 1 below.
    QVariant stored(const QString& sql) {
        const auto row = m_run.app.service().store().selectOne(sql);
        return row && !row->isEmpty() ? row->first() : QVariant();
    }
    // From the login page to the text-message page of the id (or password) search, the code asked
    // for and typed as received.
    void toTheCodeTyped(bool isId, const QString& phone) {
        // The id and password pages differ in path, but both are a FindMobilePage, so phonePage()
        // serves either.
        const QString page = isId ? QStringLiteral("user.FindIdMobile") : QStringLiteral("user.FindPwMobile");
        ZEL_UI(ui(), tap(isId ? QStringLiteral("user.UserLogin.goFindIdBtn") : QStringLiteral("user.UserLogin.goFindPwBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.UserFindFront.mobileBtn"), 2000));
        ZEL_UI(ui(), tap(QStringLiteral("user.UserFindFront.mobileBtn")));
        // phonePage() is checked first on every poll because it is null until the page is up.
        ZEL_UI(ui(), waitUntil([this] { return phonePage() && phonePage()->isListening(); }, 2000, QStringLiteral("the text-message page")));
        ZEL_UI(ui(), type(page + QStringLiteral(".mobilePanel"), phone));
        ZEL_UI(ui(), tap(page + QStringLiteral(".smsRequestBtn")));
        // The code field is null until a code has been asked for, so its presence marks the point
        // where the code can be typed.
        ZEL_UI(ui(), waitUntil([this] { return phonePage()->mobileCertTf() != nullptr; }, 2000, QStringLiteral("the code row")));
        ui().advance(50);
        // Read from the outbox only now, after the request, since the code does not exist before
        // it.
        ZEL_UI(ui(), type(page + QStringLiteral(".mobileCertPanel"), outboxAfter(QStringLiteral(": code "))));
    }

private Q_SLOTS:
    void init() {
        // Qt Test runs all the test functions on one object, so the count would otherwise carry
        // over from the test before.
        m_applied = 0;
        QVERIFY2(m_account.setUp(), qPrintable(m_account.error()));
    }
    void cleanup() { m_account.tearDown(); }

    // The repeat asks for an id that the first run has just taken, and must still end in the
    // success popup.
    void aSignUpShowsTheAccountMade() {
        const QString form = QStringLiteral("user.UserJoinWriteInfo.");
        ZEL_UI(ui(), tap(QStringLiteral("user.UserLogin.goJoinBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.UserJoinAgreement.confirmBtn"), 2000));
        ZEL_UI(ui(), tap(QStringLiteral("agree1Btn")));
        ZEL_UI(ui(), tap(QStringLiteral("agree2Btn")));
        ZEL_UI(ui(), tap(QStringLiteral("user.UserJoinAgreement.confirmBtn")));
        ZEL_UI(ui(), waitUntil([this] { return ui().nativeFieldAt(QStringLiteral("user.UserJoinWriteInfo.idPanel")) != nullptr; }, 2000,
                               QStringLiteral("the form")));
        ZEL_UI(ui(), type(form + QStringLiteral("idPanel"), QStringLiteral("newbie01")));
        ZEL_UI(ui(), tap(form + QStringLiteral("idOverlapBtn")));
        ZEL_UI(ui(), waitForTappable(POPUP_OK, 5000));
        // The popup of the id check has to be closed before the password fields below are typed
        // in.
        ZEL_UI(ui(), tap(POPUP_OK));
        ui().advance(50);
        ZEL_UI(ui(), type(form + QStringLiteral("pwPanel"), QStringLiteral("secret1")));
        ZEL_UI(ui(), type(form + QStringLiteral("pw2Panel"), QStringLiteral("secret1")));
        loseNextReply(QStringLiteral("MemberRegist.aspx"));
        ZEL_UI(ui(), tap(form + QStringLiteral("continueBtn")));
        ZEL_UI(ui(), waitForTappable(POPUP_OK, 2000));
        ZEL_UI(ui(), tap(POPUP_OK)); // on without a recommender
        // The longer limit leaves room for the failed try and its repeat.
        ZEL_UI(ui(), waitForTappable(QStringLiteral("CommonPopup.okBtn"), 10000));
        QCOMPARE(ui().text(QStringLiteral("CommonPopup.tf")), msg(PopupMsg::PLZ_INPUT_MYPAGE));
        QCOMPARE(m_applied, 2); // the lost one and its repeat
        // The repeat was answered without making a second account.
        QCOMPARE(stored(QStringLiteral("SELECT COUNT(*) FROM members WHERE login_id = 'newbie01'")).toInt(), 1);
        ZEL_UI(ui(), tap(QStringLiteral("CommonPopup.okBtn")));
        ZEL_UI(ui(), tap(QStringLiteral("user.UserJoinFinish.confirmBtn")));
        // Logging in shows that the account holds the password typed in the form.
        JOURNEY(journey::logIn(ui(), QStringLiteral("newbie01"), QStringLiteral("secret1")));
    }

    // The lost request and its repeat carry the same typed code, and the repeat must still bring
    // the id.
    void anIdSearchByPhoneShowsTheId() {
        toTheCodeTyped(true, QStringLiteral("010-0000-1001"));
        loseNextReply(QStringLiteral("IdSearch.aspx"));
        ZEL_UI(ui(), tap(QStringLiteral("user.FindIdMobile.moveMc.confirmBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.ShowId.loginBtn"), 10000));
        QCOMPARE(ui().text(QStringLiteral("user.ShowId.idTf")), QStringLiteral("demo"));
        QCOMPARE(m_applied, 2);
    }

    // A password search changes the account, so a repeat handled as a new search would send a
    // second password and make the first one useless.
    void aPasswordSearchByPhoneShowsThePasswordSent() {
        toTheCodeTyped(false, QStringLiteral("010-0000-1002"));
        ZEL_UI(ui(), type(QStringLiteral("user.FindPwMobile.idPanel"), QStringLiteral("learner")));
        loseNextReply(QStringLiteral("PwSearch.aspx"));
        ZEL_UI(ui(), tap(QStringLiteral("user.FindPwMobile.moveMc.confirmBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("user.SendPw.confirmBtn"), 10000));
        QCOMPARE(m_applied, 2);
        // One new password went out, and it is the one that opens the account.
        QCOMPARE(outboxCount(QStringLiteral("temporary password ")), 1);
        // The buttons of SendPw do not listen at once when it is shown.
        ui().advance(100);
        ZEL_UI(ui(), tap(QStringLiteral("user.SendPw.goLoginBtn")));
        JOURNEY(journey::logIn(ui(), QStringLiteral("learner"), outboxAfter(QStringLiteral("temporary password "))));
    }

    void aWithdrawalShowsTheMembershipEnded() {
        JOURNEY(journey::logIn(ui(), QStringLiteral("master"), QStringLiteral("master1234")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("myPageBtn"), 5000));
        ZEL_UI(ui(), tap(QStringLiteral("myPageBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("mypage.MyPageMobile.profileBtn"), 10000));
        ZEL_UI(ui(), tap(QStringLiteral("mypage.MyPageMobile.profileBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("mypage.Profile.memOutBtn"), 5000));
        ZEL_UI(ui(), tap(QStringLiteral("mypage.Profile.memOutBtn")));
        // The native fields come up after the tap, and typing needs them.
        ZEL_UI(ui(), waitUntil([this] { return ui().nativeFieldAt(QStringLiteral("mypage.MemberOut.idPanel")) != nullptr; }, 5000,
                               QStringLiteral("the fields")));
        ZEL_UI(ui(), type(QStringLiteral("mypage.MemberOut.idPanel"), QStringLiteral("master")));
        ZEL_UI(ui(), type(QStringLiteral("mypage.MemberOut.pwPanel"), QStringLiteral("master1234")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("mypage.MemberOut.confirmBtn"), 5000));
        ZEL_UI(ui(), tap(QStringLiteral("mypage.MemberOut.confirmBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("withdrawalPopup.okBtn"), 5000));
        // confirmBtn only opened the question; the OK tapped next is what sends the withdrawal, so
        // the route goes in here.
        loseNextReply(QStringLiteral("MemberOutReq.aspx"));
        ZEL_UI(ui(), tap(QStringLiteral("withdrawalPopup.okBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("myPagePopup.okBtn"), 10000));
        QCOMPARE(ui().text(QStringLiteral("myPagePopup.tf")), msg(PopupMsg::MEM_OUT));
        QCOMPARE(m_applied, 2);
        // Checked in the store as well, since the popup alone would not show that the member was
        // marked as gone.
        QCOMPARE(stored(QStringLiteral("SELECT is_out FROM members WHERE idx = 1090")).toInt(), 1);
        // Not "login expired": OK leads to the login page, as after any withdrawal.
        ZEL_UI(ui(), tap(QStringLiteral("myPagePopup.okBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("loginBtn"), 5000));
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(tst_AccountLostReplies)
#include "tst_AccountLostReplies.moc"
