#pragma once

#include "app/model/StudyInfoProxy.h"
#include "app/model/vo/InfoData.h"
#include "korvane7/viewComponent/Section.h"

namespace rt {
class Event;
}

namespace zel {

// The statistics screen's view component: its pages report by one bubbling event type
// (InfoView::EVENT) and this base turns each into its request (or the way back to the main menu).
// The forms decide which page is shown.
class StudyInfo : public korvane7::Section {
public:
    static inline const QString VIEW_NAME = QStringLiteral("studyInfo");
    using Rows = StudyInfoProxy::Rows;

    StudyInfo();

    virtual void goPrev() {}
    virtual void makeStudyInfo(const InfoData& data) { Q_UNUSED(data); }
    virtual void makeRankinfo(const Rows& rows) { Q_UNUSED(rows); }
    void removeEvents();
    void dispose() override;

protected:
    bool isDisposed() const { return m_disposed; }

private:
    void onEvent(rt::Event& event);

    bool m_listening = false;
    bool m_disposed = false;
};

} // namespace zel
