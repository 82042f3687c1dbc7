/*
 * Tests the message board and the follow pages: listing, reading, writing, deleting, liking,
 * reporting and following. The helpers turn each request into a row list or a RetCode, and the
 * tests compare these with a second read or with the database. Most tests log demo in first, since
 * writes and "own" lists depend on the session cookie kept in the Fixture and not only on the
 * MemIdx sent. Across the saving pages "1" means done, "0" refused and "3" already so. Reading a
 * post raises its view count, so reads are not free of effects.
 */
#include "StandinFixture.h"

#include "standin/BoardPages.h"

#include <QtTest>

using standintest::Fixture;
using standintest::Vars;

namespace {

// Member numbers are strings because the pages take and return them as text. DEMO is the member
// that `login` logs in by default; LEARNER is used to send another member's number under demo's
// session.
const QString DEMO = QStringLiteral("1001");
const QString LEARNER = QStringLiteral("1002");

// List replies are nested one level deeper than code replies: the first object under `key` holds a
// "List" array. A missing level gives an empty array, which is how the tests recognise a refused
// read.
QJsonArray listRows(const QJsonObject& reply, const QString& key) {
    return reply.value(key).toArray().at(0).toObject().value(QStringLiteral("List")).toArray();
}

QString retCode(const QJsonObject& reply, const QString& key) {
    return Fixture::first(reply, key).value(QStringLiteral("RetCode")).toString();
}

// Reads one page of the board. Size and page are strings so that tests can pass malformed values.
// With `isSelf` "1" the list is cut down to the posts of `memIdx`, which needs that member's
// session.
QJsonArray boardPage(Fixture& f, const QString& memIdx, const QString& size, const QString& page = QStringLiteral("1"),
                     const QString& isSelf = QStringLiteral("0")) {
    return listRows(f.ask(QStringLiteral("BoardCommList.aspx"),
                          {{QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("CurPage"), page}, {QStringLiteral("PageSize"), size},
                           {QStringLiteral("BoardConfigIdx"), QStringLiteral("2")}, {QStringLiteral("IsSelf"), isSelf},
                           {QStringLiteral("dummy"), QStringLiteral("1")}}),
                    QStringLiteral("BoardCommList"));
}

// Same page as `boardPage`, but a BoardIdx in place of the paging values opens a single post: row
// 0 is the post and the rest are its comments. Each successful call counts a view.
QJsonArray postRows(Fixture& f, const QString& memIdx, const QString& boardIdx) {
    return listRows(f.ask(QStringLiteral("BoardCommList.aspx"), {{QStringLiteral("BoardIdx"), boardIdx}, {QStringLiteral("MemIdx"), memIdx}}),
                    QStringLiteral("BoardCommList"));
}

// Type "I" writes a new post, "R" a comment on `boardIdx` and "U" new text for `boardIdx`.
// BoardIdx is left out of the request when empty, as a new post has none.
QJsonObject save(Fixture& f, const QString& memIdx, const QString& type, const QString& content, const QString& boardIdx = {}) {
    Vars vars{{QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("SaveType"), type},
              {QStringLiteral("BoardConfigIdx"), QStringLiteral("2")}, {QStringLiteral("Content"), content}};
    if (!boardIdx.isEmpty())
        vars.insert(QStringLiteral("BoardIdx"), boardIdx);
    return f.ask(QStringLiteral("BoardCommSave.aspx"), vars);
}

// Type "1" is a like and "2" a report. For likes, `isUse` "1" sets and "0" takes back. An empty
// `isUse` is not sent at all, which the first report relies on.
QString refer(Fixture& f, const QString& memIdx, const QString& boardIdx, const QString& type, const QString& isUse = {}) {
    Vars vars{{QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("BoardIdx"), boardIdx}, {QStringLiteral("ReferTypeCd"), type}};
    if (!isUse.isEmpty())
        vars.insert(QStringLiteral("IsUse"), isUse);
    return retCode(f.ask(QStringLiteral("BoardReferSave.aspx"), vars), QStringLiteral("BoardReferSave"));
}

// The first seeded post that `memIdx` did not write.
QJsonObject someoneElsesPost(Fixture& f, const QString& memIdx) {
    // The board lists newest first, so this finds the newest post by another member within the
    // first 50. It gives an empty object if there is none.
    for (const QJsonValue& row : boardPage(f, memIdx, QStringLiteral("50")))
        if (row.toObject().value(QStringLiteral("MemIdx")).toString() != memIdx)
            return row.toObject();
    return {};
}

// A page of one row with IsSelf "1" holds just the newest own post. It needs the session of
// `memIdx`; an empty list gives "".
QString newestOwnPost(Fixture& f, const QString& memIdx) {
    return boardPage(f, memIdx, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"))
        .at(0).toObject().value(QStringLiteral("BoardIdx")).toString();
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the rows for
// the slot of the same name.
class TestStandinBoard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void seededBoardPagesNewestFirst();
    void postWithCommentsCountsTheView();
    void writesCommentsAndEdits_data();
    void writesCommentsAndEdits();
    void deletesOnlyTheWritersOwn();
    void likesAndReportsOncePerMember();
    void memberListsOfPostsCommentsAndLikes();
    void followsAndMemberCards();
    void boardDateNamesYearMonthAndDay();
};

void TestStandinBoard::seededBoardPagesNewestFirst() {
    Fixture f;
    QVERIFY2(f.opened, qPrintable(f.report));
    f.login();
    // The later checks use this list as the whole board, so the seed has to fit in one page of 50.
    const QJsonArray all = boardPage(f, DEMO, QStringLiteral("50"));
    QVERIFY2(all.size() >= 24, "a few dozen posts are seeded");
    // Starting from the largest value lets the first row pass. The strict comparison then also
    // catches duplicates: 30, 29, 29 fails at the third row.
    qint64 previous = std::numeric_limits<qint64>::max();
    QSet<QString> writers;
    for (const QJsonValue& value : all) {
        const QJsonObject row = value.toObject();
        const qint64 idx = row.value(QStringLiteral("BoardIdx")).toString().toLongLong();
        QVERIFY(idx < previous);
        previous = idx;
        writers.insert(row.value(QStringLiteral("MemIdx")).toString());
        // Checks only that the keys exist; the key itself is the failure message, so the missing
        // one is named.
        for (const char* key : {"BoardStep", "Content", "LevelNm", "LevelStep", "LikeCnt", "ViewCnt", "ReplyCnt", "NickNm",
                                "SelfLike", "IsTop", "IsNew", "EmblemInfoIdx"})
            QVERIFY2(row.contains(QLatin1String(key)), key);
        // The year sign shows that the date went through the Korean format and is not the raw
        // database text.
        QVERIFY(row.value(QStringLiteral("RegDt")).toString().contains(QStringLiteral("년")));
        QCOMPARE(row.value(QStringLiteral("IsTop")).toString(), QStringLiteral("-1"));
        QVERIFY(!row.value(QStringLiteral("NickNm")).toString().isEmpty());
    }
    QVERIFY2(writers.size() >= 5, "by several members");
    // The seed has to reach across the age at which a post stops being new: the newest row is
    // marked and the oldest is not.
    QCOMPARE(all.at(0).toObject().value(QStringLiteral("IsNew")).toString(), QStringLiteral("1"));
    QCOMPARE(all.last().toObject().value(QStringLiteral("IsNew")).toString(), QStringLiteral("0"));

    // Pages of 20: the second holds the next twenty, or the rest.
    QCOMPARE(boardPage(f, DEMO, QStringLiteral("20"), QStringLiteral("2")).size(), std::min<qsizetype>(20, all.size() - 20));
    // Own posts only: needs the member's session.
    const QJsonArray own = boardPage(f, DEMO, QStringLiteral("50"), QStringLiteral("1"), QStringLiteral("1"));
    // Without this check the loop below would pass on an empty list.
    QVERIFY(!own.isEmpty());
    for (const QJsonValue& row : own)
        QCOMPARE(row.toObject().value(QStringLiteral("MemIdx")).toString(), DEMO);
    // The session belongs to demo, so asking for the own posts of another member gives nothing.
    QVERIFY(boardPage(f, LEARNER, QStringLiteral("50"), QStringLiteral("1"), QStringLiteral("1")).isEmpty());
    // A reader without a session (the guest) reads the board, with no likes of its own.
    Fixture guest;
    // A new Fixture has no cookies, which makes this reader a guest. It also has its own freshly
    // seeded database, so the equal size relies on the seed giving the same number of posts each
    // time.
    const QJsonArray seen = boardPage(guest, QStringLiteral("3251"), QStringLiteral("50"));
    QCOMPARE(seen.size(), all.size());
    for (const QJsonValue& row : seen)
        QCOMPARE(row.toObject().value(QStringLiteral("SelfLike")).toString(), QStringLiteral("0"));
    // Bad paging is refused, never a wide read.
    QVERIFY(boardPage(f, DEMO, QStringLiteral("5000")).isEmpty());
    // A size that is not a plain number is refused as a whole, not cut to 10. The full read after
    // it shows that the table is still there.
    QVERIFY(boardPage(f, DEMO, QStringLiteral("10; DROP TABLE board_posts")).isEmpty());
    QCOMPARE(boardPage(f, DEMO, QStringLiteral("50")).size(), all.size());
}

void TestStandinBoard::postWithCommentsCountsTheView() {
    Fixture f;
    f.login();
    QJsonObject post;
    // Asks for at least two comments so that the numbering check below has more than one step to
    // compare. There is no break, so the last match on the page is used.
    for (const QJsonValue& row : boardPage(f, DEMO, QStringLiteral("50")))
        if (row.toObject().value(QStringLiteral("ReplyCnt")).toString().toInt() >= 2)
            post = row.toObject();
    QVERIFY(!post.isEmpty());
    const QString idx = post.value(QStringLiteral("BoardIdx")).toString();
    const int views = post.value(QStringLiteral("ViewCnt")).toString().toInt();
    const QJsonArray rows = postRows(f, DEMO, idx);
    // One row for the post plus one per comment: a ReplyCnt of 2 gives 3 rows.
    QCOMPARE(rows.size(), post.value(QStringLiteral("ReplyCnt")).toString().toInt() + 1);
    QCOMPARE(rows.at(0).toObject().value(QStringLiteral("BoardIdx")).toString(), idx);
    // Listing the board counts no view, and the reply carries the number from before this read. If
    // the list says 10, this read says 10 and the next one 11.
    QCOMPARE(rows.at(0).toObject().value(QStringLiteral("ViewCnt")).toString().toInt(), views);
    // Starts at 1 because row 0 is the post. Comments are numbered from 1 without gaps, and all
    // are at depth 1.
    for (int i = 1; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i).toObject().value(QStringLiteral("BoardStep")).toString(), QString::number(i));
        QCOMPARE(rows.at(i).toObject().value(QStringLiteral("BoardDepth")).toString(), QStringLiteral("1"));
    }
    // The view is counted after it was sent.
    QCOMPARE(postRows(f, DEMO, idx).at(0).toObject().value(QStringLiteral("ViewCnt")).toString().toInt(), views + 1);
    // Unknown, malformed and error-log rows give no rows.
    QVERIFY(postRows(f, DEMO, QStringLiteral("999999")).isEmpty());
    // If the text reached the SQL unchecked, the condition would match every row.
    QVERIFY(postRows(f, DEMO, QStringLiteral("1 OR 1=1")).isEmpty());
    // Stores a row under board 7 through the ordinary save page. Its number is then looked up in
    // the database, so the empty answer is due to the board it belongs to and not to an unknown
    // number.
    f.ask(QStringLiteral("BoardCommSave.aspx"), {{QStringLiteral("MemIdx"), DEMO}, {QStringLiteral("SaveType"), QStringLiteral("I")},
                                                 {QStringLiteral("BoardConfigIdx"), QStringLiteral("7")}, {QStringLiteral("Content"), QStringLiteral("log")}});
    const auto logRow = f.service.store().selectOne(QStringLiteral("SELECT idx FROM board_posts WHERE board_idx = 7"));
    QVERIFY(postRows(f, DEMO, logRow->value(QStringLiteral("idx")).toString()).isEmpty());
}

