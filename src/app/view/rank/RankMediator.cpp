/*
 * Connects the shell's notes to the ranking view: it makes the view, registers it as a section and
 * maps each note it listens for to one call on the view.
 */
#include "app/view/rank/RankMediator.h"

#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/RankView.h"
#include "app/control/ScreenTable.h"
#include "app/view/rank/Rank.h"
#include "korvane7/system/Log.h"

namespace zel {

RankMediator::RankMediator() : AppMediator(NAME) {
    korvane7::Log::mvc(NAME);
    m_view = addSection(ScreenTable::makeViewAs<Rank>(ContentsType::RANK));
    // The handlers hold a plain reference; m_view keeps the object alive for them.
    Rank& view = *m_view;
    on(BaseView::PRESS_PREV, [&view] { view.goPrev(); });
    on(BaseView::SET_DELTA, [&view](const NoteReader& n) { view.changeScroll(n.intOr(0)); });
    on(RankView::MAKE_RANKING, [&view](const NoteReader& body) {
        // A body without ranking rows is ignored.
        if (const Rank::Rows* rows = body.record<Rank::Rows>()) view.makeRankinfo(*rows);
    });
    on(RankView::DISPOSE, [&view] { view.dispose(); });
}

} // namespace zel
