#pragma once

#include "app/AppForm.h"

namespace rt {
class DisplayObject;
}

namespace zel {

// A piece drawn for the phone stage shown on a larger stage until it has a form of its own there:
// scaled to the stage's height and centred (a popup or overlay). A screen stands in where the
// desktop's menus leave room, below the navigation bar and centred beside the left menu, and is
// clipped to the phone's width, so that pages it parks beside the phone stage stay unseen.
class PhoneStandIn {
public:
    PhoneStandIn() = delete;

    // The navigation bar's height: a screen's content starts below it.
    static constexpr double SCREEN_TOP = 55;
    // The left menu's width: a screen's content starts right of it.
    static constexpr double SCREEN_LEFT = 300;

    static void fit(rt::DisplayObject& piece, const AppForm& stage);
    static void fitAndClip(rt::DisplayObject& screen, const AppForm& stage);

private:
    static void fitInto(rt::DisplayObject& piece, const AppForm& stage, double left, double top);
};

} // namespace zel
