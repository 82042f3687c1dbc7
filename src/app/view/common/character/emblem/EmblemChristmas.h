#pragma once

#include "app/view/common/character/emblem/EmblemItem.h"

namespace zel {

// The seasonal Christmas overlay: a decorated tree beside the figure. Stages too small for it
// (comments, the desktop ranking row) get an empty overlay.
class EmblemChristmas : public EmblemItem {
public:
    static inline const QString NAME = QStringLiteral("EmblemChristmas");

    explicit EmblemChristmas(uint stage);
    ~EmblemChristmas() override;

    void dispose() override;
};

} // namespace zel
