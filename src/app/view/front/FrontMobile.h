#pragma once

#include "app/view/front/Front.h"

namespace zel {

class FrontMenu;
class Notice;

// The phone form of the main menu: one FrontMenu panel, made on MAKE_FRONT_MENU. Each operation
// goes to the panel and does nothing while there is none.
class FrontMobile : public Front {
public:
    void makeFrontMenu() override;
    void updateCha() override;
    void checkNextPopup() override;
    void changeMsgNewIcon(bool isNew) override;
    // The notices over the menu, the first one open.
    void makeNotice(const QList<korvane7::JsonReader>& rows) override;
    void removeNotice() override;
    void dispose() override;

    const std::shared_ptr<FrontMenu>& frontMenu() const { return m_frontMenu; }
    const std::shared_ptr<Notice>& notice() const { return m_notice; }

private:
    std::shared_ptr<FrontMenu> m_frontMenu;
    std::shared_ptr<Notice> m_notice;
};

} // namespace zel
