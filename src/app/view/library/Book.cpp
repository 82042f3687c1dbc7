/*
 * Ends a book row through the shared disposeParts().
 */
#include "app/view/library/Book.h"

namespace zel {

void Book::dispose() {
    disposeParts();
}

} // namespace zel
