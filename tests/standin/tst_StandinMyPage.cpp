#include "StandinFixture.h"

#include <QtTest>

using standintest::Fixture;
using standintest::Vars;

namespace {

// Reads the RetCode from the first row under the key. Some refusals put it at the top level of the
// reply instead, and those are read directly in the tests.
QString code(const QJsonObject& reply, const QString& key) {
    return Fixture::first(reply, key).value(QStringLiteral("RetCode")).toString();
}

// Looks past the reply at what was stored. A column name cannot be bound to a placeholder, so it
// is joined into the SQL and must be a literal from the tests; the idx is bound. The default 1090
// is the "master" member. When no row is found the result is an invalid QVariant, which reads as
// an empty string or 0.
QVariant memberValue(Fixture& f, const QString& column, int idx = 1090) {
    const auto row = f.service.store().selectOne(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM members WHERE idx = ?"), {idx});
    return row ? row->value(column) : QVariant();
}

} // namespace

// My page's pages of the stand-in: the mastered lessons and words from the member's stored cards,
// and the member's own changes, each only for the session's member.
class TestStandinMyPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void masteredLessonsAndWordsFollowTheStoredCards() {
        Fixture f;
        QVERIFY(f.opened);
        const QString memIdx = f.login(QStringLiteral("master"), QStringLiteral("master1234"));
        QCOMPARE(memIdx, QStringLiteral("1090"));
        // Without a LessonIdx the page answers with one element, whose List holds the lessons.
        // With a LessonIdx a second element follows, whose Info holds that lesson's words.
        const QJsonObject lessons = f.ask(QStringLiteral("MyMasterCard.aspx"), {{QStringLiteral("MemIdx"), memIdx}});
        const QJsonArray list = Fixture::first(lessons, QStringLiteral("MyMasterCard")).value(QStringLiteral("List")).toArray();
        QStringList seen;
        for (const QJsonValue& row : list)
            seen << row[QStringLiteral("LessonIdx")].toString() + QLatin1Char(':') + row[QStringLiteral("MasterCnt")].toString() +
                        QLatin1Char(':') + row[QStringLiteral("CategoryIdx")].toString();
        // Each entry is lesson, mastered cards and category: "1201:6:1" is lesson 1201 with 6
        // cards in category 1. Comparing the whole list fixes the order of the lessons too.
        QCOMPARE(seen, (QStringList{"1201:6:1", "4011:4:2", "1311:3:3"}));
        QCOMPARE(lessons.value(QStringLiteral("MyMasterCard")).toArray().size(), 1);

        // A card leaving deck M leaves the lists.
        QVERIFY(f.service.store().exec(QStringLiteral("UPDATE member_cards SET deck = 'L3' WHERE member_idx = 1090 AND word_idx = 120101")));
        const QJsonObject words = f.ask(QStringLiteral("MyMasterCard.aspx"), {{QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("LessonIdx"), QStringLiteral("1201")}});
        const QJsonArray info = words.value(QStringLiteral("MyMasterCard")).toArray().at(1).toObject().value(QStringLiteral("Info")).toArray();
        // Lesson 1201 had 6 mastered cards, and word 120101 has just moved to deck L3, so 6 - 1 =
        // 5 are left.
        QCOMPARE(info.size(), 5);
        // keys() comes back sorted, so the order in which the page wrote the fields does not
        // matter, but an extra or missing field fails.
        QCOMPARE(info.at(0).toObject().keys(), (QStringList{"Diction", "Eng", "Kor", "Speech"}));
        QVERIFY(!info.at(0)[QStringLiteral("Eng")].toString().isEmpty());
        // An unknown or malformed lesson has no words; another member's list is refused.
        for (const QString& lesson : {QStringLiteral("99999"), QStringLiteral("1; DROP TABLE words")}) {
            // The second value starts with a digit but is not a number as a whole, and must not be
            // read as lesson 1.
            const QJsonObject none = f.ask(QStringLiteral("MyMasterCard.aspx"), {{QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("LessonIdx"), lesson}});
            QVERIFY(none.value(QStringLiteral("MyMasterCard")).toArray().at(1).toObject().value(QStringLiteral("Info")).toArray().isEmpty());
        }
        // This refusal has its RetCode at the top level of the reply, beside an empty list, so
        // code() would not find it.
        const QJsonObject other = f.ask(QStringLiteral("MyMasterCard.aspx"), {{QStringLiteral("MemIdx"), QStringLiteral("1002")}});
        QVERIFY(other.value(QStringLiteral("MyMasterCard")).toArray().isEmpty());
        QCOMPARE(other.value(QStringLiteral("RetCode")).toString(), QStringLiteral("0"));
    }

