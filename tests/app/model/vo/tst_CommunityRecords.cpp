/*
 * Feeds small JSON rows, events and level steps to the community board's records and compares the
 * fields that come out. A _data method fills a table, and Qt Test then calls the method of the
 * same name once per row, which fetches its columns by name. Tests that read a board row open a
 * RunScope first. Where the writer matters, they also set memIdx on the shared ZelCtrl before the
 * row is read, because the like flag depends on both numbers.
 */
#include "app/consts/CommunityView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/ReplaceCode.h"
#include "app/model/vo/CommuListData.h"
#include "app/model/vo/CommuRequestData.h"
#include "app/view/community/CommunityViewData.h"
#include "korvane7/data/JsonReader.h"
#include "support/RunScope.h"

#include <QJsonObject>
#include <QtTest>

using namespace zel;

// The board's records: the line-break codec, a board row read from either page form, the request
// record of each page event, and the level look-ups.
class tst_CommunityRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds these slots by name through the meta-object, so a _data method has to be
    // called exactly like its test plus the suffix. Renaming one of the two leaves the QFETCH
    // calls without their columns.
    void replaceCode_data();
    void replaceCode();
    void decodeArray_data();
    void decodeArray();
    void boardRowFromTheBoardPage();
    void boardRowFromAMemberList();
    void likeState_data();
    void likeState();
    void requestOfEachPageEvent_data();
    void requestOfEachPageEvent();
    void listRequestAndNextPage();
    void levelLookups_data();
    void levelLookups();
};

// The codec isn't a plain round trip for carriage returns: "a\rb" is stored as "a(nextline)b" and
// comes back as "a\nb". A line feed that was typed is stored unchanged and so needs no decoding.
void tst_CommunityRecords::replaceCode_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("encoded");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("carriage return") << "a\rb" << "a(nextline)b" << "a\nb";
    QTest::newRow("line feed passes") << "a\nb" << "a\nb" << "a\nb";
    // Neither direction escapes or strips markup; the same characters come out as went in.
    QTest::newRow("markup stays text") << "<b>x</b> & <img src=file:/etc/passwd>" << "<b>x</b> & <img src=file:/etc/passwd>"
                                       << "<b>x</b> & <img src=file:/etc/passwd>";
    // The near misses "(next)" and a bare "nextline" must survive, which shows that decoding needs
    // the whole marker with both parentheses.
    QTest::newRow("every character round-trips") << QString::fromUtf8("한글 ☆ \"'%;\\ (next) nextline\t") << QString::fromUtf8("한글 ☆ \"'%;\\ (next) nextline\t")
                                                  << QString::fromUtf8("한글 ☆ \"'%;\\ (next) nextline\t");
    // Each return gets its own marker, so an empty line between two paragraphs isn't lost.
    QTest::newRow("two breaks") << "a\r\rb" << "a(nextline)(nextline)b" << "a\n\nb";
}

// Decoding starts from the expected text in the table, not from what encode returned. QCOMPARE
// leaves the method on a mismatch, so a row whose encoding fails never reaches the decode check.
void tst_CommunityRecords::replaceCode() {
    QFETCH(QString, typed);
    QFETCH(QString, encoded);
    QFETCH(QString, decoded);
    QCOMPARE(ReplaceCode::encode(typed), encoded);
    QCOMPARE(ReplaceCode::decode(encoded), decoded);
}

// Two markers are known when reading. "(nextline)" splits the text into elements, while the older
// "nxxeettline" becomes a line feed inside its element. So "annxxeettlineb(nextline)c" gives two
// elements, "a\nb" and "c". In each row the elements joined with line feeds equal the decoded
// text.
void tst_CommunityRecords::decodeArray_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("no marker") << "one line" << QStringList{"one line"} << "one line";
    QTest::newRow("two markers in a row") << "a(nextline)(nextline)b" << QStringList{"a", "", "b"} << "a\n\nb";
    QTest::newRow("older marker never splits") << "annxxeettlineb" << QStringList{"a\nb"} << "a\nb";
    QTest::newRow("both markers") << "annxxeettlineb(nextline)c" << QStringList{"a\nb", "c"} << "a\nb\nc";
}

void tst_CommunityRecords::decodeArray() {
    QFETCH(QString, stored);
    QFETCH(QStringList, lines);
    QFETCH(QString, decoded);
    QCOMPARE(ReplaceCode::decodeArray(stored), lines);
    QCOMPARE(ReplaceCode::decode(stored), decoded);
}

