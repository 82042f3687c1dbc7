/*
 * Builds the phone's lesson list and tells a tap from a drag. setData stacks one row per lesson on
 * a single panel, registers each with the base through takeRow and then puts the panel under a
 * touch scroller. That scroller later answers isPick.
 */
#include "app/view/library/LibLesson.h"

#include "app/control/MenuControl.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/view/library/RowLesson.h"
#include "app/view/library/SelectNewType.h"
#include "runtime/display/Sprite.h"
#include "runtime/services/TouchScroller.h"

namespace zel {

LibLesson::LibLesson() : LessonPage(NAME, !ZelCtrl::gi().isGuest) {}

LibLesson::~LibLesson() = default;

void LibLesson::setData(const LibraryListData::Rows& rows) {
    // With no rows neither panel nor scroller is made, a state isPick allows for.
    if (rows.isEmpty() || isDisposed()) return;
    m_panel = std::make_shared<rt::Sprite>();
    m_panel->setName(QStringLiteral("panel"));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto row = std::make_shared<RowLesson>();
        row->setData(rows[i]);
        row->setX(ROW_X);
        // The first row stands at 0, the third at 146 * 2 = 292.
        row->setY(ROW_HEIGHT * static_cast<double>(i));
        takeRow(row);
        m_panel->addChild(row);
    }
    m_scroller = std::make_shared<rt::TouchScroller>();
    m_scroller->setName(QStringLiteral("scroller"));
    const SettingTouchScroll::Viewport list{0, 171, 750, 941};
    SettingTouchScroll::setDefault(*m_scroller, m_panel, *this, list, list);
    SettingTouchScroll::watchTapVersusDrag(*m_scroller);
    // The chooser, when open, stays above the list.
    if (chooser()) addChild(chooser());
}

// Without a scroller nothing can have been dragged, so the press counts as a pick.
bool LibLesson::isPick() const { return !m_scroller || SettingTouchScroll::isTap(*m_scroller); }

// The row is ignored because this start is not tied to one lesson.
void LibLesson::startLongStudy(const LessonRow&) { MenuControl::gi().startStudy(true); }

void LibLesson::dispose() {
    if (isDisposed()) return;
    LessonPage::dispose();
    m_scroller.reset();
    m_panel.reset();
}

} // namespace zel
