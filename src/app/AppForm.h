#pragma once

#include <QString>

namespace zel {

// The form a run shows, chosen once by the executable: the phone form on its 750 x 1334 stage or the
// desktop form on its 1280 x 960 stage. ZelCtrl's isMobile, appWid and appHei follow it; the screen,
// template and shell tables read it to pick each view.
struct AppForm {
    enum class Kind { Phone, Desktop };

    Kind kind = Kind::Phone;
    double stageWidth = 750;
    double stageHeight = 1334;

    static constexpr AppForm phone() { return {Kind::Phone, 750, 1334}; }
    static constexpr AppForm desktop() { return {Kind::Desktop, 1280, 960}; }

    constexpr bool isMobile() const { return kind == Kind::Phone; }
    constexpr bool operator==(const AppForm&) const = default;
    // "phone" or "desktop" (logs, picture names).
    QString name() const { return isMobile() ? QStringLiteral("phone") : QStringLiteral("desktop"); }
};

} // namespace zel
