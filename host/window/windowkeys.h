// What a key pressed in the desktop window means: a key of the remote, the end of the run, a
// snapshot of the screen, the key list, or nothing. The same keys as on the terminal.
#pragma once

namespace boxhost {

struct windowKey {
    enum what { none, remote, end, snapshot, keyList };
    what meaning = none;
    int key = 0; // for remote: the eKey
};

// For a key as the desktop reports it (a GDK key value and whether Shift or Control are held):
// r g y b and F1 to F4 for the coloured keys, Enter and Space for ok, the arrows, Tab and
// Shift-Tab for down and up; Esc and q end the run, s and Print take a snapshot, ? lists the keys.
windowKey meaningOfKeyValue(unsigned keyValue, bool control);

} // namespace boxhost
