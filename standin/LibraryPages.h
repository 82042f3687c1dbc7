#pragma once

namespace standin {

class PageContext;
class PageTable;

// The lesson library: a category's sub-categories, a sub-category's books, a book's lessons with
// the member's figures (from the member's stored cards), and the reset of a lesson's cards.
class LibraryPages {
public:
    // The guest session's member: it has no session and no cards, reads the library with zero
    // figures and may not reset anything.
    static constexpr long long GUEST_MEM_IDX = 3251;

    static void install(PageTable& table, PageContext& context);
};

} // namespace standin
