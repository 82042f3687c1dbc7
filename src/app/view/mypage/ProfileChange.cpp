#include "app/view/mypage/ProfileChange.h"

#include "app/view/common/ScrollPane.h"
#include "runtime/display/MouseEvent.h"

namespace zel {

ProfileChange::ProfileChange() : MyInfoForm(QStringLiteral("ProfileChange")) {
    m_closeBtn = part(QStringLiteral("closeBtn"));
    m_closeBtn->addEventListener(rt::MouseEvent::CLICK, this, &ProfileChange::onClose);
    ScrollPane::Numbers numbers;
    numbers.stepSize = STEP;
    numbers.wheelMinRows = 0;
    numbers.originY = TOP_Y;
    numbers.barPlace = {BAR_X, BAR_Y};
    numbers.trackLength = BAR_RANGE;
    numbers.barLook = 2;
    // The content is the form's own clip, left where the drawing places it until the first move.
    m_pane = std::make_shared<ScrollPane>(numbers, nullptr, content());
    m_pane->setMaximum(LAST_POSITION);
    addChildAt(m_pane, getChildIndex(m_closeBtn.get()));
}

ProfileChange::~ProfileChange() = default;

void ProfileChange::scrollEH(int delta) {
    if (isDisposed()) return;
    m_pane->scrollEH(delta);
}

// The password section is at the form's end: it comes into view.
void ProfileChange::onPasswordFocus() {
    if (!isDisposed()) m_pane->scrollTo(LAST_POSITION);
}

void ProfileChange::onClose() {
    const auto self = sharedAs<ProfileChange>();
    dispose();
}

void ProfileChange::dispose() {
    if (isDisposed()) return;
    const auto self = sharedAs<ProfileChange>();
    dispatchEvent(EVENT_CLOSE_PROFILE, true);
    m_closeBtn->removeEventListener(rt::MouseEvent::CLICK, this, &ProfileChange::onClose);
    m_pane->dispose();
    MyInfoForm::dispose();
}

} // namespace zel
