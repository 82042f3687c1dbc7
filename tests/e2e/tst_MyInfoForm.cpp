/*
 * Drives the form through the fixture's UI driver and checks the outcome in four places: the
 * popup's text, the row in the members table, the ZelCtrl session and the requests the transport
 * recorded. A test normally calls openForm first, changes fields with retype, presses a button
 * with tapForm and reads the answer with popupText, which also gives the replies time to come. The
 * fixture is set up and torn down around each test, so changes to the database or the transport
 * last for one run. Changes that the login must pick up go in before openForm, and delays go in
 * after it.
 */
#include "MyPageFixture.h"

#include "app/consts/MypageView.h"
#include "app/consts/PopupMsg.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/ServiceReply.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/mypage/MyInfoMobile.h"
#include "app/view/shell/Base.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"

using namespace zel;

namespace {

// The path prefix of the parts inside the scrolling form, so FORM + "nickTf" is
// "mypage.MyInfoMobile.myInfoMc.nickTf". The back button sits outside myInfoMc and the popups
// outside the page, so the tests spell those paths in full.
const QString FORM = QStringLiteral("mypage.MyInfoMobile.myInfoMc.");

} // namespace

// The my-info form in the real app against the stand-in, typed into and tapped as a person does:
// its rules' popups, the text-message code, the save, the password change and the withdrawal, and
// what the stand-in stored.
class tst_MyInfoForm : public QObject {
    Q_OBJECT

    zeltest::MyPageFixture f;

