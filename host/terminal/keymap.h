// What a key read from the terminal means: a key of the remote, the end of the run, a redraw,
// or nothing. The viewer's keyboard stands in for the box's remote control.
#pragma once

#include <string>

namespace boxhost {

struct keyMeaning {
    enum what { none, remote, end, redraw };
    what meaning = none;
    int key = 0; // for remote: the eKey
};

// For a key as curses reads it (a character or a KEY_ code): r g y b and F1 to F4 for the
// coloured keys, Enter for ok, the arrow keys; Ctrl-C ends the run; Ctrl-L and a new terminal
// size ask for a redraw.
keyMeaning meaningOf(int cursesKey);

// The line that tells the viewer how the keyboard stands in for the remote.
std::string keyboardHint();

} // namespace boxhost
