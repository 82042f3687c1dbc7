#pragma once

#include "runtime/core/EventDispatcher.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>

namespace korvane7 {

// Adds one record under a path of the hosted realtime database (REST: POST of the record as JSON
// to <base><path>.json). Part of a dormant client: with neither an address nor a base it sends
// nothing. No retry, no overlay; the reply is not read.
class FirebaseUploader : public rt::EventDispatcher {
public:
    static inline const QString EVENT_OK = QStringLiteral("FB_EVENT_OK");
    static inline const QString EVENT_IO_ERROR = QStringLiteral("FB_EVENT_IO_ERROR");

    // Posts a JSON body and reports whether a reply came. The form-variable HTTP service cannot
    // carry a JSON body, so the uploader has its own poster (Qt's network stack); tests replace it.
    using Poster = std::function<void(const QString& url, const QByteArray& json, std::function<void(bool ok)> done)>;
    static void setPoster(Poster poster);

    void init(const QString& base, const QString& path, bool eventUp = false);
    void send(const QJsonObject& record, const QString& url = {});

    QString mainKey;
    QString subKey;
    bool isEventUp = false;
};

} // namespace korvane7
