#pragma once

#include "app/view/kit/SymbolView.h"

#include <QHash>

namespace rt {
class MouseEvent;
class SimpleButton;
} // namespace rt

namespace zel {

// The desktop form's navigation bar across the top of the stage (55 px): the application's title
// leads to the main menu, then the web site, its notices and logout. Every click goes to
// MenuControl; the bar holds nothing else. The shell makes it on BaseView::MAKE_GNB_MENU and
// disposes it on REMOVE_GNB_MENU.
class GnbMenu : public SymbolView {
public:
    static constexpr double TITLE_ALPHA = 0.6;
    static constexpr double CAPTION_ALPHA = 0.5;

    GnbMenu();
    void dispose() override;

private:
    void onClick(rt::MouseEvent& event);

    // Each button and the MenuControl operation it calls.
    QHash<const rt::DisplayObject*, void (*)()> m_actions;
    QList<std::shared_ptr<rt::SimpleButton>> m_buttons;
};

} // namespace zel
