#pragma once

#include "app/view/kit/SymbolView.h"

namespace rt {
class TextField;
}

namespace zel {

// One page button of the PageNavigator: its page number over a round face (`bg` frame 1 off, 2 on,
// 3 the pointer over an off button).
class PageNumber : public SymbolView {
public:
    static constexpr quint32 TF_OFF = 0x5D5D5D;
    static constexpr quint32 TF_ON = 0xFFFFFF;

    PageNumber();

    // Shows `number`. With a last page given (not 0), a number past it is dimmed and deaf to the
    // pointer and any other is shown and clickable; with 0 the look and the pointer stay as they are.
    void init(uint number, uint last = 0);
    uint getIdx() const;
    void bgOn();
    void bgOff();
    // On when it shows `page`, else off.
    void checkIdx(uint page);
    bool isOn() const { return m_on; }

    void dispose() override;

private:
    void onOver();
    void onOut();

    std::shared_ptr<rt::MovieClip> m_bg;
    std::shared_ptr<rt::TextField> m_numTf;
    bool m_on = false;
};

} // namespace zel
