#include "app/view/info/StudyInfo.h"

#include "app/ZelFacade.h"
#include "app/consts/InfoView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/vo/InfoRequestData.h"
#include "app/view/info/RankinfoPage.h"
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

StudyInfo::~StudyInfo() = default;

void StudyInfo::goPrev() {
    if (!m_disposed) ZelFacade::gi().sendNotification(ZelCMD::START_FRONT);
}

void StudyInfo::makeStudyInfo(const InfoData& data) {
    if (m_disposed) return;
    if (m_currentSection) m_currentSection->dispose();
    m_studyPage = newStudyPage(data);
    m_currentSection = m_studyPage;
}

void StudyInfo::makeRankinfo(const Rows& rows) {
    if (m_disposed) return;
    if (!m_rankPage || m_currentSection != m_rankPage) {
        if (m_currentSection) m_currentSection->dispose();
        m_rankPage = std::make_shared<RankinfoPage>();
        placeRankPage(*m_rankPage);
        addChild(m_rankPage);
    }
    m_rankPage->setData(rows);
    m_currentSection = m_rankPage;
}

void StudyInfo::removeEvents() {
    if (m_listening) removeEventListener(InfoView::EVENT, this, &StudyInfo::onEvent);
    m_listening = false;
}

void StudyInfo::dispose() {
    if (m_disposed) return;
    m_disposed = true;
    removeEvents();
    for (const auto& page : {m_currentSection, m_studyPage, std::shared_ptr<korvane7::Section>(m_rankPage)})
        if (page) page->dispose();
    m_currentSection.reset();
    m_studyPage.reset();
    m_rankPage.reset();
    removeChildren();
    korvane7::Section::dispose();
}

} // namespace zel
