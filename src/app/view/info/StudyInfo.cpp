/*
 * Turns page events into requests and replies into pages. The constructor's routes send a
 * STUDYINFO_REQUEST or go back, and the two make methods swap the page on show. m_currentSection
 * tells which page that is, while m_studyPage and m_rankPage may still hold one already disposed.
 */
#include "app/view/info/StudyInfo.h"

#include "app/consts/InfoView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/vo/InfoRequestData.h"
#include "app/view/info/RankinfoPage.h"

#include <utility>

namespace zel {

StudyInfo::StudyInfo() : ScreenView(VIEW_NAME, InfoView::EVENT) {
    route(InfoView::EVENT_GO_PREV, [this] { goPrev(); });
    // The request each page event asks for; the week tab's events bear TOTAL but ask for the week.
    const std::pair<QString, uint> requests[] = {
        {InfoView::EVENT_GO_RANKING, InfoRequestData::RANK_TODAY_ALL},
        {InfoView::EVENT_GO_RANKING_TODAY_TOP, InfoRequestData::RANK_TODAY_ALL},
        {InfoView::EVENT_GO_RANKING_TOTAL_TOP, InfoRequestData::RANK_WEEKLY_ALL},
        {InfoView::EVENT_GO_RANKING_TODAY_ME, InfoRequestData::RANK_TODAY_ME},
        {InfoView::EVENT_GO_RANKING_TOTAL_ME, InfoRequestData::RANK_WEEKLY_ME},
        {InfoView::EVENT_GO_INFO, InfoRequestData::STUDY},
    };
    // The kind is captured by value because the table is gone once the constructor returns.
    for (const auto& [event, kind] : requests)
        route(event, [kind] { send(ZelCMD::STUDYINFO_REQUEST, InfoRequestData(kind)); });
}

StudyInfo::~StudyInfo() = default;

void StudyInfo::goPrev() {
    if (!isDisposed()) send(ZelCMD::START_FRONT);
}

void StudyInfo::makeStudyInfo(const InfoData& data) {
    if (isDisposed()) return;
    if (m_currentSection) m_currentSection->dispose();
    m_studyPage = newStudyPage(data);
    m_currentSection = m_studyPage;
}

void StudyInfo::makeRankinfo(const Rows& rows) {
    if (isDisposed()) return;
    // A ranking page left behind by makeStudyInfo is disposed but still held, so being non-null is
    // not enough: it must also be the current one to be refilled.
    if (!m_rankPage || m_currentSection != m_rankPage) {
        if (m_currentSection) m_currentSection->dispose();
        m_rankPage = std::make_shared<RankinfoPage>();
        placeRankPage(*m_rankPage);
        addChild(m_rankPage);
    }
    m_rankPage->setData(rows);
    m_currentSection = m_rankPage;
}

void StudyInfo::dispose() {
    if (isDisposed()) return;
    stopHearingPages();
    // The current page is normally also one of the other two, so it is disposed twice here; this
    // relies on a page ignoring a repeated dispose, as StudyInfoPage does.
    for (const auto& page : {m_currentSection, m_studyPage, std::shared_ptr<korvane7::Section>(m_rankPage)})
        if (page) page->dispose();
    m_currentSection.reset();
    m_studyPage.reset();
    m_rankPage.reset();
    ScreenView::dispose();
}

} // namespace zel
