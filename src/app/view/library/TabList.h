#pragma once

#include "app/view/kit/SymbolView.h"

namespace rt {
class MouseEvent;
}

namespace zel {

class Tab;

// The three middle-school tabs of the desktop book list (symbol "TabList", the tabs' places `tab1` to
// `tab3`), for the sub-categories "4", "5" and "6"; the tab of the code shown is focused. A click on
// another tab asks for its books and turns every tab's clicks off until the new page comes.
class TabList : public SymbolView {
public:
    static constexpr int TABS = 3;

    explicit TabList(const QString& code);
    ~TabList() override;

    const std::shared_ptr<Tab>& tab(int i) const { return m_tabs[i]; }
    void dispose() override;

private:
    void listen(bool on);
    void onClick(rt::MouseEvent& event);

    std::shared_ptr<Tab> m_tabs[TABS];
    bool m_listening = false;
};

} // namespace zel