// The writer 1005 differs from memIdx 1001 and SelfLike is "0", so neither reason for a like
// applies and isLike stays false. The numbers are all sent as text, which setData has to convert
// for boardStep and topIdx, while the counts stay strings.
void tst_CommunityRecords::boardRowFromTheBoardPage() {
    zeltest::RunScope run;
    ZelCtrl::gi().memIdx = 1001;
    CommuListData row;
    row.setData(korvane7::JsonReader(QJsonObject{
        {"BoardIdx", "77"}, {"BoardStep", "3"}, {"Content", "hi(nextline)there"}, {"RegDt", "2019년 1월 25일 15:13"},
        {"LikeCnt", "5"}, {"ViewCnt", "9"}, {"ReplyCnt", "2"}, {"NickNm", "Sunny"}, {"MemIdx", "1005"},
        {"SelfLike", "0"}, {"IsTop", "-1"}, {"IsNew", "1"}, {"EmblemInfoIdx", "1:29"}, {"LevelNm", "☆☆LV7"}, {"LevelStep", "2"}}));
    QCOMPARE(row.boardIdx, QStringLiteral("77"));
    QCOMPARE(row.boardStep, 3.0);
    // The body is kept twice: content has the markers decoded to line feeds, and contentPre holds
    // the same text as separate lines.
    QCOMPARE(row.content, QStringLiteral("hi\nthere"));
    QCOMPARE(row.contentPre, (QStringList{"hi", "there"}));
    // The Korean year, month and day signs each turn into a dot, and the time is left alone.
    QCOMPARE(row.date, QStringLiteral("2019. 1. 25. 15:13"));
    QVERIFY(!row.isLike);
    QCOMPARE(row.topIdx, -1);
    QVERIFY(row.isNew);
    // These flags tell a count that was read from one that wasn't. The member list test below
    // expects all three to be false.
    QVERIFY(row.hasLikeCnt && row.hasViewCnt && row.hasReplyCnt);
    row.plusViewCnt();
    // viewCnt is text, so plusViewCnt has to parse it, add one and write it back: "9" becomes
    // "10", not "91".
    QCOMPARE(row.viewCnt, QStringLiteral("10"));
    // A malformed count starts from 0.
    row.viewCnt = QStringLiteral("x");
    row.plusViewCnt();
    QCOMPARE(row.viewCnt, QStringLiteral("1"));
    // The special avatars of two members.
    CommuListData special;
    // A second, fresh record with nothing but the writer's number is used, so no field of the row
    // above can lead to the 100.
    special.setData(korvane7::JsonReader(QJsonObject{{"MemIdx", "4496"}}));
    QCOMPARE(special.avatarIdx, QStringLiteral("100"));
}

// The member list goes through setDataEtcBoard, which differs from setData in three ways: the
// level comes from LevelName, the date isn't reformatted, and the counts aren't taken over.
void tst_CommunityRecords::boardRowFromAMemberList() {
    zeltest::RunScope run;
    CommuListData row;
    // LevelName and LevelNm are sent with different values, so reading the wrong key shows up at
    // once.
    row.setDataEtcBoard(korvane7::JsonReader(QJsonObject{
        {"BoardIdx", "8"}, {"Content", "a(nextline)b"}, {"LevelName", "☆LV1"}, {"LevelNm", "ignored"}, {"NickNm", "n"},
        {"MemIdx", "1009"}, {"LevelStep", "1"}, {"RegDt", "2019년 1월 25일 15:13"}, {"LikeCnt", "4"}}));
    QCOMPARE(row.levelNm, QStringLiteral("☆LV1"));
    QCOMPARE(row.date, QStringLiteral("2019년 1월 25일 15:13")); // as sent
    QCOMPARE(row.content, QStringLiteral("a\nb"));
    // LikeCnt is in the row on purpose: the value 4 must neither raise the flag nor end up in
    // likeCnt.
    QVERIFY(!row.hasLikeCnt && !row.hasViewCnt && !row.hasReplyCnt);
    QVERIFY(row.likeCnt.isEmpty());
}

void tst_CommunityRecords::likeState_data() {
    QTest::addColumn<QString>("selfLike");
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("liked");
    QTest::newRow("not liked") << "0" << "1005" << false;
    QTest::newRow("liked") << "1" << "1005" << true;
    // The comparison is against "0", not against "1", so a text such as "Y" counts as liked.
    QTest::newRow("anything but 0") << "Y" << "1005" << true;
    // The writer equals memIdx, and that overrides the "0" in SelfLike.
    QTest::newRow("own post, whatever the service says") << "0" << "1001" << true;
}

void tst_CommunityRecords::likeState() {
    QFETCH(QString, selfLike);
    QFETCH(QString, writer);
    QFETCH(bool, liked);
    zeltest::RunScope run;
    // Must come before setData, since isLike is worked out while the row is read and isn't updated
    // by a later change of memIdx.
    ZelCtrl::gi().memIdx = 1001;
    CommuListData row;
    row.setData(korvane7::JsonReader(QJsonObject{{"SelfLike", selfLike}, {"MemIdx", writer}}));
    QCOMPARE(row.isLike, liked);
}