    // Signs in through the fixture, so member data changed in the database beforehand is what the
    // session and the form get. The main panel is depth 1 and the form depth 2; myInfo() is
    // checked here because the other helpers use it without a null check.
    void openForm(const QString& id = QStringLiteral("master"), const QString& pw = QStringLiteral("master1234")) {
        QVERIFY(f.toMyPage(id, pw));
        ZEL_UI(*f.ui, tap(QStringLiteral("mypage.MyPageMobile.changeInfoBtn")));
        QVERIFY(f.settledAt(2));
        QVERIFY(f.view()->myInfo());
    }
    // The form scrolls: a part is brought into view first, as a person would.
    void bringIntoView(const QString& name) {
        // Tries up to eleven places, 0, 10, 20 and so on to 100 percent, and stops at the first
        // where the part can be tapped. A part that is tappable already leaves the scroll where it
        // was. Nothing is reported when no place works; the caller's tap or type fails then.
        auto scroller = f.view()->myInfo()->scroller();
        for (int i = 0; i <= 10 && !f.ui->canTap(FORM + name); ++i) {
            scroller->setPercentY(i * 10);
            // Has to follow the new percentage and come before the next canTap, which asks about
            // the place just set.
            scroller->_kell_goMover();
        }
    }
    // Empties a field and types `text` into it.
    void retype(const QString& name, const QString& text) {
        // The old text is cleared directly on the field, not by key presses, and the new text then
        // goes in through the driver like a person's typing. An empty `text` leaves the field
        // empty and types nothing.
        auto field = f.ui->findAs<rt::TextField>(FORM + name);
        QVERIFY2(field, qPrintable(name));
        field->setText(QString());
        bringIntoView(name);
        if (!text.isEmpty()) ZEL_UI(*f.ui, type(FORM + name, text));
    }
    // `button` is the name inside the form, without the FORM prefix. Buttons outside the form,
    // such as prevBtn, are tapped by their full path instead.
    void tapForm(const QString& button) {
        bringIntoView(button);
        ZEL_UI(*f.ui, tap(FORM + button));
    }
    // The text of the popup on show, after the replies asked for have come; "" with none.
    QString popupText() {
        (void)f.ui->waitUntil([this] { return f.view() && f.view()->popup(); }, 3000);
        // The wait's result is dropped on purpose: a popup that never came gives "", which then
        // fails the caller's comparison with the expected text. The view is looked up again
        // because it may have gone during the wait.
        auto popup = f.view() ? f.view()->popup() : nullptr;
        return popup ? popup->tf()->text() : QString();
    }
    // Closes the page's general popup by its OK button. The withdrawal question is a popup of its
    // own, with its own cancelBtn and okBtn, and is not reached by this.
    void closePopup() {
        ZEL_UI(*f.ui, tap(QStringLiteral("myPagePopup.okBtn")));
    }
    // Loading is counted, so the overlay is up while the count is above zero. With no BaseMediator
    // or no Base view the answer is false.
    bool overlayShown() const {
        const auto mediator = ZelFacade::gi().retrieveMediator(QStringLiteral("BaseMediator"));
        const auto base = mediator ? mediator->viewAs<Base>() : nullptr;
        return base && base->loadingCnt() > 0;
    }
    // Builds the expected text the way the popup's field gives it back: carets are turned into
    // breaks first, and then each '\n' becomes '\r'. Without the last step a message of several
    // lines would not match popupText().
    QString msg(const QString& code) const { return CommonPopup::caretsToBreaks(PopupMsg::gi().getMsg(code)).replace(QLatin1Char('\n'), QLatin1Char('\r')); }
    QVariant stored(const QString& column, int idx = 1090) {
        const auto row = f.app.service().store().selectOne(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM members WHERE idx = ?"), {idx});
        return row ? row->value(column) : QVariant();
    }

private Q_SLOTS:
    // Qt Test runs this once before all the tests, so the symbols are loaded a single time.
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    // Runs before each test and again before each data row, so a nickname saved by one row is not
    // there for the next.
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    void theFormShowsTheMembersData() {
        openForm();
        zeltest::UiDriver& ui = *f.ui;
        QCOMPARE(ui.text(FORM + QStringLiteral("nameTf")), QStringLiteral("최마스터"));
        QCOMPARE(ui.text(FORM + QStringLiteral("nickTf")), QStringLiteral("단어왕"));
        // The three parts are joined before comparing, so the check covers the whole date and does
        // not depend on where it is split.
        QCOMPARE(ui.text(FORM + QStringLiteral("birthTf1")) + ui.text(FORM + QStringLiteral("birthTf2")) + ui.text(FORM + QStringLiteral("birthTf3")),
                 QStringLiteral("20100512"));
        QCOMPARE(ui.text(FORM + QStringLiteral("mobile1")) + ui.text(FORM + QStringLiteral("mobile2")) + ui.text(FORM + QStringLiteral("mobile3")),
                 QStringLiteral("01000001090"));
        QCOMPARE(f.view()->myInfo()->sex(), 1u);
        // The number as loaded counts as confirmed. That is why the tests that leave it alone can
        // save without a code.
        QVERIFY(f.view()->myInfo()->verification().isMobileCert);
        // The chosen sex keeps its pressed look; a tap moves it.
        auto sex1 = ui.findAs<rt::SimpleButton>(FORM + QStringLiteral("sex1Btn"));
        auto sex2 = ui.findAs<rt::SimpleButton>(FORM + QStringLiteral("sex2Btn"));
        // The choice is shown by giving the chosen button its down state as its up state as well,
        // so equal states mean chosen and different ones mean not chosen.
        QCOMPARE(sex1->upState(), sex1->downState());
        QVERIFY(sex2->upState() != sex2->downState());
        tapForm(QStringLiteral("sex2Btn"));
        QCOMPARE(f.view()->myInfo()->sex(), 2u);
        QCOMPARE(sex2->upState(), sex2->downState());
        QVERIFY(sex1->upState() != sex1->downState());
        // A password field brings the end of the form into view.
        bringIntoView(QStringLiteral("pwTf"));
        // Bringing pwTf into view may have left the form at its end already. Starting from 50
        // makes sure the 100 read below comes from typing in the field.
        f.view()->myInfo()->scroller()->setPercentY(50);
        ZEL_UI(ui, type(FORM + QStringLiteral("pwTf"), QStringLiteral("x")));
        QCOMPARE(f.view()->myInfo()->scroller()->percentY(), 100.0);
        QVERIFY(ui.findAs<rt::TextField>(FORM + QStringLiteral("pwTf"))->displayAsPassword());
    }

    // Each row changes one field of an otherwise valid form, so the popup that comes belongs to
    // that field's rule.
    void eachRuleStopsTheSaveWithItsPopup_data() {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("birth with a letter") << "birthTf3" << "1a" << PopupMsg::PLZ_BIRTH_NUM;
        QTest::newRow("birth too short") << "birthTf2" << "5" << PopupMsg::PLZ_BIRTH_RULE;
        // The stored number ends in 1090, so a single changed digit is enough to ask for a new
        // code.
        QTest::newRow("own number edited") << "mobile3" << "1091" << PopupMsg::PLZ_CERT_SMS;
        QTest::newRow("parent number short") << "pMobile1" << "010" << PopupMsg::OVER_LEN_MOBILE;
        QTest::newRow("nickname emptied") << "nickTf" << "" << PopupMsg::NICK_NO_TEXT;
        // Seven Hangul syllables at three bytes each in UTF-8 make 21 bytes, so the limit is on
        // bytes and not on characters.
        QTest::newRow("nickname of 21 bytes") << "nickTf" << "가나다라마바사" << PopupMsg::NICK_OVER_LEN;
        QTest::newRow("a reserved nickname") << "nickTf" << "관리자" << PopupMsg::NICK_BLOCK_ADMIN;
        // The empty message marks the row whose text comes from the service and not from PopupMsg.
        QTest::newRow("another member's nickname") << "nickTf" << "열공이" << QString();
    }
    void eachRuleStopsTheSaveWithItsPopup() {
        QFETCH(QString, fieldName);
        QFETCH(QString, value);
        QFETCH(QString, message);
        openForm();
        retype(fieldName, value);
        // Forgets the requests of the login and of opening the form, so the check below sees just
        // what the save button caused.
        f.app.transport().transport()->clearSent();
        tapForm(QStringLiteral("myInfoOkBtn"));
        // The service's own word for a nickname in use.
        QCOMPARE(popupText(), message.isEmpty() ? QStringLiteral("이미 사용 중인 닉네임입니다.") : msg(message));
        // Looks for the save page alone, since a nickname may be checked with the service before
        // the save is refused.
        QVERIFY(!f.pagesAsked().contains(QStringLiteral("MyInfoSave.aspx")));
        QCOMPARE(stored(QStringLiteral("nick")).toString(), QStringLiteral("단어왕"));
        // The popup only closes: the form keeps what was typed.
        closePopup();
        QCOMPARE(f.ui->text(FORM + fieldName), value);
    }

    // Walks through the refusals in order: confirming before a code was asked for, saving while
    // the code is still open, and confirming with a wrong code. Each popup is closed before the
    // next tap.
    void aNewNumberIsSavedOnlyWithItsCode() {
        openForm();
        retype(QStringLiteral("mobile2"), QStringLiteral("1234"));
        retype(QStringLiteral("mobile3"), QStringLiteral("5678"));
        // Confirm before any code: refused, even empty.
        tapForm(QStringLiteral("mobileCertConfirmBtn"));
        QCOMPARE(popupText(), msg(PopupMsg::INCORRECT_SMS_CERT));
        closePopup();
        tapForm(QStringLiteral("mobileCertRequestBtn"));
        QCOMPARE(popupText(), msg(PopupMsg::PLZ_WAIT_SMS_CERT));
        closePopup();
        // The three parts go out joined without hyphens: 010, 1234 and 5678 become 01012345678.
        QCOMPARE(f.lastValue(QStringLiteral("SmsAuthReq.aspx"), QStringLiteral("Hp")), QStringLiteral("01012345678"));
        // Asking for a code does not confirm the number by itself, so the save below is still
        // refused.
        QVERIFY(!f.view()->myInfo()->verification().isMobileCert);
        // Saving before the code is confirmed is refused.
        tapForm(QStringLiteral("myInfoOkBtn"));
        QCOMPARE(popupText(), msg(PopupMsg::PLZ_CERT_SMS));
        closePopup();
        // A wrong code gets the same popup as confirming before any code was asked for.
        retype(QStringLiteral("mobileCertTf"), QStringLiteral("000000"));
        tapForm(QStringLiteral("mobileCertConfirmBtn"));
        QCOMPARE(popupText(), msg(PopupMsg::INCORRECT_SMS_CERT));
        closePopup();
    }

    // Follows one save through the database, the session and then the two screens that show the
    // nickname.
    void aSaveStoresTheDataAndTheSession() {
        openForm();
        retype(QStringLiteral("nickTf"), QStringLiteral("새왕"));
        retype(QStringLiteral("nameTf"), QStringLiteral("최새이름"));
        retype(QStringLiteral("pMobile1"), QStringLiteral("010"));
        retype(QStringLiteral("pMobile2"), QStringLiteral("2222"));
        retype(QStringLiteral("pMobile3"), QStringLiteral("3333"));
        tapForm(QStringLiteral("myInfoOkBtn"));
        QCOMPARE(popupText(), QStringLiteral("내 정보를 저장했습니다."));
        closePopup();
        QCOMPARE(stored(QStringLiteral("nick")).toString(), QStringLiteral("새왕"));
        QCOMPARE(stored(QStringLiteral("name")).toString(), QStringLiteral("최새이름"));
        // Unlike the number sent for the code, the parent's number is kept with hyphens between
        // its parts, in the database and in the session alike.
        QCOMPARE(stored(QStringLiteral("hp_p")).toString(), QStringLiteral("010-2222-3333"));
        QCOMPARE(ZelCtrl::gi().nickName, QStringLiteral("새왕"));
        QCOMPARE(ZelCtrl::gi().mobileP, QStringLiteral("010-2222-3333"));
        // Back on the main panel and the main menu, the new nickname shows.
        ZEL_UI(*f.ui, tap(QStringLiteral("mypage.MyInfoMobile.prevBtn")));
        QVERIFY(f.settledAt(1));
        QCOMPARE(f.ui->text(QStringLiteral("mypage.MyPageMobile.nicknameTf")), QStringLiteral("새왕"));
        // Going back drops the form, so a pointer taken from myInfo() earlier must not be expected
        // to stay on show.
        QVERIFY(!f.view()->myInfo());
        ZEL_UI(*f.ui, tap(QStringLiteral("mypage.MyPageMobile.prevBtn")));
        ZEL_UI(*f.ui, waitUntil([this] { return f.ui->isShown(QStringLiteral("FrontMenu")); }, 5000, QStringLiteral("the main menu")));
        QCOMPARE(f.ui->text(QStringLiteral("nickTf")), QStringLiteral("새왕"));
    }

    void anEmptiedParentNumberIsKeptAsTwoHyphens() {
        // Has to run before openForm, whose login loads the member; a number put in later would
        // not be in the form to be emptied.
        QVERIFY(f.app.service().store().exec(QStringLiteral("UPDATE members SET hp_p = '010-1111-2222' WHERE idx = 1090")));
        openForm();
        for (const char* name : {"pMobile1", "pMobile2", "pMobile3"}) retype(QLatin1String(name), QString());
        tapForm(QStringLiteral("myInfoOkBtn"));
        QCOMPARE(popupText(), QStringLiteral("내 정보를 저장했습니다."));
        // Three empty parts joined by two hyphens give "--" in the session, while the database
        // column ends up empty.
        QCOMPARE(ZelCtrl::gi().mobileP, QStringLiteral("--"));
        QCOMPARE(stored(QStringLiteral("hp_p")).toString(), QString());
        closePopup();
        // Fills the fields again from the session, to show that "--" comes apart into three empty
        // parts and no hyphen lands in a field.
        f.view()->myInfo()->bindData();
        for (const char* name : {"pMobile1", "pMobile2", "pMobile3"}) QCOMPARE(f.ui->text(FORM + QLatin1String(name)), QString());
    }

    // A save the service answers with nothing readable fails with the usual "try again" popup and
    // leaves the run's member as it was.
    void anUnreadableSaveReplySaysSo_data() {
        // Every row is answered with status 200, so the failure has to be found in the body: no
        // bytes, no JSON, no row, or a refusal that carries no text.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("<html>");
        QTest::newRow("no result row") << QByteArray(R"({"Table":[]})");
        QTest::newRow("a refusal without its message") << QByteArray(R"({"Table":[{"RetCode":"0"}]})");
    }
    void anUnreadableSaveReplySaysSo() {
        QFETCH(QByteArray, body);
        f.app.transport().transport()->route(QStringLiteral("/Api/MyInfoSave.aspx"),
                                             [body](const rt::HttpRequest&) { return rt::HttpResponse::reply(200, body); });
        openForm();
        // Taken before the edit, to prove below that the failed save did not put the typed
        // nickname into the session.
        const QString nick = ZelCtrl::gi().nickName;
        retype(QStringLiteral("nickTf"), QStringLiteral("새왕"));
        tapForm(QStringLiteral("myInfoOkBtn"));
        QCOMPARE(popupText(), ServiceReply::UNREADABLE_TEXT);
        QVERIFY(!overlayShown());
        QCOMPARE(ZelCtrl::gi().nickName, nick);
        closePopup();
    }

    // The list holds the current password, the new one and its repeat, in that order.
    void thePasswordRulesAndAWrongCurrentPassword_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("no current") << QStringList{"", "abcde", "abcde"} << PopupMsg::PLZ_INPUT_PW;
        // Both new ones have four characters, which the next row refuses, yet the popup is about
        // the difference: the comparison comes before the length rule.
        QTest::newRow("different new ones") << QStringList{"master1234", "abcd", "abce"} << PopupMsg::PW_NOT_SAME;
        QTest::newRow("four characters") << QStringList{"master1234", "abcd", "abcd"} << PopupMsg::PLZ_PW_RULE;
        // Five characters pass the length rule, so this row gets as far as the check of the
        // current password.
        QTest::newRow("wrong current") << QStringList{"wrong", "abcde", "abcde"} << PopupMsg::LOGIN_FAIL_PW;
    }
    void thePasswordRulesAndAWrongCurrentPassword() {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        openForm();
        retype(QStringLiteral("pwTf"), typed[0]);
        retype(QStringLiteral("newPwTf"), typed[1]);
        retype(QStringLiteral("newPw2Tf"), typed[2]);
        f.app.transport().transport()->clearSent();
        tapForm(QStringLiteral("pwOkBtn"));
        QCOMPARE(popupText(), msg(message));
        // A wrong current password is also caught before the change itself is asked for, so the
        // change page must be missing in all four rows.
        QVERIFY(!f.pagesAsked().contains(QStringLiteral("MemberPWChange.aspx")));
    }

