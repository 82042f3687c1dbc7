#pragma once

#include "runtime/services/HttpForm.h"

#include <QUrl>
#include <memory>

namespace rt {

// Opens pages in the system browser: only http and https addresses; a page that must be reached by
// POST is opened through a generated local page that sends its form at once. The app uses the
// desktop's browser; tests install RecordingBrowser.
class Browser {
public:
    virtual ~Browser() = default;

    static Browser& instance();
    static std::shared_ptr<Browser> sharedInstance();
    static void setInstance(std::shared_ptr<Browser> browser);

    // False when nothing was opened (another scheme, a malformed address, the launch failed).
    bool openUrl(const QString& url);
    bool openPost(const QString& url, const HttpForm::Variables& variables);

    // The page that posts `variables` to `url`; names, values and the address are HTML-escaped.
    static QByteArray postPage(const QUrl& url, const HttpForm::Variables& variables);
    static bool isWebAddress(const QUrl& url);

protected:
    virtual bool launch(const QUrl& url) = 0;
};

} // namespace rt
