#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/ZelMobileMain.h"
#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/control/MenuControl.h"
#include "app/consts/UserView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/db/SqlQuery.h"
#include "app/model/vo/UserLoginData.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/user/User.h"
#include "app/view/shell/Base.h"
#include "app/view/user/UserLogin.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/net/DataSubway.h"
#include "korvane7/system/LogCapture.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/services/HeadlessNativeField.h"
#include "runtime/services/HeadlessNativeFieldHost.h"
#include "runtime/services/NativeTextField.h"
#include "runtime/services/QtSqlDatabase.h"
#include "runtime/services/RecordingBrowser.h"
#include "support/NoteRecorder.h"
#include "support/UiDriver.h"
#include "support/StandinAppFixture.h"

#include <QUrl>
#include <QtTest>

using namespace zel;
using zeltest::NoteRecorder;

namespace {
const QString ID_PANEL = QStringLiteral("user.UserLogin.idPanel");
const QString PW_PANEL = QStringLiteral("user.UserLogin.pwPanel");
const QString LOGIN_BTN = QStringLiteral("user.UserLogin.loginBtn");
const QString POPUP_OK = QStringLiteral("user.CommonPopup.okBtn");
const QStringList NOTES{ZelCMD::USER_LOGIN, ZelCMD::USER_LOGIN_OK, UserView::FAIL_LOGIN, ZelCMD::START_FRONT,
                        BaseView::MAKE_LOADING, BaseView::REMOVE_LOADING, BaseView::PRESS_ADD_EVENT,
                        BaseView::PRESS_REMOVE_EVENT};
} // namespace

// The login screen in the real app against the stand-in: typed into the native fields, tapped as a
// person taps, answered by the stand-in's login page, on to the end of the post-login chain.
class tst_LoginEndToEnd : public QObject {
    Q_OBJECT

    zeltest::StandinAppFixture m_app;
    std::unique_ptr<rt::HeadlessStage> m_host;
    std::unique_ptr<zeltest::UiDriver> m_ui;
    std::shared_ptr<ZelMobileMain> m_document;
    std::shared_ptr<NoteRecorder> m_notes;

    void run(qint64 ms = 100) { m_ui->advance(ms); }
    bool runUntil(const std::function<bool()>& done, qint64 limitMs = 30000) { return m_ui->waitUntil(done, limitMs); }

    std::shared_ptr<Base> shell() const {
        auto mediator = ZelFacade::gi().retrieveMediator(QStringLiteral("BaseMediator"));
        return mediator ? mediator->viewAs<Base>() : nullptr;
    }
    std::shared_ptr<User> user() const {
        auto mediator = ZelFacade::gi().retrieveMediator(QStringLiteral("UserMediator"));
        return mediator ? mediator->viewAs<User>() : nullptr;
    }
    std::shared_ptr<UserLogin> page() const {
        auto view = user();
        return view ? std::dynamic_pointer_cast<UserLogin>(view->currentSection()) : nullptr;
    }
    // The visible native fields over the page's two panels (null while they are hidden).
    rt::HeadlessNativeField* idField() const { return m_ui->nativeFieldAt(ID_PANEL); }
    rt::HeadlessNativeField* pwField() const { return m_ui->nativeFieldAt(PW_PANEL); }
    QString popupText() const { return m_ui->text(QStringLiteral("user.CommonPopup.tf")); }

    void startApp() {
        m_document = std::make_shared<ZelMobileMain>();
        m_host->addChild(m_document);
        ZelFacade::gi();
        m_notes = NoteRecorder::install(NOTES);
        m_document->start();
        QVERIFY(runUntil([this] { return page() && page()->isListening(); }));
    }

    QList<rt::HttpRequest> loginRequests() const {
        QList<rt::HttpRequest> out;
        for (const rt::HttpRequest& r : m_app.transport().transport()->sent())
            if (QUrl(r.url).fileName() == QLatin1String("LoginCertify.aspx")) out << r;
        return out;
    }

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() {
        QVERIFY(m_app.setUp());
        m_host = std::make_unique<rt::HeadlessStage>();
        m_ui = std::make_unique<zeltest::UiDriver>(*m_host, m_app.clock());
    }
    void cleanup() {
        m_notes.reset();
        mvc::Facade::reset();
        m_document.reset();
        m_ui.reset();
        m_host.reset();
        m_app.tearDown();
    }

