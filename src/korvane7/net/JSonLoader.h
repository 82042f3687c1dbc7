#pragma once

#include "runtime/core/Trackable.h"
#include "runtime/services/HttpClient.h"

#include <QString>
#include <functional>

namespace korvane7 {

// One attempt of a request on the wire. Reports exactly one outcome to its handler, on a later turn;
// a loader that is gone by then reports nothing.
class JSonLoader : public rt::Trackable {
public:
    enum class Outcome { Complete, NetworkFailure, Refused };
    using Handler = std::function<void(JSonLoader& loader, Outcome outcome)>;

    explicit JSonLoader(QString encoding = QStringLiteral("utf-8")) : encode(std::move(encoding)) {}
    ~JSonLoader() override;

    void load(const rt::HttpRequest& request);
    void loadUrl(const QString& url);
    void setEventHandler(Handler handler) { m_handler = std::move(handler); }
    void clearEventHandler() { m_handler = nullptr; }
    bool isLoading() const { return m_call != 0; }

    static QString outcomeName(Outcome outcome);

    QString encode;
    QString json;  // the reply text, "" until a reply has been read
    int status = 0;
    QString error; // the client's reason for a failure

private:
    void onResponse(const rt::HttpResponse& response);

    Handler m_handler;
    rt::HttpCallId m_call = 0;
    std::shared_ptr<rt::HttpClient> m_client; // the client the attempt went to
};

} // namespace korvane7
