#pragma once

#include "app/view/kit/SymbolView.h"

#include <QString>

namespace rt {
class MouseEvent;
}

namespace zel {

// Asks, when the member's long-term study is ready, which study to start: short-term (the chosen
// lesson), long-term, or none. A press on any of its buttons disarms them all and reports
// "EVENT_DISPOSE"; its owner then disposes it, which is when the chosen study starts.
class ChoiceStudyTypePopup : public SymbolView {
public:
    static inline const QString EVENT_DISPOSE = QStringLiteral("EVENT_DISPOSE");
    enum Choice { NONE = 0, SHORT_TERM = 1, LONG_TERM = 2 };
    // The short-term button while no short-term study can start.
    static constexpr double UNAVAILABLE_ALPHA = 0.5;

    ChoiceStudyTypePopup();

    Choice choice() const { return m_choice; }
    // Takes the popup down and starts the chosen study (nothing after close); once.
    void dispose() override;

private:
    void arm(const std::shared_ptr<rt::DisplayObject>& button);
    void disarm();
    void onClick(rt::MouseEvent& event);

    std::shared_ptr<rt::DisplayObject> m_dStudyBtn;
    std::shared_ptr<rt::DisplayObject> m_lStudyBtn;
    std::shared_ptr<rt::DisplayObject> m_closeBtn;
    Choice m_choice = NONE;
    bool m_armed = false;
};

} // namespace zel
