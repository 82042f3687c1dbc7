#pragma once

#include <QString>

namespace zel {

// The older desktop board page, kept for its name only: both forms of the community push "ListPage"
// as the one entry of their back stack whenever they make a new board list, and on the desktop a
// Back that takes it off leaves for the main menu. No screen builds the page itself.
class ListPageDesktop {
public:
    static inline const QString NAME = QStringLiteral("ListPage");

    ListPageDesktop() = delete;
};

} // namespace zel
