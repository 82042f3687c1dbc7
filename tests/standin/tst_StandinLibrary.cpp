#include "StandinFixture.h"

#include <QtTest>

using standintest::Fixture;
using standintest::Vars;

namespace {

// DEMO is the member that login() without arguments signs in, LEARNER the one behind the "learner"
// login. GUEST may read without a session but may not reset.
const QString DEMO = QStringLiteral("1001");
const QString LEARNER = QStringLiteral("1002");
const QString GUEST = QStringLiteral("3251");

// A missing key gives an empty array, so a refused reply looks like one without rows. Tests that
// need the difference read RetCode too.
QJsonArray rows(const QJsonObject& reply, const char* key) {
    return reply.value(QLatin1String(key)).toArray();
}

// MemberLesson.aspx answers for a whole book, so the wanted lesson is picked out here. If it is
// not listed, the result is an empty object whose fields read as "", which fails a comparison with
// "0" instead of passing as no cards.
QJsonObject lessonRow(Fixture& f, const QString& memIdx, const QString& bookIdx, const QString& lessonIdx) {
    const QJsonArray lessons = rows(f.ask(QStringLiteral("MemberLesson.aspx"),
                                          {{QStringLiteral("BookIdx"), bookIdx}, {QStringLiteral("MemIdx"), memIdx}},
                                          QStringLiteral("POST")),
                                    "MemberLesson");
    for (const auto& value : lessons)
        if (value.toObject().value(QStringLiteral("LessonIdx")).toString() == lessonIdx)
            return value.toObject();
    return {};
}

// Only the owner, word, lesson and deck matter to these tests; the other columns get fixed values.
// The lesson is stored beside the word, so the caller keeps the two in step: words 100201 to
// 100205 go with lesson 1002.
void addCard(Fixture& f, qint64 member, qint64 word, qint64 lesson, const char* deck) {
    QVERIFY(f.service.store().exec(
        QStringLiteral("INSERT INTO member_cards (member_idx, word_idx, lesson_idx, deck, deck_pre, last_dt, correct_amt,"
                       " wrong_amt, combo_info, sub_info, log) VALUES (?, ?, ?, ?, 'D8', '20260101090000', 1, 0, '1i0i0', '100000', '')"),
        {member, word, lesson, QString::fromLatin1(deck)}));
}

} // namespace

class TestStandinLibrary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void subCategoriesOfACategory_data();
    void subCategoriesOfACategory();
    void everySubCategoryThePhoneReachesHasBooksOfWholeLessons();
    void lessonFiguresFollowTheMembersCards();
    void readersAreTheSessionsMemberOrTheGuest_data();
    void readersAreTheSessionsMemberOrTheGuest();
    void resetDeletesOnlyTheMembersCardsOfTheLesson();
    void resetRefusals_data();
    void resetRefusals();
};

void TestStandinLibrary::subCategoriesOfACategory_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("subs");
    QTest::newRow("by level: the phone's category 1") << QStringLiteral("1") << QStringList{QStringLiteral("11")};
    QTest::newRow("by school year") << QStringLiteral("2") << QStringList{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    QTest::newRow("unknown category") << QStringLiteral("99") << QStringList{};
    // Begins with the existing category 1, so rows would come back if only the leading digit were
    // read or the text were pasted into a query.
    QTest::newRow("not a number") << QStringLiteral("1 OR 1=1") << QStringList{};
}

void TestStandinLibrary::subCategoriesOfACategory() {
    QFETCH(QString, category);
    QFETCH(QStringList, subs);
    Fixture f;
    QVERIFY2(f.opened, qPrintable(f.report));
    QStringList got;
    for (const auto& row : rows(f.ask(QStringLiteral("SubCategory.aspx"), {{QStringLiteral("CategoryIdx"), category}},
                                      QStringLiteral("POST")),
                                "SubCategory"))
        got << row.toObject().value(QStringLiteral("SubCategoryIdx")).toString();
    // Lists are compared element by element, so the order of the subcategories counts as well. No
    // login comes before the request: this page is open to callers without a session.
    QCOMPARE(got, subs);
}

