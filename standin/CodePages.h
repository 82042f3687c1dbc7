#pragma once

namespace standin {

class PageContext;
class PageTable;

// Pages that need no member: the code tables, the version check and the point table.
class CodePages {
public:
    static void install(PageTable& table, PageContext& context);
};

} // namespace standin
