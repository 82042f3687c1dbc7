#pragma once

#include "app/model/NextStep.h"
#include "app/model/module/ServiceRequest.h"
#include "mvc/Proxy.h"

#include <QString>
#include <functional>

namespace korvane7 {
class JsonReader;
} // namespace korvane7

namespace zel {

class CommonRequestData;
class MessageData;

// The start-up and session requests: the service's code tables and the version check, the
// post-login chain that fills ZelCtrl, and the member's smaller requests (long-term readiness,
// settings string, daily aim, card error reports, notes box).
//
// Every request that names a next step carries that step with its own reply, so two requests in
// flight each take their own step; `nextStep` shows the latest one started.
class SystemProxy : public mvc::Proxy {
public:
    static inline const QString NAME = QStringLiteral("SystemProxy");

    SystemProxy();

    QString nextStep;

    // The start-up chain: C23, C25, C30, C24, then the version check; ends with INTRO or the update popup.
    void requestPopupCode();
    void requestSkinCode();
    void requestErrCode();
    void requestLStudyCode();
    void requestVersionCheck();

    // The post-login chain: point table, settings string, member data, long-term readiness, main menu.
    void requesPointTable();
    void requestMain(const QString& step);

    // Member requests.
    void requestCheckDeckL(const QString& step = NextStep::NONE, const QString& lessonIdx = QStringLiteral("A"));
    void requestLoadSettingState();
    void requestSaveSettingState(const CommonRequestData& data);
    void requesSetAim(const CommonRequestData& data);
    void requesBugReport(const CommonRequestData& data);
    void requestMessage();
    void requestDeleteMessage(const QString& boxType, const QString& indexes);
    void requestReadMessage(const QString& idx);
    void requestReplyMessage(const MessageData& message);

    // The board lists the shell's views show, read for a view that may be gone by the reply (the
    // reply is then dropped): the main menu's notices (`then(view, list)`, the list absent when the
    // reply has none) and the member's own card error reports (`then(view, list)`).
    template <class View, class Then>
    static void requestNotices(View& view, Then then) {
        noticeList().send(view, ReplyOwner::DroppedWhenGone, [then](View& self, const ServiceReply& reply) {
            then(self, reply[QStringLiteral("BoardCommList")].at(0)[QStringLiteral("List")]);
        });
    }
    template <class View, class Then>
    static void requestOwnReports(View& view, int pageSize, Then then) {
        ownReportList(pageSize).send(view, ReplyOwner::DroppedWhenGone, [then](View& self, const ServiceReply& reply) {
            then(self, reply[QStringLiteral("BoardCommList")][0][QStringLiteral("List")]);
        });
    }
    // The card error reports' board.
    static inline const QString REPORT_BOARD = QStringLiteral("4");

    // The requests as they are sent (for the table test of their texts).
    static ServiceRequest noticeList();
    static ServiceRequest ownReportList(int pageSize);

private:

    using ReplyHandler = std::function<void(SystemProxy& self, const ServiceReply& reply)>;

    // Remembers `step` as the latest pending code and returns it, for the request to carry.
    QString takeStep(const QString& step);
    // Clears `nextStep` if it still names the step a finished request carried.
    void releaseStep(const QString& step);

    void fillGuestSession();
    void requestCode(const QString& group, ReplyHandler handler);
    void responsePopupCode(const korvane7::JsonReader& table);
    void responseSkinCode(const korvane7::JsonReader& table);
    void responseErrCode(const korvane7::JsonReader& table);
    void responseLStudyCode(const korvane7::JsonReader& table);
    void responseVersionCheck(const QString& serverVersion);
    void responsePointTable(const korvane7::JsonReader& table);
    void responseMain(const korvane7::JsonReader& reply, const QString& step);
    void responseCheckDeckL(const korvane7::JsonReader& reply, const QString& step);
    void responseLoadSettingState(const korvane7::JsonReader& reply);
    void responseSetAim(const QString& step);
    void responseMessage(const korvane7::JsonReader& reply);
    void responseDeleteMessage(const korvane7::JsonReader& reply);

    void runNextStep(const QString& step);
};

} // namespace zel
