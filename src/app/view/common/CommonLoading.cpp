/*
 * Builds the loading view from its symbol and starts the character animation at a random frame;
 * disposal stops it before the children go.
 */
#include "app/view/common/CommonLoading.h"

#include "korvane7/system/Random.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"

#include <algorithm>
#include <cmath>

namespace zel {

CommonLoading::CommonLoading() {
    setName(QStringLiteral("CommonLoading"));
    rt::SymbolLibrary::instance().populate(*this, QStringLiteral("CommonLoading"));
    m_loadingMc = getChildAs<rt::MovieClip>(QStringLiteral("loadingMc"));
    m_chaMc = getChildAs<rt::MovieClip>(QStringLiteral("chaMc"));
    if (m_chaMc) {
        const int frames = m_chaMc->totalFrames();
        // Frames count from 1: with 12 frames a draw of 0.5 gives 6 + 1 = 7. The clamp keeps a
        // draw of exactly 1 at 12 instead of 13.
        const int start = std::clamp(static_cast<int>(std::floor(korvane7::Random::next() * frames)) + 1, 1, frames);
        m_chaMc->gotoAndPlay(start);
    }
}

void CommonLoading::dispose() {
    if (m_chaMc) m_chaMc->stop();
    removeChildren();
    Section::dispose();
}

} // namespace zel
