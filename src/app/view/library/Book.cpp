#include "app/view/library/Book.h"

namespace zel {

void Book::dispose() {
    removeChildren();
    if (auto* list = parent()) list->removeChild(this);
}

} // namespace zel