    void theDemoMemberLogsInThroughTheNativeFields() {
        korvane7::LogCapture log;
        startApp();
        QCOMPARE(m_notes->names.last(), BaseView::PRESS_REMOVE_EVENT); // no key handled on the login page
        QCOMPARE(idField()->state().text, QStringLiteral("아이디 입력"));
        QCOMPARE(pwField()->state().text, QStringLiteral("비밀번호 입력"));
        QVERIFY(!pwField()->state().displayAsPassword);

        ZEL_UI(*m_ui, type(ID_PANEL, QStringLiteral("demo")));
        QCOMPARE(idField()->state().text, QStringLiteral("demo"));
        QVERIFY(m_ui->key(13));
        run(40);
        QVERIFY(!pwField()->hasFocus());
        run(20);
        QVERIFY(pwField()->hasFocus());
        QCOMPARE(pwField()->state().text, QString());
        QVERIFY(pwField()->state().displayAsPassword);
        pwField()->type(QStringLiteral("demo1234"));
        m_notes->clear();
        ZEL_UI(*m_ui, tap(LOGIN_BTN));
        // (the recorder hears the login after its command ran, which put the overlay up)
        QCOMPARE(m_notes->names.mid(0, 2), (QStringList{BaseView::MAKE_LOADING, ZelCMD::USER_LOGIN}));
        QVERIFY(!idField() && !pwField()); // hidden while the request is out
        QVERIFY(runUntil([this] { return m_notes->count(ZelCMD::START_FRONT) > 0; }));

        ZelCtrl& ctrl = ZelCtrl::gi();
        QCOMPARE(ctrl.memIdx, 1001);
        QCOMPARE(ctrl.memId, QStringLiteral("demo"));
        QCOMPARE(ctrl.lastLoginId, QStringLiteral("demo"));
        QVERIFY(!ctrl.nickName.isEmpty());
        QCOMPARE(m_notes->count(ZelCMD::USER_LOGIN_OK), 1);
        // The password went once, in the body of a POST, and reached no log line.
        const QList<rt::HttpRequest> logins = loginRequests();
        QCOMPARE(logins.size(), 1);
        QCOMPARE(logins.first().method, rt::HttpRequest::Method::Post);
        QVERIFY(!logins.first().url.contains(QLatin1String("demo1234")));
        QVERIFY(logins.first().variables.contains({QStringLiteral("MemberPw"), QStringLiteral("demo1234")}));
        for (const QString& line : log.lines()) QVERIFY2(!line.contains(QLatin1String("demo1234")), qPrintable(line));
        // The id history holds the member.
        rt::QtSqlDatabase db;
        QVERIFY(db.open(QStringLiteral("DB/Zelvarin.db")).ok);
        const auto rows = db.exec(QStringLiteral("SELECT userId FROM ") + SqlQuery::idLogTable(ctrl.dbVersion)).rows;
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("userId")).toString(), QStringLiteral("demo"));
    }

    // The page refuses empty or untouched fields itself; OK clears and focuses the field at fault.
    void localChecks_data() {
        QTest::addColumn<QString>("id");        // "-" : never focused
        QTest::addColumn<QString>("password");  // "-" : never focused
        QTest::addColumn<QString>("popupCode");
        QTest::addColumn<bool>("idAtFault");
        QTest::newRow("fresh page, a password typed") << "-" << "pw" << PopupMsg::PLZ_INPUT_ID << true;
        QTest::newRow("id focused, nothing typed") << "" << "pw" << PopupMsg::PLZ_INPUT_ID << true;
        QTest::newRow("id typed, password never focused") << "kim01" << "-" << PopupMsg::PLZ_INPUT_PW << false;
        QTest::newRow("id typed, password focused and empty") << "kim01" << "" << PopupMsg::PLZ_INPUT_PW << false;
    }
    void localChecks() {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(QString, popupCode);
        QFETCH(bool, idAtFault);
        startApp();
        if (id != QLatin1String("-")) ZEL_UI(*m_ui, type(ID_PANEL, id));
        if (password != QLatin1String("-")) ZEL_UI(*m_ui, type(PW_PANEL, password));
        ZEL_UI(*m_ui, tap(LOGIN_BTN));
        QCOMPARE(popupText(), CommonPopup::caretsToBreaks(PopupMsg::gi().getMsg(popupCode)));
        QCOMPARE(user()->requestPopupCode(), idAtFault ? UserLogin::RESET_ID_FIELD : UserLogin::RESET_PW_FIELD);
        QVERIFY(!idField() && !pwField()); // under the popup
        QVERIFY(loginRequests().isEmpty());
        ZEL_UI(*m_ui, tap(POPUP_OK));
        QVERIFY(!user()->popup());
        rt::HeadlessNativeField* atFault = idAtFault ? idField() : pwField();
        QVERIFY(atFault && atFault->hasFocus());
        QCOMPARE(atFault->state().text, QString());
        if (!idAtFault) QCOMPARE(idField()->state().text, id);
        QVERIFY(page()->isListening());
    }

    // The service's refusals: the popup shows its text, OK restores the page by the code.
    void refusals_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("popupCode");
        QTest::addColumn<QString>("idAfter");
        QTest::addColumn<QString>("passwordAfter");
        QTest::newRow("unknown id") << "nobody" << "x1234" << PopupMsg::LOGIN_FAIL_ID << "" << "x1234";
        QTest::newRow("wrong password") << "demo" << "wrong" << PopupMsg::LOGIN_FAIL_PW << "demo" << "";
        QTest::newRow("withdrawn member") << "gone" << "gone1234" << PopupMsg::LOGIN_FAIL_OUT << "gone" << "gone1234";
    }
    void refusals() {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(QString, popupCode);
        QFETCH(QString, idAfter);
        QFETCH(QString, passwordAfter);
        startApp();
        ZEL_UI(*m_ui, type(ID_PANEL, id));
        ZEL_UI(*m_ui, type(PW_PANEL, password));
        ZEL_UI(*m_ui, tap(LOGIN_BTN));
        QVERIFY(runUntil([this] { return user()->popup() != nullptr; }));
        QCOMPARE(popupText(), CommonPopup::caretsToBreaks(PopupMsg::gi().getMsg(popupCode)));
        QCOMPARE(shell()->loadingCnt(), 0);
        QVERIFY(!user()->isLockLoginSend());
        QCOMPARE(ZelCtrl::gi().memId, QString());
        ZEL_UI(*m_ui, tap(POPUP_OK));
        QCOMPARE(idField()->state().text, idAfter);
        QCOMPARE(pwField()->state().text, passwordAfter);
        // The next login goes out.
        if (idAfter.isEmpty()) ZEL_UI(*m_ui, type(ID_PANEL, QStringLiteral("demo")));
        if (passwordAfter.isEmpty()) ZEL_UI(*m_ui, type(PW_PANEL, QStringLiteral("demo1234")));
        ZEL_UI(*m_ui, tap(LOGIN_BTN));
        QCOMPARE(loginRequests().size(), 2);
    }

    void theGuestIdStartsAGuestSession() {
        korvane7::LogCapture log;
        startApp();
        ZEL_UI(*m_ui, type(ID_PANEL, UserLoginData::GUEST));
        ZEL_UI(*m_ui, type(PW_PANEL, QStringLiteral("x")));
        m_notes->clear();
        ZEL_UI(*m_ui, tap(LOGIN_BTN));
        QCOMPARE(m_notes->count(BaseView::MAKE_LOADING), 0);
        QCOMPARE(m_notes->last(ZelCMD::USER_LOGIN_OK).bodyOr<qint64>(0), 3251);
        QVERIFY(runUntil([this] { return m_notes->count(ZelCMD::START_FRONT) > 0; }));
        QVERIFY(loginRequests().isEmpty());
        QVERIFY(ZelCtrl::gi().isGuest);
        QCOMPARE(ZelCtrl::gi().memIdx, 3251);
        QCOMPARE(ZelCtrl::gi().nickName, QStringLiteral("Guest"));
        QCOMPARE(ZelCtrl::gi().lastLoginId, QString());
        QVERIFY(log.linesWith(UserLoginData::GUEST).isEmpty());
        // My page is for members: the guest is asked to sign up first.
        MenuControl::gi().goMyPage();
        QVERIFY(shell()->popupData());
        QCOMPARE(shell()->popupData()->afterCode, PopupData::GO_JOIN);
        QVERIFY(shell()->popupData()->isTwoBtn);
        QCOMPARE(shell()->popupData()->popupMsg, PopupMsg::gi().getMsg(PopupMsg::PLZ_JOIN_GUEST));
    }

    // One login at a time: while one is out the page is deaf and covered, and the screen drops a
    // second request that still reaches it.
    void aSecondLoginWhileOneIsOutIsDropped() {
        startApp();
        ZEL_UI(*m_ui, type(ID_PANEL, QStringLiteral("demo")));
        ZEL_UI(*m_ui, type(PW_PANEL, QStringLiteral("wrong")));
        m_app.transport().transport()->delayNext(2000, 1, QStringLiteral("/Api/LoginCertify.aspx"));
        ZEL_UI(*m_ui, tap(LOGIN_BTN));
        QVERIFY(user()->isLockLoginSend());
        // No second tap reaches the button: the loading overlay lies over the page.
        QVERIFY(!m_ui->canTap(LOGIN_BTN));
        QVERIFY(!idField() && !pwField());
        korvane7::CustomEvent again(UserView::EVENT_LOGIN, UserLoginData(QStringLiteral("demo"), QStringLiteral("demo1234")));
        page()->dispatchEvent(again);
        run(100);
        QCOMPARE(m_notes->count(ZelCMD::USER_LOGIN), 1);
        QVERIFY(runUntil([this] { return user()->popup() != nullptr; }));
        QCOMPARE(loginRequests().size(), 1);
        QVERIFY(!user()->isLockLoginSend());
        ZEL_UI(*m_ui, tap(POPUP_OK));
        ZEL_UI(*m_ui, type(PW_PANEL, QStringLiteral("demo1234")));
        ZEL_UI(*m_ui, tap(LOGIN_BTN));
        QCOMPARE(m_notes->count(ZelCMD::USER_LOGIN), 2);
        QVERIFY(runUntil([this] { return m_notes->count(ZelCMD::START_FRONT) > 0; }));
    }

    // The screen goes while its login is out: the late reply changes nothing and leaves nothing behind.
    void aReplyAfterTheScreenWentIsHarmless_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("refused") << "wrong";
        QTest::newRow("accepted") << "demo1234";
    }
    void aReplyAfterTheScreenWentIsHarmless() {
        QFETCH(QString, password);
        startApp();
        ZEL_UI(*m_ui, type(ID_PANEL, QStringLiteral("demo")));
        ZEL_UI(*m_ui, type(PW_PANEL, password));
        m_app.transport().transport()->delayNext(2000, 1, QStringLiteral("/Api/LoginCertify.aspx"));
        const int pendingBefore = korvane7::DataSubway::activeCount();
        ZEL_UI(*m_ui, tap(LOGIN_BTN));
        std::weak_ptr<User> view = user();
        ZelFacade::gi().sendNotification(ZelCMD::REMOVE_MVC, ContentsType::FRONT);
        QVERIFY(!user());
        QVERIFY(view.expired() || !view.lock()->parent());
        run(3000);
        QVERIFY(runUntil([pendingBefore] { return korvane7::DataSubway::activeCount() == pendingBefore; }));
        QCOMPARE(m_notes->count(ZelCMD::START_FRONT), 0);
        auto host = rt::HeadlessNativeFieldHost::forStage(m_host->stagePtr());
        QVERIFY(host->fields().empty());
        QCOMPARE(shell()->sectionPanel()->numChildren(), 0);
    }

    // A logout (START_USER again, here while the account screen is still up) clears the session
    // before the new login page shows, and leaves exactly one account screen on the stage.
    void aLogoutClearsTheSession() {
        startApp();
        ZEL_UI(*m_ui, type(ID_PANEL, UserLoginData::GUEST));
        ZEL_UI(*m_ui, type(PW_PANEL, QStringLiteral("x")));
        ZEL_UI(*m_ui, tap(LOGIN_BTN));
        QVERIFY(runUntil([this] { return m_notes->count(ZelCMD::START_FRONT) > 0; }));
        QCOMPARE(ZelCtrl::gi().nickName, QStringLiteral("Guest"));
        ZelFacade::gi().sendNotification(ZelCMD::START_USER);
        const ZelCtrl& ctrl = ZelCtrl::gi();
        QVERIFY(!ctrl.isGuest);
        QCOMPARE(ctrl.nickName, QString());
        QCOMPARE(ctrl.memIdx, 0);
        QCOMPARE(ctrl.fromWhere, QStringLiteral("User"));
        QCOMPARE(shell()->sectionPanel()->numChildren(), 1);
        QVERIFY(!user()->isLockLoginSend());
        QVERIFY(runUntil([this] { return page() && page()->isListening(); }));
        QCOMPARE(idField()->state().text, QStringLiteral("아이디 입력"));
        QCOMPARE(rt::HeadlessNativeFieldHost::forStage(m_host->stagePtr())->fields().size(), size_t(2));
    }

    // The phone form fills the id of the last login; the password alone and Go log in with it.
    void theLastIdIsFilledIn() {
        startApp();
        ZelCtrl::gi().lastLoginId = QStringLiteral("demo");
        ZelFacade::gi().sendNotification(ZelCMD::START_USER);
        QVERIFY(runUntil([this] { return page() && page()->isListening(); }));
        QCOMPARE(ZelCtrl::gi().lastLoginId, QStringLiteral("demo")); // the logout keeps the device's history
        QCOMPARE(idField()->state().text, QStringLiteral("demo"));
        ZEL_UI(*m_ui, type(PW_PANEL, QStringLiteral("demo1234")));
        QVERIFY(m_ui->key(13));
        run(60);
        QCOMPARE(loginRequests().size(), 1);
        QVERIFY(loginRequests().first().variables.contains({QStringLiteral("MemberId"), QStringLiteral("demo")}));
    }


    // The screen's one popup: asked for by a page event, its code handed back on OK.
    void thePopupHandsItsCodeBack() {
        startApp();
        ZEL_UI(*m_ui, type(ID_PANEL, QStringLiteral("kim01")));
        const auto ask = [this](const QString& code, const QString& text) {
            korvane7::CustomEvent event(UserView::USER_CUSTOM_EVENT,
                                        korvane7::CustomEventData(UserView::MAKE_POPUP, QStringList{code, text}));
            page()->dispatchEvent(event);
        };
        // Two asked at once: the second waits for the first, each code goes to the page in turn.
        ask(UserLogin::RESET_PW_FIELD, QStringLiteral("first"));
        ask(UserLogin::RESET_ID_FIELD, QStringLiteral("second"));
        QCOMPARE(popupText(), QStringLiteral("first"));
        QVERIFY(!user()->popup()->cancelBtn()->visible());
        ZEL_UI(*m_ui, tap(POPUP_OK));
        QCOMPARE(popupText(), QStringLiteral("second"));
        QCOMPARE(user()->requestPopupCode(), UserLogin::RESET_ID_FIELD);
        ZEL_UI(*m_ui, tap(POPUP_OK));
        QVERIFY(!user()->popup());
        QCOMPARE(user()->requestPopupCode(), QString());
        QVERIFY(idField()->hasFocus());
        QCOMPARE(idField()->state().text, QString());

        // The recommender question has two buttons; its cancel tells the login page nothing.
        ZEL_UI(*m_ui, type(ID_PANEL, QStringLiteral("kim01")));
        ask(QStringLiteral("IS_PASS_RCMD"), QStringLiteral("skip?"));
        QVERIFY(user()->popup()->cancelBtn()->visible());
        ZEL_UI(*m_ui, tap(QStringLiteral("user.CommonPopup.cancelBtn")));
        QVERIFY(!user()->popup());
        QCOMPARE(idField()->state().text, QStringLiteral("kim01"));

        // Closing every popup tells no page either.
        ask(UserLogin::RESET_ID_FIELD, QStringLiteral("closed"));
        korvane7::CustomEvent closeAll(UserView::USER_CUSTOM_EVENT, korvane7::CustomEventData(UserView::EVENT_CLOSE_ALL_POPUP));
        page()->dispatchEvent(closeAll);
        QVERIFY(!user()->popup());
        QCOMPARE(idField()->state().text, QStringLiteral("kim01"));
    }

    // A page shown while the popup is open goes below it: the popup keeps working and its code goes
    // to the page shown then.
    void aPageShownUnderThePopupLeavesItOnTop() {
        startApp();
        ZEL_UI(*m_ui, type(ID_PANEL, QStringLiteral("kim01")));
        ZEL_UI(*m_ui, tap(LOGIN_BTN)); // password untouched: the password popup
        const auto oldPage = page();
        korvane7::CustomEvent goLogin(UserView::USER_CUSTOM_EVENT, korvane7::CustomEventData(UserView::EVENT_GO_LOGIN));
        oldPage->dispatchEvent(goLogin);
        QVERIFY(page() != oldPage);
        QCOMPARE(user()->getChildIndex(user()->popup().get()), user()->numChildren() - 1);
        QVERIFY(runUntil([this] { return page()->isListening(); }));
        ZEL_UI(*m_ui, tap(POPUP_OK));
        QVERIFY(pwField()->hasFocus());
        QVERIFY(pwField()->state().displayAsPassword);
    }

    // The screen torn down at awkward moments: with its popup open, or before the page made its fields.
    void leavingAtAnyMomentLeavesNothing() {
        startApp();
        ZEL_UI(*m_ui, tap(LOGIN_BTN));
        QVERIFY(user()->popup());
        ZelFacade::gi().sendNotification(ZelCMD::REMOVE_MVC, ContentsType::FRONT);
        QCOMPARE(shell()->sectionPanel()->numChildren(), 0);
        ZelFacade::gi().sendNotification(ZelCMD::START_USER);
        run(20); // the page is made, its fields are not yet
        ZelFacade::gi().sendNotification(ZelCMD::REMOVE_MVC, ContentsType::FRONT);
        run(200);
        QVERIFY(rt::HeadlessNativeFieldHost::forStage(m_host->stagePtr())->fields().empty());
        QCOMPARE(shell()->sectionPanel()->numChildren(), 0);
    }

    // The recovery and sign-up requests of the pages to come go from a page event through the
    // screen's commands and proxy to the stand-in, and back as pages (here: not built yet) or popups.
    void theFindAndJoinRoutesReachTheService() {
        startApp();
        // Each event goes up from whatever page is on screen, as that page would send it.
        const auto send = [this](const QString& event, const QStringList& payload = {}) {
            korvane7::CustomEvent e(UserView::USER_CUSTOM_EVENT, korvane7::CustomEventData(event, payload));
            user()->currentSection()->dispatchEvent(e);
            run(100);
        };
        const auto pagesAsked = [this] {
            QStringList out;
            for (const rt::HttpRequest& r : m_app.transport().transport()->sent()) out << QUrl(r.url).fileName();
            return out;
        };
        const qsizetype before = pagesAsked().size();
        send(UserView::EVENT_FIND_ID, {QStringLiteral("nobody@example.com"), QString(), QString()});
        QCOMPARE(popupText(), PopupMsg::gi().getMsg(PopupMsg::NOT_FOUND_ID));
        ZEL_UI(*m_ui, tap(POPUP_OK));
        send(UserView::EVENT_FIND_ID, {QStringLiteral("demo@example.com"), QString(), QString()});
        QCOMPARE(m_ui->text(QStringLiteral("user.ShowId.idTf")), QStringLiteral("demo"));
        send(UserView::EVENT_FIND_PW, {QStringLiteral("demo"), QStringLiteral("demo@example.com"), QString(), QString()});
        QVERIFY(m_ui->isShown(QStringLiteral("user.SendPw")));
        // The password mail again, to the address of the last search: the service sends one mail per search.
        send(UserView::EVENT_SEND_PW_EMAIL);
        QCOMPARE(pagesAsked().last(), QStringLiteral("EmailAuth.aspx"));
        QCOMPARE(popupText(), QStringLiteral("비밀번호 찾기를 다시 해 주세요."));
        ZEL_UI(*m_ui, tap(POPUP_OK));
        QCOMPARE(shell()->loadingCnt(), 0);
        // The join: the member is stored and the finish page follows.
        send(UserView::EVENT_JOIN, {QStringLiteral("newbie01"), QStringLiteral("abcde"), QStringLiteral("join@zelvarin.invalid"),
                                    QStringLiteral(" , -")});
        QCOMPARE(pagesAsked().mid(before), (QStringList{"IdSearch.aspx", "IdSearch.aspx", "PwSearch.aspx", "EmailAuth.aspx",
                                                        "EmailAuth.aspx", "MemberRegist.aspx"}));
        QVERIFY(!m_app.service().store().selectOne(QStringLiteral("SELECT idx FROM members WHERE login_id = 'newbie01'"))->isEmpty());
        QVERIFY(m_ui->isShown(QStringLiteral("user.UserJoinFinish")));
        QCOMPARE(shell()->loadingCnt(), 0);
    }
};

QTEST_MAIN(tst_LoginEndToEnd)
#include "tst_LoginEndToEnd.moc"
