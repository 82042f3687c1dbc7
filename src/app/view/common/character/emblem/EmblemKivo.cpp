/*
 * Shows one badge tier by stopping both variants on the id's frame, then places the first variant
 * where the stage has an entry.
 */
#include "app/view/common/character/emblem/EmblemKivo.h"

#include "app/model/ZelCtrl.h"
#include "app/view/common/character/emblem/EmblemPlaces.h"
#include "runtime/display/MovieClip.h"

namespace zel {

EmblemKivo::EmblemKivo(uint emblemId, uint stage) : EmblemItem(NAME) {
    m_first = part<rt::MovieClip>(QStringLiteral("firstMc"));
    m_second = part<rt::MovieClip>(QStringLiteral("secondMc"));
    // FIRST_ID - 1 is 9, so id 10 gives frame 1 and id 19 gives frame 10.
    const int frame = static_cast<int>(emblemId) - static_cast<int>(FIRST_ID - 1);
    m_first->gotoAndStop(frame);
    m_second->gotoAndStop(frame);
    const auto place = EmblemPlaces::of(EmblemPlaces::Overlay::Kivo, stage, ZelCtrl::gi().isMobile);
    if (!place) return;
    applyPlace(*m_first, *place);
    // Reached only with a table entry; otherwise both variants stay as drawn.
    removeChild(m_second);
}

EmblemKivo::~EmblemKivo() = default;

void EmblemKivo::dispose() {
    disposeParts();
}

} // namespace zel
