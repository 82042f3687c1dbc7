#pragma once

namespace standin {

class PageContext;
class PageTable;

// The member's own data: member data, settings string, study mode and the daily aim.
class MemberPages {
public:
    static void install(PageTable& table, PageContext& context);
};

} // namespace standin
