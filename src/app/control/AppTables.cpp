/*
 * Passes one reset call on to each table in turn; a further table needs its own line.
 */
#include "app/control/AppTables.h"

#include "app/control/ScreenTable.h"
#include "app/control/ShellViewTable.h"
#include "app/control/TemplateTable.h"

namespace zel {

void AppTables::resetForTests() {
    ScreenTable::resetForTests();
    TemplateTable::resetForTests();
    ShellViewTable::resetForTests();
}

} // namespace zel
