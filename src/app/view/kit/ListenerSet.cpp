#include "app/view/kit/ListenerSet.h"

namespace zel {

void ListenerSet::clear() {
    // A removal may run code that adds to the set again; those stay for the next clear.
    const std::vector<std::function<void()>> offs = std::move(m_offs);
    m_offs.clear();
    for (const auto& off : offs) off();
}

} // namespace zel
