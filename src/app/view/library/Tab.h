#pragma once

#include "app/view/kit/SymbolView.h"

namespace rt {
class MovieClip;
class TextField;
}

namespace zel {

// One middle-school tab of the desktop book list (symbol "LibTabDesktop"): its title and its
// background, frame 1 focused (no hand cursor, no clicks) and frame 2 not.
class Tab : public SymbolView {
public:
    Tab();

    void setCode(const QString& code);
    void setFocus(bool focused);
    const QString& code() const { return m_code; }
    bool isFocused() const { return m_focused; }

private:
    std::shared_ptr<rt::TextField> m_title;
    std::shared_ptr<rt::MovieClip> m_bg;
    QString m_code;
    bool m_focused = false;
};

} // namespace zel
