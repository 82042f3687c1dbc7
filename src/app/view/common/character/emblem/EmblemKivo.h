#pragma once

#include "app/view/common/character/emblem/EmblemItem.h"

namespace rt {
class MovieClip;
}

namespace zel {

// A partner's badge: four standard, four special and two gold tiers (ids 10 to 19, frames 1 to 10).
// Its drawing has two variants; a stage that places the badge keeps the first and drops the second.
class EmblemKivo : public EmblemItem {
public:
    static inline const QString NAME = QStringLiteral("EmblemKivo");
    static constexpr uint FIRST_ID = 10;
    static constexpr uint LAST_ID = 19;

    EmblemKivo(uint emblemId, uint stage);
    ~EmblemKivo() override;

    void dispose() override;

    const std::shared_ptr<rt::MovieClip>& firstMc() const { return m_first; }
    const std::shared_ptr<rt::MovieClip>& secondMc() const { return m_second; }

private:
    std::shared_ptr<rt::MovieClip> m_first;
    std::shared_ptr<rt::MovieClip> m_second;
};

} // namespace zel
