#pragma once

#include "app/model/flow/FlowErrorReporter.h"

#include <QString>

namespace zel {

// Reports the faults worth keeping as posts of the service's error board (board 7), through the
// request layer; the reply is not read.
class AppLogSender : public FlowErrorReporter {
public:
    static AppLogSender& gi();

    // First text of the report of a login elsewhere; its other texts quote the session codes,
    // which never reach the log.
    static inline const QString SESSION_CODE_REPORT = QStringLiteral("APPCODEserver");

    // The content is the non-empty texts joined by "__" (the first always).
    void sendError(const QString& first, const QString& second = {}, const QString& third = {}) override;

    static QString content(const QString& first, const QString& second, const QString& third);

    AppLogSender(const AppLogSender&) = delete;
    AppLogSender& operator=(const AppLogSender&) = delete;

private:
    AppLogSender() = default;
};

} // namespace zel
