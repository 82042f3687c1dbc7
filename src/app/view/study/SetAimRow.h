#pragma once

#include "app/view/kit/SymbolView.h"

namespace rt {
class MovieClip;
class TextField;
} // namespace rt

namespace zel {

// One option of the aim chooser: its number, and the chosen look of its value (frames 2-6 for 50,
// 80, 100, 200, 300) or the not-chosen look (frame 1). A tap anywhere on it chooses it.
class SetAimRow : public SymbolView {
public:
    SetAimRow();
    void setAim(int value);
    // The chosen look: of the row's own number with 0, else of `value`.
    void select(int value = 0);
    void unSelect();
    int getAimValue() const;
    int frame() const;

private:
    std::shared_ptr<rt::TextField> m_field;
    std::shared_ptr<rt::MovieClip> m_bg;
};

} // namespace zel
