#pragma once

class QKeyEvent;

namespace rt {

// The key codes the screens test for: the classic browser numbering (letters are their upper-case
// ASCII code, digits 48-57, keypad digits 96-105) plus the device's back key.
namespace KeyCode {
inline constexpr int BACKSPACE = 8;
inline constexpr int TAB = 9;
inline constexpr int ENTER = 13;
inline constexpr int SHIFT = 16;
inline constexpr int CONTROL = 17;
inline constexpr int ALTERNATE = 18;
inline constexpr int CAPS_LOCK = 20;
inline constexpr int ESCAPE = 27;
inline constexpr int SPACE = 32;
inline constexpr int PAGE_UP = 33;
inline constexpr int PAGE_DOWN = 34;
inline constexpr int END = 35;
inline constexpr int HOME = 36;
inline constexpr int LEFT = 37;
inline constexpr int UP = 38;
inline constexpr int RIGHT = 39;
inline constexpr int DOWN = 40;
inline constexpr int INSERT = 45;
inline constexpr int DELETE = 46;
inline constexpr int NUMBER_0 = 48;
inline constexpr int A = 65;
inline constexpr int NUMPAD_0 = 96;
inline constexpr int F1 = 112;
inline constexpr int SEMICOLON = 186;
inline constexpr int EQUAL = 187;
inline constexpr int COMMA = 188;
inline constexpr int MINUS = 189;
inline constexpr int PERIOD = 190;
inline constexpr int SLASH = 191;
inline constexpr int BACKQUOTE = 192;
inline constexpr int LEFTBRACKET = 219;
inline constexpr int BACKSLASH = 220;
inline constexpr int RIGHTBRACKET = 221;
inline constexpr int QUOTE = 222;
// The phone's back key.
inline constexpr int BACK = 0x01000016;

// The code of a Qt key event (0 when the key has none).
int fromQt(const QKeyEvent& event);
int fromQt(int qtKey, bool keypad);
} // namespace KeyCode

} // namespace rt
