/*
 * Lets the learner pick short-term or long-term study, or close the popup. A click only records
 * the choice and dispatches EVENT_DISPOSE; the study itself is started in dispose, which therefore
 * has to run after the click.
 */
#include "app/view/common/ChoiceStudyTypePopup.h"

#include "app/control/MenuControl.h"
#include "app/model/ZelCtrl.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/MouseEvent.h"

namespace zel {

ChoiceStudyTypePopup::ChoiceStudyTypePopup() : SymbolView(QStringLiteral("ChoiceStudyTypePopup")) {
    m_dStudyBtn = part(QStringLiteral("dStudyBtn"));
    m_lStudyBtn = part(QStringLiteral("lStudyBtn"));
    m_closeBtn = part(QStringLiteral("closeBtn"));
    arm(m_dStudyBtn);
    arm(m_lStudyBtn);
    arm(m_closeBtn);
    m_armed = true;
    // When short-term study is impossible its button stays visible but dimmed and deaf to the
    // mouse, children included.
    if (ZelCtrl::gi().isImpossibleDstudy()) {
        m_dStudyBtn->setAlpha(UNAVAILABLE_ALPHA);
        if (auto button = std::dynamic_pointer_cast<rt::InteractiveObject>(m_dStudyBtn)) {
            button->setMouseEnabled(false);
            if (auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_dStudyBtn))
                container->setMouseChildren(false);
        }
    }
}

void ChoiceStudyTypePopup::arm(const std::shared_ptr<rt::DisplayObject>& button) {
    if (button) button->addEventListener(rt::MouseEvent::CLICK, this, &ChoiceStudyTypePopup::onClick);
}

void ChoiceStudyTypePopup::disarm() {
    m_armed = false;
    for (const auto& button : {m_dStudyBtn, m_lStudyBtn, m_closeBtn})
        if (button) button->removeEventListener(rt::MouseEvent::CLICK, this, &ChoiceStudyTypePopup::onClick);
}

void ChoiceStudyTypePopup::onClick(rt::MouseEvent& event) {
    if (!m_armed) return;
    const auto* pressed = event.currentTarget();
    // Disarming before the dispatch lets one click count: a second one finds m_armed false and
    // returns.
    disarm();
    if (pressed == m_dStudyBtn.get()) m_choice = SHORT_TERM;
    else if (pressed == m_lStudyBtn.get()) m_choice = LONG_TERM;
    else m_choice = NONE;
    dispatchEvent(EVENT_DISPOSE);
}

void ChoiceStudyTypePopup::dispose() {
    if (isDisposed()) return;
    disarm();
    removeChildren();
    // The choice is copied and cleared before a study starts, so a dispose call arriving during
    // startStudy would not start another. NONE starts nothing.
    const Choice chosen = m_choice;
    m_choice = NONE;
    if (chosen == SHORT_TERM) MenuControl::gi().startStudy();
    else if (chosen == LONG_TERM) MenuControl::gi().startStudy(true);
    SymbolView::dispose();
}

} // namespace zel
