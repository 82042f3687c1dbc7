/*
 * Writes a fault to the local log between two lines of stars and then posts the same fault to the
 * service's error board. The two copies differ for a report that quotes session codes: the post
 * carries the full text, while the log gets a masked one.
 */
#include "app/model/module/AppLogSender.h"

#include "app/consts/UrlList.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/ServiceRequest.h"
#include "korvane7/system/Log.h"

namespace zel {

namespace {
constexpr qint64 NO_MEMBER_INDEX = 3196; // the service files reports without a login under it
}

AppLogSender& AppLogSender::gi() {
    static AppLogSender sender;
    return sender;
}

// Empty parts leave no separator behind: "A", "" and "C" give "A__C".
QString AppLogSender::content(const QString& first, const QString& second, const QString& third) {
    QString text = first;
    for (const QString* part : {&second, &third}) {
        if (!part->isEmpty())
            text += QStringLiteral("__") + *part;
    }
    return text;
}

void AppLogSender::sendError(const QString& first, const QString& second, const QString& third) {
    const QString text = content(first, second, third);
    // Also when a caller writes the server's code straight after the mark.
    const bool quotesSessionCodes = first.startsWith(SESSION_CODE_REPORT);
    const QString stars = QStringLiteral("* ").repeated(12);
    korvane7::Log::send(stars);
    korvane7::Log::send(QString());
    // The masked line is built from the constant, not from first, because first itself may have a
    // code attached to the mark.
    korvane7::Log::send(quotesSessionCodes ? content(SESSION_CODE_REPORT, QStringLiteral("****"), QString()) : text);
    korvane7::Log::send(QString());
    korvane7::Log::send(stars);

    const qint64 memIdx = ZelCtrl::gi().memIdx;
    ServiceRequest request(UrlList::BOARD_WRITE);
    request.set(QStringLiteral("MemIdx"), memIdx == 0 ? NO_MEMBER_INDEX : memIdx);
    request.set(QStringLiteral("SaveType"), QStringLiteral("I"));
    request.set(QStringLiteral("BoardConfigIdx"), QStringLiteral("7"));
    request.set(QStringLiteral("Content"), text);
    // The request has to be told as well, or its own logging could show the content that was
    // masked above.
    if (quotesSessionCodes)
        request.maskInLog(QStringLiteral("Content"));
    request.dated().sendUnowned();
}

} // namespace zel
