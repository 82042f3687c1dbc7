/*
 * Looks up the overlay's parts once, at construction, and stops the character's animation before
 * the symbol is disposed of.
 */
#include "app/view/shell/CommonLoading.h"

#include "korvane7/system/Random.h"
#include "runtime/display/MovieClip.h"

#include <algorithm>
#include <cmath>

namespace zel {

CommonLoading::CommonLoading() : SymbolView(QStringLiteral("CommonLoading")) {
    m_loadingMc = part<rt::MovieClip>(QStringLiteral("loadingMc"));
    m_chaMc = part<rt::MovieClip>(QStringLiteral("chaMc"));
    m_dimMc = part<rt::DisplayObject>(QStringLiteral("dimMc"));
    const int frames = m_chaMc->totalFrames();
    // Frames count from 1: with 20 frames, a draw of 0.37 gives floor(7.4) + 1 = 8.
    const int start = std::clamp(static_cast<int>(std::floor(korvane7::Random::next() * frames)) + 1, 1, frames);
    m_chaMc->gotoAndPlay(start);
}

void CommonLoading::setDimmed(bool dimmed) { m_dimMc->setVisible(dimmed); }

void CommonLoading::dispose() {
    m_chaMc->stop();
    SymbolView::dispose();
}

} // namespace zel
