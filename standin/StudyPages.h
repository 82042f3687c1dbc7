#pragma once

namespace standin {

class PageContext;
class PageTable;

// The study loads: the chosen lesson, the member's card rows, a lesson's words and the sound lookup.
class StudyPages {
public:
    static void install(PageTable& table, PageContext& context);
};

} // namespace standin
