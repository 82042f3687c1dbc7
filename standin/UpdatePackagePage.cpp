/*
 * Serves a small text package for the desktop version, or the SHA-256 digest of that package,
 * depending on the requested file name. Both are built from the version on each request, so they
 * match as long as it stays the same.
 */
#include "UpdatePackagePage.h"

#include "PageContext.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace standin {

bool UpdatePackagePage::isPath(const QString& path) {
    return path == QLatin1String("/User/FileDn_Ok.aspx") || path == QLatin1String("//User/FileDn_Ok.aspx");
}

QString UpdatePackagePage::desktopVersion(PageContext& context) {
    // Takes one to six numbers of up to four digits, such as 1.2.10, but not "1.2.". An unset or
    // unfit setting falls back to the stored version.
    static const QRegularExpression version(QStringLiteral("^[0-9]{1,4}(\\.[0-9]{1,4}){0,5}$"));
    const QString setting = qEnvironmentVariable(DESKTOP_VERSION_SETTING).trimmed();
    if (version.match(setting).hasMatch())
        return setting;
    const auto row = context.store().selectOne(QStringLiteral("SELECT version FROM app_versions WHERE code = ?"), {DESKTOP_CODE});
    return row ? row->value(QStringLiteral("version")).toString() : QString();
}

// The bytes must depend on the version alone, or a digest fetched separately would not match.
QByteArray UpdatePackagePage::package(const QString& version) {
    return QStringLiteral("Zelvarin desktop package\n"
                          "version: %1\n"
                          "\n"
                          "This is the local stand-in's sample of the installer the web site serves.\n"
                          "It installs nothing; the app opened it because its digest matched.\n")
        .arg(version)
        .toUtf8();
}

ServiceReply UpdatePackagePage::answer(PageContext& context, const ServiceRequest& request) {
    const QString name = request.var(QStringLiteral("FileNm"));
    if (name != FILE_NAME && name != FILE_NAME + DIGEST_SUFFIX)
        return ServiceReply::notFound();
    const QByteArray bytes = package(desktopVersion(context));
    if (name == FILE_NAME)
        return ServiceReply::file(bytes, "application/octet-stream");
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    // This is the line format of sha256sum: hex digest, two spaces, file name, newline.
    return ServiceReply::text(QString::fromLatin1(digest) + QStringLiteral("  ") + FILE_NAME + QLatin1Char('\n'));
}

} // namespace standin
