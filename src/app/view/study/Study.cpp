#include "app/view/study/Study.h"

#include "app/ZelCtrl.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/NextStep.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/view/study/StudyParts.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

namespace zel {

namespace {
using korvane7::Log;
using Route = std::function<void(Study&, const korvane7::CustomEventData&)>;

uint numberOf(const std::any& data, uint fallback) {
    if (const auto* u = std::any_cast<uint>(&data)) return *u;
    if (const auto* i = std::any_cast<int>(&data)) return uint(*i);
    if (const auto* t = std::any_cast<QString>(&data)) return t->toUInt();
    return fallback;
}

QString textOf(const std::any& data) {
    if (const auto* t = std::any_cast<QString>(&data)) return *t;
    if (const auto* u = std::any_cast<uint>(&data)) return QString::number(*u);
    if (const auto* i = std::any_cast<int>(&data)) return QString::number(*i);
    return {};
}
} // namespace

// The routing table: event name -> what the view does.
class StudyRoutes {
public:
    static const QHash<QString, Route>& table();
    static void send(Study& view, const QString& name, std::any body = {}) { view.send(name, std::move(body)); }
    static void points(Study& view, const std::any& payload) { view.showPoints(payload); }
};

const QHash<QString, Route>& StudyRoutes::table() {
    static const QHash<QString, Route> routes = [] {
        QHash<QString, Route> r;
        r.insert(StudyView::EVENT_CHANGE_BG,
                 [](Study& v, const korvane7::CustomEventData& e) { v.setCardBgType(int(numberOf(e.eventData, StudyView::BG_STUDY))); });
        r.insert(StudyView::EVENT_SET_AIM_OK, [](Study& v, const korvane7::CustomEventData& e) {
            send(v, ZelCMD::COMMON_REQUEST,
                 CommonRequestData(CommonRequestData::AIM, textOf(e.eventData), QString::number(ZelCtrl::gi().todayAim()),
                                   NextStep::STAND_WAVE));
        });
        r.insert(StudyView::EVENT_GO_STAND_WAVE, [](Study& v, const auto&) { send(v, ZelCMD::STUDY_STAND_WAVE); });
        r.insert(StudyView::EVENT_VIEW_AIM_OK, [](Study& v, const auto&) { send(v, ZelCMD::STUDY_STAND_WAVE); });
        r.insert(StudyView::EVENT_WAIT_READY_OK, [](Study& v, const auto&) { send(v, ZelCMD::STUDY_NEXT_CARD); });
        r.insert(StudyView::EVENT_GO_LIBRARY, [](Study& v, const auto&) { send(v, ZelCMD::START_LIBRARY); });
        r.insert(StudyView::MAKE_SET_AIM, [](Study& v, const auto&) { v.makeSetAim(); });
        r.insert(StudyView::EVENT_CLICK_ENTER, [](Study& v, const auto&) { v.enterCard(); });
        r.insert(StudyView::EVENT_TIME_CLEAR, [](Study& v, const auto&) { v.eventTimeClear(); });
        r.insert(StudyView::EVENT_CLEAR_CARD, [](Study& v, const auto&) { v.clearCard(); });
        r.insert(StudyView::EVENT_CLEAR_CARD_FINISH, [](Study& v, const auto&) { send(v, ZelCMD::STUDY_NEXT_CARD); });
        r.insert(StudyView::EVENT_CHECK_ANSWER, [](Study& v, const auto&) { send(v, ZelCMD::STUDY_CHECK_ANSWER); });
        r.insert(StudyView::EVENT_MLINKER_YES, [](Study& v, const auto&) {
            v.disposeMainLinker();
            // Not tied to the view: the long-term start resets it.
            rt::Clock::instance().setTimeout(10, [] { mvc::Facade::instance().sendNotification(ZelCMD::STUDY_LONG); });
        });
        r.insert(StudyView::EVENT_MLINKER_NO, [](Study& v, const auto&) { v.disposeMainLinker(); });
        r.insert(StudyView::EVENT_SENTENCE_NOW, [](Study&, const auto&) {});
        r.insert(StudyView::EVENT_FADE_OUT_CARD, [](Study& v, const auto&) { v.fadeOutCard(); });
        r.insert(StudyView::EVENT_FADE_OUT_CARD_QUICK, [](Study& v, const auto&) { v.fadeQuickOutCard(); });
        r.insert(StudyView::EVENT_CARD_BG_ON, [](Study& v, const auto&) { v.setCardBgVisible(true); });
        r.insert(StudyView::EVENT_CARD_BG_OFF, [](Study& v, const auto&) { v.setCardBgVisible(false); });
        r.insert(StudyView::EVENT_DECK_ICON_UP, [](Study& v, const auto&) { v.iconGrow(false); });
        r.insert(StudyView::EVENT_DECK_ICON_INIT, [](Study& v, const auto&) { v.iconGrow(true); });
        r.insert(StudyView::EVENT_SEND_BUG_REPORT, [](Study& v, const korvane7::CustomEventData& e) {
            send(v, ZelCMD::COMMON_REQUEST,
                 CommonRequestData(CommonRequestData::BUG_REPORT, textOf(e.eventData), NextStep::BUG_SEND_OK));
        });
        r.insert(StudyView::EVENT_SEND_POINT_LIST, [](Study& v, const korvane7::CustomEventData& e) { points(v, e.eventData); });
        r.insert(StudyView::EVENT_SWIPE_CARD_ON, [](Study& v, const auto&) { v.swipeReviewCardOn(); });
        r.insert(StudyView::EVENT_SWIPE_CARD_OFF, [](Study& v, const auto&) { v.swipeReviewCardOff(); });
        return r;
    }();
    return routes;
}

Study::Study() {
    setName(QStringLiteral("study"));
    addEventListener(StudyView::CUSTOM_EVENT, this, &Study::studyCustomEH);
}

void Study::studyCustomEH(korvane7::CustomEvent& event) {
    const korvane7::CustomEventData* data = event.eventData();
    if (!data) return;
    Log::func(QStringLiteral("studyCustomEH"));
    Log::send(QStringLiteral("Event : ") + data->eventName);
    const auto& routes = StudyRoutes::table();
    const auto route = routes.constFind(data->eventName);
    if (route == routes.cend()) return;
    // Keep the event's data while a hook runs: the sender may be disposed by it.
    const korvane7::CustomEventData held = *data;
    (*route)(*this, held);
}

void Study::eventTimeClear() { Log::send(QStringLiteral("need programming")); }

void Study::send(const QString& name, std::any body) {
    if (m_disposed) return;
    mvc::Facade::instance().sendNotification(name, std::move(body));
}

void Study::showPoints(const std::any& payload) {
    const auto* list = std::any_cast<std::shared_ptr<QStringList>>(&payload);
    if (!list || !*list) return;
    const std::shared_ptr<QStringList> codes = *list;
    const PointData& points = ZelCtrl::gi().pointData;
    const qsizetype count = codes->size();
    for (qsizetype i = 0; i < count && !codes->isEmpty(); ++i) {
        const QString code = codes->takeFirst();
        const QPoint place = PointData::getPointPosition(code);
        addChild(std::make_shared<PointIcon>(points.getPointValue(code).toInt(), place.x(), place.y()));
        send(ZelCMD::STUDY_KEEP_POINT, code);
    }
}

void Study::dispose() {
    m_disposed = true;
    Section::dispose();
}

} // namespace zel
