/*
 * Prints the given count as decimal text in the symbol's remainTf field.
 */
#include "app/view/study/IconRemainCard.h"

namespace zel {

IconRemainCard::IconRemainCard() : SymbolView(QStringLiteral("IconRemainCard")) {
    m_remainTf = part<rt::TextField>(QStringLiteral("remainTf"));
}

void IconRemainCard::setData(uint count) { m_remainTf->setText(QString::number(count)); }

} // namespace zel
