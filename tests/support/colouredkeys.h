// The keyboard keys that press the remote's coloured keys, the same on the terminal and in the
// desktop window, as both tell the viewer: a letter in either case, or a function key.
#pragma once

#include <cctype>

#include "ewidgetevent.h"

namespace testsupport {

struct ColouredKeyCase {
    char letter;     // lower case; the upper case presses the same key
    int functionKey; // 1 for F1
    int key;         // the eKey pressed
};

inline constexpr ColouredKeyCase colouredKeyCases[] = {
    {'r', 1, rcRed},
    {'g', 2, rcGreen},
    {'y', 3, rcYellow},
    {'b', 4, rcBlue},
};

inline int upperCase(char letter)
{
    return std::toupper(static_cast<unsigned char>(letter));
}

} // namespace testsupport