// `target` is a word and not a number, because the numbers are known only once the test has a
// seeded database; the test turns it into a BoardIdx.
void TestStandinBoard::writesCommentsAndEdits_data() {
    QTest::addColumn<QString>("saveType");
    QTest::addColumn<QString>("target"); // "post": someone else's post, "own": demo's own post, "comment": a comment
    QTest::addColumn<bool>("session");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("code");
    // The "(nextline)" mark must be stored exactly as sent, since the test compares the stored
    // content with this text.
    QTest::newRow("new post") << "I" << "" << true << "hello(nextline)world" << "1";
    QTest::newRow("new post, markup kept as text") << "I" << "" << true << "<b>bold</b> & <img src=x>" << "1";
    QTest::newRow("new post, guest (no session)") << "I" << "" << false << "hi" << "0";
    // Blanks alone count as no content.
    QTest::newRow("new post, blank") << "I" << "" << true << "   " << "0";
    QTest::newRow("comment") << "R" << "post" << true << "nice" << "1";
    QTest::newRow("comment, guest") << "R" << "post" << false << "nice" << "0";
    // Comments go one level deep: they attach to a post, not to another comment.
    QTest::newRow("comment on a comment") << "R" << "comment" << true << "nice" << "0";
    // "none" becomes 999999, a well-formed number that belongs to no row.
    QTest::newRow("comment, no post") << "R" << "none" << true << "nice" << "0";
    QTest::newRow("edit own post") << "U" << "own" << true << "edited" << "1";
    QTest::newRow("edit someone else's post") << "U" << "post" << true << "edited" << "0";
    QTest::newRow("edit someone else's comment") << "U" << "comment" << true << "edited" << "0";
    // The target is demo's own post, so the unknown type is the only reason to refuse. Deleting
    // has its own page, BoardCommDump.
    QTest::newRow("unknown save type") << "D" << "own" << true << "x" << "0";
}

