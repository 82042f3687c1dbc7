/*
 * Keeps the clip's frame, the browsed number and ZelCtrl::avatarType in step.
 */
#include "app/view/mypage/AvatarBrowser.h"

#include "app/model/ZelCtrl.h"
#include "runtime/display/MovieClip.h"

namespace zel {

void AvatarBrowser::show(unsigned number) {
    const int frames = m_clip ? m_clip->totalFrames() : 0;
    // Without a clip frames is 0, so every number becomes 1.
    if (number < 1 || int(number) > frames) number = 1;
    m_number = number;
    ZelCtrl::gi().avatarType = number;
    if (m_clip) m_clip->gotoAndStop(int(number));
}

} // namespace zel
