/*
 * Turns the requests built by the proxies' static functions into readable lines and compares them
 * with the exact text expected. Nothing is sent: texts_data() builds each request and writes it
 * out through textOf(), and texts() only compares two strings. The member number in ZelCtrl is the
 * one piece of shared state, and it has to be set before the rows are built. Renaming, reordering
 * or dropping a variable in a proxy makes its row fail.
 */
#include "app/model/CommunityProxy.h"
#include "app/model/MyPageProxy.h"
#include "app/model/SystemProxy.h"
#include "app/model/UserProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/ServiceRequest.h"

#include <QtTest>

using namespace zel;

// The texts the service is sent for the requests the views ask their proxies for: the page, the
// method and every variable in order (the date variable last, its value the clock's).
class tst_RequestTexts : public QObject {
    Q_OBJECT

    static QString textOf(const ServiceRequest& request) {
        QStringList pairs;
        // Kept in a named local so the variables live as long as the loop; a temporary inside the
        // range expression could be gone before the first pass.
        const korvane7::Variable variables = request.variables();
        // The date variable is written by name alone because its value changes with the clock. Its
        // place in the order is still checked.
        for (const auto& [name, value] : variables.getURLVariable())
            pairs << (name == QLatin1String("dummy") ? name : name + QLatin1Char('=') + value);
        const QString method = request.method() == ServiceRequest::Method::Post ? QStringLiteral("POST ") : QStringLiteral("GET ");
        // Only the part after the last slash is kept, and values are joined as they are, without
        // URL encoding, so the Korean texts stay readable in the rows.
        return method + request.page().section(QLatin1Char('/'), -1) + QLatin1Char('?') + pairs.join(QLatin1Char('&'));
    }

private Q_SLOTS:
    // Runs before texts_data(), which matters because the requests read the member number while
    // the rows are being built.
    void initTestCase() { ZelCtrl::gi().memIdx = 5; }
    void cleanupTestCase() { ZelCtrl::gi().memIdx = 0; }

    void texts_data() {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("text");
        MyInfoRules::Form form;
        form.name = QStringLiteral("김민지");
        form.nick = QStringLiteral("단어왕");
        // The form holds dates and phone numbers in pieces, and the save request joins them
        // without separators: 1999, 04 and 09 become BirthDt=19990409.
        form.birth1 = QStringLiteral("1999"), form.birth2 = QStringLiteral("04"), form.birth3 = QStringLiteral("09");
        form.mobile1 = QStringLiteral("010"), form.mobile2 = QStringLiteral("1234"), form.mobile3 = QStringLiteral("5678");
        form.pMobile1 = QStringLiteral("010"), form.pMobile2 = QStringLiteral("9876"), form.pMobile3 = QStringLiteral("5432");

        QTest::newRow("id check") << textOf(UserProxy::idCheck(QStringLiteral("kim01"))) << "POST DupCheck.aspx?MemberId=kim01&dummy";
        // The hyphen and the space are taken out before sending, so "kim-0 1" goes out as kim01.
        QTest::newRow("recommender, spelling only")
            << textOf(UserProxy::recommenderCheck(QStringLiteral("kim-0 1"))) << "POST RecommIdSch.aspx?RecommId=kim01&dummy";
        QTest::newRow("sms code to find a password")
            << textOf(UserProxy::smsCode(QStringLiteral("01012345678"), QStringLiteral("3"))) << "POST SmsAuthReq.aspx?Hp=01012345678&HpType=3&dummy";
        // Without a type the HpType variable is left out altogether and not sent empty.
        QTest::newRow("sms code for my own number")
            << textOf(UserProxy::smsCode(QStringLiteral("01012345678"), QString())) << "POST SmsAuthReq.aspx?Hp=01012345678&dummy";
        QTest::newRow("member card") << textOf(CommunityProxy::memberCard(QStringLiteral("77"))) << "GET InterestInfo.aspx?MemIdx=77&dummy";
        // The page size comes before the page number here, so 10, 2 means page 2 with ten entries.
        // Posts and comments share a page and differ in IsReply, while likes have a page of their
        // own.
        QTest::newRow("member's posts")
            << textOf(CommunityProxy::memberList(CommunityProxy::MemberList::Posts, QStringLiteral("77"), 10, 2))
            << "GET BoardCommRelList.aspx?MemIdx=77&PageSize=10&CurPage=2&IsReply=0&dummy";
        QTest::newRow("member's comments")
            << textOf(CommunityProxy::memberList(CommunityProxy::MemberList::Comments, QStringLiteral("5"), 10, 1))
            << "GET BoardCommRelList.aspx?MemIdx=5&PageSize=10&CurPage=1&IsReply=1&dummy";
        QTest::newRow("member's likes")
            << textOf(CommunityProxy::memberList(CommunityProxy::MemberList::Likes, QStringLiteral("5"), 10, 3))
            << "GET BoardCommLikeList.aspx?MemIdx=5&PageSize=10&CurPage=3&IsReply=0&dummy";
        // The order is the other way round from memberList(): page 3 first, then the size 12. The
        // member comes from ZelCtrl and not from an argument.
        QTest::newRow("board page") << textOf(CommunityProxy::boardPage(3, 12))
                                    << "GET BoardCommList.aspx?MemIdx=5&CurPage=3&PageSize=12&BoardConfigIdx=2&IsSelf=0&dummy";
        QTest::newRow("notices") << textOf(SystemProxy::noticeList()) << "GET BoardCommList.aspx?CurPage=1&PageSize=10&BoardConfigIdx=1&dummy";
        // The argument is the page size, and the page is fixed at 1. IsSelf=1 separates this list
        // from the board page above, which sends 0.
        QTest::newRow("own card error reports")
            << textOf(SystemProxy::ownReportList(40)) << "GET BoardCommList.aspx?MemIdx=5&CurPage=1&PageSize=40&BoardConfigIdx=4&IsSelf=1&dummy";
        QTest::newRow("nickname check") << textOf(MyPageProxy::nicknameCheck(QStringLiteral("단어왕")))
                                        << "POST MemberNickChange.aspx?MemIdx=5&NickNm=단어왕&dummy";
        // The second argument goes out as Sex, and pMobile1 to pMobile3 are joined into Hp_P.
        QTest::newRow("my info save") << textOf(MyPageProxy::memberInfoSave(form, 2))
                                      << "GET MyInfoSave.aspx?MemIdx=5&MemberNm=김민지&NickNm=단어왕&BirthDt=19990409&Sex=2"
                                         "&Hp=01012345678&Hp_P=01098765432&dummy";
    }
    void texts() {
        QFETCH(QString, built);
        QFETCH(QString, text);
        QCOMPARE(built, text);
    }
};

QTEST_GUILESS_MAIN(tst_RequestTexts)
#include "tst_RequestTexts.moc"
