#pragma once

#include "app/view/kit/SymbolView.h"

namespace zel {

// The shell's top menu, built once into the menu layer. Its buttons are never armed: the screens
// draw their own top bars, so it takes no taps and covers nothing.
class TopMenu : public SymbolView {
public:
    TopMenu();

    const rt::DisplayObjectPtr& menuBtn() const { return m_menuBtn; }
    const rt::DisplayObjectPtr& settingBtn() const { return m_settingBtn; }

private:
    rt::DisplayObjectPtr m_menuBtn;
    rt::DisplayObjectPtr m_settingBtn;
};

} // namespace zel
