#include "app/view/study/template/ReviewDesktop.h"

#include "app/model/ZelCtrl.h"
#include "app/view/study/template/component/MorePanel.h"
#include "app/view/study/template/component/ReviewKeyHelp.h"
#include "app/view/study/template/component/ReviewScramble.h"
#include "app/view/study/template/component/ReviewWriteDesktop.h"

namespace zel {

const ReviewLayout& ReviewDesktop::desktopLayout() {
    // The word centred in the upper half of the desktop card face; the badge stays put; the practice
    // opens by its button only.
    static const ReviewLayout desktop{SYMBOL, 400, 320, {50, 40}, {34, 25}, std::nullopt, true, false,
                                      ReviewScramble::desktopLayout(), false, MorePanel::desktopLayout()};
    return desktop;
}

ReviewDesktop::ReviewDesktop() : Review(desktopLayout()) {}

std::shared_ptr<ReviewWrite> ReviewDesktop::makeWriteView() const { return std::make_shared<ReviewWriteDesktop>(); }

bool ReviewDesktop::init() {
    if (!Review::init()) return false;
    if (!ZelCtrl::gi().isDesktopPlatform()) return true;
    isPressKeyEnabled = true;
    if (!isWriteMode()) {
        m_keyHelp = std::make_shared<ReviewKeyHelp>();
        m_keyHelp->setPosition(KEY_HELP_X, KEY_HELP_Y);
        addChild(m_keyHelp);
    }
    return true;
}

void ReviewDesktop::pressEnter() {
    // In write mode Enter belongs to the typing.
    if (!isPressKeyEnabled || isWriteMode() || isBlockComplete() || isDisposed()) return;
    isLockEvent = true;
    studyOk(false);
}

void ReviewDesktop::pressEtc(int keyCode) {
    if (!takesKeys() || isDisposed()) return;
    if (keyCode == KEY_0 || keyCode == PAD_0) {
        toggleStar();
        return;
    }
    if (isWriteMode()) return;
    if (keyCode == KEY_RIGHT) {
        // Also on the wave's last card, whose next button is hidden: it comes again.
        if (ZelCtrl::gi().studyType == ZelCtrl::STUDY_TYPE_DEFAULT) nextCard();
    } else if (keyCode == KEY_SPACE) {
        onTouch();
    }
}

void ReviewDesktop::scrollEH(double delta) {
    if (morePanel() && !morePanel()->isDisposed()) morePanel()->scrollEH(delta);
}

void ReviewDesktop::dispose() {
    if (isDisposed()) return;
    if (m_keyHelp) m_keyHelp->dispose();
    m_keyHelp.reset();
    Review::dispose();
}

} // namespace zel
