/*
 * Turns emblem ids into overlay objects, stacks them as children and remembers them in m_emblems
 * so that dispose can end each one.
 */
#include "app/view/common/character/emblem/ChaEmblem.h"

#include "app/model/ZelCtrl.h"
#include "app/view/common/character/emblem/Emblem2018.h"
#include "app/view/common/character/emblem/EmblemChristmas.h"
#include "app/view/common/character/emblem/EmblemKivo.h"
#include "app/view/common/character/emblem/EmblemPet.h"
#include "runtime/core/Event.h"

namespace zel {

ChaEmblem::ChaEmblem() {
    setName(NAME);
}

ChaEmblem::~ChaEmblem() = default;

// The first matching branch decides, single ids before ranges, so a call makes at most one
// overlay.
void ChaEmblem::makeEmblem(uint emblemId, uint stage) {
    std::shared_ptr<EmblemItem> made;
    bool isKivo = false;
    if (emblemId == EmblemItem::CHRISTMAS) {
        made = std::make_shared<EmblemChristmas>(stage);
    } else if (emblemId == EmblemItem::EMBLEM_2018 || emblemId == EmblemItem::EMBLEM_2018_ALPHA) {
        made = std::make_shared<Emblem2018>(stage, emblemId == EmblemItem::EMBLEM_2018_ALPHA);
    } else if (emblemId >= EmblemKivo::FIRST_ID && emblemId <= EmblemKivo::LAST_ID) {
        made = std::make_shared<EmblemKivo>(emblemId, stage);
        isKivo = true;
    } else if (emblemId >= EmblemPet::FIRST_ID && emblemId <= EmblemPet::LAST_ID) {
        made = std::make_shared<EmblemPet>(emblemId, stage);
    }
    if (!made) return;
    addChild(made);
    m_emblems.append(made);
    // Sent once the overlay is in place, so a listener already finds it in emblems().
    if (isKivo && ZelCtrl::gi().isMobile) {
        rt::Event event(EmblemItem::EVENT_KIVO, true);
        dispatchEvent(event);
    }
}

void ChaEmblem::dispose() {
    // The copy keeps the overlays alive and the loop steady, even if disposing one leads back into
    // this layer.
    const auto emblems = m_emblems;
    m_emblems.clear();
    for (const auto& emblem : emblems) emblem->dispose();
    removeChildren();
    if (parent()) parent()->removeChild(this);
}

} // namespace zel
