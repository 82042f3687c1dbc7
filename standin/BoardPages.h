#pragma once

namespace standin {

class PageContext;
class PageTable;

// Board writes. Error reports (board "7") may come from no member; every other board takes posts
// only from the session's member.
class BoardPages {
public:
    static constexpr int MAX_CONTENT = 4000;
    static void install(PageTable& table, PageContext& context);
};

} // namespace standin
