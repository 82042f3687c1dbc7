#pragma once

#include <QString>

namespace zel {

class PageHost;

// The account screen's rules for the back stack of page names its page host keeps (newest first).
class UserPageStack {
public:
    UserPageStack() = delete;

    // What showing a page does to the stack: the login page resets it to its one entry, the
    // sign-up finish page empties it, every other page is put in front.
    static void shown(PageHost& pages, const QString& pageName);
    // The page one step back from the page shown: the host's step back (the front name off, and the
    // next as well when the front names the page shown). Names of pages that lead nowhere else, and
    // no name at all, give the login page. The caller shows the page, which puts its name back.
    static QString back(PageHost& pages);
};

} // namespace zel
