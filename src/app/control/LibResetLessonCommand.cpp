/*
 * Reads the lesson index from the notification body and hands it to the registered library proxy;
 * with no proxy registered it only logs. A whole-number body works too, because text() writes it
 * in decimal.
 */
#include "app/control/LibResetLessonCommand.h"

#include "app/control/NoteReader.h"
#include "app/model/LibraryProxy.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void LibResetLessonCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("LibResetLessonCommand"));
    const QString lessonIdx = NoteReader(notification).text();
    if (const auto proxy = facade().retrieveProxyAs<LibraryProxy>(LibraryProxy::NAME)) proxy->resetLesson(lessonIdx);
    else korvane7::Log::send(QStringLiteral("LibResetLessonCommand: the library is not open"));
}

} // namespace zel
