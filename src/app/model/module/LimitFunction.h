#pragma once

namespace zel {

// The two daily locks: the community and the shop open only after the member has studied today the
// number of words the service sets. Newcomers, administrators and weekends are exempt. A lock that
// holds shows the LIMIT_MENU popup with both numbers filled in.
class LimitFunction {
public:
    LimitFunction() = delete;

    // true when the action may go on.
    static bool checkCommunity();
    static bool checkShop();

private:
    static bool check(int limit);
};

} // namespace zel
