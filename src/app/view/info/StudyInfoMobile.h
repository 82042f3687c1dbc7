#pragma once

#include "app/view/info/StudyInfo.h"

#include <memory>

namespace zel {

class RankinfoPage;
class StudyInfoPage;

// The statistics screen's phone form: one page at a time. Every statistics reply shows a new
// statistics page; a ranking reply refills the ranking page while it is shown (its tab and
// my-rank state stay) and builds one otherwise. The back key and both back buttons lead to the
// main menu.
class StudyInfoMobile : public StudyInfo {
public:
    StudyInfoMobile();
    ~StudyInfoMobile() override;

    void goPrev() override;
    void makeStudyInfo(const InfoData& data) override;
    void makeRankinfo(const Rows& rows) override;
    void dispose() override;

    const std::shared_ptr<korvane7::Section>& currentSection() const { return m_currentSection; }
    const std::shared_ptr<StudyInfoPage>& studyPage() const { return m_studyPage; }
    const std::shared_ptr<RankinfoPage>& rankPage() const { return m_rankPage; }

private:
    std::shared_ptr<korvane7::Section> m_currentSection;
    std::shared_ptr<StudyInfoPage> m_studyPage;
    std::shared_ptr<RankinfoPage> m_rankPage;
};

} // namespace zel
