#pragma once

namespace rt {
class DisplayObject;
}

namespace zel {

// A panel drawn for the phone's 750 x 1334 stage (the shared popups, the new-word chooser) shown by a
// desktop page: scaled to the stage's height and centred on it, as the shell centres its popups.
void fitPhonePanel(rt::DisplayObject& panel);

} // namespace zel
