#include "app/view/common/ProgressBar.h"

#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"

#include <cmath>

namespace zel {

ProgressBar::ProgressBar() {
    setName(QStringLiteral("ProgressBar"));
    rt::SymbolLibrary::instance().populate(*this, QStringLiteral("ProgressBar"));
    m_maskMc = getChildByName(QStringLiteral("maskMc"));
    m_perMc = getChildByName(QStringLiteral("perMc"));
    if (auto marker = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_perMc))
        m_perTf = marker->getChildAs<rt::TextField>(QStringLiteral("perTf"));
    setCurrentPer(0);
}

void ProgressBar::setCurrentPer(double fraction) {
    if (!(fraction > 0)) fraction = 0; // a negative or NaN share shows an empty bar
    if (fraction >= 1) fraction = 1;
    const int percent = static_cast<int>(std::floor(fraction * 100));
    if (m_perTf) m_perTf->setText(QString::number(percent) + QStringLiteral("%"));
    if (!m_maskMc) return;
    // Scaled rather than sized: a width of 0 must still grow back later.
    m_maskMc->setScaleX(fraction);
    if (m_perMc) m_perMc->setX(m_maskMc->x() + FULL_WIDTH * fraction);
}

void ProgressBar::dispose() {
    removeChildren();
    removeFromParent();
}

} // namespace zel
