#pragma once

#include "app/AppForm.h"

namespace rt {
class DisplayObject;
}

namespace zel {

// A piece drawn for the phone stage shown on a larger stage until it has a form of its own there:
// scaled to the stage's height and centred. A screen is also clipped to the phone's width, so that
// pages it parks beside the phone stage stay unseen.
class PhoneStandIn {
public:
    PhoneStandIn() = delete;

    static double scaleOn(const AppForm& stage) { return stage.stageHeight / AppForm::phone().stageHeight; }
    static void fit(rt::DisplayObject& piece, const AppForm& stage);
    static void fitAndClip(rt::DisplayObject& screen, const AppForm& stage);
};

} // namespace zel