    void aChangedPasswordLogsInNextTime() {
        openForm();
        retype(QStringLiteral("pwTf"), QStringLiteral("master1234"));
        retype(QStringLiteral("newPwTf"), QStringLiteral("secret99"));
        retype(QStringLiteral("newPw2Tf"), QStringLiteral("secret99"));
        tapForm(QStringLiteral("pwOkBtn"));
        QCOMPARE(popupText(), msg(PopupMsg::CHANGED_PW));
        // Sent as a form, not in the address.
        const auto& sent = f.app.transport().transport()->sent();
        // The list still holds the login's requests, so the change is picked out by the file name
        // in its address.
        for (const auto& r : sent)
            if (QUrl(r.url).fileName() == QLatin1String("MemberPWChange.aspx")) {
                QVERIFY(r.method == rt::HttpRequest::Method::Post);
                QVERIFY(!r.url.contains(QLatin1String("secret99")));
            }
        closePopup();
        // Closing the popup after a change stays on the form; the logout has to be done by hand
        // below.
        QCOMPARE(f.view()->depth(), 2u);
        // Log out and in with the new password.
        ZEL_UI(*f.ui, tap(QStringLiteral("mypage.MyInfoMobile.prevBtn")));
        QVERIFY(f.settledAt(1));
        ZEL_UI(*f.ui, tap(QStringLiteral("mypage.MyPageMobile.logoutBtn")));
        ZEL_UI(*f.ui, waitForTappable(QStringLiteral("loginBtn"), 5000));
        f.ui->advance(100);
        // The login page offers the last id; the new password is typed.
        ZEL_UI(*f.ui, type(QStringLiteral("pwPanel"), QStringLiteral("secret99")));
        ZEL_UI(*f.ui, tap(QStringLiteral("loginBtn")));
        ZEL_UI(*f.ui, waitUntil([this] { return f.ui->isShown(QStringLiteral("FrontMenu")); }, 30000, QStringLiteral("the main menu")));
        // The same member is signed in again, this time with the new password.
        QCOMPARE(ZelCtrl::gi().memIdx, 1090);
    }

