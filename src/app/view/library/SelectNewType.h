#pragma once

#include "app/view/kit/SymbolView.h"

#include <QString>

namespace rt {
class MouseEvent;
}

namespace zel {

// The new-word chooser over the lesson page: A asks each new word through a randomly chosen
// exercise, B shows it first in the preview; either saves the member's settings and reports
// EVENT_SELECTED_TYPE, the close button reports EVENT_CLOSE and changes nothing. One press counts.
class SelectNewType : public SymbolView {
public:
    static inline const QString EVENT_SELECTED_TYPE = QStringLiteral("e_ok");
    static inline const QString EVENT_CLOSE = QStringLiteral("e_close");

    SelectNewType();

    void dispose() override;

private:
    void onClick(rt::MouseEvent& event);
    void disarm();

    std::shared_ptr<rt::DisplayObject> m_aBtn;
    std::shared_ptr<rt::DisplayObject> m_bBtn;
    std::shared_ptr<rt::DisplayObject> m_closeBtn;
    bool m_armed = false;
};

} // namespace zel
