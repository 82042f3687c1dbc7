#pragma once

namespace zel {

// The app's compiled-in tables (ScreenTable, TemplateTable, ShellViewTable) as one: a test that put
// its own entries in brings all of them back with one call.
class AppTables {
public:
    static void resetForTests();
};

} // namespace zel
