#include "app/view/info/StudyInfoMobile.h"

#include "app/ZelFacade.h"
#include "app/consts/ZelCMD.h"
#include "app/view/info/RankinfoPage.h"
#include "app/view/info/StudyInfoPage.h"

namespace zel {

StudyInfoMobile::StudyInfoMobile() = default;
StudyInfoMobile::~StudyInfoMobile() = default;

void StudyInfoMobile::goPrev() {
    if (isDisposed()) return;
    ZelFacade::gi().sendNotification(ZelCMD::START_FRONT);
}

void StudyInfoMobile::makeStudyInfo(const InfoData& data) {
    if (isDisposed()) return;
    if (m_currentSection) m_currentSection->dispose();
    m_studyPage = std::make_shared<StudyInfoPage>();
    addChild(m_studyPage);
    m_studyPage->setData(data);
    m_currentSection = m_studyPage;
}

void StudyInfoMobile::makeRankinfo(const Rows& rows) {
    if (isDisposed()) return;
    if (!m_rankPage || m_currentSection != m_rankPage) {
        if (m_currentSection) m_currentSection->dispose();
        m_rankPage = std::make_shared<RankinfoPage>();
        addChild(m_rankPage);
    }
    m_rankPage->setData(rows);
    m_currentSection = m_rankPage;
}

void StudyInfoMobile::dispose() {
    if (isDisposed()) return;
    removeEvents();
    if (m_currentSection) m_currentSection->dispose();
    if (m_studyPage) m_studyPage->dispose();
    if (m_rankPage) m_rankPage->dispose();
    m_currentSection.reset();
    m_studyPage.reset();
    m_rankPage.reset();
    StudyInfo::dispose();
}

} // namespace zel
