/*
 * Drives the profile page, the three pages opened from it and the avatar chooser through taps and
 * typed text, then checks what the member sees, which requests went out and what the members table
 * holds. The open helpers sign in, reach the profile at depth 2 and, for a form, go on to depth 3
 * and wait for its native fields. The tests share one fixture, which is set up and torn down
 * around each test and data row. Where a test claims that a confirm sent nothing, the transport's
 * record is cleared just before the tap, because signing in and opening pages send requests too.
 */
#include "MyPageFixture.h"

#include "app/consts/MypageView.h"
#include "app/consts/PopupMsg.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/mypage/AvatarPage.h"
#include "app/view/mypage/MemberOut.h"
#include "app/view/mypage/MyInfoMobile.h"
#include "app/view/mypage/MyPageMobile.h"
#include "app/view/mypage/NickChange.h"
#include "app/view/mypage/PwChange.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "runtime/services/NativeTextField.h"

using namespace zel;

namespace {

// The prefixes end in a dot, so a control's path is prefix plus name: NICK + "nickPanel" gives
// "mypage.NickChange.nickPanel".
const QString PROFILE = QStringLiteral("mypage.Profile.");
const QString NICK = QStringLiteral("mypage.NickChange.");
const QString PW = QStringLiteral("mypage.PwChange.");
const QString OUT = QStringLiteral("mypage.MemberOut.");

} // namespace

// My page's profile page and the pages it leads to (nickname, password, withdrawal), and the avatar
// chooser, in the real app against the stand-in, typed into and tapped as a person does.
class tst_MyPageProfilePages : public QObject {
    Q_OBJECT

    zeltest::MyPageFixture f;

