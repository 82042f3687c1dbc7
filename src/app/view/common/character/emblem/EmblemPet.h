#pragma once

#include "app/view/common/character/emblem/EmblemItem.h"

namespace rt {
class MovieClip;
}

namespace zel {

// A pet beside the figure: three cats and seven dogs (ids 20 to 29, frames 1 to 10), drawn facing
// left, or facing right where the stage says so.
class EmblemPet : public EmblemItem {
public:
    static inline const QString NAME = QStringLiteral("EmblemPet");
    static constexpr uint FIRST_ID = 20;
    static constexpr uint LAST_ID = 29;

    EmblemPet(uint emblemId, uint stage);
    ~EmblemPet() override;

    void dispose() override;

    const std::shared_ptr<rt::MovieClip>& petMc() const { return m_petMc; }
    const std::shared_ptr<rt::MovieClip>& petMcRight() const { return m_petMcRight; }

private:
    std::shared_ptr<rt::MovieClip> m_petMc;
    std::shared_ptr<rt::MovieClip> m_petMcRight;
};

} // namespace zel
