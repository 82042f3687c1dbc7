#pragma once

#include "app/view/rank/Rank.h"

namespace zel {

class RankPageDesktop;

// The desktop form of the ranking screen: empty until the first answer, which makes the one ranking
// page; every answer refills that page, and the wheel goes to it.
class RankDesktop : public Rank {
public:
    void makeRankinfo(const Rows& rows) override;
    void changeScroll(int delta) override;
    void dispose() override;

    const std::shared_ptr<RankPageDesktop>& page() const { return m_page; }

private:
    std::shared_ptr<RankPageDesktop> m_page;
};

} // namespace zel
