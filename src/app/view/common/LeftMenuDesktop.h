#pragma once

#include "app/view/kit/SymbolPartsOf.h"
#include "app/view/shell/LeftMenu.h"

#include <QList>

namespace rt {
class MouseEvent;
class SimpleButton;
} // namespace rt

namespace zel {

// The desktop form's left menu (300 px under the navigation bar): the main menu, the library, the
// statistics, the ranking, my page, the community and today's study. The button of the screen on
// show is marked (its over look shown at rest) and takes no clicks, so that screen cannot be opened
// again from here; the main-menu and study buttons are never marked. Clicks go to MenuControl. The
// shell makes it once on BaseView::MAKE_LEFT_MENU and re-marks it on the next ones (fixMenu).
class LeftMenuDesktop : public LeftMenu, public SymbolPartsOf {
public:
    // One button: its instance name, what a click does, and the screen code it is marked for
    // (0: never marked).
    struct Entry {
        QString button;
        void (*go)();
        uint markedFor;
    };
    static const QList<Entry>& entries();

    explicit LeftMenuDesktop(uint code = 0);

    void fixMenu(uint code) override;
    void dispose() override;

    // The button marked now, or null.
    std::shared_ptr<rt::SimpleButton> markedButton() const;

private:
    void onClick(rt::MouseEvent& event);

    struct Button {
        std::shared_ptr<rt::SimpleButton> button;
        rt::DisplayObjectPtr restingFace; // the hit-area drawing is the resting picture
        const Entry* entry;
    };
    QList<Button> m_buttons;
};

} // namespace zel
