/*
 * Checks an address before it reaches launch(), the one step a subclass supplies. openUrl() passes
 * a checked address straight on, while openPost() writes the page built by postPage() into the
 * storage folder and launches that local file instead. The shared instance lives in ServiceSlot,
 * which is given a factory for a DesktopBrowser.
 */
#include "runtime/services/Browser.h"

#include "runtime/services/DesktopBrowser.h"
#include "runtime/services/ServiceSlot.h"
#include "runtime/services/StorageFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rt {

namespace {
// toHtmlEscaped() leaves the apostrophe alone, so it is replaced afterwards; done first, the & of
// &#39; would itself be escaped.
QString escaped(const QString& text) {
    return text.toHtmlEscaped().replace(u'\'', QLatin1String("&#39;"));
}
} // namespace

Browser& Browser::instance() {
    return *sharedInstance();
}

std::shared_ptr<Browser> Browser::sharedInstance() {
    return ServiceSlot<Browser>::get([] { return std::make_shared<DesktopBrowser>(); });
}

void Browser::setInstance(std::shared_ptr<Browser> browser) {
    ServiceSlot<Browser>::set(std::move(browser));
}

bool Browser::isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // An address with an http scheme but no host is turned away as well.
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool Browser::openUrl(const QString& url) {
    const QUrl address(url);
    if (!isWebAddress(address)) {
        qWarning("browser: refused to open %s", qPrintable(address.scheme()));
        return false;
    }
    return launch(address);
}

QByteArray Browser::postPage(const QUrl& url, const HttpForm::Variables& variables) {
    QString page = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title></title></head>\n"
        "<body onload=\"document.forms[0].submit()\">\n<form method=\"post\" action=\"%1\" "
        "accept-charset=\"utf-8\">\n").arg(escaped(url.toString(QUrl::FullyEncoded)));
    // Both values go into one arg() call, so a name that contains %2 is kept as text and not
    // filled with the value.
    for (const auto& [name, value] : variables)
        page += QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">\n").arg(escaped(name), escaped(value));
    page += QStringLiteral("<noscript><button type=\"submit\">Continue</button></noscript>\n</form></body></html>\n");
    return page.toUtf8();
}

bool Browser::openPost(const QString& url, const HttpForm::Variables& variables) {
    const QUrl address(url);
    if (!isWebAddress(address)) {
        qWarning("browser: refused to post to %s", qPrintable(address.scheme()));
        return false;
    }
    // One page per run is enough: the browser has read it by the time another is opened.
    const QString path = StorageFolder::resolve(QStringLiteral("browser/post.html"));
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray page = postPage(address, variables);
    if (file.write(page) != page.size()) return false;
    // Closing flushes the buffered page to disk, so the browser does not read a partial file.
    file.close();
    return launch(QUrl::fromLocalFile(path));
}

} // namespace rt