void TestStandinBoard::writesCommentsAndEdits() {
    QFETCH(QString, saveType);
    QFETCH(QString, target);
    QFETCH(bool, session);
    QFETCH(QString, content);
    QFETCH(QString, code);
    Fixture f;
    f.login();
    // The targets are looked up while the session still exists, because `newestOwnPost` depends on
    // it.
    const QJsonObject other = someoneElsesPost(f, DEMO);
    QString boardIdx;
    if (target == QStringLiteral("post"))
        boardIdx = other.value(QStringLiteral("BoardIdx")).toString();
    else if (target == QStringLiteral("own"))
        boardIdx = newestOwnPost(f, DEMO);
    else if (target == QStringLiteral("comment"))
        boardIdx = f.service.store().selectOne(QStringLiteral("SELECT idx FROM board_posts WHERE parent_idx <> 0 AND member_idx <> 1001"))
                       ->value(QStringLiteral("idx")).toString();
    else if (target == QStringLiteral("none"))
        boardIdx = QStringLiteral("999999");
    // The request still names demo as MemIdx afterwards, so these rows show that the number
    // without the session is not enough to write.
    if (!session)
        f.cookies.clear();
    const auto before = f.service.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM board_posts"))->value(QStringLiteral("n")).toInt();
    const QJsonObject reply = save(f, DEMO, saveType, content, boardIdx);
    QCOMPARE(retCode(reply, QStringLiteral("BoardCommSave")), code);
    const auto after = f.service.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM board_posts"))->value(QStringLiteral("n")).toInt();
    // An accepted post or comment adds one row. An edit changes a row in place, and a refusal must
    // add nothing.
    const bool adds = code == QStringLiteral("1") && saveType != QStringLiteral("U");
    QCOMPARE(after, before + (adds ? 1 : 0));
    // A refusal has to carry a message.
    if (code != QStringLiteral("1"))
        QVERIFY(!Fixture::first(reply, QStringLiteral("BoardCommSave")).value(QStringLiteral("RetMsg")).toString().isEmpty());
    if (code == QStringLiteral("1")) {
        // An edit is read back by its own number. A new row is found as the one with the highest
        // idx, which works because numbers grow with each insert.
        const auto stored = saveType == QStringLiteral("U")
                                ? f.service.store().selectOne(QStringLiteral("SELECT * FROM board_posts WHERE idx = ?"), {boardIdx})
                                : f.service.store().selectOne(QStringLiteral("SELECT * FROM board_posts ORDER BY idx DESC LIMIT 1"));
        QVERIFY(stored);
        // Compares with the text as sent, so markup must be neither stripped nor escaped on the
        // way into the table.
        QCOMPARE(stored->value(QStringLiteral("content")).toString(), content);
        QCOMPARE(stored->value(QStringLiteral("member_idx")).toString(), DEMO);
        // A comment is tied to its post through parent_idx.
        if (saveType == QStringLiteral("R"))
            QCOMPARE(stored->value(QStringLiteral("parent_idx")).toString(), boardIdx);
    }
}

