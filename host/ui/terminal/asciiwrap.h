// Wrapping of the terminal's own notes (ASCII text, one character a cell) at blanks, for the
// lines the curses screen writes around the box screen.
#pragma once

#include <string>
#include <vector>

namespace boxhost {

// text broken into lines of at most width characters at blanks; a word longer than a line is
// broken where the line is full.
std::vector<std::string> wrapAscii(const std::string &text, int width);

} // namespace boxhost