    // The order matters: the password is checked first, then the question comes, and the
    // membership ends just on its OK. The password typed for the cancelled try is still in the
    // field for the second one.
    void aWithdrawalIsAskedOnceMoreThenEndsTheMembership() {
        openForm();
        // No password: refused before anything is sent.
        tapForm(QStringLiteral("memOutBtn"));
        QCOMPARE(popupText(), msg(PopupMsg::PLZ_INPUT_PW));
        closePopup();
        retype(QStringLiteral("pwTf"), QStringLiteral("master1234"));
        tapForm(QStringLiteral("memOutBtn"));
        ZEL_UI(*f.ui, waitForTappable(QStringLiteral("withdrawalPopup.cancelBtn"), 3000));
        // Cancelled: nothing is sent.
        ZEL_UI(*f.ui, tap(QStringLiteral("withdrawalPopup.cancelBtn")));
        // Checked in the requests and in the database, so neither a sent withdrawal nor a changed
        // row can slip by.
        QVERIFY(!f.pagesAsked().contains(QStringLiteral("MemberOutReq.aspx")));
        QCOMPARE(stored(QStringLiteral("is_out")).toInt(), 0);
        tapForm(QStringLiteral("memOutBtn"));
        ZEL_UI(*f.ui, waitForTappable(QStringLiteral("withdrawalPopup.okBtn"), 3000));
        ZEL_UI(*f.ui, tap(QStringLiteral("withdrawalPopup.okBtn")));
        QCOMPARE(popupText(), msg(PopupMsg::MEM_OUT));
        QCOMPARE(stored(QStringLiteral("is_out")).toInt(), 1);
        closePopup();
        // Closing this popup leads back to the login page, since the membership has ended.
        ZEL_UI(*f.ui, waitForTappable(QStringLiteral("loginBtn"), 5000));
    }

