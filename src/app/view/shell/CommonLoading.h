#pragma once

#include "app/view/kit/SymbolView.h"

namespace rt {
class MovieClip;
}

namespace zel {

// The loading overlay: a dimmed stage with a loading sign and a small character whose animation
// starts at a random frame.
class CommonLoading : public SymbolView {
public:
    CommonLoading();

    void dispose() override;
    // Over the intro the overlay leaves the stage undimmed, so the logo keeps its colours.
    void setDimmed(bool dimmed);

    const std::shared_ptr<rt::MovieClip>& chaMc() const { return m_chaMc; }
    const std::shared_ptr<rt::MovieClip>& loadingMc() const { return m_loadingMc; }

private:
    std::shared_ptr<rt::MovieClip> m_chaMc;
    std::shared_ptr<rt::MovieClip> m_loadingMc;
    rt::DisplayObjectPtr m_dimMc;
};

} // namespace zel
