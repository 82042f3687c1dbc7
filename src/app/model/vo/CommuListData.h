#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace korvane7 {
class JsonReader;
}

namespace zel {

// One row of a board, a post or a comment, as the board pages send it. Texts are kept as plain
// text; the content is decoded (line feeds) and split into its lines for the previews.
class CommuListData {
public:
    using List = QList<CommuListData>;

    // From a row of the board page (every key).
    void setData(const korvane7::JsonReader& row);
    // From a row of a member's posts, comments or liked posts (fewer keys, the date as sent).
    void setDataEtcBoard(const korvane7::JsonReader& row);
    // contentPre from the stored content, then the content decoded.
    void setContentPre();
    void plusViewCnt();

    // The rows of a reply's "List", each through setData (etc false) or setDataEtcBoard.
    static List fromRows(const korvane7::JsonReader& rows, bool etc = false);

    QString boardIdx = QStringLiteral("");
    QString boardNum;
    double boardStep = 0;
    QString boardDepth;
    QString title;
    QString content;
    QStringList contentPre;
    QString officeNm;
    QString regIdx;
    QString levelNm;
    QString levelStep;
    QString levelPoint;
    QString likeCnt;
    QString viewCnt;
    QString memberNm;
    QString date;
    QString replyCnt;
    QString nickName;
    QString memIdx;
    bool isLike = false;
    int topIdx = 0;
    bool isNew = false;
    QString avatarIdx;
    QString emblems;
    QString emblemInfoIdx;
    // Which keys the row carried (the member lists carry no counts).
    bool hasLikeCnt = false;
    bool hasViewCnt = false;
    bool hasReplyCnt = false;
};

} // namespace zel
