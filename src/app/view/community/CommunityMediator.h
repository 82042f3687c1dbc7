#pragma once

#include "app/view/kit/AppMediator.h"

#include <memory>

namespace zel {

class Community;

// The community's mediator: builds the phone form (the desktop form's own pages are not built, so
// the desktop shows the phone form too), hands it to the shell and routes the board's
// notifications to it.
class CommunityMediator : public AppMediator {
public:
    static inline const QString NAME = QStringLiteral("CommunityMediator");

    CommunityMediator();

    const std::shared_ptr<Community>& view() const { return m_view; }

private:
    std::shared_ptr<Community> m_view;
};

} // namespace zel
