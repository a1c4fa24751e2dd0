#pragma once

#include "keyboard.h"

namespace boxhost {

// Looks up a character or a curses KEY_ code in the key table. Returns nullptr for an unassigned
// key. A resize counts as Ctrl-L.
const KeyboardKey *terminalKey(int cursesKey);

} // namespace boxhost
