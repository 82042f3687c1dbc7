#pragma once

#include "app/view/kit/SymbolView.h"

namespace rt {
class TextField;
}

namespace zel {

// The download bar of the shop's item images at start-up: a filled part as wide as the share done
// and a marker riding on its end with the percentage.
class ProgressBar : public SymbolView {
public:
    static constexpr double FULL_WIDTH = 301;

    ProgressBar();

    // The fraction done (1 or more counts as 1).
    void setCurrentPer(double fraction);

    const rt::DisplayObjectPtr& maskMc() const { return m_maskMc; }
    const rt::DisplayObjectPtr& perMc() const { return m_perMc; }
    const std::shared_ptr<rt::TextField>& perTf() const { return m_perTf; }

private:
    rt::DisplayObjectPtr m_maskMc;
    rt::DisplayObjectPtr m_perMc;
    std::shared_ptr<rt::TextField> m_perTf;
};

} // namespace zel
