#pragma once

#include "app/model/module/MyInfoRules.h"
#include "app/model/module/ServiceRequest.h"
#include "korvane7/data/JsonReader.h"
#include "mvc/Proxy.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>


namespace zel {

class MyPageRequestData;

// My page's link to the service: the avatar, nickname and password changes, the withdrawal, the
// lessons with mastered words and a lesson's mastered words, and the notices. Every answer leaves
// as a notification for the screen (MypageView); a refusal is a popup request [code, text] whose
// code belongs to the page that asked.
//
// Replies are read only when they hold what they should: a reply that is not JSON, or lacks its
// list or result row, is logged and lowers the overlay it raised, and nothing else follows.
class MyPageProxy : public mvc::Proxy {
public:
    static inline const QString NAME = QStringLiteral("MyPageProxy");
    using Rows = QList<korvane7::JsonReader>;

    MyPageProxy();

    void requestChangeCha(const MyPageRequestData& record);
    void requestChangeNickname(const MyPageRequestData& record);
    void requestChangePw(const MyPageRequestData& record);
    void requestOutMember();
    void requestMasterList();
    void requestMasterView(const MyPageRequestData& record);
    void requestNotice();

    // The nickname of the last change asked for, until its reply.
    const QString& keptNickname() const { return m_nickName; }

    // The rows of a reply's list, in reply order (none when it is absent).
    static Rows rowsOf(const korvane7::JsonReader& list);

    // My info page's nickname check and save, for a page that may be gone by the reply (the reply is
    // then dropped). The check: `then(page, RetCode, RetMsg)` ("1" free, "0" in use).
    template <class Page, class Then>
    static void checkNickname(Page& page, const QString& nick, Then then) {
        nicknameCheck(nick).send(page, ReplyOwner::DroppedWhenGone, [then](Page& self, const ServiceReply& reply) {
            const korvane7::JsonReader row = reply[QStringLiteral("NickChange")].at(0);
            then(self, row[QStringLiteral("RetCode")].asText(), row[QStringLiteral("RetMsg")].asText());
        });
    }
    // The save of the member's details under the loading overlay. The reply is handled whatever
    // became of the page (a slow service, the learner gone): the overlay goes down and, once the
    // service took them, the run's member holds the saved details and the screens are told to refill.
    // Only `then(page, RetMsg)` needs the page, and runs only while it stands undisposed.
    template <class Page, class Then>
    static void saveMemberInfo(Page& page, const MyInfoRules::Form& form, uint sex, Then then) {
        std::weak_ptr<Page> weak = page.template sharedAs<Page>();
        saveMemberInfo(form, sex, [weak, then](const QString& message) {
            if (const auto self = weak.lock(); self && !self->isDisposed()) then(*self, message);
        });
    }
    static void saveMemberInfo(const MyInfoRules::Form& form, uint sex, std::function<void(const QString& message)> then);

    // The requests as they are sent (for the table test of their texts).
    static ServiceRequest nicknameCheck(const QString& nick);
    static ServiceRequest memberInfoSave(const MyInfoRules::Form& form, uint sex);

private:
    // Lowers the overlay, keeps the saved details in the run when the service took them, and gives
    // the service's words.
    static QString takeMemberInfo(const ServiceReply& reply, const MyInfoRules::Form& form, uint sex);
    void popup(const QString& code, const QString& text);

    QString m_nickName;
};

} // namespace zel
