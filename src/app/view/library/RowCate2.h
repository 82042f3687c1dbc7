#pragma once

#include "app/view/kit/SymbolView.h"

#include <QString>

namespace rt {
class MouseEvent;
class MovieClip;
}

namespace zel {

// The category page's second row: its head opens and closes three sub-category buttons below it
// (the middle-school years), each of which chooses its sub-category once.
class RowCate2 : public SymbolView {
public:
    // Dispatched (bubbling) whenever the sub-rows open or close; isOpen() is already the new state.
    static inline const QString EVENT_CHANGE = QStringLiteral("change");

    RowCate2();

    bool isOpen() const { return m_isOpen; }
    void changeMode();
    void dispose() override;

private:
    void show();
    void onClick(rt::MouseEvent& event);

    std::shared_ptr<rt::MovieClip> m_bg;
    std::shared_ptr<rt::DisplayObject> m_btns[3];
    bool m_isOpen = false;
    bool m_listening = false;
};

} // namespace zel
