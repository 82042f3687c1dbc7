#pragma once

#include "app/model/StudyInfoProxy.h"
#include "app/model/vo/InfoData.h"
#include "app/view/kit/ScreenView.h"

#include <memory>

namespace zel {

class RankinfoPage;

// The statistics screen's view component: its pages report by one bubbling event type
// (InfoView::EVENT) and this base turns each into its request (or the way back to the main menu).
// It shows one page at a time: every statistics reply a new statistics page of the form, a ranking
// reply refills the ranking page while it is shown (its tab and my-rank state stay) and builds one
// otherwise. The forms make the statistics page and place the ranking page.
class StudyInfo : public ScreenView {
public:
    static inline const QString VIEW_NAME = QStringLiteral("studyInfo");
    using Rows = StudyInfoProxy::Rows;

    StudyInfo();
    ~StudyInfo() override;

    // Both forms lead back to the main menu.
    virtual void goPrev();
    void makeStudyInfo(const InfoData& data);
    void makeRankinfo(const Rows& rows);
    void dispose() override;

    const std::shared_ptr<korvane7::Section>& currentSection() const { return m_currentSection; }
    const std::shared_ptr<korvane7::Section>& studyPage() const { return m_studyPage; }
    const std::shared_ptr<RankinfoPage>& rankPage() const { return m_rankPage; }

protected:
    // A new statistics page of the form, on this view and filled from the record.
    virtual std::shared_ptr<korvane7::Section> newStudyPage(const InfoData& data) = 0;
    // Where the form puts the shared ranking page (the phone: as drawn).
    virtual void placeRankPage(RankinfoPage& page) { Q_UNUSED(page); }

private:
    std::shared_ptr<korvane7::Section> m_currentSection;
    std::shared_ptr<korvane7::Section> m_studyPage;
    std::shared_ptr<RankinfoPage> m_rankPage;
};

} // namespace zel
