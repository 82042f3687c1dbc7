#pragma once

namespace zel {

// Shared look values of the views.
class ViewValues {
public:
    ViewValues() = delete;

    // Alpha of a control shown as disabled.
    static constexpr double DISABLED = 0.4;
};

} // namespace zel
