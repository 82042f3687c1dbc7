#pragma once

// The app run's earlier name; new tests include support/AppRun.h.
#include "support/AppRun.h"

namespace zeltest {
using PhoneAppRun = AppRun;
}
