#pragma once

#include "app/view/kit/SymbolView.h"

namespace rt {
class Event;
class MouseEvent;
class TextField;
} // namespace rt

namespace zel {

// The desktop card's error report panel: a field for the report on the card on show, sent with the
// card's word index. While it lives, in view or hidden behind the settings, the shell's keys are
// off (typing does not answer the card) and a timed template stands still; both come back when it
// goes (cancel, a sent report, the next report click, or the card's end).
class SideReport : public SymbolView {
public:
    // The field's drawn prompt without spaces, commas, hyphens and line breaks.
    static inline const QString INIT_TEXT = QStringLiteral("이곳에글을작성해주세요");

    SideReport();
    void dispose() override;

private:
    void onFocus(rt::Event& event);
    void onButton(rt::MouseEvent& event);
    void submit();

    std::shared_ptr<rt::TextField> m_mentTf;
    std::shared_ptr<rt::DisplayObject> m_submitBtn, m_cancelBtn;
};

} // namespace zel
