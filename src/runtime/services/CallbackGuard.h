#pragma once

#include <QtGlobal>
#include <exception>
#include <utility>

namespace rt {

// Runs a callback of the app from a platform event (a Qt signal, a timer of a backend) so that a
// failure inside it is logged and stops there: nothing may unwind through the event loop.
class CallbackGuard {
public:
    template <class F>
    static void run(const char* what, F&& call) noexcept {
        try {
            std::forward<F>(call)();
        } catch (const std::exception& e) {
            qWarning("%s failed: %s", what, e.what());
        } catch (...) {
            qWarning("%s failed", what);
        }
    }
};

} // namespace rt