void TestStandinBoard::deletesOnlyTheWritersOwn() {
    Fixture f;
    f.login();
    const QString other = someoneElsesPost(f, DEMO).value(QStringLiteral("BoardIdx")).toString();
    const QString own = newestOwnPost(f, DEMO);
    // Deletes as demo and returns the code. The same page takes the number of a post or of a
    // comment.
    const auto dump = [&f](const QString& idx) {
        return retCode(f.ask(QStringLiteral("BoardCommDump.aspx"), {{QStringLiteral("BoardIdx"), idx}, {QStringLiteral("MemIdx"), DEMO}}),
                       QStringLiteral("BoardCommDump"));
    };
    // Being logged in is not enough: the row must belong to the member.
    QCOMPARE(dump(other), QStringLiteral("0"));
    // Counted before the delete, so that exactly one post has to disappear from the list.
    const int rows = boardPage(f, DEMO, QStringLiteral("50")).size();
    QCOMPARE(save(f, LEARNER, QStringLiteral("R"), QStringLiteral("x"), own).value(QStringLiteral("BoardCommSave")).toArray().size(), 1);
    QCOMPARE(dump(own), QStringLiteral("1"));
    QCOMPARE(boardPage(f, DEMO, QStringLiteral("50")).size(), rows - 1);
    // A deleted post can no longer be opened by its number either; an unknown number gives the
    // same empty answer.
    QVERIFY(postRows(f, DEMO, own).isEmpty());
    QCOMPARE(dump(own), QStringLiteral("0")); // already gone
    // A comment of the member's own, on someone else's post.
    QCOMPARE(retCode(save(f, DEMO, QStringLiteral("R"), QStringLiteral("mine"), other), QStringLiteral("BoardCommSave")), QStringLiteral("1"));
    // Counted after the new comment was saved, so the delete below must bring it down by one.
    const int comments = postRows(f, DEMO, other).size();
    // Comments come in the order they were written, so the new one is the last row.
    const QString comment = postRows(f, DEMO, other).last().toObject().value(QStringLiteral("BoardIdx")).toString();
    QCOMPARE(dump(comment), QStringLiteral("1"));
    QCOMPARE(postRows(f, DEMO, other).size(), comments - 1);
    // Without the session nothing is deleted.
    f.cookies.clear();
    QCOMPARE(dump(newestOwnPost(f, DEMO)), QStringLiteral("0"));
}

