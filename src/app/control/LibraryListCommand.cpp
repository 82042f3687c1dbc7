/*
 * Sorts a library request by its type: a lesson selection becomes a START_STUDY notification,
 * while the three list kinds go to the library proxy. A body that is not a LibRequestData is
 * logged and dropped.
 */
#include "app/control/LibraryListCommand.h"

#include "app/consts/ZelCMD.h"
#include "app/model/LibraryProxy.h"
#include "app/model/vo/LibRequestData.h"
#include "app/model/vo/StudyRequestData.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void LibraryListCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("LibraryListCommand"));
    const auto* request = notification.bodyAs<LibRequestData>();
    if (!request) {
        korvane7::Log::send(QStringLiteral("LibraryListCommand: no request given"));
        return;
    }
    // Settled before the proxy lookup, because starting a study only needs the lesson code and
    // must work without the library proxy.
    if (request->type == LibRequestData::SELECT_LESSON) {
        StudyRequestData study;
        study.setDefaultStudy(request->code);
        sendNotification(ZelCMD::START_STUDY, study);
        return;
    }
    const auto proxy = facade().retrieveProxyAs<LibraryProxy>(LibraryProxy::NAME);
    if (!proxy) {
        korvane7::Log::send(QStringLiteral("LibraryListCommand: the library is not open"));
        return;
    }
    // A type outside these three asks for nothing and leaves no log line.
    if (request->type == LibRequestData::REQUEST_SUB_CATE) proxy->requestSubCategory(request->code);
    else if (request->type == LibRequestData::REQUEST_BOOK) proxy->requestBook(request->code);
    else if (request->type == LibRequestData::REQUEST_LESSON) proxy->requestLesson(request->code);
}

} // namespace zel
