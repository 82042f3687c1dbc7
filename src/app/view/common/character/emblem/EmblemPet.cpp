/*
 * Picks the pet by frame in both its left-facing and right-facing drawings, then lets the stage's
 * table entry choose the facing, size and position.
 */
#include "app/view/common/character/emblem/EmblemPet.h"

#include "app/model/ZelCtrl.h"
#include "app/view/common/character/emblem/EmblemPlaces.h"
#include "runtime/display/MovieClip.h"

namespace zel {

EmblemPet::EmblemPet(uint emblemId, uint stage) : EmblemItem(NAME) {
    m_petMc = part<rt::MovieClip>(QStringLiteral("petMc"));
    m_petMcRight = part<rt::MovieClip>(QStringLiteral("petMcRight"));
    // FIRST_ID - 1 is 19, so id 20 gives frame 1 and id 29 gives frame 10.
    const int frame = static_cast<int>(emblemId) - static_cast<int>(FIRST_ID - 1);
    m_petMc->gotoAndStop(frame);
    m_petMcRight->gotoAndStop(frame);
    const auto place = EmblemPlaces::of(EmblemPlaces::Overlay::Pet, stage, ZelCtrl::gi().isMobile);
    if (!place) return;
    if (place->look == EmblemPlace::Look::Right) {
        m_petMc->setVisible(false);
        m_petMcRight->setVisible(true);
    }
    // Both drawings take the same place, whichever is shown, so the facing never changes the
    // position.
    applyPlace(*m_petMc, *place);
    applyPlace(*m_petMcRight, *place);
}

EmblemPet::~EmblemPet() = default;

void EmblemPet::dispose() {
    disposeParts();
}

} // namespace zel