void TestStandinBoard::likesAndReportsOncePerMember() {
    Fixture f;
    f.login();
    QJsonObject post;
    // Needs a post by someone else that demo has not liked yet: liking one's own is refused, and a
    // repeated like would answer "3" at the first step.
    for (const QJsonValue& row : boardPage(f, DEMO, QStringLiteral("50")))
        if (row.toObject().value(QStringLiteral("MemIdx")).toString() != DEMO && row.toObject().value(QStringLiteral("SelfLike")).toString() == QStringLiteral("0"))
            post = row.toObject();
    const QString idx = post.value(QStringLiteral("BoardIdx")).toString();
    const int likes = post.value(QStringLiteral("LikeCnt")).toString().toInt();
    // Reads the post again on every call, so each check sees the current state. The view this
    // counts does not touch the like count.
    const auto stored = [&f, &idx]() { return postRows(f, DEMO, idx).at(0).toObject(); };
    QCOMPARE(refer(f, DEMO, idx, QStringLiteral("1"), QStringLiteral("1")), QStringLiteral("1"));
    // The count and the member's own mark must change together. Starting from 4 likes: like gives
    // 5, a repeat stays at 5 with code "3", taking it back gives 4.
    QCOMPARE(stored().value(QStringLiteral("LikeCnt")).toString().toInt(), likes + 1);
    QCOMPARE(stored().value(QStringLiteral("SelfLike")).toString(), QStringLiteral("1"));
    QCOMPARE(refer(f, DEMO, idx, QStringLiteral("1"), QStringLiteral("1")), QStringLiteral("3"));
    QCOMPARE(refer(f, DEMO, idx, QStringLiteral("1"), QStringLiteral("0")), QStringLiteral("1"));
    QCOMPARE(stored().value(QStringLiteral("LikeCnt")).toString().toInt(), likes);
    QCOMPARE(stored().value(QStringLiteral("SelfLike")).toString(), QStringLiteral("0"));
    // After being taken back, a like can be set again. It stays in place and is one of the two
    // rows counted at the end.
    QCOMPARE(refer(f, DEMO, idx, QStringLiteral("1"), QStringLiteral("1")), QStringLiteral("1"));
    // Reports: once; IsUse does not matter.
    QCOMPARE(refer(f, DEMO, idx, QStringLiteral("2")), QStringLiteral("1"));
    // For a like, "0" would take it back. A report cannot be taken back, so this counts as a
    // repeat.
    QCOMPARE(refer(f, DEMO, idx, QStringLiteral("2"), QStringLiteral("0")), QStringLiteral("3"));
    // Not on one's own post, not without the session, not of an unknown kind.
    QCOMPARE(refer(f, DEMO, newestOwnPost(f, DEMO), QStringLiteral("1"), QStringLiteral("1")), QStringLiteral("0"));
    // Kinds other than like and report are refused.
    QCOMPARE(refer(f, DEMO, idx, QStringLiteral("3")), QStringLiteral("0"));
    // From here on there is no session, so the guest number used below cannot like the post.
    f.cookies.clear();
    QCOMPARE(refer(f, QStringLiteral("3251"), idx, QStringLiteral("1"), QStringLiteral("1")), QStringLiteral("0"));
    // One like and one report remain. Repeated and refused requests must not leave rows of their
    // own.
    QCOMPARE(f.service.store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM board_refers WHERE post_idx = ? AND member_idx = 1001"), {idx})
                 ->value(QStringLiteral("n")).toInt(), 2);
}

