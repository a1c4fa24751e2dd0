#include "keymap.h"

#include <curses.h>

#include <cctype>

#include "keys.h"

namespace boxhost {
namespace {

constexpr int controlC = 3;
constexpr int controlL = 12;

keyMeaning remote(int key)
{
    return {keyMeaning::remote, key};
}

} // namespace

keyMeaning meaningOf(int cursesKey)
{
    for (const remoteKey &entry : remoteKeys())
        if ((entry.letter &&
             (cursesKey == entry.letter || cursesKey == std::toupper(entry.letter))) ||
            (entry.functionKey && cursesKey == KEY_F(entry.functionKey)))
            return remote(entry.key);
    switch (cursesKey) {
    case '\r':
    case '\n':
    case KEY_ENTER:
        return remote(rcOk);
    case KEY_UP:
        return remote(rcUp);
    case KEY_DOWN:
        return remote(rcDown);
    case KEY_LEFT:
        return remote(rcLeft);
    case KEY_RIGHT:
        return remote(rcRight);
    case controlC:
        return {keyMeaning::end, 0};
    case controlL:
    case KEY_RESIZE:
        return {keyMeaning::redraw, 0};
    default:
        return {};
    }
}

std::string keyboardHint()
{
    return colouredKeysHint() + ": coloured keys   Enter: ok   arrows: move   Ctrl-C: end boxhost";
}

} // namespace boxhost
