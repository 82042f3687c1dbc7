#pragma once

namespace standin {

class PageContext;
class PageTable;

// The study statistics and the rankings: a member's figures of today and of the last seven days
// (from member_days), and the lists of the day's and the week's points, from the top or around the
// asking member. Other members appear by nickname only: the lists never reveal login ids.
class InfoPages {
public:
    // Rows of a top list, and rows on each side of the member in a list around them.
    static constexpr int TOP_ROWS = 30;
    static constexpr int AROUND_ROWS = 5;

    static void install(PageTable& table, PageContext& context);
};

} // namespace standin
