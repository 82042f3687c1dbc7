#include "app/view/shell/ProgressBar.h"

#include "runtime/display/TextField.h"

#include <cmath>

namespace zel {

ProgressBar::ProgressBar() : SymbolView(QStringLiteral("ProgressBar")) {
    m_maskMc = part(QStringLiteral("maskMc"));
    m_perMc = part(QStringLiteral("perMc"));
    m_perTf = part<rt::TextField>(QStringLiteral("perMc.perTf"));
    setCurrentPer(0);
}

void ProgressBar::setCurrentPer(double fraction) {
    if (!(fraction > 0)) fraction = 0; // a negative or NaN share shows an empty bar
    if (fraction >= 1) fraction = 1;
    const int percent = static_cast<int>(std::floor(fraction * 100));
    m_perTf->setText(QString::number(percent) + QStringLiteral("%"));
    // Scaled rather than sized: a width of 0 must still grow back later.
    m_maskMc->setScaleX(fraction);
    m_perMc->setX(m_maskMc->x() + FULL_WIDTH * fraction);
}

} // namespace zel
