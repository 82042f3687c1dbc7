#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace zel {

// The checks an installer package passes before the app keeps it: where it may come from, the
// digest the service publishes beside it, and the digest of the file that arrived.
class PackageCheck {
public:
    // The service's digest of a package address: the same address with this added.
    static inline const QString DIGEST_SUFFIX = QStringLiteral(".sha256");

    // Only https, or plain http to this machine (the local stand-in): anything else could be
    // changed on its way.
    static bool isAcceptedAddress(const QUrl& address);
    static QString digestAddress(const QString& packageAddress) { return packageAddress + DIGEST_SUFFIX; }
    // The SHA-256 digest (64 hex digits, lower case) that a digest reply names first, as sha256sum
    // writes it ("<digest>  <file name>"); empty when the reply names none.
    static QByteArray publishedDigest(const QByteArray& reply);
    // The file's SHA-256 digest in lower-case hex; empty when it cannot be read.
    static QByteArray fileDigest(const QString& path);
};

} // namespace zel
