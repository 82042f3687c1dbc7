/*
 * Sends one request through the shared HTTP client and turns the client's response into one of
 * three outcomes for the handler. loadUrl wraps a bare URL in a request and hands it to load,
 * which keeps the client and the call id. A non-zero id marks a call under way, and the destructor
 * cancels such a call. onResponse fills the result fields before it runs the handler, which can
 * read them from the loader it is given.
 */
#include "korvane7/net/JSonLoader.h"

namespace korvane7 {

JSonLoader::~JSonLoader() {
    if (m_call != 0 && m_client)
        m_client->cancel(m_call);
}

void JSonLoader::load(const rt::HttpRequest& request) {
    m_client = rt::HttpClient::sharedInstance();
    json.clear();
    m_call = m_client->send(
        request, [this](const rt::HttpResponse& response) { onResponse(response); }, this);
}

void JSonLoader::loadUrl(const QString& url) {
    rt::HttpRequest request;
    request.url = url;
    load(request);
}

QString JSonLoader::outcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Complete: return QStringLiteral("complete");
    case Outcome::NetworkFailure: return QStringLiteral("ioError");
    case Outcome::Refused: return QStringLiteral("securityError");
    }
    return {};
}

void JSonLoader::onResponse(const rt::HttpResponse& response) {
    // Zeroed first, so isLoading() is already false inside the handler and the destructor has no
    // finished call to cancel.
    m_call = 0;
    status = response.status;
    error = response.error;
    Outcome outcome = Outcome::NetworkFailure;
    if (response.outcome == rt::HttpResponse::Outcome::Completed) {
        // A server error is not an answer of the page: it is retried like a lost connection.
        if (response.status >= 500) {
            // A 503 ends as NetworkFailure with json still empty, while a 404 takes the other
            // branch and counts as Complete with its body as text.
            error = QStringLiteral("HTTP status %1").arg(response.status);
        } else {
            outcome = Outcome::Complete;
            json = QString::fromUtf8(response.body);
        }
    } else if (response.outcome == rt::HttpResponse::Outcome::Refused) {
        outcome = Outcome::Refused;
    }
    if (m_handler) {
        auto handler = m_handler; // the handler may clear itself or drop this loader's owner
        handler(*this, outcome);
    }
}

} // namespace korvane7
