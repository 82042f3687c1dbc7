/*
 * A book row that ignores the mouse, its children included.
 */
#include "app/view/library/CommingSoonBook.h"


namespace zel {

CommingSoonBook::CommingSoonBook() : Book(QStringLiteral("CommingSoonBook")) {
    setMouseEnabled(false);
    setMouseChildren(false);
}

} // namespace zel
