#pragma once

#include "app/view/kit/AppMediator.h"

#include <memory>

namespace zel {

class Rank;

// The ranking screen's mediator: builds the view component of the run's form, hands it to the shell
// and routes back, the wheel, the answers and the teardown to it.
class RankMediator : public AppMediator {
public:
    static inline const QString NAME = QStringLiteral("RankMediator");

    RankMediator();

    const std::shared_ptr<Rank>& view() const { return m_view; }

private:
    std::shared_ptr<Rank> m_view;
};

} // namespace zel