    void anInstitutionsMemberKeepsTheNameAndAsksTheInstitution() {
        // Set before the login, which turns it into isVaskMember in the session.
        QVERIFY(f.app.service().store().exec(QStringLiteral("UPDATE members SET manage_type = 1 WHERE idx = 1090")));
        openForm();
        QVERIFY(ZelCtrl::gi().isVaskMember);
        QVERIFY(!f.ui->canTap(FORM + QStringLiteral("nameTf")));
        retype(QStringLiteral("pwTf"), QStringLiteral("master1234"));
        // Cleared after the login and the typing, so the empty list below means the refusal was
        // made without asking the service anything, even with the password filled in.
        f.app.transport().transport()->clearSent();
        tapForm(QStringLiteral("memOutBtn"));
        QCOMPARE(popupText(), msg(PopupMsg::ASK_MASTER));
        QVERIFY(f.pagesAsked().isEmpty());
    }

    // The save's reply after the form has gone still counts: the overlay goes down, the run's member
    // holds what the service saved, and my page shows it; no popup comes for a form that is gone.
    void aSaveRepliedAfterTheFormHasGoneStillTakes_data() {
        QTest::addColumn<bool>("leavesTheScreen");
        QTest::newRow("back to my page's main panel") << false;
        QTest::newRow("off to the main menu") << true;
    }
    void aSaveRepliedAfterTheFormHasGoneStillTakes() {
        QFETCH(bool, leavesTheScreen);
        openForm();
        retype(QStringLiteral("nickTf"), QStringLiteral("새왕"));
        retype(QStringLiteral("nameTf"), QStringLiteral("최새이름"));
        // Switched on only now, so that the login and the opening of the form are not slowed down.
        f.app.transport().transport()->setDelay(1000);
        tapForm(QStringLiteral("myInfoOkBtn"));
        // Leaving must happen between the request and its reply. Going before the save was sent
        // would try a different case.
        ZEL_UI(*f.ui, waitUntil([this] { return f.pagesAsked().contains(QStringLiteral("MyInfoSave.aspx")); }, 3000, QStringLiteral("the save sent")));
        QVERIFY(overlayShown());
        // A weak pointer, so the test does not keep the form alive itself. Below, a form that is
        // destroyed and one that is merely off the stage both count as gone.
        std::weak_ptr<MyInfoMobile> form = f.view()->myInfo();
        ZelFacade::gi().sendNotification(leavesTheScreen ? ZelCMD::START_FRONT : BaseView::PRESS_PREV);
        f.app.transport().transport()->setDelay(0);
        // Runs the clock 3000 on, well past the delay of 1000, so the reply has come before the
        // checks.
        f.ui->advance(3000);
        QVERIFY(form.expired() || !form.lock()->stage());
        QVERIFY(!overlayShown());
        QCOMPARE(stored(QStringLiteral("nick")).toString(), QStringLiteral("새왕"));
        QCOMPARE(ZelCtrl::gi().nickName, QStringLiteral("새왕"));
        QCOMPARE(ZelCtrl::gi().memName, QStringLiteral("최새이름"));
        QVERIFY(!f.ui->find(QStringLiteral("myPagePopup")));
        // The row that left for the main menu finds its way back to my page here, so both rows go
        // on from the main panel at depth 1.
        if (leavesTheScreen) {
            // The phone's menu brings its guide over it.
            ZEL_UI(*f.ui, waitForTappable(QStringLiteral("Guide.btnClose"), 5000));
            ZEL_UI(*f.ui, tap(QStringLiteral("Guide.btnClose")));
            ZEL_UI(*f.ui, waitForTappable(QStringLiteral("myPageBtn"), 5000));
            ZEL_UI(*f.ui, tap(QStringLiteral("myPageBtn")));
            ZEL_UI(*f.ui, waitForTappable(QStringLiteral("mypage.MyPageMobile.noticeBtn"), 10000));
        }
        QVERIFY(f.settledAt(1));
        QCOMPARE(f.ui->text(QStringLiteral("mypage.MyPageMobile.nicknameTf")), QStringLiteral("새왕"));
        // The form opened again shows the saved details, and a save from it sends them.
        ZEL_UI(*f.ui, tap(QStringLiteral("mypage.MyPageMobile.changeInfoBtn")));
        QVERIFY(f.settledAt(2));
        QCOMPARE(f.ui->text(FORM + QStringLiteral("nameTf")), QStringLiteral("최새이름"));
        QCOMPARE(f.ui->text(FORM + QStringLiteral("nickTf")), QStringLiteral("새왕"));
        tapForm(QStringLiteral("myInfoOkBtn"));
        QCOMPARE(popupText(), QStringLiteral("내 정보를 저장했습니다."));
        // The name was not typed this time, so the value sent proves that the new form was filled
        // with the saved details and not with the old ones.
        QCOMPARE(f.lastValue(QStringLiteral("MyInfoSave.aspx"), QStringLiteral("MemberNm")), QStringLiteral("최새이름"));
    }

    // The password is filled in so that the withdrawal gets past its first rule and has to wait
    // for the service. The late reply must then neither open the question over another screen nor
    // end the membership.
    void leavingWhileTheFormWaitsForTheService() {
        openForm();
        retype(QStringLiteral("pwTf"), QStringLiteral("master1234"));
        f.app.transport().transport()->setDelay(1000);
        tapForm(QStringLiteral("memOutBtn"));
        std::weak_ptr<MyInfoMobile> form = f.view()->myInfo();
        ZelFacade::gi().sendNotification(ZelCMD::START_FRONT);
        f.app.transport().transport()->setDelay(0);
        f.ui->advance(3000);
        QVERIFY(form.expired() || !form.lock()->stage());
        QVERIFY(!f.ui->find(QStringLiteral("withdrawalPopup")));
        QCOMPARE(stored(QStringLiteral("is_out")).toInt(), 0);
    }
};

// Supplies main() for this test class. The .moc include after it is needed because a class with
// Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(tst_MyInfoForm)
#include "tst_MyInfoForm.moc"
