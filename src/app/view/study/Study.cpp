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

uint numberOf(const std::any& data, uint fallback) {
    if (const auto* u = std::any_cast<uint>(&data)) return *u;
    if (const auto* i = std::any_cast<int>(&data)) return uint(*i);
    if (const auto* t = std::any_cast<QString>(&data)) return t->toUInt();
    return fallback;
}

QString textOfData(const std::any& data) {
    if (const auto* t = std::any_cast<QString>(&data)) return *t;
    if (const auto* u = std::any_cast<uint>(&data)) return QString::number(*u);
    if (const auto* i = std::any_cast<int>(&data)) return QString::number(*i);
    return {};
}
} // namespace

Study::Study() : ScreenView(QStringLiteral("study"), StudyView::CUSTOM_EVENT) {
    route(StudyView::EVENT_CHANGE_BG,
          [this](const Event& e) { setCardBgType(int(numberOf(e.eventData, StudyView::BG_STUDY))); });
    route(StudyView::EVENT_SET_AIM_OK, [this](const Event& e) {
        send(ZelCMD::COMMON_REQUEST,
             CommonRequestData(CommonRequestData::AIM, textOfData(e.eventData), QString::number(ZelCtrl::gi().todayAim()),
                               NextStep::STAND_WAVE));
    });
    route(StudyView::EVENT_GO_STAND_WAVE, [this] { send(ZelCMD::STUDY_STAND_WAVE); });
    route(StudyView::EVENT_VIEW_AIM_OK, [this] { send(ZelCMD::STUDY_STAND_WAVE); });
    route(StudyView::EVENT_WAIT_READY_OK, [this] { send(ZelCMD::STUDY_NEXT_CARD); });
    route(StudyView::EVENT_GO_LIBRARY, [this] { send(ZelCMD::START_LIBRARY); });
    route(StudyView::MAKE_SET_AIM, [this] { makeSetAim(); });
    route(StudyView::EVENT_CLICK_ENTER, [this] { enterCard(); });
    route(StudyView::EVENT_TIME_CLEAR, [this] { eventTimeClear(); });
    route(StudyView::EVENT_CLEAR_CARD, [this] { clearCard(); });
    route(StudyView::EVENT_CLEAR_CARD_FINISH, [this] { send(ZelCMD::STUDY_NEXT_CARD); });
    route(StudyView::EVENT_CHECK_ANSWER, [this] { send(ZelCMD::STUDY_CHECK_ANSWER); });
    route(StudyView::EVENT_MLINKER_YES, [this] {
        disposeMainLinker();
        // Not tied to the view: the long-term start resets it.
        rt::Clock::instance().setTimeout(10, [] { mvc::Facade::instance().sendNotification(ZelCMD::STUDY_LONG); });
    });
    route(StudyView::EVENT_MLINKER_NO, [this] { disposeMainLinker(); });
    route(StudyView::EVENT_SENTENCE_NOW, [] {});
    route(StudyView::EVENT_FADE_OUT_CARD, [this] { fadeOutCard(); });
    route(StudyView::EVENT_FADE_OUT_CARD_QUICK, [this] { fadeQuickOutCard(); });
    route(StudyView::EVENT_CARD_BG_ON, [this] { setCardBgVisible(true); });
    route(StudyView::EVENT_CARD_BG_OFF, [this] { setCardBgVisible(false); });
    route(StudyView::EVENT_DECK_ICON_UP, [this] { iconGrow(false); });
    route(StudyView::EVENT_DECK_ICON_INIT, [this] { iconGrow(true); });
    route(StudyView::EVENT_SEND_BUG_REPORT, [this](const Event& e) {
        send(ZelCMD::COMMON_REQUEST,
             CommonRequestData(CommonRequestData::BUG_REPORT, textOfData(e.eventData), NextStep::BUG_SEND_OK));
    });
    route(StudyView::EVENT_SEND_POINT_LIST, [this](const Event& e) { showPoints(e.eventData); });
    route(StudyView::EVENT_SWIPE_CARD_ON, [this] { swipeReviewCardOn(); });
    route(StudyView::EVENT_SWIPE_CARD_OFF, [this] { swipeReviewCardOff(); });
}

void Study::heard(const Event& event) {
    Log::func(QStringLiteral("studyCustomEH"));
    Log::send(QStringLiteral("Event : ") + event.eventName);
}

void Study::eventTimeClear() { Log::send(QStringLiteral("need programming")); }

void Study::send(const QString& name, std::any body) {
    if (isDisposed()) return;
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

} // namespace zel