    void aNicknameIsChangedOnlyWithinItsRules_data() {
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("expected");
        QTest::newRow("new") << QStringLiteral("새이름") << QStringLiteral("1");
        // The limit counts UTF-8 bytes, not letters: six Korean letters at 3 bytes each and "ab"
        // make 18 + 2 = 20, which still fits.
        QTest::newRow("twenty bytes") << QStringLiteral("가나다라마바ab") << QStringLiteral("1");
        // Seven Korean letters are 7 x 3 = 21 bytes, one too many, although the name has fewer
        // letters than the row above.
        QTest::newRow("twenty-one bytes") << QStringLiteral("가나다라마바사") << QStringLiteral("0");
        QTest::newRow("blanks only") << QStringLiteral("   ") << QStringLiteral("0");
        // This nickname belongs to member 1002, as theOwnChangesAreForTheSessionsMemberOnly() also
        // shows.
        QTest::newRow("another member's") << QStringLiteral("열공이") << QStringLiteral("0");
        QTest::newRow("the member's own") << QStringLiteral("단어왕") << QStringLiteral("0");
    }
    void aNicknameIsChangedOnlyWithinItsRules() {
        QFETCH(QString, nick);
        QFETCH(QString, expected);
        Fixture f;
        const QString memIdx = f.login(QStringLiteral("master"), QStringLiteral("master1234"));
        const QJsonObject reply = f.ask(QStringLiteral("MemberNickChange.aspx"), {{QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("NickNm"), nick}});
        QCOMPARE(code(reply, QStringLiteral("NickChange")), expected);
        // The stored nickname must agree with the code: the trimmed new one after "1", the old one
        // after "0".
        QCOMPARE(memberValue(f, QStringLiteral("nick")).toString(), expected == QLatin1String("1") ? nick.trimmed() : QStringLiteral("단어왕"));
    }

    void theOwnChangesAreForTheSessionsMemberOnly() {
        Fixture f;
        f.login(QStringLiteral("master"), QStringLiteral("master1234"));
        // One set of variables serves four pages. The login just before would allow a password
        // change or a withdrawal, and avatar 3 is within the accepted range, so it is the MemIdx
        // of another member that must bring the refusals.
        const Vars other{{QStringLiteral("MemIdx"), QStringLiteral("1002")}, {QStringLiteral("NickNm"), QStringLiteral("해커")},
                         {QStringLiteral("MemberPw"), QStringLiteral("hacked1")}, {QStringLiteral("AvatarIdx"), QStringLiteral("3")}};
        QCOMPARE(code(f.ask(QStringLiteral("MemberNickChange.aspx"), other), QStringLiteral("NickChange")), QStringLiteral("0"));
        QCOMPARE(code(f.ask(QStringLiteral("MemberPWChange.aspx"), other, QStringLiteral("POST")), QStringLiteral("MemberPWChange")), QStringLiteral("0"));
        QCOMPARE(code(f.ask(QStringLiteral("MemberOutReq.aspx"), other), QStringLiteral("MemberOutReq")), QStringLiteral("0"));
        QCOMPARE(code(f.ask(QStringLiteral("AvatarSet.aspx"), other), QStringLiteral("AvatarSet")), QStringLiteral("0"));
        const Vars otherSave{{QStringLiteral("MemIdx"), QStringLiteral("1002")}, {QStringLiteral("MemberNm"), QStringLiteral("해커")},
                             {QStringLiteral("NickNm"), QStringLiteral("해커")}, {QStringLiteral("BirthDt"), QString()},
                             {QStringLiteral("Sex"), QStringLiteral("1")}, {QStringLiteral("Hp"), QString()}, {QStringLiteral("Hp_P"), QString()}};
        QCOMPARE(code(f.ask(QStringLiteral("MyInfoSave.aspx"), otherSave), QStringLiteral("Table")), QStringLiteral("0"));
        // A refusal code is not enough: member 1002 must also still have the old nickname and not
        // be marked as withdrawn.
        QCOMPARE(memberValue(f, QStringLiteral("nick"), 1002).toString(), QStringLiteral("열공이"));
        QCOMPARE(memberValue(f, QStringLiteral("is_out"), 1002).toInt(), 0);
    }

