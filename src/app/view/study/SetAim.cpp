/*
 * Shows a row for each offered aim and turns the chosen one into an addition to today's aim. The
 * constructor swaps the drawn options for live SetAimRow objects; a press on a row only moves the
 * choice, and OK stores the new total and reports the chosen number.
 */
#include "app/view/study/SetAim.h"

#include "app/consts/StudyView.h"
#include "app/control/MenuControl.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/SoundEffect.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
const QString FROM_SET_AIM = QStringLiteral("SetAim");
} // namespace

// --- SetAim

SetAim::SetAim() : StudyStepView(QStringLiteral("SetAim")) {
    part<rt::TextField>(QStringLiteral("mentDefaultTf"))->setText(QString::number(AIMS.first()) + QStringLiteral("으로 설정됩니다."));
    for (int i = 0; i < AIMS.size(); ++i) {
        // The drawn option gives way to the row object at its place.
        const QString name = QStringLiteral("word%1").arg(i);
        // The row enters at the drawn option's depth before that option is removed: its index can
        // only be read while it is still a child, and the stacking order of the other parts stays
        // as drawn.
        const auto drawn = part(name);
        auto row = std::make_shared<SetAimRow>();
        row->setName(name);
        row->setPosition(drawn->x(), drawn->y());
        addChildAt(row, getChildIndex(drawn.get()));
        removeChild(drawn);
        row->setAim(AIMS[i]);
        m_rows.append(row);
        arm(row);
    }
    m_okBtn = part(QStringLiteral("okBtn"));
    arm(m_okBtn);
    m_rows.first()->select();
    m_selectAim = AIMS.first();
}

void SetAim::onClick(const rt::EventDispatcher* pressed) {
    if (pressed == m_okBtn.get()) {
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.isNeedSetAim = false;
        // Stored before the report, because Study reads todayAim() while handling the event. With
        // an aim of 100 and a choice of 80, the total becomes 180 and the event carries "80".
        ctrl.setTodayAim(ctrl.todayAim() + m_selectAim);
        ctrl.fromWhere = FROM_SET_AIM;
        disarm(m_okBtn); // a second press sends nothing
        report(StudyView::EVENT_SET_AIM_OK, QString::number(m_selectAim));
        return;
    }
    for (const auto& row : m_rows) {
        if (row.get() != pressed) continue;
        for (const auto& other : m_rows) other->unSelect();
        row->select();
        m_selectAim = row->getAimValue();
    }
}

void SetAim::dispose() {
    if (isDisposed()) return;
    for (const auto& row : m_rows) row->dispose();
    m_rows.clear();
    StudyStepView::dispose();
}

} // namespace zel
