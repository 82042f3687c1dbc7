#include "ReadCache.h"

#include "Store.h"

namespace standin {

void ReadCache::dropIfWritten() {
    if (m_store.writeCount() == m_writes)
        return;
    m_writes = m_store.writeCount();
    m_replies.clear();
}

const ServiceReply* ReadCache::find(const QString& key) {
    dropIfWritten();
    const auto it = m_replies.constFind(key);
    return it == m_replies.cend() ? nullptr : &it.value();
}

void ReadCache::keep(const QString& key, const ServiceReply& reply) {
    dropIfWritten();
    // Keys that carry the time go stale as it passes: once full, start again.
    if (m_replies.size() >= m_capacity)
        m_replies.clear();
    m_replies.insert(key, reply);
}

} // namespace standin
