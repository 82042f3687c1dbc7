#include "app/view/info/StudyInfo.h"

#include "app/ZelFacade.h"
#include "app/consts/InfoView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/vo/InfoRequestData.h"
#include "korvane7/event/CustomEvent.h"

#include <QHash>

namespace zel {

namespace {

// The request each page event asks for; the week tab's events bear TOTAL but ask for the week.
const QHash<QString, uint>& requestOfEvent() {
    static const QHash<QString, uint> table = {
        {InfoView::EVENT_GO_RANKING, InfoRequestData::RANK_TODAY_ALL},
        {InfoView::EVENT_GO_RANKING_TODAY_TOP, InfoRequestData::RANK_TODAY_ALL},
        {InfoView::EVENT_GO_RANKING_TOTAL_TOP, InfoRequestData::RANK_WEEKLY_ALL},
        {InfoView::EVENT_GO_RANKING_TODAY_ME, InfoRequestData::RANK_TODAY_ME},
        {InfoView::EVENT_GO_RANKING_TOTAL_ME, InfoRequestData::RANK_WEEKLY_ME},
        {InfoView::EVENT_GO_INFO, InfoRequestData::STUDY},
    };
    return table;
}

} // namespace

StudyInfo::StudyInfo() {
    setName(VIEW_NAME);
    addEventListener(InfoView::EVENT, this, &StudyInfo::onEvent);
    m_listening = true;
}

void StudyInfo::onEvent(rt::Event& event) {
    const auto* custom = dynamic_cast<korvane7::CustomEvent*>(&event);
    const korvane7::CustomEventData* data = custom ? custom->eventData() : nullptr;
    if (!data || m_disposed) return;
    if (data->eventName == InfoView::EVENT_GO_PREV) {
        goPrev();
        return;
    }
    const auto kind = requestOfEvent().constFind(data->eventName);
    if (kind != requestOfEvent().cend())
        ZelFacade::gi().sendNotification(ZelCMD::STUDYINFO_REQUEST, InfoRequestData(*kind));
}

void StudyInfo::removeEvents() {
    if (m_listening) removeEventListener(InfoView::EVENT, this, &StudyInfo::onEvent);
    m_listening = false;
}

void StudyInfo::dispose() {
    if (m_disposed) return;
    m_disposed = true;
    removeEvents();
    removeChildren();
    korvane7::Section::dispose();
}

} // namespace zel
