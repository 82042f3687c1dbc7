/*
 * Checks a package's address, reads the digest out of a reply and computes the digest of a file,
 * keeping no state between calls. Both digests come out as lower-case hex and are empty on
 * failure, so a caller has to rule out empty ones before comparing.
 */
#include "update/PackageCheck.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>

namespace zel {

bool PackageCheck::isAcceptedAddress(const QUrl& address) {
    if (!address.isValid() || address.host().isEmpty()) return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    if (scheme != QLatin1String("http")) return false;
    const QString host = address.host().toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

QByteArray PackageCheck::publishedDigest(const QByteArray& reply) {
    // A space or the end must follow, so 65 hex digits in a row give no match rather than their
    // first 64.
    static const QRegularExpression digest(QStringLiteral("^\\s*([0-9A-Fa-f]{64})(\\s|$)"));
    const auto match = digest.match(QString::fromLatin1(reply.left(512)));
    return match.hasMatch() ? match.captured(1).toLower().toLatin1() : QByteArray();
}

QByteArray PackageCheck::fileDigest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return {};
    return hash.result().toHex();
}

} // namespace zel
