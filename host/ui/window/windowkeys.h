#pragma once

#include "keyboard.h"

namespace boxhost {

// Looks up a GDK key value in the key table. Returns nullptr for an unassigned key. Control
// combines only with letters.
const KeyboardKey *windowKey(unsigned keyValue, bool control);

} // namespace boxhost