void TestStandinBoard::memberListsOfPostsCommentsAndLikes() {
    Fixture f;
    f.login();
    // Both list pages take the same variables. For BoardCommRelList, IsReply "0" asks for posts
    // and "1" for comments.
    const auto list = [&f](const QString& page, const QString& memIdx, const QString& isReply) {
        return f.ask(page, {{QStringLiteral("MemIdx"), memIdx}, {QStringLiteral("PageSize"), QStringLiteral("30")},
                            {QStringLiteral("CurPage"), QStringLiteral("1")}, {QStringLiteral("IsReply"), isReply}});
    };
    // Another member's posts, with the total.
    const QJsonObject others = list(QStringLiteral("BoardCommRelList.aspx"), QStringLiteral("1009"), QStringLiteral("0"));
    const QJsonArray rows = listRows(others, QStringLiteral("BoardCommRelList"));
    // Makes sure the loop below has rows to check.
    QVERIFY(rows.size() >= 3);
    // The reply array has two parts: the list at 0 and the count at 1. The total equals the number
    // of rows only as long as all of them fit in the page of 30.
    QCOMPARE(others.value(QStringLiteral("BoardCommRelList")).toArray().at(1).toObject().value(QStringLiteral("Count")).toArray()
                 .at(0).toObject().value(QStringLiteral("TotCount")).toString().toInt(), rows.size());
    for (const QJsonValue& row : rows) {
        QCOMPARE(row.toObject().value(QStringLiteral("MemIdx")).toString(), QStringLiteral("1009"));
        for (const char* key : {"BoardIdx", "Content", "EmblemInfoIdx", "LevelName", "NickNm", "LevelStep", "RegDt"})
            QVERIFY2(row.toObject().contains(QLatin1String(key)), key);
    }
    // Own comments carry their post; another member's comments are not listed.
    const QString post = someoneElsesPost(f, DEMO).value(QStringLiteral("BoardIdx")).toString();
    // Written just before the read, so it must come first in the list of own comments.
    save(f, DEMO, QStringLiteral("R"), QStringLiteral("my comment"), post);
    const QJsonArray comments = listRows(list(QStringLiteral("BoardCommRelList.aspx"), DEMO, QStringLiteral("1")), QStringLiteral("BoardCommRelList"));
    QCOMPARE(comments.at(0).toObject().value(QStringLiteral("Content")).toString(), QStringLiteral("my comment"));
    // BoardIdx_P is the number of the post that the comment belongs to.
    QCOMPARE(comments.at(0).toObject().value(QStringLiteral("BoardIdx_P")).toString(), post);
    QVERIFY(listRows(list(QStringLiteral("BoardCommRelList.aspx"), LEARNER, QStringLiteral("1")), QStringLiteral("BoardCommRelList")).isEmpty());
    // Liked posts: a new like is listed first.
    const int liked = listRows(list(QStringLiteral("BoardCommLikeList.aspx"), DEMO, QStringLiteral("0")), QStringLiteral("BoardCommLikeList")).size();
    // The list grows only if the seed does not already have demo liking this post; a repeated like
    // would answer "3" and add nothing.
    refer(f, DEMO, post, QStringLiteral("1"), QStringLiteral("1"));
    const QJsonArray likes = listRows(list(QStringLiteral("BoardCommLikeList.aspx"), DEMO, QStringLiteral("0")), QStringLiteral("BoardCommLikeList"));
    QCOMPARE(likes.size(), liked + 1);
    // Looks for the post anywhere in the list, whatever its position.
    QVERIFY(std::any_of(likes.begin(), likes.end(), [&post](const QJsonValue& row) {
        return row.toObject().value(QStringLiteral("BoardIdx")).toString() == post;
    }));
    // Likes are shown only for the member whose session it is; demo's session gets nothing for
    // learner.
    QVERIFY(listRows(list(QStringLiteral("BoardCommLikeList.aspx"), LEARNER, QStringLiteral("0")), QStringLiteral("BoardCommLikeList")).isEmpty());
}

