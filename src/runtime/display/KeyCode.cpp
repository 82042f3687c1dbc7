#include "runtime/display/KeyCode.h"

#include <QKeyEvent>

namespace rt::KeyCode {

int fromQt(const QKeyEvent& event) {
    return fromQt(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

int fromQt(int key, bool keypad) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return (keypad ? NUMPAD_0 : NUMBER_0) + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return A + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return BACKSPACE;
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
    case Qt::Key_Semicolon: case Qt::Key_Colon: return SEMICOLON;
    case Qt::Key_Equal: case Qt::Key_Plus: return EQUAL;
    case Qt::Key_Comma: case Qt::Key_Less: return COMMA;
    case Qt::Key_Minus: case Qt::Key_Underscore: return MINUS;
    case Qt::Key_Period: case Qt::Key_Greater: return PERIOD;
    case Qt::Key_Slash: case Qt::Key_Question: return SLASH;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return BACKQUOTE;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return LEFTBRACKET;
    case Qt::Key_Backslash: case Qt::Key_Bar: return BACKSLASH;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return RIGHTBRACKET;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return QUOTE;
    case Qt::Key_Back: return BACK;
    default: return 0;
    }
}

} // namespace rt::KeyCode
