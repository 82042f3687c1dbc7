#pragma once

#include "app/ZelCtrl.h"
#include "app/consts/UrlList.h"
#include "app/model/UserProxy.h"
#include "app/model/module/ServiceRequest.h"

#include <QString>

namespace zel {

// The service confirms the member's password by a login call (LoginCertify.aspx, sent as a form),
// before a my-page page changes the password or ends the membership. `then(page, RetCode, RetMsg)`
// runs with the reply unless the page has gone by then.
template <class Page, class Then>
void checkPassword(Page& page, const QString& password, Then then) {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    ServiceRequest(UrlList::LOGIN)
        .set(QStringLiteral("MemberId"), ctrl.memId)
        .set(QStringLiteral("MemberPw"), password)
        .set(QStringLiteral("AppCode"), ctrl.appCode)
        .set(QStringLiteral("AppType"), ctrl.applicationBaseType)
        .set(QStringLiteral("Ver"), UserProxy::versionDigits(ctrl.version))
        .dated()
        .post()
        .send(page, ReplyOwner::DroppedWhenGone, [then](Page& self, const ServiceReply& reply) {
            if (self.isDisposed()) return;
            const korvane7::JsonReader row = reply[QStringLiteral("LoginCertify")].at(0);
            then(self, row[QStringLiteral("RetCode")].asText(), row[QStringLiteral("RetMsg")].asText());
        });
}

} // namespace zel
