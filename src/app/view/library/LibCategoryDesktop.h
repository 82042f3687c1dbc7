#pragma once

#include "app/view/kit/SymbolView.h"

namespace rt {
class MouseEvent;
class TextField;
}

namespace zel {

// The desktop library's category page (symbol "LibCategoryDesktop"): four category buttons, the
// first a top category (its sub-categories are asked for), the others a sub-category each; the
// category of the member's most recent lesson carries its marker. A page answers one click only.
class LibCategoryDesktop : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("LibCategory");
    static constexpr int ROWS = 4;

    LibCategoryDesktop();
    ~LibCategoryDesktop() override;

    bool isListening() const { return m_listening; }
    void dispose() override;

private:
    void listen(bool on);
    void onClick(rt::MouseEvent& event);

    std::shared_ptr<rt::DisplayObject> m_rowBtns[ROWS];
    std::shared_ptr<rt::DisplayObject> m_spots[ROWS];
    bool m_listening = false;
};

} // namespace zel
