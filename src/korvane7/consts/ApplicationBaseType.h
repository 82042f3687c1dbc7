#pragma once

#include <QString>

namespace korvane7 {

// Platform codes.
class ApplicationBaseType {
public:
    static constexpr unsigned MOBILE = 1;
    static constexpr unsigned DESKTOP = 2;
    static constexpr unsigned WEB = 3;
    static constexpr unsigned KIOSK = 4;
    static constexpr unsigned IOS = 5;
    static constexpr unsigned ANDROID = 6;

    // "m", "d", "w", "k", "i", "a"; "n" for any other code.
    static QString getTextType(unsigned code);
};

} // namespace korvane7