// Qt Test checks a value's type against its column when a row is filled, hence the casts to uint.
void tst_CommunityRecords::requestOfEachPageEvent_data() {
    QTest::addColumn<QString>("event");
    QTest::addColumn<uint>("type");
    QTest::newRow("post") << CommunityView::EVENT_INSERT_WRITE << uint(CommuRequestData::INSERT);
    QTest::newRow("comment") << CommunityView::EVENT_INSERT_COMMENT << uint(CommuRequestData::INSERT_REPLY);
    QTest::newRow("edit") << CommunityView::EVENT_UPDATE_WRITE << uint(CommuRequestData::UPDATE);
    QTest::newRow("comment edit") << CommunityView::EVENT_UPDATE_COMMENT << uint(CommuRequestData::UPDATE_REPLY);
    QTest::newRow("delete") << CommunityView::EVENT_DELETE << uint(CommuRequestData::DELETE);
    QTest::newRow("comment delete") << CommunityView::EVENT_DELETE_REPLY << uint(CommuRequestData::DELETE_REPLY);
    QTest::newRow("like") << CommunityView::EVENT_LIKE << uint(CommuRequestData::LIKE);
    QTest::newRow("like off") << CommunityView::EVENT_LIKE_OFF << uint(CommuRequestData::LIKE_OFF);
    QTest::newRow("report") << CommunityView::EVENT_REPORT << uint(CommuRequestData::REPORT);
    // Reports on a post and on a comment share one type, so the type alone can't tell them apart
    // afterwards.
    QTest::newRow("comment report") << CommunityView::EVENT_REPORT_REPLY << uint(CommuRequestData::REPORT);
    QTest::newRow("next page") << CommunityView::EVENT_NEXT_LIST << uint(CommuRequestData::NEXT_LIST);
    // An event that has no request of its own, such as opening a post, yields NONE.
    QTest::newRow("any other event") << CommunityView::EVENT_GO_VIEW << uint(CommuRequestData::NONE);
}

// The index and the text are copied whatever the event is, even when the type ends up as NONE. A
// caller therefore has to look at the type, not at empty fields.
void tst_CommunityRecords::requestOfEachPageEvent() {
    QFETCH(QString, event);
    QFETCH(uint, type);
    const CommuRequestData request = CommuRequestData::setDataDetail(event, QStringLiteral("12"), QStringLiteral("text"));
    QCOMPARE(request.type, type);
    QCOMPARE(request.boardIdx, QStringLiteral("12"));
    QCOMPARE(request.content, QStringLiteral("text"));
}

// setA carries the page, setB the second number and setC the flag, all as text. increasePage turns
// "1" into "2" in setA. Leaving out the third argument gives "0" in setC, and passing true gives
// "1".
void tst_CommunityRecords::listRequestAndNextPage() {
    CommuRequestData list;
    list.requestList(1, 50);
    QCOMPARE(list.type, CommuRequestData::LIST);
    QCOMPARE(list.setA, QStringLiteral("1"));
    QCOMPARE(list.setB, QStringLiteral("50"));
    QCOMPARE(list.setC, QStringLiteral("0"));
    list.increasePage();
    QCOMPARE(list.setA, QStringLiteral("2"));
    CommuRequestData own;
    own.requestList(3, 30, true);
    QCOMPARE(own.setC, QStringLiteral("1"));
}

// Steps 1 and 3 have a gap of 7, steps 4 and 6 a gap of 15. Steps outside the range, 0 and 9, fall
// back to the colour of step 1 but to a gap of 0, so the two look-ups have different defaults.
void tst_CommunityRecords::levelLookups_data() {
    QTest::addColumn<uint>("step");
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<double>("gap");
    QTest::newRow("1") << 1u << 0xF3B38Fu << 7.0;
    QTest::newRow("3") << 3u << 0xF0CA18u << 7.0;
    QTest::newRow("4") << 4u << 0x408FDEu << 15.0;
    QTest::newRow("6") << 6u << 0x22BFCAu << 15.0;
    QTest::newRow("9") << 9u << 0xF3B38Fu << 0.0;
    QTest::newRow("0") << 0u << 0xF3B38Fu << 0.0;
}

void tst_CommunityRecords::levelLookups() {
    QFETCH(uint, step);
    QFETCH(quint32, colour);
    QFETCH(double, gap);
    QCOMPARE(CommunityViewData::getLvColor(step), colour);
    QCOMPARE(CommunityViewData::getLvStoneGap(step), gap);
}

// Starts with a QCoreApplication, without a GUI. The moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_CommunityRecords)
#include "tst_CommunityRecords.moc"
