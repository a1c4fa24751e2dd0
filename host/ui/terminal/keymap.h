// The keys the terminal reads, by the names of the one key table (keys.h), which says what each
// does: the viewer's keyboard stands in for the box's remote control.
#pragma once

#include "keys.h"

namespace boxhost {

// The key of the table that a key as curses reads it (a character or a KEY_ code) is, or
// nullptr: a character by what it types, a control character as Ctrl and its letter, the
// function keys by number, Enter, Tab, Shift-Tab (KEY_BTAB), Esc, the arrows and Print by
// their codes. A new terminal size is drawn as Ctrl-L draws.
const keyboardKey *terminalKey(int cursesKey);

} // namespace boxhost
