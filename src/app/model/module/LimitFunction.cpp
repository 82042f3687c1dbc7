/*
 * Compares the words studied today with the limit of one menu; while the lock holds, it opens a
 * popup through the facade and returns false. Both public checks differ only in the limit they
 * pass.
 */
#include "app/model/module/LimitFunction.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/model/ZelCtrl.h"
#include "korvane7/data/JsonReader.h"

namespace zel {

bool LimitFunction::checkCommunity() {
    return check(ZelCtrl::gi().limitCommunityWrite);
}

bool LimitFunction::checkShop() {
    return check(ZelCtrl::gi().limitShop);
}

bool LimitFunction::check(int limit) {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    // Read as every reply field is: "12.9" is 12, anything that is not a number is 0.
    const int today = korvane7::JsonReader(QJsonValue(ctrl.studyAmtToday.trimmed())).asInt();
    // All four conditions must be met for the lock to hold. The limit is met by equality: with
    // limit 30, a count of 29 is held and 30 goes through.
    const bool holds = ctrl.totalAmt >= ctrl.limitNewbie && !ctrl.isAdmin(QString::number(ctrl.memIdx)) && !ctrl.isWeekend && limit > today;
    if (!holds) return true;
    QString text = PopupMsg::gi().getMsg(PopupMsg::LIMIT_MENU);
    text.replace(QStringLiteral("LIMIT"), QString::number(limit));
    text.replace(QStringLiteral("CT"), QString::number(today));
    ZelFacade::gi().sendNotification(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, text));
    return false;
}

} // namespace zel
