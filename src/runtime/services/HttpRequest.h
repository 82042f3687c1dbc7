#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace rt {

// One request to the web service: form variables sent by GET (URL-encoded query) or POST (form body).
struct HttpRequest {
    enum class Method { Get, Post };

    QString url;
    Method method = Method::Get;
    QList<std::pair<QString, QString>> variables; // in the order they were set
    int timeoutMs = 15000;                        // transfer time-out; reaching it is a network failure
};

} // namespace rt
