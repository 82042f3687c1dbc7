/*
 * Creates the one shared CommunityValue on first use; tests overwrite it in place.
 */
#include "app/model/vo/CommunityValue.h"

namespace zel {

CommunityValue& CommunityValue::gi() {
    static CommunityValue value;
    return value;
}

void CommunityValue::resetForTests() {
    gi() = CommunityValue();
}

} // namespace zel
