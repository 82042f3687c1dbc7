/*
 * Turns the event name of a my-page view into a request record. The name is compared with each
 * known event in turn, and only some kinds take the attributes along.
 */
#include "app/model/vo/MyPageRequestData.h"

#include "app/consts/MypageView.h"

namespace zel {

MyPageRequestData MyPageRequestData::setCustomEvent(const QString& eventName, const QString& attribute1,
                                                    const QString& attribute2) {
    MyPageRequestData r;
    // Used by the kinds that carry values; for the others, attributes passed by the caller are
    // dropped.
    const auto withValue = [&](uint kind) {
        r.type = kind;
        r.attribute1 = attribute1;
        r.attribute2 = attribute2;
    };
    if (eventName == MypageView::REQUEST_NOTICE)
        r.type = NOTICE;
    else if (eventName == MypageView::CHANGE_CHA)
        withValue(CHANGE_CHA);
    else if (eventName == MypageView::CHANGE_NICK)
        withValue(CHANGE_NICK);
    else if (eventName == MypageView::CHANGE_PW)
        withValue(CHANGE_PW);
    else if (eventName == MypageView::MASTER_CARD_VIEW)
        withValue(MASTER_CARD_VIEW);
    else if (eventName == MypageView::SIGN_OUT)
        r.type = SIGN_OUT;
    else if (eventName == MypageView::MASTER_CARD_LIST)
        r.type = MASTER_CARD_LIST;
    return r;
}

// Changes only the type, keeps the attributes as they are, and returns the object itself so calls
// can be chained.
MyPageRequestData& MyPageRequestData::setMain() {
    type = MAIN;
    return *this;
}

} // namespace zel
