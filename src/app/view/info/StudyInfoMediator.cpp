/*
 * Connects notifications to the statistics view, which is created and handed to the shell before
 * the routes are set. The handlers hold a plain reference to the view, kept alive by m_view even
 * after DISPOSE.
 */
#include "app/view/info/StudyInfoMediator.h"

#include "app/consts/ContentsType.h"
#include "app/control/ScreenTable.h"
#include "app/consts/BaseView.h"
#include "app/consts/InfoView.h"
#include "app/view/info/StudyInfo.h"

namespace zel {

StudyInfoMediator::StudyInfoMediator() : AppMediator(NAME) {
    m_view = addSection(ScreenTable::makeViewAs<StudyInfo>(ContentsType::STUDYINFO));
    StudyInfo& view = *m_view;
    on(BaseView::PRESS_PREV, [&view] { view.goPrev(); });
    on(InfoView::MAKE_INFO, [&view](const NoteReader& body) {
        // A body without an InfoData record leaves the page on show as it is.
        if (const InfoData* data = body.record<InfoData>()) view.makeStudyInfo(*data);
    });
    on(InfoView::MAKE_RANKING, [&view](const NoteReader& body) {
        if (const StudyInfo::Rows* rows = body.record<StudyInfo::Rows>()) view.makeRankinfo(*rows);
    });
    on(InfoView::DISPOSE, [&view] { view.dispose(); });
}

} // namespace zel
