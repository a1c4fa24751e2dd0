// What a key read from the terminal means: a key of the remote, the end of the run, the viewer
// leaving, a snapshot, the key list, a redraw, or nothing. The viewer's keyboard stands in for
// the box's remote control.
#pragma once

#include <string>
#include <vector>

namespace boxhost {

struct keyMeaning {
    enum what { none, remote, end, leave, snapshot, keyList, redraw };
    what meaning = none;
    int key = 0; // for remote: the eKey
};

// For a key as curses reads it (a character or a KEY_ code): r g y b and F1 to F4 for the
// coloured keys, Enter and Space for ok, the arrow keys, Tab and Shift-Tab for down and up;
// Ctrl-C ends the run; Esc and q leave it; s and Print take a snapshot; ? shows the key list;
// Ctrl-L and a new terminal size ask for a redraw.
keyMeaning meaningOf(int cursesKey);

// The line that tells the viewer how the keyboard stands in for the remote, in 80 columns.
std::string keyboardHint();
// The lines ? shows: every key and what it does.
std::vector<std::string> keyboardKeyList();

} // namespace boxhost
