#include "app/view/library/CommingSoonBook.h"

#include "app/view/kit/SymbolView.h"

namespace zel {

CommingSoonBook::CommingSoonBook() {
    SymbolParts::build(*this, QStringLiteral("CommingSoonBook"));
    setName(QStringLiteral("CommingSoonBook"));
    setMouseEnabled(false);
    setMouseChildren(false);
}

} // namespace zel
