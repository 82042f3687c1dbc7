#pragma once

namespace standin {

class PageContext;
class PageTable;

// The account pages: login (which opens the session the member pages check), finding an id,
// finding a password with the password mail, and sign-up. Mails and text messages are not sent:
// they are written to the stand-in's log as "outbox" lines.
class AccountPages {
public:
    static void install(PageTable& table, PageContext& context);
};

} // namespace standin
