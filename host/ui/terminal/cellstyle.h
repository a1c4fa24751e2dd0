#pragma once

namespace boxhost {

// The painter picks a style, and the curses screen maps it to colours and attributes.
enum class CellStyle : unsigned char {
    desktop, // The background around the windows.
    frame,
    title,
    client,
    button,
    focus,
    bar,
    keyRed,
    keyGreen,
    keyYellow,
    keyBlue,
    keyOther,
};

constexpr int cellStyleCount = static_cast<int>(CellStyle::keyOther) + 1;

} // namespace boxhost
