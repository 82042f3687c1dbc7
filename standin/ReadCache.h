#pragma once

#include "ServiceReply.h"

#include <QHash>
#include <QString>

namespace standin {

class Store;

// Replies of a read kept while the store is unchanged: asked again under the same key, a page
// answers the same bytes without reading the store again. Any write to the store drops them all. The
// key must hold everything else the reply depends on: the request's values, the reader, and the
// time as finely as the reply shows it.
class ReadCache {
public:
    explicit ReadCache(const Store& store, qsizetype capacity = 64) : m_store(store), m_capacity(capacity) {}

    // The reply kept under `key` since the last write, or null.
    const ServiceReply* find(const QString& key);
    void keep(const QString& key, const ServiceReply& reply);

private:
    void dropIfWritten();

    const Store& m_store;
    const qsizetype m_capacity;
    quint64 m_writes = 0;
    QHash<QString, ServiceReply> m_replies;
};

} // namespace standin
