#pragma once

#include "app/view/kit/SymbolView.h"

#include <QList>

namespace rt {
class MouseEvent;
}

namespace zel {

// The desktop study screen's five shortcuts: the library, the statistics, the rankings, the
// community and my page, each through MenuControl (which tears the study down).
class QuickMenu : public SymbolView {
public:
    QuickMenu();
    void dispose() override;

private:
    void onClick(rt::MouseEvent& event);

    std::shared_ptr<rt::DisplayObject> m_libraryBtn, m_infoBtn, m_rankBtn, m_communityBtn, m_mypageBtn;
};

} // namespace zel
