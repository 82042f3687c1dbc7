#pragma once

#include "app/view/study/template/Ox.h"

namespace zel {

// The O/X card of the desktop form: the phone card's rules on the desktop card face, read by the
// keys 1 (X), 2 (O) and 0 (the star) as well as by clicks. A key press shrinks its button; every
// press sets both buttons back to full size a moment later. A right answer waits a little longer
// after the word's sound, so the green meaning is seen before the card leaves.
class OxDesktop : public Ox {
public:
    static inline const QString SYMBOL = QStringLiteral("OxDesktop");
    static constexpr int BUTTON_RESET_MS = 80;
    static constexpr int RIGHT_EXTRA_MS = 100;
    static const OxLayout& desktopLayout();

    OxDesktop();

protected:
    void pressed() override;
    int checkDelayMs(bool right) const override;
};

} // namespace zel
