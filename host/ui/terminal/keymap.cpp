#include "keymap.h"

#include <curses.h>

#include <string>

namespace boxhost {
namespace {

constexpr int escape = 27;
constexpr int controlZ = 26;

struct NamedCode {
    int cursesKey;
    const char *name;
};

// These are checked first, because Tab, Enter and Esc are control characters too.
const NamedCode namedCodes[] = {
    {'\r', "Enter"},         {'\n', "Enter"},      {KEY_ENTER, "Enter"}, {'\t', "Tab"},
    {KEY_BTAB, "Shift-Tab"}, {escape, "Esc"},      {KEY_UP, "Up"},       {KEY_DOWN, "Down"},
    {KEY_LEFT, "Left"},      {KEY_RIGHT, "Right"}, {KEY_PRINT, "Print"}, {KEY_RESIZE, "Ctrl-L"},
};

std::string nameOf(int cursesKey)
{
    for (const NamedCode &named : namedCodes)
        if (named.cursesKey == cursesKey)
            return named.name;
    if (cursesKey >= 1 && cursesKey <= controlZ)
        return controlKeyName('a' + cursesKey - 1);
    if (cursesKey > KEY_F0 && cursesKey <= KEY_F(63))
        return functionKeyName(cursesKey - KEY_F0);
    return characterKeyName(cursesKey);
}

} // namespace

const KeyboardKey *terminalKey(int cursesKey)
{
    const std::string name = nameOf(cursesKey);
    return name.empty() ? nullptr : keyboardKeyNamed(name);
}

} // namespace boxhost