void TestStandinBoard::followsAndMemberCards() {
    Fixture f;
    f.login();
    // Keeps the order of the reply, because the comparisons below are on whole lists and not on
    // sets.
    const auto followed = [&f]() {
        QStringList ids;
        for (const QJsonValue& row : f.ask(QStringLiteral("InterestMemberList.aspx"), {{QStringLiteral("MemIdx"), DEMO}}).value(QStringLiteral("Table")).toArray())
            ids << row.toObject().value(QStringLiteral("MemIdx")).toString();
        return ids;
    };
    // Follows with `isUse` "1" and unfollows with "0". The reply stands under "Table", not under
    // the page's name.
    const auto follow = [&f](const QString& other, const QString& isUse) {
        return retCode(f.ask(QStringLiteral("InterestMemberSave.aspx"),
                             {{QStringLiteral("MemIdx"), DEMO}, {QStringLiteral("InterestMemIdxGrp"), other}, {QStringLiteral("IsUse"), isUse}}),
                       QStringLiteral("Table"));
    };
    const QStringList seeded = followed();
    // A seeded list that is not empty gives meaning to the last check of this test, where the same
    // list is empty without a session.
    QVERIFY(!seeded.isEmpty());
    QCOMPARE(follow(QStringLiteral("1009"), QStringLiteral("1")), QStringLiteral("1"));
    // A new entry goes to the end. This also requires that member 1009 is not in the seeded list.
    QCOMPARE(followed(), seeded + QStringList{QStringLiteral("1009")});
    // Following twice answers "3" and must not add a second entry, as the list after the unfollow
    // shows.
    QCOMPARE(follow(QStringLiteral("1009"), QStringLiteral("1")), QStringLiteral("3"));
    QCOMPARE(follow(QStringLiteral("1009"), QStringLiteral("0")), QStringLiteral("1"));
    // Unfollowing brings back the exact former list. The interest column of the member row, joined
    // with commas, is compared with this same list below.
    QCOMPARE(followed(), seeded);
    // A member cannot follow itself.
    QCOMPARE(follow(DEMO, QStringLiteral("1")), QStringLiteral("0"));
    QCOMPARE(follow(QStringLiteral("1003"), QStringLiteral("1")), QStringLiteral("0")); // withdrawn
    // A well-formed number that belongs to no member is refused too.
    QCOMPARE(follow(QStringLiteral("424242"), QStringLiteral("1")), QStringLiteral("0"));
    // The member data names the same members.
    QCOMPARE(f.service.store().selectOne(QStringLiteral("SELECT interest FROM members WHERE idx = 1001"))->value(QStringLiteral("interest")).toString(),
             seeded.join(QLatin1Char(',')));
    // A member's card, for anyone; none for an unknown member.
    const QJsonObject card = Fixture::first(f.ask(QStringLiteral("InterestInfo.aspx"), {{QStringLiteral("MemIdx"), QStringLiteral("1009")}}), QStringLiteral("Table"));
    QCOMPARE(card.value(QStringLiteral("NickNm")).toString(), QStringLiteral("MathAndWords"));
    // The place by points: more points, a smaller number.
    const QJsonObject low = Fixture::first(f.ask(QStringLiteral("InterestInfo.aspx"), {{QStringLiteral("MemIdx"), QStringLiteral("1008")}}), QStringLiteral("Table"));
    // A missing Ranking would read as 0 and pass the next comparison as the smaller number, so the
    // place is first checked to be at least 1.
    QVERIFY(card.value(QStringLiteral("Ranking")).toString().toInt() >= 1);
    // Relies on the seed giving member 1009 more points than member 1008.
    QVERIFY(card.value(QStringLiteral("Ranking")).toString().toInt() < low.value(QStringLiteral("Ranking")).toString().toInt());
    QVERIFY(card.value(QStringLiteral("EmblemInfoIdx")).toString().contains(QStringLiteral("1:28")));
    // An unknown member gives an empty table, not a row with a refusal code.
    QVERIFY(f.ask(QStringLiteral("InterestInfo.aspx"), {{QStringLiteral("MemIdx"), QStringLiteral("424242")}}).value(QStringLiteral("Table")).toArray().isEmpty());
    f.cookies.clear();
    // The same request succeeded above with the session, so the missing cookie is the only
    // difference.
    QCOMPARE(follow(QStringLiteral("1009"), QStringLiteral("1")), QStringLiteral("0"));
    QVERIFY(f.ask(QStringLiteral("InterestMemberList.aspx"), {{QStringLiteral("MemIdx"), DEMO}}).value(QStringLiteral("Table")).toArray().isEmpty());
}

void TestStandinBoard::boardDateNamesYearMonthAndDay() {
    // Month and day lose their leading zero, so "01" becomes "1월", and the seconds are dropped.
    QCOMPARE(standin::BoardPages::boardDate(QStringLiteral("2019-01-25 15:13:09")), QStringLiteral("2019년 1월 25일 15:13"));
    // Text that is not a date comes back unchanged, neither empty nor as an error.
    QCOMPARE(standin::BoardPages::boardDate(QStringLiteral("garbage")), QStringLiteral("garbage"));
}

// Needs no display, as it runs on QCoreApplication. The moc include below has to stay because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestStandinBoard)
#include "tst_StandinBoard.moc"
