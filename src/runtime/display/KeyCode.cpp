/*
 * Turns Qt keys into the key codes used by the runtime, going by the physical key rather than the
 * character it gave. Runs of digits, letters and function keys are computed by offset, and the
 * rest go through a table.
 */
#include "runtime/display/KeyCode.h"

#include <QKeyEvent>

namespace rt::KeyCode {

int fromQt(const QKeyEvent& event) {
    // The keypad flag has to come from the modifiers, since Qt gives the same key value for a
    // digit on either block.
    return fromQt(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

int fromQt(int key, bool keypad) {
    // Works because both sides number these keys without gaps: Key_7 becomes NUMBER_0 + 7, or
    // NUMPAD_0 + 7 from the keypad.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return (keypad ? NUMPAD_0 : NUMBER_0) + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return A + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return F1 + (key - Qt::Key_F1);
    switch (key) {
    // Shifted digits keep the code of their key (shift + 1 is 49, as on the key itself).
    case Qt::Key_Exclam: return NUMBER_0 + 1;
    case Qt::Key_At: return NUMBER_0 + 2;
    case Qt::Key_NumberSign: return NUMBER_0 + 3;
    case Qt::Key_Dollar: return NUMBER_0 + 4;
    case Qt::Key_Percent: return NUMBER_0 + 5;
    case Qt::Key_AsciiCircum: return NUMBER_0 + 6;
    case Qt::Key_Ampersand: return NUMBER_0 + 7;
    // Operators with a keypad key of their own must look at the flag; from the main block they
    // share the code of the key they are printed on.
    case Qt::Key_Asterisk: return keypad ? 106 : NUMBER_0 + 8;
    case Qt::Key_ParenLeft: return NUMBER_0 + 9;
    case Qt::Key_ParenRight: return NUMBER_0;
    case Qt::Key_Backspace: return BACKSPACE;
    // Qt reports shift + Tab as Backtab, so both lead to one code.
    case Qt::Key_Tab: case Qt::Key_Backtab: return TAB;
    case Qt::Key_Return: case Qt::Key_Enter: return ENTER;
    case Qt::Key_Shift: return SHIFT;
    case Qt::Key_Control: return CONTROL;
    case Qt::Key_Alt: return ALTERNATE;
    case Qt::Key_CapsLock: return CAPS_LOCK;
    case Qt::Key_Escape: return ESCAPE;
    case Qt::Key_Space: return SPACE;
    case Qt::Key_PageUp: return PAGE_UP;
    case Qt::Key_PageDown: return PAGE_DOWN;
    case Qt::Key_End: return END;
    case Qt::Key_Home: return HOME;
    case Qt::Key_Left: return LEFT;
    case Qt::Key_Up: return UP;
    case Qt::Key_Right: return RIGHT;
    case Qt::Key_Down: return DOWN;
    case Qt::Key_Insert: return INSERT;
    case Qt::Key_Delete: return DELETE;
    // From here a shifted sign is paired with the plain one on its key, as on a US layout.
    case Qt::Key_Semicolon: case Qt::Key_Colon: return SEMICOLON;
    case Qt::Key_Equal: return EQUAL;
    case Qt::Key_Plus: return keypad ? 107 : EQUAL;
    case Qt::Key_Comma: case Qt::Key_Less: return COMMA;
    case Qt::Key_Minus: return keypad ? 109 : MINUS;
    case Qt::Key_Underscore: return MINUS;
    case Qt::Key_Period: return keypad ? 110 : PERIOD;
    case Qt::Key_Greater: return PERIOD;
    case Qt::Key_Slash: return keypad ? 111 : SLASH;
    case Qt::Key_Question: return SLASH;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return BACKQUOTE;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return LEFTBRACKET;
    case Qt::Key_Backslash: case Qt::Key_Bar: return BACKSLASH;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return RIGHTBRACKET;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return QUOTE;
    case Qt::Key_Back: return BACK;
    // 0 means the key has no code here.
    default: return 0;
    }
}

} // namespace rt::KeyCode
