#pragma once

#include "app/view/library/Book.h"

namespace zel {

// The coming-soon filler of the desktop book list: a drawn tile that takes no data and no clicks.
class CommingSoonBook : public Book {
public:
    CommingSoonBook();
};

} // namespace zel
