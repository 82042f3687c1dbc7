#pragma once

namespace standin {

class PageContext;
class PageTable;

// The login page; it opens the session that the member pages check.
class AccountPages {
public:
    static void install(PageTable& table, PageContext& context);
};

} // namespace standin
