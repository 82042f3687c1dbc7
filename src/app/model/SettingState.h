#pragma once

#include <QString>

namespace zel {

// The member's settings as the service keeps them: "SettigState", nine one-character flags (the
// third written inverted, the sixth the wave gap as a digit), and "ValueGrp", a value list whose one
// value is the day of the month on which long-term study was declined for the day.
class SettingState {
public:
    SettingState() = delete;

    // The nine characters and the value list from ZelCtrl.
    static QString write();
    static QString writeValues();

    // Into ZelCtrl: a position the string does not reach keeps its field; a wave gap of 0 (or no
    // digit) reads as 3; a decline of another day is forgotten.
    static void read(const QString& settigState, const QString& valueGrp);
};

} // namespace zel
