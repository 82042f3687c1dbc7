#pragma once

#include <QString>

namespace zel {

// One board request of the community screen, carried by ZelCMD::COMMUNITY_REQUEST to the
// community proxy; its type decides the operation.
class CommuRequestData {
public:
    static constexpr unsigned NONE = 0;
    static constexpr unsigned LIST = 1;
    static constexpr unsigned VIEW_AND_REPLY = 2;
    static constexpr unsigned INSERT = 3;
    static constexpr unsigned INSERT_REPLY = 4;
    static constexpr unsigned UPDATE = 5;
    static constexpr unsigned UPDATE_REPLY = 6;
    static constexpr unsigned DELETE = 7;
    static constexpr unsigned DELETE_REPLY = 8;
    static constexpr unsigned LIKE = 9;
    static constexpr unsigned REPORT = 10;
    static constexpr unsigned NEXT_LIST = 11;
    static constexpr unsigned LIKE_OFF = 12;

    // The type a page event asks for (NONE for any other event).
    static unsigned typeOf(const QString& eventName);
    static CommuRequestData setDataSimple(const QString& eventName, const QString& boardIdx);
    static CommuRequestData setDataDetail(const QString& eventName, const QString& boardIdx, const QString& content);

    // Makes this a LIST request of one page.
    void requestList(int page, int size = 30, bool ownOnly = false);
    // The next page of a list request.
    void increasePage();

    unsigned type = NONE;
    QString content;         // the text, line breaks already encoded
    QString boardIdx;        // the post or comment acted on; "" when none
    QString setA;            // list: page number from "1"
    QString setB;            // list: rows per page
    QString setC;            // list: "1" only the member's own posts, else "0"
};

} // namespace zel
