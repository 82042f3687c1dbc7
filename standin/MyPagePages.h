#pragma once

namespace standin {

class PageContext;
class PageTable;

// My page's own pages: the lessons with the member's mastered words and the words of one lesson,
// both read from the member's stored cards (deck "M"); the avatar, nickname and password changes and
// the withdrawal, each for the session's member only (the last two right after a password login).
class MyPagePages {
public:
    static void install(PageTable& table, PageContext& context);
};

} // namespace standin
