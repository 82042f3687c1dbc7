#pragma once

#include <utility>

namespace zel {

// The one disposed flag of a view, for views the kit's bases do not carry (plain sprites, lists,
// figures): isDisposed() for the late callbacks and replies that must do nothing once the view has
// gone, and markDisposed() as the first step of dispose(), false when the view had gone already:
//
//     void Figure::dispose() {
//         if (!markDisposed()) return; // a repeated dispose does nothing
//         ...
//     }
class DisposedFlag {
public:
    bool isDisposed() const { return m_disposed; }

protected:
    // Marks the view gone; true the first time only.
    bool markDisposed() { return !std::exchange(m_disposed, true); }

private:
    bool m_disposed = false;
};

} // namespace zel
