#pragma once

namespace standin {

class PageContext;
class PageTable;

// The item catalogue with its categories.
class ShopPages {
public:
    static void install(PageTable& table, PageContext& context);
};

} // namespace standin
