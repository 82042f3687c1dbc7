/*
 * Pins the values of string and number constants used for views, commands and popups, so that an
 * unintended change shows up here. Popup codes go through a table that sets each constant beside
 * its own identifier as text, while prefixes, shared values, background numbers, list lengths and
 * labels are compared one by one. The last test runs a lookup method, from a book tab code to its
 * title. The tests only read constants and keep no state, so they do not depend on each other's
 * order and need no init() or cleanup().
 */
#include "app/consts/BaseView.h"
#include "app/consts/ZelCMD.h"
#include "app/consts/ShopCMD.h"
#include "app/consts/StudyView.h"
#include "app/consts/LibraryView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/MypageView.h"
#include "app/consts/UserView.h"
#include "app/consts/InfoView.h"
#include "app/consts/RankView.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/PopupData.h"
#include "app/consts/CostumeType.h"
#include "app/consts/ViewValues.h"

#include <QtTest>

using namespace zel;

class TestNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a _data slot with its test by name. Renaming one without the other leaves the
    // test without its rows, and QFETCH then has nothing to read.
    void everyPopupCodeHasItsExactText_data();
    void everyPopupCodeHasItsExactText();
    void prefixesAndCodeSets();
    void bookTabTitles_data();
    void bookTabTitles();
};

// The popup codes are the keys of the service's popup text table: a code that drifts from its text
// shows an empty popup.
void TestNames::everyPopupCodeHasItsExactText_data() {
    QTest::addColumn<QString>("actual");
    // The expected text is typed out as a literal and not derived from the constant, since a value
    // built from the constant would agree with itself whatever it held.
    QTest::addColumn<QString>("expected");
    // A row carries the identifier three times: in the label, as the constant and as the literal.
    // This one passes only while the constant holds exactly PLZ_UPDATE, in the same letter case.
    // The table is written by hand, so a new code needs a row of its own to be compared.
    QTest::newRow("PopupMsg::PLZ_UPDATE") << PopupMsg::PLZ_UPDATE << QStringLiteral("PLZ_UPDATE");
    QTest::newRow("PopupMsg::IMPOSSIBLE_L_STUDY") << PopupMsg::IMPOSSIBLE_L_STUDY << QStringLiteral("IMPOSSIBLE_L_STUDY");
    QTest::newRow("PopupMsg::IMPOSSIBLE_L_STUDY2") << PopupMsg::IMPOSSIBLE_L_STUDY2 << QStringLiteral("IMPOSSIBLE_L_STUDY2");
    QTest::newRow("PopupMsg::PLZ_GO_LESSON") << PopupMsg::PLZ_GO_LESSON << QStringLiteral("PLZ_GO_LESSON");
    QTest::newRow("PopupMsg::LESSON_WAIT_NOW") << PopupMsg::LESSON_WAIT_NOW << QStringLiteral("LESSON_WAIT_NOW");
    QTest::newRow("PopupMsg::LSTUDY_NOTICE") << PopupMsg::LSTUDY_NOTICE << QStringLiteral("LSTUDY_NOTICE");
    QTest::newRow("PopupMsg::LIMIT_MENU") << PopupMsg::LIMIT_MENU << QStringLiteral("LIMIT_MENU");
    QTest::newRow("PopupMsg::PLZ_JOIN_GUEST") << PopupMsg::PLZ_JOIN_GUEST << QStringLiteral("PLZ_JOIN_GUEST");
    QTest::newRow("PopupMsg::STOP_BLOCK_WRITE") << PopupMsg::STOP_BLOCK_WRITE << QStringLiteral("STOP_BLOCK_WRITE");
    QTest::newRow("PopupMsg::PLZ_WAIT_UPDATE") << PopupMsg::PLZ_WAIT_UPDATE << QStringLiteral("PLZ_WAIT_UPDATE");
    QTest::newRow("PopupMsg::PLZ_HP_CONTINUE") << PopupMsg::PLZ_HP_CONTINUE << QStringLiteral("PLZ_HP_CONTINUE");
    QTest::newRow("PopupMsg::LOG_OVERLAP") << PopupMsg::LOG_OVERLAP << QStringLiteral("LOG_OVERLAP");
    QTest::newRow("PopupMsg::BUG_NULL") << PopupMsg::BUG_NULL << QStringLiteral("BUG_NULL");
    QTest::newRow("PopupMsg::BUG_SEND_OK") << PopupMsg::BUG_SEND_OK << QStringLiteral("BUG_SEND_OK");
    QTest::newRow("PopupMsg::BAD_WORD") << PopupMsg::BAD_WORD << QStringLiteral("BAD_WORD");
    QTest::newRow("PopupMsg::ASK_MASTER") << PopupMsg::ASK_MASTER << QStringLiteral("ASK_MASTER");
    QTest::newRow("PopupMsg::PLZ_INPUT_MEMO") << PopupMsg::PLZ_INPUT_MEMO << QStringLiteral("PLZ_INPUT_MEMO");
    QTest::newRow("PopupMsg::GET_COIN_B") << PopupMsg::GET_COIN_B << QStringLiteral("GET_COIN_B");
    QTest::newRow("PopupMsg::PUSH_KNOW") << PopupMsg::PUSH_KNOW << QStringLiteral("PUSH_KNOW");
    QTest::newRow("PopupMsg::PLZ_INPUT_ID") << PopupMsg::PLZ_INPUT_ID << QStringLiteral("PLZ_INPUT_ID");
    QTest::newRow("PopupMsg::PLZ_INPUT_PW") << PopupMsg::PLZ_INPUT_PW << QStringLiteral("PLZ_INPUT_PW");
    // MOBLIE is spelled alike in the identifier and in the value. The row compares the value, so a
    // different spelling there has to be matched in the literal and wherever the code is looked up
    // by its text.
    QTest::newRow("PopupMsg::PLZ_INPUT_MOBLIE") << PopupMsg::PLZ_INPUT_MOBLIE << QStringLiteral("PLZ_INPUT_MOBLIE");
    QTest::newRow("PopupMsg::PLZ_INPUT_EMAIL") << PopupMsg::PLZ_INPUT_EMAIL << QStringLiteral("PLZ_INPUT_EMAIL");
    // The closing digit belongs to the text, so PLZ_INPUT_EMAIL2 and PLZ_INPUT_EMAIL are two
    // separate keys.
    QTest::newRow("PopupMsg::PLZ_INPUT_EMAIL2") << PopupMsg::PLZ_INPUT_EMAIL2 << QStringLiteral("PLZ_INPUT_EMAIL2");
    QTest::newRow("PopupMsg::PLZ_INPUT_NUMBER") << PopupMsg::PLZ_INPUT_NUMBER << QStringLiteral("PLZ_INPUT_NUMBER");
    QTest::newRow("PopupMsg::PLZ_INPUT_RCMD") << PopupMsg::PLZ_INPUT_RCMD << QStringLiteral("PLZ_INPUT_RCMD");
    QTest::newRow("PopupMsg::PLZ_CERT_SMS") << PopupMsg::PLZ_CERT_SMS << QStringLiteral("PLZ_CERT_SMS");
    QTest::newRow("PopupMsg::OVER_CERT_SMS") << PopupMsg::OVER_CERT_SMS << QStringLiteral("OVER_CERT_SMS");
    QTest::newRow("PopupMsg::INCORRECT_SMS_CERT") << PopupMsg::INCORRECT_SMS_CERT << QStringLiteral("INCORRECT_SMS_CERT");
    QTest::newRow("PopupMsg::PLZ_AGREEMENT") << PopupMsg::PLZ_AGREEMENT << QStringLiteral("PLZ_AGREEMENT");
    QTest::newRow("PopupMsg::PLZ_ID_RULE") << PopupMsg::PLZ_ID_RULE << QStringLiteral("PLZ_ID_RULE");
    QTest::newRow("PopupMsg::PLZ_ID_RULE2") << PopupMsg::PLZ_ID_RULE2 << QStringLiteral("PLZ_ID_RULE2");
    QTest::newRow("PopupMsg::PLZ_PW_RULE") << PopupMsg::PLZ_PW_RULE << QStringLiteral("PLZ_PW_RULE");
    QTest::newRow("PopupMsg::PW_NOT_SAME") << PopupMsg::PW_NOT_SAME << QStringLiteral("PW_NOT_SAME");
    QTest::newRow("PopupMsg::PLZ_ID_CHECK") << PopupMsg::PLZ_ID_CHECK << QStringLiteral("PLZ_ID_CHECK");
    QTest::newRow("PopupMsg::PLZ_INPUT_EMAIL_AND_SEND") << PopupMsg::PLZ_INPUT_EMAIL_AND_SEND << QStringLiteral("PLZ_INPUT_EMAIL_AND_SEND");
    QTest::newRow("PopupMsg::EMAIL_SEND_OK") << PopupMsg::EMAIL_SEND_OK << QStringLiteral("EMAIL_SEND_OK");
    QTest::newRow("PopupMsg::EMAIL_CERT_OK") << PopupMsg::EMAIL_CERT_OK << QStringLiteral("EMAIL_CERT_OK");
    QTest::newRow("PopupMsg::IS_PASS_RCMD") << PopupMsg::IS_PASS_RCMD << QStringLiteral("IS_PASS_RCMD");
    QTest::newRow("PopupMsg::LOGIN_FAIL_ID") << PopupMsg::LOGIN_FAIL_ID << QStringLiteral("LOGIN_FAIL_ID");
    QTest::newRow("PopupMsg::LOGIN_FAIL_PW") << PopupMsg::LOGIN_FAIL_PW << QStringLiteral("LOGIN_FAIL_PW");
    QTest::newRow("PopupMsg::LOGIN_FAIL_OUT") << PopupMsg::LOGIN_FAIL_OUT << QStringLiteral("LOGIN_FAIL_OUT");
    QTest::newRow("PopupMsg::USE_ID_OK") << PopupMsg::USE_ID_OK << QStringLiteral("USE_ID_OK");
    QTest::newRow("PopupMsg::USE_RECOMEND_OK") << PopupMsg::USE_RECOMEND_OK << QStringLiteral("USE_RECOMEND_OK");
    QTest::newRow("PopupMsg::ALREADY_USED_ID") << PopupMsg::ALREADY_USED_ID << QStringLiteral("ALREADY_USED_ID");
    QTest::newRow("PopupMsg::NOT_FOUND_ID") << PopupMsg::NOT_FOUND_ID << QStringLiteral("NOT_FOUND_ID");
    QTest::newRow("PopupMsg::PLZ_INPUT_MYPAGE") << PopupMsg::PLZ_INPUT_MYPAGE << QStringLiteral("PLZ_INPUT_MYPAGE");
    QTest::newRow("PopupMsg::RESET_MSG") << PopupMsg::RESET_MSG << QStringLiteral("RESET_MSG");
    QTest::newRow("PopupMsg::RESET_OK") << PopupMsg::RESET_OK << QStringLiteral("RESET_OK");
    QTest::newRow("PopupMsg::EMPTY_L_STUDY") << PopupMsg::EMPTY_L_STUDY << QStringLiteral("EMPTY_L_STUDY");
    QTest::newRow("PopupMsg::REPORT_OK") << PopupMsg::REPORT_OK << QStringLiteral("REPORT_OK");
    QTest::newRow("PopupMsg::REPORT_ALREADY") << PopupMsg::REPORT_ALREADY << QStringLiteral("REPORT_ALREADY");
    QTest::newRow("PopupMsg::LIKE_AGAIN") << PopupMsg::LIKE_AGAIN << QStringLiteral("LIKE_AGAIN");
    QTest::newRow("PopupMsg::PLZ_INPUT_YOUR_ID") << PopupMsg::PLZ_INPUT_YOUR_ID << QStringLiteral("PLZ_INPUT_YOUR_ID");
    QTest::newRow("PopupMsg::PLZ_WAIT_SMS_CERT") << PopupMsg::PLZ_WAIT_SMS_CERT << QStringLiteral("PLZ_WAIT_SMS_CERT");
    QTest::newRow("PopupMsg::CERT_OK_NEXT") << PopupMsg::CERT_OK_NEXT << QStringLiteral("CERT_OK_NEXT");
    QTest::newRow("PopupMsg::OVER_LEN_MOBILE") << PopupMsg::OVER_LEN_MOBILE << QStringLiteral("OVER_LEN_MOBILE");
    QTest::newRow("PopupMsg::PLZ_BIRTH_RULE") << PopupMsg::PLZ_BIRTH_RULE << QStringLiteral("PLZ_BIRTH_RULE");
    QTest::newRow("PopupMsg::PLZ_BIRTH_NUM") << PopupMsg::PLZ_BIRTH_NUM << QStringLiteral("PLZ_BIRTH_NUM");
    QTest::newRow("PopupMsg::NICK_NO_TEXT") << PopupMsg::NICK_NO_TEXT << QStringLiteral("NICK_NO_TEXT");
    QTest::newRow("PopupMsg::NICK_OVER_LEN") << PopupMsg::NICK_OVER_LEN << QStringLiteral("NICK_OVER_LEN");
    QTest::newRow("PopupMsg::NICK_BLOCK_ADMIN") << PopupMsg::NICK_BLOCK_ADMIN << QStringLiteral("NICK_BLOCK_ADMIN");
    QTest::newRow("PopupMsg::CHANGED_PW") << PopupMsg::CHANGED_PW << QStringLiteral("CHANGED_PW");
    QTest::newRow("PopupMsg::MEM_OUT") << PopupMsg::MEM_OUT << QStringLiteral("MEM_OUT");
    QTest::newRow("PopupMsg::Q_COININFO") << PopupMsg::Q_COININFO << QStringLiteral("Q_COININFO");
    QTest::newRow("PopupMsg::SHOP_BUY") << PopupMsg::SHOP_BUY << QStringLiteral("SHOP_BUY");
    QTest::newRow("PopupMsg::PLZ_MOBILE") << PopupMsg::PLZ_MOBILE << QStringLiteral("PLZ_MOBILE");
    QTest::newRow("PopupMsg::PLZ_MORE_COIN") << PopupMsg::PLZ_MORE_COIN << QStringLiteral("PLZ_MORE_COIN");
    QTest::newRow("PopupMsg::NOT_SAME_SEX") << PopupMsg::NOT_SAME_SEX << QStringLiteral("NOT_SAME_SEX");
    QTest::newRow("PopupMsg::FAIL_EQUIP_ADMIN") << PopupMsg::FAIL_EQUIP_ADMIN << QStringLiteral("FAIL_EQUIP_ADMIN");
    QTest::newRow("PopupMsg::GUEST_START_STUDY") << PopupMsg::GUEST_START_STUDY << QStringLiteral("GUEST_START_STUDY");
    QTest::newRow("PopupMsg::CHOICE_STUDY_TYPE") << PopupMsg::CHOICE_STUDY_TYPE << QStringLiteral("CHOICE_STUDY_TYPE");
    QTest::newRow("PopupMsg::PLZ_GO_LESSON_GUEST") << PopupMsg::PLZ_GO_LESSON_GUEST << QStringLiteral("PLZ_GO_LESSON_GUEST");
    QTest::newRow("PopupMsg::GUEST_LOGIN") << PopupMsg::GUEST_LOGIN << QStringLiteral("GUEST_LOGIN");
    QTest::newRow("PopupMsg::LIKE_ME") << PopupMsg::LIKE_ME << QStringLiteral("LIKE_ME");
    QTest::newRow("PopupMsg::UPDATE_MYINFO") << PopupMsg::UPDATE_MYINFO << QStringLiteral("UPDATE_MYINFO");
    QTest::newRow("PopupMsg::BITRH_OVER_LESS") << PopupMsg::BITRH_OVER_LESS << QStringLiteral("BITRH_OVER_LESS");
}

