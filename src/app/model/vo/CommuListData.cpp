/*
 * Turns rows of board replies into values the views can show. fromRows() picks one of two readers
 * for the whole list, because the two kinds of page send different keys. Both readers finish with
 * setContentPre(), which needs the content already stored. Fields a reader does not fill keep
 * their initial values.
 */
#include "app/model/vo/CommuListData.h"

#include "app/model/ZelCtrl.h"
#include "app/model/module/ReplaceCode.h"
#include "korvane7/data/JsonReader.h"

namespace zel {

namespace {

QString textOf(const korvane7::JsonReader& row, const char* key) {
    return row[key].asText(QStringLiteral(""));
}

} // namespace

void CommuListData::setData(const korvane7::JsonReader& row) {
    boardIdx = textOf(row, "BoardIdx");
    boardNum = textOf(row, "BoardNum");
    boardStep = row["BoardStep"].asNumberOr(0);
    boardDepth = textOf(row, "BoardDepth");
    title = textOf(row, "Title");
    content = textOf(row, "Content");
    officeNm = textOf(row, "OfficeNm");
    regIdx = textOf(row, "RegIdx");
    levelNm = textOf(row, "LevelNm");
    levelStep = textOf(row, "LevelStep");
    levelPoint = textOf(row, "Point");
    // Recorded separately because an absent count and an empty one both end up as empty text.
    hasLikeCnt = row.has(QStringLiteral("LikeCnt"));
    hasViewCnt = row.has(QStringLiteral("ViewCnt"));
    hasReplyCnt = row.has(QStringLiteral("ReplyCnt"));
    likeCnt = textOf(row, "LikeCnt");
    viewCnt = textOf(row, "ViewCnt");
    memberNm = textOf(row, "MemberNm");
    date = textOf(row, "RegDt");
    // The Korean year, month and day marks become dots: "3월 5일" turns into "3. 5.".
    date.replace(QStringLiteral("년"), QStringLiteral("."));
    date.replace(QStringLiteral("월"), QStringLiteral("."));
    date.replace(QStringLiteral("일"), QStringLiteral("."));
    replyCnt = textOf(row, "ReplyCnt");
    nickName = textOf(row, "NickNm");
    // Must be read before isLike and the avatar choices below, which compare it.
    memIdx = textOf(row, "MemIdx");
    // The member's own rows count as liked: nobody likes their own post.
    isLike = textOf(row, "SelfLike") != QStringLiteral("0") || memIdx == QString::number(ZelCtrl::gi().memIdx);
    topIdx = row["IsTop"].asInt();
    isNew = textOf(row, "IsNew") == QStringLiteral("1");
    avatarIdx = textOf(row, "AvatarIdx");
    // These two members have a fixed avatar that replaces the one in the row, so the checks follow
    // its reading.
    if (memIdx == QStringLiteral("4496")) avatarIdx = QStringLiteral("100");
    if (memIdx == QStringLiteral("4505")) avatarIdx = QStringLiteral("101");
    emblems = textOf(row, "EmblemIdx");
    emblemInfoIdx = textOf(row, "EmblemInfoIdx");
    setContentPre();
}

void CommuListData::setDataEtcBoard(const korvane7::JsonReader& row) {
    boardIdx = textOf(row, "BoardIdx");
    content = textOf(row, "Content");
    emblemInfoIdx = textOf(row, "EmblemInfoIdx");
    // The same field as in setData(), but these pages name the key "LevelName" instead of
    // "LevelNm".
    levelNm = textOf(row, "LevelName");
    nickName = textOf(row, "NickNm");
    memIdx = textOf(row, "MemIdx");
    levelStep = textOf(row, "LevelStep");
    date = textOf(row, "RegDt");
    setContentPre();
}

void CommuListData::setContentPre() {
    // The order matters: the lines are made from the content as sent, which the next step
    // overwrites. Call this once per stored content, or text already decoded is decoded again.
    contentPre = ReplaceCode::decodeArray(content);
    content = ReplaceCode::decode(content);
}

void CommuListData::plusViewCnt() {
    // The count is kept as text, so it is read as a number and written back: "41" becomes "42".
    viewCnt = QString::number(korvane7::JsonReader(QJsonValue(viewCnt)).asUInt() + 1);
}

CommuListData::List CommuListData::fromRows(const korvane7::JsonReader& rows, bool etc) {
    List list;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // A fresh object per row, so nothing carries over from the row before.
        CommuListData data;
        if (etc) data.setDataEtcBoard(rows.at(i));
        else data.setData(rows.at(i));
        list.append(data);
    }
    return list;
}

} // namespace zel
