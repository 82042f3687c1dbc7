#pragma once

#include <QString>
#include <QStringList>

namespace zel {

// The account screen's back stack of page names, newest first, and its rule for one step back.
class UserPageStack {
public:
    // What showing a page does to the stack: the login page resets it to its one entry, the
    // sign-up finish page empties it, every other page is put in front.
    void shown(const QString& pageName);
    // The page one step back from the page on screen (named `currentSection`, "" for a page with no
    // section name): the front name is taken off, and the next as well when the front is the page
    // on screen itself. Names of pages that lead nowhere else, and no name at all, give the login
    // page. The caller shows the page, which puts its name back.
    QString back(const QString& currentSection);

    const QStringList& names() const { return m_names; }
    bool isEmpty() const { return m_names.isEmpty(); }

private:
    QStringList m_names;
};

} // namespace zel
