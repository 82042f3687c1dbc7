/*
 * Builds community requests from the name of a view event or, for lists, from paging values. The
 * two static makers return a new request with its type looked up by typeOf(), while requestList()
 * and increasePage() change an existing one.
 */
#include "app/model/vo/CommuRequestData.h"

#include "app/consts/CommunityView.h"

#include <QHash>

namespace zel {

unsigned CommuRequestData::typeOf(const QString& eventName) {
    // Built on the first call and shared afterwards. Reports on posts and on comments map to the
    // same type, so the type alone does not tell them apart.
    static const QHash<QString, unsigned> types = {
        {CommunityView::EVENT_INSERT_WRITE, INSERT},     {CommunityView::EVENT_INSERT_COMMENT, INSERT_REPLY},
        {CommunityView::EVENT_UPDATE_WRITE, UPDATE},     {CommunityView::EVENT_UPDATE_COMMENT, UPDATE_REPLY},
        {CommunityView::EVENT_DELETE, DELETE},           {CommunityView::EVENT_DELETE_REPLY, DELETE_REPLY},
        {CommunityView::EVENT_LIKE, LIKE},               {CommunityView::EVENT_REPORT, REPORT},
        {CommunityView::EVENT_REPORT_REPLY, REPORT},     {CommunityView::EVENT_NEXT_LIST, NEXT_LIST},
        {CommunityView::EVENT_LIKE_OFF, LIKE_OFF},
    };
    // An unknown event name gives NONE rather than failing.
    return types.value(eventName, NONE);
}

CommuRequestData CommuRequestData::setDataSimple(const QString& eventName, const QString& boardIdx) {
    CommuRequestData data;
    data.type = typeOf(eventName);
    data.boardIdx = boardIdx;
    return data;
}

CommuRequestData CommuRequestData::setDataDetail(const QString& eventName, const QString& boardIdx, const QString& content) {
    CommuRequestData data = setDataSimple(eventName, boardIdx);
    data.content = content;
    return data;
}

void CommuRequestData::requestList(int page, int size, bool ownOnly) {
    type = LIST;
    setA = QString::number(page);
    setB = QString::number(size);
    setC = ownOnly ? QStringLiteral("1") : QStringLiteral("0");
}

void CommuRequestData::increasePage() {
    // Expects the page number requestList() stored: "3" becomes "4". Text that is not a number
    // reads as 0 and becomes "1".
    setA = QString::number(setA.toInt() + 1);
}

} // namespace zel