    void aPasswordChangeNeedsALoginJustBefore() {
        Fixture f;
        const QString memIdx = f.login(QStringLiteral("master"), QStringLiteral("master1234"));
        const Vars change{{QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("MemberPw"), QStringLiteral("newpass1")}};
        // Too short first: the login's confirmation is not spent on it.
        QCOMPARE(code(f.ask(QStringLiteral("MemberPWChange.aspx"), {{QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("MemberPw"), QStringLiteral("abcd")}}, QStringLiteral("POST")),
                      QStringLiteral("MemberPWChange")),
                 QStringLiteral("0"));
        // Succeeds on the confirmation from the login above, which shows that the refused attempt
        // with "abcd" left it in place.
        QCOMPARE(code(f.ask(QStringLiteral("MemberPWChange.aspx"), change, QStringLiteral("POST")), QStringLiteral("MemberPWChange")), QStringLiteral("1"));
        // The confirmation is used once; a second change asks for the password again.
        QCOMPARE(code(f.ask(QStringLiteral("MemberPWChange.aspx"), change, QStringLiteral("POST")), QStringLiteral("MemberPWChange")), QStringLiteral("0"));
        // login() gives an empty string when it fails, so the old password no longer works.
        QCOMPARE(f.login(QStringLiteral("master"), QStringLiteral("master1234")), QString());
        QCOMPARE(f.login(QStringLiteral("master"), QStringLiteral("newpass1")), QStringLiteral("1090"));
        // Ten minutes later the confirmation has lapsed.
        f.clock.clock().advance(601 * 1000);
        // The login with the new password gave a confirmation that nothing has spent, so its age
        // must bring this refusal: 601 * 1000 ms is one second past ten minutes.
        QCOMPARE(code(f.ask(QStringLiteral("MemberPWChange.aspx"), change, QStringLiteral("POST")), QStringLiteral("MemberPWChange")), QStringLiteral("0"));
    }

    // One password login allows one change or one withdrawal, not both.
    void aWithdrawalNeedsItsOwnPasswordCheck() {
        Fixture f;
        const QString memIdx = f.login(QStringLiteral("master"), QStringLiteral("master1234"));
        QCOMPARE(code(f.ask(QStringLiteral("MemberPWChange.aspx"), {{QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("MemberPw"), QStringLiteral("newpass1")}},
                            QStringLiteral("POST")),
                      QStringLiteral("MemberPWChange")),
                 QStringLiteral("1"));
        // The same request succeeds straight after a login in aWithdrawnMemberCanNoLongerLogIn().
        // Here the password change has already spent that login's confirmation.
        QCOMPARE(code(f.ask(QStringLiteral("MemberOutReq.aspx"), {{QStringLiteral("MemIdx"), memIdx}}), QStringLiteral("MemberOutReq")), QStringLiteral("0"));
        QCOMPARE(memberValue(f, QStringLiteral("is_out")).toInt(), 0);
    }

