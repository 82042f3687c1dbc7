#include "app/control/ShellViewTable.h"

#include "app/view/common/LeftMenu.h"
#include "korvane7/viewComponent/Section.h"

namespace zel {

namespace {

// One line per view the shell shows, filled where that view is built, e.g.
//   views.newLevelUp = [](uint stones, uint level, uint step) { ... return popup; };
ShellViews compiledViews() {
    ShellViews views;
    return views;
}

ShellViews& table() {
    static ShellViews entries = compiledViews();
    return entries;
}

} // namespace

const ShellViews& ShellViewTable::views() {
    return table();
}

ShellViews& ShellViewTable::forTests() {
    return table();
}

void ShellViewTable::resetForTests() {
    table() = compiledViews();
}

} // namespace zel
