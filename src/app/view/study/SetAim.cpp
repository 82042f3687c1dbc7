#include "app/view/study/SetAim.h"

#include "app/ZelCtrl.h"
#include "app/consts/StudyView.h"
#include "app/control/MenuControl.h"
#include "app/view/common/SoundEffect.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
const QString FROM_SET_AIM = QStringLiteral("SetAim");
// The chosen look's frame is the value's place in this list.
const QStringList FRAME_OF = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("80"),
                              QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300")};
} // namespace

// --- SetAimRow

SetAimRow::SetAimRow() : SymbolView(QStringLiteral("SetAimRow")) {
    m_field = part<rt::TextField>(QStringLiteral("field"));
    m_bg = part<rt::MovieClip>(QStringLiteral("bg"));
    m_field->setMouseEnabled(false);
    setMouseChildren(false); // the whole row takes the tap
}

void SetAimRow::setAim(int value) { m_field->setText(QString::number(value)); }

void SetAimRow::select(int value) {
    const QString key = value == 0 ? m_field->text() : QString::number(value);
    const qsizetype frame = FRAME_OF.lastIndexOf(key);
    m_bg->gotoAndStop(frame > 1 ? int(frame) : 1);
}

void SetAimRow::unSelect() { m_bg->gotoAndStop(1); }

int SetAimRow::getAimValue() const { return m_field->text().toInt(); }

int SetAimRow::frame() const { return m_bg->currentFrame(); }

// --- SetAim

SetAim::SetAim() : StudyStepView(QStringLiteral("SetAim")) {
    part<rt::TextField>(QStringLiteral("mentDefaultTf"))->setText(QString::number(AIMS.first()) + QStringLiteral("으로 설정됩니다."));
    for (int i = 0; i < AIMS.size(); ++i) {
        // The drawn option gives way to the row object at its place.
        const QString name = QStringLiteral("word%1").arg(i);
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

// --- PopupFinishAim

PopupFinishAim::PopupFinishAim() : StudyStepView(QStringLiteral("PopupFinishAim")) {
    m_goMainBtn = part(QStringLiteral("goMainBtn"));
    m_continueBtn = part(QStringLiteral("goStudyContinueBtn"));
    m_motions.addBtns({m_goMainBtn, m_continueBtn});
    arm(m_goMainBtn);
    arm(m_continueBtn);
    m_claps = std::make_shared<SoundEffect>(SoundEffect::CLAPS);
    m_claps->play();
}

PopupFinishAim::~PopupFinishAim() = default;

void PopupFinishAim::onClick(const rt::EventDispatcher* pressed) {
    if (pressed == m_goMainBtn.get()) {
        disarmAll();
        MenuControl::gi().goFront();
    } else if (pressed == m_continueBtn.get()) {
        disarmAll();
        report(StudyView::MAKE_SET_AIM);
    }
}

void PopupFinishAim::dispose() {
    if (isDisposed()) return;
    if (m_claps) m_claps->stop();
    m_claps.reset();
    m_motions.removeBtns();
    StudyStepView::dispose();
}

} // namespace zel