void TestStandinLibrary::everySubCategoryThePhoneReachesHasBooksOfWholeLessons() {
    Fixture f;
    const QString memIdx = f.login();
    QSet<QString> bookNames;
    // 11, 4, 5 and 6 are the subcategories that the test above expects for categories 1 and 2; 12
    // and 16 are asked for directly. From each one the test walks down through all books to their
    // lessons, using the BookIdx of one reply in the next request.
    for (const char* sub : {"11", "4", "5", "6", "12", "16"}) {
        const QJsonArray books = rows(f.ask(QStringLiteral("MemberBook.aspx"),
                                            {{QStringLiteral("SubCategoryIdx"), QLatin1String(sub)}, {QStringLiteral("MemIdx"), memIdx}},
                                            QStringLiteral("POST")),
                                      "MemberBook");
        QVERIFY2(!books.isEmpty(), sub);
        for (const auto& value : books) {
            const QJsonObject book = value.toObject();
            QVERIFY(!book.value(QStringLiteral("BookNm")).toString().isEmpty());
            QVERIFY(book.value(QStringLiteral("BookInfo")).toString().contains(QLatin1Char('^')));
            bookNames.insert(book.value(QStringLiteral("BookNm")).toString());
            const QJsonArray lessons = rows(f.ask(QStringLiteral("MemberLesson.aspx"),
                                                  {{QStringLiteral("BookIdx"), book.value(QStringLiteral("BookIdx")).toString()},
                                                   {QStringLiteral("MemIdx"), memIdx}},
                                                  QStringLiteral("POST")),
                                            "MemberLesson");
            QVERIFY2(lessons.size() >= 2, qPrintable(book.value(QStringLiteral("BookNm")).toString()));
            int words = 0;
            for (const auto& lesson : lessons) {
                QCOMPARE(lesson.toObject().value(QStringLiteral("WordCnt")).toString(), QStringLiteral("20"));
                words += 20;
            }
            // The book's own count has to agree with its lessons: at 20 words each, a book of
            // three lessons must say 60.
            QCOMPARE(book.value(QStringLiteral("WordCnt")).toString(), QString::number(words));
        }
    }
    // The names are kept in a set, so a book that appears under several subcategories counts once.
    QVERIFY(bookNames.size() >= 9);
    // An unknown subcategory gives no books, even for a logged-in member.
    QVERIFY(rows(f.ask(QStringLiteral("MemberBook.aspx"), {{QStringLiteral("SubCategoryIdx"), QStringLiteral("999")}, {QStringLiteral("MemIdx"), memIdx}},
                       QStringLiteral("POST")),
                 "MemberBook").isEmpty());
}