    // The check belongs to the session of the login that made it: another session of the member
    // (an old device, a stolen cookie) can neither change the password nor withdraw by it.
    void aPasswordCheckServesOnlyItsOwnSession_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("key");
        QTest::newRow("password change") << "MemberPWChange.aspx" << "MemberPWChange";
        QTest::newRow("withdrawal") << "MemberOutReq.aspx" << "MemberOutReq";
    }
    void aPasswordCheckServesOnlyItsOwnSession() {
        QFETCH(QString, page);
        QFETCH(QString, key);
        Fixture f;
        const QString memIdx = f.login(QStringLiteral("master"), QStringLiteral("master1234"));
        // A copy, because the fixture holds one set of cookies at a time; the test switches
        // sessions by putting a saved set back.
        const Vars older = f.cookies;
        f.clock.clock().advance(601 * 1000); // the older session's own check has lapsed
        // Without this the second login would still carry the older session's cookies, and the
        // test needs two separate sessions.
        f.cookies.clear();
        f.login(QStringLiteral("master"), QStringLiteral("master1234")); // the check, on a new session
        const Vars checked = f.cookies;
        // Both pages get the same variables; the new password matters to the password page.
        const Vars change{{QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("MemberPw"), QStringLiteral("newpass1")}};
        f.cookies = older;
        // The older session must ask first. After the other one had spent the check, a refusal
        // here would no longer show that the check is bound to a session.
        QCOMPARE(code(f.ask(page, change, QStringLiteral("POST")), key), QStringLiteral("0"));
        QCOMPARE(memberValue(f, QStringLiteral("is_out")).toInt(), 0);
        f.cookies = checked;
        // Success here also shows that the older session's refused attempt did not use up this
        // session's check.
        QCOMPARE(code(f.ask(page, change, QStringLiteral("POST")), key), QStringLiteral("1"));
    }

    void aWithdrawnMemberCanNoLongerLogIn() {
        Fixture f;
        const QString memIdx = f.login(QStringLiteral("master"), QStringLiteral("master1234"));
        QCOMPARE(code(f.ask(QStringLiteral("MemberOutReq.aspx"), {{QStringLiteral("MemIdx"), memIdx}}), QStringLiteral("MemberOutReq")), QStringLiteral("1"));
        QCOMPARE(memberValue(f, QStringLiteral("is_out")).toInt(), 1);
        // The session has ended: the member's pages refuse it.
        const QJsonObject after = f.ask(QStringLiteral("MyMasterCard.aspx"), {{QStringLiteral("MemIdx"), memIdx}});
        QCOMPARE(after.value(QStringLiteral("RetCode")).toString(), QStringLiteral("0"));
        // Uses raw() because login() hands back only the member's id, and here the page's RetCode
        // is needed.
        const standin::ServiceReply login = f.raw(QStringLiteral("/Api/LoginCertify.aspx"),
                                                  {{QStringLiteral("MemberId"), QStringLiteral("master")}, {QStringLiteral("MemberPw"), QStringLiteral("master1234")},
                                                   {QStringLiteral("AppCode"), QStringLiteral("123456")}},
                                                  QStringLiteral("POST"));
        // The password is the right one, so "4" tells a withdrawn member apart from a successful
        // login, which answers "1".
        QCOMPARE(code(QJsonDocument::fromJson(login.body).object(), QStringLiteral("LoginCertify")), QStringLiteral("4"));
    }

    void anAvatarIsOneOfTheNumberedOrASpecialOne_data() {
        QTest::addColumn<QString>("avatar");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1") << "1" << "1";
        QTest::newRow("27") << "27" << "1";
        // The numbered avatars run from 1 to 27, so 28 is the first one refused, while 101 is
        // accepted as a special one outside that range.
        QTest::newRow("28") << "28" << "0";
        QTest::newRow("101, special") << "101" << "1";
        QTest::newRow("0") << "0" << "0";
        QTest::newRow("letters") << "x" << "0";
    }
    void anAvatarIsOneOfTheNumberedOrASpecialOne() {
        QFETCH(QString, avatar);
        QFETCH(QString, expected);
        Fixture f;
        const QString memIdx = f.login(QStringLiteral("master"), QStringLiteral("master1234"));
        QCOMPARE(code(f.ask(QStringLiteral("AvatarSet.aspx"), {{QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("AvatarIdx"), avatar}}), QStringLiteral("AvatarSet")), expected);
        // An accepted avatar must also be the one stored, compared as text with what was sent.
        if (expected == QLatin1String("1")) QCOMPARE(memberValue(f, QStringLiteral("avatar_idx")).toString(), avatar);
    }
};

QTEST_GUILESS_MAIN(TestStandinMyPage)
#include "tst_StandinMyPage.moc"
