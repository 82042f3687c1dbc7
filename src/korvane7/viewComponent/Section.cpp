/*
 * Disposing a section here only detaches it from its parent.
 */
#include "korvane7/viewComponent/Section.h"

namespace korvane7 {

void Section::dispose() { removeFromParent(); }

} // namespace korvane7
