/*
 * Hands the point reason to StudyProxy and raises the two figures kept as text in ZelCtrl at once.
 */
#include "app/control/StudyKeepPointCommand.h"

#include "app/model/StudyProxy.h"
#include "app/model/ZelCtrl.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

#include <cmath>

namespace zel {

namespace {

// Text that is no number, or not a finite one, counts as 0, so it cannot spoil the sums.
double numberOf(const QString& text) {
    const double value = korvane7::JsonReader(QJsonValue(text)).asNumberOr(0);
    return std::isfinite(value) ? value : 0;
}

} // namespace

void StudyKeepPointCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("StudyKeepPointCommand"));
    ZelCtrl& ctrl = ZelCtrl::gi();
    const QString code = notification.bodyOr<QString>(QString());
    if (auto proxy = facade().retrieveProxyAs<StudyProxy>(StudyProxy::NAME)) proxy->keepPoint(code);
    double value = numberOf(ctrl.pointData.getPointCode(code));
    // A value of -1 adds nothing: a pointToday of 120 stays 120, while a value of 5 makes it 125.
    if (value == -1) value = 0;
    ctrl.pointToday = QString::number(numberOf(ctrl.pointToday) + value, 'g', 16);
    ctrl.pointTotal = QString::number(numberOf(ctrl.pointTotal) + value, 'g', 16);
}

} // namespace zel
