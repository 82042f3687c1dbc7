#pragma once

#include "korvane7/viewComponent/Section.h"

namespace zel {

// A step screen of the study view other than the card; the wave-ready screen takes Enter (and, on
// the desktop, the wheel for its deck contents).
class StudyStepScreen : public korvane7::Section {
public:
    virtual void pressEnter() {}
    virtual void scrollEH(double delta) { Q_UNUSED(delta); }
};

} // namespace zel
