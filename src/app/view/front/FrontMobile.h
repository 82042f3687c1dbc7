#pragma once

#include "app/view/front/Front.h"

namespace zel {

class FrontMenu;

// The phone form of the main menu: one FrontMenu panel, made on MAKE_FRONT_MENU. Each operation
// goes to the panel and does nothing while there is none.
class FrontMobile : public Front {
public:
    void makeFrontMenu() override;
    void updateCha() override;
    void checkNextPopup() override;
    void changeMsgNewIcon(bool isNew) override;
    void dispose() override;

    const std::shared_ptr<FrontMenu>& frontMenu() const { return m_frontMenu; }

private:
    std::shared_ptr<FrontMenu> m_frontMenu;
};

} // namespace zel
