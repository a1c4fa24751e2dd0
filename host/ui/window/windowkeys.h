// The keys pressed in the desktop window, by the names of the one key table (keys.h), which says
// what each does: the same keys as on the terminal.
#pragma once

#include "keys.h"

namespace boxhost {

// The key of the table that a key as the desktop reports it (a GDK key value, and whether
// Control is held) is, or nullptr: a character by what it types, with Control held a letter as
// Ctrl and the letter (and nothing else), the function keys by number, Enter, Tab, Shift-Tab
// (which the desktop reports as a key value of its own), Esc, the arrows and Print by their
// values, those of the keypad too.
const keyboardKey *windowKey(unsigned keyValue, bool control);

} // namespace boxhost