    // QtTest's check macros return only from the function they stand in, so by default a test goes
    // on after a failure in this helper. When several failures are reported for one test, the
    // first is the one to read.
    void openProfile(const QString& id = QStringLiteral("master"), const QString& pw = QStringLiteral("master1234")) {
        QVERIFY(f.toMyPage(id, pw));
        ZEL_UI(*f.ui, tap(QStringLiteral("mypage.MyPageMobile.profileBtn")));
        QVERIFY(f.settledAt(2));
        QVERIFY(f.view()->profile());
    }
    // The profile page's button to a depth-3 page, until that page's fields have come.
    void openFromProfile(const QString& button, const QString& panel) {
        // Works only from the profile page at rest, since the button's path starts with PROFILE.
        ZEL_UI(*f.ui, tap(PROFILE + button));
        QVERIFY(f.settledAt(3));
        // Reaching depth 3 is not enough: the fields are laid over the panels separately, and
        // typing needs them there. A page that makes no fields would fail this wait.
        ZEL_UI(*f.ui, waitUntil([&] { return f.ui->nativeFieldAt(panel) != nullptr; }, 1000, QStringLiteral("the fields")));
    }
    void openNickPage() {
        openProfile();
        openFromProfile(QStringLiteral("changeNickBtn"), NICK + QStringLiteral("nickPanel"));
    }
    void openPwPage() {
        openProfile();
        openFromProfile(QStringLiteral("changePwBtn"), PW + QStringLiteral("pwPanel"));
    }
    // The id panel stands for both fields of this page here; the tests type into the password
    // panel without a wait of its own.
    void openOutPage() {
        openProfile();
        openFromProfile(QStringLiteral("memOutBtn"), OUT + QStringLiteral("idPanel"));
    }
    QString nickCounter() const { return f.ui->text(NICK + QStringLiteral("lenInfoTf")); }
    // Valid only while the nickname page is open. After the slide back nickChange() is null, so a
    // caller must not use this helper then.
    std::shared_ptr<rt::NativeTextField> nickField() const { return f.view()->nickChange()->nickTf(); }
    // The popup on show once the replies asked for have come; "" with none.
    QString popupText() {
        (void)f.ui->waitUntil([this] { return f.view() && f.view()->popup(); }, 3000);
        // The view is looked up again after the wait because a popup's answer can end the whole
        // screen. The wait's result is ignored: no popup is an ordinary outcome and gives "".
        auto popup = f.view() ? f.view()->popup() : nullptr;
        return popup ? popup->tf()->text() : QString();
    }
    void closePopup() { ZEL_UI(*f.ui, tap(QStringLiteral("myPagePopup.okBtn"))); }
    // Builds the text a popup should show for a message code. Text read back from the popup's
    // field has carriage returns for line breaks, so line feeds are turned into them; otherwise a
    // message of several lines would not compare equal.
    QString msg(const QString& code) const {
        return CommonPopup::caretsToBreaks(PopupMsg::gi().getMsg(code)).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    }
    // Reads one column of a member's row, by default that of "master", whose idx is 1090. The
    // column name is joined into the SQL because a name cannot be bound as a parameter, so pass
    // literals only. A missing row gives an invalid QVariant, which reads as 0 or "".
    QVariant stored(const QString& column, int idx = 1090) {
        const auto row = f.app.service().store().selectOne(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM members WHERE idx = ?"), {idx});
        return row ? row->value(column) : QVariant();
    }
    // True only if there is at least one field and all are visible. The negated form is therefore
    // weaker: it holds as soon as one field is hidden, and also for an empty list.
    bool fieldsShown(const QList<std::shared_ptr<rt::NativeTextField>>& fields) const {
        for (const auto& field : fields)
            if (!field->visible()) return false;
        return !fields.isEmpty();
    }

private Q_SLOTS:
    // Runs once, before the first init(), so the symbols are loaded before any screen is made from
    // them.
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    // QtTest calls this before each test function and again before each data row. The tests
    // rewrite member rows, so each needs setUp() to begin from a known state.
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    // ---------------------------------------------------------------- nickname

    void theCounterCountsUtf8BytesAndWarnsOnce() {
        openNickPage();
        zeltest::UiDriver& ui = *f.ui;
        // Until the first focus the counter shows the drawn text; 100 ms after it, the count.
        QCOMPARE(nickCounter(), QStringLiteral("0/20"));
        QVERIFY(ui.isShown(NICK + QStringLiteral("mentTf")));
        // A Hangul syllable takes three bytes in UTF-8, so three syllables count as 9. Typing also
        // focuses the field, which takes the hint away at once, while the counter follows only
        // after the 100 ms below.
        ZEL_UI(ui, type(NICK + QStringLiteral("nickPanel"), QStringLiteral("가나다")));
        QVERIFY(!ui.isShown(NICK + QStringLiteral("mentTf")));
        ui.advance(100);
        QCOMPARE(nickCounter(), QStringLiteral("9/20"));
        // Six syllables and two letters: exactly 20 bytes, no warning.
        ZEL_UI(ui, type(NICK + QStringLiteral("nickPanel"), QStringLiteral("라마바ab")));
        ui.advance(100);
        // 9 bytes so far, three more syllables and two ASCII letters: 9 + 9 + 2 = 20. The limit
        // itself is allowed.
        QCOMPARE(nickCounter(), QStringLiteral("20/20"));
        QVERIFY(!f.view()->popup());
        // A 21st byte: the count shows it and the page warns, the field hidden under the popup.
        ZEL_UI(ui, type(NICK + QStringLiteral("nickPanel"), QStringLiteral("c")));
        ui.advance(100);
        QCOMPARE(nickCounter(), QStringLiteral("21/20"));
        QCOMPARE(popupText(), msg(PopupMsg::NICK_OVER_LEN));
        QVERIFY(!nickField()->visible());
        closePopup();
        // Closing the popup must bring back the field, its focus and the whole text. The 21st byte
        // is not cut off; shortening is left to the member.
        QVERIFY(nickField()->visible());
        QVERIFY(nickField()->hasFocus());
        QCOMPARE(nickField()->text(), QStringLiteral("가나다라마바abc"));
        // Only once: longer still brings no second warning, only the refusal on confirm.
        ZEL_UI(ui, type(NICK + QStringLiteral("nickPanel"), QStringLiteral("라")));
        // 21 + 3 = 24 bytes. The longer wait gives a second warning time to appear before its
        // absence is checked.
        ui.advance(300);
        QCOMPARE(nickCounter(), QStringLiteral("24/20"));
        QVERIFY(!f.view()->popup());
        // Empties the record of requests, so the check after the tap speaks of this confirm alone.
        f.app.transport().transport()->clearSent();
        ZEL_UI(ui, tap(NICK + QStringLiteral("confirmBtn")));
        QCOMPARE(popupText(), msg(PopupMsg::NICK_OVER_LEN));
        QVERIFY(!f.pagesAsked().contains(QStringLiteral("MemberNickChange.aspx")));
    }

    void aNicknameIsCheckedBeforeItIsSent_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Tells whether closing the popup clears the field. A name with nothing usable in it is
        // cleared, while one that is too long or reserved stays for the member to edit.
        QTest::addColumn<bool>("emptiedOnClose");
        QTest::newRow("empty") << QString() << PopupMsg::NICK_NO_TEXT << true;
        // The name counts as empty once blanks and hyphens are left out, although three characters
        // were typed.
        QTest::newRow("blanks and hyphens alone") << QStringLiteral(" - ") << PopupMsg::NICK_NO_TEXT << true;
        // Seven syllables of three bytes make 21, one over the limit, though the name is only
        // seven characters long.
        QTest::newRow("twenty-one bytes") << QStringLiteral("가나다라마바사") << PopupMsg::NICK_OVER_LEN << false;
        QTest::newRow("reserved") << QStringLiteral("관리자") << PopupMsg::NICK_BLOCK_ADMIN << false;
    }
    void aNicknameIsCheckedBeforeItIsSent() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, emptiedOnClose);
        openNickPage();
        if (!typed.isEmpty()) ZEL_UI(*f.ui, type(NICK + QStringLiteral("nickPanel"), typed));
        f.app.transport().transport()->clearSent();
        ZEL_UI(*f.ui, tap(NICK + QStringLiteral("confirmBtn")));
        QCOMPARE(popupText(), msg(message));
        // No request of any kind may go out: these four refusals are decided in the page itself.
        QVERIFY(f.pagesAsked().isEmpty());
        closePopup();
        QCOMPARE(nickField()->text(), emptiedOnClose ? QString() : typed);
        QVERIFY(nickField()->hasFocus());
        // The stored name is read as well, so the row proves that the refusal left the member's
        // data alone.
        QCOMPARE(stored(QStringLiteral("nick")).toString(), QStringLiteral("단어왕"));
    }

    void aNicknameInUseIsRefusedInTheServicesWords() {
        openNickPage();
        ZEL_UI(*f.ui, type(NICK + QStringLiteral("nickPanel"), QStringLiteral("열공이")));
        ZEL_UI(*f.ui, tap(NICK + QStringLiteral("confirmBtn")));
        QCOMPARE(popupText(), QStringLiteral("이미 사용 중인 닉네임입니다."));
        // A refusal by the service must not touch the name held in ZelCtrl, which would otherwise
        // show a nickname the member does not have.
        QCOMPARE(ZelCtrl::gi().nickName, QStringLiteral("단어왕"));
        closePopup();
        // The page stays open with the refused name in the field, so the member can change it and
        // try again.
        QCOMPARE(f.view()->depth(), 3u);
        QVERIFY(nickField()->visible());
        QCOMPARE(nickField()->text(), QStringLiteral("열공이"));
    }

    // Hyphens and commas are checked with the nickname and sent without them; the change shows on
    // the profile page, the main panel and the main menu.
    void aChangedNicknameShowsEverywhere() {
        openNickPage();
        ZEL_UI(*f.ui, type(NICK + QStringLiteral("nickPanel"), QStringLiteral("새-별,왕")));
        ZEL_UI(*f.ui, tap(NICK + QStringLiteral("confirmBtn")));
        // Success shows no popup to close: the page goes back to the profile by itself.
        QVERIFY(f.settledAt(2));
        // The typed "새-별,왕" goes out as "새별왕". The sent value and the stored one are both
        // compared, so a name cleaned only on the way into the table would not pass.
        QCOMPARE(f.lastValue(QStringLiteral("MemberNickChange.aspx"), QStringLiteral("NickNm")), QStringLiteral("새별왕"));
        QCOMPARE(stored(QStringLiteral("nick")).toString(), QStringLiteral("새별왕"));
        QVERIFY(!f.view()->nickChange());
        QCOMPARE(f.ui->text(PROFILE + QStringLiteral("nickTf")), QStringLiteral("새별왕"));
        ZEL_UI(*f.ui, tap(PROFILE + QStringLiteral("prevBtn")));
        QVERIFY(f.settledAt(1));
        QCOMPARE(f.ui->text(QStringLiteral("mypage.MyPageMobile.nicknameTf")), QStringLiteral("새별왕"));
        ZEL_UI(*f.ui, tap(QStringLiteral("mypage.MyPageMobile.prevBtn")));
        ZEL_UI(*f.ui, waitUntil([this] { return f.ui->isShown(QStringLiteral("FrontMenu")); }, 5000, QStringLiteral("the main menu")));
        QCOMPARE(f.ui->text(QStringLiteral("nickTf")), QStringLiteral("새별왕"));
    }

    void cancelAndBackLeaveTheNicknameAsItWas() {
        openNickPage();
        ZEL_UI(*f.ui, type(NICK + QStringLiteral("nickPanel"), QStringLiteral("새이름")));
        ZEL_UI(*f.ui, tap(NICK + QStringLiteral("cancelBtn")));
        // The field must be hidden at the tap, before the slide has settled. It lies over the
        // stage and is not drawn as part of the page.
        QVERIFY(!nickField()->visible());
        QVERIFY(f.settledAt(2));
        QVERIFY(!f.view()->nickChange());
        QVERIFY(!f.pagesAsked().contains(QStringLiteral("MemberNickChange.aspx")));
        // Going back disposes the field with the page: nothing floats over the stage any more.
        QVERIFY(!f.ui->nativeFieldAt(PROFILE + QStringLiteral("nickTf")));
    }

    // ---------------------------------------------------------------- password

    void thePasswordRulesInTheirOrder_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("afterClose"); // the three fields once the popup is closed
        // Index of the field with the focus after the popup closes: 0 is the current password, 1
        // the new one, 2 its repeat.
        QTest::addColumn<int>("focused");
        // The rows follow the order of the checks: empty fields first, then new against repeat,
        // then the length, and last the current password.
        QTest::newRow("no current") << QStringList{"", "abcde", "abcde"} << PopupMsg::PLZ_INPUT_PW << QStringList{"", "abcde", "abcde"} << 0;
        QTest::newRow("no new") << QStringList{"master1234", "", "abcde"} << PopupMsg::PLZ_INPUT_PW << QStringList{"master1234", "", "abcde"} << 1;
        QTest::newRow("no repeat") << QStringList{"master1234", "abcde", ""} << PopupMsg::PLZ_INPUT_PW << QStringList{"master1234", "abcde", ""} << 2;
        // "abcd" and "abce" are both too short and different, and the message is the one for the
        // difference, so that check comes first. Both new entries are cleared because it is
        // unknown which one was mistyped.
        QTest::newRow("different, before the length") << QStringList{"master1234", "abcd", "abce"} << PopupMsg::PW_NOT_SAME
                                                       << QStringList{"master1234", "", ""} << 1;
        // The same four letters twice pass the comparison and fail the length. Nothing is cleared
        // here; "abcde" in the row below is long enough.
        QTest::newRow("four characters") << QStringList{"master1234", "abcd", "abcd"} << PopupMsg::PLZ_PW_RULE
                                         << QStringList{"master1234", "abcd", "abcd"} << 1;
        // Only the current password is cleared, as the new pair has already passed its checks.
        QTest::newRow("wrong current") << QStringList{"wrong", "abcde", "abcde"} << PopupMsg::LOGIN_FAIL_PW << QStringList{"", "abcde", "abcde"} << 0;
    }
    void thePasswordRulesInTheirOrder() {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, afterClose);
        QFETCH(int, focused);
        openPwPage();
        // In the order of the page's field(i), which lets one index serve for typing, reading back
        // and checking the focus.
        const char* const panels[] = {"pwPanel", "pwNewPanel", "pwNew2Panel"};
        for (int i = 0; i < 3; ++i)
            if (!typed[i].isEmpty()) ZEL_UI(*f.ui, type(PW + QLatin1String(panels[i]), typed[i]));
        f.app.transport().transport()->clearSent();
        ZEL_UI(*f.ui, tap(PW + QStringLiteral("confirmBtn")));
        QCOMPARE(popupText(), msg(message));
        QVERIFY(!fieldsShown(f.view()->pwChange()->fields()));
        // Only the change request is ruled out, not all traffic: the row with the wrong current
        // password gets as far as asking the service to check it.
        QVERIFY(!f.pagesAsked().contains(QStringLiteral("MemberPWChange.aspx")));
        closePopup();
        auto page = f.view()->pwChange();
        QVERIFY(fieldsShown(page->fields()));
        for (int i = 0; i < 3; ++i) QCOMPARE(page->field(i)->text(), afterClose[i]);
        QVERIFY(page->field(focused)->hasFocus());
    }

    // Next/Enter walks the fields and confirms in the last one; the new password logs in next time.
    void aChangedPasswordLogsIn() {
        openPwPage();
        zeltest::UiDriver& ui = *f.ui;
        auto page = f.view()->pwChange();
        ZEL_UI(ui, type(PW + QStringLiteral("pwPanel"), QStringLiteral("master1234")));
        // Enter in the first two fields only moves the focus. In the third it does the work of the
        // confirm button, which this test does not tap.
        ui.key(rt::KeyCode::ENTER);
        QVERIFY(page->field(1)->hasFocus());
        ZEL_UI(ui, type(PW + QStringLiteral("pwNewPanel"), QStringLiteral("fresh777")));
        ui.key(rt::KeyCode::ENTER);
        QVERIFY(page->field(2)->hasFocus());
        ZEL_UI(ui, type(PW + QStringLiteral("pwNew2Panel"), QStringLiteral("fresh777")));
        ui.key(rt::KeyCode::ENTER);
        QCOMPARE(popupText(), msg(PopupMsg::CHANGED_PW));
        // fileName() takes the last part of the URL's path, so the page is recognised whatever its
        // base address or query.
        for (const auto& r : f.app.transport().transport()->sent())
            if (QUrl(r.url).fileName() == QLatin1String("MemberPWChange.aspx")) {
                // The change must go by POST with the new password outside the URL, since
                // addresses are easily kept in logs and histories.
                QVERIFY(r.method == rt::HttpRequest::Method::Post);
                QVERIFY(!r.url.contains(QLatin1String("fresh777")));
            }
        // The page goes back only when the message is closed, not when the reply comes.
        closePopup();
        QVERIFY(f.settledAt(2));
        QVERIFY(!f.view()->pwChange());
        // Out and in again with the new password.
        ZEL_UI(ui, tap(PROFILE + QStringLiteral("prevBtn")));
        QVERIFY(f.settledAt(1));
        ZEL_UI(ui, tap(QStringLiteral("mypage.MyPageMobile.logoutBtn")));
        ZEL_UI(ui, waitForTappable(QStringLiteral("loginBtn"), 5000));
        ui.advance(100);
        // The login page offers the last id: only the new password is typed.
        QVERIFY(zeltest::journey::logIn(ui, QString(), QStringLiteral("fresh777")));
        // The same member is signed in again, which shows that the new password was stored for the
        // right row.
        QCOMPARE(ZelCtrl::gi().memIdx, 1090);
    }

    // ---------------------------------------------------------------- withdrawal

    void onlyTheMembersOwnIdIsTaken_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("no id") << QString() << QStringLiteral("master1234") << PopupMsg::PLZ_INPUT_ID;
        QTest::newRow("no password") << QStringLiteral("master") << QString() << PopupMsg::PLZ_INPUT_PW;
        // Id and password belong together here, but to another member. The id is compared with
        // that of the member signed in, so a valid pair for someone else is refused as well.
        QTest::newRow("another member's id") << QStringLiteral("demo") << QStringLiteral("demo1234") << PopupMsg::PLZ_INPUT_YOUR_ID;
        // The comparison minds capitals: "Master" is not "master".
        QTest::newRow("own id in capitals") << QStringLiteral("Master") << QStringLiteral("master1234") << PopupMsg::PLZ_INPUT_YOUR_ID;
    }
    void onlyTheMembersOwnIdIsTaken() {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(QString, message);
        openOutPage();
        if (!id.isEmpty()) ZEL_UI(*f.ui, type(OUT + QStringLiteral("idPanel"), id));
        if (!password.isEmpty()) ZEL_UI(*f.ui, type(OUT + QStringLiteral("pwPanel"), password));
        f.app.transport().transport()->clearSent();
        ZEL_UI(*f.ui, tap(OUT + QStringLiteral("confirmBtn")));
        QCOMPARE(popupText(), msg(message));
        // All four rows are refused before the service is asked, even the two with both fields
        // filled.
        QVERIFY(f.pagesAsked().isEmpty());
        closePopup();
        QVERIFY(fieldsShown(f.view()->memberOut()->fields()));
        // The focus goes to the field to be corrected: field 1, the password, when that was empty,
        // otherwise field 0, the id.
        QVERIFY(f.view()->memberOut()->field(message == PopupMsg::PLZ_INPUT_PW ? 1 : 0)->hasFocus());
    }

    void aWrongPasswordIsRefusedInTheServicesWords() {
        openOutPage();
        ZEL_UI(*f.ui, type(OUT + QStringLiteral("idPanel"), QStringLiteral("master")));
        ZEL_UI(*f.ui, type(OUT + QStringLiteral("pwPanel"), QStringLiteral("wrong")));
        ZEL_UI(*f.ui, tap(OUT + QStringLiteral("confirmBtn")));
        QCOMPARE(popupText(), msg(PopupMsg::LOGIN_FAIL_PW));
        // The password is checked by a request of its own, and the withdrawal is asked for only
        // after that succeeds. A wrong password stops at the first step.
        QVERIFY(!f.pagesAsked().contains(QStringLiteral("MemberOutReq.aspx")));
        closePopup();
        QVERIFY(fieldsShown(f.view()->memberOut()->fields()));
    }

    // The password confirmed, the member is asked once more; only a yes withdraws, and the member
    // cannot log in again.
    void aWithdrawalIsAskedOnceMoreThenEndsTheMembership() {
        openOutPage();
        zeltest::UiDriver& ui = *f.ui;
        ZEL_UI(ui, type(OUT + QStringLiteral("idPanel"), QStringLiteral("master")));
        ui.key(rt::KeyCode::ENTER);
        ZEL_UI(ui, type(OUT + QStringLiteral("pwPanel"), QStringLiteral("master1234")));
        ui.key(rt::KeyCode::ENTER);
        ZEL_UI(ui, waitForTappable(QStringLiteral("withdrawalPopup.cancelBtn"), 3000));
        QVERIFY(!fieldsShown(f.view()->memberOut()->fields()));
        ZEL_UI(ui, tap(QStringLiteral("withdrawalPopup.cancelBtn")));
        // Declining brings the fields back with their text, which is why the confirm below works
        // without typing again.
        QVERIFY(fieldsShown(f.view()->memberOut()->fields()));
        QVERIFY(!f.pagesAsked().contains(QStringLiteral("MemberOutReq.aspx")));
        QCOMPARE(stored(QStringLiteral("is_out")).toInt(), 0);
        ZEL_UI(ui, tap(OUT + QStringLiteral("confirmBtn")));
        ZEL_UI(ui, waitForTappable(QStringLiteral("withdrawalPopup.okBtn"), 3000));
        ZEL_UI(ui, tap(QStringLiteral("withdrawalPopup.okBtn")));
        QCOMPARE(popupText(), msg(PopupMsg::MEM_OUT));
        // Withdrawal marks the member's row and does not delete it, so the row can still be read
        // here.
        QCOMPARE(stored(QStringLiteral("is_out")).toInt(), 1);
        closePopup();
        ZEL_UI(ui, waitForTappable(QStringLiteral("loginBtn"), 5000));
        ui.advance(100);
        ZEL_UI(ui, type(QStringLiteral("pwPanel"), QStringLiteral("master1234")));
        ZEL_UI(ui, tap(QStringLiteral("loginBtn")));
        // Leaves a login time to go through. Checked at once, the menu would be absent even if the
        // password were accepted.
        ui.advance(2000);
        QVERIFY(!ui.isShown(QStringLiteral("FrontMenu")));
    }

    // An institution's member gets no password fields and is told to ask the institution; closing
    // that opens the my-info form and the page goes.
    void anInstitutionsMemberIsSentToTheInstitution() {
        // Changed before openProfile() signs in, so the member data loaded then already has the
        // new value.
        QVERIFY(f.app.service().store().exec(QStringLiteral("UPDATE members SET manage_type = 1 WHERE idx = 1090")));
        openProfile();
        // openFromProfile() cannot be used here: it waits for native fields, and this member's
        // password page makes none.
        ZEL_UI(*f.ui, tap(PROFILE + QStringLiteral("changePwBtn")));
        // Fixed steps in place of settledAt() pin down the delay: no popup 1150 ms after the tap,
        // but one after 1250 ms.
        f.ui->advance(1150);
        QCOMPARE(f.view()->depth(), 3u);
        QVERIFY(f.view()->pwChange()->fields().isEmpty());
        QVERIFY(!f.view()->popup());
        f.ui->advance(100);
        QVERIFY(f.view()->popup());
        QCOMPARE(popupText(), msg(PopupMsg::ASK_MASTER));
        closePopup();
        QVERIFY(f.settledAt(2));
        QVERIFY(f.view()->myInfo());
        QVERIFY(!f.view()->pwChange());
        // The withdrawal page says so at once on a confirm.
        ZEL_UI(*f.ui, tap(QStringLiteral("mypage.MyInfoMobile.prevBtn")));
        QVERIFY(f.settledAt(1));
        ZEL_UI(*f.ui, tap(QStringLiteral("mypage.MyPageMobile.profileBtn")));
        QVERIFY(f.settledAt(2));
        openFromProfile(QStringLiteral("memOutBtn"), OUT + QStringLiteral("idPanel"));
        f.app.transport().transport()->clearSent();
        ZEL_UI(*f.ui, tap(OUT + QStringLiteral("confirmBtn")));
        // Both fields are empty, yet the message is not the one for a missing id: who manages the
        // member is checked before the entries are.
        QCOMPARE(popupText(), msg(PopupMsg::ASK_MASTER));
        QVERIFY(f.pagesAsked().isEmpty());
    }

    // ---------------------------------------------------------------- avatars

    void theAvatarsBrowseRoundAndAreSet() {
        // Starts at the first avatar, so that a single step back has to wrap round.
        QVERIFY(f.app.service().store().exec(QStringLiteral("UPDATE members SET avatar_idx = 1 WHERE idx = 1090")));
        openProfile();
        zeltest::UiDriver& ui = *f.ui;
        auto cha = ui.findAs<rt::MovieClip>(PROFILE + QStringLiteral("chaMc"));
        QCOMPARE(cha->currentFrame(), 1);
        // The confirm button shows only after the avatar has been changed.
        QVERIFY(!ui.isShown(PROFILE + QStringLiteral("confirmBtn")));
        ZEL_UI(ui, tap(PROFILE + QStringLiteral("prevCha")));
        // The frame number is the avatar number. Back from 1 gives 27 and forward from 27 gives 1,
        // so browsing covers 1 to 27.
        QCOMPARE(cha->currentFrame(), 27);
        // ZelCtrl follows the browsing at once, before anything is confirmed or sent.
        QCOMPARE(ZelCtrl::gi().avatarType, 27u);
        ZEL_UI(ui, tap(PROFILE + QStringLiteral("nextCha")));
        QCOMPARE(cha->currentFrame(), 1);
        ZEL_UI(ui, tap(PROFILE + QStringLiteral("nextCha")));
        ZEL_UI(ui, tap(PROFILE + QStringLiteral("confirmBtn")));
        QVERIFY(!ui.isShown(PROFILE + QStringLiteral("confirmBtn")));
        // The button hides at the tap, but the table changes only when the request is handled,
        // hence the wait.
        ZEL_UI(ui, waitUntil([this] { return stored(QStringLiteral("avatar_idx")).toInt() == 2; }, 3000, QStringLiteral("the avatar stored")));
        QCOMPARE(f.lastValue(QStringLiteral("AvatarSet.aspx"), QStringLiteral("AvatarIdx")), QStringLiteral("2"));
    }

    void aSpecialAvatarCannotBeBrowsed_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("browsable");
        QTest::newRow("special") << 101 << 101 << false;
        // 150 has no picture, so avatar 1 is shown in its place and can be browsed from there. 101
        // has a picture of its own but lies outside the round, so its arrows are hidden.
        QTest::newRow("past the pictures") << 150 << 1 << true;
    }
    void aSpecialAvatarCannotBeBrowsed() {
        // This local variable hides the stored() helper within this test.
        QFETCH(int, stored);
        QFETCH(int, shown);
        QFETCH(bool, browsable);
        QVERIFY(f.app.service().store().exec(QStringLiteral("UPDATE members SET avatar_idx = ? WHERE idx = 1090"), {stored}));
        openProfile();
        QCOMPARE(f.ui->findAs<rt::MovieClip>(PROFILE + QStringLiteral("chaMc"))->currentFrame(), shown);
        // The fallback reaches ZelCtrl as well: a stored 150 is held as 1.
        QCOMPARE(ZelCtrl::gi().avatarType, uint(shown));
        QCOMPARE(f.ui->isShown(PROFILE + QStringLiteral("prevCha")), browsable);
        QCOMPARE(f.ui->isShown(PROFILE + QStringLiteral("nextCha")), browsable);
    }

    // The chooser sets the avatar and goes back at once, without waiting for the reply.
    void theChooserSetsTheAvatarAndGoesBack() {
        QVERIFY(f.app.service().store().exec(QStringLiteral("UPDATE members SET avatar_idx = 5 WHERE idx = 1090")));
        QVERIFY(f.toMyPage());
        // The panel's own button for changing the avatar leads to the shop, so the chooser is
        // opened by dispatching its event on the panel.
        korvane7::CustomEvent ask(MypageView::EVENT, korvane7::CustomEventData(MypageView::EVENT_GO_CHANGE_CHA));
        f.view()->mainPanel()->dispatchEvent(ask);
        QVERIFY(f.settledAt(2));
        const QString chooser = QStringLiteral("mypage.ChangeChaMobile.");
        QCOMPARE(f.ui->text(chooser + QStringLiteral("nickNameTf")), QStringLiteral("단어왕"));
        ZEL_UI(*f.ui, tap(chooser + QStringLiteral("nextChaBtn")));
        // Holds the reply back for a second, so settling at depth 1 shows that the page did not
        // wait for it.
        f.app.transport().transport()->setDelay(1000);
        ZEL_UI(*f.ui, tap(chooser + QStringLiteral("confirmBtn")));
        QVERIFY(f.settledAt(1));
        f.app.transport().transport()->setDelay(0);
        // Longer than the 1000 ms delay, so the request has been dealt with when the table is
        // read: one step on from 5 is 6.
        f.ui->advance(1500);
        QCOMPARE(stored(QStringLiteral("avatar_idx")).toInt(), 6);
        QVERIFY(!f.view()->changeCha());
    }

    // A page left while its password check is out takes the late reply without harm.
    void leavingWhileThePasswordIsChecked() {
        openPwPage();
        // The same text in all three fields passes the page's own rules: it is the right current
        // password, the new pair matches and it is long enough. Only then does the confirm reach
        // the service.
        for (const char* panel : {"pwPanel", "pwNewPanel", "pwNew2Panel"})
            ZEL_UI(*f.ui, type(PW + QLatin1String(panel), QStringLiteral("master1234")));
        f.app.transport().transport()->setDelay(1000);
        ZEL_UI(*f.ui, tap(PW + QStringLiteral("confirmBtn")));
        ZelFacade::gi().sendNotification(BaseView::PRESS_PREV);
        QVERIFY(f.settledAt(2));
        f.app.transport().transport()->setDelay(0);
        // Outlasts the delay, so the reply arrives after the page has gone.
        f.ui->advance(3000);
        QVERIFY(!f.view()->pwChange());
        QVERIFY(!f.view()->popup());
        // A good reply would normally be followed by the change request. With the page gone that
        // step must not happen, or the password would change after the member had left.
        QVERIFY(!f.pagesAsked().contains(QStringLiteral("MemberPWChange.aspx")));
    }
};

QTEST_MAIN(tst_MyPageProfilePages)
#include "tst_MyPageProfilePages.moc"
