// The looks a cell of the terminal screen can have. The painter picks them for what a cell belongs
// to; the curses screen turns them into the terminal's colours and attributes.
#pragma once

namespace boxhost {

enum class cellStyle : unsigned char {
    desktop, // the box screen around the windows
    frame,   // a window's border
    title,   // a window's title bar
    client,  // a window's client area, and plain text on it
    button,  // a decorated button or label
    focus,   // the focused widget
    bar,     // a decorated status bar
    keyRed,  // the coloured key pictures
    keyGreen,
    keyYellow,
    keyBlue,
    keyOther, // a key the box has no colour for
};

constexpr int cellStyleCount = static_cast<int>(cellStyle::keyOther) + 1;

} // namespace boxhost
