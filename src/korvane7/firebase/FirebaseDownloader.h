#pragma once

#include "runtime/core/EventDispatcher.h"
#include "runtime/services/HttpClient.h"

#include <QString>
#include <memory>

namespace korvane7 {

// Reads the records under a path of the hosted realtime database (REST: GET <base><path>.json).
// Part of a dormant client: with no base address it sends nothing. No retry, no overlay.
class FirebaseDownloader : public rt::EventDispatcher {
public:
    static inline const QString EVENT_OK = QStringLiteral("FB_GET_DATA_OK");
    static inline const QString EVENT_IO_ERROR = QStringLiteral("FB_GET_DATA_IO_ERROR"); // never sent

    ~FirebaseDownloader() override;

    void init(const QString& base, const QString& path);
    void getData();

    // base + path + ".json?", with the database key of the settings when one is set.
    static QString address(const QString& base, const QString& path);
    // The same address as the log shows it: the key masked.
    static QString loggedAddress(const QString& address);

    QString mainKey;
    QString subKey;
    QString json; // the reply of the last successful read

private:
    rt::HttpCallId m_call = 0;
    std::shared_ptr<rt::HttpClient> m_client; // the client the pending read went to
};

} // namespace korvane7
