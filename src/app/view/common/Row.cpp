/*
 * Gives rows their defaults: the record is ignored, and the symbol's parts go before Section's own
 * disposal.
 */
#include "app/view/common/Row.h"

namespace zel {

void Row::setData(const std::any& record) {
    Q_UNUSED(record);
}

void Row::dispose() {
    disposeParts();
    korvane7::Section::dispose();
}

} // namespace zel