void TestStandinLibrary::lessonFiguresFollowTheMembersCards() {
    Fixture f;
    const QString learner = f.login(QStringLiteral("learner"), QStringLiteral("learner1234"));
    // The seed's learner: 12 words of lesson 1001 in L1, 8 in D8.
    const QJsonObject started = lessonRow(f, learner, QStringLiteral("101"), QStringLiteral("1001"));
    QCOMPARE(started.value(QStringLiteral("LessonNm")).toString(), QStringLiteral("Lesson 1 가족과 사람"));
    // The D8 cards count as short and the L1 cards as long, so the seed's 8 and 12 appear in these
    // two fields.
    QCOMPARE(started.value(QStringLiteral("ShortCnt")).toString(), QStringLiteral("8"));
    QCOMPARE(started.value(QStringLiteral("LongCnt")).toString(), QStringLiteral("12"));
    QCOMPARE(started.value(QStringLiteral("MasterCnt")).toString(), QStringLiteral("0"));

    // Mastered and long-term L0 count; a card still in N has not been studied.
    addCard(f, 1002, 100201, 1002, "M");
    // Each deck used here has a different effect on the counts, so a card put in the wrong group
    // changes at least one of them.
    addCard(f, 1002, 100202, 1002, "L0");
    addCard(f, 1002, 100203, 1002, "D1");
    addCard(f, 1002, 100204, 1002, "N");
    addCard(f, 1001, 100205, 1002, "M"); // another member's card
    const QJsonObject mixed = lessonRow(f, learner, QStringLiteral("101"), QStringLiteral("1002"));
    // D1 is the one short card, L0 the one long card and M the one mastered card; N is in none of
    // the three. If the owner were ignored, member 1001's M card would raise MasterCnt to 2.
    QCOMPARE(mixed.value(QStringLiteral("ShortCnt")).toString(), QStringLiteral("1"));
    QCOMPARE(mixed.value(QStringLiteral("LongCnt")).toString(), QStringLiteral("1"));
    QCOMPARE(mixed.value(QStringLiteral("MasterCnt")).toString(), QStringLiteral("1"));
    // A lesson without any cards must still be listed, with "0" as text and not as an empty value.
    const QJsonObject untouched = lessonRow(f, learner, QStringLiteral("101"), QStringLiteral("1003"));
    QCOMPARE(untouched.value(QStringLiteral("ShortCnt")).toString(), QStringLiteral("0"));
    QCOMPARE(untouched.value(QStringLiteral("MasterCnt")).toString(), QStringLiteral("0"));
}

// Logging in always means the demo member here. A member's own index is served only within that
// member's session, while the guest's index needs none.
void TestStandinLibrary::readersAreTheSessionsMemberOrTheGuest_data() {
    QTest::addColumn<bool>("logIn");
    QTest::addColumn<QString>("memIdx");
    QTest::addColumn<bool>("served");
    QTest::newRow("own member") << true << DEMO << true;
    QTest::newRow("another member") << true << LEARNER << false;
    QTest::newRow("no session") << false << DEMO << false;
    QTest::newRow("guest without a session") << false << GUEST << true;
    QTest::newRow("no member") << false << QString() << false;
}

void TestStandinLibrary::readersAreTheSessionsMemberOrTheGuest() {
    QFETCH(bool, logIn);
    QFETCH(QString, memIdx);
    QFETCH(bool, served);
    Fixture f;
    if (logIn)
        f.login();
    // Both pages are asked with a subcategory and a book that exist, so an empty answer can only
    // come from the check on the member.
    const QJsonObject books = f.ask(QStringLiteral("MemberBook.aspx"),
                                    {{QStringLiteral("SubCategoryIdx"), QStringLiteral("11")}, {QStringLiteral("MemIdx"), memIdx}},
                                    QStringLiteral("POST"));
    const QJsonObject lessons = f.ask(QStringLiteral("MemberLesson.aspx"),
                                      {{QStringLiteral("BookIdx"), QStringLiteral("101")}, {QStringLiteral("MemIdx"), memIdx}},
                                      QStringLiteral("POST"));
    QCOMPARE(!rows(books, "MemberBook").isEmpty(), served);
    QCOMPARE(!rows(lessons, "MemberLesson").isEmpty(), served);
    if (!served) {
        QCOMPARE(books.value(QStringLiteral("RetCode")).toString(), QStringLiteral("0"));
        QCOMPARE(lessons.value(QStringLiteral("RetCode")).toString(), QStringLiteral("0"));
    } else if (memIdx == GUEST) {
        // The guest gets the full list of lessons, but with no long-term cards counted in any of
        // them.
        for (const auto& row : rows(lessons, "MemberLesson"))
            QCOMPARE(row.toObject().value(QStringLiteral("LongCnt")).toString(), QStringLiteral("0"));
    }
}

