#include "app/view/common/Row.h"

namespace zel {

Row::Row(const QString& symbol) : m_symbol(symbol) {
    setName(symbol);
    SymbolParts::build(*this, symbol);
}

void Row::setData(const std::any& record) {
    Q_UNUSED(record);
}

void Row::dispose() {
    removeChildren();
    korvane7::Section::dispose();
}

} // namespace zel
