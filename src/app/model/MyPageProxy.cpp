#include "app/model/MyPageProxy.h"

#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/MypageView.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/UrlList.h"
#include "app/consts/ZelCMD.h"
#include "app/model/module/ServiceRequest.h"
#include "app/model/vo/MyPageRequestData.h"
#include "app/consts/MyPagePopupCode.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/system/Log.h"

namespace zel {

using korvane7::JsonReader;
using korvane7::Log;

namespace {

QString memIdx() { return QString::number(ZelCtrl::gi().memIdx); }

// The result row of a change ("RetCode", "RetMsg"), absent when the reply lacks it.
JsonReader resultRow(const JsonReader& reply, const QString& key) { return reply[key].at(0); }

} // namespace

MyPageProxy::MyPageProxy() : mvc::Proxy(NAME) {}

ServiceRequest MyPageProxy::nicknameCheck(const QString& nick) {
    ServiceRequest request(UrlList::MYPAGE_CHANGE_NICK);
    request.set(QStringLiteral("MemIdx"), memIdx()).set(QStringLiteral("NickNm"), nick).dated().post();
    return request;
}

ServiceRequest MyPageProxy::memberInfoSave(const MyInfoRules::Form& form, uint sex) {
    ServiceRequest request(UrlList::MYPAGE_UPDATE_INFO);
    request.set(QStringLiteral("MemIdx"), memIdx())
        .set(QStringLiteral("MemberNm"), form.name)
        .set(QStringLiteral("NickNm"), form.nick)
        .set(QStringLiteral("BirthDt"), MyInfoRules::birthOf(form))
        .set(QStringLiteral("Sex"), QString::number(sex))
        .set(QStringLiteral("Hp"), MyInfoRules::phoneOf(form.mobile1, form.mobile2, form.mobile3))
        .set(QStringLiteral("Hp_P"), MyInfoRules::phoneOf(form.pMobile1, form.pMobile2, form.pMobile3))
        .dated();
    return request;
}

void MyPageProxy::saveMemberInfo(const MyInfoRules::Form& form, uint sex, std::function<void(const QString&)> then) {
    ZelFacade::gi().sendNotification(BaseView::MAKE_LOADING);
    memberInfoSave(form, sex).sendUnowned([form, sex, then = std::move(then)](const ServiceReply& reply) {
        const QString message = takeMemberInfo(reply, form, sex);
        if (then) then(message);
    });
}

QString MyPageProxy::takeMemberInfo(const ServiceReply& reply, const MyInfoRules::Form& form, uint sex) {
    ZelFacade::gi().sendNotification(BaseView::REMOVE_LOADING);
    const JsonReader row = resultRow(reply, QStringLiteral("Table"));
    if (row[QStringLiteral("RetCode")].asText() == QLatin1String("1")) {
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.memName = form.name;
        ctrl.nickName = form.nick;
        ctrl.birth = MyInfoRules::birthOf(form);
        ctrl.sex = sex;
        ctrl.mobile = MyInfoRules::keptPhoneOf(form.mobile1, form.mobile2, form.mobile3);
        ctrl.mobileP = MyInfoRules::keptPhoneOf(form.pMobile1, form.pMobile2, form.pMobile3);
        ZelFacade::gi().sendNotification(ZelCMD::REFRESH_USER_INFO);
        return row[QStringLiteral("RetMsg")].asText();
    }
    if (row.isAbsent()) Log::send(QStringLiteral("MyPageProxy: no result in the member details reply"));
    // A refusal says why; an empty or unreadable reply is a failure too and says so.
    const QString refusal = row[QStringLiteral("RetMsg")].asText();
    return refusal.isEmpty() ? ServiceReply::UNREADABLE_TEXT : refusal;
}

MyPageProxy::Rows MyPageProxy::rowsOf(const JsonReader& list) {
    Rows rows;
    for (qsizetype i = 0; i < list.size(); ++i) rows.append(list.at(i));
    return rows;
}

void MyPageProxy::popup(const QString& code, const QString& text) {
    sendNotification(MypageView::POPUP, QStringList{code, text});
}

void MyPageProxy::requestChangeCha(const MyPageRequestData& record) {
    Log::func(QStringLiteral("MyPageProxy.requestChangeCha ") + record.attribute1);
    sendNotification(BaseView::MAKE_LOADING);
    ServiceRequest(UrlList::MYPAGE_CHANGE_CHA)
        .set(QStringLiteral("MemIdx"), memIdx())
        .set(QStringLiteral("AvatarIdx"), record.attribute1)
        .dated()
        .send(*this, ReplyOwner::Kept,
              [](MyPageProxy& self, const ServiceReply&) { self.sendNotification(BaseView::REMOVE_LOADING); });
}

void MyPageProxy::requestChangeNickname(const MyPageRequestData& record) {
    Log::func(QStringLiteral("MyPageProxy.requestChangeNickname"));
    m_nickName = record.attribute1;
    sendNotification(BaseView::MAKE_LOADING);
    ServiceRequest(UrlList::MYPAGE_CHANGE_NICK)
        .set(QStringLiteral("MemIdx"), memIdx())
        .set(QStringLiteral("NickNm"), record.attribute1)
        .dated()
        .send(*this, ReplyOwner::Kept, [sent = record.attribute1](MyPageProxy& self, const ServiceReply& reply) {
            self.sendNotification(BaseView::REMOVE_LOADING);
            const JsonReader row = resultRow(reply, QStringLiteral("NickChange"));
            if (row.isAbsent()) {
                Log::send(QStringLiteral("MyPageProxy: no result in the nickname reply"));
                return;
            }
            if (row[QStringLiteral("RetCode")].asText() == QLatin1String("1")) {
                // The nickname exactly as it was sent: every view refilled on the notification shows it.
                ZelCtrl::gi().nickName = sent;
                self.sendNotification(MypageView::CHANGE_NICK_OK);
            } else {
                self.popup(MyPagePopupCode::NICK_FOCUS_FIELD, row[QStringLiteral("RetMsg")].asText());
            }
        });
}

void MyPageProxy::requestChangePw(const MyPageRequestData& record) {
    Log::func(QStringLiteral("MyPageProxy.requestChangePw"));
    sendNotification(BaseView::MAKE_LOADING);
    // Sent as a form, never in the address; the request log masks the value.
    ServiceRequest(UrlList::MYPAGE_CHANGE_PW)
        .set(QStringLiteral("MemIdx"), memIdx())
        .set(QStringLiteral("MemberPw"), record.attribute1)
        .dated()
        .post()
        .send(*this, ReplyOwner::Kept, [](MyPageProxy& self, const ServiceReply& reply) {
            self.sendNotification(BaseView::REMOVE_LOADING);
            const JsonReader row = resultRow(reply, QStringLiteral("MemberPWChange"));
            if (row.isAbsent()) {
                Log::send(QStringLiteral("MyPageProxy: no result in the password reply"));
                return;
            }
            if (row[QStringLiteral("RetCode")].asText() == QLatin1String("1"))
                self.popup(MyPagePopupCode::PW_FINISH_CHANGE, PopupMsg::gi().getMsg(PopupMsg::CHANGED_PW));
            else
                self.popup(MyPagePopupCode::PW_FAIL_CHANGE, row[QStringLiteral("RetMsg")].asText());
        });
}

void MyPageProxy::requestOutMember() {
    Log::func(QStringLiteral("MyPageProxy.requestOutMember"));
    ServiceRequest(UrlList::MYPAGE_OUT_MEMBER)
        .set(QStringLiteral("MemIdx"), memIdx())
        .dated()
        .send(*this, ReplyOwner::Kept, [](MyPageProxy& self, const ServiceReply& reply) {
            const JsonReader row = resultRow(reply, QStringLiteral("MemberOutReq"));
            if (row.isAbsent()) {
                Log::send(QStringLiteral("MyPageProxy: no result in the withdrawal reply"));
                return;
            }
            if (row[QStringLiteral("RetCode")].asText() == QLatin1String("1"))
                self.popup(MyPagePopupCode::OUT_FINISH, PopupMsg::gi().getMsg(PopupMsg::MEM_OUT));
            else
                self.popup(MyPagePopupCode::OUT_FAIL, row[QStringLiteral("RetMsg")].asText());
        });
}

void MyPageProxy::requestMasterList() {
    Log::func(QStringLiteral("MyPageProxy.requestMasterList"));
    ServiceRequest(UrlList::MYPAGE_MASTER_LIST)
        .set(QStringLiteral("MemIdx"), memIdx())
        .dated()
        .send(*this, ReplyOwner::Kept, [](MyPageProxy& self, const ServiceReply& reply) {
            const JsonReader list = reply[QStringLiteral("MyMasterCard")].at(0)[QStringLiteral("List")];
            if (list.isAbsent()) {
                Log::send(QStringLiteral("MyPageProxy: no lesson list in the reply"));
                return;
            }
            self.sendNotification(MypageView::MASTER_CARD_LIST, rowsOf(list));
        });
}

void MyPageProxy::requestMasterView(const MyPageRequestData& record) {
    Log::func(QStringLiteral("MyPageProxy.requestMasterView ") + record.attribute1);
    sendNotification(BaseView::MAKE_LOADING);
    ServiceRequest(UrlList::MYPAGE_MASTER_LIST)
        .set(QStringLiteral("MemIdx"), memIdx())
        .set(QStringLiteral("LessonIdx"), record.attribute1)
        .dated()
        .send(*this, ReplyOwner::Kept, [](MyPageProxy& self, const ServiceReply& reply) {
            self.sendNotification(BaseView::REMOVE_LOADING);
            const JsonReader list = reply[QStringLiteral("MyMasterCard")].at(1)[QStringLiteral("Info")];
            if (list.isAbsent()) Log::send(QStringLiteral("MyPageProxy: no word list in the reply"));
            // Passed on even when absent (as no words): the waiting row must not wait for ever.
            self.sendNotification(MypageView::MASTER_CARD_VIEW, rowsOf(list));
        });
}

void MyPageProxy::requestNotice() {
    Log::func(QStringLiteral("MyPageProxy.requestNotice"));
    sendNotification(BaseView::MAKE_LOADING);
    // The notice board is the service's own: no member index.
    ServiceRequest(UrlList::BOARD_LIST)
        .set(QStringLiteral("CurPage"), QStringLiteral("1"))
        .set(QStringLiteral("PageSize"), QStringLiteral("10"))
        .set(QStringLiteral("BoardConfigIdx"), QStringLiteral("1"))
        .dated()
        .send(*this, ReplyOwner::Kept, [](MyPageProxy& self, const ServiceReply& reply) {
            self.sendNotification(BaseView::REMOVE_LOADING);
            const JsonReader list = reply[QStringLiteral("BoardCommList")].at(0)[QStringLiteral("List")];
            if (list.isAbsent()) {
                Log::send(QStringLiteral("MyPageProxy: no notice list in the reply"));
                return;
            }
            self.sendNotification(MypageView::MAKE_NOTICE, rowsOf(list));
        });
}

} // namespace zel
