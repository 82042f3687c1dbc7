#pragma once

#include <QtGlobal>
#include <exception>

namespace rt {

// Runs one callback of the event loop (a listener, a timer, a frame callback) so that a failure in it
// is logged and stops there: nothing may throw through a dispatch or the Qt event loop.
template <class F>
void runGuarded(const char* where, F&& callback) noexcept {
    try {
        callback();
    } catch (const std::exception& e) {
        qWarning("%s: a callback failed: %s", where, e.what());
    } catch (...) {
        qWarning("%s: a callback failed", where);
    }
}

} // namespace rt
