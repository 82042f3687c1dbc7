/*
 * Requests the study statistics and a ranking, and turns each readable reply into one notification
 * for the statistics screen. The statistics pass through learnInfoOf, which fills the record from
 * the reply or, for a guest, from the counters held in GuestCtrl.
 */
#include "app/model/StudyInfoProxy.h"

#include "app/GuestCtrl.h"
#include "app/consts/InfoView.h"
#include "app/consts/UrlList.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/ServiceRequest.h"
#include "app/model/vo/InfoRequestData.h"
#include "korvane7/system/Log.h"

#include <cmath>

namespace zel {

using korvane7::JsonReader;
using korvane7::Log;

StudyInfoProxy::StudyInfoProxy() : mvc::Proxy(NAME) {}

void StudyInfoProxy::requestLearnInfo() {
    Log::func(QStringLiteral("StudyInfoProxy.requestLearnInfo"));
    ServiceRequest(UrlList::STUDYINFO_STUDY_DATA)
        .set(QStringLiteral("MemIdx"), QString::number(ZelCtrl::gi().memIdx))
        .dated()
        .send(*this, ReplyOwner::DroppedWhenGone,
              [](StudyInfoProxy& self, const ServiceReply& reply) { self.responseLearnInfo(reply); });
}

void StudyInfoProxy::requestRanking(const InfoRequestData& request) {
    Log::func(QStringLiteral("StudyInfoProxy.requestRanking ") + request.attribute1 + QLatin1Char(' ') + request.attribute2);
    ServiceRequest(UrlList::STUDYINFO_RANKING)
        .set(QStringLiteral("MemIdx"), QString::number(ZelCtrl::gi().memIdx))
        .set(QStringLiteral("RankingType"), request.attribute1)
        .set(QStringLiteral("Focus"), request.attribute2)
        .dated()
        .send(*this, ReplyOwner::DroppedWhenGone,
              [](StudyInfoProxy& self, const ServiceReply& reply) { self.responseRanking(reply); });
}

std::optional<InfoData> StudyInfoProxy::learnInfoOf(const JsonReader& reply, bool isGuest) {
    const JsonReader tables = reply[QStringLiteral("Table")];
    if (!tables.isArray()) return std::nullopt;
    // The outer list holds two entries with a Table of their own: the first has today's figures in
    // its first row, the second has one row per day.
    const JsonReader today = tables.at(0)[QStringLiteral("Table")].at(0);
    const JsonReader days = tables.at(1)[QStringLiteral("Table")];
    InfoData data;
    if (!isGuest) {
        data.setDefaultData(today);
        for (qsizetype i = 0; i < days.size(); ++i) data.pushList(days.at(i));
        return data;
    }
    const GuestCtrl& guest = GuestCtrl::gi();
    data.todayProgressAmt = QString::number(guest.todayLearn);
    data.cntShortToday = guest.dStudyWord;
    data.cntLongToday = guest.lStudyWord;
    data.cntMasterToday = guest.mWord;
    // The cast keeps the division from dropping its fraction: half of DAILY_STUDY_LINE gives 50,
    // not 0. Nothing caps the result, so more than the line gives more than 100.
    data.todayPercent = std::floor(double(guest.todayLearn) / ZelCtrl::DAILY_STUDY_LINE * 100);
    for (qsizetype i = 0; i < days.size(); ++i) data.pushDate(days.at(i));
    QList<int> values;
    // weekList is read from its end and today's count comes last: a weekList of 3, 5, 8 with 4
    // learned today gives 8, 5, 3, 4. That adds 20 to cntShortWeek, and maxWeek becomes 8 if it
    // was lower.
    for (qsizetype i = guest.weekList.size() - 1; i >= 0; --i) values.append(guest.weekList.at(i));
    values.append(guest.todayLearn);
    for (const int value : values) {
        data.weekValue.append(QString::number(value));
        // The test for a positive value comes first, because a negative one cast to uint would
        // turn into a huge number and win as the maximum.
        if (value > 0 && uint(value) > data.maxWeek) data.maxWeek = uint(value);
        data.cntShortWeek += value;
    }
    return data;
}

void StudyInfoProxy::responseLearnInfo(const JsonReader& reply) {
    const std::optional<InfoData> data = learnInfoOf(reply, ZelCtrl::gi().isGuest);
    if (!data) {
        Log::send(QStringLiteral("StudyInfoProxy: the statistics reply has no tables"));
        return;
    }
    sendNotification(InfoView::MAKE_INFO, *data);
}

void StudyInfoProxy::responseRanking(const JsonReader& reply) {
    const JsonReader list = reply[QStringLiteral("Ranking")];
    // A list without rows is still passed on, as an empty one.
    if (!list.isArray()) {
        Log::send(QStringLiteral("StudyInfoProxy: the ranking reply has no list"));
        return;
    }
    Rows rows;
    for (qsizetype i = 0; i < list.size(); ++i) rows.append(list.at(i));
    sendNotification(InfoView::MAKE_RANKING, rows);
}

} // namespace zel