// Runs once per row. A mismatch is reported under the row's label and ends only that row, so one
// run can show several drifted codes.
void TestNames::everyPopupCodeHasItsExactText() {
    // The name and type given to QFETCH have to match a column from addColumn; the compiler does
    // not check this, and a mismatch shows only at run time.
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestNames::prefixesAndCodeSets() {
    // BaseView's prefix ends in an underscore, while those of ShopCMD, InfoView and RankView do
    // not. Joined to DISPOSE, the first gives BaseView_DISPOSE and InfoView's gives
    // InfoViewDISPOSE, so adding or dropping an underscore changes the resulting strings.
    QCOMPARE(BaseView::BASE, QString("BaseView_"));
    QCOMPARE(ShopCMD::BASE, QString("ShopCMD"));
    QCOMPARE(InfoView::BASE, QString("InfoView"));
    QCOMPARE(RankView::BASE, QString("RankView"));
    // Two names stand for one string here, so code that receives it cannot tell from the value
    // which of the two was meant.
    QCOMPARE(ZelCMD::STUDY_START_WAVE_REVIEW, ZelCMD::STUDY_NEXT_WAVE);
    // The value is not BASE followed by the constant's own name. Code that rebuilt the string that
    // way would not match, so the constant itself has to be used.
    QVERIFY(ZelCMD::STUDY_LONG != ZelCMD::BASE + "STUDY_LONG");
    // Both classes declare MAKE_RANKING with the same value, so a comparison with either one
    // matches the other. Changing it in one class alone breaks that link. The same holds for
    // EVENT_GO_PREV below.
    QCOMPARE(InfoView::MAKE_RANKING, RankView::MAKE_RANKING);
    QCOMPARE(CommunityView::EVENT_GO_PREV, UserView::EVENT_GO_PREV);
    // The value differs from the bare identifier, so a comparison with the plain text
    // USER_CUSTOM_EVENT does not match it.
    QVERIFY(UserView::USER_CUSTOM_EVENT != QString("USER_CUSTOM_EVENT"));
    QCOMPARE(BaseView::BG_DEFAULT, 1u);
    QCOMPARE(BaseView::BG_REVIEW, 2u);
    QCOMPARE(BaseView::BG_LONG_STUDY, 3u);
    // StudyView numbers its backgrounds separately from BaseView: 3 is BG_STUDY_PIN here but
    // BG_LONG_STUDY there. A number therefore has a meaning only together with the class it came
    // from.
    QCOMPARE(StudyView::BG_STUDY, 1u);
    QCOMPARE(StudyView::BG_REVIEW, 2u);
    QCOMPARE(StudyView::BG_STUDY_PIN, 3u);
    QCOMPARE(StudyView::BG_REVIEW_PIN, 4u);
    QCOMPARE(CommunityView::LIST_LEN_MOBILE, 50);
    QCOMPARE(CommunityView::LIST_LEN_DESKTOP, 6);
    // The M_ constants compared here hold the Korean text itself and not a code to look up.
    // QString decodes narrow literals as UTF-8, so this file has to stay in that encoding for the
    // comparison to hold.
    QCOMPARE(CommunityView::M_CANCEL, QString("취소"));
    QCOMPARE(CommunityView::M_REPORT_REPLY, QString("이 댓글 신고하기"));
    QCOMPARE(MypageView::CHA_LENGTH, 27u);
    QCOMPARE(CostumeType::HANBOK, 1u);
    // QCOMPARE allows a small relative error for floating-point values, so the check does not
    // depend on 0.4 being stored exactly.
    QCOMPARE(ViewValues::DISABLED, 0.4);
    // The value is the string 16 and not the 4 in the name, so a category code cannot be worked
    // out from its constant's name.
    QCOMPARE(LibraryView::CATE_4, QString("16"));
    QCOMPARE(LibraryView::NAME_CATE_2, QString("교과별 학습"));
    // Unlike the codes in the table above, NO_SELF_LIKE holds the finished sentence and not its
    // own name, so it is compared here and has no row there.
    QCOMPARE(PopupMsg::NO_SELF_LIKE, QString("자신의 글에는 좋아요를 할 수 없습니다."));
    QCOMPARE(PopupData::GO_MAIN, 7u);
    // LOG_OVERLAP exists in two classes with different kinds of value: the number 3 in PopupData
    // and the string LOG_OVERLAP in PopupMsg. They cannot stand in for each other.
    QCOMPARE(PopupData::LOG_OVERLAP, 3u);
}

void TestNames::bookTabTitles_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    // For the three codes with a title, the number in the title is the code less 3: 4 gives 1, 5
    // gives 2 and 6 gives 3.
    QTest::newRow("4") << "4" << "중등1";
    QTest::newRow("5") << "5" << "중등2";
    QTest::newRow("6") << "6" << "중등3";
    // From here on the codes have no title, and the answer is an empty string rather than a
    // failure. 16 is among them although it is the value of CATE_4, so a category code need not
    // have a tab title.
    QTest::newRow("1") << "1" << "";
    QTest::newRow("12") << "12" << "";
    QTest::newRow("16") << "16" << "";
    QTest::newRow("empty") << "" << "";
}

void TestNames::bookTabTitles() {
    QFETCH(QString, code);
    QFETCH(QString, title);
    // A null QString equals an empty one in this comparison, so the rows without a title accept
    // either.
    QCOMPARE(LibraryView::getBookTabTitle(code), title);
}

QTEST_GUILESS_MAIN(TestNames)
#include "tst_Names.moc"
