#pragma once

namespace standin {

class PageContext;
class PageTable;

// The member's box of notes: list, read, delete, reply. Only the session's member reaches its notes.
class NotePages {
public:
    static constexpr int MAX_MEMO = 1000;
    static void install(PageTable& table, PageContext& context);
};

} // namespace standin
