/*
 * Shows the desktop background as frames of drawn clips: the skin is picked once, when it is
 * built, and study(), review() and longStudy() switch the main clip afterwards. It starts in the
 * study look.
 */
#include "app/view/study/StudyBackGroundDesktop.h"

#include "app/model/ZelCtrl.h"

#include <algorithm>

namespace zel {

StudyBackGroundDesktop::StudyBackGroundDesktop() : SymbolView(QStringLiteral("StudyBackGroundDesktop")) {
    setMouseEnabled(false);
    setMouseChildren(false);
    m_bg = part<rt::MovieClip>(QStringLiteral("bg"));
    // Frames count from 1, so a skin type of 0 takes frame 1.
    const int skin = int(std::max(1u, ZelCtrl::gi().skinType));
    for (const QString& name : {QStringLiteral("skin01"), QStringLiteral("skin02")})
        part<rt::MovieClip>(name)->gotoAndStop(skin);
    study();
}

void StudyBackGroundDesktop::study() { m_bg->gotoAndStop(FRAME_STUDY); }
void StudyBackGroundDesktop::review() { m_bg->gotoAndStop(FRAME_REVIEW); }
void StudyBackGroundDesktop::longStudy() { m_bg->gotoAndStop(FRAME_LONG); }
int StudyBackGroundDesktop::frame() const { return m_bg->currentFrame(); }

} // namespace zel
