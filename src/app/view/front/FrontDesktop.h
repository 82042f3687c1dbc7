#pragma once

#include "app/view/front/Front.h"

namespace zel {

class FrontMenuDesktop;

// The desktop form of the main menu: one FrontMenuDesktop page, made on MAKE_FRONT_MENU. It has no
// notice overlay (the desktop opens the web site's notice page instead). Each operation goes to the
// page and does nothing while there is none.
class FrontDesktop : public Front {
public:
    void makeFrontMenu() override;
    void updateCha() override;
    void checkNextPopup() override;
    void changeMsgNewIcon(bool isNew) override;
    void dispose() override;

    const std::shared_ptr<FrontMenuDesktop>& frontMenu() const { return m_frontMenu; }

private:
    std::shared_ptr<FrontMenuDesktop> m_frontMenu;
};

} // namespace zel
