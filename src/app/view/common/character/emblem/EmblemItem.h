#pragma once

#include "app/view/kit/SymbolPartsOf.h"
#include "runtime/display/Sprite.h"

#include <QString>

namespace zel {

struct EmblemPlace;

// The base of the emblem overlays drawn over a costume figure: the emblem ids the service sends,
// the stages (screens) an overlay can sit on, and the common way an overlay takes its size and place.
// Each overlay stands on its own symbol (named after it) and ends by the kit's disposeParts().
class EmblemItem : public rt::Sprite, public SymbolPartsOf {
public:
    // Emblem ids. 6 (the Christmas overlay) has no name of its own.
    static constexpr uint CHRISTMAS = 6;
    static constexpr uint EMBLEM_2018 = 7;
    static constexpr uint EMBLEM_2018_ALPHA = 8;
    static constexpr uint KIVO_ST_4 = 10;
    static constexpr uint KIVO_ST_3 = 11;
    static constexpr uint KIVO_ST_2 = 12;
    static constexpr uint KIVO_ST_1 = 13;
    static constexpr uint KIVO_SP_4 = 14;
    static constexpr uint KIVO_SP_3 = 15;
    static constexpr uint KIVO_SP_2 = 16;
    static constexpr uint KIVO_SP_1 = 17;
    static constexpr uint KIVO_GS_2 = 18;
    static constexpr uint KIVO_GS_1 = 19;
    static constexpr uint CAT_RUSSIAN = 20;
    static constexpr uint CAT_SCOTTISH = 21;
    static constexpr uint CAT_SIAM = 22;
    static constexpr uint DOG_CHIHUA = 23;
    static constexpr uint DOG_CORGI = 24;
    static constexpr uint DOG_FRENCH = 25;
    static constexpr uint DOG_MARTI = 26;
    static constexpr uint DOG_POME = 27;
    static constexpr uint DOG_POODLE = 28;
    static constexpr uint DOG_SHIBA = 29;

    // Stages: the screen an overlay sits on.
    static constexpr uint STAGE_FRONT = 1;
    static constexpr uint STAGE_STUDY = 2;
    static constexpr uint STAGE_COMMU_ROW_VIEW = 3;
    static constexpr uint STAGE_COMMU_ROW = 4;
    static constexpr uint STATE_COMMU_LIST = 5;
    static constexpr uint STAGE_COMMU_COMMENT = 6;
    static constexpr uint STAGE_COMMU_WRITE = 7;
    static constexpr uint STAGE_RANK = 8;
    static constexpr uint STAGE_MYPAGE = 9;

    // Bubbled by the emblem container when a partner badge goes onto a phone figure.
    static inline const QString EVENT_KIVO = QStringLiteral("EVENT_KIVO");

    ~EmblemItem() override;

    // Overlays take their children and themselves off here; the base has nothing to let go.
    virtual void dispose();

protected:
    // Builds the overlay's symbol into it and names it after the symbol.
    explicit EmblemItem(const QString& symbol);
    // Sizes and places `target` as `place` says, turning it when the place says mirrored.
    static void applyPlace(rt::DisplayObject& target, const EmblemPlace& place);
};

} // namespace zel
