#pragma once

#include <QString>

namespace zel {

// The body of ZelCMD::COMMON_REQUEST: a daily aim, a card error report or the settings string,
// routed to SystemProxy by CommonRequestCommand.
class CommonRequestData {
public:
    static constexpr uint NONE = 0;
    static constexpr uint AIM = 1;
    static constexpr uint BUG_REPORT = 2;
    static constexpr uint SETTING_STATE = 3;

    // AIM: (remaining aim, today's aim, next step). BUG_REPORT: (report text, next step).
    // SETTING_STATE: the settings string and value list are written from ZelCtrl now.
    // Any other type leaves every field empty.
    explicit CommonRequestData(uint type, const QString& first = {}, const QString& second = {},
                               const QString& third = {});

    uint type = NONE;
    QString attribute1;
    QString attribute2;
    QString nextStepType;
};

} // namespace zel