void TestStandinLibrary::resetDeletesOnlyTheMembersCardsOfTheLesson() {
    Fixture f;
    // Each of these two cards shares just one property with the cards to be deleted, the lesson or
    // the member. A delete that leaves out either condition would remove one of them.
    addCard(f, 1001, 100101, 1001, "D2"); // the demo member's own card of the same lesson
    addCard(f, 1002, 100201, 1002, "M");  // the learner's card of another lesson
    const QString learner = f.login(QStringLiteral("learner"), QStringLiteral("learner1234"));
    const QJsonObject reply = f.ask(QStringLiteral("MemberLessonReset.aspx"),
                                    {{QStringLiteral("LessonIdx"), QStringLiteral("1001")}, {QStringLiteral("MemIdx"), learner},
                                     {QStringLiteral("dummy"), QStringLiteral("1")}},
                                    QStringLiteral("POST"));
    QCOMPARE(Fixture::first(reply, QStringLiteral("MemberLessonReset")).value(QStringLiteral("RetCode")).toString(), QStringLiteral("1"));
    // The lesson itself has to stay in the list after the reset; only its counts fall to "0".
    const QJsonObject reset = lessonRow(f, learner, QStringLiteral("101"), QStringLiteral("1001"));
    QCOMPARE(reset.value(QStringLiteral("ShortCnt")).toString(), QStringLiteral("0"));
    QCOMPARE(reset.value(QStringLiteral("LongCnt")).toString(), QStringLiteral("0"));
    QCOMPARE(lessonRow(f, learner, QStringLiteral("101"), QStringLiteral("1002")).value(QStringLiteral("MasterCnt")).toString(), QStringLiteral("1"));
    // Expecting 1 means that the seed gives member 1001 no cards, so the one added above is all
    // there is. COUNT without GROUP BY yields a row even when nothing matches, so the result is
    // used without a check for an empty one.
    const auto demoCards = f.service.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM member_cards WHERE member_idx = 1001"));
    QCOMPARE(demoCards->value(QStringLiteral("n")).toInt(), 1);
}

void TestStandinLibrary::resetRefusals_data() {
    QTest::addColumn<bool>("logIn");
    QTest::addColumn<QString>("memIdx");
    QTest::addColumn<QString>("lessonIdx");
    // The first three rows name an existing lesson and fail on the member; the last two come from
    // the member's own session and fail on the lesson.
    QTest::newRow("no session") << false << LEARNER << QStringLiteral("1001");
    QTest::newRow("the guest") << false << GUEST << QStringLiteral("1001");
    QTest::newRow("another member's cards") << true << LEARNER << QStringLiteral("1001");
    QTest::newRow("unknown lesson") << true << DEMO << QStringLiteral("424242");
    QTest::newRow("lesson not a number") << true << DEMO << QStringLiteral("1001;DELETE");
}

void TestStandinLibrary::resetRefusals() {
    QFETCH(bool, logIn);
    QFETCH(QString, memIdx);
    QFETCH(QString, lessonIdx);
    Fixture f;
    if (logIn)
        f.login();
    const QJsonObject reply = f.ask(QStringLiteral("MemberLessonReset.aspx"),
                                    {{QStringLiteral("LessonIdx"), lessonIdx}, {QStringLiteral("MemIdx"), memIdx}},
                                    QStringLiteral("POST"));
    // A refused reset reports inside its MemberLessonReset entry, the same place as a successful
    // one, while the refused book and lesson lists have RetCode at the top level.
    const QJsonObject result = Fixture::first(reply, QStringLiteral("MemberLessonReset"));
    QCOMPARE(result.value(QStringLiteral("RetCode")).toString(), QStringLiteral("0"));
    QVERIFY(!result.value(QStringLiteral("RetMsg")).toString().isEmpty());
    const auto cards = f.service.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM member_cards WHERE member_idx = 1002"));
    // The seed's 12 cards in L1 and 8 in D8 must all be left. The learner's cards are counted in
    // every case, including those where the request named another member.
    QCOMPARE(cards->value(QStringLiteral("n")).toInt(), 20);
}

// Runs with a QCoreApplication, since nothing here needs a GUI. The moc output is included after
// the class because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestStandinLibrary)
#include "tst_StandinLibrary.moc"
