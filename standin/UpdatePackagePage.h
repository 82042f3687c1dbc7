#pragma once

#include "ServiceReply.h"
#include "ServiceRequest.h"

#include <QByteArray>
#include <QString>

namespace standin {

class PageContext;

// The web site's download of the desktop installer package, "/User/FileDn_Ok.aspx?FileNm=ZelMobileApp.air",
// with its SHA-256 digest beside it at "...?FileNm=ZelMobileApp.air.sha256" (as sha256sum writes it).
// The package is a small one of our own: a text that names the version it stands for.
//
// The stand-in setting ZEL_STANDIN_DESKTOP_VERSION (an environment variable, e.g. "2.1.0.4") makes
// the version page announce that desktop version instead of the stored one, so the desktop app's
// update road can be walked; the package then names it too.
class UpdatePackagePage {
public:
    static inline const QString FILE_NAME = QStringLiteral("ZelMobileApp.air");
    static inline const QString DIGEST_SUFFIX = QStringLiteral(".sha256");
    static inline const QString DESKTOP_CODE = QStringLiteral("C1601");
    static constexpr const char* DESKTOP_VERSION_SETTING = "ZEL_STANDIN_DESKTOP_VERSION";

    // "/User/FileDn_Ok.aspx", also with the doubled leading slash of an address joined to a site
    // that ends in "/".
    static bool isPath(const QString& path);
    // The package or its digest by "FileNm"; 404 for any other name.
    static ServiceReply answer(PageContext& context, const ServiceRequest& request);

    // The desktop version the service announces: the setting's when it holds a version (digits and
    // dots), else the stored one.
    static QString desktopVersion(PageContext& context);
    static QByteArray package(const QString& version);
};

} // namespace standin
